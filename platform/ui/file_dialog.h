// The common file dialog: the user picks a file to open or a name to save
// under. The dialog goes through the process's front end (front_end.h),
// which shows it and answers with a path or with Cancel.
//
//   CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
//                      "INI File (*.ini)|*.ini|All File (*.*)|*.*||", this);
//   dialog.m_ofn.lpstrInitialDir = directory;
//   if (dialog.DoModal() == IDOK)
//     Save(dialog.GetPathName());
//
// UI thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/dialog_ids.h"

class CWnd;

// Flags of the dialog (OPENFILENAME's Flags).
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

namespace platform::ui {

// One entry of the dialog's type list: what the user reads and the
// patterns it stands for ("*.ini", or several joined by ";").
struct FileFilter {
  std::string description;
  std::string patterns;

  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// The filter text as MFC code writes it, pairs of description and patterns
// separated by "|" and ended by "||": "INI File (*.ini)|*.ini|All File (*.*)|*.*||".
// A description without patterns is left out.
[[nodiscard]] std::vector<FileFilter> ParseFileFilter(std::string_view text);

// What the front end shows.
struct FileDialogRequest {
  HWND owner = nullptr;
  bool open = true;              // an open dialog; false: a save dialog
  std::string defaultExtension;  // added to a typed name without one; empty: none
  std::string fileName;          // the name the dialog starts with
  DWORD flags = 0;               // OFN_ flags
  std::vector<FileFilter> filters;
  std::string initialDirectory;  // empty: the front end's choice
};

}  // namespace platform::ui

class CFileDialog {
 public:
  // `openFileDialog` TRUE for an open dialog, FALSE for a save dialog; null
  // texts count as empty.
  explicit CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                       const char* fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       const char* filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog();
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // What the caller may still change before DoModal (the dialog keeps its
  // own copy of the initial directory).
  struct Options {
    DWORD Flags = 0;
    std::string lpstrInitialDir;
  } m_ofn;

  // Shows the dialog; IDOK with the chosen path, IDCANCEL when the user
  // cancelled (or no front end could show it).
  virtual INT_PTR DoModal();

  // The chosen path as the front end gave it; empty before an IDOK.
  [[nodiscard]] std::string GetPathName() const;
  // Its last component, and that component's extension without the dot.
  [[nodiscard]] std::string GetFileName() const;
  [[nodiscard]] std::string GetFileExt() const;

 private:
  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  std::vector<platform::ui::FileFilter> filters_;
  CWnd* parent_;
  std::string path_;
};

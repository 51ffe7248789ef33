/*
 * Parses MFC-style filter strings and implements CFileDialog on top of the front end. The
 * constructor stores the texts and filters, and puts the flags into m_ofn. DoModal builds a
 * FileDialogRequest from those values at call time, so changes to m_ofn made before DoModal take
 * effect. A non-empty answer is kept as the chosen path, and the file name and extension accessors
 * are derived from it.
 */
#include "platform/ui/file_dialog.h"

#include "platform/ui/front_end.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

std::vector<FileFilter> ParseFileFilter(std::string_view text) {
  std::vector<FileFilter> filters;
  std::vector<std::string_view> pieces;
  // Splits at every '|'. Example: "A|*.a|B|*.b||" gives the pieces A, *.a, B, *.b and one empty
  // piece; nothing is added after the last bar.
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    pieces.push_back(text.substr(0, bar));
    // With no bar left, substr takes the whole rest as the last piece and the loop ends.
    text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  }
  // Pairs stay on even indexes, and an odd piece left at the end is dropped.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    // An empty piece in the middle skips its whole pair without shifting the others: "A||B|*.b"
    // keeps only B with *.b.
    if (pieces[i].empty() || pieces[i + 1].empty())
      continue;  // the "||" that ends the list, or a description without patterns
    filters.push_back({std::string(pieces[i]), std::string(pieces[i + 1])});
  }
  return filters;
}

// The base class shows nothing, reports the problem and answers as if the user cancelled.
std::optional<std::string> FrontEnd::ShowFileDialog(const FileDialogRequest&) {
  ReportError("no front end to show the file dialog; it is cancelled");
  return std::nullopt;
}

}  // namespace platform::ui

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension ? defaultExtension : ""),
      fileName_(fileName ? fileName : ""),
      filters_(platform::ui::ParseFileFilter(filter ? filter : "")),
      parent_(parent) {
  // Kept in m_ofn rather than a private member so the caller can still change the flags before
  // DoModal.
  m_ofn.Flags = flags;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  // Cleared first, so after a cancel GetPathName returns an empty string rather than an earlier
  // choice.
  path_.clear();
  const platform::ui::FileDialogRequest request{.owner = parent_ ? parent_->GetSafeHwnd() : nullptr,
                                                .open = open_,
                                                .defaultExtension = defaultExtension_,
                                                .fileName = fileName_,
                                                .flags = m_ofn.Flags,
                                                .filters = filters_,
                                                .initialDirectory = m_ofn.lpstrInitialDir};
  std::optional<std::string> chosen = platform::ui::CurrentFrontEnd().ShowFileDialog(request);
  // An empty path counts as Cancel, the same as no answer.
  if (!chosen || chosen->empty())
    return IDCANCEL;
  path_ = std::move(*chosen);
  return IDOK;
}

std::string CFileDialog::GetPathName() const {
  return path_;
}

std::string CFileDialog::GetFileName() const {
  // Only '/' separates components, and a path without one is its own file name: "/home/a/b.ini"
  // gives "b.ini".
  const std::size_t slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  // Only the last dot of the file name counts, so a dot in a directory name is ignored: "x.tar.gz"
  // gives "gz" and "README" gives an empty string.
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

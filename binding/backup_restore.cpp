/*
 * Backup and Restore each ask for a path through ChooseBackupPath, which adds an .ini ending
 * through BackupPath. Backup then writes the rows with WriteBackup, and Restore reads them with
 * ReadBackup. Any failure is shown through AfxMessageBox with the error's text after the
 * string-table message. Restore checks rows against MostBitmapPorts ports and hands only the rows
 * it kept to the caller.
 */
#include "binding/backup_restore.h"

#include <filesystem>
#include <optional>

#include "binding/binding_models.h"
#include "platform/base/marked_text.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

constexpr const char* kBackupFilter = "INI File (*.ini)|*.ini|All File (*.*)|*.*||";
constexpr DWORD kBackupFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

// The backup path (BackupPath) the person chose in a dialog opening in the
// current directory; none when the dialog was cancelled.
std::optional<std::string> ChooseBackupPath(CWnd& parent, bool open) {
  // TRUE makes this an Open dialog for Restore, and FALSE makes it a Save As dialog for Backup;
  // both use the same flags and INI filter.
  CFileDialog dialog(open ? TRUE : FALSE, nullptr, nullptr, kBackupFlags, kBackupFilter, &parent);
  std::error_code error;
  dialog.m_ofn.lpstrInitialDir = std::filesystem::current_path(error).string();
  if (dialog.DoModal() != IDOK)
    return std::nullopt;
  return BackupPath(dialog.GetPathName());
}

}  // namespace

void BackUpBindings(CWnd& parent, const std::function<std::vector<BindingEntry>()>& rows,
                    const std::function<std::string(UINT)>& text) {
  const std::optional<std::string> path = ChooseBackupPath(parent, false);
  if (!path)
    return;
  // The rows are fetched only at this point, once the dialog has closed and a path was chosen.
  if (const platform::Result<void> written = WriteBackup(*path, rows()); !written)
    AfxMessageBox(text(kBackupFailedMessage) + written.error().text, MB_OK);
}

void RestoreBindings(CWnd& parent,
                     const std::function<void(std::span<const BindingEntry>)>& replaceRows,
                     const std::function<std::string(UINT)>& text) {
  const std::optional<std::string> path = ChooseBackupPath(parent, true);
  if (!path)
    return;
  // MostBitmapPorts is used rather than the shown switch's port count, so a row meant for a larger
  // switch still passes here.
  const platform::Result<RestoredBackup> restored = ReadBackup(*path, MostBitmapPorts());
  if (!restored) {
    AfxMessageBox(text(kBackupReadFailedMessage) + restored.error().text, MB_OK);
    return;
  }
  replaceRows(restored->entries);
  // The count of skipped rows is reported only after replaceRows has run, so the list has already
  // changed when the message appears.
  if (restored->skipped > 0) {
    AfxMessageBox(
        platform::FillMarks(text(kRestoreSkippedMessage), {std::to_string(restored->skipped)}),
        MB_OK);
  }
}

}  // namespace tessmar

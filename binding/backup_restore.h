// Backup and Restore of the binding table page: the file dialog (INI files,
// opening in the current directory) and what the person is told. The file
// format is binding_files.h's.
//
// UI thread. Nothing here keeps a reference beyond a call; `text` gives a
// message's text from its string id.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "binding/binding_files.h"
#include "platform/ui/wnd.h"

namespace tessmar {

// Messages of the string table.
inline constexpr UINT kRestoreSkippedMessage = 160;
inline constexpr UINT kBackupFailedMessage = 163;
inline constexpr UINT kBackupReadFailedMessage = 164;

// The binding list is asked for when it is used, after the dialog: a
// survey's rows may arrive while the dialog is open.
//
// Backup: writes `rows` to the file the person chooses (BackupPath), or
// nothing when the dialog is cancelled. A file that cannot be written is
// said with its reason.
void BackUpBindings(CWnd& parent, const std::function<std::vector<BindingEntry>()>& rows,
                    const std::function<std::string(UINT)>& text);

// Restore: the rows of the file the person chooses that are binding entries
// on some switch (ReadBackup on MostBitmapPorts ports, whatever the port
// count of the switch shown) are handed to `replaceRows`, which replaces
// the binding list with them (what the switch shown cannot hold is
// list_ownership.h's to decide); then the person is told how many rows
// were left out, if any. Nothing is replaced when the dialog is cancelled
// or the file cannot be read (said with its reason).
void RestoreBindings(CWnd& parent,
                     const std::function<void(std::span<const BindingEntry>)>& replaceRows,
                     const std::function<std::string(UINT)>& text);

}  // namespace tessmar

// A file dialog of the model as a modal Qt file dialog. UI thread.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "platform/ui/file_dialog.h"

namespace platform::ui::qt {

// Qt's name filters for the request's filters: "INI File (*.ini)" stays as
// it is, a description that does not show its patterns gets them added.
[[nodiscard]] QStringList NameFilters(const FileDialogRequest& request);

// Shows the dialog (object name "file-dialog") and returns the chosen path,
// or nothing when the user cancelled. An open dialog with OFN_FILEMUSTEXIST
// takes existing files only; a save dialog any name, with the default
// extension added when the name has none.
[[nodiscard]] std::optional<std::string> ExecFileDialog(const FileDialogRequest& request);

}  // namespace platform::ui::qt

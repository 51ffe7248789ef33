/*
 * Shows the model's file request as Qt's own modal file dialog and returns the path the user
 * chose. NameFilters turns the request's filters into Qt name filters. ExecFileDialog sets the
 * mode and options from the request's flags, adds the directory, default suffix, filters and
 * preselected name, then runs the dialog.
 */
#include "platform/ui/qt/file_dialog_view.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace platform::ui::qt {

QStringList NameFilters(const FileDialogRequest& request) {
  QStringList filters;
  for (const FileFilter& filter : request.filters) {
    QString patterns = QString::fromStdString(filter.patterns);
    // Qt separates the patterns of one filter with spaces, so "*.ini;*.txt" becomes "*.ini *.txt".
    patterns.replace(';', ' ');
    const QString description = QString::fromStdString(filter.description);
    // "Text (*.ini *.txt)" is kept as it is, while "Text" becomes "Text (*.ini *.txt)".
    filters << (description.contains("(" + patterns + ")") ? description
                                                           : description + " (" + patterns + ")");
  }
  return filters;
}

std::optional<std::string> ExecFileDialog(const FileDialogRequest& request) {
  // The dialog's parent is the window that is modal now, so the dialog stands over it; with none
  // up, it has no parent.
  QFileDialog dialog(QApplication::activeModalWidget());
  dialog.setObjectName(QStringLiteral("file-dialog"));
  // Qt's own dialog: the same on every desktop, and shown on the offscreen
  // platform too.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
  // A save request without OFN_OVERWRITEPROMPT picks an existing name without asking.
  if (!request.open && !(request.flags & OFN_OVERWRITEPROMPT))
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.initialDirectory.empty())
    dialog.setDirectory(QString::fromStdString(request.initialDirectory));
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  const QStringList filters = NameFilters(request);
  // With no filters, Qt's default filter stays.
  if (!filters.isEmpty())
    dialog.setNameFilters(filters);
  if (!request.fileName.empty())
    dialog.selectFile(QString::fromStdString(request.fileName));
  // Both a cancel and an accept with nothing selected give nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace platform::ui::qt

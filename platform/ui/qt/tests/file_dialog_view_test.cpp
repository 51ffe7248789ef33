// The file dialog shown by the Qt front end: what it offers and the path it
// answers with.
#include "platform/ui/qt/file_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "testing/support/temp_dir.h"

namespace platform::ui::qt {
namespace {

// Filter pairs of description and pattern, each separated by "|" and the list ended by a double
// "|"; both tests expect its two pairs to show as "INI File (*.ini)" and "All File (*.*)".
constexpr const char* kIniFilter = "INI File (*.ini)|*.ini|All File (*.*)|*.*||";

// A description that already holds its pattern shows as it is, while the appended pair without one
// shows its patterns in parentheses, the semicolon turned to a space: "Logs (*.log *.txt)".
TEST(FileDialogView, NameFiltersShowEveryPatternOnce) {
  FileDialogRequest request;
  request.filters = ParseFileFilter(kIniFilter);
  request.filters.push_back({"Logs", "*.log;*.txt"});
  EXPECT_EQ(NameFilters(request),
            (QStringList{"INI File (*.ini)", "All File (*.*)", "Logs (*.log *.txt)"}));
}

TEST(FileDialogView, ASaveDialogStartsInTheDirectoryAndAnswersThePathTyped) {
  QtFrontEnd frontEnd;
  testing_support::TempDir dir;
  QString shownDirectory;
  QStringList shownFilters;
  bool saving = false;
  // The handler is set before DoModal, which blocks in the dialog's own run. It records what the
  // dialog offers, then picks a file and accepts.
  tests::WhenModalShows("file-dialog", [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shownDirectory = dialog->directory().absolutePath();
    shownFilters = dialog->nameFilters();
    saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    dialog->selectFile(QString::fromStdString(dir.Path() + "/backup"));
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  // FALSE asks for a save dialog, checked below through the dialog's accept mode.
  CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kIniFilter);
  save.m_ofn.lpstrInitialDir = dir.Path();
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), dir.Path() + "/backup");
  EXPECT_TRUE(saving);
  EXPECT_EQ(shownDirectory.toStdString(), dir.Path());
  EXPECT_EQ(shownFilters, (QStringList{"INI File (*.ini)", "All File (*.*)"}));

  // A dialog closed without a choice must make DoModal answer IDCANCEL.
  tests::WhenModalShows("file-dialog", [] { QApplication::activeModalWidget()->close(); });
  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kIniFilter);
  EXPECT_EQ(open.DoModal(), IDCANCEL) << "closed without a choice";
  EXPECT_TRUE(frontEnd.Errors().empty());
}

}  // namespace
}  // namespace platform::ui::qt

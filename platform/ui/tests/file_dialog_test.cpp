// The file dialog as the front end sees it and as its caller reads it.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include "platform/ui/front_end.h"
#include "platform/ui/testing/scripted_front_end.h"

namespace platform::ui {
namespace {

// Description and pattern alternate between '|' separators, and "||" ends the list.
constexpr const char* kIniFilter = "INI File (*.ini)|*.ini|All File (*.*)|*.*||";

// A description with an empty pattern makes no pair, and ';' stays inside a single pattern.
TEST(FileDialog, FilterTextBecomesItsPairs) {
  EXPECT_EQ(ParseFileFilter(kIniFilter),
            (std::vector<FileFilter>{{"INI File (*.ini)", "*.ini"}, {"All File (*.*)", "*.*"}}));
  EXPECT_EQ(ParseFileFilter("Text|*.txt;*.log"),
            (std::vector<FileFilter>{{"Text", "*.txt;*.log"}}));
  EXPECT_TRUE(ParseFileFilter("").empty());
  EXPECT_TRUE(ParseFileFilter("Lonely|").empty());
}

// Queued answers are used in the order of the DoModal calls: a path gives IDOK, nullopt cancels,
// and a call with nothing queued cancels as unexpected without an error.
TEST(FileDialog, TheFrontEndGetsTheRequestAndItsAnswerIsThePath) {
  ScriptedFrontEnd ui;
  ui.QueueFileAnswer("/home/admin/backup/bind table.ini");
  ui.QueueFileAnswer(std::nullopt);

  CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kIniFilter);
  save.m_ofn.lpstrInitialDir = "/home/admin";
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), "/home/admin/backup/bind table.ini");
  // The file name keeps its space, and the extension comes without its dot.
  EXPECT_EQ(save.GetFileName(), "bind table.ini");
  EXPECT_EQ(save.GetFileExt(), "ini");

  CFileDialog open(TRUE, "ini", "bind", 0, kIniFilter);
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  EXPECT_EQ(open.GetPathName(), "");

  CFileDialog unanswered(TRUE);
  EXPECT_EQ(unanswered.DoModal(), IDCANCEL);

  const auto& shown = ui.FileDialogs();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(shown[0].request.open);
  // 0x1004 is OFN_HIDEREADONLY (0x4) OR'ed with OFN_FILEMUSTEXIST (0x1000).
  EXPECT_EQ(shown[0].request.flags, 0x1004u);
  EXPECT_EQ(shown[0].request.initialDirectory, "/home/admin");
  EXPECT_EQ(shown[0].request.filters.size(), 2u);
  EXPECT_TRUE(shown[1].request.open);
  EXPECT_EQ(shown[1].request.defaultExtension, "ini");
  EXPECT_EQ(shown[1].request.fileName, "bind");
  EXPECT_TRUE(shown[1].expected);
  EXPECT_FALSE(shown[2].expected) << "no answer was queued: cancelled";
  EXPECT_TRUE(ui.Errors().empty());
}

// This front end overrides nothing for file dialogs, so DoModal gets IDCANCEL and one error
// reaches ReportError.
TEST(FileDialog, WithoutAFrontEndThatShowsItTheDialogIsCancelledAndReported) {
  struct BoxesOnly : FrontEnd {
    void RunModal(const ModalRun& run) override { run.Close(IDCANCEL); }
    int ShowMessageBox(const MessageBoxRequest&) override { return IDOK; }
    void ReportError(const std::string& text) override { reported.push_back(text); }
    std::vector<std::string> reported;
  } frontEnd;
  // The previous front end is put back before frontEnd, a local, goes out of scope.
  FrontEnd* previous = SetFrontEnd(&frontEnd);
  CFileDialog dialog(TRUE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  SetFrontEnd(previous);
  EXPECT_EQ(frontEnd.reported.size(), 1u);
}

}  // namespace
}  // namespace platform::ui

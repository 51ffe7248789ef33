// The binding list in files: "bind.ini" written on Next, and Backup and
// Restore through the file dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"

namespace tessmar::tests {
namespace {

TEST_F(BindingPageTest, NextWritesTheBindingListAsBindIni) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::Result<std::vector<BindingEntry>> written = LoadBindIni();
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 3u);
  EXPECT_EQ((*written)[1], (BindingEntry{"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"}));
}

// Backup writes the binding list to the file chosen (".ini" added) in a
// save dialog opening in the current directory; Restore lists a backup's
// rows in place of the list's, says how many it left out as no binding
// entries, holds back (and names) those on ports this switch lacks, and
// leaves no row the one Update changes; a cancelled dialog changes nothing.
TEST_F(BindingPageTest, BackupAndRestoreKeepTheBindingListInAFile) {
  UseModel("KRT4310");
  const std::string saved = workDir_.Path() + "/saved";
  const std::string other = workDir_.Path() + "/other.ini";
  const BindingEntry valid{"10.0.0.7", "0011223344AA", "5", "", "ARP"};
  // Port 40 only a wider switch has; a MAC and a port 70 no switch's.
  ASSERT_TRUE(WriteBackup(other, {valid,
                                  {"10.0.0.8", "0011223344AB", "40", "", "ARP"},
                                  {"10.0.0.9", "0011223344GG", "5", "", "ARP"},
                                  {"10.0.0.10", "0011223344AC", "70", "", "ARP"}})
                  .ok());
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_nPortCount, 28);
    ui_.QueueFileAnswer(saved);
    ASSERT_TRUE(run.ClickButton(kBackupId));

    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));
    ui_.QueueFileAnswer(std::nullopt);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings) << "cancelled";
    ui_.QueueFileAnswer(other);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    const Rows restored = {{valid.ip, valid.mac, valid.port, valid.status, valid.mode}};
    EXPECT_EQ(run.ListRows(kBindingListId), restored);
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId), restored) << "the row clicked before is gone";
    EXPECT_TRUE(run.PressCancel());
  });
  const auto backedUp = ReadBackup(saved + ".ini", 28);
  ASSERT_TRUE(backedUp.ok());
  std::vector<BindingEntry> expected;
  for (const auto& row : kSwitchBindings)
    expected.push_back({row[0], row[1], row[2], row[3], row[4]});
  EXPECT_EQ(backedUp->entries, expected);
  const auto& dialogs = ui_.FileDialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_FALSE(dialogs[0].request.open);
  EXPECT_TRUE(dialogs[1].request.open);
  EXPECT_EQ(dialogs[0].request.initialDirectory, std::filesystem::current_path().string());
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{
                "2 row(s) of the file are not valid IP-MAC-port binding entries and were left "
                "out.",
                "1 row(s) of the binding list restored from a file are not valid IP-MAC-port "
                "binding entries for this switch: 10.0.0.8. They are not listed for it and are "
                "kept in the list for the switches that can hold them.",
                TessmarString(kSelectRowMessage)}));
}

}  // namespace
}  // namespace tessmar::tests

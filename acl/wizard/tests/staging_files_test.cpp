// The staging files: their layout, a round trip of every kind, the rows a
// reader makes of short and long values, the refused fields, and deletion.
#include "acl/staging/staging_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acl/wizard/corvane_constants.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Fixture that runs each test inside a fresh temporary folder; dir_ is declared before inDir_ so
// the folder exists before inDir_ is built from its path.
class StagingFileTest : public ::testing::Test {
 protected:
  // The writer puts each staging file in the current folder, so its full path here is the
  // temporary folder joined with the kind's file name.
  [[nodiscard]] std::string PathOf(StagingKind kind) const {
    return (fs::path(dir_.Path()) / StagingFileOf(kind).name).string();
  }

  testing_support::TempDir dir_;
  testing_support::CurrentDirectory inDir_{dir_.Path()};
};

// The mode whose pages stage `kind` (the access mode for a kind of both).
AclMode ModeOf(StagingKind kind) {
  // A kind marked kCpu is written and read in CPU mode; any other kind, including one both modes
  // share, uses the access mode.
  return StagingFileOf(kind).modes == StagingModes::kCpu ? AclMode::kCpu : AclMode::kAccess;
}

// Row `row` of a kind: field k is "r<row>f<k>", but field 1 is empty.
StagingRow Fields(std::size_t row, std::size_t count) {
  // For example, Fields(2, 4) gives {"r2f0", "", "r2f2", "r2f3"}; the empty field 1 checks that an
  // empty field survives a round trip.
  StagingRow fields;
  for (std::size_t k = 0; k < count; ++k)
    fields.push_back(k == 1 ? "" : "r" + std::to_string(row) + "f" + std::to_string(k));
  return fields;
}

TEST_F(StagingFileTest, ThreeEthernetProfilesGiveTheCountAndOneSectionPerRow) {
  const std::vector<StagingRow> rows = {Fields(0, 10), Fields(1, 10), Fields(2, 10)};
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess, rows));
  EXPECT_EQ(testing_support::ReadFile(PathOf(StagingKind::kEthernetProfiles)),
            "[Section1]\nItem1=3\n"
            "[0]\n0=r0f0??r0f2?r0f3?r0f4?r0f5?r0f6?r0f7?r0f8?r0f9?\nMode=1\n"
            "[1]\n1=r1f0??r1f2?r1f3?r1f4?r1f5?r1f6?r1f7?r1f8?r1f9?\nMode=1\n"
            "[2]\n2=r2f0??r2f2?r2f3?r2f4?r2f5?r2f6?r2f7?r2f8?r2f9?\nMode=1\n")
      << "a file both modes share names the mode beside each row";
  const auto read = ReadStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess);
  ASSERT_TRUE(read);
  // The rows are read back in the same mode they were written in.
  EXPECT_EQ(*read, rows) << "the empty field reads back empty";
}

TEST_F(StagingFileTest, EveryKindReadsBackWhatItsWriterWrote) {
  for (const StagingFile& file : StagingFiles()) {
    SCOPED_TRACE(std::string(file.name) + " " + std::to_string(file.fieldsWritten));
    const std::vector<StagingRow> rows = {Fields(0, file.fieldsWritten),
                                          Fields(1, file.fieldsWritten)};
    ASSERT_TRUE(WriteStagingFile(file.kind, ModeOf(file.kind), rows));
    const auto read = ReadStagingFile(file.kind, ModeOf(file.kind));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // The fields written, then empty ones up to the count the reader asks for.
      StagingRow expected = rows[row];
      // When the reader asks for more fields than the writer wrote, the extra ones come back
      // empty; for example, 3 written and 5 read gives two trailing "".
      expected.resize(file.fieldsRead);
      EXPECT_EQ((*read)[row], expected);
    }
  }
}

TEST_F(StagingFileTest, ARowOfFewerFieldsReadsWithEmptyFieldsAndNoRowIsCut) {
  // Row 0 ends each of its two fields with "?", while row 1 holds a single field with no "?" at
  // all.
  dir_.Write("ACLCPUIpv4rule.ini", "[Section1]\nItem1=2\n[0]\n0=1?2?\n[1]\n1=5\n");
  const auto read = ReadStagingFile(StagingKind::kCpuIpv4Rules, AclMode::kCpu);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  // CPU IPv4 rules are read as 25 fields, so both short rows are padded to 25 with empty strings.
  StagingRow first(25);
  first[0] = "1";
  first[1] = "2";
  EXPECT_EQ((*read)[0], first);
  StagingRow second(25);
  second[0] = "5";  // a last field without its "?" runs to the end
  EXPECT_EQ((*read)[1], second);

  // A row far longer than any fixed buffer comes back whole.
  StagingRow wide = Fields(0, 25);
  // Its last field is 500 characters long.
  wide[24] = std::string(500, 'x');
  ASSERT_TRUE(
      WriteStagingFile(StagingKind::kIpv4Rules, AclMode::kAccess, std::vector<StagingRow>{wide}));
  const auto longRow = ReadStagingFile(StagingKind::kIpv4Rules, AclMode::kAccess);
  ASSERT_TRUE(longRow);
  EXPECT_EQ(longRow->at(0), wide);
}

TEST_F(StagingFileTest, AMissingFileHasNoRows) {
  const auto read = ReadStagingFile(StagingKind::kIpv6Rules, AclMode::kAccess);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
}

TEST_F(StagingFileTest, AFieldThatWouldSplitOrEndARowIsRefusedAndTheFileKept) {
  // The refused texts hold "?", a line break, a tab or DEL; multibyte UTF-8 text is accepted.
  for (const char* text : {"a?b", "?", "line\nbreak", "tab\there", "\x7f"})
    EXPECT_FALSE(IsStagingFieldText(text)) << text;
  for (const char* text : {"", "VLAN 10", "00-A0-C9", "1,3-5", "\xc3\xa9t\xc3\xa9"})
    EXPECT_TRUE(IsStagingFieldText(text)) << text;

  const std::vector<StagingRow> kept = {Fields(0, 9)};
  ASSERT_TRUE(WriteStagingFile(StagingKind::kIpv6Profiles, AclMode::kAccess, kept));
  StagingRow bad = Fields(0, 9);
  // A "?" inside a field would split the row when it is read back.
  bad[4] = "fe80::1?";
  const platform::Result<void> refused = WriteStagingFile(
      StagingKind::kIpv6Profiles, AclMode::kAccess, std::vector<StagingRow>{Fields(1, 9), bad});
  ASSERT_FALSE(refused);
  // The error names the field and the row by zero-based index: field 4 of the second row.
  EXPECT_NE(refused.error().text.find("field 4 of row 1"), std::string::npos)
      << refused.error().text;
  // A refused write leaves the earlier content of the file in place.
  EXPECT_EQ(*ReadStagingFile(StagingKind::kIpv6Profiles, AclMode::kAccess), kept)
      << "the file is as it was";
}

TEST_F(StagingFileTest, TheConfirmationPagesDeleteTheirKindOfFiles) {
  for (const StagingFile& file : StagingFiles())
    ASSERT_TRUE(
        WriteStagingFile(file.kind, ModeOf(file.kind), std::vector<StagingRow>{Fields(0, 3)}));
  // Only files whose holdsRules is false are removed, so the rule files remain.
  EXPECT_TRUE(DeleteProfileStagingFiles());
  for (const StagingFile& file : StagingFiles())
    EXPECT_EQ(fs::exists(PathOf(file.kind)), file.holdsRules) << file.name;
  EXPECT_TRUE(DeleteRuleStagingFiles());
  // Deleting files that are already gone still succeeds.
  EXPECT_TRUE(DeleteRuleStagingFiles()) << "missing files are no error";
  EXPECT_TRUE(fs::is_empty(dir_.Path()));
}

TEST_F(StagingFileTest, ListsGoToTheFileAndComeBackColumnByColumn) {
  CListCtrl pending;
  for (int column = 0; column < 9; ++column)
    pending.InsertColumn(column, std::to_string(column));
  for (int row = 0; row < 2; ++row) {
    pending.InsertItem(row, "p" + std::to_string(row));
    for (int column = 1; column < 9; ++column)
      pending.SetItemText(row, column, std::to_string(row) + "." + std::to_string(column));
  }
  // Column 0 comes from the item text; asking for 10 fields from a 9-column list leaves field 9
  // empty.
  const std::vector<StagingRow> rows = ListRows(pending, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at(8), "1.8");
  EXPECT_EQ(rows[1].at(9), "") << "a column the list lacks reads as empty";
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess, rows));

  CListCtrl confirmation;  // a hidden data list of five columns
  for (int column = 0; column < 5; ++column)
    confirmation.InsertColumn(column, std::to_string(column));
  confirmation.InsertItem(0, "stale");
  // Loading replaces the stale row, so the list ends with exactly the two staged rows.
  ASSERT_TRUE(LoadStagedList(StagingKind::kEthernetProfiles, AclMode::kAccess, confirmation));
  ASSERT_EQ(confirmation.GetItemCount(), 2);
  EXPECT_EQ(confirmation.GetItemText(0, 0), "p0");
  EXPECT_EQ(confirmation.GetItemText(1, 4), "1.4");
  // The list has five columns, so staged fields 5 and beyond are dropped.
  EXPECT_EQ(confirmation.GetItemText(1, 5), "") << "fields beyond its columns are not stored";
}

TEST_F(StagingFileTest, APageThatCannotStageSaysWhyAndStays) {
  platform::ui::ScriptedFrontEnd ui;
  // The sheet is needed only as the owner of the message boxes.
  const CACLWizard sheet({.constants = &kAclWizardConstants,
                          .resources = tests::CorvaneResources(),
                          .openedSubmapId = 0});
  CListCtrl pending;
  pending.InsertColumn(0, "ID");
  pending.InsertColumn(1, "Name");
  pending.InsertItem(0, "7");
  // The "?" in "what?" makes the row unstageable.
  pending.SetItemText(0, 1, "what?");
  // The queued IDOK answers the message box that the failure shows.
  ui.QueueAnswer(IDOK);
  EXPECT_FALSE(
      StagePendingList(sheet, StagingKind::kPacketProfilesOffsetForm, AclMode::kAccess, pending));
  ASSERT_EQ(ui.MessageTexts().size(), 1u);
  EXPECT_EQ(ui.MessageTexts()[0].rfind(
                "The entries could not be handed on to the confirmation page: field 1 of row 0", 0),
            0u)
      << ui.MessageTexts()[0];
  // A refused list creates no file.
  EXPECT_FALSE(fs::exists(PathOf(StagingKind::kPacketProfilesOffsetForm)));

  // A file that cannot be replaced (a folder stands in its place).
  pending.SetItemText(0, 1, "fine");
  // A folder at the file's path makes replacing the file fail.
  fs::create_directory(PathOf(StagingKind::kPacketProfilesOffsetForm));
  ui.QueueAnswer(IDOK);
  EXPECT_FALSE(
      StagePendingList(sheet, StagingKind::kPacketProfilesOffsetForm, AclMode::kAccess, pending));
  EXPECT_EQ(ui.MessageTexts().size(), 2u);
  // Once the folder is removed, staging succeeds and shows no box, so no answer is queued.
  fs::remove(PathOf(StagingKind::kPacketProfilesOffsetForm));
  EXPECT_TRUE(
      StagePendingList(sheet, StagingKind::kPacketProfilesOffsetForm, AclMode::kAccess, pending));

  ui.QueueAnswer(IDOK);
  // RefuseStagingText returns true and shows a message for text it refuses, and returns false with
  // no message for acceptable text.
  EXPECT_TRUE(RefuseStagingText(sheet, "a?"));
  EXPECT_FALSE(RefuseStagingText(sheet, "a"));
  EXPECT_EQ(ui.MessageTexts().back(), "The text may not hold \"?\" or control characters.");
  EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
}  // namespace corvane

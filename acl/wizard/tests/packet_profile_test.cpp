// The packet content profile definition page in a running wizard on a
// KVN4620: the chunk form in access mode, the offset form in CPU mode, the
// rows each stages (read back by the confirmation page), the masks it
// refuses and what an activation resets.
#include <string>
#include <vector>

#include "acl/wizard/choice_page.h"
#include "acl/wizard/packet_profile_step.h"
#include "acl/wizard/profile_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

using namespace packet_ids;
using Rows = std::vector<std::vector<std::string>>;

// The boxes and edits of the form's rows (kPacketFormRowsTable).
constexpr int kRow1 = 243;
constexpr int kRow2 = 244;
constexpr int kRow3 = 246;
constexpr int kRow5 = 249;
constexpr int kChunk1Number = 382;
constexpr int kChunk3Number = 384;
// The four mask edits of row 1: the chunk form of access mode shows only the first, while the
// offset form of CPU mode shows all four.
constexpr int kRow1Words[] = {308, 309, 310, 254};
constexpr int kRow2Words[] = {274, 275, 288, 289};
constexpr int kRow3FirstWord = 290;

// Every test calls OpenPage first, because it walks the device and mode pages; Reopen then starts
// a new profile on the same running sheet.
class PacketProfilePage : public AclWizardTest {
 protected:
  // Chooses the KVN4620 of the Cases submap and `mode`, then opens the page
  // for a new profile `id`.
  static void OpenPage(ModalDriver& run, int mode, const std::string& id,
                       const std::string& name = "") {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    Reopen(run, id, name);
  }

  // Stores the new profile's ID and name in the sheet's shared state, then visits the profile-ID
  // page before the packet page, so the packet page is activated afresh each time; that activation
  // resets the masks (see the access-mode test).
  static void Reopen(ModalDriver& run, const std::string& id, const std::string& name = "") {
    SheetOf(run).State().m_strNewProfileId = id;
    SheetOf(run).State().m_strNewProfileName = name;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileIdPage));
    ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketProfilePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kPacketProfilePage);
  }

  // Returns a reference into the confirmation page's staged rows, indexed by the list kind, so it
  // is read only after Next has moved onto that page.
  static const std::vector<PendingRow>& ConfirmationList(ModalDriver& run, ProfileList list) {
    return PageOf<CACLApply>(run, kProfileConfirmPage).m_pending[static_cast<std::size_t>(list)];
  }
};

TEST_F(PacketProfilePage, AccessModeStagesChunks) {
  Run(kCases, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, "5", "web");
    EXPECT_TRUE(run.IsVisible(kChunkList));
    EXPECT_FALSE(run.IsVisible(kOffsetList));
    EXPECT_EQ(run.Text(kRow1), "Chunk 1(0-31)");
    EXPECT_FALSE(run.IsVisible(kRow5));
    EXPECT_FALSE(run.IsVisible(kFifthMaskLabel));
    EXPECT_TRUE(run.IsVisible(kRow1Words[0]));
    EXPECT_FALSE(run.IsVisible(kRow1Words[1]));
    EXPECT_FALSE(run.IsEnabled(kChunk1Number));

    // Ticking a chunk row enables its chunk-number edit, which starts disabled.
    ASSERT_TRUE(run.ClickButton(kRow1));
    ASSERT_TRUE(run.ClickButton(kRow3));
    EXPECT_TRUE(run.IsEnabled(kChunk1Number));
    ASSERT_TRUE(run.TypeText(kChunk1Number, "2"));
    ASSERT_TRUE(run.TypeText(kRow1Words[0], "FFFF0000"));
    ASSERT_TRUE(run.TypeText(kChunk3Number, "31"));
    // "ff" is staged as "000000ff": padded to eight digits, with its case kept.
    ASSERT_TRUE(run.TypeText(kRow3FirstWord, "ff"));
    ASSERT_TRUE(run.ClickButton(kAddButton));
    // A second Add with ID "5" adds no row, so the expected list holds one "5" row.
    ASSERT_TRUE(run.ClickButton(kAddButton));  // the same ID: dropped

    // After this activation the masks read "00000000" again, but the chunk numbers typed earlier
    // remain.
    Reopen(run, "6", "db");
    EXPECT_EQ(run.Text(kRow1Words[0]), "00000000") << "the masks start again";
    EXPECT_EQ(run.Text(kChunk1Number), "2") << "the chunk numbers stay";
    ASSERT_TRUE(run.ClickButton(kRow2));
    ASSERT_TRUE(run.ClickButton(kAddButton));
    Reopen(run, "7");
    ASSERT_TRUE(run.ClickButton(kAddButton));
    // Delete removes the selected chunk row.
    ASSERT_TRUE(run.ClickListCell(kChunkList, 2, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteButton));

    // The last column holds the profile name: "web" and "db" here.
    const Rows expected = {
        {"5", "1", "2", "FFFF0000", "", "", "", "1", "31", "000000ff", "", "", "", "4", "web"},
        {"6", "", "", "", "1", "00000000", "00000000", "", "", "", "", "", "", "4", "db"},
    };
    EXPECT_EQ(run.ListRows(kChunkList), expected);
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nProfileType, kPacketProfileType);
    EXPECT_EQ(ConfirmationList(run, ProfileList::kChunkPacket), expected);
    // Access mode stages only chunk rows, so the offset list on the confirmation page stays empty.
    EXPECT_TRUE(ConfirmationList(run, ProfileList::kOffsetPacket).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(PacketProfilePage, CpuModeStagesOffsetWindows) {
  Run(kCases, [&](ModalDriver& run) {
    OpenPage(run, kCpuProfileMode, "5", "web");
    EXPECT_TRUE(run.IsVisible(kOffsetList));
    EXPECT_FALSE(run.IsVisible(kChunkList));
    EXPECT_EQ(run.Text(kRow1), "offset 0-15");
    EXPECT_EQ(run.Text(kRow5), "offset 64-79");
    EXPECT_FALSE(run.IsVisible(kChunk1Number));
    EXPECT_TRUE(run.IsVisible(kRow1Words[3]));

    // Ticking a window and typing nothing stages its four default words, "00000000" each, joined
    // into 32 zeros.
    ASSERT_TRUE(run.ClickButton(kRow1));  // the four default words
    ASSERT_TRUE(run.ClickButton(kRow2));
    // "FF" is padded in place to "000000FF", while "0000ffff" keeps its lower case in the joined
    // window.
    ASSERT_TRUE(run.TypeText(kRow2Words[0], "FF"));
    ASSERT_TRUE(run.TypeText(kRow2Words[3], "0000ffff"));
    ASSERT_TRUE(run.ClickButton(kAddButton));
    Reopen(run, "6");
    ASSERT_TRUE(run.ClickButton(kRow5));
    ASSERT_TRUE(run.ClickButton(kAddButton));

    // One default mask word, eight zeros.
    const std::string zeros(8, '0');
    const Rows expected = {
        {"5", zeros + zeros + zeros + zeros, "000000FF" + zeros + zeros + "0000ffff", "", "", "",
         "4"},
        {"6", "", "", "", "", zeros + zeros + zeros + zeros, "4"},
    };
    EXPECT_EQ(run.ListRows(kOffsetList), expected);

    // A click shows which windows the row uses.
    ASSERT_TRUE(run.ClickListCell(kOffsetList, 0, 0));
    EXPECT_EQ(run.Check(kRow1), BST_CHECKED);
    EXPECT_EQ(run.Check(kRow2), BST_CHECKED);
    EXPECT_EQ(run.Check(kRow5), BST_UNCHECKED);
    EXPECT_FALSE(run.IsEnabled(264));

    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_EQ(ConfirmationList(run, ProfileList::kOffsetPacket), expected);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(PacketProfilePage, RefusesMaskWordsThatAreNotHex) {
  for (const int mode : {kAccessProfileMode, kCpuProfileMode}) {
    SCOPED_TRACE(mode);
    Run(kCases, [&](ModalDriver& run) {
      OpenPage(run, mode, "5");
      ASSERT_TRUE(run.ClickButton(kRow1));
      // "G" is not a hex digit, so Add must refuse the row in both modes.
      ASSERT_TRUE(run.TypeText(kRow1Words[0], "0000000G"));
      // The queued IDOK answers the one message box that Add raises.
      ui_.QueueAnswer(IDOK);
      // Counting the boxes before the click makes the check see only the box raised by this Add.
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAddButton));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text,
                "A packet content mask is up to 8 hex digits in each box (0-FFFFFFFF).");
      // Neither list gains a row, whichever form the mode shows.
      EXPECT_TRUE(run.ListRows(kChunkList).empty());
      EXPECT_TRUE(run.ListRows(kOffsetList).empty());
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests

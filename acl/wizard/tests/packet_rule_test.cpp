// The packet content rule page in a running wizard, its first chosen switch
// set to each model in turn: the inputs it refuses with their messages, the
// staging rows of the rules it adds in each form, the layout each model
// gets, and the model that has no packet content rules.
#include <filesystem>
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/packet_rule_step.h"
#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

constexpr int kAccessId = 247;
constexpr int kAction = 313;
constexpr int kPorts = 250;
constexpr int kPriorityBox = 253;
constexpr int kPriority = 252;
constexpr int kRxRate = 370;
constexpr int kDscpBox = 386;
constexpr int kDscp = 390;
constexpr int kTosBox = 387;
constexpr int kTos = 391;
constexpr int kAdd = 328;
constexpr int kDelete = 356;
constexpr int kCpuList = 210;
constexpr int kIndexList = 294;
constexpr int kWindowList = 295;
// The grid: the box of each row, and the edits of each row.
constexpr int kRowBox[] = {243, 244, 246, 248, 249};
constexpr int kGrid[5][4] = {{308, 309, 310, 254},
                             {274, 275, 288, 289},
                             {290, 257, 258, 311},
                             {260, 251, 262, 263},
                             {264, 265, 266, 267}};

class PacketRulePage : public RulePageTest {
 protected:
  // Chooses the Lab switches and a mode, then opens the page as if the first
  // chosen switch were `model`, for packet content profile "5".
  void OpenPage(ModalDriver& run, const std::string& model, int mode) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    SheetOf(run).Store({{"10.0.5.1", "public", "private", model}});
    SheetOf(run).State().m_strPacketProfileId = "5";
    ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketRulePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kPacketRulePage);
  }

  // Ticks or clears the boxes `clicks` and types `fields` (into the visible
  // edits; the ports of a model that hides them are left alone).
  static void Enter(ModalDriver& run, const std::vector<int>& clicks, const Fields& fields) {
    for (const int box : clicks)
      ASSERT_TRUE(run.ClickButton(box)) << box;
    for (const auto& [id, text] : fields) {
      if (id == kPorts && !run.IsVisible(kPorts))
        continue;
      ASSERT_TRUE(run.TypeText(id, text)) << id;
    }
  }
};

constexpr const char* kHexOnly =
    "The window, mask and value fields take hex digits only (0-9, A-F).";

TEST_F(PacketRulePage, RefusesEachBadInputWithItsMessage) {
  struct Case {
    const char* model;
    int mode;
    std::vector<int> clicks;
    Fields fields;  // typed after a valid access ID and port list
    const char* message;
    int list;
  };
  constexpr int A = kAccessProfileMode;
  constexpr int C = kCpuProfileMode;
  const Case cases[] = {
      {"KVN4420-10", A, {}, {{kAccessId, ""}}, "Access ID  can not null!", kIndexList},
      {"KVN4420-10", A, {}, {{kAccessId, "201"}}, "Access ID range is error", kIndexList},
      {"KRT4110", C, {}, {{kAccessId, "6"}}, "Access ID range is error", kCpuList},
      {"KVN4620",
       A,
       {kPriorityBox},
       {{kPriority, "8"}},
       "Priority value range is 0 to 7",
       kIndexList},
      // 0 is KRT4110's alone.
      {"KVN4420-10", A, {}, {{kRxRate, "0"}}, "Rxrate range is not error", kIndexList},
      {"KRT4110", A, {}, {{kRxRate, "63"}}, "Rxrate range is not error", kIndexList},
      {"KRT4220", A, {}, {{kRxRate, "15625"}}, "Rxrate range is not error", kIndexList},
      {"KRT4220", A, {kDscpBox}, {{kDscp, "64"}}, "Dscp value range is 0 to 63", kIndexList},
      {"KRT4220",
       A,
       {kTosBox},
       {{kTos, "8"}},
       "Replace ToS Precedence value range is 0 to 7",
       kIndexList},
      {"KVN4420-10", A, {}, {{kPorts, ""}}, "Port can not null!", kIndexList},
      // Content the switch is sent as bytes.
      {"KRT4210", A, {kRowBox[0]}, {{kGrid[0][0], "0000000G"}}, kHexOnly, kWindowList},
      {"KVN4520", C, {kRowBox[4]}, {{kGrid[4][3], "12?"}}, kHexOnly, kCpuList},
      {"KVN4420-10", A, {kRowBox[1]}, {{kGrid[1][1], "12 4"}}, kHexOnly, kIndexList},
      {"KRT4110", A, {kRowBox[2]}, {{kGrid[2][3], "0x12"}}, kHexOnly, kIndexList},
      // An item's offset goes into the file as typed: no "?".
      {"KRT4110",
       A,
       {kRowBox[0]},
       {{kGrid[0][1], "1?"}},
       "The text may not hold \"?\" or control characters.",
       kIndexList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.message);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode);
      Enter(run, {}, {{kAccessId, "7"}, {kPorts, "1-3"}});
      Enter(run, c.clicks, c.fields);
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.ListRows(c.list).empty());
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, StagesTheRowsOfEachForm) {
  struct Case {
    const char* model;
    int mode;
    std::vector<int> clicks;
    Fields fields;
    const char* action;
    StagingKind kind;
    Rows expected;
  };
  constexpr int A = kAccessProfileMode;
  constexpr int C = kCpuProfileMode;
  const Case cases[] = {
      // Chunks: only the second ticked; the priority box cleared gives "2";
      // a number staged as the number the check read; content in upper case.
      {"KVN4420-10",
       A,
       {kRowBox[1]},
       {{kAccessId, "12"}, {kPorts, "1-3"}, {kGrid[1][1], "0000ffff"}, {kRxRate, "100x"}},
       "Permit",
       StagingKind::kPacketRulesIndexForm,
       {{"5", "12", "", "", "1", "0000FFFF", "", "", "", "", "", "", "2", "", "100", "2", "4",
         "1-3"}}},
      // KVN4620 rows never carry a priority; a short chunk value is the
      // number typed, with its eight digits.
      {"KVN4620",
       A,
       {kPriorityBox, kRowBox[0]},
       {{kAccessId, "128"}, {kPorts, "49,50"}, {kPriority, "3"}, {kGrid[0][1], "AB"}},
       "Deny",
       StagingKind::kPacketRulesIndexForm,
       {{"5", "128", "1", "000000AB", "", "", "", "", "", "", "", "", "", "", "", "1", "4",
         "49,50"}}},
      // Items: offset and value pairs, the fifth in columns 10 and 11; Rx 0.
      {"KRT4110",
       A,
       {kRowBox[0], kRowBox[4], kPriorityBox},
       {{kAccessId, "65535"},
        {kPorts, "26"},
        {kGrid[0][1], "12"},
        {kGrid[0][3], "0800FFFF"},
        {kGrid[4][1], "70"},
        {kGrid[4][3], "AA"},
        {kPriority, "07"},
        {kRxRate, "0"}},
       "Permit",
       StagingKind::kPacketRulesIndexForm,
       {{"5", "65535", "12", "0800FFFF", "", "", "", "", "", "", "70", "000000AA", "1", "7", "0",
         "2", "4", "26"}}},
      // KRT4220: the typed value, the hidden content as the reset left it,
      // the replacements.
      {"KRT4220",
       A,
       {kRowBox[3], kDscpBox},
       {{kAccessId, "9"}, {kPorts, "1"}, {kGrid[3][1], "ABCD"}, {kDscp, "10"}, {kRxRate, "500"}},
       "Permit",
       StagingKind::kPacketRulesIndexForm,
       {{"5", "9", "", "", "", "", "", "", "ABCD", "00000000", "10", "", "2", "", "500", "2", "4",
         "1"}}},
      // Windows: the four edits joined, a short word padded in its place.
      {"KRT4210",
       A,
       {kRowBox[1], kPriorityBox, kDscpBox},
       {{kAccessId, "300"},
        {kPorts, "1-26"},
        {kGrid[1][0], "00112233"},
        {kGrid[1][1], "44556677"},
        {kGrid[1][2], "8899AABB"},
        {kGrid[1][3], "CCDD"},
        {kPriority, "7"},
        {kDscp, "63"}},
       "Deny",
       StagingKind::kPacketRulesWindowForm,
       {{"5", "300", "", "00112233445566778899AABB0000CCDD", "", "", "", "1", "7", "1", "63", "1",
         "4", "1-26"}}},
      // CPU: the ports hidden on KRT4310, every rule's port list "0".
      {"KRT4310",
       C,
       {kRowBox[0]},
       {{kAccessId, "1"}},
       "Permit",
       StagingKind::kCpuPacketRules,
       {{"5", "1", "00000000000000000000000000000000", "", "", "", "", "2", "4", "0"}}},
      {"KVN4520",
       C,
       {kRowBox[4]},
       {{kAccessId, "200"}, {kPorts, "24"}, {kGrid[4][2], "FFFFFFFF"}},
       "Deny",
       StagingKind::kCpuPacketRules,
       {{"5", "200", "", "", "", "",
         "00000000"
         "00000000"
         "FFFFFFFF"
         "00000000",
         "1", "4", "24"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode);
      Enter(run, c.clicks, c.fields);
      ASSERT_TRUE(run.PickCombo(kAction, c.action));
      ASSERT_TRUE(run.ClickButton(kAdd));
      // The same profile and access ID again: dropped without a word.
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), kRuleConfirmPage);
      EXPECT_EQ(SheetOf(run).State().m_nRuleType, kPacketRuleType);
      EXPECT_EQ(Staged(c.kind), c.expected);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, EachModelGetsTheLayoutOfItsForm) {
  struct Case {
    const char* model;
    int mode;
    std::vector<int> shown;
    std::vector<int> hidden;
    std::vector<std::pair<int, std::string>> texts;
  };
  constexpr int A = kAccessProfileMode;
  constexpr int C = kCpuProfileMode;
  const Case cases[] = {
      {"KVN4620",
       A,
       {kIndexList, kGrid[0][1], kGrid[3][1], 372, kPriorityBox, kRxRate},
       {kCpuList, kWindowList, kRowBox[4], kGrid[0][0], kGrid[0][3], kGrid[4][1], 376, 377,
        kDscpBox, kTosBox},
       {{233, "Access ID(1-128)"},
        {239, "Rx Rate (1-156249)"},
        {kRowBox[0], "Chunk 1"},
        {372, "Mask"}}},
      {"KRT4220",
       A,
       {kIndexList, kDscpBox, kTosBox, kDscp, kTos},
       {kGrid[0][3]},
       {{233, "Access ID(1-128)"}, {239, "Rx Rate (1-15624)"}}},
      {"KRT4110",
       A,
       {kIndexList, kGrid[4][1], kGrid[4][3], 376, 381},
       {kGrid[0][0], kGrid[0][2], kDscpBox, kTosBox},
       {{233, "Access ID(1-65535)"},
        {239, "Rx Rate(0 or 64-1024000)"},
        {kRowBox[4], "Content Item5"},
        {376, "Offset"},
        {381, "Value"}}},
      {"KRT4210",
       A,
       {kWindowList, kGrid[0][0], kGrid[4][3], kPriorityBox, kDscpBox, kDscp},
       {kIndexList, kCpuList, 372, 377, kRxRate, 239, kTosBox, kTos},
       {{kRowBox[4], "offset 64-79"}}},
      {"KRT4310",
       C,
       {kCpuList, kGrid[2][2]},
       {kIndexList, kWindowList, kPorts, 238, 397, kPriorityBox, kRxRate, kDscpBox, kTosBox},
       {{233, "Access ID(1-65535)"}}},
      {"KVN4420-10", C, {kCpuList, kPorts}, {kIndexList}, {{233, "Access ID(1-200)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode);
      for (const int id : c.shown)
        EXPECT_TRUE(run.IsVisible(id)) << id;
      for (const int id : c.hidden)
        EXPECT_FALSE(run.IsVisible(id)) << id;
      for (const auto& [id, text] : c.texts)
        EXPECT_EQ(run.Text(id), text) << id;
      // The grid starts reset and unusable until a row's box is ticked.
      EXPECT_FALSE(run.IsEnabled(kGrid[0][1]));
      EXPECT_EQ(run.Text(kGrid[0][3]), "00000000");
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, KrtFourTwoTwoZeroListsItsChunksUnderItsOwnTitles) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KVN4420-10", kAccessProfileMode);
    EXPECT_EQ(run.ListColumnTitles(kIndexList)[2], "OffsetIndex1");
    SheetOf(run).Store({{"10.0.5.1", "public", "private", "KRT4220"}});
    ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketRulePage));
    run.Pump();
    const auto titles = run.ListColumnTitles(kIndexList);
    ASSERT_EQ(titles.size(), 18u);
    EXPECT_EQ(titles[2], "Chunk1Offset");
    EXPECT_EQ(titles[11], "ReplaceTOS");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, APortAboveTheModelsCountIsTrimmedAsItIsTyped) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KRT4110", kAccessProfileMode);  // ports 1 to 26
    ui_.QueueAnswer(IDOK);
    const std::size_t before = ui_.MessageBoxes().size();
    ASSERT_TRUE(run.TypeText(kPorts, "27"));
    ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Input port error!");
    EXPECT_EQ(run.Text(kPorts), "2");
    ASSERT_TRUE(run.TypeText(kPorts, "26"));
    EXPECT_EQ(ui_.MessageBoxes().size(), before + 1);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, AModelWithoutPacketRulesAddsNothingAndStagesNothing) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KVN4520", kAccessProfileMode);
    Enter(run, {}, {{kAccessId, "7"}, {kPorts, "1"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_TRUE(run.ClickButton(kDelete));
    for (const int list : {kCpuList, kIndexList, kWindowList})
      EXPECT_TRUE(run.ListRows(list).empty()) << list;
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nRuleType, kPacketRuleType);
    EXPECT_FALSE(std::filesystem::exists("ACLPacketrule.ini"));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(PacketRulePage, AClickedCpuRuleComesBackAndDeleteRemovesIt) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KVN4620", kCpuProfileMode);
    Enter(run, {kRowBox[1], kRowBox[3]}, {{kAccessId, "3"}, {kPorts, "5-7"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    Enter(run, {kRowBox[1], kRowBox[3], kRowBox[0]}, {{kAccessId, "4"}, {kPorts, "8"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_EQ(run.ListRows(kCpuList).size(), 2u);
    ASSERT_TRUE(run.ClickListCell(kCpuList, 0, 1));
    EXPECT_EQ(run.Text(kAccessId), "3");
    EXPECT_EQ(run.Text(kPorts), "5-7");
    EXPECT_FALSE(run.IsEnabled(kGrid[0][0]));
    EXPECT_TRUE(run.IsEnabled(kGrid[1][0]));
    EXPECT_TRUE(run.IsEnabled(kGrid[3][3]));
    ASSERT_TRUE(run.ClickButton(kDelete));
    const auto rows = run.ListRows(kCpuList);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "4");
    // Back returns to the rule profile selection page.
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(run.ActiveIndex(), kRuleProfilePage);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests

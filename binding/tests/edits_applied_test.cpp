// The binding table page's edits as Apply to Switch writes them, read back
// from the switch: Update, Restore and the port count they rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

#include "binding/binding_step.h"
#include "binding/global_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace tessmar::tests {
namespace {

// A port count from a walk the switch did not end is not known, however
// many ports it counted (here none, or 3 of KRT4220's 52): Restore lists the
// file's rows unchecked, and Next keeps them on the page saying why; All
// Ports asks for ports and is no longer offered, a two-digit port is
// refused for the count; nothing reaches the switch.
struct CutCount {
  const char* name;
  int rows;  // the port walk's rows answered before it goes silent
  friend void PrintTo(const CutCount& c, std::ostream* out) { *out << c.name; }
};

class CutCountTest : public GlobalPageTest, public ::testing::WithParamInterface<CutCount> {};

TEST_P(CutCountTest, RestoreAllPortsAndTypedPortsTakeTheCountAsNotKnown) {
  UseModel("KRT4220");
  const std::vector<BindingEntry> before = ReadBack();
  const auto bending = AnswerThroughBending();
  bending->Bend(WalkLateAfter("1.3.6.1.4.1.171.12.23.3.2.1.1", GetParam().rows));
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {kFirst, kSecond, {"10.0.0.7", "0011223344AA", "5", "", "ARP"}}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* bindingPage = OpenBindingPage(run, kManually);
    ASSERT_NE(bindingPage, nullptr);
    ASSERT_EQ(bindingPage->m_nPortCount, 0);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    const std::vector<Texts> restored = {{"10.0.0.1", "001122334401", "1", "", "ARP"},
                                         {"10.0.0.2", "001122334402", "2-3", "", "ACL"},
                                         {"10.0.0.7", "0011223344AA", "5", "", "ARP"}};
    EXPECT_EQ(run.ListRows(kBindingListId), restored);

    ASSERT_TRUE(run.ClickButton(kAllPortsId));
    EXPECT_FALSE(run.IsEnabled(kAllPortsId));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.2
    ASSERT_TRUE(run.TypeText(kEditorPortId, "12"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId), restored);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActivePage(), bindingPage) << "Next stays";
    EXPECT_EQ(ui_.MessageTexts(),
              (Texts{TessmarString(kInputPortMessage), TessmarString(kPortCountNotKnownMessage),
                     TessmarString(kCarriedCountFailedBackMessage)}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(switch_->SetLog().empty());
  bending->Bend({});
  EXPECT_EQ(ReadBack(), before);
}

INSTANTIATE_TEST_SUITE_P(PortWalks, CutCountTest,
                         ::testing::Values(CutCount{"NoRow", 0}, CutCount{"ThreeRows", 3}),
                         &CaseName<CutCount>);

constexpr const char* kPortIdColumn = "1.3.6.1.4.1.171.12.23.3.2.1.1";

// While the count is not known, ">>" checks scanned ports as typed ones:
// one-digit ports pass, ports above 9 are left out for the count, rows
// without a port as not valid. Refresh reads the count again, and the rest
// then pass. Scan Mode 10.0.0.1-10.0.1.2 on a KVN4420-10 (28 ports).
TEST_F(GlobalPageTest, ScannedRowsWaitOnlyForTheCountForPortsAboveNine) {
  UseModel("KVN4420-10");
  const std::vector<BindingEntry> before = ReadBack();
  const auto bending = AnswerThroughBending();
  bending->Bend(WalkLateAfter(kPortIdColumn, 0));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kScanMode, "10.0.0.1", "10.0.1.2", false);
    ASSERT_NE(page, nullptr);
    const auto readersDone = [&] { return !page->IsReading(); };
    ASSERT_TRUE(run.WaitUntil(readersDone));
    ASSERT_EQ(page->m_nPortCount, 0);
    ASSERT_EQ(run.ListRows(kScannedListId).size(), 9u);
    ASSERT_TRUE(run.ClickButton(kSelectAllId));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    EXPECT_EQ(ui_.MessageTexts(),
              Texts{"2 checked row(s) are not valid IP-MAC-port binding entries and were left "
                    "out. The switch's port count is not known yet, so these checked rows with "
                    "ports above 9 were left out (Refresh reads it again): 10.0.1.1, 10.0.1.2."});

    bending->Bend({});
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(run.WaitUntil(readersDone));
    EXPECT_EQ(page->m_nPortCount, 28);
    ASSERT_TRUE(run.ClickListCheckBox(kScannedListId, 7));  // 10.0.1.1
    ASSERT_TRUE(run.ClickListCheckBox(kScannedListId, 8));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    EXPECT_EQ(ui_.MessageTexts().size(), 1u);
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              (Texts{"T.2.10.0.0.3=001122334403", "T.4.10.0.0.3=20000000", "T.3.10.0.0.3=4",
                     "T.2.10.0.0.10=001122334404", "T.4.10.0.0.10=08000000", "T.3.10.0.0.10=4",
                     "T.2.10.0.0.20=001122334406", "T.4.10.0.0.20=01000000", "T.3.10.0.0.20=4",
                     "T.2.10.0.1.1=001122334500", "T.4.10.0.1.1=00400000", "T.3.10.0.1.1=4",
                     "T.2.10.0.1.2=001122334501", "T.4.10.0.1.2=00200000", "T.3.10.0.1.2=4"}));
    EXPECT_TRUE(run.PressCancel());
  });
  std::vector<BindingEntry> expected = before;
  for (const BindingEntry& added : {BindingEntry{"10.0.0.3", "001122334403", "3", "", ""},
                                    BindingEntry{"10.0.0.10", "001122334404", "5", "", ""},
                                    BindingEntry{"10.0.0.20", "001122334406", "8", "", ""},
                                    BindingEntry{"10.0.1.1", "001122334500", "10", "", ""},
                                    BindingEntry{"10.0.1.2", "001122334501", "11", "", ""}})
    expected.push_back(added);
  std::sort(expected.begin(), expected.end(), [](const BindingEntry& a, const BindingEntry& b) {
    return *platform::snmp::ParseOid(a.ip) < *platform::snmp::ParseOid(b.ip);
  });
  EXPECT_EQ(ReadBack(), expected);
}

// In Manually with the count not known, a binding whose mode alone the
// person changed keeps its two-digit port unchecked: 10.0.0.9 ("4,40")
// becomes ACL on the KRT4220, its status given back.
TEST_F(GlobalPageTest, AModeChangeKeepsPortsTheCountCannotConfirm) {
  UseModel("KRT4220");
  const auto bending = AnswerThroughBending();
  bending->Bend(WalkLateAfter(kPortIdColumn, 0));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_nPortCount, 0);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 2, 1));  // 10.0.0.9
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ACL"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[2],
              (std::vector<std::string>{"10.0.0.9", "0011223344FF", "4,40", "Active", "ACL"}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.9=6"},
                      Created("10.0.0.9", "0011223344FF", "1000000001000000", "2"),
                      {"T.5.10.0.0.9=2"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  bending->Bend({});
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       kHeldSecond,
                                       {"10.0.0.9", "0011223344FF", "4,40", "Active", "ACL"}}));
}

// The console's device (a KRT4310, 28 ports) and a KRT4220 (52 ports)
// beside it in the submap; the page's own port count of the one visited.
class TwoSwitchCountTest : public GlobalPageTest {
 protected:
  static constexpr const char* kPortColumn = "1.3.6.1.4.1.171.12.23.3.2.1.1";

  void SetUp() override {
    GlobalPageTest::SetUp();
    ServeDevices(kLab, {{1, "KRT4310", "10.0.0.1"}, {2, "KRT4220", "10.0.0.2"}});
    OfferType("KRT4310", "KRT4310");
    first_ = &AddSwitch("10.0.0.1", "KRT4310");
    switch_ = &AddSwitch("10.0.0.2", "KRT4220");
    model_ = framework::FindModelWithOids(BindingModels(), "KRT4220");
  }

  // From the binding page (Manually) of the switch shown back to the device
  // page, the KRT4220 chosen, and on to its binding page.
  static CTessmarSTEP3* VisitTheSecondSwitch(ModalDriver& run) {
    if (!ShowTheBindingPageFor(run, 1))
      return nullptr;
    return dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
  }

  // A backup of KRT4220's table with a binding on port 40, which only a
  // count above 28 lets Restore take.
  std::string PortFortyBackup() const {
    const std::string path = settings_.Path() + "/backup.ini";
    EXPECT_TRUE(WriteBackup(
        path, {kFirst, kSecond, kWideNinth, {"10.0.0.7", "0011223344AA", "40", "", "ARP"}}));
    return path;
  }

  platform::snmp::MemorySwitch* first_ = nullptr;
};

// Another switch's survey starts with the count not known: a file restored
// before the KRT4220's own count arrives waits for it, the KRT4310's 28
// ports never passing for its (they would hold back the rows on port 40).
TEST_F(TwoSwitchCountTest, ASurveyStartsWithTheCountNotKnown) {
  const auto gate = std::make_shared<GateTransport>(
      agent_, RequestsTo("10.0.0.2", kPortColumn, platform::snmp::PduType::kGetNext));
  transport_.emplace(gate);
  const std::string backup = PortFortyBackup();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_nPortCount, 28);
    ASSERT_EQ(VisitTheSecondSwitch(run), page);
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kBindingListId).size() == 3; }))
        << "the KRT4220's table";
    EXPECT_EQ(page->m_nPortCount, 0);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    EXPECT_EQ(run.ListRows(kBindingListId).size(), 4u) << "the file's rows, not checked yet";

    gate->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_nPortCount, 52);
    EXPECT_EQ(run.ListRows(kBindingListId).size(), 4u) << "every row held on 52 ports";
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Created("10.0.0.7", "0011223344AA", "0000000001000000", "1"));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  EXPECT_TRUE(first_->SetLog().empty());
}

// The first switch's count, still read when the person moves on, does not
// keep the second switch's from starting, nor arrive in its place: Restore
// takes the backup's port 40 and Apply creates it.
TEST_F(TwoSwitchCountTest, AnEarlierSwitchsCountNeverPassesForThisOnes) {
  const auto gate = std::make_shared<GateTransport>(
      agent_, RequestsTo("10.0.0.1", kPortColumn, platform::snmp::PduType::kGetNext));
  transport_.emplace(gate);
  const std::string backup = PortFortyBackup();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually, nullptr, nullptr, false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kBindingListId).size() == 3; }))
        << "the KRT4310's table";
    ASSERT_EQ(VisitTheSecondSwitch(run), page);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_nPortCount, 52);
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(page->m_nPortCount, 52) << "the first switch's count, read at last, is dropped";

    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Created("10.0.0.7", "0011223344AA", "0000000001000000", "1"));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(ReadBack("10.0.0.2"),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       kHeldSecond,
                                       {"10.0.0.7", "0011223344AA", "40", "Active", "ARP"},
                                       kHeldNinth}));
}

// Update changes the row the person selected, also after Add has put a row
// above it.
TEST_F(GlobalPageTest, UpdateAfterAddChangesTheSelectedRow) {
  UseModel("KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.2
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.30"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (std::vector<std::vector<std::string>>{
                  {"10.0.0.30", "001122334402", "2-3", "", "ACL"},
                  {"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                  {"10.0.0.2", "001122334402", "7", "InActive", "ACL"},
                  {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.2=6"},
                      Created("10.0.0.30", "001122334402", "6000000000000000", "2"),
                      Created("10.0.0.2", "001122334402", "0200000000000000", "2"),
                      {"T.5.10.0.0.2=1"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       {"10.0.0.2", "001122334402", "7", "InActive", "ACL"},
                                       kHeldNinth,
                                       {"10.0.0.30", "001122334402", "2-3", "Active", "ACL"}}));
}
// Update changes the entry the editor was filled from, whatever moved the
// selection since (the arrow key, a right click, a Control-click on
// 10.0.0.9) and whatever sort followed (10.0.0.9 then above it); Apply
// then writes that entry alone.
struct SelectionMove {
  const char* name;
  std::function<bool(ModalDriver&)> move;
  friend void PrintTo(const SelectionMove& c, std::ostream* out) { *out << c.name; }
};

const SelectionMove kSelectionMoves[] = {
    {"DownArrow", [](ModalDriver& run) { return run.PressKey(kBindingListId, VK_DOWN); }},
    {"RightClick",
     [](ModalDriver& run) {
       return run.ClickListCell(kBindingListId, 2, 1, platform::ui::MouseButton::kRight);
     }},
    {"ControlClick",
     [](ModalDriver& run) {
       return run.ClickListCell(kBindingListId, 2, 1, platform::ui::MouseButton::kLeft, false,
                                MK_CONTROL);
     }},
};

class SelectionMoveTest : public GlobalPageTest,
                          public ::testing::WithParamInterface<SelectionMove> {};

TEST_P(SelectionMoveTest, UpdateChangesTheEntryTheEditorShowsWhateverSortFollowed) {
  UseModel("KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.2
    ASSERT_TRUE(GetParam().move(run));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));  // 10.0.0.9 first
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (std::vector<std::vector<std::string>>{
                  {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"},
                  {"10.0.0.2", "001122334402", "7", "InActive", "ACL"},
                  {"10.0.0.1", "001122334401", "1", "Active", "ARP"}}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.2=6"},
                      Created("10.0.0.2", "001122334402", "0200000000000000", "2"),
                      {"T.5.10.0.0.2=1"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       {"10.0.0.2", "001122334402", "7", "InActive", "ACL"},
                                       kHeldNinth}));
}

INSTANTIATE_TEST_SUITE_P(Moves, SelectionMoveTest, ::testing::ValuesIn(kSelectionMoves),
                         &CaseName<SelectionMove>);

// A binding whose MAC alone the person changed is written as a change of
// its ports is: destroyed, then created with the new MAC; its status
// (InActive) is given back right after the create.
TEST_F(GlobalPageTest, AMacChangedAloneIsWritten) {
  UseModel("KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.2
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011223344ab"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.2=6"},
                      Created("10.0.0.2", "0011223344AB", "6000000000000000", "2"),
                      {"T.5.10.0.0.2=1"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
                                       kHeldNinth}));
}

// Ports typed "3,1,2" come back from the switch as "1-3": the same ports, so
// a further Apply leaves the binding alone (a switch that refuses or ignores
// the create would lose it).
TEST_F(GlobalPageTest, PortsWrittenAnotherWayAreNotWrittenAgain) {
  UseModel("KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 1));  // 10.0.0.1
    ASSERT_TRUE(run.TypeText(kEditorPortId, "3,1,2"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    CTessmarSTEP4* page = OpenGlobalPage(run, std::nullopt);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.1=6"},
                      Created("10.0.0.1", "001122334401", "E000000000000000", "1"),
                      {"T.5.10.0.0.1=2"}}));
    for (int further = 0; further < 2; ++further) {
      ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
      EXPECT_EQ(BindingSets(Apply(run)), Texts{}) << "Apply " << further + 2;
    }
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), (Texts{kApplied, kApplied, kApplied}));
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{
                {"10.0.0.1", "001122334401", "1-3", "Active", "ARP"}, kHeldSecond, kHeldNinth}));
}

}  // namespace
}  // namespace tessmar::tests

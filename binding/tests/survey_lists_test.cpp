// What the binding table page lists in each survey mode: the scanned
// entries the forwarding and ARP tables join into, the switch's binding
// table and port count of each model, and what it says of a walk the
// switch did not end.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"

namespace tessmar::tests {
namespace {

TEST_F(BindingPageTest, AutoScanListsTheJoinedEntriesAndTheSwitchsBindings) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const Rows scanned = run.ListRows(kScannedListId);
    ASSERT_EQ(scanned.size(), 23u) << "24 forwarding entries but the switch's own";
    EXPECT_EQ(scanned[0], Scanned("001122334401", "1", "10.0.0.1", "learned"));
    EXPECT_EQ(scanned[1], Scanned("001122334402", "2", "10.0.0.2", "learned"))
        << "the first of the MAC's two addresses";
    EXPECT_EQ(scanned[4], Scanned("001122334405", "7", "", "learned")) << "no ARP entry";
    EXPECT_EQ(scanned[5], Scanned("001122334406", "8", "10.0.0.20", "invalid"));
    EXPECT_EQ(scanned[6], Scanned("001122334407", "9", "192.168.1.7", "mgmt"));
    EXPECT_FALSE(page->m_scannedList.GetEnabled(4)) << "a row without an address is greyed";
    EXPECT_TRUE(page->m_scannedList.GetEnabled(0));
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_EQ(page->m_nPortCount, 28);

    // Select-all checks only rows with an address; ">>" twice adds each IP once.
    ASSERT_TRUE(run.ClickButton(kSelectAllId));
    EXPECT_EQ(run.Text(kSelectAllId), "None");
    EXPECT_FALSE(run.ListChecks(kScannedListId)[4]);
    ASSERT_TRUE(run.ClickButton(kTransferId));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    const Rows bindings = run.ListRows(kBindingListId);
    EXPECT_EQ(bindings.size(), 3u + 22u - 2u) << "every scanned address the table lacked, once";
    EXPECT_EQ(bindings[3], (std::vector<std::string>{"10.0.0.3", "001122334403", "3", "", ""}));
    EXPECT_TRUE(run.PressCancel());
  });
}

TEST_F(BindingPageTest, ScanModeListsTheRangesArpEntriesWithTheirPorts) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kScanMode, "10.0.0.1", "10.0.0.10"), nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId), (Rows{Scanned("001122334401", "1", "10.0.0.1", ""),
                                                  Scanned("001122334402", "2", "10.0.0.2", ""),
                                                  Scanned("001122334403", "3", "10.0.0.3", ""),
                                                  Scanned("001122334408", "", "10.0.0.5", ""),
                                                  Scanned("001122334404", "5", "10.0.0.10", "")}))
        << "both ends included; a MAC without a forwarding entry has no port";
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(run.PressCancel());
  });
}

// Manually reads the binding table only. The port count is the model's own:
// KVN4620 counts 50 whatever its table holds, KRT4210 counts its own port
// table, which lies elsewhere than the other models'.
struct ManualCase {
  const char* model;
  int ports;
  std::vector<std::string> lastBinding;
  friend void PrintTo(const ManualCase& c, std::ostream* out) { *out << c.model; }
};

class ManualSurveyTest : public BindingPageTest,
                         public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualSurveyTest, ReadsTheBindingTableAndCountsThePortsOfTheModel) {
  const ManualCase& c = GetParam();
  UseModel(c.model);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(run.ListRows(kScannedListId).empty());
    const Rows bindings = run.ListRows(kBindingListId);
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[2], c.lastBinding);
    EXPECT_EQ(page->m_nPortCount, c.ports);
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Models, ManualSurveyTest,
    ::testing::Values(
        ManualCase{"KVN4620", 50, {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}},
        ManualCase{"KRT4210", 28, {"10.0.0.9", "0011223344FF", "4", "Active", "ARP"}},
        ManualCase{"KVN4420-10", 28, {"10.0.0.9", "0011223344FF", "4", "", ""}}),
    [](const ::testing::TestParamInfo<ManualCase>& param) {
      std::string name = param.param.model;
      std::erase(name, '-');
      return name;
    });

// A walk of the forwarding or ARP table that a broken answer ends early
// lists the rows read so far and says that the list is incomplete; the
// switch's binding table, read to its end, is shown as it is.
struct CutWalkCase {
  const char* name;
  int mode;
  const char* column;  // the walk cut short, after `rows` rows; none: every walk ends
  int rows;
  std::size_t scanned;
  bool incomplete;
  friend void PrintTo(const CutWalkCase& c, std::ostream* out) { *out << c.name; }
};

constexpr const char* kForwardingColumn = "1.3.6.1.2.1.17.4.3.1.1";
constexpr const char* kArpColumn = "1.3.6.1.2.1.4.22.1.2";

const CutWalkCase kCutWalkCases[] = {
    {"AutoScanWhole", kAutoScan, nullptr, 0, 23, false},
    {"AutoScanForwardingCut", kAutoScan, kForwardingColumn, 3, 3, true},
    {"ScanModeWhole", kScanMode, nullptr, 0, 5, false},
    {"ScanModeArpCut", kScanMode, kArpColumn, 2, 2, true},
};

class CutWalkTest : public BindingPageTest, public ::testing::WithParamInterface<CutWalkCase> {};

TEST_P(CutWalkTest, AScannedListCutShortSaysSo) {
  const CutWalkCase& c = GetParam();
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  if (c.column)
    bending->Bend(WalkLateAfter(c.column, c.rows));
  Run(kLab, [&](ModalDriver& run) {
    const bool range = c.mode == kScanMode;
    ASSERT_NE(
        OpenBindingPage(run, c.mode, range ? "10.0.0.1" : nullptr, range ? "10.0.0.10" : nullptr),
        nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId).size(), c.scanned);
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            c.incomplete ? std::vector<std::string>{"The scanned list is incomplete: the switch's "
                                                    "forwarding or ARP table could not be read to "
                                                    "its end. Press Refresh to read it again."}
                         : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Walks, CutWalkTest, ::testing::ValuesIn(kCutWalkCases),
                         &CaseName<CutWalkCase>);

// A survey that reads neither its scanned list nor the binding table to its
// end says so once: that nothing could be read from a switch that answers
// nothing, both things in one message when some entries were read.
struct SilentCase {
  const char* name;
  int mode;
  BendingTransport::Rule rule;
  std::size_t scanned;
  std::vector<std::string> messages;
  friend void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }
};

// `first`, then `second`, on every answer.
BendingTransport::Rule Both(BendingTransport::Rule first, BendingTransport::Rule second) {
  return [first, second](const platform::snmp::Request& request,
                         std::optional<platform::snmp::Response> answer) {
    return second(request, first(request, std::move(answer)));
  };
}

const std::string kNothingRead =
    "Nothing could be read from the switch: its forwarding, ARP and binding tables could not be "
    "read to their end. Press Refresh to read them again.";
const std::string kScannedCut =
    "The scanned list is incomplete: the switch's forwarding or ARP table could not be read to "
    "its end. Press Refresh to read it again.";

const SilentCase kSilentCases[] = {
    {"AutoScanSilent", kAutoScan, Unanswered(platform::snmp::PduType::kGetNext), 0, {kNothingRead}},
    {"ScanModeSilent", kScanMode, Unanswered(platform::snmp::PduType::kGetNext), 0, {kNothingRead}},
    {"ManuallySilent", kManually, Unanswered(platform::snmp::PduType::kGetNext), 0, {kReadFailed}},
    {"AutoScanForwardingAndTableCut",
     kAutoScan,
     Both(WalkLateAfter(kForwardingColumn, 3), TableLateAfter(0)),
     3,
     {kScannedCut + " " + kReadFailed}},
};

class SilentSwitchTest : public BindingPageTest,
                         public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentSwitchTest, ASurveyReadingNothingSaysSoOnce) {
  const SilentCase& c = GetParam();
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  bending->Bend(c.rule);
  Run(kLab, [&](ModalDriver& run) {
    const bool range = c.mode == kScanMode;
    CTessmarSTEP3* page =
        OpenBindingPage(run, c.mode, range ? "10.0.0.1" : nullptr, range ? "10.0.0.10" : nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId).size(), c.scanned);
    EXPECT_TRUE(run.ListRows(kBindingListId).empty());
    EXPECT_EQ(ui_.MessageTexts(), c.messages);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kBindingPage) << "the table not read keeps the page";
    EXPECT_TRUE(run.PressCancel());
  });
  std::vector<std::string> said = c.messages;
  said.emplace_back(kReadFailed);  // Next's
  EXPECT_EQ(ui_.MessageTexts(), said);
}

INSTANTIATE_TEST_SUITE_P(Switches, SilentSwitchTest, ::testing::ValuesIn(kSilentCases),
                         &CaseName<SilentCase>);

}  // namespace
}  // namespace tessmar::tests

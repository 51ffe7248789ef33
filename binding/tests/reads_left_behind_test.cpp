// Reads the person has left behind: a page's read of a switch that does not
// answer yet, when the person leaves the page (Back, Next, Cancel) or the
// switch ("Configure Next Device"). The read is superseded: nothing of it
// (values, rows, messages) reaches any page, the page reads again when it is
// shown again, and the window thread never waits for it. The switches are
// the in-memory agent's; a gate holds the read until the test opens it,
// after the person's step has returned: a step that waited for the read
// could not have returned while it was still held.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <utility>

#include "binding/binding_step.h"
#include "binding/global_step.h"
#include "binding/port_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "platform/ui/ui_thread.h"

namespace tessmar::tests {
namespace {

using platform::snmp::PduType;

constexpr const char* kForwardingColumn = "1.3.6.1.2.1.17.4.3.1.1";
constexpr const char* kPortColumn = "1.3.6.1.4.1.171.12.23.3.2.1.1";
constexpr const char* kTrapLogGlobal = "1.3.6.1.4.1.171.12.23.1.1.0";
constexpr const char* kBindingIpColumn = "1.3.6.1.4.1.171.12.23.4.1.1.1";

class ReadsLeftBehindTest : public GlobalPageTest {
 protected:
  // Requests `match` picks are held (from the start, or once armed).
  std::shared_ptr<GateTransport> Gate(GateTransport::Match match, bool armed = true) {
    const auto gate = std::make_shared<GateTransport>(agent_, std::move(match), armed);
    transport_.emplace(gate);
    return gate;
  }

  // Once the test has let the held read go: its thread has ended and what
  // it posted has been handled (dropped).
  static void LetTheReadEnd(ModalDriver& run, GateTransport& gate, bool answered) {
    gate.Open(answered);
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
  }
};

// Refresh, then Back while the survey waits on a switch that then never
// answers: the binding page's "could not be read" messages do not appear
// over the Survey Mode page; Next surveys again.
TEST_F(ReadsLeftBehindTest, RefreshThenBackSaysNothingOverTheNextPage) {
  UseModel("KRT4220");
  const auto gate = Gate(RequestsTo("10.0.0.1", kForwardingColumn, PduType::kGetNext), false);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    gate->Arm();
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.PressBack());
    EXPECT_GT(gate->Waiting(), 0) << "Back returned while the survey was held";
    EXPECT_FALSE(page->IsReading());
    LetTheReadEnd(run, *gate, false);
    EXPECT_EQ(run.ActiveIndex(), kSurveyModePage);
    EXPECT_EQ(ui_.MessageTexts(), Texts{});

    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(run.ListRows(kScannedListId).size(), 23u);
    EXPECT_EQ(run.ListRows(kBindingListId).size(), 3u);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{});
}

// Back from the port page while its read waits: the page reads nothing more
// of it; shown again it reads the switch's ports afresh, each once.
TEST_F(ReadsLeftBehindTest, BackFromThePortPageSupersedesItsRead) {
  UseModel("KRT4220");
  const auto gate = Gate(RequestsTo("10.0.0.1", kPortColumn, PduType::kGetNext, 2));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kPortPage));
    auto* page = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.PressBack());
    EXPECT_GT(gate->Waiting(), 0) << "Back returned while the ports were held";
    EXPECT_FALSE(page->IsReading());
    LetTheReadEnd(run, *gate, true);
    EXPECT_TRUE(page->PortSettings().empty()) << "nothing of the read left behind arrived";

    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->PortSettings().size(), 52u);
    EXPECT_TRUE(run.PressCancel());
  });
}

// Back and then Next while the read after Apply waits on a slow switch:
// neither waits for it; the page reads the switch's table again, keeps
// Apply disabled until that read has ended, shows its rows once, and a
// further Apply compares with them (nothing to write).
TEST_F(ReadsLeftBehindTest, BackAndNextWhileTheReadAfterApplyWaits) {
  UseModel("KRT4220");
  const auto gate = Gate(RequestsTo("10.0.0.1", kBindingIpColumn, PduType::kGetNext), false);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP4* page =
        OpenGlobalPage(run, std::vector<BindingEntry>{kFirst, kSecond, kWideNinth});
    ASSERT_NE(page, nullptr);
    gate->Arm();
    ASSERT_TRUE(run.ClickButton(kApplyId));
    ASSERT_TRUE(gate->WaitUntilHeld());
    EXPECT_FALSE(run.IsEnabled(kApplyId));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    EXPECT_GT(gate->Waiting(), 0) << "Back and Next returned while the first read was held";
    EXPECT_EQ(run.ActiveIndex(), kGlobalPage);
    ASSERT_TRUE(gate->WaitUntilWaiting(2)) << "the page reads the switch again";
    EXPECT_FALSE(run.IsEnabled(kApplyId)) << "the read now current has not ended";
    LetTheReadEnd(run, *gate, true);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_TRUE(run.IsEnabled(kApplyId));
    EXPECT_EQ(CTessmarSTEP4::TableRows(page->m_switchTable).size(), 3u);
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), (Texts{kApplied, kApplied}));
}

// "Configure Next Device" while the first switch's global settings are
// still being read: the next switch's page shows and Apply writes the next
// switch's own settings, never the first's, which reach no page.
TEST_F(ReadsLeftBehindTest, ConfigureNextDeviceLeavesTheFirstSwitchsGlobalsBehind) {
  ServeDevices(kLab, {{1, "KRT4220", "10.0.0.1"}, {2, "KRT4220", "10.0.0.2"}});
  platform::snmp::MemorySwitch& first = AddSwitch("10.0.0.1", "KRT4220");
  switch_ = &AddSwitch("10.0.0.2", "KRT4220");
  model_ = framework::FindModelWithOids(BindingModels(), "KRT4220");
  // The first switch's globals are the other way round: Trap / Log and DHCP
  // snooping disabled, ACL mode enabled.
  Put(first, kTrapLogGlobal, Integer(3));
  Put(first, "1.3.6.1.4.1.171.12.23.1.2.0", Integer(2));
  Put(first, "1.3.6.1.4.1.171.12.23.1.4.0", Integer(2));
  const auto gate = Gate(RequestsTo("10.0.0.1", kTrapLogGlobal, PduType::kGet));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kGlobalPage));
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickButton(kConfigureNextDeviceId));
    EXPECT_GT(gate->Waiting(), 0) << "the step returned while the first switch's read was held";
    EXPECT_EQ(run.ActiveIndex(), kDevicePage);

    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(NextTo(run, kGlobalPage));
    auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    LetTheReadEnd(run, *gate, true);
    EXPECT_EQ(run.Text(kTrapBoxId), "Enabled");
    EXPECT_EQ(run.Text(kAclBoxId), "Disabled");
    EXPECT_EQ(run.Text(kDhcpBoxId), "Enabled");
    const Texts log = Apply(run);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Texts(log.end() - 4, log.end()),
              (Texts{"1.3.6.1.4.1.171.12.23.1.1.0=2", "1.3.6.1.4.1.171.12.23.1.2.0=3",
                     "1.3.6.1.4.1.171.12.23.1.4.0=1", "1.3.6.1.4.1.171.12.1.2.6.0=5"}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(first.SetLog().empty()) << "nothing written to the switch left";
  for (const auto& [oid, value] : {std::pair{kTrapLogGlobal, 2},
                                   {"1.3.6.1.4.1.171.12.23.1.2.0", 3},
                                   {"1.3.6.1.4.1.171.12.23.1.4.0", 1}}) {
    const auto held = switch_->Get(*platform::snmp::ParseOid(oid));
    ASSERT_TRUE(held) << oid;
    EXPECT_EQ(held->number, value) << oid;
  }
}

// Cancel while a page reads a switch that does not answer: the wizard goes
// at once, the read still held; nothing of it is said afterwards.
struct CancelCase {
  const char* name;
  int page;  // the page's index
  const char* column;
  PduType type;
  std::size_t bindings;
  friend void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }
};

const CancelCase kCancelCases[] = {
    {"Survey", 2, kForwardingColumn, PduType::kGetNext, 1},
    {"Ports", 3, kPortColumn, PduType::kGetNext, 2},
    {"Globals", 4, kTrapLogGlobal, PduType::kGet, 1},
};

class CancelTest : public ReadsLeftBehindTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, TheWizardGoesWithoutWaitingForTheRead) {
  const CancelCase& c = GetParam();
  UseModel("KRT4220");
  const auto gate = Gate(RequestsTo("10.0.0.1", c.column, c.type, c.bindings));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, c.page));
    ASSERT_TRUE(gate->WaitUntilHeld());
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_GT(gate->Waiting(), 0) << "the wizard went while the read was held";
  gate->Open(false);
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
  platform::ui::PumpPending();
  EXPECT_EQ(ui_.MessageTexts(), Texts{});
  EXPECT_TRUE(switch_->SetLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, CancelTest, ::testing::ValuesIn(kCancelCases),
                         &CaseName<CancelCase>);

}  // namespace
}  // namespace tessmar::tests

// A binding list restored from a file and carried to another switch meets
// that switch's port count before Next lets it go on: its rows that are no
// binding entries there leave the list, named, and nothing of them reaches
// Apply. And the page shows a model's Mode combo as the model has it,
// whatever list it shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"

namespace tessmar::tests {
namespace {

constexpr const char* kPortColumn = "1.3.6.1.4.1.171.12.23.3.2.1.1";

// The binding list as the page shows it, address and ports of each row.
Texts Listed(ModalDriver& run) {
  Texts rows;
  for (const auto& row : run.ListRows(kBindingListId))
    rows.push_back(row[kBindingIp] + " " + row[kBindingPort]);
  return rows;
}

// The console's device, a KRT4220 (52 ports), and a KRT4110 (28 ports,
// 8-byte map) beside it. A backup binds 10.0.0.50 to port 40: restored on
// the KRT4220, no binding entry on the KRT4110.
class CarriedListTest : public GlobalPageTest {
 protected:
  static constexpr const char* kSmallSwitch = "10.0.0.2";

  void SetUp() override {
    GlobalPageTest::SetUp();
    ServeDevices(kLab, {{1, "KRT4220", "10.0.0.1"}, {2, "KRT4110", kSmallSwitch}});
    OfferType("KRT4220", "KRT4220");
    OfferType("KRT4110", "KRT4110");
    wide_ = &AddSwitch("10.0.0.1", "KRT4220");
    switch_ = &AddSwitch(kSmallSwitch, "KRT4110");
    model_ = framework::FindModelWithOids(BindingModels(), "KRT4110");
    ASSERT_TRUE(
        WriteBackup(backup_, {kFirst, kSecond, {"10.0.0.50", "001122334450", "40", "", "ARP"}}));
  }

  std::string backup_ = settings_.Path() + "/backup.ini";
  platform::snmp::MemorySwitch* wide_ = nullptr;
};

const std::string kLeftOut =
    "1 row(s) of the binding list restored from a file are not valid IP-MAC-port binding entries "
    "for this switch: 10.0.0.50. They are not listed for it and are kept in the list for the "
    "switches that can hold them. Apply to Switch removes every binding of this switch that the "
    "list shown lacks, any at these addresses included.";
const std::string kCountBeingRead =
    "The switch's port count is still being read, so the binding list restored from a file has "
    "not been checked against it yet. Press Next again once it has been read.";
const std::string kCountNotReadBack =
    "The switch's port count could not be read, so the binding list restored from a file could "
    "not be checked against it. Press Back, then Next, to read it again.";
const std::string kCountNotReadRefresh =
    "The switch's port count could not be read, so the binding list restored from a file could "
    "not be checked against it. Press Refresh to read it again.";

// The KRT4110's count as it comes: `play` runs on its page, the list
// carried there and the count's walk held (when `held`), and ends once the
// count has been read; the person was told `said` meanwhile.
struct CountCase {
  const char* name;
  int mode;
  bool held;
  std::function<void(ModalDriver&, CTessmarSTEP3&, GateTransport&)> play;
  Texts said;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
};

// Next while the count is not known keeps the list on the page and writes
// no "bind.ini".
void NextStays(ModalDriver& run) {
  ASSERT_TRUE(run.PressNext());
  EXPECT_NE(dynamic_cast<CTessmarSTEP3*>(run.ActivePage()), nullptr) << "Next stayed";
  EXPECT_TRUE(LoadBindIni()->empty()) << "no \"bind.ini\" yet";
}

const CountCase kCountCases[] = {
    {"ReadBeforeNext",
     kManually,
     false,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport&) {
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     {}},
    {"NextWhileItIsRead",
     kManually,
     true,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate) {
       ASSERT_TRUE(gate.WaitUntilHeld());
       NextStays(run);
       EXPECT_EQ(Listed(run), (Texts{"10.0.0.1 1", "10.0.0.2 2-3", "10.0.0.50 40"}));
       gate.Open();
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     {kCountBeingRead}},
    {"CutByBackThenReadAgain",
     kManually,
     true,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate) {
       ASSERT_TRUE(gate.WaitUntilHeld());
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressNext());
       ASSERT_TRUE(gate.WaitUntilWaiting(2)) << "the count cut is read again";
       NextStays(run);
       gate.Open();
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     {kCountBeingRead}},
    {"NotReadThenBackAndNext",
     kManually,
     true,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate) {
       ASSERT_TRUE(gate.WaitUntilHeld());
       gate.Open(false);
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
       EXPECT_EQ(page.m_nPortCount, 0);
       NextStays(run);
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressNext());
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     {kCountNotReadBack}},
    {"NotReadThenRefresh",
     kAutoScan,
     true,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate) {
       ASSERT_TRUE(gate.WaitUntilHeld());
       gate.Open(false);
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
       NextStays(run);
       ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     {kCountNotReadRefresh}},
};

class CarriedCountTest : public CarriedListTest, public ::testing::WithParamInterface<CountCase> {};

// Restored on the KRT4220, carried to the KRT4110: 10.0.0.50 leaves the list
// once the count is read, and Apply sends nothing of it; the KRT4110's row
// the list lacks goes.
TEST_P(CarriedCountTest, ARowNotValidOnTheSwitchLeavesTheList) {
  const CountCase& c = GetParam();
  const auto gate = std::make_shared<GateTransport>(
      agent_, RequestsTo(kSmallSwitch, kPortColumn, platform::snmp::PduType::kGetNext), c.held);
  transport_.emplace(gate);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, c.mode);
    ASSERT_NE(page, nullptr);
    ui_.QueueFileAnswer(backup_);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_EQ(Listed(run), (Texts{"10.0.0.1 1", "10.0.0.2 2-3", "10.0.0.50 40"}));
    ASSERT_TRUE(ShowTheBindingPageFor(run, 1));
    ASSERT_EQ(run.ActivePage(), page);
    c.play(run, *page, *gate);
    EXPECT_EQ(page->m_nPortCount, 28);
    EXPECT_EQ(Listed(run), (Texts{"10.0.0.1 1", "10.0.0.2 2-3"}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), Texts{"T.3.10.0.0.9=6"});
    EXPECT_TRUE(run.PressCancel());
  });
  Texts said = c.said;
  said.insert(said.end(), {kLeftOut, kApplied});
  EXPECT_EQ(ui_.MessageTexts(), said);
  EXPECT_TRUE(wide_->SetLog().empty());
  EXPECT_EQ(
      ReadBack(kSmallSwitch),
      (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"}, kHeldSecond}));
}

INSTANTIATE_TEST_SUITE_P(Counts, CarriedCountTest, ::testing::ValuesIn(kCountCases),
                         &CaseName<CountCase>);

// The console's KVN4420-10 (no binding mode) and the KRT4220 beside it: the
// Mode combo is offered on the KRT4220's page alone, also when the page
// shows either a list carried from the other.
TEST_F(TessmarWizardTest, AModelWithoutAModeOffersNoModeWhateverListItShows) {
  AddSwitch("10.0.0.1", "KVN4420-10");
  AddSwitch("10.0.0.2", "KRT4220");
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {{"10.0.0.7", "0011223344AA", "5", "", ""}}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    const auto modeOffered = [&](int device) {
      EXPECT_TRUE(ShowTheBindingPageFor(run, device));
      EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
      return run.IsEnabled(kEditorModeId);
    };
    EXPECT_FALSE(run.IsEnabled(kEditorModeId)) << "the KVN4420-10's own list";
    EXPECT_TRUE(modeOffered(1)) << "the KRT4220's own list";
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    EXPECT_FALSE(modeOffered(0)) << "the restored list carried to the KVN4420-10";
    EXPECT_TRUE(modeOffered(1)) << "and back to the KRT4220";
    EXPECT_EQ(Listed(run), Texts{"10.0.0.7 5"});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageTexts().empty());
}

// A row naming ACL clicked on the KRT4220, its list carried to the
// KVN4420-10: the combo it does not offer shows no mode either.
TEST_F(TessmarWizardTest, AModelWithoutAModeShowsNoModeOfARowClickedBefore) {
  AddSwitch("10.0.0.1", "KVN4420-10");
  AddSwitch("10.0.0.2", "KRT4220");
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {{"10.0.0.7", "0011223344AA", "5", "", "ACL"}}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowTheBindingPageFor(run, 1));
    ASSERT_TRUE(WaitForBindingPage(run, *page));
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, kBindingIp));
    ASSERT_EQ(run.Text(kEditorModeId), "ACL");
    ASSERT_TRUE(ShowTheBindingPageFor(run, 0));
    ASSERT_TRUE(WaitForBindingPage(run, *page));
    EXPECT_FALSE(run.IsEnabled(kEditorModeId));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageTexts().empty());
}

}  // namespace
}  // namespace tessmar::tests

// The binding wizard's flow: when the binding table page surveys again,
// what leaving it records, and the way back to the device page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "binding/binding_step.h"
#include "binding/global_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/snmp/testing/recording_transport.h"

namespace tessmar::tests {
namespace {

// The console's device answers: the binding table page reads its table.
// What the switch was asked is recorded.
class WizardFlowTest : public TessmarWizardTest {
 protected:
  void SetUp() override {
    TessmarWizardTest::SetUp();
    AddSwitch("10.0.0.1", "KVN4420-10");
    transport_.emplace(recording_);
  }

  // How many times the switch's binding table was read (each survey reads
  // it; the global page too), once the binding table page's reads have
  // ended: each read walks the table from its first column.
  [[nodiscard]] int TableReads(ModalDriver& run, const CTessmarSTEP3& page) const {
    if (!WaitForBindingPage(run, page))
      return -1;
    const platform::snmp::Oid firstColumn = *platform::snmp::ParseOid(kBindingIpColumn);
    const std::vector<platform::snmp::RecordedExchange> log = recording_->Log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& exchange) {
      return exchange.request.type == platform::snmp::PduType::kGetNext &&
             !exchange.request.bindings.empty() && exchange.request.bindings[0].oid == firstColumn;
    }));
  }

  static constexpr const char* kBindingIpColumn = "1.3.6.1.4.1.171.12.23.4.1.1.1";
  const std::shared_ptr<platform::snmp::RecordingTransport> recording_ =
      std::make_shared<platform::snmp::RecordingTransport>(agent_);
};

TEST_F(WizardFlowTest, TheBindingTablePageSurveysAgainOnlyWhenTheRuleSays) {
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kBindingPage));
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(run.PageCaption(), "Tessmar-Binding Table Generation");
    EXPECT_EQ(TableReads(run, *page), 1) << "the first activation surveys";
    EXPECT_EQ(page->m_switch.ip, "10.0.0.1");

    // Each step: the way to the binding table page, then how many surveys
    // (each reads the switch's table). Next goes on once the survey has read
    // the switch's table.
    const auto backFromPortPage = [&] {
      return WaitForBindingPage(run, *page) && run.PressNext() && run.PressBack();
    };
    ASSERT_TRUE(backFromPortPage());
    EXPECT_EQ(TableReads(run, *page), 1) << "same mode, same switch";

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(kScanModeId));
    ASSERT_TRUE(run.TypeText(kFromIpId, "10.0.0.1"));
    ASSERT_TRUE(run.TypeText(kToIpId, "10.0.0.9"));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(TableReads(run, *page), 2) << "another mode";
    EXPECT_EQ(page->m_strFromIp, "10.0.0.1");

    ASSERT_TRUE(backFromPortPage());
    EXPECT_EQ(TableReads(run, *page), 3) << "no range recorded on Back yet";
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(page->m_strLastRange, "10.0.0.110.0.0.9");
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(TableReads(run, *page), 3) << "the range recorded on Back";

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.TypeText(kToIpId, "10.0.0.8"));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(TableReads(run, *page), 4) << "another range";
    EXPECT_TRUE(run.PressCancel());
    EXPECT_EQ(page->m_switch.ip, "") << "Cancel forgets the page's address";
  });
}

TEST_F(WizardFlowTest, ConfigureNextDeviceReturnsToTheDevicePageWithEveryChoiceKept) {
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kGlobalPage));
    EXPECT_EQ(run.PageCaption(), "Global Parameter Settings");
    const auto buttons = run.Buttons();
    EXPECT_TRUE(buttons.backEnabled && buttons.finishShown && buttons.finishEnabled);
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.Sheet()->GetPage(kBindingPage));
    ASSERT_NE(page, nullptr);
    auto* globalPage = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    ASSERT_TRUE(globalPage && run.WaitUntil([&] { return !globalPage->IsReading(); }));
    const int surveys = TableReads(run, *page);

    Sheet(run).NoteApplied();  // as Apply to Switch leaves the sheet
    ASSERT_TRUE(run.ClickButton(kConfigureNextDeviceId));
    EXPECT_EQ(run.ActiveIndex(), kDevicePage);
    EXPECT_TRUE(run.IsOpen());
    EXPECT_EQ(run.ListChecks(kDeviceListId), (std::vector<bool>{true, false})) << "kept";
    ASSERT_TRUE(NextTo(run, kBindingPage));
    EXPECT_EQ(TableReads(run, *page), surveys + 1) << "applied: surveyed again";

    ASSERT_TRUE(NextTo(run, kGlobalPage));
    EXPECT_FALSE(Sheet(run).m_bApplied) << "cleared when the page is shown";
    EXPECT_TRUE(run.PressFinish());
    EXPECT_FALSE(run.IsOpen());
  });
}

TEST_F(WizardFlowTest, CancelOnTheDevicePageForgetsTheChosenSwitch) {
  Run(kLab, [&](ModalDriver& run) {
    auto& page = dynamic_cast<CTessmarSTEP1&>(*run.ActivePage());
    ASSERT_EQ(page.m_strIp, "10.0.0.1");
    EXPECT_TRUE(run.PressCancel());
    EXPECT_EQ(page.m_strIp, "");
    EXPECT_EQ(page.m_strDeviceType, "");
    EXPECT_EQ(page.m_strReadCommunity, "public") << "only the address and the type go";
  });
}

}  // namespace
}  // namespace tessmar::tests

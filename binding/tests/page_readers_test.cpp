// The binding table page's readers: a survey started again, superseded or
// left behind by Cancel reaches nothing and costs the window thread no
// wait.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"
#include "platform/snmp/testing/recording_transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace tessmar::tests {
namespace {

// Closing the wizard while the survey still walks does not wait for the
// walk: Cancel returns at once, far sooner than any wait for a reader
// thread would let it (the walk stays held until the test lets it go).
TEST_F(BindingPageTest, ClosingDoesNotWaitForAHeldSurvey) {
  constexpr std::chrono::milliseconds kAtOnce{1000};
  UseModel("KRT4310");
  const auto holdSurvey = std::make_shared<HoldingTransport>(agent_, "1.3.6.1.2.1.17.4.3.1.1", 2);
  transport_.emplace(holdSurvey);
  std::chrono::steady_clock::duration closing{};
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kAutoScan, nullptr, nullptr, false), nullptr);
    ASSERT_TRUE(holdSurvey->WaitUntilHeld());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run.PressCancel());
    closing = std::chrono::steady_clock::now() - start;
  });
  EXPECT_LT(closing, kAtOnce) << "Cancel waited for the held walk";
  holdSurvey->Open();
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
}

// A survey superseded during its first walk does not start the second: on
// a silent switch that would cost a second time-out. The forwarding walk
// is held; Back supersedes it; let go, it ends without an ARP request.
TEST_F(BindingPageTest, ASupersededSurveyDoesNotStartItsSecondWalk) {
  UseModel("KRT4310");
  const auto recording = std::make_shared<platform::snmp::RecordingTransport>(agent_);
  const auto holdSurvey =
      std::make_shared<HoldingTransport>(recording, "1.3.6.1.2.1.17.4.3.1.1", 2);
  transport_.emplace(holdSurvey);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kAutoScan, nullptr, nullptr, false), nullptr);
    ASSERT_TRUE(holdSurvey->WaitUntilHeld());
    ASSERT_TRUE(run.PressBack());
    holdSurvey->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::snmp::Oid arp = *platform::snmp::ParseOid("1.3.6.1.2.1.4.22.1");
  for (const platform::snmp::RecordedExchange& exchange : recording->Log()) {
    ASSERT_FALSE(exchange.request.bindings.empty());
    EXPECT_FALSE(platform::snmp::IsBelow(exchange.request.bindings[0].oid, arp))
        << "an ARP walk after the survey was superseded";
  }
}

// A survey started again while the one before still waits on the switch
// reads the table again at once: nothing of the earlier one reaches the page.
TEST_F(BindingPageTest, ASurveyStartedAgainDuringAHeldReadReadsTheTableOnce) {
  UseModel("KRT4310");
  const auto hold = HoldTheTable();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenWhileTableHeld(run, *hold);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(223));  // Auto Scan
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(page->IsReading());
    hold->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(ui_.MessageTexts().empty());
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage) << "the table read to its end";
    EXPECT_TRUE(run.PressCancel());
  });
}

}  // namespace
}  // namespace tessmar::tests

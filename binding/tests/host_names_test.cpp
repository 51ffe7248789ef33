// DNS on the binding table page: host names of the scanned addresses, each
// landing on its entry's row, and offered only once no reader would be
// superseded by the look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"
#include "platform/ui/model.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace tessmar::tests {
namespace {

// The loopback address has the hosts file's name; a name is looked up for
// the selected rows only when rows are selected.
TEST_F(BindingPageTest, DnsNamesTheScannedAddresses) {
  UseModel("KRT4310");
  PutLoopbackHost();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const Rows before = run.ListRows(kScannedListId);
    const auto loopback = std::find_if(before.begin(), before.end(),
                                       [](const auto& row) { return row[3] == "127.0.0.1"; });
    ASSERT_NE(loopback, before.end());
    const int row = static_cast<int>(loopback - before.begin());
    ASSERT_TRUE(run.ClickListCell(kScannedListId, row, 1));
    ASSERT_TRUE(run.ClickButton(kDnsId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kDnsId); }));
    const Rows after = run.ListRows(kScannedListId);
    for (std::size_t r = 0; r < after.size(); ++r)
      EXPECT_EQ(after[r][kScannedName], static_cast<int>(r) == row ? "localhost" : "") << r;
    EXPECT_FALSE(run.IsVisible(kDnsProgressId));
    EXPECT_FALSE(run.IsEnabled(kStopId));
    EXPECT_TRUE(run.PressCancel());
  });
}

// A host name found while the scanned list is sorted lands on the row of
// the address it was looked up for, wherever the sort moved it. The press
// on DNS and the header click are made without pumping, so that the name
// arrives only after the sort.
TEST_F(BindingPageTest, AHostNameFollowsItsRowThroughASort) {
  UseModel("KRT4310");
  PutLoopbackHost();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const auto loopbackRow = [&] {
      const Rows rows = run.ListRows(kScannedListId);
      const auto found = std::find_if(rows.begin(), rows.end(),
                                      [](const auto& row) { return row[3] == "127.0.0.1"; });
      return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    };
    const int before = loopbackRow();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(run.ClickListCell(kScannedListId, before, 1));
    CWnd* dns = run.Control(kDnsId);
    ASSERT_NE(dns, nullptr);
    CRect button;
    dns->GetClientRect(&button);
    ASSERT_TRUE(platform::ui::PressMouse(*dns, button.CenterPoint()));
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    CListCtrl& list = page->m_scannedList;
    int left = 0;
    for (int column = 0; column < kScannedIp; ++column)
      left += list.GetColumnWidth(column);
    ASSERT_TRUE(platform::ui::PressMouse(
        *list.GetHeaderCtrl(),
        CPoint(left + list.GetColumnWidth(kScannedIp) / 2, list.HeaderHeight() / 2)));
    const int after = loopbackRow();
    ASSERT_NE(after, before) << "the sort moved the row";
    run.Pump();
    const Rows rows = run.ListRows(kScannedListId);
    for (std::size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(rows[r][kScannedName], static_cast<int>(r) == after ? "localhost" : "") << r;
    EXPECT_TRUE(run.PressCancel());
  });
}

// DNS is offered once the survey and the port count have reached the page,
// not while the count is on its way, nor once its thread has ended and its
// result has not arrived yet: a look-up started then would cost the count.
TEST_F(BindingPageTest, DnsWaitsForTheSurveyAndTheCountToReachThePage) {
  UseModel("KRT4310");
  PutLoopbackHost();
  const auto gate = std::make_shared<GateTransport>(
      agent_,
      RequestsTo("10.0.0.1", "1.3.6.1.4.1.171.12.23.3.2.1.1", platform::snmp::PduType::kGetNext));
  transport_.emplace(gate);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan, nullptr, nullptr, false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kBindingListId) == kSwitchBindings; }))
        << "the survey has read the switch's table";
    EXPECT_FALSE(run.IsEnabled(kDnsId)) << "the count is being read";
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
    EXPECT_EQ(page->m_nPortCount, 0) << "the count has not reached the page";
    EXPECT_FALSE(run.IsEnabled(kDnsId)) << "the count's thread has ended";
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_nPortCount, 28);
    ASSERT_TRUE(run.IsEnabled(kDnsId));

    ASSERT_TRUE(run.ClickButton(kDnsId));
    ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kDnsId); }));
    EXPECT_EQ(page->m_nPortCount, 28) << "a look-up leaves the count";
    const Rows rows = run.ListRows(kScannedListId);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) {
      return row[kScannedIp] == "127.0.0.1" && row[kScannedName] == "localhost";
    }));
    EXPECT_TRUE(run.PressCancel());
  });
}

}  // namespace
}  // namespace tessmar::tests

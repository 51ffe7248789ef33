// The binding port page against switches of the in-memory agent: the range
// a click or a selection chooses, Update, and the port security refusal when
// the page was shown again while its port reader still ran.
#include "binding/port_step.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "binding/tests/tessmar_fixture.h"
#include "platform/ui/window_messages.h"

namespace tessmar::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

constexpr int kPorts = 28;
constexpr const char* kPortColumn = "1.3.6.1.4.1.171.12.23.3.2.1.1";

// Lets the first `rows` GetNext requests of a walk of `column` through, then
// holds the next ones until Open() (waits are bounded).
class HoldingTransport : public platform::snmp::Transport {
 public:
  static constexpr std::chrono::seconds kWaitLimit{10};

  HoldingTransport(std::shared_ptr<platform::snmp::Transport> inner, const char* column, int rows)
      : inner_(std::move(inner)), column_(*platform::snmp::ParseOid(column)), rowsLeft_(rows) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (request.type == platform::snmp::PduType::kGetNext && !request.bindings.empty() &&
        (request.bindings[0].oid == column_ ||
         platform::snmp::IsBelow(request.bindings[0].oid, column_))) {
      std::unique_lock lock(mutex_);
      if (rowsLeft_ > 0) {
        --rowsLeft_;
      } else {
        held_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kWaitLimit, [&] { return open_; });
      }
    }
    return inner_->Exchange(ip, request, timeout);
  }

  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return held_; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  platform::snmp::Oid column_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int rowsLeft_;
  bool held_ = false;
  bool open_ = false;
};

class PortPageTest : public TessmarWizardTest {
 protected:
  void SetUp() override {
    TessmarWizardTest::SetUp();
    AddSwitch("10.0.0.1", "KVN4420-10");
  }

  // On the port page with both readers done.
  static CTessmarSTEP34* OpenPortPage(ModalDriver& run) {
    if (!NextTo(run, kPortPage))
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    return page;
  }
  static Texts PortColumn(ModalDriver& run) {
    Texts ports;
    for (const auto& row : run.ListRows(kPortListId))
      ports.push_back(row[0]);
    return ports;
  }
  static Texts Numbers(int first, int last) {
    Texts numbers;
    for (int n = first; n <= last; ++n)
      numbers.push_back(std::to_string(n));
    return numbers;
  }
};

TEST_F(PortPageTest, ClicksAndSelectionsChooseTheRowsUpdateChanges) {
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP34* page = OpenPortPage(run);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PortColumn(run), Numbers(1, kPorts));
    EXPECT_EQ(run.ComboEntries(kFromPortId), Numbers(1, kPorts));
    EXPECT_EQ(run.Text(kFromPortId), "1");
    EXPECT_EQ(run.ComboEntries(kBindingStateId),
              (Texts{"Enabled(Strict)", "Disabled", "Enabled(Loose)"}));
    EXPECT_EQ(run.Text(kBindingStateId), "Disabled");
    EXPECT_TRUE(run.IsEnabled(kZeroIpId));
    EXPECT_EQ(run.Text(kZeroIpId), "Disabled");

    // One row: its port in both boxes, its states in theirs.
    ASSERT_TRUE(run.ClickListCell(kPortListId, 3, 1));
    EXPECT_EQ(run.Text(kFromPortId), "4");
    EXPECT_EQ(run.Text(kToPortId), "4");
    EXPECT_EQ(run.Text(kBindingStateId), "Enabled(Strict)");
    EXPECT_EQ(run.Text(kZeroIpId), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortListId, 5, 1));
    EXPECT_EQ(run.Text(kBindingStateId), "Enabled(Loose)");

    // Rows 3 to 6 together: the range; their states differ.
    ASSERT_TRUE(run.ClickListCell(kPortListId, 2, 1));
    ASSERT_TRUE(
        run.ClickListCell(kPortListId, 5, 1, platform::ui::MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFromPortId), "3");
    EXPECT_EQ(run.Text(kToPortId), "6");
    EXPECT_EQ(run.Text(kBindingStateId), "") << "the states differ";

    // Rows 3 and 7 apart: no range, Update changes exactly them.
    ASSERT_TRUE(run.ClickListCell(kPortListId, 2, 1));
    ASSERT_TRUE(
        run.ClickListCell(kPortListId, 6, 1, platform::ui::MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFromPortId), "");
    EXPECT_EQ(run.Text(kToPortId), "");
    ASSERT_TRUE(run.PickCombo(kBindingStateId, "Enabled(Loose)"));
    ASSERT_TRUE(run.PickCombo(kZeroIpId, "Enabled"));
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    const Rows rows = run.ListRows(kPortListId);
    EXPECT_EQ(rows[2], (Texts{"3", "Enabled(Loose)", "Enabled"}));
    EXPECT_EQ(rows[6], (Texts{"7", "Enabled(Loose)", "Enabled"}));
    EXPECT_EQ(rows[7], (Texts{"8", "Disabled", "Disabled"}));

    // The boxes keep From <= To.
    ASSERT_TRUE(run.PickCombo(kFromPortId, "10"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "12"));
    ASSERT_TRUE(run.PickCombo(kFromPortId, "14"));
    EXPECT_EQ(run.Text(kToPortId), "14");
    ASSERT_TRUE(run.PickCombo(kToPortId, "9"));
    EXPECT_EQ(run.Text(kFromPortId), "9");
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

// Shown again while its port reader still ran, the page keeps that run's
// rows and reads the port security table afresh: the refusal finds the
// enabled ports (2 and 5) by their numbers.
TEST_F(PortPageTest, RefusesSecurityEnabledPortsAfterAReturnWhileThePortReaderStillRan) {
  const auto holding = std::make_shared<HoldingTransport>(agent_, kPortColumn, 3);
  platform::snmp::ScopedTransport held(holding);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kPortPage));
    auto* page = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    ASSERT_TRUE(holding->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kPortListId).size() == 3u; }));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(page->IsReading());
    holding->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(PortColumn(run), Numbers(1, kPorts)) << "every port once";
    EXPECT_EQ(run.ListRows(kPortSecurityListId).size(), static_cast<std::size_t>(kPorts));

    ASSERT_TRUE(run.PickCombo(kFromPortId, "1"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.PickCombo(kBindingStateId, "Enabled(Strict)"));
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    const Rows rows = run.ListRows(kPortListId);
    EXPECT_EQ(rows[1][1], "Disabled");
    EXPECT_EQ(rows[2][1], "Enabled(Strict)");
    EXPECT_EQ(rows[4][1], "Disabled");
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            Texts{"2 5  port canot enable IP-MAC port binding on the port as it is port "
                  "Security-enabled"});
}

TEST_F(PortPageTest, ATypeWithoutColumnsReadsNothingOfTheSwitchBefore) {
  OfferType("KVN-4420", "KVN-4420");
  ServeDevices(kOffice, {{3, "KVN-4420", "10.0.0.3"}});
  platform::snmp::MemorySwitch& other = AddSwitch("10.0.0.3", "KVN4420-10");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenPortPage(run), nullptr);
    ASSERT_EQ(run.ListRows(kPortListId).size(), static_cast<std::size_t>(kPorts));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickTreeItem(kMapTreeId, SubmapPath("Office")));
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 0, 1));
    ASSERT_NE(OpenPortPage(run), nullptr);
    EXPECT_TRUE(run.ListRows(kPortListId).empty());
    EXPECT_TRUE(run.ListRows(kPortSecurityListId).empty());
    EXPECT_TRUE(run.ComboEntries(kFromPortId).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(other.RequestCount(), 0);
}

TEST_F(PortPageTest, APortIniThatCannotBeWrittenKeepsThePageAndSaysSo) {
  std::filesystem::create_directory(std::filesystem::path(workDir_.Path()) / "port.ini");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenPortPage(run), nullptr);
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_EQ(ui_.MessageTexts().size(), 1u);
  EXPECT_EQ(ui_.MessageTexts()[0].rfind("The port settings could not be saved: ", 0), 0u)
      << ui_.MessageTexts()[0];
}

}  // namespace
}  // namespace tessmar::tests

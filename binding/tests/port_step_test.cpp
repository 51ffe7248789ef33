// The binding port page against switches of the in-memory agent: the range
// a click or a selection chooses, Update, a type without columns and a
// "port.ini" that cannot be written.
#include "binding/port_step.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "binding/port_models.h"
#include "binding/port_readers.h"
#include "binding/tests/tessmar_fixture.h"
#include "framework/feature_page/model_table.h"
#include "platform/snmp/transport.h"
#include "platform/ui/window_messages.h"

namespace tessmar::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// The in-memory KVN4420-10 switch answers 28 ports, so the port list and the From box both hold
// the numbers 1 to 28.
constexpr int kPorts = 28;

class PortPageTest : public TessmarWizardTest {
 protected:
  void SetUp() override {
    TessmarWizardTest::SetUp();
    // Kept so a test can put values straight into that switch's objects before the wizard reads
    // them.
    lab_ = &AddSwitch("10.0.0.1", "KVN4420-10");
  }

  // On the port page with both readers done.
  static CTessmarSTEP34* OpenPortPage(ModalDriver& run) {
    // A failed walk through the pages gives nullptr, which every caller asserts against.
    if (!NextTo(run, kPortPage))
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    // Waiting until the page stops reading means the port and port security rows have both reached
    // their lists before any check.
    EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    return page;
  }
  // The first cell of each row is the port number, so this gives the list's ports in shown order.
  static Texts PortColumn(ModalDriver& run) {
    Texts ports;
    for (const auto& row : run.ListRows(kPortListId))
      ports.push_back(row[0]);
    return ports;
  }
  // Both ends are included: Numbers(1, 3) gives "1", "2", "3".
  static Texts Numbers(int first, int last) {
    Texts numbers;
    for (int n = first; n <= last; ++n)
      numbers.push_back(std::to_string(n));
    return numbers;
  }

  platform::snmp::MemorySwitch* lab_ = nullptr;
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
  // Nothing in this run may have raised a message box.
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

// A switch that answers a state with an OCTET STRING "2" has not said
// "enabled": the port's state is not read (shown empty, never written back),
// and a port security state so answered
// (port 5; ports 2 and 5 have port security enabled) does not make the
// refusal take the port.
TEST_F(PortPageTest, AStateOfAnotherValueKindIsNotTakenForEnabled) {
  const PortBindingModel* model = framework::FindModelRow(PortBindingModels(), "KVN4420-10");
  ASSERT_NE(model, nullptr);
  const platform::snmp::Value octets2 = {.kind = platform::snmp::ValueKind::kOctetString,
                                         .bytes = "2"};
  // Port 2's state and port 5's port security state now answer with an OCTET STRING instead of the
  // switch's usual value.
  lab_->Put(*platform::snmp::ParseOid(PortStateOids(*model)[1] + ".2"), octets2);
  lab_->Put(*platform::snmp::ParseOid(PortSecurityOids(*model)[1] + ".5"), octets2);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenPortPage(run), nullptr);
    // Port 2's state is shown empty, while its zero-IP cell still reads Disabled.
    EXPECT_EQ(run.ListRows(kPortListId)[1], (Texts{"2", "", "Disabled"}));
    ASSERT_TRUE(run.PickCombo(kFromPortId, "2"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "5"));
    ASSERT_TRUE(run.PickCombo(kBindingStateId, "Enabled(Strict)"));
    ui_.QueueAnswer(IDOK);
    // Update over ports 2 to 5: port 2's port security still reads as enabled, so it is refused.
    // Port 5's no longer counts, so it takes Enabled(Strict).
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    EXPECT_EQ(run.ListRows(kPortListId)[1][1], "Disabled") << "port security enabled";
    EXPECT_EQ(run.ListRows(kPortListId)[4][1], "Enabled(Strict)");
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_EQ(ui_.MessageTexts().size(), 1u);
  // rfind at position 0 tests for a prefix: the refusal names port 2 alone.
  EXPECT_EQ(ui_.MessageTexts()[0].rfind("2  port ", 0), 0u) << ui_.MessageTexts()[0];
}

TEST_F(PortPageTest, ATypeWithoutColumnsReadsNothingOfTheSwitchBefore) {
  OfferType("KVN-4420", "KVN-4420");
  ServeDevices(kOffice, {{3, "KVN-4420", "10.0.0.3"}});
  platform::snmp::MemorySwitch& other = AddSwitch("10.0.0.3", "KVN4420-10");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenPortPage(run), nullptr);
    ASSERT_EQ(run.ListRows(kPortListId).size(), static_cast<std::size_t>(kPorts));
    // Three Backs lead from the port page to the device page, where the Office device is chosen.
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
  // No request of any kind reached the second switch.
  EXPECT_EQ(other.RequestCount(), 0);
}

TEST_F(PortPageTest, APortIniThatCannotBeWrittenKeepsThePageAndSaysSo) {
  // A directory named port.ini makes the page's file write fail.
  std::filesystem::create_directory(std::filesystem::path(workDir_.Path()) / "port.ini");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenPortPage(run), nullptr);
    // The answer closes the error box that the failed save raises.
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.PressNext());
    // The failed save keeps the wizard on the port page.
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_EQ(ui_.MessageTexts().size(), 1u);
  EXPECT_EQ(ui_.MessageTexts()[0].rfind("The port settings could not be saved: ", 0), 0u)
      << ui_.MessageTexts()[0];
}

}  // namespace
}  // namespace tessmar::tests

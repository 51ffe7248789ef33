// A MAC row clicked before the switch's VLAN names have arrived: once they
// are in, the VLAN combo shows that row's own VLAN name, as a click then
// would (no entry where the names lack it, case and all), never the first
// name in its place; with no row shown (none clicked, a new reading begun)
// the first name. Update with no edit then
// changes no entry, and Apply gives both switches only what they hold:
// checked by the SETs that reached each and by reading them again.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "framework/feature_page/vlan_names.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::GatedTransport;
using framework::testing_page::RowOid;

const framework::CDeviceRecord kRecord = Record("10.5.0.1", "KRT4310");
// Their VLANs are "default", "staff" and "guests".
const MacSwitch kHeld = LocalDatabase({{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"},
                                       {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "lobby"},
                                       {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x04}), "Staff"}});
const Rows kListed = {{"001122334455", "staff", "Create"},
                      {"00A0C9010203", "lobby", "Create"},
                      {"00A0C9010204", "Staff", "Create"}};
// Port 1 and the globals as each switch holds them, then the save: no
// entry of the database.
const Sent kHeadAndSave = {
    {RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}, {kSaveOid, "5"}};

struct LateNamesCase {
  const char* name;
  // What the person does while the names are held.
  std::function<void(ModalDriver&)> beforeNames;
  const char* vlanShown;  // once the names are in
  std::vector<std::string> messages;

  friend void PrintTo(const LateNamesCase& c, std::ostream* out) { *out << c.name; }
};

std::function<void(ModalDriver&)> ClickRow(int row) {
  return [row](ModalDriver& run) { ASSERT_TRUE(run.ClickListCell(kMacListId, row, 0)); };
}

const LateNamesCase kLateNamesCases[] = {
    // Before: "default", which Update wrote to the entry on both switches.
    {"RowOfANameListed", ClickRow(0), "staff", {}},
    {"RowOfANameNotListed", ClickRow(1), "", {}},
    {"RowOfANameDifferingInCaseOnly", ClickRow(2), "", {}},
    {"NoRowClicked", [](ModalDriver&) {}, "default", {"Invalid MAC Address !"}},
    // A new entry waits for the names: none is added with a name nobody
    // chose (the entry is emptied again afterwards).
    {"NewEntryBeforeTheNames",
     [](ModalDriver& run) {
       ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000BB"));
       ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
       EXPECT_EQ(run.ListRows(kMacListId), kListed);
       ASSERT_TRUE(run.TypeText(kMacEditId, ""));
     },
     "default",
     {framework::testing_page::kButtonWaitsText, "Invalid MAC Address !"}},
    // The same switch clicked again: a new reading, whose names are held too.
    {"NewReadingBegun",
     [](ModalDriver& run) {
       ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
       ASSERT_TRUE(run.ClickListCell(kStatusListId, 0, 0));
       ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kMacListId) == kListed; }));
     },
     "default",
     {"Invalid MAC Address !"}},
};

class MacLateNames : public MacPageTest, public ::testing::WithParamInterface<LateNamesCase> {};

TEST_P(MacLateNames, TheClickedRowShowsItsOwnVlanNameOnceTheNamesArrive) {
  const LateNamesCase& c = GetParam();
  const auto fill = [&](platform::snmp::MemorySwitch& target) { FillSwitch(target, kHeld); };
  const TwoSwitches switches = AddTwoSwitches(kRecord, fill, fill);
  const auto gate = std::make_shared<GatedTransport>(
      agent_, kRecord.m_strIP, platform::snmp::PduType::kGetNext, framework::kVlanStaticNameColumn);
  {
    const platform::snmp::ScopedTransport gated(gate);
    Run(switches.chosen, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(gate->WaitUntilHeld());
      ASSERT_TRUE(run.WaitUntil(
          [&] { return run.ListRows(kMacListId) == kListed && run.IsEnabled(kMacEditId); }));
      EXPECT_TRUE(run.ComboEntries(kVlanNameComboId).empty()) << "the names are held";
      c.beforeNames(run);
      gate->Open();
      ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
      run.Pump();

      EXPECT_EQ(run.Text(kVlanNameComboId), c.vlanShown);
      ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
      EXPECT_EQ(run.ListRows(kMacListId), kListed) << "Update with no edit changes no entry";
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
    });
    gate->Open();
  }
  EXPECT_EQ(ui_.MessageTexts(), c.messages);
  ExpectSentAndHeld(switches, kHeadAndSave, kHeadAndSave);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, MacLateNames, ::testing::ValuesIn(kLateNamesCases),
                         [](const ::testing::TestParamInfo<LateNamesCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace macauth::testing_page

// A new MAC entry takes the VLAN name the combo shows, never one nobody
// chose: while the switch's VLAN names are still walked, Update of a new
// entry adds nothing and says the switch is still being read; once they are
// in, the entry is created with the name shown (the first one, or the one
// chosen); when the walk found no name, Update says a name must be chosen,
// after the MAC check, and adds nothing. Checked by the list, the messages,
// the SETs that reached each switch and by reading both again.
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
using framework::testing_page::kButtonWaitsText;
using framework::testing_page::RowOid;

const framework::CDeviceRecord kRecord = Record("10.5.1.1", "KRT4310");
const MacRow kStaffEntry = {Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"};
const Rows kListed = {{"001122334455", "staff", "Create"}};
// The new entry's MAC, and its index.
constexpr const char* kNewMac = "0000000000BB";
constexpr const char* kNewIndex = "0.0.0.0.0.187";
constexpr const char* kChooseVlanName =
    "Please choose a VLAN name for the new entry: it was not added.";
constexpr const char* kInvalidMac = "Invalid MAC Address !";

// Port 1 and the globals as each switch holds them.
const Sent kHead = {{RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}};
const Sent kSave = {{kSaveOid, "5"}};

// The new entry created whole with the VLAN name `name` (hex).
Sent Created(const std::string& nameHex) {
  return {{RowOid(kVlanColumn, kNewIndex), nameHex}, {RowOid(kRowStatusColumn, kNewIndex), "4"}};
}

struct NewEntryCase {
  const char* name;
  bool namesHeld;      // the VLAN name walk held while the person presses Update once
  bool vlansOnSwitch;  // false: the walk finds no name
  const char* typed;   // the MAC typed
  const char* chosen;  // a name chosen once the names are in (nothing: none)
  std::vector<std::string> messages;
  Rows listed;  // the list once Update was pressed again after the reading
  Sent sent;    // what each switch was sent

  friend void PrintTo(const NewEntryCase& c, std::ostream* out) { *out << c.name; }
};

const NewEntryCase kNewEntryCases[] = {
    {.name = "NamesHeldThenFirstName",
     .namesHeld = true,
     .vlansOnSwitch = true,
     .typed = kNewMac,
     .chosen = nullptr,
     .messages = {kButtonWaitsText},
     .listed = {kListed[0], {kNewMac, "default", "Create"}},
     .sent = framework::testing_page::Concat<std::pair<std::string, std::string>>(
         {kHead, Created("64656661756C74"), kSave})},
    {.name = "NamesHeldThenChosen",
     .namesHeld = true,
     .vlansOnSwitch = true,
     .typed = kNewMac,
     .chosen = "guests",
     .messages = {kButtonWaitsText},
     .listed = {kListed[0], {kNewMac, "guests", "Create"}},
     .sent = framework::testing_page::Concat<std::pair<std::string, std::string>>(
         {kHead, Created("677565737473"), kSave})},
    {.name = "NoNameOnTheSwitch",
     .namesHeld = false,
     .vlansOnSwitch = false,
     .typed = kNewMac,
     .chosen = nullptr,
     .messages = {kChooseVlanName},
     .listed = kListed,
     .sent = framework::testing_page::Concat<std::pair<std::string, std::string>>({kHead, kSave})},
    // The MAC is checked first.
    {.name = "NoNameAndNoMac",
     .namesHeld = false,
     .vlansOnSwitch = false,
     .typed = "",
     .chosen = nullptr,
     .messages = {kInvalidMac},
     .listed = kListed,
     .sent = framework::testing_page::Concat<std::pair<std::string, std::string>>({kHead, kSave})},
};

class MacNewEntry : public MacPageTest, public ::testing::WithParamInterface<NewEntryCase> {};

TEST_P(MacNewEntry, TakesOnlyAVlanNameTheComboShows) {
  const NewEntryCase& c = GetParam();
  // Loose columns, which keep a created entry as its SETs wrote it.
  MacSwitch content = LocalDatabase({kStaffEntry});
  content.macRows = false;
  if (!c.vlansOnSwitch)
    content.vlans.clear();
  const auto fill = [&](platform::snmp::MemorySwitch& target) { FillSwitch(target, content); };
  const TwoSwitches switches = AddTwoSwitches(kRecord, fill, fill);
  const auto gate = std::make_shared<GatedTransport>(
      agent_, kRecord.m_strIP, platform::snmp::PduType::kGetNext, framework::kVlanStaticNameColumn);
  if (!c.namesHeld)
    gate->Open();
  {
    const platform::snmp::ScopedTransport gated(gate);
    Run(switches.chosen, [&](ModalDriver& run, CTrafficApply& page) {
      if (c.namesHeld) {
        ASSERT_TRUE(gate->WaitUntilHeld());
        // Every read but the names' has ended.
        ASSERT_TRUE(run.WaitUntil([&] { return page.Readers().ReadingCount() == 1; }));
        ASSERT_EQ(run.ListRows(kMacListId), kListed);
        ASSERT_TRUE(run.TypeText(kMacEditId, c.typed));
        ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
        EXPECT_EQ(run.ListRows(kMacListId), kListed) << "nothing added while the names are read";
        gate->Open();
      }
      ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
      run.Pump();
      if (c.chosen) {
        ASSERT_TRUE(run.PickCombo(kVlanNameComboId, c.chosen));
      }
      ASSERT_TRUE(run.TypeText(kMacEditId, c.typed));
      ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
      EXPECT_EQ(run.ListRows(kMacListId), c.listed);
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
    });
    gate->Open();
  }
  EXPECT_EQ(ui_.MessageTexts(), c.messages);
  ExpectSentAndHeld(switches, c.sent, c.sent);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, MacNewEntry, ::testing::ValuesIn(kNewEntryCases),
                         [](const ::testing::TestParamInfo<NewEntryCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace macauth::testing_page

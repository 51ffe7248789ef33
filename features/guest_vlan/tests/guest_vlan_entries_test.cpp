// What the VLAN name combo and the port entry show once a reading has ended,
// whichever of the guest VLAN and the VLAN names arrived last: the current
// guest VLAN's name (no entry where the names lack it, case and all) and
// its ports (shown as soon as the guest VLAN is read), or what the person
// chose and typed meanwhile. Update with no
// edit then leaves the guest VLAN as read, every byte of its name kept, and
// Apply gives the switch what it holds: checked by the SETs that reached it
// and by reading it again.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"

namespace solvane::testing_page {
namespace {

using framework::testing_page::GatedTransport;
using framework::testing_page::HeldAfterSets;
using framework::testing_page::ReadSwitchValues;
using platform::snmp::PduType;

constexpr const char* kAddress = "10.4.0.1";
// The ports the switch holds unless a case says otherwise.
constexpr const char* kHeldPorts = "1-3,5,28";
const std::string kPadded("guests\0\0", 8);

// Which read arrives last: the other one ends while it is held.
enum class LastRead : std::uint8_t {
  kGuestVlan,  // its GetRequest held: the VLAN names end first
  kVlanNames,  // their walk held: the guest VLAN ends first
};

struct EntriesCase {
  const char* name;
  LastRead last;
  SwitchContents contents;
  // What the person does while the last read is held (nothing: empty).
  const char* chosenMeanwhile = nullptr;  // a VLAN name picked
  const char* typedMeanwhile = nullptr;   // ports typed
  // Once both have ended: the combo's text and the port entry's.
  const char* comboShown;
  const char* entryShown;
  // What Update and Apply then write: the name's bytes and the bitmap (hex).
  std::string sentName;
  const char* sentPorts;

  friend void PrintTo(const EntriesCase& c, std::ostream* out) { *out << c.name; }
};

// The switch holds the guest VLAN "guests" on ports 1-3,5,28 (E8000010) and
// the VLANs "default", "staff" and "guests", unless a case says otherwise.
const EntriesCase kEntriesCases[] = {
    // Before: the combo on "default", the entry empty; Update made the guest
    // VLAN "default" without ports.
    {.name = "NamesEndFirst",
     .last = LastRead::kGuestVlan,
     .contents = {},
     .comboShown = "guests",
     .entryShown = "1-3,5,28",
     .sentName = "guests",
     .sentPorts = "E8000010"},
    {.name = "NamesEndLast",
     .last = LastRead::kVlanNames,
     .contents = {},
     .comboShown = "guests",
     .entryShown = "1-3,5,28",
     .sentName = "guests",
     .sentPorts = "E8000010"},
    // A name the switch's VLAN names lack: no entry, and Update leaves it.
    {.name = "NameNotAmongTheEntries",
     .last = LastRead::kGuestVlan,
     .contents = {.name = "lobby"},
     .comboShown = "",
     .entryShown = "1-3,5,28",
     .sentName = "lobby",
     .sentPorts = "E8000010"},
    {.name = "NameDifferingInCaseOnly",
     .last = LastRead::kVlanNames,
     .contents = {.name = "Guests"},
     .comboShown = "",
     .entryShown = "1-3,5,28",
     .sentName = "Guests",
     .sentPorts = "E8000010"},
    // Shown as "guests", the entry of that name: it goes back padded.
    {.name = "NamePaddedWithZeroBytes",
     .last = LastRead::kGuestVlan,
     .contents = {.name = kPadded},
     .comboShown = "guests",
     .entryShown = "1-3,5,28",
     .sentName = kPadded,
     .sentPorts = "E8000010"},
    // Port 33 of a 28-port model, held in 8 bytes: the ports left as read
    // need no check, and stay.
    {.name = "PortAboveThePortCount",
     .last = LastRead::kGuestVlan,
     .contents = {.ports = Bytes({0xE8, 0, 0, 0x10, 0x80, 0, 0, 0})},
     .comboShown = "guests",
     .entryShown = "1-3,5,28,33",
     .sentName = "guests",
     .sentPorts = "E800001080000000"},
    // What the person set while the guest VLAN was still read stays.
    {.name = "ChosenAndTypedMeanwhile",
     .last = LastRead::kGuestVlan,
     .contents = {},
     .chosenMeanwhile = "staff",
     .typedMeanwhile = "4",
     .comboShown = "staff",
     .entryShown = "4",
     .sentName = "staff",
     .sentPorts = "10000000"},
    {.name = "TypedMeanwhile",
     .last = LastRead::kVlanNames,
     .contents = {},
     .typedMeanwhile = "4",
     .comboShown = "guests",
     .entryShown = "4",
     .sentName = "guests",
     .sentPorts = "10000000"},
};

class GuestVlanEntries : public GuestVlanPageTest,
                         public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(GuestVlanEntries, ShowTheGuestVlanOnceReadSoUpdateWritesOnlyWhatWasSet) {
  const EntriesCase& c = GetParam();
  const auto& target = AddSwitch(kAddress, c.contents);
  const auto record = Record(kAddress, "KRT4310");
  const framework::testing_page::SwitchValues held = ReadSwitchValues(*agent_, record);
  const auto gate = c.last == LastRead::kGuestVlan
                        ? std::make_shared<GatedTransport>(agent_, kAddress, PduType::kGet)
                        : std::make_shared<GatedTransport>(agent_, kAddress, PduType::kGetNext);
  {
    const platform::snmp::ScopedTransport gated(gate);
    Run({record}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(gate->WaitUntilHeld());
      // The other read ends while this one is held: the ports show as soon
      // as the guest VLAN is read.
      ASSERT_TRUE(run.WaitUntil([&] {
        return c.last == LastRead::kGuestVlan ? run.ComboEntries(kCombo).size() == 3
                                              : run.Text(kEdit) == kHeldPorts;
      }));
      EXPECT_EQ(run.Text(kCombo), "") << "no name chosen before both have ended";
      EXPECT_EQ(run.Text(kEdit), c.last == LastRead::kGuestVlan ? "" : kHeldPorts)
          << "the ports once the guest VLAN is read";
      if (c.chosenMeanwhile) {
        ASSERT_TRUE(run.PickCombo(kCombo, c.chosenMeanwhile));
      }
      if (c.typedMeanwhile) {
        ASSERT_TRUE(run.TypeText(kEdit, c.typedMeanwhile));
      }
      gate->Open();
      ASSERT_TRUE(WaitForReaders(run, page));

      EXPECT_EQ(run.Text(kCombo), c.comboShown);
      EXPECT_EQ(run.Text(kEdit), c.entryShown);
      ASSERT_TRUE(run.ClickButton(kUpdate));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    gate->Open();
  }
  EXPECT_EQ(Sets(target), (Sent{{kStateOid, "2"},
                                {kNameOid, Hex(c.sentName)},
                                {kPortsOid, c.sentPorts},
                                {kSaveOid, "5"}}));
  EXPECT_EQ(ReadSwitchValues(*agent_, record), HeldAfterSets(held, target))
      << "read again, the switch holds what it held and was sent";
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, GuestVlanEntries, ::testing::ValuesIn(kEntriesCases),
                         [](const ::testing::TestParamInfo<EntriesCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace solvane::testing_page

// The guest VLAN read while the switch's VLAN names are still walked (a
// switch with many VLANs, a slow link): the port entry shows the current
// ports as soon as the guest VLAN is read, so Update then, with no edit,
// leaves the guest VLAN as read; ports the person entered meanwhile (typed,
// ALL, None) are what Update takes; with no name chosen Update leaves the
// name. Checked by the SETs that reached the switch and by reading it again.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "framework/feature_page/vlan_names.h"

namespace solvane::testing_page {
namespace {

using framework::testing_page::GatedTransport;
using framework::testing_page::HeldAfterSets;
using framework::testing_page::ReadSwitchValues;

constexpr const char* kAddress = "10.4.1.1";
// The switch's guest VLAN "guests" on ports 1-3,5,28 (E8000010).
constexpr const char* kHeldPorts = "1-3,5,28";

struct LateNamesCase {
  const char* name;
  // What the person does in the port entry while the names are held
  // (nothing: empty); each step a text typed, or "ALL" for the button.
  std::vector<const char*> entered;
  const char* entryShown;  // the port entry before Update
  const char* sentPorts;   // the bitmap Update and Apply write (hex)

  friend void PrintTo(const LateNamesCase& c, std::ostream* out) { *out << c.name; }
};

const LateNamesCase kLateNamesCases[] = {
    {.name = "NoEdit", .entered = {}, .entryShown = kHeldPorts, .sentPorts = "E8000010"},
    {.name = "Typed", .entered = {"4"}, .entryShown = "4", .sentPorts = "10000000"},
    {.name = "All", .entered = {"ALL"}, .entryShown = "1-28", .sentPorts = "FFFFFFF0"},
    // None is the person's too: no port.
    {.name = "AllThenNone", .entered = {"ALL", "ALL"}, .entryShown = "", .sentPorts = "00000000"},
};

class GuestVlanLateNames : public GuestVlanPageTest,
                           public ::testing::WithParamInterface<LateNamesCase> {};

TEST_P(GuestVlanLateNames, UpdateBeforeTheNamesTakesThePortsShown) {
  const LateNamesCase& c = GetParam();
  const auto& target = AddSwitch(kAddress);
  const auto record = Record(kAddress, "KRT4310");
  const framework::testing_page::SwitchValues held = ReadSwitchValues(*agent_, record);
  const auto gate = std::make_shared<GatedTransport>(
      agent_, kAddress, platform::snmp::PduType::kGetNext, framework::kVlanStaticNameColumn);
  {
    const platform::snmp::ScopedTransport gated(gate);
    Run({record}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(gate->WaitUntilHeld());
      // The guest VLAN reader has ended; the names' still reads.
      ASSERT_TRUE(run.WaitUntil([&] { return page.Readers().ReadingCount() == 1; }));
      EXPECT_EQ(run.Text(kName), "guests");
      EXPECT_EQ(run.Text(kEdit), kHeldPorts) << "the ports once the guest VLAN is read";
      EXPECT_TRUE(run.ComboEntries(kCombo).empty()) << "the names are held";
      for (const char* step : c.entered) {
        if (std::string(step) == "ALL") {
          ASSERT_TRUE(run.ClickButton(kAll));
        } else {
          ASSERT_TRUE(run.TypeText(kEdit, step));
        }
      }
      EXPECT_EQ(run.Text(kEdit), c.entryShown);
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(run.Text(kName), "guests") << "no name chosen: the name stays";
      EXPECT_EQ(run.Text(kPorts), c.entryShown);
      gate->Open();
      ASSERT_TRUE(WaitForReaders(run, page));
      run.Pump();
      EXPECT_EQ(run.Text(kCombo), "guests");
      EXPECT_EQ(run.Text(kEdit), c.entryShown) << "the names change no entry";
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    gate->Open();
  }
  EXPECT_EQ(
      Sets(target),
      (Sent{
          {kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, c.sentPorts}, {kSaveOid, "5"}}));
  EXPECT_EQ(ReadSwitchValues(*agent_, record), HeldAfterSets(held, target))
      << "read again, the switch holds what it held and was sent";
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, GuestVlanLateNames, ::testing::ValuesIn(kLateNamesCases),
                         [](const ::testing::TestParamInfo<LateNamesCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace solvane::testing_page

/*
 * Fills the in-memory switches the guest VLAN page tests run against, and waits for the page's
 * readers. FillSwitch puts a guest VLAN, its state, the VLAN names and both save objects into a
 * switch, whether called through AddSwitch or directly on a switch a test made itself. WaitForRead
 * works out, from one Shown, both the read-only fields and what the combo and port entry must
 * hold.
 */
#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"

#include <algorithm>

#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/vlan_names.h"

namespace solvane::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;
using framework::testing_page::Octets;

// The state a switch holds before any write; the tests expect the page to SET 2 to it first.
constexpr int kGuestVlanState = 1;

constexpr framework::WizardConstants kConstants = {.devicePageDialog = 205,
                                                   .featurePageDialog = kGuestVlanPageDialog,
                                                   .wizardIcon = 203,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Solvane"};

}  // namespace

std::string Hex(const std::string& text) {
  return framework::BytesToHex(text);
}

GuestVlanPageTest::GuestVlanPageTest() : FeaturePageTest(kConstants, "SolvanePageTest") {}

void FillSwitch(platform::snmp::MemorySwitch& target, const SwitchContents& contents) {
  target.Put(O(kNameOid), Octets(contents.name));
  target.Put(O(kPortsOid), Octets(contents.ports));
  target.Put(O(kStateOid), Integer(kGuestVlanState));
  // Each VLAN name goes under the static name column plus its id, so id 20 is "<column>.20". Both
  // save objects are zeroed, so either model's save SET meets an existing object.
  for (const auto& [id, name] : contents.vlans)
    target.Put(O(std::string(framework::kVlanStaticNameColumn) + "." + std::to_string(id)),
               Octets(name));
  target.Put(O(kSaveOid), Integer(0));
  target.Put(O(kSaveOidKvn4620), Integer(0));
}

platform::snmp::MemorySwitch& GuestVlanPageTest::AddSwitch(const std::string& ip,
                                                           const SwitchContents& contents) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, contents);
  return target;
}

bool GuestVlanPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page,
                                    const Shown& shown) {
  // The combo is expected on the name only when the names include it: {"lobby", "8", {"lobby"}}
  // expects "lobby", while "lobby" with kSortedNames expects an empty combo.
  const bool named = std::ranges::find(shown.vlanNames, shown.name) != shown.vlanNames.end();
  const std::string chosen = named ? shown.name : std::string();
  // The port entry is compared with the same ports as the read-only field, because a finished read
  // leaves both the same.
  return run.WaitUntil([&] {
    return !page.IsReading() && run.Text(kName) == shown.name && run.Text(kPorts) == shown.ports &&
           run.ComboEntries(kCombo) == shown.vlanNames && run.Text(kCombo) == chosen &&
           run.Text(kEdit) == shown.ports;
  });
}

bool GuestVlanPageTest::WaitForReaders(ModalDriver& run, const CTrafficApply& page) {
  return run.WaitUntil([&] { return !page.IsReading(); });
}

}  // namespace solvane::testing_page

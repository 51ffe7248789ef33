// The guest VLAN page in a wizard sheet of its own, driven through the
// scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/guest_vlan/guest_vlan_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace solvane::testing_page {

using platform::ui::ModalDriver;

inline constexpr int kStatusList = kStatusListId;
inline constexpr int kEdit = kPortEditId;
inline constexpr int kCombo = kVlanNameComboId;
inline constexpr int kName = kGuestNameId;
inline constexpr int kPorts = kGuestPortsId;
inline constexpr int kAll = kAllPortsButtonId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kInputPortError = "Input port error";
inline constexpr const char* kPortRangeError = "Port range error!";

// The guest VLAN objects as the switch holds them, and the save objects.
inline constexpr const char* kNameOid = "1.3.6.1.4.1.171.12.30.1.1.0";
inline constexpr const char* kPortsOid = "1.3.6.1.4.1.171.12.30.1.2.0";
inline constexpr const char* kStateOid = "1.3.6.1.4.1.171.12.30.1.3.0";
inline constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
inline constexpr const char* kSaveOidKvn4620 = "1.3.6.1.4.1.171.12.1.2.18.4.0";

using framework::testing_page::Bytes;
using framework::testing_page::Record;
using Rows = std::vector<std::vector<std::string>>;
// SET bindings a switch received: OID, then INTEGER as decimal text and
// OCTET STRING as upper-case hex.
using Sent = std::vector<std::pair<std::string, std::string>>;

// What a switch holds: its guest VLAN (name, member-port bitmap) and its
// VLANs (id: name).
struct SwitchContents {
  std::string name = "guests";
  std::string ports = Bytes({0xE8, 0x00, 0x00, 0x10});  // 1-3,5,28
  std::map<int, std::string> vlans = {{1, "default"}, {10, "staff"}, {20, "guests"}};
};

// What the page shows once the readers are done with a switch.
struct Shown {
  std::string name;
  std::string ports;
  std::vector<std::string> vlanNames;  // in the combo's (sorted) order
};

// Upper-case hex of text.
std::string Hex(const std::string& text);

// Puts `contents`, the guest VLAN state 1 and both save objects into
// `target`.
void FillSwitch(platform::snmp::MemorySwitch& target, const SwitchContents& contents = {});

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class GuestVlanPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  GuestVlanPageTest();

  // A switch at `ip` holding what FillSwitch puts, whatever its model.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip,
                                          const SwitchContents& contents = {});

  // Waits (bounded) until both readers have ended and the page shows `shown`:
  // the combo on the current name (no entry where the names lack it) and
  // the port entry holding the current ports, as a reading leaves them.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, const Shown& shown);
  // Waits (bounded) until no reader runs.
  static bool WaitForReaders(ModalDriver& run, const CTrafficApply& page);
};

}  // namespace solvane::testing_page

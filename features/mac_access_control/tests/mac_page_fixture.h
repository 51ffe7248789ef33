// The MAC-based access control page in a wizard sheet of its own, driven
// through the scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/mac_access_control/mac_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"
#include "testing/support/temp_dir.h"

namespace macauth::testing_page {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<std::pair<std::string, std::string>>;

inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

using framework::testing_page::Bytes;
using framework::testing_page::Numbers;
using framework::testing_page::Record;

// The objects every listed model keeps the feature under.
inline constexpr const char* kPortStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2";
inline constexpr const char* kAdminOid = "1.3.6.1.4.1.171.12.35.1.1.0";
inline constexpr const char* kMethodOid = "1.3.6.1.4.1.171.12.35.1.2.0";
inline constexpr const char* kVlanColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2";
inline constexpr const char* kRowStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3";
inline constexpr const char* kMacColumn = "1.3.6.1.4.1.171.12.35.4.1.1.1";
inline constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

// One row of a switch's MAC database.
struct MacRow {
  std::string macBytes;  // as the switch gives the MAC column
  std::string vlanName;
  int rowStatus = 1;  // active
  // The row's index (the MAC as six numbers); empty: that of `macBytes`.
  std::string index;
};

// What a switch holds for the page.
struct MacSwitch {
  std::vector<int> portStates;  // the state value of ports 1, 2, ...
  // Admin state and method values; nothing: the switch has neither.
  std::optional<std::pair<int, int>> globals = std::pair{2, 2};
  std::vector<MacRow> macs;
  std::map<int, std::string> vlans = {{1, "default"}, {10, "staff"}, {20, "guests"}};
  // The MAC database as switches keep it: rows created and destroyed through
  // their row status column (platform/snmp/testing/row_table.h). Otherwise
  // its VLAN name and row status are loose columns any SET fills.
  bool macRows = false;
};

// One port (enabled), admin state enabled, the local method, and `macs` in
// a MAC database that keeps its rows as switches do.
[[nodiscard]] MacSwitch LocalDatabase(std::vector<MacRow> macs);

// The radio buttons as the page shows them; nothing for a group without a
// checked button.
struct GlobalView {
  std::optional<bool> adminEnabled;
  std::optional<bool> methodRadius;
  friend bool operator==(const GlobalView&, const GlobalView&) = default;
};
[[nodiscard]] GlobalView ShownGlobals(const ModalDriver& run);
// True when every MAC database control is enabled (false when all are
// disabled; a mix fails the test).
[[nodiscard]] bool MacDatabaseEnabled(const ModalDriver& run);

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class MacPageTest : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  MacPageTest();

  // A switch at `ip` holding `content` under the listed models' objects,
  // with the save object and MAC database rows that SETs may create.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const MacSwitch& content);
  // Puts into `target` what AddSwitch puts.
  void FillSwitch(platform::snmp::MemorySwitch& target, const MacSwitch& content);
  // Starts afresh with an empty agent (for tables of cases).
  void ResetAgent();

  // Waits (bounded) until the readers have ended, everything they posted
  // has arrived, and the page shows
  // `ports` port rows with From and To filled, `macs` MAC rows and `vlans`
  // VLAN names (the first one selected).
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t ports,
                          std::size_t macs, std::size_t vlans = 3);

 private:
  testing_support::TempDir files_;
};

}  // namespace macauth::testing_page

// The DHCP server screening page in a wizard sheet of its own, driven through
// the scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/dhcp_screening/screening_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"
#include "testing/support/temp_dir.h"

namespace wentar::testing_page {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<framework::testing_page::ReceivedBinding>;

inline constexpr int kStatusList = kStatusListId;
inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kFilterList = kFilterListId;
inline constexpr int kPendingList = kPendingDeletionListId;
inline constexpr int kFrom = kFromPortId;
inline constexpr int kTo = kToPortId;
inline constexpr int kState = kPortStateComboId;
inline constexpr int kServerIp = kServerIpId;
inline constexpr int kMac = kMacEditId;
inline constexpr int kPorts = kFilterPortsEditId;
inline constexpr int kAdd = kAddFilterButtonId;
inline constexpr int kDelete = kDeleteFilterButtonId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kInputPortError = "Input port error!";

// The screening objects every model with OIDs has.
inline constexpr const char* kPortIndexColumn = "1.3.6.1.4.1.171.12.37.1.2.1.1";
inline constexpr const char* kPortStateColumn = "1.3.6.1.4.1.171.12.37.1.2.1.2";
inline constexpr const char* kTrapLogOid = "1.3.6.1.4.1.171.12.37.1.4.0";
inline constexpr const char* kDurationOid = "1.3.6.1.4.1.171.12.37.1.3.0";
inline constexpr const char* kServerIpColumn = "1.3.6.1.4.1.171.12.37.1.1.1.1";
inline constexpr const char* kMacColumn = "1.3.6.1.4.1.171.12.37.1.1.1.2";
inline constexpr const char* kPortMapColumn = "1.3.6.1.4.1.171.12.37.1.1.1.3";
inline constexpr const char* kRowStatusColumn = "1.3.6.1.4.1.171.12.37.1.1.1.4";
inline constexpr const char* kFilterEntry = "1.3.6.1.4.1.171.12.37.1.1.1";
inline constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

using framework::testing_page::Bytes;
using framework::testing_page::Numbers;
using framework::testing_page::Record;

// One filter entry as a switch holds it; the values as fixture text
// ("ipaddress 10.0.0.1", "octets 00A0C9010203").
struct FilterEntry {
  std::string index;  // server IP and MAC numbers, "10.0.0.1.0.160.201.1.2.3"
  std::string serverIp;
  std::string mac;
  std::string portMap;
  int rowStatus = 1;  // active
};

// A filter entry with a dotted server IP, 12 hex digits of MAC and the port
// map's bytes as hex.
[[nodiscard]] FilterEntry Filter(const std::string& ip, const std::string& mac,
                                 const std::string& portMapHex);

struct SwitchTables {
  std::vector<int> portStates;                                   // value of port 1, 2, ...
  std::optional<std::pair<int, int>> globals = std::pair{1, 2};  // trap/log, duration
  std::vector<FilterEntry> filters;
  // The filter table as switches keep it: rows created and destroyed through
  // their row status column (platform/snmp/testing/row_table.h). Otherwise
  // its port map and row status are loose columns any SET fills.
  bool filterRows = false;
};

// `count` ports, screening enabled on `enabled`, disabled on the others.
[[nodiscard]] std::vector<int> PortStates(int count, const std::vector<int>& enabled = {});

class ScreeningPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  ScreeningPageTest();

  // A switch at `ip` holding `tables` in the screening objects (filter port
  // maps and row statuses creatable) and the save object; an empty switch for
  // a model without OIDs.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const SwitchTables& tables);
  // Puts into `target` what AddSwitch puts.
  void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                  const SwitchTables& tables);

  // Waits (bounded) until every reader has ended, the port list holds
  // `ports` rows (the port count and From with them) and the filter list
  // `filters`; then delivers what the readers posted last.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t ports,
                          std::size_t filters);
  // Fills the filter entry and presses Add.
  static bool AddFilter(ModalDriver& run, const std::string& ip, const std::string& mac,
                        const std::string& ports);

  testing_support::TempDir fixtures_;
};

}  // namespace wentar::testing_page

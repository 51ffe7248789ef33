// The port security page in a wizard sheet of its own, driven through the
// scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "features/port_security/security_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace velloc::testing_page {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

inline constexpr int kStatusList = kStatusListId;
inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kBindingList = kBindingListId;
inline constexpr int kEdit = kMaxLearningEditId;
inline constexpr int kLabel = kMaxLearningLabelId;
inline constexpr int kFrom = kFromPortId;
inline constexpr int kTo = kToPortId;
inline constexpr int kAdmin = kAdminStateId;
inline constexpr int kLock = kLockModeId;
inline constexpr int kEnabled = kTrapLogEnabledId;
inline constexpr int kDisabled = kTrapLogDisabledId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kMaxLearningError = "Max Learning Address input error!";
inline constexpr const char* kBindingRefused =
    "canot enable port Security on the port as it is IP-MAC port binding-enabled!";

using framework::testing_page::Numbers;
using framework::testing_page::Record;

// One row of a switch's port security table, as INTEGER values.
struct SecurityTableRow {
  int port;
  int adminState = 3;  // disabled
  int maxLearning = 1;
  int lockMode = 4;  // DeleteOnReset
};

// The trap/log states a switch holds for enabled and disabled.
inline constexpr int kTrapLogEnabledValue = 2;
inline constexpr int kTrapLogDisabledValue = 3;

// What a switch holds for the page.
struct SwitchTables {
  std::vector<SecurityTableRow> ports;
  // Binding port table rows: port and state.
  std::vector<std::pair<int, int>> bindings;
  // The trap/log state; nothing: the switch lacks the object.
  std::optional<int> trapLog = 3;
};

// Rows 1..ports with the defaults above.
[[nodiscard]] std::vector<SecurityTableRow> Ports(int ports);

// Puts `tables` into `target` in the OIDs of `deviceType`'s model, with the
// model's save object; nothing for a model without OIDs.
void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const SwitchTables& tables);

// Every request the page sends, passed on to an inner transport; chosen
// reads of a switch get no answer.
class RecordingTransport : public platform::snmp::Transport {
 public:
  explicit RecordingTransport(std::shared_ptr<platform::snmp::Transport> inner);

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override;
  // Reads from `ip` asking for `oid` (or below it) get no answer.
  void Silence(const std::string& ip, const std::string& oid);
  // The SetRequests sent to `ip`, each as its OIDs.
  [[nodiscard]] std::vector<std::vector<std::string>> SetRequests(const std::string& ip) const;
  // The requests of any type sent to `ip`.
  [[nodiscard]] int RequestCount(const std::string& ip) const;

 private:
  struct Sent {
    std::string ip;
    platform::snmp::Request request;
  };
  std::shared_ptr<platform::snmp::Transport> inner_;
  mutable std::mutex mutex_;
  std::vector<Sent> sent_;
  std::vector<std::pair<std::string, platform::snmp::Oid>> silenced_;
};

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class SecurityPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  SecurityPageTest();

  // A switch at `ip` filled as FillSwitch says.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const SwitchTables& tables);

  // Runs the page on the switch at `ip`, of `deviceType` and holding
  // `tables`, once all three readers have shown them.
  void RunRead(const std::string& ip, const std::string& deviceType, const SwitchTables& tables,
               const PageScript& script);
  // RunRead on a new switch. Returns the switch.
  platform::snmp::MemorySwitch& RunOn(const std::string& deviceType, const SwitchTables& tables,
                                      const PageScript& script);

  // Waits (bounded) until the page shows `tables`: every port row, the port
  // count, the From entries with the first selected, every binding row and
  // the trap/log state.
  [[nodiscard]] static bool WaitForRead(ModalDriver& run, const CTrafficApply& page,
                                        const SwitchTables& tables);

  // Sets the range and the settings, then presses Update.
  static void UpdateRange(ModalDriver& run, const std::string& from, const std::string& to,
                          const std::string& admin, const std::string& maxLearning,
                          const std::string& lock);
  [[nodiscard]] std::vector<std::string> Messages() const { return ui_.MessageTexts(); }

  // Every request, recorded on its way to the in-memory agent.
  std::shared_ptr<RecordingTransport> recorder_;
  platform::snmp::ScopedTransport recording_;

 private:
  int hosts_ = 0;
};

}  // namespace velloc::testing_page

// The loopback detection page in a wizard sheet of its own, driven through
// the scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/loopback_detection/loopback_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace kastrin::testing_page {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<framework::testing_page::ReceivedBinding>;

inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kIntervalRangeError = "The range of interval is (1-32767)!";
inline constexpr const char* kRecoverTimeRangeError =
    "The range of recover time is (0 or 60-1000000)!";

using framework::testing_page::Numbers;
using framework::testing_page::Record;

// The INTEGER codes of a port's detection state and loop status.
inline constexpr int kEnabled = 1;
inline constexpr int kDisabled = 2;
inline constexpr int kNormal = 1;

// One row of a switch's port table, as INTEGER codes.
struct PortRow {
  int port;
  int state;  // kEnabled or kDisabled
  int loopStatus;
};

// The global scalars of a switch; a model without a mode object gets none.
struct GlobalRow {
  int state = 1;
  int interval = 10;
  int recoverTime = 60;
  int mode = 2;
  bool present = true;  // false: the switch has no global objects at all
};

// Ports 1..ports, detection enabled on the odd ones, loop status normal.
std::vector<PortRow> PortTable(int ports);

// Puts into `target` the loopback objects of `deviceType`'s model holding
// `ports` and `global`, with the save object; nothing for a type the table
// does not list.
void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const std::vector<PortRow>& ports, const GlobalRow& global = {});

// Passes every request on to `inner` after showing it to `observe` (on the
// thread that sends it); when `observe` answers false, the answer is dropped
// as if none had come.
class ObservedTransport : public platform::snmp::Transport {
 public:
  using Observer =
      std::function<bool(const std::string& ip, const platform::snmp::Request& request)>;
  ObservedTransport(std::shared_ptr<platform::snmp::Transport> inner, Observer observe)
      : inner_(std::move(inner)), observe_(std::move(observe)) {}
  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    const bool answered = observe_(ip, request);
    auto response = inner_->Exchange(ip, request, timeout);
    return answered ? response : std::nullopt;
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  Observer observe_;
};

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class LoopbackPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 public:
  // What a switch of `deviceType` receives for `ports` (every row as it
  // stands) and `global`: the port requests, the global request, then the
  // save request.
  static Sent Writes(const std::string& deviceType, const std::vector<PortRow>& ports,
                     const GlobalRow& global);

 protected:
  LoopbackPageTest();

  // A switch at `ip` filled as FillSwitch says.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const std::vector<PortRow>& ports,
                                          const GlobalRow& global = {});

  // Waits (bounded) until the port reader has filled `rows` rows and From
  // and To, the global reader has shown `interval`, and both have ended.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                          const std::string& interval = "10");
};

}  // namespace kastrin::testing_page

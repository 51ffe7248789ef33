#include "testing/switches/agent_probe.h"

#include <algorithm>
#include <utility>

namespace testing_switches {
namespace {

// 1.3.6.1: below it lies everything a switch serves.
const platform::snmp::Oid kInternet = {1, 3, 6, 1};
constexpr auto kLongestWait = std::chrono::milliseconds(1000);

}  // namespace

AgentProbe::AgentProbe(std::string address, std::uint16_t port, std::string community)
    : address_(std::move(address)), community_(std::move(community)), transport_(port) {}

bool AgentProbe::Answered(std::chrono::milliseconds wait) {
  const platform::snmp::Request request{.type = platform::snmp::PduType::kGetNext,
                                        .community = community_,
                                        .bindings = {{.oid = kInternet}}};
  // Each wait grows by the sum of all earlier ones: calls of 100 ms get limits of 100, 200 and 300
  // ms, up to one second.
  const auto limit = std::min(wait + extra_, kLongestWait);
  extra_ += wait;
  return transport_.Exchange(address_, request, limit).has_value();
}

}  // namespace testing_switches

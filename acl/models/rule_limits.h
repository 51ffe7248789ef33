// The IPv4 and IPv6 rule pages' entry limits per switch model, as data: the
// access-ID label and range, the Rx-rate label and range, the highest port
// number a port list may name, and the control groups a model shows, hides
// or disables. Models are compared exactly; KVN-4420, KVN-4410 and every
// model no row names set nothing, so the page keeps what it had.
//
// A row sets only what it names: the limits carry over from the page's
// start values or an earlier activation for the rest ("not set").
//
// Any thread: constant data and pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acl/models/profile_tables.h"

namespace corvane {

enum class RulePage { kIpv4, kIpv6 };

struct NumberRange {
  int min = 0;
  int max = 0;

  friend bool operator==(const NumberRange&, const NumberRange&) = default;
};

// A page's limits. The start values are the dialog labels' own, which are
// KVN4420-10's limits.
struct RuleEntryLimits {
  std::string accessIdLabel = "Access ID(1-200)";
  std::string rxRateLabel = "Rx Rate  (1-156249)";
  NumberRange accessIds{1, 200};
  NumberRange rxRates{1, 156249};
  int portCount = 10;

  friend bool operator==(const RuleEntryLimits&, const RuleEntryLimits&) = default;
};

// What a row does to a group of controls; kKeep leaves the page's state.
enum class GroupState { kKeep, kShown, kHidden, kDisabled };

struct RuleLimitRow {
  std::string_view model;
  std::string_view accessIdLabel;  // empty: not changed
  NumberRange accessIds;
  std::string_view rxRateLabel;        // empty: not changed
  std::optional<NumberRange> rxRates;  // nothing: not set
  int portCount = 0;
  GroupState rxRateGroup = GroupState::kKeep;
  GroupState rxRateEdit = GroupState::kKeep;  // the edit alone (IPv6, CPU)
  GroupState portListGroup = GroupState::kKeep;
  GroupState replaceDscpGroup = GroupState::kKeep;
  GroupState replaceTosGroup = GroupState::kKeep;
  GroupState vlanGroup = GroupState::kKeep;
  // The Rx rate 0 is accepted besides the range (KRT4110).
  bool zeroRxRateAccepted = false;
  // IPv4, access: the protocol value fields hidden for an ICMP or IGMP
  // profile (KRT4110).
  bool protocolValuesHiddenForIcmpIgmp = false;
  // IPv4, CPU: an ICMP profile shows both protocol value fields, an IGMP
  // profile the first only (KRT4110).
  bool cpuProtocolValuesByProfile = false;
  // IPv4, CPU: every rule's port list is "0" (the group is hidden).
  bool cpuPortsZero = false;
  // The 802.1P field and its label (Ethernet, CPU).
  GroupState dot1pGroup = GroupState::kKeep;
};

// The row of `model` for `page` in `mode`; nothing when the model sets
// nothing.
[[nodiscard]] const RuleLimitRow* FindRuleLimits(RulePage page, AclMode mode,
                                                 std::string_view model);

// Sets what `row` names in `limits`, keeps the rest.
void ApplyRuleLimits(const RuleLimitRow& row, RuleEntryLimits& limits);

}  // namespace corvane

// The detail view of a pending rule on the rule confirmation page: the
// label/value rows of every pending rule of the clicked row's type whose
// access ID equals the clicked row's (the profile ID is not compared), one
// block per such rule, the block of a later rule above those of earlier
// ones. Each block begins with "Profile ID" (the clicked row's), "Access ID"
// and "Profile Type"; the view of the type, mode and model gives the rest.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "acl/apply/pending_rules.h"
#include "acl/wizard/profile_details.h"

namespace corvane {

enum class RuleDetailView {
  kEthernet,
  kIpv4,
  kIpv6,
  kPacketItems,   // KRT4110's content items
  kOffsetWindow,  // KRT4210, KRT4310
  kChunk,         // KVN4420-10, KVN4620, KRT4220
  kCpuEthernet,
  kCpuIpv4,
  kCpuIpv6,
  kCpuPacket,
};

// The view of a rule type text ("Ethernet", "IPv4", "IPv6", "Packet
// content", exactly) in the mode, for the model (exactly) where the access
// mode's view depends on it; nothing for a text, or an access model, without
// one (IPv6 on KRT4110 and KRT4210, packet content on KVN4520).
[[nodiscard]] std::optional<RuleDetailView> RuleDetailViewOf(AclMode mode,
                                                             std::string_view typeText,
                                                             std::string_view model);

// The rows of `view` for the clicked rule, from the view's hidden list.
[[nodiscard]] std::vector<DetailRow> RuleDetailRows(RuleDetailView view,
                                                    const HiddenRuleLists& lists,
                                                    std::string_view profileId,
                                                    std::string_view accessId);

}  // namespace corvane

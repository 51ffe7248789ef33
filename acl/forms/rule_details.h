// The detail view of a clicked rule: on the rule confirmation page of a
// pending rule, on the modify-rule page of a rule read from a switch. The
// label/value rows of every rule of the view's hidden list whose access ID
// equals the clicked row's (the profile ID is not compared), one block per
// such rule, the block of a later rule above those of earlier ones. Each
// block begins with "Profile ID" (the clicked row's), "Access ID" and
// "Profile Type"; the view of the type, mode and model gives the rest. The
// two pages differ in the type texts they dispatch by and show, and in the
// action of a CPU IPv4 rule: a pending rule holds its code, a rule read
// from a switch the reader's text, shown as it stands.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "acl/forms/profile_details.h"
#include "acl/staging/pending_rules.h"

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

enum class RuleDetailPage {
  kRuleConfirm,  // CACLRuleApply: pending rules
  kModifyRule,   // CACLModifyRule: rules read from a switch
};

// The view of a rule type text in the mode, for the model (exactly) where
// the access mode's view depends on it. The confirmation page's texts are
// "Ethernet", "IPv4", "IPv6", "Packet content" and it has no IPv6 view on
// KRT4110 and KRT4210; the modify-rule page's are the profile types
// ("Packet Content"). Nothing for a text, or an access model, without a
// view (packet content on KVN4520).
[[nodiscard]] std::optional<RuleDetailView> RuleDetailViewOf(RuleDetailPage page, AclMode mode,
                                                             std::string_view typeText,
                                                             std::string_view model);

// The rows of `view` on `page` for the clicked rule, from the view's hidden
// list.
[[nodiscard]] std::vector<DetailRow> RuleDetailRows(RuleDetailPage page, RuleDetailView view,
                                                    const HiddenRuleLists& lists,
                                                    std::string_view profileId,
                                                    std::string_view accessId);

}  // namespace corvane

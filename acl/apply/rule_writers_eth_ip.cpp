// The binding tables of the Ethernet, IPv4 and IPv6 rule writers.
#include "acl/apply/rule_writers.h"

namespace corvane {

std::span<const RuleBinding> EthernetIpRuleBindings(RuleWriterId /*writer*/,
                                                    std::string_view /*model*/) {
  return {};
}

}  // namespace corvane

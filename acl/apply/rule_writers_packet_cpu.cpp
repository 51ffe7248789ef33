// The binding tables of the packet content and CPU rule writers.
#include "acl/apply/rule_writers.h"

namespace corvane {

std::span<const RuleBinding> PacketCpuRuleBindings(RuleWriterId /*writer*/,
                                                   std::string_view /*model*/) {
  return {};
}

}  // namespace corvane

// The Ethernet rule page's entry limits per switch model, as data, in the
// row form the other rule pages use (RuleLimitRow): the access-ID and
// Rx-rate labels and ranges, the port count, and the control groups a model
// shows, hides or disables. Models are compared exactly; KVN-4420, KVN-4410
// and every model no row names set nothing, so the page keeps what it had.
//
// Any thread: constant data and a pure lookup.
#pragma once

#include <string_view>

#include "acl/models/rule_limits.h"

namespace corvane {

// The Ethernet page's row of `model` in `mode`; nothing when the model sets
// nothing. Apply it with ApplyRuleLimits.
[[nodiscard]] const RuleLimitRow* FindEthernetRuleLimits(AclMode mode, std::string_view model);

}  // namespace corvane

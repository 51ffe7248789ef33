// What the rule profile selection page hands on to the rule pages: the
// chosen profile's fields, copied into ACLWizardState by the profile's type
// text. One table says, per type, which data list holds the profile, which
// matching row counts (the first, or the last for IPv4) and which of its
// columns go where. A packet content profile hands on its ID only.
//
// Any thread; pure function on the rows given.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "acl/switch/profile_readers.h"
#include "acl/wizard/wizard_state.h"

namespace corvane {

using DataRows = std::vector<std::vector<std::string>>;

// Copies the profile `id` of type `typeText` ("Ethernet", "IPv4", "IPv6",
// "Packet Content", exactly) from the rows `rowsOf` gives for its kind (data
// list column 0 the profile ID) into `state`. With no matching row, or
// another type text, nothing is written and false is returned.
[[nodiscard]] bool HandOffRuleProfile(std::string_view typeText, const std::string& id,
                                      const std::function<DataRows(ProfileKind)>& rowsOf,
                                      ACLWizardState& state);

}  // namespace corvane

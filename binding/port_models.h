// The switch models the binding port page serves: per model the port
// binding table's columns (port, binding state, zero-IP state), the port
// security table's columns (port, state), and which binding states its
// state box offers.
#pragma once

#include <span>
#include <string_view>

namespace tessmar {

// The binding states a model's state box offers.
enum class StateEntries {
  kThree,      // "Enabled(Strict)", "Disabled", "Enabled(Loose)"; zero IP settable
  kTwo,        // "Enabled", "Disabled"; zero IP not settable
  kUnchanged,  // a model without columns: the boxes stay as they are
};

struct PortBindingModel {
  std::string_view deviceType;    // compared exactly with the device type
  std::string_view portColumn;    // INTEGER: the port number
  std::string_view stateColumn;   // INTEGER: 2 enabled (strict), 3 disabled, 4 loose
  std::string_view zeroIpColumn;  // INTEGER; empty for a model without zero-IP setting
  std::string_view portSecurityPortColumn;
  std::string_view portSecurityStateColumn;  // INTEGER: 2 enabled, 3 disabled
  StateEntries entries;
  // The text a binding state of 2 reads as.
  std::string_view enabledText;
  // The zero-IP value that reads "Enabled" (any other reads "Disabled").
  std::string_view zeroIpEnabledValue;

  [[nodiscard]] constexpr bool HasOids() const { return !portColumn.empty(); }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const PortBindingModel> PortBindingModels();

}  // namespace tessmar

/*
 * Holds the model table as a constexpr array and hands it out as a span. Most entries share the
 * standard binding port columns and differ in port-security columns, offered states, enabled text
 * and zero-IP value.
 */
#include "binding/port_models.h"

namespace tessmar {
namespace {

// The binding port table most models share, and its columns.
constexpr std::string_view kStandardPort = "1.3.6.1.4.1.171.12.23.3.2.1.1";
constexpr std::string_view kStandardState = "1.3.6.1.4.1.171.12.23.3.2.1.2";
constexpr std::string_view kStandardZeroIp = "1.3.6.1.4.1.171.12.23.3.2.1.3";

// Three-state models read state 2 as kStrict, and two-state models as kEnabled.
constexpr std::string_view kStrict = "Enabled(Strict)";
constexpr std::string_view kEnabled = "Enabled";
// Most models keep zero IP enabled as 1; KRT4210 as 2.
constexpr std::string_view kZeroIpOne = "1";
constexpr std::string_view kZeroIpTwo = "2";

// A model the table lists without columns.
constexpr PortBindingModel NoOids(std::string_view deviceType) {
  // An empty port column makes HasOids false, and kUnchanged leaves the boxes as they are; text
  // and zero-IP value are filled only to complete the row.
  return {deviceType, {}, {}, {}, {}, {}, StateEntries::kUnchanged, kStrict, kZeroIpOne};
}

// Searched in this order; device types match exactly, so names differing only by a hyphen are
// separate rows. The row with an empty zero-IP column has no zero-IP setting.
constexpr PortBindingModel kModels[] = {
    {"KVN4420-10", kStandardPort, kStandardState, kStandardZeroIp,
     "1.3.6.1.4.1.171.11.101.1.2.7.1.1.1", "1.3.6.1.4.1.171.11.101.1.2.7.1.1.4",
     StateEntries::kThree, kStrict, kZeroIpOne},
    NoOids("KVN-4420"),
    {"KVN4520",
     kStandardPort,
     kStandardState,
     {},
     "1.3.6.1.4.1.171.11.70.1.2.7.1.1.1",
     "1.3.6.1.4.1.171.11.70.1.2.7.1.1.4",
     StateEntries::kTwo,
     kEnabled,
     kZeroIpOne},
    // Reads its zero-IP column but offers no zero-IP setting.
    {"KVN4620", kStandardPort, kStandardState, kStandardZeroIp, "1.3.6.1.4.1.171.11.70.5.2.7.1.1.1",
     "1.3.6.1.4.1.171.11.70.5.2.7.1.1.4", StateEntries::kTwo, kEnabled, kZeroIpOne},
    NoOids("KVN-4410"),
    {"KRT4110", kStandardPort, kStandardState, kStandardZeroIp,
     "1.3.6.1.4.1.171.11.63.6.2.15.1.1.1", "1.3.6.1.4.1.171.11.63.6.2.15.1.1.4",
     StateEntries::kThree, kStrict, kZeroIpOne},
    {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.7.1.1.1", "1.3.6.1.4.1.171.11.64.1.2.7.1.1.2",
     "1.3.6.1.4.1.171.11.64.1.2.7.1.1.3", "1.3.6.1.4.1.171.11.64.1.2.14.1.1.1",
     "1.3.6.1.4.1.171.11.64.1.2.14.1.1.4", StateEntries::kThree, kStrict, kZeroIpTwo},
    {"KRT4310", kStandardPort, kStandardState, kStandardZeroIp,
     "1.3.6.1.4.1.171.11.69.1.2.14.1.1.1", "1.3.6.1.4.1.171.11.69.1.2.14.1.1.4",
     StateEntries::kThree, kStrict, kZeroIpOne},
    {"KRT4220", kStandardPort, kStandardState, kStandardZeroIp,
     "1.3.6.1.4.1.171.11.105.1.2.7.1.1.1", "1.3.6.1.4.1.171.11.105.1.2.7.1.1.4",
     StateEntries::kThree, kStrict, kZeroIpOne},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const PortBindingModel> PortBindingModels() {
  return kModels;
}

}  // namespace tessmar

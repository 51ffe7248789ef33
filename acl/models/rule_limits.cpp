/*
 * Keeps, for each of the two rule pages and each ACL mode, a constant table of RuleLimitRow
 * entries per model, and finds a model's row for the page to apply. TableOf picks one of the four
 * tables, FindRuleLimits searches it by model through FindRowOfModel, and ApplyRuleLimits hands a
 * found row to ApplyRowLimits. A caller therefore finds a row first and then applies it to the
 * page's RuleEntryLimits. Four rows of the IPv6 CPU table are copies of IPv6 access rows, taken by
 * position, so those models have the same IPv6 limits in both modes.
 */
#include "acl/models/rule_limits.h"

#include <array>
#include <span>

#include "acl/models/model_limit_rows.h"

namespace corvane {
namespace {

using enum GroupState;

// IPv4 page, access-profile ACL. KVN4520 accepts 1 to 128, as its label
// says and as its IPv6 page accepts.
constexpr std::array<RuleLimitRow, 7> kIpv4Access = {{
    {.model = "KVN4420-10",
     .accessIdLabel = "Access ID(1-200)",
     .accessIds = {1, 200},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 10,
     .replaceTosGroup = kHidden},
    {.model = "KVN4520",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 24,
     .replaceTosGroup = kHidden,
     .vlanGroup = kDisabled},
    {.model = "KVN4620",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 50,
     .replaceTosGroup = kHidden},
    {.model = "KRT4110",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .rxRateLabel = "Rx Rate(0 or 64-1024000)",
     .rxRates = kWideRxRates,
     .portCount = 26,
     .replaceTosGroup = kHidden,
     .zeroRxRateAccepted = true,
     .protocolValuesHiddenForIcmpIgmp = true},
    {.model = "KRT4210",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 26,
     .rxRateGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4310",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 28,
     .rxRateGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4220",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-15624)",
     .rxRates = kNamedRxRates,
     .portCount = 28,
     .replaceTosGroup = kShown},
}};

// IPv4 page, CPU ACL (the page hides Replace ToS after the row, for every
// model). KVN4520's label says the range it accepts, 1 to 100.
constexpr std::array<RuleLimitRow, 7> kIpv4Cpu = {{
    {.model = "KVN4420-10",
     .accessIdLabel = "Access ID(1-200)",
     .accessIds = {1, 200},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 10},
    {.model = "KVN4520",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 24},
    {.model = "KVN4620",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .portCount = 50},
    {.model = "KRT4110",
     .accessIdLabel = "Access ID(1-5)",
     .accessIds = {1, 5},
     .portCount = 26,
     .zeroRxRateAccepted = true,
     .cpuProtocolValuesByProfile = true},
    {.model = "KRT4210",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 26,
     .portListGroup = kHidden,
     .cpuPortsZero = true},
    {.model = "KRT4310",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 28,
     .portListGroup = kHidden,
     .cpuPortsZero = true},
    {.model = "KRT4220",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 28},
}};

// IPv6 page, access-profile ACL. KRT4310 accepts 1 to 65535, as its label
// says.
constexpr std::array<RuleLimitRow, 7> kIpv6Access = {{
    {.model = "KVN4420-10",
     .accessIdLabel = "Access ID(1-200)",
     .accessIds = {1, 200},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 10,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KVN4520",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 24,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KVN4620",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-156249)",
     .rxRates = kRxRates,
     .portCount = 50,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4110",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .rxRateLabel = "Rx Rate(0 or 64-1024000)",
     .rxRates = kWideRxRates,
     .portCount = 26,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden,
     .zeroRxRateAccepted = true},
    {.model = "KRT4210",
     .accessIdLabel = "Access ID(0-65535)",
     .accessIds = {0, 65535},
     .portCount = 26,
     .rxRateGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4310",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 28,
     .rxRateGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4220",
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate(1-15624)",
     .rxRates = kNamedRxRates,
     .portCount = 28,
     .replaceDscpGroup = kShown,
     .replaceTosGroup = kShown},
}};

// IPv6 page, CPU ACL.
constexpr std::array<RuleLimitRow, 7> kIpv6Cpu = {{
    kIpv6Access[0],
    {.model = "KVN4520",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 24,
     .rxRateEdit = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KVN4620",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 50,
     .rxRateEdit = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    kIpv6Access[3],
    kIpv6Access[4],
    kIpv6Access[5],
    {.model = "KRT4220",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 28,
     .rxRateGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
}};

// The IPv6 CPU table copies kIpv6Access entries 0, 3, 4 and 5 by position. Reordering kIpv6Access
// therefore changes which model those CPU entries describe; each copy carries its own model text
// with it.
std::span<const RuleLimitRow> TableOf(RulePage page, AclMode mode) {
  if (page == RulePage::kIpv4)
    return mode == AclMode::kAccess ? std::span(kIpv4Access) : std::span(kIpv4Cpu);
  // Any page other than kIpv4 falls through to the IPv6 tables.
  return mode == AclMode::kAccess ? std::span(kIpv6Access) : std::span(kIpv6Cpu);
}

}  // namespace

const RuleLimitRow* FindRuleLimits(RulePage page, AclMode mode, std::string_view model) {
  // For example, kIpv6 in kCpu mode searches kIpv6Cpu. A copied entry there gives exactly the
  // limits its model has on the IPv6 access page.
  return FindRowOfModel(TableOf(page, mode), model);
}

void ApplyRuleLimits(const RuleLimitRow& row, RuleEntryLimits& limits) {
  // Only forwards the row, so ApplyRowLimits decides what a kKeep group, an empty label or an
  // empty rxRates does to `limits`.
  ApplyRowLimits(row, limits);
}

}  // namespace corvane

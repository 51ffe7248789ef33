/*
 * Keeps the Ethernet rule page's per-model limits as two constexpr tables of seven RuleLimitRow
 * rows each, one for the access-profile ACL and one for the CPU ACL, and picks between them by
 * mode. The KRT4110 row is one shared constant and the KVN4420-10 CPU row is a copy of its access
 * row, so both models are identical in the two modes. A row sets only the fields it names and the
 * rest take RuleLimitRow's defaults: KRT4210 and KRT4310 carry no Rx label or range, and the CPU
 * rows of KVN4520 and KVN4620 give a range without a label. Lookups return pointers into these
 * static tables, valid for the program's life.
 */
#include "acl/models/ethernet_rule_limits.h"

#include <array>
#include <span>

#include "acl/models/model_limit_rows.h"

namespace corvane {
namespace {

using enum GroupState;

// KRT4110 is the same in both modes.
constexpr RuleLimitRow kKrt4110 = {.model = "KRT4110",
                                   .accessIdLabel = "Access ID(1-65535)",
                                   .accessIds = {1, 65535},
                                   .rxRateLabel = "Rx Rate(0 or 64-1024000)",
                                   .rxRates = kWideRxRates,
                                   .portCount = 26,
                                   .replaceDscpGroup = kHidden,
                                   .replaceTosGroup = kHidden,
                                   .zeroRxRateAccepted = true};

// Access-profile ACL. KVN4520 accepts 1 to 128, as its label says and as
// its other rule pages accept.
constexpr std::array<RuleLimitRow, 7> kAccess = {{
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
    kKrt4110,
    {.model = "KRT4210",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 26,
     .rxRateGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KRT4310",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 28,
     .rxRateGroup = kHidden,
     .replaceDscpGroup = kShown,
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

// CPU ACL. KRT4210 and KRT4310 hide the port list: every rule's port list
// is "0".
constexpr std::array<RuleLimitRow, 7> kCpu = {{
    kAccess[0],
    {.model = "KVN4520",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .rxRates = kRxRates,
     .portCount = 24,
     .rxRateEdit = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
    {.model = "KVN4620",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .rxRates = kRxRates,
     .portCount = 50,
     .rxRateEdit = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden,
     .dot1pGroup = kDisabled},
    kKrt4110,
    {.model = "KRT4210",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 26,
     .rxRateGroup = kHidden,
     .portListGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden,
     .cpuPortsZero = true},
    {.model = "KRT4310",
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .portCount = 28,
     .rxRateGroup = kHidden,
     .portListGroup = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden,
     .cpuPortsZero = true},
    {.model = "KRT4220",
     .accessIdLabel = "Access ID(1-100)",
     .accessIds = {1, 100},
     .portCount = 28,
     .rxRateEdit = kHidden,
     .replaceDscpGroup = kHidden,
     .replaceTosGroup = kHidden},
}};

}  // namespace

// Exact, first-match search: FindEthernetRuleLimits(AclMode::kCpu, "KRT4310") gives the CPU row
// with the port list hidden and IDs 1 to 65535, while "krt4310" or "KVN-4420" gives null.
const RuleLimitRow* FindEthernetRuleLimits(AclMode mode, std::string_view model) {
  // Every mode other than kAccess reads the CPU table. std::span deduces a fixed extent of 7 from
  // each array, and the conditional needs both arms to have one type, so the two tables must keep
  // the same row count for this line to compile.
  return FindRowOfModel(mode == AclMode::kAccess ? std::span(kAccess) : std::span(kCpu), model);
}

}  // namespace corvane

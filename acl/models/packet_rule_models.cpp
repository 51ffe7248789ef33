/*
 * Holds the packet content rule page's per-model rows in two constexpr tables, six access rows
 * with no KVN4520 and seven CPU rows built through Cpu, and picks between them by mode. Lookups
 * are exact first-match searches returning pointers into the static tables. Applying a row goes
 * through the shared ApplyRowLimits, which always overwrites the ID range and port count but keeps
 * the page's labels and Rx range where the row leaves them empty or unset.
 */
#include "acl/models/packet_rule_models.h"

#include <array>
#include <span>

#include "acl/models/model_limit_rows.h"

namespace corvane {
namespace {

// Shared by KRT4110's access row and the start limits, so both show the same label.
constexpr std::string_view kWideRxRateLabel = "Rx Rate(0 or 64-1024000)";

// Access-profile ACL. KRT4110's layout names no Rx range; its label's range
// (with 0) is the one the Ethernet rule page enforces for the model, so the
// page enforces it too. KRT4210 and KRT4310 hide the Rx rate: the range
// carries over.
constexpr std::array<PacketRuleModel, 6> kAccessModels = {{
    {.model = "KVN4420-10",
     .form = PacketRuleForm::kChunk,
     .portCount = 10,
     .accessIdLabel = "Access ID(1-200)",
     .accessIds = {1, 200},
     .rxRateLabel = "Rx Rate (1-156249)",
     .rxRates = kRxRates,
     .reset = PacketReset::kWindow},
    {.model = "KVN4620",
     .form = PacketRuleForm::kChunk,
     .portCount = 50,
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate (1-156249)",
     .rxRates = kRxRates,
     .priorityInRow = false,
     .reset = PacketReset::kItem},
    {.model = "KRT4220",
     .form = PacketRuleForm::kNamedChunk,
     .portCount = 28,
     .accessIdLabel = "Access ID(1-128)",
     .accessIds = {1, 128},
     .rxRateLabel = "Rx Rate (1-15624)",
     .rxRates = kNamedRxRates,
     .reset = PacketReset::kItem},
    {.model = "KRT4110",
     .form = PacketRuleForm::kItems,
     .portCount = 26,
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .rxRateLabel = kWideRxRateLabel,
     .rxRates = kWideRxRates,
     .zeroRxRateAccepted = true,
     .reset = PacketReset::kItem},
    {.model = "KRT4210",
     .form = PacketRuleForm::kWindow,
     .portCount = 26,
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .reset = PacketReset::kWindow},
    {.model = "KRT4310",
     .form = PacketRuleForm::kWindow,
     .portCount = 28,
     .accessIdLabel = "Access ID(1-65535)",
     .accessIds = {1, 65535},
     .reset = PacketReset::kWindow,
     .windowShowsOddColumnsOnly = true},
}};

// CPU ACL: the seven ACL models, every one in the CPU form.
constexpr PacketRuleModel Cpu(std::string_view model, int ports, std::string_view label,
                              NumberRange ids, bool portsHidden = false) {
  // Cpu fixes the form and the window reset and names no Rx label or range, so applying a CPU row
  // keeps the page's Rx limits.
  return {.model = model,
          .form = PacketRuleForm::kCpu,
          .portCount = ports,
          .accessIdLabel = label,
          .accessIds = ids,
          .reset = PacketReset::kWindow,
          .portsHidden = portsHidden};
}
constexpr std::array<PacketRuleModel, 7> kCpuModels = {{
    Cpu("KVN4420-10", 10, "Access ID(1-200)", {1, 200}),
    Cpu("KVN4520", 24, "Access ID(1-200)", {1, 200}),
    Cpu("KVN4620", 50, "Access ID(1-100)", {1, 100}),
    Cpu("KRT4110", 26, "Access ID(1-5)", {1, 5}),
    Cpu("KRT4210", 26, "Access ID(1-65535)", {1, 65535}, true),
    Cpu("KRT4310", 28, "Access ID(1-65535)", {1, 65535}, true),
    Cpu("KRT4220", 28, "Access ID(1-100)", {1, 100}),
}};

}  // namespace

RuleEntryLimits PacketRuleStartLimits() {
  return {.accessIdLabel = "Access ID(1-200)",
          .rxRateLabel = std::string(kWideRxRateLabel),
          .accessIds = {1, 200},
          .rxRates = kWideRxRates,
          .portCount = 10};
}

const PacketRuleModel* FindPacketRuleModel(AclMode mode, std::string_view model) {
  // KVN4520 in access mode finds nothing, so the page keeps its limits; in CPU mode it finds a
  // 24-port row with IDs 1 to 200.
  if (mode == AclMode::kAccess)
    return FindRowOfModel(std::span(kAccessModels), model);
  return FindRowOfModel(std::span(kCpuModels), model);
}

// Applying KRT4210's access row to the start limits sets IDs 1 to 65535, 26 ports and its ID
// label, but keeps the Rx label and the range 64 to 1024000, which the row leaves open.
void ApplyPacketRuleLimits(const PacketRuleModel& row, RuleEntryLimits& limits) {
  ApplyRowLimits(row, limits);
}

}  // namespace corvane

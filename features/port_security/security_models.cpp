#include "features/port_security/security_models.h"

namespace velloc {
namespace {

using framework::kSaveKrt4210;
using framework::kSaveStandard;
// The KVN4620 family keeps its configuration through an object of its own,
// which the other pages of that model write with this request too.
using framework::kSaveKvn4620;

// The binding port table most models share.
constexpr std::string_view kStandardBinding = "1.3.6.1.4.1.171.12.23.3.2.1";

// Bounds of the maximum learning entry and the labels that state them.
constexpr int kBound16 = 16;
constexpr int kBound64 = 64;
constexpr int kBound65535 = 65535;
constexpr std::string_view kLabel16 = "Max Learning Address (0-16)";
constexpr std::string_view kLabel64 = "Max Learning Address (0-64)";
constexpr std::string_view kLabel65535 = "Max Learning Address (0-65535)";

// Column numbers of the two tables.
constexpr std::string_view kPortIndexColumn = ".1";
constexpr std::string_view kMaxLearningColumn = ".2";
constexpr std::string_view kLockModeColumn = ".3";
constexpr std::string_view kAdminStateColumn = ".4";
constexpr std::string_view kBindingPortColumn = ".1";
constexpr std::string_view kBindingStateColumn = ".2";

// A model the table lists without port security OIDs.
constexpr SecurityModel NoOids(std::string_view deviceType) {
  return {deviceType, {}, {}, {}, {}, {}, 0};
}

constexpr SecurityModel kModels[] = {
    {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.7.1.1", "1.3.6.1.4.1.171.11.101.1.2.7.3.0",
     kStandardBinding, kSaveStandard, kLabel64, kBound64},
    NoOids("KVN-4420"),
    {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.7.1.1", "1.3.6.1.4.1.171.11.70.1.2.7.3.0",
     kStandardBinding, kSaveStandard, kLabel16, kBound16},
    // The trap/log state follows the family: beside a table at .2.7.1.1 the
    // state is .2.7.3.0 (KVN4420-10, KVN4520, KRT4220).
    {"KVN4620", "1.3.6.1.4.1.171.11.70.5.2.7.1.1", "1.3.6.1.4.1.171.11.70.5.2.7.3.0",
     kStandardBinding, kSaveKvn4620, kLabel16, kBound16},
    NoOids("KVN-4410"),
    {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.15.1.1", "1.3.6.1.4.1.171.11.63.6.2.15.2.0",
     kStandardBinding, kSaveStandard, kLabel16, kBound16},
    {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.14.1.1", "1.3.6.1.4.1.171.11.64.1.2.14.2.0",
     "1.3.6.1.4.1.171.11.64.1.2.7.1.1", kSaveKrt4210, kLabel64, kBound64},
    {"KRT4310", "1.3.6.1.4.1.171.11.69.1.2.14.1.1", "1.3.6.1.4.1.171.11.69.1.2.14.2.0",
     kStandardBinding, kSaveStandard, kLabel65535, kBound65535},
    {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.7.1.1", "1.3.6.1.4.1.171.11.105.1.2.7.3.0",
     kStandardBinding, kSaveStandard, kLabel64, kBound64},
};

std::string Column(std::string_view entry, std::string_view column) {
  return std::string(entry) + std::string(column);
}

}  // namespace

std::span<const SecurityModel> SecurityModels() {
  return kModels;
}

SecurityOids OidsOf(const SecurityModel& model) {
  if (!model.HasOids())
    return {};
  return {.portIndexColumn = Column(model.securityEntry, kPortIndexColumn),
          .maxLearningColumn = Column(model.securityEntry, kMaxLearningColumn),
          .lockModeColumn = Column(model.securityEntry, kLockModeColumn),
          .adminStateColumn = Column(model.securityEntry, kAdminStateColumn),
          .trapLogOid = std::string(model.trapLogOid),
          .bindingPortColumn = Column(model.bindingEntry, kBindingPortColumn),
          .bindingStateColumn = Column(model.bindingEntry, kBindingStateColumn)};
}

}  // namespace velloc

/*
 * Holds the table of switch models the loopback page can serve: each row gives the prefix of the
 * model's global scalars, the prefix of its port table entry, whether it has a mode object, and
 * its save request. LoopbackModels hands out the table in search order. OidsOf turns one row into
 * the full object names by appending fixed suffixes. For example, the KRT4310 row gives the global
 * state "1.3.6.1.4.1.171.12.41.1.1.0" and the port state column "1.3.6.1.4.1.171.12.41.3.1.1.2".
 */
#include "features/loopback_detection/loopback_models.h"

namespace kastrin {
namespace {

// The KRT4210 saves with its own value, every other model with the standard one.
constexpr framework::SaveRequest kSave = framework::kSaveStandard;
constexpr framework::SaveRequest kSaveKrt4210 = framework::kSaveKrt4210;

// Named flags for the hasMode field, so that each table row reads as with or without a mode.
constexpr bool kWithMode = true;
constexpr bool kWithoutMode = false;

// Most models keep the loopback objects below one private prefix P: the
// globals in P.1, the port table in P.2.1.1. The KRT4310 uses the common
// loopback MIB instead.
constexpr LoopbackModel kModels[] = {
    {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.18.1", "1.3.6.1.4.1.171.11.101.1.2.18.2.1.1",
     kWithMode, kSave},
    {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.18.1", "1.3.6.1.4.1.171.11.70.1.2.18.2.1.1", kWithMode,
     kSave},
    {"KVN4530", "1.3.6.1.4.1.171.11.70.2.2.18.1", "1.3.6.1.4.1.171.11.70.2.2.18.2.1.1", kWithMode,
     kSave},
    {"KVN4520P", "1.3.6.1.4.1.171.11.70.7.2.18.1", "1.3.6.1.4.1.171.11.70.7.2.18.2.1.1", kWithMode,
     kSave},
    {"KVN4540", "1.3.6.1.4.1.171.11.70.3.2.18.1", "1.3.6.1.4.1.171.11.70.3.2.18.2.1.1", kWithMode,
     kSave},
    {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.21.1", "1.3.6.1.4.1.171.11.63.6.2.21.2.1.1",
     kWithoutMode, kSave},
    {"KRT4110P", "1.3.6.1.4.1.171.11.63.7.2.21.1", "1.3.6.1.4.1.171.11.63.7.2.21.2.1.1",
     kWithoutMode, kSave},
    {"KRT4120", "1.3.6.1.4.1.171.11.63.8.2.21.1", "1.3.6.1.4.1.171.11.63.8.2.21.2.1.1",
     kWithoutMode, kSave},
    {"KRT4120P", "1.3.6.1.4.1.171.11.63.9.2.21.1", "1.3.6.1.4.1.171.11.63.9.2.21.2.1.1",
     kWithoutMode, kSave},
    {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.12.1", "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1", kWithMode,
     kSaveKrt4210},
    {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.18.1", "1.3.6.1.4.1.171.11.105.1.2.18.2.1.1", kWithMode,
     kSave},
    {"KRT4310", "1.3.6.1.4.1.171.12.41.1", "1.3.6.1.4.1.171.12.41.3.1.1", kWithMode, kSave},
};

// This is plain concatenation, so the suffix must carry its own leading dot.
std::string Below(std::string_view base, std::string_view suffix) {
  return std::string(base) + std::string(suffix);
}

}  // namespace

std::span<const LoopbackModel> LoopbackModels() {
  return kModels;
}

// The mode name stays empty when the model has no mode, and GlobalRequest tests that emptiness to
// leave the mode out. The loop status is column 4; column 3 is skipped.
LoopbackOids OidsOf(const LoopbackModel& model) {
  return {.globalState = Below(model.globalGroup, ".1.0"),
          .interval = Below(model.globalGroup, ".2.0"),
          .recoverTime = Below(model.globalGroup, ".3.0"),
          .mode = model.hasMode ? Below(model.globalGroup, ".4.0") : std::string(),
          .portIndex = Below(model.portEntry, ".1"),
          .portState = Below(model.portEntry, ".2"),
          .loopStatus = Below(model.portEntry, ".4")};
}

}  // namespace kastrin

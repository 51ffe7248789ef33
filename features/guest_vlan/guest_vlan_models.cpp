#include "features/guest_vlan/guest_vlan_models.h"

#include "framework/conversions/hex_bytes.h"

namespace solvane {
namespace {

// The guest VLAN objects, the same on every model that has them.
constexpr std::string_view kGuestVlanName = "1.3.6.1.4.1.171.12.30.1.1";
constexpr std::string_view kGuestVlanPorts = "1.3.6.1.4.1.171.12.30.1.2";
constexpr std::string_view kGuestVlanState = "1.3.6.1.4.1.171.12.30.1.3";

// The one instance of a scalar object.
constexpr std::string_view kScalarInstance = ".0";

using framework::kSaveKrt4210;
using framework::kSaveKvn4620;
using framework::kSaveStandard;

// Bitmap widths the page makes, in bytes.
constexpr std::size_t kPorts32 = framework::kBitmapBytes4;
constexpr std::size_t kPorts128 = framework::kBitmapBytes96;

// A model with the guest VLAN objects.
constexpr GuestVlanModel WithOids(std::string_view deviceType, framework::SaveRequest save,
                                  int portCount, std::size_t bitmapBytes) {
  return {deviceType, kGuestVlanName, kGuestVlanPorts, kGuestVlanState,
          save,       portCount,      bitmapBytes};
}

// A model the table lists without guest VLAN objects.
constexpr GuestVlanModel NoOids(std::string_view deviceType) {
  return {deviceType, {}, {}, {}, {}, 0, kPorts32};
}

constexpr GuestVlanModel kModels[] = {
    WithOids("KVN4420-10", kSaveStandard, 10, kPorts32),
    NoOids("KVN-4420"),
    NoOids("KVN-4510"),
    WithOids("KVN4620", kSaveKvn4620, 50, kPorts128),
    NoOids("KVN-4410"),
    NoOids("KRT-4110"),
    WithOids("KRT4210", kSaveKrt4210, 26, kPorts32),
    WithOids("KRT4310", kSaveStandard, 28, kPorts32),
    WithOids("KRT4220", kSaveStandard, 28, kPorts32),
};

}  // namespace

std::span<const GuestVlanModel> GuestVlanModels() {
  return kModels;
}

std::string ScalarInstance(std::string_view oid) {
  return std::string(oid).append(kScalarInstance);
}

}  // namespace solvane

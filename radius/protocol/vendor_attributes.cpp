#include "radius/protocol/vendor_attributes.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "radius/protocol/radius_constants.h"

namespace ixtora {
namespace {

// One sub-attribute: its vendor sub-type and the profile field that feeds it
// (exactly one of the two members is set). The rows are in wire order.
struct VendorField {
  std::uint8_t sub_type;
  std::int32_t UserProfile::*integer;
  std::string UserProfile::*text;
};

constexpr std::array<VendorField, 8> kVendorFields = {{
    {4, &UserProfile::priority_8021, nullptr},
    {2, &UserProfile::ingress_bandwidth, nullptr},
    {3, &UserProfile::egress_bandwidth, nullptr},
    {1, &UserProfile::user_level, nullptr},
    {10, nullptr, &UserProfile::vlan_name},
    {11, nullptr, &UserProfile::vlan_id},
    {13, nullptr, &UserProfile::acl_rule},
    {12, nullptr, &UserProfile::acl_profile},
}};

constexpr std::int32_t kLeftOutInteger = 65535;
constexpr std::string_view kLeftOutText = "65535";

// Vendor-Specific value (RFC 2865 section 5.26): vendor id, then one
// sub-attribute of sub-type, length and data. It fills the front of a
// buffer of an attribute's greatest size (a vector grown by insert from its
// six header bytes is what GCC 12 misread as a write past its end); `data`
// holds at most kMaxAttributeValue - kVendorHeaderSize bytes.
constexpr std::size_t kVendorHeaderSize = 6;
using VendorBuffer = std::array<std::uint8_t, kMaxAttributeValue>;

std::span<const std::uint8_t> VendorValue(std::uint8_t sub_type, std::span<const std::uint8_t> data,
                                          VendorBuffer& buffer) {
  buffer[0] = static_cast<std::uint8_t>(kVendorId >> 24);
  buffer[1] = static_cast<std::uint8_t>(kVendorId >> 16);
  buffer[2] = static_cast<std::uint8_t>(kVendorId >> 8);
  buffer[3] = static_cast<std::uint8_t>(kVendorId);
  buffer[4] = sub_type;
  buffer[5] = static_cast<std::uint8_t>(data.size() + 2);
  std::copy(data.begin(), data.end(), buffer.begin() + kVendorHeaderSize);
  return std::span(buffer).first(kVendorHeaderSize + data.size());
}

}  // namespace

bool AppendVendorAttributes(const UserProfile& profile, ReplyWriter& reply) {
  VendorBuffer buffer;
  for (const VendorField& field : kVendorFields) {
    std::span<const std::uint8_t> value;
    if (field.integer != nullptr) {
      const std::int32_t number = profile.*field.integer;
      if (number == kLeftOutInteger)
        continue;
      const auto low = static_cast<std::uint16_t>(number);
      const std::uint8_t data[4] = {0, 0, static_cast<std::uint8_t>(low >> 8),
                                    static_cast<std::uint8_t>(low)};
      value = VendorValue(field.sub_type, data, buffer);
    } else {
      const std::string& text = profile.*field.text;
      if (text == kLeftOutText)
        continue;
      // A sub-attribute holds at most 253 - 6 bytes of text.
      const std::size_t n = std::min(text.size(), kMaxAttributeValue - kVendorHeaderSize);
      value = VendorValue(field.sub_type, {reinterpret_cast<const std::uint8_t*>(text.data()), n},
                          buffer);
    }
    if (!reply.Append(attribute_type::kVendorSpecific, value))
      return false;
  }
  return true;
}

}  // namespace ixtora

#include "radius/protocol/radius_packet.h"

#include <cstring>

namespace ixtora {

std::size_t LengthField(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < 4)
    return 0;
  return (static_cast<std::size_t>(datagram[2]) << 8) | datagram[3];
}

std::optional<PacketView> ParsePacket(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kHeaderSize || datagram.size() > kMaxPacketSize)
    return std::nullopt;
  if (LengthField(datagram) != datagram.size())
    return std::nullopt;

  PacketView view;
  view.bytes_ = datagram;
  std::size_t at = kHeaderSize;
  const std::size_t end = datagram.size();
  while (at < end) {
    const std::uint8_t type = datagram[at];
    if (type == 0 || type == 255) {
      // Zero padding after the last attribute, or the reserved type 255,
      // ends the walk without making the packet malformed, even as a lone
      // last byte with no Length after it.
      view.walk_end_ = AttributeWalkEnd::kReservedType;
      break;
    }
    if (end - at < 2) {
      view.walk_end_ = AttributeWalkEnd::kMalformed;
      break;
    }
    const std::uint8_t length = datagram[at + 1];
    if (length < 2 || length > end - at) {
      view.walk_end_ = AttributeWalkEnd::kMalformed;
      break;
    }
    if (type != attribute_type::kVendorSpecific) {
      view.last_[type] = AttributeSlot{at, length};
    }
    ++view.counts_[type];
    at += length;
  }
  return view;
}

std::optional<std::span<const std::uint8_t>> PacketView::Value(std::uint8_t type) const {
  const AttributeSlot slot = last_[type];
  if (!slot.present())
    return std::nullopt;
  return bytes_.subspan(slot.offset + 2, slot.length - 2u);
}

std::span<const std::uint8_t> PacketView::JoinEapMessage(
    std::span<std::uint8_t, kMaxPacketSize> into) const {
  // Walk again over the attributes the parse accepted; it stopped at the same
  // place, so the same bounds hold.
  std::size_t joined = 0;
  std::size_t at = kHeaderSize;
  const std::size_t end = bytes_.size();
  while (at + 2 <= end) {
    const std::uint8_t type = bytes_[at];
    const std::uint8_t length = bytes_[at + 1];
    if (type == 0 || type == 255 || length < 2 || length > end - at)
      break;
    if (type == attribute_type::kEapMessage) {
      std::memcpy(into.data() + joined, bytes_.data() + at + 2, length - 2u);
      joined += length - 2u;
    }
    at += length;
  }
  return std::span<const std::uint8_t>(into.data(), joined);
}

}  // namespace ixtora

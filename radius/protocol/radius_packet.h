// A checked view of one RADIUS packet (RFC 2865 section 3), parsed once.
//
// ParsePacket checks the header and walks the attributes with a cursor and an
// end; it records positions only. Every later read goes through the view's
// spans, which lie inside the datagram, so nothing reads past the data.
// The view borrows the datagram: the bytes must outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "radius/protocol/md5.h"
#include "radius/protocol/radius_constants.h"

namespace ixtora {

// How the attribute walk ended.
enum class AttributeWalkEnd {
  kComplete,      // reached the end of the packet
  kReservedType,  // stopped quietly at type 0 (trailing zeros) or type 255
  kMalformed,     // an attribute of length below 2 or overrunning the packet
};

struct AttributeSlot {
  std::size_t offset = 0;   // of the attribute header within the packet
  std::uint8_t length = 0;  // the attribute's Length field (header included)
  bool present() const { return length != 0; }
};

class PacketView {
 public:
  std::uint8_t code() const { return bytes_[0]; }
  std::uint8_t identifier() const { return bytes_[1]; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::span<const std::uint8_t, kAuthenticatorSize> authenticator() const {
    return bytes_.subspan<kAuthenticatorOffset, kAuthenticatorSize>();
  }
  AttributeWalkEnd walk_end() const { return walk_end_; }

  // The value of the last attribute of a type (Vendor-Specific is not kept);
  // nullopt when the type did not occur before the walk ended.
  std::optional<std::span<const std::uint8_t>> Value(std::uint8_t type) const;
  // Position of the last attribute of a type (for in-place checks).
  AttributeSlot Slot(std::uint8_t type) const { return last_[type]; }
  // How many attributes of a type occurred.
  unsigned Count(std::uint8_t type) const { return counts_[type]; }

  // The EAP-Message attributes joined in order (RFC 3579 section 3.1); empty
  // when there is none. Writes into the caller's buffer, which must hold
  // kMaxPacketSize bytes.
  std::span<const std::uint8_t> JoinEapMessage(std::span<std::uint8_t, kMaxPacketSize> into) const;

 private:
  friend std::optional<PacketView> ParsePacket(std::span<const std::uint8_t> datagram);

  std::span<const std::uint8_t> bytes_;
  std::array<AttributeSlot, 256> last_{};
  std::array<std::uint16_t, 256> counts_{};
  AttributeWalkEnd walk_end_ = AttributeWalkEnd::kComplete;
};

// Parses a datagram whose size has been matched with its Length field by the
// caller. nullopt when it is shorter than the header, longer than 4096 bytes,
// or its Length field differs from its size: such a datagram is dropped.
[[nodiscard]] std::optional<PacketView> ParsePacket(std::span<const std::uint8_t> datagram);

// The datagram's Length field (bytes 2 and 3, high byte first); 0 when it
// has fewer than 4 bytes.
[[nodiscard]] std::size_t LengthField(std::span<const std::uint8_t> datagram);

}  // namespace ixtora

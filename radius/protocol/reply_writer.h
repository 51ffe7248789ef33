// Lays a reply into a fixed buffer: header, attributes, then the
// Message-Authenticator (when asked) and the Response Authenticator.
//
// Every append checks the room left and the 253-byte attribute limit and
// reports failure instead of writing past the buffer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "radius/protocol/radius_constants.h"

namespace ixtora {

class ReplyWriter {
 public:
  // Starts a reply of code to the request with identifier and
  // request_authenticator. buffer must outlive the writer.
  ReplyWriter(std::span<std::uint8_t, kMaxPacketSize> buffer, std::uint8_t code,
              std::uint8_t identifier,
              std::span<const std::uint8_t, kAuthenticatorSize> request_authenticator);

  // Appends one attribute; false (nothing written) when the value exceeds 253
  // bytes or the reply would exceed 4096 bytes.
  [[nodiscard]] bool Append(std::uint8_t type, std::span<const std::uint8_t> value);

  // Writes the length, a Message-Authenticator when with_message_authenticator
  // (RFC 3579 section 3.2, computed first so that the Response Authenticator
  // covers it), then the Response Authenticator (RFC 2865 section 3). Returns
  // the finished reply, or an empty span when the Message-Authenticator did
  // not fit.
  [[nodiscard]] std::span<const std::uint8_t> Finish(std::span<const std::uint8_t> secret,
                                                     bool with_message_authenticator);

 private:
  std::span<std::uint8_t, kMaxPacketSize> buffer_;
  std::size_t size_ = kHeaderSize;
};

}  // namespace ixtora

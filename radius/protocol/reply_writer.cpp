/*
 * Builds a reply in place. The constructor zeroes the caller's buffer and writes the code,
 * identifier and request authenticator. Append adds attributes after the header, with size_
 * tracking the length. Finish must come last: it writes the length and replaces the authenticator
 * field.
 */
#include "radius/protocol/reply_writer.h"

#include <algorithm>
#include <cstring>

#include "radius/protocol/authenticators.h"

namespace ixtora {

ReplyWriter::ReplyWriter(std::span<std::uint8_t, kMaxPacketSize> buffer, std::uint8_t code,
                         std::uint8_t identifier,
                         std::span<const std::uint8_t, kAuthenticatorSize> request_authenticator)
    : buffer_(buffer) {
  std::fill(buffer_.begin(), buffer_.end(), 0);
  buffer_[0] = code;
  buffer_[1] = identifier;
  std::copy(request_authenticator.begin(), request_authenticator.end(),
            buffer_.begin() + kAuthenticatorOffset);
}

bool ReplyWriter::Append(std::uint8_t type, std::span<const std::uint8_t> value) {
  // The room left is computed by subtraction, so the check cannot overflow, and size_ never passes
  // kMaxPacketSize.
  if (value.size() > kMaxAttributeValue || value.size() + 2 > kMaxPacketSize - size_)
    return false;
  buffer_[size_] = type;
  buffer_[size_ + 1] = static_cast<std::uint8_t>(value.size() + 2);
  std::copy(value.begin(), value.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(size_ + 2));
  size_ += value.size() + 2;
  return true;
}

std::span<const std::uint8_t> ReplyWriter::Finish(std::span<const std::uint8_t> secret,
                                                  bool with_message_authenticator) {
  std::size_t ma_offset = 0;
  if (with_message_authenticator) {
    static constexpr std::array<std::uint8_t, kMd5DigestSize> kZeros{};
    ma_offset = size_;
    if (!Append(attribute_type::kMessageAuthenticator, kZeros))
      return {};
  }
  // The length is written before hashing, because both authenticators cover the whole reply with
  // its final length.
  buffer_[2] = static_cast<std::uint8_t>(size_ >> 8);
  buffer_[3] = static_cast<std::uint8_t>(size_);
  const std::span<const std::uint8_t> reply(buffer_.data(), size_);
  if (with_message_authenticator) {
    // This is computed while the attribute's value is still zeros, then copied past its two-byte
    // type and length.
    const Md5Digest ma = MessageAuthenticator(reply, ma_offset, secret);
    std::copy(ma.begin(), ma.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(ma_offset + 2));
  }
  const Md5Digest response = ResponseAuthenticator(reply, secret);
  std::copy(response.begin(), response.end(), buffer_.begin() + kAuthenticatorOffset);
  return reply;
}

}  // namespace ixtora

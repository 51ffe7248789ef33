/*
 * Assembles RADIUS requests byte by byte and checks the server's replies with MD5 and HMAC-MD5
 * arithmetic of its own. RequestBuilder gathers header fields and encoded attributes through
 * chained calls. Build then lays out the header, authenticator, attributes, an optional
 * Message-Authenticator and a trailer, and fills in the length and the HMAC last. VerifyReply
 * repeats both authenticator computations, using the request's authenticator and the shared
 * secret.
 */
#include "radius/protocol/tests/request_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/base/hex.h"
#include "radius/protocol/hmac_md5.h"

namespace ixtora::tests {
namespace {

// Appends `bytes` to `to`. It grows `to` and copies rather than inserting:
// GCC 12 at -O3 takes an insert at the end of a brace-initialised vector
// for a write past its end.
template <class Range>
void Append(Bytes& to, const Range& bytes) {
  const std::size_t at = to.size();
  to.resize(at + std::size(bytes));
  std::copy(std::begin(bytes), std::end(bytes), to.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

Bytes FromHex(std::string_view hex) {
  Bytes out;
  // Reads two hex digits at a time and skips spaces between pairs, so "0100 0038" gives four
  // bytes; a lone final digit is dropped by the loop bound.
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  return platform::HexEncode(bytes, platform::HexCase::kLower);
}

RequestBuilder::RequestBuilder(std::uint8_t code, std::uint8_t identifier)
    : code_(code), identifier_(identifier) {
  // The default authenticator is the bytes 0xA0 through 0xAF, so a built packet is the same on
  // every run.
  for (std::size_t i = 0; i < authenticator_.size(); ++i) {
    authenticator_[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
}

RequestBuilder& RequestBuilder::Identifier(std::uint8_t identifier) {
  identifier_ = identifier;
  return *this;
}

RequestBuilder& RequestBuilder::Authenticator(const tests::Authenticator& authenticator) {
  authenticator_ = authenticator;
  return *this;
}

RequestBuilder& RequestBuilder::Attribute(std::uint8_t type, std::span<const std::uint8_t> value) {
  attributes_.push_back(type);
  // The length byte counts the type and length bytes, so a 5-byte value gives 7.
  attributes_.push_back(static_cast<std::uint8_t>(value.size() + 2));
  attributes_.insert(attributes_.end(), value.begin(), value.end());
  return *this;
}

RequestBuilder& RequestBuilder::Attribute(std::uint8_t type, std::string_view text) {
  return Attribute(type, ToBytes(text));
}

RequestBuilder& RequestBuilder::UserName(std::string_view name) {
  return Attribute(1, name);
}

RequestBuilder& RequestBuilder::Password(std::string_view password, std::string_view secret) {
  // RFC 2865 section 5.2, written out here apart from the server's code.
  Bytes padded = ToBytes(password);
  // Pads with zeros to a multiple of 16, at least 16: an empty or 10-byte password gives 16 bytes,
  // and a 17-byte one gives 32.
  padded.resize(std::max<std::size_t>(16, (padded.size() + 15) / 16 * 16), 0);
  Bytes hidden;
  Bytes previous(authenticator_.begin(), authenticator_.end());
  for (std::size_t at = 0; at < padded.size(); at += 16) {
    Md5 md5;
    md5.Update(ToBytes(secret));
    // Chains the blocks: the first key hashes the secret with the authenticator, and each later
    // key hashes the secret with the previous hidden block.
    md5.Update(previous);
    const Md5Digest b = md5.Final();
    previous.clear();
    for (std::size_t i = 0; i < 16; ++i)
      previous.push_back(padded[at + i] ^ b[i]);
    hidden.insert(hidden.end(), previous.begin(), previous.end());
  }
  return Attribute(2, hidden);
}

RequestBuilder& RequestBuilder::Eap(std::span<const std::uint8_t> eap) {
  // Cuts the data into 253-byte pieces so that each length byte (value plus 2) stays at most 255;
  // 600 bytes give pieces of 253, 253 and 94.
  for (std::size_t at = 0; at < eap.size(); at += 253) {
    Attribute(79, eap.subspan(at, std::min<std::size_t>(253, eap.size() - at)));
  }
  return *this;
}

RequestBuilder& RequestBuilder::MessageAuthenticator(std::string_view secret) {
  ma_secret_ = std::string(secret);
  return *this;
}

RequestBuilder& RequestBuilder::Trailer(std::span<const std::uint8_t> bytes) {
  trailer_.assign(bytes.begin(), bytes.end());
  return *this;
}

Bytes RequestBuilder::Build() const {
  Bytes packet = {code_, identifier_, 0, 0};
  Append(packet, authenticator_);
  Append(packet, attributes_);
  std::size_t ma_at = 0;
  if (ma_secret_) {
    ma_at = packet.size();
    // Reserves the Message-Authenticator (type 80, length 18) as 16 zero bytes, which must be zero
    // while the HMAC is computed.
    packet.push_back(80);
    packet.push_back(18);
    packet.resize(packet.size() + 16, 0);
  }
  Append(packet, trailer_);
  // The length is written after the trailer is appended and before the HMAC, because the HMAC
  // covers the length field.
  packet[2] = static_cast<std::uint8_t>(packet.size() >> 8);
  packet[3] = static_cast<std::uint8_t>(packet.size());
  if (ma_secret_) {
    const Md5Digest ma = HmacMd5(ToBytes(*ma_secret_), {packet});
    std::memcpy(packet.data() + ma_at + 2, ma.data(), ma.size());
  }
  return packet;
}

Bytes EapIdentity(std::uint8_t eap_id, std::string_view identity) {
  // The header takes 5 bytes (code 2 Response, id, two length bytes, type 1 Identity), and the
  // identity follows.
  const std::size_t length = 5 + identity.size();
  Bytes eap = {2, eap_id, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
               1};
  Append(eap, identity);
  return eap;
}

Bytes EapMd5Response(std::uint8_t eap_id, std::span<const std::uint8_t> value,
                     std::string_view name) {
  // Six fixed bytes (code 2, id, two length bytes, type 4, and the value size), then the value and
  // the name.
  const std::size_t length = 6 + value.size() + name.size();
  Bytes eap = {2,
               eap_id,
               static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length),
               4,
               static_cast<std::uint8_t>(value.size())};
  Append(eap, value);
  Append(eap, name);
  return eap;
}

Md5Digest Md5ChallengeAnswer(std::uint8_t eap_id, std::string_view password,
                             std::span<const std::uint8_t> challenge) {
  Md5 md5;
  const std::uint8_t id[1] = {eap_id};
  md5.Update(id);
  md5.Update(ToBytes(password));
  md5.Update(challenge);
  return md5.Final();
}

std::optional<Bytes> ParsedReply::Value(std::uint8_t type) const {
  // Returns the first attribute of that type; any later duplicates are ignored.
  for (const auto& attribute : attributes) {
    if (attribute.type == type)
      return attribute.value;
  }
  return std::nullopt;
}

std::optional<ParsedReply> VerifyReply(std::span<const std::uint8_t> reply,
                                       const tests::Authenticator& request_authenticator,
                                       std::string_view secret) {
  // Refuses anything shorter than the 20-byte header, or whose length field disagrees with the
  // datagram size.
  if (reply.size() < 20 || ((reply[2] << 8) | reply[3]) != static_cast<int>(reply.size())) {
    return std::nullopt;
  }
  // The expected Response Authenticator is MD5 over the reply with the request's authenticator in
  // place of its own, followed by the secret.
  Bytes with_request(reply.begin(), reply.end());
  std::memcpy(with_request.data() + 4, request_authenticator.data(), 16);
  Md5 md5;
  md5.Update(with_request);
  md5.Update(ToBytes(secret));
  const Md5Digest expected = md5.Final();
  if (std::memcmp(expected.data(), reply.data() + 4, 16) != 0)
    return std::nullopt;

  ParsedReply parsed;
  parsed.code = reply[0];
  parsed.identifier = reply[1];
  for (std::size_t at = 20; at < reply.size();) {
    // Each attribute needs its two header bytes, a length of at least 2, and no more than the
    // bytes left; any breach refuses the whole reply.
    if (reply.size() - at < 2 || reply[at + 1] < 2 || reply[at + 1] > reply.size() - at) {
      return std::nullopt;
    }
    const std::uint8_t type = reply[at];
    const std::uint8_t length = reply[at + 1];
    if (type == 80) {
      if (length != 18)
        return std::nullopt;
      // Checked over the same copy carrying the request's authenticator, with only this
      // attribute's 16 bytes zeroed.
      Bytes zeroed = with_request;
      std::memset(zeroed.data() + at + 2, 0, 16);
      const Md5Digest ma = HmacMd5(ToBytes(secret), {zeroed});
      if (std::memcmp(ma.data(), reply.data() + at + 2, 16) != 0)
        return std::nullopt;
    }
    parsed.attributes.push_back(
        {type, Bytes(reply.begin() + static_cast<std::ptrdiff_t>(at + 2),
                     reply.begin() + static_cast<std::ptrdiff_t>(at + length))});
    at += length;
  }
  return parsed;
}

}  // namespace ixtora::tests

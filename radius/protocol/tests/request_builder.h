// Crafting RADIUS requests for tests, and checking replies independently of
// the server's own reply code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "radius/protocol/md5.h"

namespace ixtora::tests {

using Bytes = std::vector<std::uint8_t>;
using Authenticator = std::array<std::uint8_t, 16>;

Bytes ToBytes(std::string_view text);
Bytes FromHex(std::string_view hex);
std::string ToHex(std::span<const std::uint8_t> bytes);

class RequestBuilder {
 public:
  explicit RequestBuilder(std::uint8_t code = 1, std::uint8_t identifier = 7);

  RequestBuilder& Identifier(std::uint8_t identifier);
  RequestBuilder& Authenticator(const tests::Authenticator& authenticator);
  RequestBuilder& Attribute(std::uint8_t type, std::span<const std::uint8_t> value);
  RequestBuilder& Attribute(std::uint8_t type, std::string_view text);
  RequestBuilder& UserName(std::string_view name);
  // User-Password hidden under secret and this request's authenticator (set
  // the authenticator first).
  RequestBuilder& Password(std::string_view password, std::string_view secret);
  // One EAP-Message attribute per 253 bytes of eap.
  RequestBuilder& Eap(std::span<const std::uint8_t> eap);
  // A Message-Authenticator computed at Build over the final packet with
  // secret (RFC 3579 section 3.2).
  RequestBuilder& MessageAuthenticator(std::string_view secret);
  // Raw bytes appended after the attributes (for malformed packets).
  RequestBuilder& Trailer(std::span<const std::uint8_t> bytes);

  [[nodiscard]] Bytes Build() const;

 private:
  std::uint8_t code_;
  std::uint8_t identifier_;
  tests::Authenticator authenticator_;
  Bytes attributes_;
  std::optional<std::string> ma_secret_;
  Bytes trailer_;
};

// EAP-Response/Identity and EAP-Response/MD5-Challenge.
Bytes EapIdentity(std::uint8_t eap_id, std::string_view identity);
Bytes EapMd5Response(std::uint8_t eap_id, std::span<const std::uint8_t> value,
                     std::string_view name = "");
// The response value of RFC 3748 section 5.4: MD5(id, password, challenge).
Md5Digest Md5ChallengeAnswer(std::uint8_t eap_id, std::string_view password,
                             std::span<const std::uint8_t> challenge);

// A reply parsed for checks. Attributes in order.
struct ReplyAttribute {
  std::uint8_t type;
  Bytes value;
};
struct ParsedReply {
  std::uint8_t code = 0;
  std::uint8_t identifier = 0;
  std::vector<ReplyAttribute> attributes;
  std::optional<Bytes> Value(std::uint8_t type) const;
};
// Parses and verifies a reply: its Response Authenticator (RFC 2865 section
// 3) and, when present, its Message-Authenticator (RFC 3579 section 3.2),
// against the request's authenticator. nullopt when either fails.
std::optional<ParsedReply> VerifyReply(std::span<const std::uint8_t> reply,
                                       const tests::Authenticator& request_authenticator,
                                       std::string_view secret);

}  // namespace ixtora::tests

// Wire constants of RADIUS (RFC 2865, RFC 2869, RFC 3579) and EAP (RFC 3748)
// as this server uses them. All values reach the wire and are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ixtora {

namespace packet_code {
inline constexpr std::uint8_t kAccessRequest = 1;
inline constexpr std::uint8_t kAccessAccept = 2;
inline constexpr std::uint8_t kAccessReject = 3;
inline constexpr std::uint8_t kAccountingRequest = 4;
inline constexpr std::uint8_t kAccountingResponse = 5;
inline constexpr std::uint8_t kAccessChallenge = 11;
}  // namespace packet_code

namespace attribute_type {
inline constexpr std::uint8_t kUserName = 1;
inline constexpr std::uint8_t kUserPassword = 2;
inline constexpr std::uint8_t kNasIpAddress = 4;
inline constexpr std::uint8_t kNasPort = 5;
inline constexpr std::uint8_t kServiceType = 6;
inline constexpr std::uint8_t kFramedMtu = 12;
inline constexpr std::uint8_t kVendorSpecific = 26;
inline constexpr std::uint8_t kCalledStationId = 30;
inline constexpr std::uint8_t kCallingStationId = 31;
inline constexpr std::uint8_t kNasIdentifier = 32;
inline constexpr std::uint8_t kNasPortType = 61;
inline constexpr std::uint8_t kConnectInfo = 77;
inline constexpr std::uint8_t kEapMessage = 79;
inline constexpr std::uint8_t kMessageAuthenticator = 80;
inline constexpr std::uint8_t kNasPortId = 87;
}  // namespace attribute_type

namespace eap {
inline constexpr std::uint8_t kRequest = 1;
inline constexpr std::uint8_t kResponse = 2;
inline constexpr std::uint8_t kSuccess = 3;
inline constexpr std::uint8_t kFailure = 4;
inline constexpr std::uint8_t kTypeIdentity = 1;
inline constexpr std::uint8_t kTypeMd5Challenge = 4;
inline constexpr std::size_t kHeaderSize = 4;     // code, identifier, length
inline constexpr std::size_t kMd5ValueSize = 16;  // RFC 3748 section 5.4
}  // namespace eap

// The fixed RADIUS header: code, identifier, length, authenticator.
inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kAuthenticatorOffset = 4;
inline constexpr std::size_t kAuthenticatorSize = 16;
// RFC 2865 section 3: the largest packet a server must accept.
inline constexpr std::size_t kMaxPacketSize = 4096;
// An attribute's value is at most 253 bytes (Length is one byte, including the
// two header bytes).
inline constexpr std::size_t kMaxAttributeValue = 253;
// Message-Authenticator: type, length 18, 16-byte HMAC-MD5 (RFC 3579 section 3.2).
inline constexpr std::size_t kMessageAuthenticatorLength = 18;
// User-Name text of the user tables: 127 bytes and a terminator.
inline constexpr std::size_t kMaxUserNameSize = 127;
// User-Password: 16 to 128 bytes in steps of 16 (RFC 2865 section 5.2).
inline constexpr std::size_t kMaxUserPasswordSize = 128;

}  // namespace ixtora

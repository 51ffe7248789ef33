/*
 * Reads and builds the EAP packets of an MD5-Challenge exchange. ParseEap gives a bounded view of
 * the joined EAP-Message bytes, and Md5ResponseValue takes the 16-byte value out of a Response
 * view. ExpectedMd5Response computes what that value must be from the identifier and challenge
 * kept with the request. The two Build functions produce the bytes sent back.
 */
#include "radius/protocol/eap_message.h"

namespace ixtora {

std::optional<EapPacketView> ParseEap(std::span<const std::uint8_t> message) {
  if (message.size() < eap::kHeaderSize)
    return std::nullopt;
  // Bytes 2 and 3, high byte first; 00 16 gives 22.
  const std::size_t eap_length = (static_cast<std::size_t>(message[2]) << 8) | message[3];
  if (eap_length < eap::kHeaderSize || eap_length > message.size())
    return std::nullopt;

  EapPacketView view;
  view.code = message[0];
  view.identifier = message[1];
  // Success, Failure, or a Request or Response of exactly 4 bytes keep has_type false and an empty
  // type_data.
  if ((view.code == eap::kRequest || view.code == eap::kResponse) &&
      eap_length > eap::kHeaderSize) {
    view.has_type = true;
    view.type = message[4];
    // Starts after the type byte at offset 5 and ends at eap_length, so padding is excluded;
    // eap_length 22 gives 17 bytes.
    view.type_data = message.subspan(eap::kHeaderSize + 1, eap_length - eap::kHeaderSize - 1);
  }
  return view;
}

std::optional<std::span<const std::uint8_t, eap::kMd5ValueSize>> Md5ResponseValue(
    const EapPacketView& response) {
  if (!response.has_type || response.type != eap::kTypeMd5Challenge)
    return std::nullopt;
  // Bytes after the value, such as the peer's name, are allowed and ignored.
  if (response.type_data.size() < 1 + eap::kMd5ValueSize)
    return std::nullopt;
  if (response.type_data[0] != eap::kMd5ValueSize)
    return std::nullopt;
  return response.type_data.subspan<1, eap::kMd5ValueSize>();
}

Md5Digest ExpectedMd5Response(std::uint8_t identifier, std::span<const std::uint8_t> password,
                              std::span<const std::uint8_t> challenge) {
  const std::uint8_t id[1] = {identifier};
  return Md5Of({id, password, challenge});
}

std::vector<std::uint8_t> BuildMd5ChallengeRequest(
    std::uint8_t identifier, std::span<const std::uint8_t, eap::kMd5ValueSize> challenge,
    std::span<const std::uint8_t> name) {
  // Header 4, type and value-size bytes 2, value 16, then the name; a 6-byte name gives 28.
  const std::size_t length = eap::kHeaderSize + 2 + challenge.size() + name.size();
  std::vector<std::uint8_t> packet;
  packet.reserve(length);
  packet.push_back(eap::kRequest);
  packet.push_back(identifier);
  packet.push_back(static_cast<std::uint8_t>(length >> 8));
  packet.push_back(static_cast<std::uint8_t>(length));
  packet.push_back(eap::kTypeMd5Challenge);
  packet.push_back(static_cast<std::uint8_t>(challenge.size()));
  packet.insert(packet.end(), challenge.begin(), challenge.end());
  packet.insert(packet.end(), name.begin(), name.end());
  return packet;
}

std::vector<std::uint8_t> BuildEapSuccess(std::uint8_t identifier) {
  // Length 4, high byte first: the header alone.
  return {eap::kSuccess, identifier, 0, 4};
}

}  // namespace ixtora

// Feeds fuzzed datagrams to a server over in-memory tables, as the receive
// loop would, without a socket.
//
// Input layout: byte 0 holds options (bit 0: put a valid Message-Authenticator
// into the first one the datagram carries, so the EAP branches behind the
// integrity check are reached; bit 1: send the datagram twice, to exercise
// the retransmission path; bits 2-3: which NAS address it comes from). The
// rest is split at each "\xff\xfe" marker into consecutive datagrams, so one
// input can hold an EAP identity followed by a response.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/net/winsock.h"
#include "radius/protocol/authenticators.h"
#include "radius/protocol/radius_packet.h"
#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/memory_directory.h"

namespace {

constexpr char kSecret[] = "fuzz-secret";

std::shared_ptr<ixtora::tests::MemoryDatabase> MakeDatabase() {
  auto db = std::make_shared<ixtora::tests::MemoryDatabase>();
  db->SetRadiusConfig("1812", kSecret);
  db->AddUser("a", "pw", {1, 2, 3, 4, "v", "1", "p", "r"});
  db->SetCardAuth("a", 0);
  db->AddUser("", "");
  ixtora::tests::MemoryUser broken;
  broken.password = "x";
  broken.profile_readable = false;
  db->SetUser("b", broken);
  return db;
}

void SignFirstMessageAuthenticator(std::vector<std::uint8_t>& datagram) {
  const auto view = ixtora::ParsePacket(datagram);
  if (!view)
    return;
  const ixtora::AttributeSlot slot = view->Slot(ixtora::attribute_type::kMessageAuthenticator);
  if (!slot.present() || slot.length != ixtora::kMessageAuthenticatorLength)
    return;
  const auto secret =
      std::span(reinterpret_cast<const std::uint8_t*>(kSecret), sizeof(kSecret) - 1);
  const auto ma = ixtora::MessageAuthenticator(datagram, slot.offset, secret);
  std::memcpy(datagram.data() + slot.offset + 2, ma.data(), ma.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  const std::uint8_t options = data[0];
  auto db = MakeDatabase();
  ixtora::CRPDU server(db->MakeDirectory());

  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(40000);
  peer.sin_addr.s_addr = htonl(0x7f000002u + ((options >> 2) & 3u));
  ixtora::CRPDU::Clock::time_point now{};

  std::size_t start = 1;
  for (std::size_t i = 1; i <= size; ++i) {
    const bool marker = i + 1 < size && data[i] == 0xff && data[i + 1] == 0xfe;
    if (i != size && !marker)
      continue;
    std::vector<std::uint8_t> datagram(data + start, data + i);
    if (options & 1)
      SignFirstMessageAuthenticator(datagram);
    for (int repeat = 0; repeat < ((options & 2) ? 2 : 1); ++repeat) {
      now += std::chrono::seconds(1);
      const auto reply = server.HandleDatagram(datagram, peer, now);
      // Every reply must be a whole RADIUS packet.
      if (!reply.empty() && (reply.size() < 20 || ixtora::LengthField(reply) != reply.size())) {
        __builtin_trap();
      }
    }
    start = i + 2;
    i += 1;
  }
  return 0;
}

// The receive thread: one datagram at a time, from receive to send.
#include <algorithm>
#include <cstring>

#include "radius/protocol/rpdu.h"

namespace ixtora {

int CRPDU::Listen(CRPDU* server) {
  if (server == nullptr)
    return 0;
  if (server->receive_thread_.joinable())
    return 1;
  if (server->Open() != open_result::kBound)
    return 0;
  server->bStopThread = false;
  server->receiving_ = true;
  server->receive_thread_ = std::thread([server] {
    server->ReceiveLoop();
    server->receiving_ = false;
  });
  return 1;
}

void CRPDU::Stop() {
  bStopThread = true;
  Wake();
  if (receive_thread_.joinable() && receive_thread_.get_id() != std::this_thread::get_id()) {
    receive_thread_.join();
  }
}

void CRPDU::ReceiveLoop() {
  // Under load the next datagram is usually waiting already when one has
  // been handled: it is received at once, and the wait (a system call per
  // request) is needed only when a receive found nothing or failed.
  bool received_last = false;
  while (!bStopThread) {
    if (!received_last) {
      const WaitResult waited = WaitForDatagram();
      if (bStopThread)
        break;
      if (waited == WaitResult::kError) {
        // A socket that keeps failing must not spin the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      if (waited != WaitResult::kDatagram)
        continue;
    }

    // A failed receive, an empty datagram and one longer than 4096 bytes
    // (reported as an error, never cut short) are dropped alike.
    const int received = ReceiveFrom(request_buffer_);
    received_last = received > 0;
    if (received <= 0)
      continue;

    set_reply_allowed(true);
    const auto reply = HandleDatagram(
        std::span<const std::uint8_t>(request_buffer_.data(), static_cast<std::size_t>(received)),
        peer(), Clock::now());
    if (!reply.empty())
      (void)SendTo(reply);  // a failed send is not retried
    set_reply_allowed(false);
  }
}

std::span<const std::uint8_t> CRPDU::HandleDatagram(std::span<const std::uint8_t> datagram,
                                                    const sockaddr_in& peer,
                                                    Clock::time_point now) {
  reply_length_ = 0;
  if (datagram.size() < kHeaderSize || datagram.size() > kMaxPacketSize)
    return {};
  // The length field must match the bytes received; padding or a cut packet
  // is dropped without reply, log row or change of state.
  if (LengthField(datagram) != datagram.size())
    return {};
  if (datagram.data() != request_buffer_.data()) {
    std::copy(datagram.begin(), datagram.end(), request_buffer_.begin());
  }
  received_length_ = static_cast<std::uint16_t>(datagram.size());

  RequestKey key;
  key.address = peer.sin_addr.s_addr;
  key.port = peer.sin_port;
  key.identifier = request_buffer_[1];
  std::copy_n(request_buffer_.begin() + kAuthenticatorOffset, kAuthenticatorSize,
              key.authenticator.begin());
  if (const auto repeated = replies_.Find(key, now)) {
    std::copy(repeated->begin(), repeated->end(), reply_buffer_.begin());
    reply_length_ = static_cast<std::uint16_t>(repeated->size());
    return reply();
  }

  request_peer_ = peer;
  request_time_ = now;
  challenge_taken_ = false;
  taken_challenge_.reset();
  bool decided = false;
  // The request's rows are committed before the caller can send the reply:
  // an answered request never lacks its AuthLog row, even if the process
  // dies right after the send.
  bool kept = DecideOnce(RequestMode::kOneTransaction, decided);
  if (!kept) {
    // The work was lost with the connection (a failed statement closes it).
    // Connect again and do it once more, each statement on its own, so that
    // a table refusing the log row or the state update cannot silence the
    // server for everyone. Without a connection there is no second try: the
    // request gets no reply (nor a remembered one) and the client asks again.
    ConnectIfNeeded();
    if (IsConnected())
      kept = DecideOnce(RequestMode::kEachStatementAlone, decided);
  }
  if (!decided || !kept || reply_length_ < kHeaderSize) {
    reply_length_ = 0;
    return {};
  }
  replies_.Store(key, reply(), now);
  return reply();
}

bool CRPDU::DecideOnce(RequestMode mode, bool& decided) {
  BeginRequest(mode);
  decided = ParsePackets();
  return EndRequest();
}

}  // namespace ixtora

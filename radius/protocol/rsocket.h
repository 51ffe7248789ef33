// CRSocket: the server's UDP socket.
//
// Thread use: Open runs on the thread that calls CRPDU::Listen; after that
// only the receive thread receives and sends, while Wake may be called from
// any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/net/winsock.h"

namespace ixtora {

// Results of CRSocket::Open; 1 means bound, the others say which step failed.
namespace open_result {
inline constexpr int kBound = 1;
inline constexpr int kStartupFailed = -1;
inline constexpr int kWrongVersion = -2;
inline constexpr int kNoSocket = -3;
inline constexpr int kNoHostName = -4;
inline constexpr int kNoPort = -5;  // the database gave no port (see CRPDU::Listen)
inline constexpr int kBindFailed = -6;
}  // namespace open_result

class CRSocket {
 public:
  CRSocket();
  CRSocket(const CRSocket&) = delete;
  CRSocket& operator=(const CRSocket&) = delete;
  // Closes the sockets and balances WSAStartup.
  virtual ~CRSocket();

  // Opens and binds the UDP socket to the bind address and port (see
  // SetBindAddress), and a wake socket on the loopback address. Returns an
  // open_result code. Opening an open socket returns kBound. The UDP socket
  // asks for a receive buffer of kReceiveBufferBytes (the kernel may give
  // less; that is no failure).
  static constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
  [[nodiscard]] int Open();
  // Why the last Open failed, in the system's words ("Address already in
  // use", "Cannot assign requested address"); empty after a success.
  [[nodiscard]] const std::string& open_error() const { return open_error_; }
  [[nodiscard]] SOCKET GetSocket() const { return socket_; }
  [[nodiscard]] bool IsOpen() const { return socket_ != INVALID_SOCKET; }

  // Sends the reply to the peer of the datagram being answered, at most once
  // per datagram, and only when it holds at least a header. True when all
  // bytes went out.
  bool SendTo(std::span<const std::uint8_t> bytes);

  // Where to listen: by default any address and the port from the database.
  // Tests and programs may name an IPv4 address and port (0 for an ephemeral
  // one). Effective at the next Open.
  void SetBindAddress(std::uint32_t ipv4_network_order, std::uint16_t port);
  void SetPort(std::uint16_t port) { port_ = port; }
  [[nodiscard]] std::uint16_t port() const { return port_; }
  // The port actually bound (host byte order); 0 while not open.
  [[nodiscard]] std::uint16_t BoundPort() const { return bound_port_; }
  [[nodiscard]] const std::string& host_name() const { return host_name_; }

 protected:
  enum class WaitResult { kDatagram, kWoken, kError };
  // Waits until a datagram is ready or Wake is called.
  WaitResult WaitForDatagram();
  // Receives one datagram into buffer; the sender becomes the peer. Returns
  // the size, or -1 on an error or a datagram longer than the buffer.
  int ReceiveFrom(std::span<std::uint8_t> buffer);
  // Ends a WaitForDatagram in progress (or the next one).
  void Wake();

  const sockaddr_in& peer() const { return peer_address_; }
  void set_reply_allowed(bool allowed) { reply_allowed_ = allowed; }

 private:
  // Records the system's reason for a failed step of Open; returns result.
  int Failed(int result);

  sockaddr_in peer_address_{};
  int peer_address_length_ = sizeof(sockaddr_in);
  bool reply_allowed_ = false;
  std::uint16_t port_ = 0;
  bool port_overridden_ = false;
  sockaddr_in local_address_{};
  std::string host_name_;
  std::string open_error_;
  SOCKET socket_ = INVALID_SOCKET;
  SOCKET wake_socket_ = INVALID_SOCKET;
  sockaddr_in wake_address_{};
  std::uint16_t bound_port_ = 0;
  WSADATA wsa_data_{};
  bool started_ = false;
};

}  // namespace ixtora

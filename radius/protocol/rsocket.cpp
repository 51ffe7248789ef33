#include "radius/protocol/rsocket.h"

namespace ixtora {
namespace {

constexpr WORD kWinsockVersion = MAKEWORD(2, 2);

SOCKADDR* AsSockaddr(sockaddr_in* address) {
  return reinterpret_cast<SOCKADDR*>(address);
}

}  // namespace

CRSocket::CRSocket() {
  local_address_.sin_family = AF_INET;
  local_address_.sin_addr.s_addr = htonl(INADDR_ANY);
}

CRSocket::~CRSocket() {
  if (wake_socket_ != INVALID_SOCKET)
    closesocket(wake_socket_);
  if (socket_ != INVALID_SOCKET)
    closesocket(socket_);
  if (started_)
    WSACleanup();
}

void CRSocket::SetBindAddress(std::uint32_t ipv4_network_order, std::uint16_t port) {
  local_address_.sin_addr.s_addr = ipv4_network_order;
  port_ = port;
  port_overridden_ = true;
}

int CRSocket::Open() {
  if (socket_ != INVALID_SOCKET)
    return open_result::kBound;
  open_error_.clear();
  if (!started_) {
    if (WSAStartup(kWinsockVersion, &wsa_data_) != 0) {
      open_error_ = "sockets cannot be started";
      return open_result::kStartupFailed;
    }
    started_ = true;
  }
  if (wsa_data_.wVersion != kWinsockVersion) {
    open_error_ = "sockets version 2.2 is not offered";
    return open_result::kWrongVersion;
  }

  char name[256] = {};
  if (platform::net::gethostname(name, sizeof(name)) != 0)
    return Failed(open_result::kNoHostName);
  host_name_ = name;
  // The host's own address is not needed to listen (the socket binds to the
  // configured address), so a host name the resolver does not know is no
  // reason to refuse service.
  (void)platform::net::gethostbyname(name);

  if (port_ == 0 && !port_overridden_) {
    open_error_ = "no port configured";
    return open_result::kNoPort;
  }

  SOCKET s = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
  SOCKET wake = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET || wake == INVALID_SOCKET) {
    const int result = Failed(open_result::kNoSocket);
    if (s != INVALID_SOCKET)
      closesocket(s);
    if (wake != INVALID_SOCKET)
      closesocket(wake);
    return result;
  }
  local_address_.sin_family = AF_INET;
  local_address_.sin_port = htons(port_);
  sockaddr_in wake_address{};
  wake_address.sin_family = AF_INET;
  wake_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int wake_length = sizeof(wake_address);
  sockaddr_in bound{};
  int bound_length = sizeof(bound);
  if (platform::net::bind(s, AsSockaddr(&local_address_), sizeof(local_address_)) != 0 ||
      platform::net::getsockname(s, AsSockaddr(&bound), &bound_length) != 0 ||
      platform::net::bind(wake, AsSockaddr(&wake_address), sizeof(wake_address)) != 0 ||
      platform::net::getsockname(wake, AsSockaddr(&wake_address), &wake_length) != 0) {
    const int result = Failed(open_result::kBindFailed);
    closesocket(s);
    closesocket(wake);
    return result;
  }
  // Room for the requests that arrive while one is being handled: the
  // default buffer (about 200 KiB) holds some 250 small datagrams and the
  // kernel drops a burst beyond that. It caps the size at net.core.rmem_max;
  // a smaller buffer only drops more in a burst: no reason to refuse service.
  (void)platform::net::setsockopt(s, SOL_SOCKET, SO_RCVBUF,
                                  reinterpret_cast<const char*>(&kReceiveBufferBytes),
                                  sizeof(kReceiveBufferBytes));
  socket_ = s;
  wake_socket_ = wake;
  wake_address_ = wake_address;
  bound_port_ = ntohs(bound.sin_port);
  return open_result::kBound;
}

int CRSocket::Failed(int result) {
  // Taken before anything else can overwrite the thread's last error.
  open_error_ = platform::net::LastErrorText();
  return result;
}

CRSocket::WaitResult CRSocket::WaitForDatagram() {
  WSAPOLLFD fds[2] = {{socket_, POLLIN, 0}, {wake_socket_, POLLIN, 0}};
  // The time-out only bounds how long a stop flag set without Wake waits to
  // be seen; a stop through Wake ends the wait at once.
  constexpr INT kPollMilliseconds = 500;
  const int ready = WSAPoll(fds, 2, kPollMilliseconds);
  if (ready < 0)
    return WSAGetLastError() == WSAEINTR ? WaitResult::kWoken : WaitResult::kError;
  if ((fds[1].revents & POLLIN) != 0) {
    char drain[16];
    (void)platform::net::recvfrom(wake_socket_, drain, sizeof(drain), MSG_DONTWAIT, nullptr,
                                  nullptr);
    return WaitResult::kWoken;
  }
  if ((fds[0].revents & (POLLIN | POLLERR)) != 0)
    return WaitResult::kDatagram;
  return WaitResult::kWoken;
}

int CRSocket::ReceiveFrom(std::span<std::uint8_t> buffer) {
  peer_address_length_ = sizeof(peer_address_);
  peer_address_ = sockaddr_in{};
  return platform::net::recvfrom(socket_, reinterpret_cast<char*>(buffer.data()),
                                 static_cast<int>(buffer.size()), MSG_DONTWAIT,
                                 AsSockaddr(&peer_address_), &peer_address_length_);
}

void CRSocket::Wake() {
  if (wake_socket_ == INVALID_SOCKET)
    return;
  const char byte = 0;
  (void)platform::net::sendto(wake_socket_, &byte, 1, 0, AsSockaddr(&wake_address_),
                              sizeof(wake_address_));
}

bool CRSocket::SendTo(std::span<const std::uint8_t> bytes) {
  if (!reply_allowed_ || bytes.size() < 20 || socket_ == INVALID_SOCKET)
    return false;
  reply_allowed_ = false;
  const int sent = platform::net::sendto(socket_, reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), 0,
                                         AsSockaddr(&peer_address_), sizeof(peer_address_));
  return sent == static_cast<int>(bytes.size());
}

}  // namespace ixtora

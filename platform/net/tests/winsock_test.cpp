/*
 * Exercises the Winsock-shaped layer on real loopback UDP sockets: start-up bookkeeping, datagram
 * delivery with the sender's address, recvfrom's oversized-datagram rule, bind errors and their
 * text, address parsing and host lookups. LoopbackSocket gives each test a bound socket and reads
 * back the port the kernel chose, so peers can address it. Readable bounds every wait. Sockets are
 * used without WSAStartup, since this layer's socket calls never check the start-up count.
 */
#include "platform/net/winsock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// A UDP socket bound to 127.0.0.1 on an ephemeral port, closed at scope end.
class LoopbackSocket {
 public:
  // Port 0 lets the kernel pick a free port, so tests running side by side do not collide.
  LoopbackSocket() {
    fd_ = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    // ok_ chains the steps: a failed socket skips bind and a failed bind skips getsockname. ok()
    // is true only when address_ holds the bound port.
    ok_ = fd_ != INVALID_SOCKET &&
          platform::net::bind(fd_, reinterpret_cast<SOCKADDR*>(&address), sizeof(address)) == 0;
    int length = sizeof(address_);
    ok_ = ok_ &&
          platform::net::getsockname(fd_, reinterpret_cast<SOCKADDR*>(&address_), &length) == 0;
  }
  // Closes only a descriptor that was opened; closesocket's result is ignored.
  ~LoopbackSocket() {
    if (fd_ != INVALID_SOCKET)
      closesocket(fd_);
  }
  // A copy would close the same descriptor twice.
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  bool ok() const { return ok_; }
  SOCKET fd() const { return fd_; }
  const sockaddr_in& address() const { return address_; }

  // Returns the number of bytes sent, or SOCKET_ERROR. The target's address is the one its
  // getsockname read.
  int SendTo(const LoopbackSocket& to, const std::vector<char>& bytes) const {
    return platform::net::sendto(fd_, bytes.data(), static_cast<int>(bytes.size()), 0,
                                 reinterpret_cast<const SOCKADDR*>(&to.address()),
                                 sizeof(sockaddr_in));
  }

 private:
  SOCKET fd_ = INVALID_SOCKET;
  bool ok_ = false;
  sockaddr_in address_{};
};

// Waits at most a second for a datagram so that a fault cannot hang the test.
bool Readable(SOCKET fd) {
  WSAPOLLFD entry{fd, POLLIN, 0};
  // False on timeout (0), on SOCKET_ERROR, and when only events other than POLLIN, such as
  // POLLERR, are reported.
  return WSAPoll(&entry, 1, 1000) == 1 && (entry.revents & POLLIN) != 0;
}

TEST(WinsockStartup, OffersVersionTwoTwoAndBalancesCleanup) {
  WSADATA data{};
  // MAKEWORD(2, 2) puts major version 2 in the low byte, which WSAStartup checks.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
  EXPECT_EQ(WSACleanup(), 0);
  // The low byte 1 is below 2, so start-up is refused and nothing is counted that would need a
  // cleanup.
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), WSAVERNOTSUPPORTED);
}

TEST(WinsockDatagrams, DeliversBytesAndSender) {
  LoopbackSocket server, client;
  ASSERT_TRUE(server.ok() && client.ok());
  ASSERT_EQ(client.SendTo(server, {'a', 'b', 'c'}), 3);
  ASSERT_TRUE(Readable(server.fd()));

  std::array<char, 16> buffer{};
  sockaddr_in from{};
  int from_length = sizeof(from);
  int n = platform::net::recvfrom(server.fd(), buffer.data(), static_cast<int>(buffer.size()), 0,
                                  reinterpret_cast<SOCKADDR*>(&from), &from_length);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::memcmp(buffer.data(), "abc", 3), 0);
  EXPECT_EQ(from_length, static_cast<int>(sizeof(from)));
  // Both ports are in network order: the client's comes from its getsockname, the other from
  // recvfrom.
  EXPECT_EQ(from.sin_port, client.address().sin_port);
  EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
}

TEST(WinsockDatagrams, OversizedDatagramIsReportedAndConsumedWhole) {
  LoopbackSocket server, client;
  ASSERT_TRUE(server.ok() && client.ok());
  // 17 bytes against a 16-byte buffer: MSG_TRUNC lets recvfrom see 17 > 16 and report WSAEMSGSIZE
  // instead of handing back 16 cut bytes.
  ASSERT_EQ(client.SendTo(server, std::vector<char>(17, 'x')), 17);
  ASSERT_EQ(client.SendTo(server, {'o', 'k'}), 2);

  std::array<char, 16> buffer{};
  ASSERT_TRUE(Readable(server.fd()));
  EXPECT_EQ(platform::net::recvfrom(server.fd(), buffer.data(), 16, 0, nullptr, nullptr),
            SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);

  // The cut datagram is gone; the next one arrives intact.
  ASSERT_TRUE(Readable(server.fd()));
  // Getting 2, not the tail of the first datagram, shows the cut datagram was consumed whole.
  EXPECT_EQ(platform::net::recvfrom(server.fd(), buffer.data(), 16, 0, nullptr, nullptr), 2);
  EXPECT_EQ(std::memcmp(buffer.data(), "ok", 2), 0);
}

TEST(WinsockDatagrams, DatagramOfExactlyTheBufferSizeIsWhole) {
  LoopbackSocket server, client;
  ASSERT_TRUE(server.ok() && client.ok());
  ASSERT_EQ(client.SendTo(server, std::vector<char>(16, 'y')), 16);
  std::array<char, 16> buffer{};
  ASSERT_TRUE(Readable(server.fd()));
  // n equals len and is not greater, so the datagram counts as whole.
  EXPECT_EQ(platform::net::recvfrom(server.fd(), buffer.data(), 16, 0, nullptr, nullptr), 16);
}

TEST(WinsockBind, SecondBindToTheSamePortReportsAddressInUse) {
  LoopbackSocket first;
  ASSERT_TRUE(first.ok());
  SOCKET second = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(second, INVALID_SOCKET);
  sockaddr_in address = first.address();
  // The second socket sets no address-reuse option, so binding to the first socket's address and
  // port fails.
  EXPECT_EQ(platform::net::bind(second, reinterpret_cast<SOCKADDR*>(&address), sizeof(address)),
            SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
  // The text is the system's description of the saved errno, EADDRINUSE.
  EXPECT_EQ(platform::net::LastErrorText(), "Address already in use");
  EXPECT_EQ(closesocket(second), 0);
}

TEST(WinsockBind, AnAddressOfNoLocalInterfaceSaysSo) {
  SOCKET s = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = *platform::net::ParseIpv4Address("192.0.2.1");  // documentation range
  EXPECT_EQ(platform::net::bind(s, reinterpret_cast<SOCKADDR*>(&address), sizeof(address)),
            SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEADDRNOTAVAIL);
  EXPECT_EQ(platform::net::LastErrorText(), "Cannot assign requested address");
  EXPECT_EQ(closesocket(s), 0);

  // A failure of the layer's own is described too.
  EXPECT_EQ(platform::net::bind(INVALID_SOCKET, nullptr, -1), SOCKET_ERROR);
  // A namelen of -1 is refused before any system call and recorded as WSAEFAULT with errno EFAULT,
  // which the system describes as "Bad address".
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  EXPECT_EQ(platform::net::LastErrorText(), "Bad address");
}

TEST(WinsockAddresses, OnlyDottedIpv4TextsAreAddresses) {
  // Results are in network byte order, hence htonl on the expected constants.
  EXPECT_EQ(platform::net::ParseIpv4Address("127.0.0.1"), htonl(INADDR_LOOPBACK));
  EXPECT_EQ(platform::net::ParseIpv4Address("0.0.0.0"), htonl(INADDR_ANY));
  using namespace std::string_view_literals;
  // Refused here: a host name, empty text, three parts, a part over 255, IPv6, a leading zero, a
  // leading blank, and a zero byte with text after it.
  for (const std::string_view text : {"localhost"sv, ""sv, "1.2.3"sv, "1.2.3.256"sv, "::1"sv,
                                      "010.0.0.1"sv, " 1.2.3.4"sv, "1.2.3.4\0junk"sv}) {
    EXPECT_EQ(platform::net::ParseIpv4Address(text), std::nullopt) << text;
  }
  // The bytes of 0xC0000207 are C0 00 02 07, that is 192, 0, 2, 7; htonl puts them in network
  // order for Ipv4AddressText.
  EXPECT_EQ(platform::net::Ipv4AddressText(htonl(0xC0000207)), "192.0.2.7");
}

TEST(WinsockNames, HostNameIsReadAndLocalhostResolves) {
  char name[256];
  ASSERT_EQ(platform::net::gethostname(name, sizeof(name)), 0);
  EXPECT_GT(std::strlen(name), 0u);

  HOSTENT* host = platform::net::gethostbyname("localhost");
  // localhost must resolve through getaddrinfo to one IPv4 address, the loopback.
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->h_addrtype, AF_INET);
  in_addr address{};
  std::memcpy(&address, host->h_addr_list[0], sizeof(address));
  EXPECT_EQ(address.s_addr, htonl(INADDR_LOOPBACK));
  // gethostbyname fills in one address, so the list ends right after it.
  EXPECT_EQ(host->h_addr_list[1], nullptr);
}

TEST(WinsockNames, AddressesReadAsWinsockReadsThemAndLoopbackHasTheHostsName) {
  struct Case {
    const char* text;
    unsigned long expected;
  };
  // Three parts are refused, because ParseIpv4Address demands four.
  const Case cases[] = {{"127.0.0.1", htonl(INADDR_LOOPBACK)},
                        {"0.0.0.0", 0},
                        {"10.0.0.256", INADDR_NONE},
                        {"10.0.0", INADDR_NONE},
                        {"host", INADDR_NONE}};
  for (const Case& c : cases)
    EXPECT_EQ(platform::net::inet_addr(c.text), c.expected) << c.text;

  const std::uint32_t loopback = htonl(INADDR_LOOPBACK);
  // Four bytes with AF_INET is the only shape gethostbyaddr looks up.
  HOSTENT* host =
      platform::net::gethostbyaddr(reinterpret_cast<const char*>(&loopback), 4, AF_INET);
  ASSERT_NE(host, nullptr);
  EXPECT_STREQ(host->h_name, "localhost") << "the first name of 127.0.0.1 in the hosts file";

  // A 16-byte AF_INET6 address is refused before any lookup.
  EXPECT_EQ(platform::net::gethostbyaddr(reinterpret_cast<const char*>(&loopback), 16, AF_INET6),
            nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
}

}  // namespace

// A Winsock-shaped layer over POSIX sockets: the calls the RADIUS library
// makes, with Winsock's names, types and error conventions.
//
// Contracts:
//  - Functions return SOCKET_ERROR (or INVALID_SOCKET) on failure and leave
//    the reason for WSAGetLastError() on the calling thread.
//  - recvfrom() never delivers a cut datagram as if it were whole: a datagram
//    longer than the buffer is consumed and reported as SOCKET_ERROR with
//    WSAEMSGSIZE, as Winsock does.
//  - WSAStartup/WSACleanup keep Winsock's bookkeeping shape; POSIX needs no
//    start-up, so they only count and report version 2.2.
//  - Byte-order helpers (htons, ntohs, htonl, ntohl) and the socket address
//    types come from the system headers included here.
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/net/address_text.h"

using SOCKET = int;
using SOCKADDR = sockaddr;
using SOCKADDR_IN = sockaddr_in;
using HOSTENT = hostent;
using WSAPOLLFD = pollfd;

inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// Winsock error codes this layer reports.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEGENERIC = 10000 + 999;  // an errno with no Winsock counterpart

inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
};

constexpr WORD MAKEWORD(BYTE low, BYTE high) {
  return static_cast<WORD>(low | (static_cast<WORD>(high) << 8));
}
constexpr BYTE LOBYTE(WORD w) {
  return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
  return static_cast<BYTE>(w >> 8);
}

// Start-up: version 2.2 is the only one offered. Returns 0, or WSAVERNOTSUPPORTED
// (10092) when the caller asks for less than 2.0.
int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData);
// Balances one WSAStartup. Returns SOCKET_ERROR (WSANOTINITIALISED) when unbalanced.
int WSACleanup();
// The last error of the calling thread, as a Winsock code.
int WSAGetLastError();
void WSASetLastError(int error);

// The Winsock socket calls; the socket handle is a POSIX descriptor. They live
// in platform::net because the POSIX functions of the same names are global;
// closesocket and the WSA functions are global as in Winsock.
int closesocket(SOCKET s);

namespace platform::net {
SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const SOCKADDR* name, int namelen);
int getsockname(SOCKET s, SOCKADDR* name, int* namelen);
// Sets and reads a socket option (SOL_SOCKET options such as SO_RCVBUF).
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen);
// Receives one datagram. A datagram longer than len is dropped whole and
// reported as SOCKET_ERROR with WSAEMSGSIZE (never a silent cut).
int recvfrom(SOCKET s, char* buf, int len, int flags, SOCKADDR* from, int* fromlen);
int sendto(SOCKET s, const char* buf, int len, int flags, const SOCKADDR* to, int tolen);
// Host name of this computer into name (at most namelen bytes with the zero).
int gethostname(char* name, int namelen);
// Resolves an IPv4 host name (getaddrinfo underneath, so it is reentrant). The result lives in
// thread-local storage until the next call on the same thread; nullptr (WSAHOST_NOT_FOUND) when
// unknown.
HOSTENT* gethostbyname(const char* name);
// The host name of an address (getnameinfo underneath, so it is reentrant):
// `addr` holds `len` bytes of an address of family `type`; only AF_INET with
// 4 bytes in network order is looked up. The result lives in the same
// thread-local storage as gethostbyname's; nullptr (WSAHOST_NOT_FOUND) when
// the address has no name, WSAEFAULT/WSAEAFNOSUPPORT for a bad argument.
HOSTENT* gethostbyaddr(const char* addr, int len, int type);
// Dotted IPv4 text in network byte order, as Winsock reads it: INADDR_NONE
// (0xFFFFFFFF) for anything that is not four decimal parts 0-255 (and so
// also for "255.255.255.255"); "0.0.0.0" gives 0.
unsigned long inet_addr(const char* text);

// The system's description of the last failure on the calling thread, the
// one WSAGetLastError reports ("Address already in use", "Cannot assign
// requested address"), as FormatMessage would give it.
[[nodiscard]] std::string LastErrorText();
}  // namespace platform::net

// poll(2) under Winsock's name; timeout in milliseconds, -1 waits for ever.
int WSAPoll(WSAPOLLFD* fdArray, ULONG fds, INT timeout);

inline constexpr int WSAVERNOTSUPPORTED = 10092;

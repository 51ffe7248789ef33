/*
 * Gives Winsock-named calls over POSIX sockets. Each call checks its int lengths, rejecting
 * negative ones before converting them to socklen_t, and makes the POSIX call. On failure it
 * records a per-thread Winsock code together with the errno it came from. WSAGetLastError reads
 * that code, while LastErrorText prefers the errno's system text. Host lookups fill one per-thread
 * HostEntry, so each gethostbyname or gethostbyaddr overwrites the previous result on that thread.
 * WSAStartup and WSACleanup only keep a process-wide count, and no socket call checks it.
 */
#include "platform/net/winsock.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/result.h"

namespace {

// Set only through SetFailure. Successful calls leave it unchanged.
thread_local int t_last_error = 0;
// The errno value behind t_last_error; 0 for a failure of this layer's own.
thread_local int t_last_errno = 0;
// Unbalanced WSAStartup calls, shared by all threads. Only WSACleanup lowers it.
std::atomic<int> g_startups{0};

// Several errno values share one code: EMFILE and ENFILE both give WSAEMFILE. Anything unlisted
// becomes WSAEGENERIC, while SetFailure's second argument keeps the real errno for LastErrorText.
int WinsockCode(int posix_error) {
  switch (posix_error) {
    case 0:
      return 0;
    case EINTR:
      return WSAEINTR;
    case EBADF:
      return WSAEBADF;
    case EACCES:
    case EPERM:
      return WSAEACCES;
    case EFAULT:
      return WSAEFAULT;
    case EINVAL:
      return WSAEINVAL;
    case EMFILE:
    case ENFILE:
      return WSAEMFILE;
    case EAGAIN:
      return WSAEWOULDBLOCK;
    case ENOTSOCK:
      return WSAENOTSOCK;
    case EMSGSIZE:
      return WSAEMSGSIZE;
    case EAFNOSUPPORT:
      return WSAEAFNOSUPPORT;
    case EADDRINUSE:
      return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
      return WSAEADDRNOTAVAIL;
    case ENOTCONN:
      return WSAENOTCONN;
    case EHOSTUNREACH:
    case ENETUNREACH:
      return WSAEHOSTUNREACH;
    case ENOBUFS:
    case ENOMEM:
      return WSAENOBUFS;
    default:
      return WSAEGENERIC;
  }
}

// Records a failure: the Winsock code and the system error behind it.
void SetFailure(int winsock_code, int posix_error) {
  t_last_error = winsock_code;
  t_last_errno = posix_error;
}

// errno is copied first so nothing later can change it. Always returns SOCKET_ERROR, so callers
// can return its result directly.
int FailFromErrno() {
  const int error = errno;
  SetFailure(WinsockCode(error), error);
  return SOCKET_ERROR;
}

// Storage behind the hostent that gethostbyname hands out, one per thread as
// Winsock keeps one per thread.
struct HostEntry {
  // entry's pointers point into the members below. t_host is thread_local and stays in place for
  // its thread's lifetime.
  hostent entry{};
  std::string name;
  in_addr address{};
  // One address, then the terminating nullptr.
  char* address_list[2]{};
  // An empty alias list: only the terminating nullptr.
  char* aliases[1]{};
};
// Every lookup on the thread reuses it, so a later gethostbyname or gethostbyaddr overwrites the
// HOSTENT an earlier one returned.
thread_local HostEntry t_host;

}  // namespace

// Failures here are returned directly and not recorded for WSAGetLastError.
int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData) {
  if (lpWSAData == nullptr)
    return WSAEFAULT;
  // The low byte is the major version. MAKEWORD(1, 1) has 1 and is refused; MAKEWORD(3, 0) is
  // accepted and answered with 2.2.
  if (LOBYTE(wVersionRequested) < 2)
    return WSAVERNOTSUPPORTED;
  // Zeroing first leaves the strncpy copies terminated: each copies at most the _LEN bytes, and
  // each array has one byte more.
  std::memset(lpWSAData, 0, sizeof(*lpWSAData));
  lpWSAData->wVersion = MAKEWORD(2, 2);
  lpWSAData->wHighVersion = MAKEWORD(2, 2);
  std::strncpy(lpWSAData->szDescription, "POSIX sockets", WSADESCRIPTION_LEN);
  std::strncpy(lpWSAData->szSystemStatus, "Running", WSASYS_STATUS_LEN);
  // Counted only after every check has passed, so a refused startup needs no cleanup.
  g_startups.fetch_add(1);
  return 0;
}

// Lowers the count only while it is positive. When another thread changed the count,
// compare_exchange_weak reloads it and the loop retries. Example: a count of 1 becomes 0 and the
// call returns 0; the next call sees 0 and fails with WSANOTINITIALISED.
int WSACleanup() {
  int count = g_startups.load();
  while (count > 0 && !g_startups.compare_exchange_weak(count, count - 1)) {
  }
  if (count <= 0) {
    SetFailure(WSANOTINITIALISED, 0);
    return SOCKET_ERROR;
  }
  return 0;
}

int WSAGetLastError() {
  return t_last_error;
}
// A code set here has errno 0, so LastErrorText names it by its code rather than by system text.
void WSASetLastError(int error) {
  SetFailure(error, 0);
}

int closesocket(SOCKET s) {
  return ::close(s) == 0 ? 0 : FailFromErrno();
}

int WSAPoll(WSAPOLLFD* fdArray, ULONG fds, INT timeout) {
  // WSAPOLLFD is pollfd, so the array goes to poll unchanged. n is the number of entries with
  // events, and 0 on timeout.
  int n = ::poll(fdArray, static_cast<nfds_t>(fds), timeout);
  return n < 0 ? FailFromErrno() : n;
}

namespace platform::net {

SOCKET socket(int af, int type, int protocol) {
  // Close-on-exec: test peers and service helpers started by this process
  // must not inherit the server socket.
  int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
  // The failure is recorded before returning INVALID_SOCKET, the same -1 that ::socket returned.
  if (fd < 0) {
    FailFromErrno();
    return INVALID_SOCKET;
  }
  return fd;
}

int bind(SOCKET s, const SOCKADDR* name, int namelen) {
  // A negative int length would turn into a huge socklen_t, so it is refused as WSAEFAULT with
  // errno EFAULT before any system call.
  if (namelen < 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  return ::bind(s, name, static_cast<socklen_t>(namelen)) == 0 ? 0 : FailFromErrno();
}

int getsockname(SOCKET s, SOCKADDR* name, int* namelen) {
  // namelen is read and written, so it must be present and not negative.
  if (namelen == nullptr || *namelen < 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  // In: the buffer's capacity. Out: the kernel's size of the address.
  socklen_t length = static_cast<socklen_t>(*namelen);
  if (::getsockname(s, name, &length) != 0)
    return FailFromErrno();
  *namelen = static_cast<int>(length);
  return 0;
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
  // optval is char* as in Winsock; the same negative-length rule applies.
  if (optval == nullptr || optlen < 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  return ::setsockopt(s, level, optname, optval, static_cast<socklen_t>(optlen)) == 0
             ? 0
             : FailFromErrno();
}

int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen) {
  if (optval == nullptr || optlen == nullptr || *optlen < 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  // In: the option buffer's capacity. Out: the size the kernel wrote.
  socklen_t length = static_cast<socklen_t>(*optlen);
  if (::getsockopt(s, level, optname, optval, &length) != 0)
    return FailFromErrno();
  *optlen = static_cast<int>(length);
  return 0;
}

int recvfrom(SOCKET s, char* buf, int len, int flags, SOCKADDR* from, int* fromlen) {
  // fromlen matters only when from is given. A negative len would become a huge size_t.
  if (len < 0 || (from != nullptr && (fromlen == nullptr || *fromlen < 0))) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  // 0 when the caller wants no sender; a nullptr length then tells the kernel so.
  socklen_t length = from != nullptr ? static_cast<socklen_t>(*fromlen) : 0;
  // MSG_TRUNC makes the kernel report the datagram's real size, so a datagram
  // that did not fit is recognised instead of being handed on cut short.
  ssize_t n = ::recvfrom(s, buf, static_cast<size_t>(len), flags | MSG_TRUNC, from,
                         from != nullptr ? &length : nullptr);
  if (n < 0)
    return FailFromErrno();
  // The sender is written back even when the datagram turns out too long.
  if (from != nullptr)
    *fromlen = static_cast<int>(length);
  // With MSG_TRUNC, n is the datagram's full size. 17 bytes into len 16 gives n 17 > 16, a
  // failure; 16 bytes into len 16 is whole. Unless flags holds MSG_PEEK, the datagram is already
  // consumed either way.
  if (n > len) {
    SetFailure(WSAEMSGSIZE, EMSGSIZE);
    return SOCKET_ERROR;
  }
  return static_cast<int>(n);
}

int sendto(SOCKET s, const char* buf, int len, int flags, const SOCKADDR* to, int tolen) {
  if (len < 0 || tolen < 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  // MSG_NOSIGNAL turns a send on a broken connection into an error return instead of a SIGPIPE
  // that would end the process.
  ssize_t n = ::sendto(s, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL, to,
                       static_cast<socklen_t>(tolen));
  return n < 0 ? FailFromErrno() : static_cast<int>(n);
}

int gethostname(char* name, int namelen) {
  // namelen must be positive, since its last byte is overwritten below.
  if (name == nullptr || namelen <= 0) {
    SetFailure(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  if (::gethostname(name, static_cast<size_t>(namelen)) != 0)
    return FailFromErrno();
  name[namelen - 1] = '\0';  // POSIX leaves a cut name unterminated
  return 0;
}

// Only the first IPv4 result is used. h_name is the text asked for, not a canonical name.
HOSTENT* gethostbyname(const char* name) {
  if (name == nullptr) {
    SetFailure(WSAEFAULT, EFAULT);
    return nullptr;
  }
  // SOCK_DGRAM limits getaddrinfo to one entry per address rather than one per socket type.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // getaddrinfo's codes are not errno values, so every failure becomes WSAHOST_NOT_FOUND with
  // errno 0.
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) {
    SetFailure(WSAHOST_NOT_FOUND, 0);
    return nullptr;
  }
  sockaddr_in address{};
  // The AF_INET hint makes ai_addr a sockaddr_in.
  std::memcpy(&address, found->ai_addr, sizeof(address));
  ::freeaddrinfo(found);

  // h_name and h_addr_list point into this thread's storage and stay valid until the next lookup
  // on the thread.
  HostEntry& host = t_host;
  host.name = name;
  host.address = address.sin_addr;
  host.address_list[0] = reinterpret_cast<char*>(&host.address);
  host.address_list[1] = nullptr;
  host.aliases[0] = nullptr;
  host.entry.h_name = host.name.data();
  host.entry.h_aliases = host.aliases;
  host.entry.h_addrtype = AF_INET;
  host.entry.h_length = sizeof(in_addr);
  host.entry.h_addr_list = host.address_list;
  return &host.entry;
}

HOSTENT* gethostbyaddr(const char* addr, int len, int type) {
  if (addr == nullptr) {
    SetFailure(WSAEFAULT, EFAULT);
    return nullptr;
  }
  // Any other family or length fails, even AF_INET with a length other than 4.
  if (type != AF_INET || len != static_cast<int>(sizeof(in_addr))) {
    SetFailure(WSAEAFNOSUPPORT, 0);
    return nullptr;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  std::memcpy(&address.sin_addr, addr, sizeof(in_addr));
  // NI_MAXHOST bytes hold any name getnameinfo returns, with its terminator.
  char name[NI_MAXHOST] = {};
  // NI_NAMEREQD: an address without a name is a failure, not its own text.
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof(address), name,
                    sizeof(name), nullptr, 0, NI_NAMEREQD) != 0) {
    SetFailure(WSAHOST_NOT_FOUND, 0);
    return nullptr;
  }
  // Filled as gethostbyname fills it; the address is the one asked about.
  HostEntry& host = t_host;
  host.name = name;
  host.address = address.sin_addr;
  host.address_list[0] = reinterpret_cast<char*>(&host.address);
  host.address_list[1] = nullptr;
  host.aliases[0] = nullptr;
  host.entry.h_name = host.name.data();
  host.entry.h_aliases = host.aliases;
  host.entry.h_addrtype = AF_INET;
  host.entry.h_length = sizeof(in_addr);
  host.entry.h_addr_list = host.address_list;
  return &host.entry;
}

unsigned long inet_addr(const char* text) {
  // ParseIpv4Address reads the pointer as text, so nullptr is handled here.
  if (text == nullptr)
    return INADDR_NONE;
  const std::optional<std::uint32_t> address = ParseIpv4Address(text);
  return address ? *address : INADDR_NONE;
}

// A recorded errno wins, so system failures, including the EFAULT of a negative length, get the
// system's text. Failures with errno 0 are named by code: gethostbyaddr's WSAEAFNOSUPPORT gives
// "socket error 10047".
std::string LastErrorText() {
  if (t_last_errno != 0)
    return SystemErrorText(t_last_errno);
  switch (t_last_error) {
    case 0:
      return "no error";
    case WSANOTINITIALISED:
      return "sockets not started (WSAStartup)";
    case WSAHOST_NOT_FOUND:
      return "host not found";
    default:
      return "socket error " + std::to_string(t_last_error);
  }
}

}  // namespace platform::net

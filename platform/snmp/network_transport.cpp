// net-snmp as the wire: it encodes, decodes and matches request ids. This
// file adds what the layer promises beyond that: one datagram per request,
// request ids nobody can guess (the library counts them up), kept sockets
// emptied before they are used again, answers only from the agent's own
// address and port and with the request's community, no answer holding a
// number wider than its 32-bit field (the library would keep its low bits),
// a library that reads and writes no files and prints nothing, and threads
// that wait for their answers side by side.
//
// The packaged library is built without its own locking, and even the
// single-session calls touch process-wide state (request-id counters,
// statistics). Every call into it therefore holds one process-wide mutex;
// only the wait for an answer (poll) runs without it.
#include "platform/snmp/network_transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>

// The library's headers must come in this order.
#include <openssl/crypto.h>

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/large_fd_set.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "platform/base/random_bytes.h"
#include "platform/snmp/integer_widths.h"
#include "platform/snmp/netsnmp_pdu.h"
#include "platform/snmp/text_fields.h"

namespace platform::snmp {
namespace {

// The application name under which the library would look for its
// configuration; no configuration is ever read.
constexpr const char* kLibraryUser = "orvex-snmp";
// A path that is never a directory (its parent is a device file).
constexpr const char* kNoDirectory = "/dev/null/orvex-snmp";
constexpr std::size_t kIpv4AddressBytes = 4;
// Sessions kept open between exchanges; a page talks to a handful of
// switches, a reader thread to one.
constexpr std::size_t kMaxIdleSessions = 8;
// Request ids are positive 32-bit numbers (net-snmp keeps them in a long,
// agents in an INTEGER); 0 is never used.
constexpr std::uint32_t kRequestIdMask = 0x7FFFFFFF;
// The most stale datagrams dropped before a request: a flood must not keep
// the exchange from ever sending.
constexpr int kMaxStaleDatagrams = 256;
// The largest UDP datagram.
constexpr std::size_t kMaxDatagram = 65535;

// Neither has a destructor to run at exit, so both stay usable by a reader
// thread still exchanging while the process ends.
std::mutex g_libraryMutex;
std::once_flag g_initialised;
static_assert(std::is_trivially_destructible_v<std::mutex> &&
              std::is_trivially_destructible_v<std::once_flag>);

void InitialiseLibrary() {
  // The crypto library the snmp library loads would free its process-wide
  // state at exit, under a reader thread still exchanging or ending then
  // (its per-thread data among it). Like this layer's own state it is kept
  // until the process is gone; each thread's data goes when the thread
  // ends. This holds when this is the crypto library's first use in the
  // process, as it is in the hosts.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  // Silence first: initialisation itself may want to report.
  netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_EMERG);
  for (int setting :
       {NETSNMP_DS_LIB_DONT_READ_CONFIGS, NETSNMP_DS_LIB_DONT_PERSIST_STATE,
        NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE,
        NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, NETSNMP_DS_LIB_NO_TOKEN_WARNINGS}) {
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, setting, 1);
  }
  // The library keeps certificate indexes below its persistent directory
  // and creates that directory when it is missing, even with persistence
  // off. A path below a device file can be neither read nor created.
  netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, kNoDirectory);
  // OIDs are always numeric here: an empty MIB path loads no MIB file.
  netsnmp_set_mib_directory("");
  init_snmp(kLibraryUser);
}

// Sessions whose last request was answered, kept for the next exchange with
// the same agent and community: opening one costs a socket and half a dozen
// system calls, as much as the exchange itself. A session with a request
// still pending (no answer in time) is closed instead, so that a late answer
// never reaches a later exchange. g_libraryMutex guards every member.
// Never destroyed (IdleSessionsOfProcess): a reader thread left to end on its
// own may still exchange while the process ends; the kept sockets close
// with the process.
class IdleSessions {
 public:
  IdleSessions() = default;
  IdleSessions(const IdleSessions&) = delete;
  IdleSessions& operator=(const IdleSessions&) = delete;

  // An idle session for `key`, or null.
  void* Take(const std::string& key) {
    const auto found = std::find_if(idle_.rbegin(), idle_.rend(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == idle_.rend())
      return nullptr;
    void* handle = found->second;
    idle_.erase(std::next(found).base());
    return handle;
  }

  void Keep(std::string key, void* handle) {
    if (idle_.size() == kMaxIdleSessions) {
      snmp_sess_close(idle_.front().second);
      idle_.erase(idle_.begin());
    }
    idle_.emplace_back(std::move(key), handle);
  }

 private:
  std::vector<std::pair<std::string, void*>> idle_;  // least recently used first
};

IdleSessions& IdleSessionsOfProcess() {
  static auto* const idle = new IdleSessions;
  return *idle;
}

// Drops every datagram already waiting on `socket`, unread: none of them
// can answer a request that has not been sent yet.
void DropWaitingDatagrams(int socket) {
  for (int dropped = 0; dropped < kMaxStaleDatagrams; ++dropped) {
    // A zero-length read takes a whole datagram off a UDP socket.
    if (::recv(socket, nullptr, 0, MSG_DONTWAIT) < 0)
      return;
  }
}

// True when the datagram waiting first on `socket` (left there for the
// library to read) holds no number wider than its field
// (IntegersFitTheirTypes).
bool WaitingDatagramFits(int socket) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kMaxDatagram);
  const ssize_t size = ::recv(socket, buffer.get(), kMaxDatagram, MSG_PEEK | MSG_DONTWAIT);
  return size > 0 &&
         IntegersFitTheirTypes(std::string_view(buffer.get(), static_cast<std::size_t>(size)));
}

// What the library's callback fills in for the waiting thread.
struct PendingExchange {
  sockaddr_in agent{};
  // The request's community: an agent answers with it.
  std::string community;
  // Whether the datagram the library reads now passed IntegersFitTheirTypes.
  bool datagramFits = false;
  std::optional<Response> answer;
  // The agent's answer came with a number wider than its field: no answer.
  bool malformed = false;
};

bool CameFrom(const netsnmp_pdu& pdu, const sockaddr_in& agent) {
  // UDP messages carry their sender in the transport data as an address pair.
  if (pdu.transport_data == nullptr ||
      pdu.transport_data_length < static_cast<int>(sizeof(netsnmp_indexed_addr_pair)))
    return false;
  const auto* pair = static_cast<const netsnmp_indexed_addr_pair*>(pdu.transport_data);
  const sockaddr_in& sender = pair->remote_addr.sin;
  return sender.sin_family == AF_INET && sender.sin_addr.s_addr == agent.sin_addr.s_addr &&
         sender.sin_port == agent.sin_port;
}

// An agent answers with the request's community; a message with another
// does not answer this request, whoever sent it.
bool CarriesCommunity(const netsnmp_pdu& pdu, std::string_view community) {
  const std::string_view carried =
      pdu.community == nullptr
          ? std::string_view()
          : std::string_view(reinterpret_cast<const char*>(pdu.community), pdu.community_len);
  return carried == community;
}

// Called by the library (g_libraryMutex held) for a message that carries
// the request's id. 1 ends the request; 0 leaves it waiting, so that a
// message from anyone but the agent, or with another community than the
// request's, cannot take the answer's place.
int OnMessage(int operation, netsnmp_session* /*session*/, int /*requestId*/, netsnmp_pdu* pdu,
              void* magic) {
  auto* pending = static_cast<PendingExchange*>(magic);
  if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || pdu == nullptr)
    return 1;
  if (pdu->command != SNMP_MSG_RESPONSE || !CameFrom(*pdu, pending->agent) ||
      !CarriesCommunity(*pdu, pending->community))
    return 0;
  // The library has matched the request id on its low 32 bits; a wider one,
  // or any other number too wide, makes the message no answer at all.
  if (!pending->datagramFits) {
    pending->malformed = true;
    return 1;
  }
  pending->answer = ResponseOf(*pdu);
  return 1;
}

// One exchange's session: taken from the idle ones or opened, and given
// back only when its request was answered.
class Session {
 public:
  Session(const std::string& agentIp, const sockaddr_in& agent, const std::string& community)
      : peer_("udp:" + agentIp + ":" + std::to_string(ntohs(agent.sin_port))),
        key_(peer_ + '\n' + community) {
    std::lock_guard lock(g_libraryMutex);
    handle_ = IdleSessionsOfProcess().Take(key_);
    if (handle_ != nullptr)
      return;
    std::string communityCopy = community;
    netsnmp_session settings;
    snmp_sess_init(&settings);
    settings.version = SNMP_VERSION_1;
    settings.peername = peer_.data();
    settings.community = reinterpret_cast<u_char*>(communityCopy.data());
    settings.community_len = communityCopy.size();
    // The wait is ours (Exchange); the library must never send a request twice.
    settings.retries = 0;
    handle_ = snmp_sess_open(&settings);
  }
  ~Session() {
    if (handle_ == nullptr)
      return;
    std::lock_guard lock(g_libraryMutex);
    if (answered_)
      IdleSessionsOfProcess().Keep(std::move(key_), handle_);
    else
      snmp_sess_close(handle_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sends `request` once with `requestId`, on a socket emptied first; false
  // when it cannot be encoded or sent.
  bool Send(const Request& request, std::int32_t requestId, PendingExchange& pending) {
    if (handle_ == nullptr)
      return false;
    std::lock_guard lock(g_libraryMutex);
    socket_ = snmp_sess_transport(handle_)->sock;
    DropWaitingDatagrams(socket_);
    netsnmp_pdu* pdu = BuildPdu(request);
    if (pdu == nullptr)
      return false;
    // The library's own ids count up from the last: whoever saw one could
    // answer the next request before the agent does.
    pdu->reqid = requestId;
    if (snmp_sess_async_send(handle_, pdu, OnMessage, &pending) == 0) {
      snmp_free_pdu(pdu);
      return false;
    }
    return true;
  }

  // Lets the library read the datagram waiting on the session's socket,
  // checked first for numbers wider than their fields.
  void ReadOne(PendingExchange& pending) {
    pending.datagramFits = WaitingDatagramFits(socket_);
    netsnmp_large_fd_set ready;
    netsnmp_large_fd_set_init(&ready, std::max(socket_ + 1, FD_SETSIZE));
    NETSNMP_LARGE_FD_SET(socket_, &ready);
    {
      std::lock_guard lock(g_libraryMutex);
      snmp_sess_read2(handle_, &ready);
    }
    netsnmp_large_fd_set_cleanup(&ready);
  }

  [[nodiscard]] int socket() const { return socket_; }
  void MarkAnswered() { answered_ = true; }

 private:
  std::string peer_;
  std::string key_;
  void* handle_ = nullptr;
  int socket_ = -1;
  bool answered_ = false;
};

}  // namespace

std::optional<std::int32_t> RandomRequestId() {
  std::array<std::uint8_t, sizeof(std::uint32_t)> bytes{};
  if (!FillRandom(bytes))
    return std::nullopt;
  std::uint32_t number = 0;
  std::memcpy(&number, bytes.data(), bytes.size());
  number &= kRequestIdMask;
  return static_cast<std::int32_t>(number == 0 ? 1 : number);
}

std::optional<Response> NetworkTransport::Exchange(const std::string& agentIp,
                                                   const Request& request,
                                                   std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  PendingExchange pending;
  // Dotted IPv4 only: a name here would make the library ask DNS.
  const auto address = ParseIpv4(agentIp);
  const std::optional<std::int32_t> requestId = requestIds_();
  if (!address || request.bindings.empty() || !requestId)
    return std::nullopt;
  pending.agent.sin_family = AF_INET;
  std::memcpy(&pending.agent.sin_addr, address->data(), kIpv4AddressBytes);
  pending.agent.sin_port = htons(agentPort_ != 0 ? agentPort_ : AgentPort());
  pending.community = request.community;

  std::call_once(g_initialised, InitialiseLibrary);
  // The library reads the peer's address on its own and takes a part with a
  // leading zero as octal ("10.0.0.010" would be 10.0.0.8): it is given the
  // address as read here, so that the datagram goes where answers are
  // expected from.
  Session session(FormatIpv4(*address), pending.agent, request.community);
  if (!session.Send(request, *requestId, pending))
    return std::nullopt;
  while (!pending.answer && !pending.malformed) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return std::nullopt;
    pollfd waiting{.fd = session.socket(), .events = POLLIN, .revents = 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR)
      return std::nullopt;
    if (ready > 0)
      session.ReadOne(pending);
  }
  // A session whose agent answered with a malformed message is not kept.
  if (pending.malformed)
    return std::nullopt;
  session.MarkAnswered();
  return std::move(pending.answer);
}

}  // namespace platform::snmp

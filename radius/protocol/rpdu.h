// CRPDU: the RADIUS server object. It answers Access-Requests (PAP, and
// EAP-MD5 relayed in EAP-Message) from switches against the console's user
// tables, returns the user's profile in vendor-specific attributes and logs
// its decisions on known users.
//
// Life: construct, Listen (opens the socket and starts the receive thread),
// Stop (or destruction, which stops first). The receive thread handles one
// datagram at a time from receive to send; it alone touches the buffers, the
// per-request state and the database once it runs. Stop and bStopThread may
// be used from any thread.
//
// Secrets: the shared secret and passwords are held only for the request
// being handled and never written to logs or error texts.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "radius/protocol/auth_log.h"
#include "radius/protocol/challenge_table.h"
#include "radius/protocol/file_operation.h"
#include "radius/protocol/radius_packet.h"
#include "radius/protocol/rdatabase.h"
#include "radius/protocol/reply_cache.h"
#include "radius/protocol/rsocket.h"
#include "radius/protocol/user_directory.h"

namespace ixtora {

// The profile of RadiusConfig that holds the port and the shared secret.
inline constexpr std::string_view kRadiusProfile = "OXRadius";
// Where the port is read: RadiusConfig.PortNumber of the profile, a text of
// at most 9 characters (the capacity counts the terminator).
inline constexpr std::string_view kRadiusConfig = "RadiusConfig";
inline constexpr std::string_view kProfileName = "ProfileName";
inline constexpr std::string_view kPortNumber = "PortNumber";
inline constexpr std::size_t kPortTextCapacity = 10;

class CRPDU : public CRSocket, public CRDatabase, public CFileOperation {
 public:
  using Clock = std::chrono::steady_clock;

  // A server whose database backend comes from the program's factory
  // (CRDatabase::SetDirectoryFactory).
  CRPDU();
  // A server over the given backend (tests, programs that build their own).
  explicit CRPDU(std::unique_ptr<UserDirectory> directory);
  // Stops and joins the receive thread, then releases everything.
  ~CRPDU() override;

  // Opens the socket (once per server object) and starts the receive thread.
  // Returns 1 when the receive thread runs (started now or already
  // running); 0 for a null server or when the socket cannot be opened (no
  // thread started; a later call tries again).
  static int Listen(CRPDU* server);

  // Sets bStopThread, wakes the receive thread and waits for it to end.
  void Stop();

  // True from Listen starting the receive thread until the thread has left
  // its loop (it may still be joined by Stop). Any thread.
  [[nodiscard]] bool receiving() const { return receiving_.load(); }

  // When set, the receive thread ends at its next wake-up without handling
  // another datagram. Setting it directly stops the thread within half a
  // second; Stop also wakes it at once.
  std::atomic<bool> bStopThread{false};

  // Handles one datagram from peer as the receive thread does (size checks,
  // retransmission, decision) and returns the reply to send: empty when there
  // is none. The request's database work is one unit (CRDatabase::
  // BeginRequest/EndRequest), made durable before this returns. A unit lost
  // with the connection is done once more, statement by statement, on a new
  // connection; a write refused then (the log row, the state update) still
  // lets the reply go, while a request whose reads failed again, or that
  // found no connection, gets no reply. The span is valid until the next
  // call. For the receive thread, tests and the fuzz target.
  [[nodiscard]] std::span<const std::uint8_t> HandleDatagram(std::span<const std::uint8_t> datagram,
                                                             const sockaddr_in& peer,
                                                             Clock::time_point now);

  // --- The decision steps, on the request in the request buffer. ---

  // Intake and decision; false when the request is dropped at intake.
  bool ParsePackets();
  // Walks the attributes into the per-request state.
  void ParseAttribute();
  // PAP branch: Accept with the profile, or Reject, and the log row.
  void HUandHPChecked();
  // RFC 2865 section 5.2 check of User-Password against the stored password.
  [[nodiscard]] bool ComparePassword();
  // True when the request carries one valid Message-Authenticator.
  [[nodiscard]] bool CheckMsgAuthenticator();
  // True when the EAP MD5-Challenge response answers the pending challenge
  // of this NAS and user with its identifier and the stored password.
  [[nodiscard]] bool CheckEAPPwd();
  // kind 1: Access-Challenge with EAP-Request/MD5-Challenge; kind 3:
  // Access-Accept with the profile and EAP-Success. Builds nothing for kind 3
  // when the profile cannot be read.
  void MakeChallenge(std::uint16_t kind);
  // kind 3: the PAP Access-Accept with the profile; nothing when the profile
  // cannot be read.
  void MakeChallengeEx(std::uint16_t kind);
  // Access-Reject: 20 bytes, no attributes.
  void MakeReject();
  // Sets identifier to the identifier table's entry at index (0 to 189).
  static void RandomNum(std::uint8_t& identifier, std::uint16_t& index);

  // The index of the next EAP identifier; advanced after each challenge.
  static std::atomic<std::uint16_t> uRandomIndex;

  // The reply built for the current request; empty when none.
  [[nodiscard]] std::span<const std::uint8_t> reply() const {
    return {reply_buffer_.data(), reply_length_};
  }

  // Bounds of the EAP state: pending challenges and remembered replies.
  static constexpr std::size_t kMaxPendingChallenges = 1024;
  static constexpr Clock::duration kChallengeLifetime = std::chrono::seconds(60);
  static constexpr std::size_t kMaxRememberedReplies = 256;
  static constexpr Clock::duration kReplyLifetime = std::chrono::seconds(5);

 private:
  void InitialiseFromDatabase();
  void ConnectIfNeeded();
  // One decision of the request in the request buffer with its database
  // work as one unit; true when the unit was kept.
  bool DecideOnce(RequestMode mode, bool& decided);
  void ReceiveLoop();
  void Decide(std::int32_t flag);
  void DecideEap();
  void Log(std::string_view content, LogReason reason);
  [[nodiscard]] std::span<const std::uint8_t> secret() const;
  [[nodiscard]] bool RequestIsMalformed() const;

  // Request and reply, each at most 4096 bytes.
  std::array<std::uint8_t, kMaxPacketSize> request_buffer_{};
  std::array<std::uint8_t, kMaxPacketSize> reply_buffer_{};
  std::uint16_t received_length_ = 0;
  std::uint16_t reply_length_ = 0;

  // Per-request state.
  std::optional<PacketView> request_;
  sockaddr_in request_peer_{};
  Clock::time_point request_time_{};
  bool user_name_present_ = false;
  bool user_password_present_ = false;
  std::uint8_t identifier_ = 0;
  std::array<std::uint8_t, kAuthenticatorSize> request_authenticator_{};
  std::string user_name_;
  std::string nas_secret_;
  std::string stored_password_;
  std::array<std::uint8_t, kMaxPacketSize> eap_buffer_{};
  std::span<const std::uint8_t> eap_message_;
  // The pending challenge the current datagram's MD5 response took, kept for
  // a second decision of the same datagram: taking spends the challenge.
  bool challenge_taken_ = false;
  std::optional<PendingChallenge> taken_challenge_;

  ChallengeTable challenges_{kMaxPendingChallenges, kChallengeLifetime};
  ReplyCache replies_{kMaxRememberedReplies, kReplyLifetime};

  std::atomic<bool> receiving_{false};
  std::thread receive_thread_;
};

}  // namespace ixtora

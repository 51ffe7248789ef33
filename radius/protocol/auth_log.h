// The authentication log: the decision texts and how one AuthLog row is made
// from a request.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "radius/protocol/radius_packet.h"
#include "radius/protocol/user_directory.h"

namespace ixtora {

// Why a request was decided as it was; the number is logged at the end of
// ConnectInfo through its text. Values are fixed: they reach the log table.
enum class LogReason : std::uint8_t {
  kUserRefused = 0,
  kChallengeSent = 1,
  kNoUserName = 2,
  kStructureAnomaly = 3,
  kChallengeSucceeded = 4,
  kChallengeFailed = 5,
  kPasswordAccepted = 6,
  kPasswordRejected = 7,
};

// The result texts of the Content column.
namespace result_text {
inline constexpr std::string_view kReject = "Reject";
inline constexpr std::string_view kChallenge = "Challenge";
inline constexpr std::string_view kChallengeSuccess = "Challenge Success";
inline constexpr std::string_view kRejectChallenge = "Reject Challenge";
inline constexpr std::string_view kAcceptWithPwd = "Accept with pwd";
inline constexpr std::string_view kRejectWithPwd = "Reject with pwd";
}  // namespace result_text

[[nodiscard]] std::string_view ReasonText(LogReason reason);

// The row for a decision on the request. employee_id is the request's
// User-Name; sender_ipv4 (network byte order) is logged when the request has
// no 4-byte NAS-IP-Address. log_date is the time text of now.
[[nodiscard]] AuthLogRow BuildAuthLogRow(std::string_view employee_id, std::string_view content,
                                         LogReason reason, const PacketView& request,
                                         std::uint32_t sender_ipv4, std::string log_date);

}  // namespace ixtora

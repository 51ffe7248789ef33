#include "radius/protocol/rpdu.h"

#include <algorithm>
#include <cstring>

#include "platform/base/decimal_text.h"
#include "platform/base/random_bytes.h"
#include "radius/protocol/authenticators.h"
#include "radius/protocol/constant_time.h"
#include "radius/protocol/eap_identifiers.h"
#include "radius/protocol/eap_message.h"
#include "radius/protocol/reply_writer.h"
#include "radius/protocol/vendor_attributes.h"

namespace ixtora {
namespace {

// Tables and columns of the console's database (fixed identifiers).
constexpr std::string_view kNasSecurity = "NASSecurity";
constexpr std::string_view kUserTable = "CardReader_User";
constexpr std::string_view kEmployeeId = "EmployeeID";
constexpr std::string_view kPassword = "Password";

// Texts of the user tables hold 127 bytes and a terminator.
constexpr std::size_t kTextCapacity = 128;

// The kinds of reply the decision asks MakeChallenge/MakeChallengeEx for.
constexpr std::uint16_t kChallengeKind = 1;
constexpr std::uint16_t kAcceptKind = 3;

// Bytes up to the first zero byte, as the stored texts are read.
std::span<const std::uint8_t> TextBytes(const std::string& text) {
  const std::size_t n = std::min(text.find('\0'), text.size());
  return {reinterpret_cast<const std::uint8_t*>(text.data()), n};
}

void Wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

}  // namespace

std::atomic<std::uint16_t> CRPDU::uRandomIndex{0};

CRPDU::CRPDU() : CRPDU(CRDatabase::MakeDirectory()) {}

CRPDU::CRPDU(std::unique_ptr<UserDirectory> directory) : CRDatabase(std::move(directory)) {
  uRandomIndex = 0;
  InitialiseFromDatabase();
}

CRPDU::~CRPDU() {
  Stop();
  Wipe(nas_secret_);
  Wipe(stored_password_);
}

void CRPDU::InitialiseFromDatabase() {
  SetSettingsSource(directory());
  const DatabaseKind kind = DatabaseKindFromText(
      directory() != nullptr ? directory()->ReadDatabaseKindText() : std::string());
  SetKind(kind);
  SetDbType(kind);
  ConnectIfNeeded();

  // The port is the decimal number the text starts with; none, or one
  // beyond 65535 (not a UDP port), leaves the port unset.
  std::string port_text;
  if (SelectField(kRadiusConfig, kProfileName, kPortNumber, kRadiusProfile, kPortTextCapacity,
                  port_text)) {
    const std::string_view text = port_text;
    const int port =
        platform::DigitsValue(text.substr(0, text.find_first_not_of("0123456789"))).value_or(0);
    if (port > 0 && port <= 65535)
      SetPort(static_cast<std::uint16_t>(port));
  }
}

void CRPDU::ConnectIfNeeded() {
  if (IsConnected())
    return;
  LoadConnectionSettings();
  (void)Connect(connection_settings());
}

std::span<const std::uint8_t> CRPDU::secret() const {
  return TextBytes(nas_secret_);
}

void CRPDU::RandomNum(std::uint8_t& identifier, std::uint16_t& index) {
  index = static_cast<std::uint16_t>(index % kEapIdentifierCount);
  identifier = EapIdentifiers()[index];
}

bool CRPDU::ParsePackets() {
  identifier_ = request_buffer_[1];
  if (received_length_ < kHeaderSize || received_length_ > kMaxPacketSize)
    return false;
  std::copy_n(request_buffer_.begin() + kAuthenticatorOffset, kAuthenticatorSize,
              request_authenticator_.begin());
  user_name_present_ = false;
  user_password_present_ = false;
  Wipe(nas_secret_);
  Wipe(stored_password_);
  user_name_.clear();

  ParseAttribute();
  if (!request_)
    return false;

  // Only Access-Requests are decided. Accounting-Requests and every other
  // code get no reply and leave the database untouched: nothing in them is
  // authenticated, so they must not change a user's state.
  if (request_->code() != packet_code::kAccessRequest)
    return true;

  ConnectIfNeeded();
  // Read anew for every request, so a changed secret applies at once.
  // Without a row the secret stays empty and no authenticator will verify.
  (void)SelectField(kRadiusConfig, kProfileName, kNasSecurity, kRadiusProfile, kTextCapacity,
                    nas_secret_);

  const auto name = request_->Value(attribute_type::kUserName);
  const bool name_fits = !name || (name->size() <= kMaxUserNameSize &&
                                   std::find(name->begin(), name->end(), 0) == name->end());
  // A name that does not fit the user tables, or that holds a zero byte, is
  // nobody's name: cutting it could turn it into another user's.
  if (!name_fits || !SelectField(kUserTable, kEmployeeId, kPassword, user_name_, kTextCapacity,
                                 stored_password_)) {
    MakeReject();
    return true;
  }
  const std::int32_t flag = GetAuthFlag(user_name_);
  Decide(flag);
  UpdateCardAuth(user_name_, flag);
  return true;
}

void CRPDU::ParseAttribute() {
  user_name_present_ = false;
  user_password_present_ = false;
  eap_message_ = {};
  request_ = ParsePacket(std::span<const std::uint8_t>(request_buffer_.data(), received_length_));
  if (!request_)
    return;
  if (const auto name = request_->Value(attribute_type::kUserName)) {
    user_name_present_ = true;
    user_name_.assign(reinterpret_cast<const char*>(name->data()), name->size());
  }
  user_password_present_ = request_->Value(attribute_type::kUserPassword).has_value();
}

bool CRPDU::RequestIsMalformed() const {
  if (request_->walk_end() == AttributeWalkEnd::kMalformed)
    return true;
  // One User-Name and one User-Password at most: with two, which one was
  // checked would be a guess.
  if (request_->Count(attribute_type::kUserName) > 1 ||
      request_->Count(attribute_type::kUserPassword) > 1) {
    return true;
  }
  const unsigned authenticators = request_->Count(attribute_type::kMessageAuthenticator);
  return authenticators > 1 ||
         (authenticators == 1 && request_->Slot(attribute_type::kMessageAuthenticator).length !=
                                     kMessageAuthenticatorLength);
}

void CRPDU::Log(std::string_view content, LogReason reason) {
  WriteAuthLog(BuildAuthLogRow(user_name_, content, reason, *request_,
                               request_peer_.sin_addr.s_addr, LocalTimeText()));
}

void CRPDU::Decide(std::int32_t flag) {
  if (flag == kAuthFlagRefused) {
    MakeReject();
    Log(result_text::kReject, LogReason::kUserRefused);
  } else if (!user_name_present_) {
    MakeReject();
    Log(result_text::kReject, LogReason::kNoUserName);
  } else if (RequestIsMalformed()) {
    MakeReject();
    Log(result_text::kReject, LogReason::kStructureAnomaly);
  } else if (user_password_present_) {
    // RFC 3579 section 3.2: a Message-Authenticator, when sent, must verify.
    if (request_->Count(attribute_type::kMessageAuthenticator) != 0 && !CheckMsgAuthenticator()) {
      MakeReject();
      Log(result_text::kReject, LogReason::kStructureAnomaly);
    } else {
      HUandHPChecked();
    }
  } else if (!request_->Value(attribute_type::kEapMessage)) {
    // Neither a password nor EAP: nothing to authenticate with.
    MakeReject();
    Log(result_text::kReject, LogReason::kStructureAnomaly);
  } else {
    DecideEap();
  }
}

void CRPDU::DecideEap() {
  eap_message_ = request_->JoinEapMessage(eap_buffer_);
  const std::optional<EapPacketView> eap = ParseEap(eap_message_);
  if (!eap || (eap->code == eap::kResponse && !eap->has_type)) {
    MakeReject();
    Log(result_text::kReject, LogReason::kStructureAnomaly);
    return;
  }
  if (eap->code != eap::kResponse)
    return;  // not for a server to answer

  switch (eap->type) {
    case eap::kTypeIdentity:
      if (!CheckMsgAuthenticator() || eap->type_data.size() > kMaxChallengeName) {
        MakeReject();
        Log(result_text::kReject, LogReason::kStructureAnomaly);
        return;
      }
      MakeChallenge(kChallengeKind);
      if (reply_length_ != 0)
        Log(result_text::kChallenge, LogReason::kChallengeSent);
      return;
    case eap::kTypeMd5Challenge:
      if (!CheckMsgAuthenticator() || !Md5ResponseValue(*eap)) {
        MakeReject();
        Log(result_text::kReject, LogReason::kStructureAnomaly);
        return;
      }
      if (CheckEAPPwd()) {
        MakeChallenge(kAcceptKind);
        // An accept that could not be built never left: it is not logged.
        if (reply_length_ != 0) {
          Log(result_text::kChallengeSuccess, LogReason::kChallengeSucceeded);
        }
      } else {
        MakeReject();
        Log(result_text::kRejectChallenge, LogReason::kChallengeFailed);
      }
      return;
    default:
      return;  // other EAP methods are not offered: no reply
  }
}

void CRPDU::HUandHPChecked() {
  if (ComparePassword()) {
    MakeChallengeEx(kAcceptKind);
    if (reply_length_ != 0)
      Log(result_text::kAcceptWithPwd, LogReason::kPasswordAccepted);
  } else {
    MakeReject();
    Log(result_text::kRejectWithPwd, LogReason::kPasswordRejected);
  }
}

bool CRPDU::ComparePassword() {
  if (!user_password_present_ || !user_name_present_)
    return false;
  const auto received = request_->Value(attribute_type::kUserPassword);
  const std::vector<std::uint8_t> expected =
      HidePassword(TextBytes(stored_password_), secret(), request_authenticator_);
  const bool equal = ConstantTimeEqual(expected, *received);
  return equal;
}

bool CRPDU::CheckMsgAuthenticator() {
  return CheckMessageAuthenticator(*request_, secret()) == MessageAuthenticatorCheck::kValid;
}

bool CRPDU::CheckEAPPwd() {
  const std::optional<EapPacketView> eap = ParseEap(eap_message_);
  if (!eap)
    return false;
  const auto value = Md5ResponseValue(*eap);
  if (!value)
    return false;
  // The challenge answers one response: a wrong one spends it too, so a
  // supplicant cannot try passwords against the same challenge. A second
  // decision of the same datagram (after its database work was lost) sees
  // what the first one took.
  if (!challenge_taken_) {
    taken_challenge_ = challenges_.Take(request_peer_.sin_addr.s_addr, user_name_, request_time_);
    challenge_taken_ = true;
  }
  const std::optional<PendingChallenge>& pending = taken_challenge_;
  if (!pending || pending->eap_identifier != eap->identifier)
    return false;
  const Md5Digest expected =
      ExpectedMd5Response(eap->identifier, TextBytes(stored_password_), pending->value);
  return ConstantTimeEqual(expected, *value);
}

void CRPDU::MakeChallenge(std::uint16_t kind) {
  reply_length_ = 0;
  const std::optional<EapPacketView> eap = ParseEap(eap_message_);
  if (!eap)
    return;

  if (kind == kChallengeKind) {
    PendingChallenge pending;
    if (!platform::FillRandom(pending.value))
      return;
    std::uint16_t index = uRandomIndex.load();
    RandomNum(pending.eap_identifier, index);
    ReplyWriter writer(reply_buffer_, packet_code::kAccessChallenge, identifier_,
                       request_authenticator_);
    // The Name field repeats the peer's identity, as this server always has.
    const std::vector<std::uint8_t> request =
        BuildMd5ChallengeRequest(pending.eap_identifier, pending.value, eap->type_data);
    if (!writer.Append(attribute_type::kEapMessage, request))
      return;
    const auto reply = writer.Finish(secret(), true);
    if (reply.empty())
      return;
    challenges_.Put(request_peer_.sin_addr.s_addr, user_name_, pending, request_time_);
    uRandomIndex.store(static_cast<std::uint16_t>((index + 1) % kEapIdentifierCount));
    reply_length_ = static_cast<std::uint16_t>(reply.size());
    return;
  }

  if (kind == kAcceptKind) {
    ConnectIfNeeded();
    LoadUserProfile(user_name_);
    if (!profile_found())
      return;
    ReplyWriter writer(reply_buffer_, packet_code::kAccessAccept, identifier_,
                       request_authenticator_);
    if (!AppendVendorAttributes(profile(), writer) ||
        !writer.Append(attribute_type::kEapMessage, BuildEapSuccess(eap->identifier))) {
      return;
    }
    reply_length_ = static_cast<std::uint16_t>(writer.Finish(secret(), true).size());
  }
}

void CRPDU::MakeChallengeEx(std::uint16_t kind) {
  reply_length_ = 0;
  if (kind != kAcceptKind)
    return;
  ConnectIfNeeded();
  LoadUserProfile(user_name_);
  if (!profile_found())
    return;
  ReplyWriter writer(reply_buffer_, packet_code::kAccessAccept, identifier_,
                     request_authenticator_);
  if (!AppendVendorAttributes(profile(), writer))
    return;
  reply_length_ = static_cast<std::uint16_t>(writer.Finish(secret(), false).size());
}

void CRPDU::MakeReject() {
  ReplyWriter writer(reply_buffer_, packet_code::kAccessReject, identifier_,
                     request_authenticator_);
  reply_length_ = static_cast<std::uint16_t>(writer.Finish(secret(), false).size());
}

}  // namespace ixtora

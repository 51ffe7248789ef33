#include "framework/feature_page/testing/hostile_switch.h"

#include <algorithm>

#include "framework/conversions/hex_bytes.h"

namespace framework::testing_page {
namespace {

using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Request;
using platform::snmp::Response;
using platform::snmp::Value;
using platform::snmp::ValueKind;

// What a value of another kind is: an INTEGER where a text belongs, the
// digits of a number as a text where an INTEGER belongs.
constexpr std::int64_t kIntegerForText = 255;

Oid OidOf(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

// The OIDs of the texts given (an empty text names none).
std::vector<Oid> OidsOf(const std::vector<std::string>& texts) {
  std::vector<Oid> oids;
  for (const std::string& text : texts) {
    if (!text.empty())
      oids.push_back(OidOf(text));
  }
  return oids;
}

bool IsAtOrBelow(const Oid& oid, const Oid& prefix) {
  return oid == prefix || platform::snmp::IsBelow(oid, prefix);
}

Value OtherKind(const Value& value) {
  if (value.kind == ValueKind::kInteger)
    return {.kind = ValueKind::kOctetString, .bytes = std::to_string(value.number)};
  return {.kind = ValueKind::kInteger, .number = kIntegerForText};
}

Response Refusal(const Request& request) {
  return {.errorStatus = platform::snmp::kBadValue, .errorIndex = 1, .bindings = request.bindings};
}

}  // namespace

const char* NameOf(HostileCase hostileCase) {
  // In the order of the enumeration.
  constexpr const char* kNames[] = {
      "honest",
      "silent",
      "feature silent",
      "cell missing",
      "other kind",
      "walk silent after",
      "apply during read",
      "back and next during read",
      "sets refused",
      "sets unanswered",
      "other switch clicked during read",
      "other switch clicked while one reads",
  };
  return kNames[static_cast<std::size_t>(hostileCase)];
}

bool ClicksAnotherSwitch(HostileCase hostileCase) {
  return hostileCase == HostileCase::kOtherSwitchClickedDuringRead ||
         hostileCase == HostileCase::kOtherSwitchClickedWhileOneReads;
}

ReceivedBinding ReceivedBindingOf(const platform::snmp::VarBind& binding) {
  const Value& value = binding.value;
  return {platform::snmp::FormatOid(binding.oid), value.kind == ValueKind::kInteger
                                                      ? std::to_string(value.number)
                                                      : BytesToHex(value.bytes)};
}

HostileTransport::HostileTransport(std::shared_ptr<platform::snmp::Transport> inner, std::string ip,
                                   HostileShape shape, HostileCase hostileCase)
    : inner_(std::move(inner)),
      ip_(std::move(ip)),
      case_(hostileCase),
      feature_(OidsOf(shape.featureObjects)),
      missing_(OidsOf({shape.missingCell})),
      silentWalk_(OidsOf({shape.silentWalkColumn})),
      walkAnswers_(shape.walkAnswers),
      heldRead_(OidsOf({shape.heldRead})) {}

std::optional<Response> HostileTransport::Exchange(const std::string& ip, const Request& request,
                                                   std::chrono::milliseconds timeout) {
  if (ip != ip_)
    return inner_->Exchange(ip, request, timeout);
  std::optional<Response> answer = Answer(request, timeout);
  if (request.type == PduType::kSet) {
    const std::lock_guard lock(mutex_);
    for (const platform::snmp::VarBind& binding : request.bindings)
      sets_.push_back(ReceivedBindingOf(binding));
  }
  return answer;
}

std::optional<Response> HostileTransport::Answer(const Request& request,
                                                 std::chrono::milliseconds timeout) {
  const bool set = request.type == PduType::kSet;
  switch (case_) {
    case HostileCase::kHonest:
      break;
    case HostileCase::kSilent:
      return std::nullopt;
    case HostileCase::kFeatureSilent:
      if (Touches(request, feature_))
        return std::nullopt;
      break;
    case HostileCase::kCellMissing:
      if (request.type == PduType::kGet && Touches(request, missing_)) {
        Response noSuchName = Refusal(request);
        noSuchName.errorStatus = platform::snmp::kNoSuchName;
        return noSuchName;
      }
      if (request.type == PduType::kGetNext) {
        std::optional<Response> answer = inner_->Exchange(ip_, request, timeout);
        return answer ? PassOverMissing(request, std::move(*answer), timeout) : answer;
      }
      break;
    case HostileCase::kOtherKind:
      if (!set) {
        std::optional<Response> answer = inner_->Exchange(ip_, request, timeout);
        if (answer) {
          for (platform::snmp::VarBind& binding : answer->bindings) {
            if (IsFeatureObject(binding.oid))
              binding.value = OtherKind(binding.value);
          }
        }
        return answer;
      }
      break;
    case HostileCase::kWalkSilentAfter:
      if (request.type == PduType::kGetNext && Touches(request, silentWalk_)) {
        const std::lock_guard lock(mutex_);
        if (walkRequests_++ >= walkAnswers_)
          return std::nullopt;
      }
      break;
    case HostileCase::kApplyDuringRead:
    case HostileCase::kBackAndNextDuringRead:
    case HostileCase::kOtherSwitchClickedDuringRead:
      if (!set)
        HoldRead();
      break;
    case HostileCase::kOtherSwitchClickedWhileOneReads:
      if (!set && Touches(request, heldRead_))
        HoldRead();
      break;
    case HostileCase::kSetsRefused:
      if (set)
        return Refusal(request);
      break;
    case HostileCase::kSetsUnanswered:
      if (set)
        return std::nullopt;
      break;
  }
  return inner_->Exchange(ip_, request, timeout);
}

bool HostileTransport::IsFeatureObject(const Oid& oid) const {
  return std::ranges::any_of(feature_, [&](const Oid& prefix) { return IsAtOrBelow(oid, prefix); });
}

bool HostileTransport::Touches(const Request& request, const std::vector<Oid>& prefixes) const {
  // A walk asks the instances before its rows: the columns themselves.
  return std::ranges::any_of(request.bindings, [&](const platform::snmp::VarBind& binding) {
    return std::ranges::any_of(prefixes,
                               [&](const Oid& prefix) { return IsAtOrBelow(binding.oid, prefix); });
  });
}

std::optional<Response> HostileTransport::PassOverMissing(const Request& request, Response answer,
                                                          std::chrono::milliseconds timeout) {
  for (platform::snmp::VarBind& binding : answer.bindings) {
    if (std::ranges::find(missing_, binding.oid) == missing_.end())
      continue;
    Request past{.type = PduType::kGetNext,
                 .community = request.community,
                 .bindings = {{.oid = binding.oid, .value = {}}}};
    std::optional<Response> next = inner_->Exchange(ip_, past, timeout);
    if (!next || next->errorStatus != platform::snmp::kNoError || next->bindings.empty())
      return next;
    binding = next->bindings.front();
  }
  return answer;
}

void HostileTransport::HoldRead() {
  std::unique_lock lock(mutex_);
  held_ = true;
  changed_.notify_all();
  changed_.wait_for(lock, kWaitLimit, [&] { return released_; });
}

bool HostileTransport::WaitUntilHeld() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kWaitLimit, [&] { return held_; });
}

void HostileTransport::Release() {
  const std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

std::vector<ReceivedBinding> HostileTransport::Sets() const {
  const std::lock_guard lock(mutex_);
  return sets_;
}

}  // namespace framework::testing_page

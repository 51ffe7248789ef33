#include "binding/apply_report.h"

#include <algorithm>
#include <array>

namespace tessmar {
namespace {

// What of a step comes after the request at `at`, once Apply stopped at
// `stop`: all of it for a later step, none for an earlier one.
std::size_t LeftOf(ApplyStep step, std::size_t count, const ApplyStop& stop) {
  if (step < stop.step)
    return 0;
  if (step > stop.step)
    return count;
  return count - stop.at - 1;
}

// True when the request at `at` of `step` went through before `stop`.
bool Sent(ApplyStep step, std::size_t at, const ApplyStop& stop) {
  return step < stop.step || (step == stop.step && at < stop.at);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items)
    joined += (joined.empty() ? "" : ", ") + item;
  return joined;
}

// A MAC or port edit: the binding at `ip` is removed, then created again.
bool Recreates(const ApplyPlan& plan, const std::string& ip) {
  const auto listed = [&ip](const std::vector<std::string>& ips) {
    return std::find(ips.begin(), ips.end(), ip) != ips.end();
  };
  return listed(plan.removals) && listed(plan.entries);
}

// What the switch holds of the binding whose request it did not answer, as
// it showed when asked again.
std::string HeldAfterReport(const ApplyPlan& plan, const ApplyStop& stop,
                            const std::function<std::string(UINT)>& text) {
  const std::string& ip = stop.item;
  const bool edit = Recreates(plan, ip);
  const bool creating = stop.step == ApplyStep::kCreate;
  // A removal that arrives late may still remove what the switch showed.
  const std::string caution = creating ? std::string() : text(kRemovalMayReach);
  switch (*stop.heldAfter) {
    case HeldAfter::kAsBefore:
      return " " + ip + text(kStillThereWhenAsked) + caution;
    case HeldAfter::kAnother:
      return text(kAnotherBindingAt) + ip + "." + caution;
    case HeldAfter::kUnclear:
      return text(kAskedAgainUnclear) + ip + ".";
    case HeldAfter::kAsWritten:
      return " " + ip + text(edit ? kWrittenAnew : kWrittenItem);
    case HeldAfter::kLacks:
      // A creation that arrives late may still make what the switch lacked
      // when asked.
      if (creating)
        return " " + ip + text(edit ? kRemovedNotYetBack : kNotThereWhenAsked);
      return " " + ip + text(edit ? kNotWrittenBack : kRemovedItem);
    case HeldAfter::kNoAnswer:
      break;
  }
  return text(kAskedAgainUnanswered) + ip +
         text(creating && !edit ? kMayNotBeWritten : kMayBeRemoved);
}

// Where the switch stopped Apply and what of the plan it therefore did not
// send.
std::string StopReport(const ApplyPlan& plan, const ApplyStop& stop,
                       const std::function<std::string(UINT)>& text) {
  std::string report = text(stop.unanswered ? kApplyUnansweredMessage : kApplyStoppedMessage);
  switch (stop.step) {
    case ApplyStep::kRemove:
      report += text(kRemovalItem) + stop.item;
      break;
    case ApplyStep::kCreate:
      report += text(kEntryItem) + stop.item;
      break;
    case ApplyStep::kPorts:
      report += text(kPortItem) + stop.item;
      break;
    case ApplyStep::kGlobals:
      report += text(kGlobalsItem);
      break;
    case ApplyStep::kSave:
      report += text(kSaveItem);
      break;
  }
  report += ".";
  std::vector<std::string> left;
  const auto count = [&](ApplyStep step, std::size_t planned, UINT what) {
    if (const std::size_t n = LeftOf(step, planned, stop))
      left.push_back(std::to_string(n) + text(what));
  };
  count(ApplyStep::kRemove, plan.removals.size(), kRemovalsCount);
  count(ApplyStep::kCreate, plan.entries.size(), kEntriesCount);
  count(ApplyStep::kPorts, plan.ports, kPortsCount);
  if (LeftOf(ApplyStep::kGlobals, plan.globals ? 1 : 0, stop))
    left.push_back(text(kGlobalsItem));
  if (stop.step < ApplyStep::kSave)
    left.push_back(text(kSaveItem));
  if (!left.empty())
    report += text(kNotWrittenMessage) + Joined(left) + ".";
  // A binding destroyed to be created again, and not created: the switch
  // has lost it. The one whose creation went unanswered is said below, as
  // the switch showed it.
  for (std::size_t created = 0; created < plan.entries.size(); ++created) {
    if (Sent(ApplyStep::kCreate, created, stop))
      continue;
    if (stop.heldAfter && stop.step == ApplyStep::kCreate && created == stop.at)
      continue;
    const std::string& ip = plan.entries[created];
    const auto removed = std::find(plan.removals.begin(), plan.removals.end(), ip);
    if (removed != plan.removals.end() &&
        Sent(ApplyStep::kRemove, static_cast<std::size_t>(removed - plan.removals.begin()), stop))
      report += " " + ip + text(kNotWrittenBack);
  }
  if (stop.heldAfter)
    report += HeldAfterReport(plan, stop, text);
  return report;
}

// What a binding given back a value whose SET went unanswered showed when
// asked, and which value may still reach it.
std::string MayStillReachReport(const BindingNow& binding, const std::string& now,
                                const std::function<std::string(UINT)>& text) {
  const GivenBackValues& late = binding.mayStillReach;
  const UINT which = !late.mode     ? kStatusMayReach
                     : !late.status ? kModeMayReach
                                    : kStatusAndModeMayReach;
  return text(kWhenAskedAgain) + binding.ip + text(kWasItem) + now + "." + text(which);
}

// The bindings created again that are not what the person left them;
// `toldAnew`, when not null, the one the stop already named as written anew.
std::string ChangedReport(const std::vector<BindingNow>& changed, const std::string* toldAnew,
                          const std::function<std::string(UINT)>& text) {
  std::string report;
  for (const BindingNow& binding : changed) {
    switch (binding.known) {
      case BindingNow::Known::kNoColumns:
        // Nothing more to say of it than that it was written anew.
        if (!toldAnew || *toldAnew != binding.ip)
          report += " " + binding.ip + text(kWrittenAnew);
        continue;
      case BindingNow::Known::kNoAnswer:
        report += text(kNowUnanswered) + binding.ip + text(kNowIsEnd);
        continue;
      case BindingNow::Known::kUnclear:
        report += text(kNowUnclear) + binding.ip + text(kNowIsEnd);
        continue;
      case BindingNow::Known::kRead:
        break;
    }
    std::string now = binding.status;
    if (!binding.mode.empty())
      now += (now.empty() ? "" : ", ") + binding.mode;
    if (binding.mayStillReach.status || binding.mayStillReach.mode)
      report += MayStillReachReport(binding, now, text);
    else
      report += " " + binding.ip + text(kNowIs) + now + ".";
  }
  return report;
}

// The binding a stop named as written anew (a MAC or port edit whose
// creation went unanswered, and which the switch then held); null when none.
const std::string* ToldAnew(const ApplyPlan& plan, const ApplyStop* stop) {
  if (!stop || stop->heldAfter != HeldAfter::kAsWritten || !Recreates(plan, stop->item))
    return nullptr;
  return &stop->item;
}

// The binding changes not written, by reason: " <reason>: <addresses>." each.
std::string UnwrittenReport(const std::vector<UnwrittenChange>& notWritten,
                            const std::function<std::string(UINT)>& text) {
  constexpr std::array<std::pair<UnwrittenReason, UINT>, 7> kReasons = {{
      {UnwrittenReason::kNoWriteSet, kNoWriteSetItems},
      {UnwrittenReason::kIpNotValid, kIpNotValidItems},
      {UnwrittenReason::kMacNotRead, kMacNotReadItems},
      {UnwrittenReason::kMacNotValid, kMacNotValidItems},
      {UnwrittenReason::kPortsNotRead, kPortsNotReadItems},
      {UnwrittenReason::kPortsNotValid, kPortsNotValidItems},
      {UnwrittenReason::kModeNotWritten, kModeNotWrittenItems},
  }};
  std::string report;
  for (const auto& [reason, id] : kReasons) {
    std::vector<std::string> ips;
    for (const UnwrittenChange& change : notWritten) {
      if (change.why != reason)
        continue;
      // A text that is no address is shown as the text it is, even empty.
      ips.push_back(reason == UnwrittenReason::kIpNotValid ? "\"" + change.ip + "\"" : change.ip);
    }
    if (!ips.empty())
      report += text(id) + Joined(ips) + ".";
  }
  return report;
}

}  // namespace

std::string ApplyReport(const ApplyPlan& plan, const ApplyStop* stop,
                        const std::function<std::string(UINT)>& text) {
  std::string report;
  if (stop) {
    report =
        StopReport(plan, *stop, text) + ChangedReport(plan.changed, ToldAnew(plan, stop), text);
    // The changes Apply did not set out to write were not written either.
    if (!plan.notWritten.empty())
      report += text(kNotWrittenEither);
  } else {
    report = text(plan.notWritten.empty() ? kAppliedMessage : kAppliedExceptMessage) +
             ChangedReport(plan.changed, nullptr, text);
  }
  return report + UnwrittenReport(plan.notWritten, text);
}

std::vector<std::string> EntriesNotWritten(const ApplyPlan& plan, const ApplyStop* stop) {
  std::vector<std::string> ips;
  for (const UnwrittenChange& change : plan.notWritten)
    ips.push_back(change.ip);
  if (!stop)
    return ips;
  for (std::size_t at = 0; at < plan.entries.size(); ++at) {
    if (Sent(ApplyStep::kCreate, at, *stop))
      continue;
    if (stop->step == ApplyStep::kCreate && at == stop->at &&
        stop->heldAfter == HeldAfter::kAsWritten)
      continue;
    ips.push_back(plan.entries[at]);
  }
  return ips;
}

}  // namespace tessmar

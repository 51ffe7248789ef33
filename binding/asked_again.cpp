#include "binding/asked_again.h"

#include <optional>
#include <set>
#include <string>

#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "framework/switch_access/held_rows.h"
#include "framework/switch_access/table_readers.h"

namespace tessmar {
namespace {

constexpr std::size_t kMacValue = 0;
constexpr std::size_t kPortsValue = 1;

// The row's MAC is the 6 bytes of `mac`.
bool ShowsMac(const framework::WalkRow& values, const std::string& mac) {
  const std::optional<std::string> bytes = MacBytes(mac);
  return bytes && values.IsRead(kMacValue) && framework::ValueAt(values, kMacValue) == *bytes;
}

// The row's port map names the ports of the list `ports`.
bool ShowsPorts(const framework::WalkRow& values, const std::string& ports,
                const BindingModel& model) {
  const std::optional<std::set<int>> named = PortSet(ports);
  return named && values.IsRead(kPortsValue) &&
         PortSet(BitmapPortList(framework::ValueAt(values, kPortsValue), model.bitmapBytes)) ==
             named;
}

// The binding the row's MAC and port map name is `entry`.
bool Names(const framework::WalkRow& values, const BindingEntry& entry, const BindingModel& model) {
  return ShowsMac(values, entry.mac) && ShowsPorts(values, entry.port, model);
}

// The row's MAC and port map are those of the switch's row as read, but
// for a cell the read did not show (empty), which is not compared.
bool NamesRead(const framework::WalkRow& values, const BindingEntry& read,
               const BindingModel& model) {
  return (read.mac.empty() || ShowsMac(values, read.mac)) &&
         (read.port.empty() || ShowsPorts(values, read.port, model));
}

}  // namespace

HeldAfter AskBindingAgain(const ChosenSwitch& target, const BindingModel& model,
                          const std::string& ip, const BindingEntry* written,
                          const BindingEntry* read) {
  const std::optional<std::string> index = Ipv4Index(ip);
  if (!index)
    return HeldAfter::kNoAnswer;
  const auto instance = [&index](std::string_view column) {
    return std::string(column) + "." + *index;
  };
  const framework::RowQuestion question{
      .statusOid = instance(model.rowStateColumn),
      .columnOids = {instance(model.macColumn), instance(model.portsColumn)}};
  const framework::HeldRowAnswer answer =
      framework::AskHeldRow(target.ip, target.readCommunity, question);
  switch (answer.state) {
    case framework::HeldRowState::kLacks:
      return HeldAfter::kLacks;
    case framework::HeldRowState::kHolds:
      if (written && Names(answer.values, *written, model))
        return HeldAfter::kAsWritten;
      if (read && NamesRead(answer.values, *read, model))
        return HeldAfter::kAsBefore;
      return HeldAfter::kAnother;
    case framework::HeldRowState::kUnclear:
      return HeldAfter::kUnclear;
    case framework::HeldRowState::kNoAnswer:
      break;
  }
  return HeldAfter::kNoAnswer;
}

}  // namespace tessmar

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

// The binding the row's MAC and port map name is `entry`.
bool Names(const framework::WalkRow& values, const BindingEntry& entry, const BindingModel& model) {
  const std::optional<std::string> mac = MacBytes(entry.mac);
  const std::optional<std::set<int>> ports = PortSet(entry.port);
  return mac && ports && values.IsRead(kMacValue) && values.IsRead(kPortsValue) &&
         framework::ValueAt(values, kMacValue) == *mac &&
         PortSet(BitmapPortList(framework::ValueAt(values, kPortsValue), model.bitmapBytes)) ==
             ports;
}

// The row's MAC and port map are those of the switch's row as read, but
// for a cell the read did not show (empty), which is not compared.
bool NamesRead(const framework::WalkRow& values, const BindingEntry& read,
               const BindingModel& model) {
  const auto same = [&values](std::size_t at, const auto& expected) {
    return values.IsRead(at) && expected && *expected == framework::ValueAt(values, at);
  };
  const bool macSame = read.mac.empty() || same(kMacValue, MacBytes(read.mac));
  const bool portsSame =
      read.port.empty() || (values.IsRead(kPortsValue) &&
                            PortSet(BitmapPortList(framework::ValueAt(values, kPortsValue),
                                                   model.bitmapBytes)) == PortSet(read.port));
  return macSame && portsSame;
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

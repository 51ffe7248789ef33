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

}  // namespace

HeldAfter AskBindingAgain(const ChosenSwitch& target, const BindingModel& model,
                          const std::string& ip, const BindingEntry* written) {
  const std::optional<std::string> index = Ipv4Index(ip);
  if (!index)
    return HeldAfter::kNoAnswer;
  const auto column = [&index](std::string_view oid, framework::CreatedValue kind) {
    return framework::CreatedColumn{std::string(oid) + "." + *index, kind, {}};
  };
  const framework::CreatedRow row{
      .statusOid = std::string(model.rowStateColumn) + "." + *index,
      .columns = {column(model.macColumn, framework::CreatedValue::kName),
                  column(model.portsColumn, framework::CreatedValue::kPortMap)}};
  const framework::HeldRowAnswer answer =
      framework::AskHeldRow(target.ip, target.readCommunity, row);
  switch (answer.state) {
    case framework::HeldRowState::kLacks:
      return HeldAfter::kLacks;
    case framework::HeldRowState::kHolds:
      return written && Names(answer.values, *written, model) ? HeldAfter::kAsWritten
                                                              : HeldAfter::kAsBefore;
    case framework::HeldRowState::kUnclear:
    case framework::HeldRowState::kNoAnswer:
      break;
  }
  return HeldAfter::kNoAnswer;
}

}  // namespace tessmar

#include "binding/survey.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "binding/ip_text.h"
#include "binding/pause.h"
#include "binding/shared_state.h"
#include "framework/conversions/port_list.h"
#include "framework/feature_page/table_readers.h"
#include "platform/net/winsock.h"

namespace tessmar {
namespace {

using platform::snmp::ValueKind;

constexpr const char* kForwardingAddress = "1.3.6.1.2.1.17.4.3.1.1";
constexpr const char* kForwardingPort = "1.3.6.1.2.1.17.4.3.1.2";
constexpr const char* kForwardingStatus = "1.3.6.1.2.1.17.4.3.1.3";
constexpr const char* kArpPhysical = "1.3.6.1.2.1.4.22.1.2";
constexpr const char* kArpNetwork = "1.3.6.1.2.1.4.22.1.3";
constexpr ValueKind kForwardingKinds[] = {ValueKind::kOctetString, ValueKind::kInteger,
                                          ValueKind::kInteger};
constexpr ValueKind kArpKinds[] = {ValueKind::kOctetString, ValueKind::kIpAddress};
constexpr ValueKind kPortIdKinds[] = {ValueKind::kInteger};

constexpr std::size_t kMacBytes = 6;
constexpr std::chrono::milliseconds kJoinPause{300};
constexpr int kWholeProgress = 100;

// Values of the binding table's status and mode columns.
constexpr std::string_view kInactiveValue = "1";
constexpr std::string_view kArpValue = "1";

std::string HexOf(const std::string& bytes, std::size_t width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t at = 0; at < width; ++at) {
    const auto byte = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

std::string MacTypeOf(const std::string& status) {
  if (status == "3")
    return kMacLearned;
  if (status == "4")
    return kMacSelf;
  if (status == "5")
    return kMacManagement;
  return kMacInvalid;
}

// Walks `columns`; the rows of a walk that overran are not the table's.
template <class Row, class RowOf>
std::vector<Row> WalkRows(const SurveyTarget& target, const std::vector<std::string>& columns,
                          framework::ValueKinds kinds,
                          const platform::ui::ReaderContext<SurveyRow>& context, RowOf rowOf) {
  std::vector<Row> rows;
  const framework::WalkOutcome walk = framework::WalkTable(target.ip, target.readCommunity, columns,
                                                           kinds, [&](framework::WalkRow&& values) {
                                                             if (context.StopRequested())
                                                               return false;
                                                             rows.push_back(rowOf(values));
                                                             return true;
                                                           });
  if (walk.overran)
    rows.clear();
  return rows;
}

std::vector<ForwardingEntry> WalkForwarding(const SurveyTarget& target,
                                            const platform::ui::ReaderContext<SurveyRow>& context) {
  return WalkRows<ForwardingEntry>(target, ForwardingColumns(), kForwardingKinds, context,
                                   &ForwardingOf);
}

std::vector<ArpEntry> WalkArp(const SurveyTarget& target,
                              const platform::ui::ReaderContext<SurveyRow>& context) {
  return WalkRows<ArpEntry>(target, ArpColumns(), kArpKinds, context, &ArpOf);
}

template <class Rows>
bool PostAll(Rows rows, platform::ui::ReaderContext<SurveyRow>& context) {
  for (auto& row : rows) {
    if (!context.Post(std::move(row)))
      return false;
  }
  return true;
}

void PostBindingTable(const SurveyTarget& target, platform::ui::ReaderContext<SurveyRow>& context) {
  const BindingModel& model = *target.model;
  const std::vector<platform::snmp::ValueKind> kinds = BindingColumnKinds(model);
  (void)PostAll(WalkRows<BindingEntry>(target, BindingColumns(model), kinds, context,
                                       [&model](const framework::WalkRow& values) {
                                         return BindingEntryOf(values, model);
                                       }),
                context);
}

}  // namespace

std::vector<std::string> ForwardingColumns() {
  return {kForwardingAddress, kForwardingPort, kForwardingStatus};
}

std::vector<std::string> ArpColumns() {
  return {kArpPhysical, kArpNetwork};
}

ForwardingEntry ForwardingOf(const framework::WalkRow& values) {
  return {.mac = MacText(framework::ValueAt(values, 0)),
          .port = framework::ValueAt(values, 1),
          .macType = MacTypeOf(framework::ValueAt(values, 2))};
}

ArpEntry ArpOf(const framework::WalkRow& values) {
  return {.mac = MacText(framework::ValueAt(values, 0)), .ip = framework::ValueAt(values, 1)};
}

std::string MacText(const std::string& bytes) {
  return HexOf(bytes, kMacBytes);
}

std::string BitmapPortList(const std::string& bytes, int widthBytes) {
  return framework::PortBitmapToRangeList(HexOf(bytes, static_cast<std::size_t>(widthBytes))).text;
}

std::vector<ScannedEntry> JoinAutoScan(const std::vector<ForwardingEntry>& forwarding,
                                       const std::vector<ArpEntry>& arp) {
  std::vector<ScannedEntry> scanned;
  for (const ForwardingEntry& entry : forwarding) {
    if (entry.macType != kMacSelf)
      scanned.push_back({.mac = entry.mac, .port = entry.port, .macType = entry.macType});
  }
  // The first IP the walk gave a MAC wins; later ones are dropped.
  std::vector<ArpEntry> work;
  for (const ArpEntry& entry : arp) {
    if (std::none_of(work.begin(), work.end(),
                     [&](const ArpEntry& kept) { return kept.mac == entry.mac; })) {
      work.push_back(entry);
    }
  }
  for (const ArpEntry& entry : work) {
    const auto row = std::find_if(scanned.begin(), scanned.end(),
                                  [&](const ScannedEntry& s) { return s.mac == entry.mac; });
    if (row != scanned.end())
      row->ip = entry.ip;
  }
  for (ScannedEntry& row : scanned)
    row.enabled = Ipv4Index(row.ip).has_value();
  return scanned;
}

std::vector<ScannedEntry> JoinRangeScan(const std::vector<ArpEntry>& arp,
                                        const std::vector<ForwardingEntry>& forwarding,
                                        const std::string& fromIp, const std::string& toIp) {
  const std::uint32_t low = IpTextToNumber(fromIp);
  const std::uint32_t high = IpTextToNumber(toIp);
  std::vector<ScannedEntry> scanned;
  for (const ArpEntry& entry : arp) {
    const std::uint32_t number = IpTextToNumber(entry.ip);
    if (number < low || number > high)
      continue;
    if (std::any_of(scanned.begin(), scanned.end(),
                    [&](const ScannedEntry& s) { return s.mac == entry.mac; })) {
      continue;
    }
    scanned.push_back({.mac = entry.mac, .ip = entry.ip});
  }
  // The scanned row of a MAC takes the port of its first forwarding entry.
  for (ScannedEntry& row : scanned) {
    const auto found = std::find_if(
        forwarding.begin(), forwarding.end(),
        [&](const ForwardingEntry& f) { return f.macType != kMacSelf && f.mac == row.mac; });
    if (found != forwarding.end())
      row.port = found->port;
  }
  return scanned;
}

std::vector<std::string> BindingColumns(const BindingModel& model) {
  std::vector<std::string> columns = {std::string(model.ipColumn), std::string(model.macColumn),
                                      std::string(model.portsColumn)};
  if (!model.statusColumn.empty())
    columns.emplace_back(model.statusColumn);
  if (!model.modeColumn.empty())
    columns.emplace_back(model.modeColumn);
  return columns;
}

std::vector<ValueKind> BindingColumnKinds(const BindingModel& model) {
  std::vector<ValueKind> kinds = {ValueKind::kIpAddress, ValueKind::kOctetString,
                                  ValueKind::kOctetString};
  kinds.resize(BindingColumns(model).size(), ValueKind::kInteger);
  return kinds;
}

BindingEntry BindingEntryOf(const framework::WalkRow& values, const BindingModel& model) {
  BindingEntry entry{.ip = framework::ValueAt(values, 0),
                     .mac = MacText(framework::ValueAt(values, 1)),
                     .port = BitmapPortList(framework::ValueAt(values, 2), model.bitmapBytes),
                     .status = {},
                     .mode = {}};
  std::size_t next = 3;
  if (!model.statusColumn.empty())
    entry.status = framework::ValueAt(values, next++) == kInactiveValue ? "InActive" : "Active";
  if (!model.modeColumn.empty())
    entry.mode = framework::ValueAt(values, next) == kArpValue ? "ARP" : "ACL";
  return entry;
}

DWORD SurveyThread(const SurveyTarget& target, platform::ui::ReaderContext<SurveyRow>& context) {
  if (!target.model)
    return framework::kReaderDone;
  std::vector<ScannedEntry> scanned;
  if (target.surveyMode == kAutoScan) {
    const std::vector<ForwardingEntry> forwarding = WalkForwarding(target, context);
    const std::vector<ArpEntry> arp = WalkArp(target, context);
    if (context.StopRequested())
      return framework::kReaderDone;
    Pause(kJoinPause);
    scanned = JoinAutoScan(forwarding, arp);
  } else if (target.surveyMode == kScanMode) {
    const std::vector<ArpEntry> arp = WalkArp(target, context);
    const std::vector<ForwardingEntry> forwarding = WalkForwarding(target, context);
    if (context.StopRequested())
      return framework::kReaderDone;
    Pause(kJoinPause);
    scanned = JoinRangeScan(arp, forwarding, target.fromIp, target.toIp);
  }
  if (!PostAll(std::move(scanned), context))
    return framework::kReaderDone;
  if (target.surveyMode == kManually || !target.refreshOnly)
    PostBindingTable(target, context);
  return framework::kReaderDone;
}

namespace {

DWORD CountPorts(const PortCountTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  int count = target.fixedPortCount;
  if (count == 0) {
    const std::vector<std::string> columns = {target.portIdColumn};
    const framework::WalkOutcome walk =
        framework::WalkTable(target.ip, target.readCommunity, columns, kPortIdKinds,
                             [&context](framework::WalkRow&&) { return !context.StopRequested(); });
    count = walk.overran ? 0 : walk.rows;
  }
  (void)context.Post(PortCountDone{count});
  return framework::kReaderDone;
}

// One look-up: the host name of a usable IPv4 address, or nothing.
std::optional<std::string> HostName(const std::string& ip) {
  if (!Ipv4Index(ip))
    return std::nullopt;
  const unsigned long address = platform::net::inet_addr(ip.c_str());
  const std::uint32_t networkOrder = static_cast<std::uint32_t>(address);
  HOSTENT* host = platform::net::gethostbyaddr(reinterpret_cast<const char*>(&networkOrder),
                                               sizeof(networkOrder), AF_INET);
  if (!host)
    return std::nullopt;
  return std::string(host->h_name);
}

DWORD ResolveNames(const DnsTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    return framework::kReaderDone;
  const int count = static_cast<int>(target.queries.size());
  for (int at = 0; at < count && !context.StopRequested(); ++at) {
    const DnsQuery& query = target.queries[static_cast<std::size_t>(at)];
    (void)context.Post(DnsProgress{kWholeProgress * (at + 1) / count});
    if (!Ipv4Index(query.ip))
      continue;  // an address that is none is left alone
    std::optional<std::string> name = HostName(query.ip);
    if (name || !target.selectedOnly)
      (void)context.Post(NameFound{query.row, name.value_or(std::string())});
  }
  WSACleanup();
  return framework::kReaderDone;
}

}  // namespace

DWORD AuxThread(const AuxTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  if (const auto* ports = std::get_if<PortCountTarget>(&target.work))
    return CountPorts(*ports, context);
  return ResolveNames(std::get<DnsTarget>(target.work), context);
}

}  // namespace tessmar

/*
 * Reads a switch on reader threads and builds the binding table page's scanned rows from its
 * forwarding and ARP tables. SurveyThread walks both tables through WalkRows and joins them with
 * JoinAutoScan or JoinRangeScan. It posts the scanned rows, then the binding table read whenever
 * ReadsBindingTable allows it. AuxThread either counts the switch's ports by walking a port-ID
 * column or looks up host names, posting progress and each name. Both thread functions check the
 * context's stop request between steps and return kReaderDone on every path.
 */
#include "binding/survey.h"

#include <chrono>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "binding/ip_text.h"
#include "binding/shared_state.h"
#include "binding/value_texts.h"
#include "framework/switch_access/table_readers.h"
#include "platform/net/winsock.h"
#include "platform/snmp/access_options.h"

namespace tessmar {
namespace {

using platform::snmp::ValueKind;

// Columns walked side by side; the kinds arrays give each column's expected value kind in the same
// order.
constexpr const char* kForwardingAddress = "1.3.6.1.2.1.17.4.3.1.1";
constexpr const char* kForwardingPort = "1.3.6.1.2.1.17.4.3.1.2";
constexpr const char* kForwardingStatus = "1.3.6.1.2.1.17.4.3.1.3";
constexpr const char* kArpPhysical = "1.3.6.1.2.1.4.22.1.2";
constexpr const char* kArpNetwork = "1.3.6.1.2.1.4.22.1.3";
constexpr ValueKind kForwardingKinds[] = {ValueKind::kOctetString, ValueKind::kInteger,
                                          ValueKind::kInteger};
constexpr ValueKind kArpKinds[] = {ValueKind::kOctetString, ValueKind::kIpAddress};
constexpr ValueKind kPortIdKinds[] = {ValueKind::kInteger};

// Pause taken after the walks and before the join and the post.
constexpr std::chrono::milliseconds kJoinPause{300};
constexpr int kWholeProgress = 100;
// How many entries a join handles between two looks at its stop check.
constexpr std::size_t kStopCheckEvery = 1024;

std::string MacTypeOf(const std::string& status) {
  // Status text "3", "4" and "5" gives learned, self and mgmt; any other text gives invalid.
  if (status == "3")
    return kMacLearned;
  if (status == "4")
    return kMacSelf;
  if (status == "5")
    return kMacManagement;
  return kMacInvalid;
}

// True every kStopCheckEvery calls when the join must end.
class JoinStop {
 public:
  explicit JoinStop(const StopCheck& stopRequested) : stopRequested_(stopRequested) {}
  [[nodiscard]] bool Now() {
    // Counting goes up first, so the stop check is asked on calls 1024, 2048 and so on; with no
    // check set, the join never ends early.
    return ++count_ % kStopCheckEvery == 0 && stopRequested_ && stopRequested_();
  }

 private:
  // Held by reference: the StopCheck must outlive this object, as it does inside each join.
  const StopCheck& stopRequested_;
  std::size_t count_ = 0;
};

// The rows of a walk, and whether it reached the table's end.
template <class Row>
struct Walked {
  std::vector<Row> rows;
  bool reachedEnd = false;
};

// Walks `columns`; the rows of a walk that overran are not the table's.
template <class Row, class RowOf>
Walked<Row> WalkRows(const SurveyTarget& target, const std::vector<std::string>& columns,
                     framework::ValueKinds kinds,
                     const platform::ui::ReaderContext<SurveyRow>& context, RowOf rowOf) {
  // The callback turns each value row into a Row through rowOf; returning false on a stop request
  // ends the walk with the rows so far.
  Walked<Row> walked;
  const framework::WalkOutcome walk = framework::WalkTable(target.ip, target.readCommunity, columns,
                                                           kinds, [&](framework::WalkRow&& values) {
                                                             if (context.StopRequested())
                                                               return false;
                                                             walked.rows.push_back(rowOf(values));
                                                             return true;
                                                           });
  // An overrun empties the rows but keeps reachedEnd as the walk reported it.
  if (walk.overran)
    walked.rows.clear();
  walked.reachedEnd = walk.reachedEnd;
  return walked;
}

Walked<ForwardingEntry> WalkForwarding(const SurveyTarget& target,
                                       const platform::ui::ReaderContext<SurveyRow>& context) {
  return WalkRows<ForwardingEntry>(target, ForwardingColumns(), kForwardingKinds, context,
                                   &ForwardingOf);
}

Walked<ArpEntry> WalkArp(const SurveyTarget& target,
                         const platform::ui::ReaderContext<SurveyRow>& context) {
  return WalkRows<ArpEntry>(target, ArpColumns(), kArpKinds, context, &ArpOf);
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

std::vector<ScannedEntry> JoinAutoScan(const std::vector<ForwardingEntry>& forwarding,
                                       const std::vector<ArpEntry>& arp,
                                       const StopCheck& stopRequested) {
  JoinStop stop(stopRequested);
  std::vector<ScannedEntry> scanned;
  // The first scanned row of each MAC, by MAC.
  std::unordered_map<std::string, std::size_t> rowOfMac;
  for (const ForwardingEntry& entry : forwarding) {
    if (stop.Now())
      return {};
    // The switch's own addresses never become scanned rows.
    if (entry.macType == kMacSelf)
      continue;
    // A row without a MAC is still listed, but no ARP entry can give it an IP. try_emplace keeps
    // the first index, so a repeated MAC gets its IP on its first row only.
    if (!entry.mac.empty())
      rowOfMac.try_emplace(entry.mac, scanned.size());
    scanned.push_back({.mac = entry.mac, .port = entry.port, .macType = entry.macType});
  }
  // The first IP the walk gave a MAC wins; later ones are dropped.
  std::unordered_set<std::string> joined;
  for (const ArpEntry& entry : arp) {
    if (stop.Now())
      return {};
    // A MAC seen before fails the insert, so its later ARP entries are skipped even when the first
    // matched no forwarding row.
    if (entry.mac.empty() || !joined.insert(entry.mac).second)
      continue;
    if (const auto row = rowOfMac.find(entry.mac); row != rowOfMac.end())
      scanned[row->second].ip = entry.ip;
  }
  // A row is checkable only when Ipv4Index accepts its IP.
  for (ScannedEntry& row : scanned)
    row.enabled = Ipv4Index(row.ip).has_value();
  return scanned;
}

std::vector<ScannedEntry> JoinRangeScan(const std::vector<ArpEntry>& arp,
                                        const std::vector<ForwardingEntry>& forwarding,
                                        const std::string& fromIp, const std::string& toIp,
                                        const StopCheck& stopRequested) {
  JoinStop stop(stopRequested);
  // Both bounds are included; a from address numbering above the to address keeps no rows.
  const std::uint32_t low = IpTextToNumber(fromIp);
  const std::uint32_t high = IpTextToNumber(toIp);
  std::vector<ScannedEntry> scanned;
  std::unordered_set<std::string> listed;
  for (const ArpEntry& entry : arp) {
    if (stop.Now())
      return {};
    const std::uint32_t number = IpTextToNumber(entry.ip);
    if (number < low || number > high)
      continue;
    // All entries without a MAC are kept; a repeated MAC drops the later entry.
    if (!entry.mac.empty() && !listed.insert(entry.mac).second)
      continue;
    scanned.push_back({.mac = entry.mac, .ip = entry.ip});
  }
  // The scanned row of a MAC takes the port of its first forwarding entry.
  std::unordered_map<std::string, std::string> portOfMac;
  for (const ForwardingEntry& entry : forwarding) {
    if (stop.Now())
      return {};
    // Only the first non-self forwarding entry of a MAC sets its port; rows with no match keep an
    // empty port.
    if (entry.macType != kMacSelf && !entry.mac.empty())
      portOfMac.try_emplace(entry.mac, entry.port);
  }
  for (ScannedEntry& row : scanned) {
    if (const auto port = portOfMac.find(row.mac); port != portOfMac.end())
      row.port = port->second;
  }
  return scanned;
}

bool ReadsBindingTable(const SurveyTarget& target) {
  // Manually reads the table even when refreshOnly is set.
  return target.surveyMode == kManually || !target.refreshOnly;
}

DWORD SurveyThread(const SurveyTarget& target, platform::ui::ReaderContext<SurveyRow>& context) {
  // A null model: nothing is read or posted.
  if (!target.model)
    return framework::kReaderDone;
  // Wraps the context's stop request for the joins, which see only a StopCheck.
  const StopCheck stopRequested = [&context] { return context.StopRequested(); };
  if (target.surveyMode == kAutoScan || target.surveyMode == kScanMode) {
    const bool autoScan = target.surveyMode == kAutoScan;
    Walked<ForwardingEntry> forwarding;
    Walked<ArpEntry> arp;
    // A run superseded during its first walk does not start the second:
    // on a silent switch that would cost a second time-out.
    if (autoScan) {
      forwarding = WalkForwarding(target, context);
      if (context.StopRequested())
        return framework::kReaderDone;
      arp = WalkArp(target, context);
    } else {
      arp = WalkArp(target, context);
      if (context.StopRequested())
        return framework::kReaderDone;
      forwarding = WalkForwarding(target, context);
    }
    // Checked again after the second walk, so a stopped run neither pauses nor joins.
    if (context.StopRequested())
      return framework::kReaderDone;
    platform::snmp::Pause(kJoinPause);
    // The rows count as complete only when both walks reached their ends.
    ScannedRows scanned{.entries = autoScan
                                       ? JoinAutoScan(forwarding.rows, arp.rows, stopRequested)
                                       : JoinRangeScan(arp.rows, forwarding.rows, target.fromIp,
                                                       target.toIp, stopRequested),
                        .reachedEnd = forwarding.reachedEnd && arp.reachedEnd};
    // A failed post ends the run without reading the binding table.
    if (!context.Post(std::move(scanned)))
      return framework::kReaderDone;
  }
  if (ReadsBindingTable(target)) {
    // Read after the scanned rows are posted, so the page receives those first.
    BindingTableRead read =
        ReadBindingTable(target.ip, target.readCommunity, *target.model, stopRequested);
    (void)context.Post(std::move(read));
  }
  return framework::kReaderDone;
}

namespace {

DWORD CountPorts(const PortCountTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  // A model's fixed count skips the walk.
  int count = target.fixedPortCount;
  if (count == 0) {
    const std::vector<std::string> columns = {target.portIdColumn};
    // The callback keeps no values; walk.rows supplies the count.
    const framework::WalkOutcome walk =
        framework::WalkTable(target.ip, target.readCommunity, columns, kPortIdKinds,
                             [&context](framework::WalkRow&&) { return !context.StopRequested(); });
    // A walk the switch did not end counted some of its ports, not all.
    count = walk.reachedEnd && !walk.overran ? walk.rows : 0;
  }
  (void)context.Post(PortCountDone{count});
  return framework::kReaderDone;
}

// One look-up: the host name of a usable IPv4 address, or nothing.
std::optional<std::string> HostName(const std::string& ip) {
  if (!Ipv4Index(ip))
    return std::nullopt;
  // inet_addr returns the address in network order, as gethostbyaddr expects; the cast keeps those
  // four bytes.
  const unsigned long address = platform::net::inet_addr(ip.c_str());
  const std::uint32_t networkOrder = static_cast<std::uint32_t>(address);
  HOSTENT* host = platform::net::gethostbyaddr(reinterpret_cast<const char*>(&networkOrder),
                                               sizeof(networkOrder), AF_INET);
  if (!host)
    return std::nullopt;
  // Copied at once: the returned HOSTENT belongs to Winsock and is reused by later calls.
  return std::string(host->h_name);
}

DWORD ResolveNames(const DnsTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  WSADATA data;
  // Winsock is started before any look-up; a failed start posts nothing, not even progress.
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    return framework::kReaderDone;
  const int count = static_cast<int>(target.queries.size());
  // Stops only between look-ups; a look-up already running is not interrupted.
  for (int at = 0; at < count && !context.StopRequested(); ++at) {
    const DnsQuery& query = target.queries[static_cast<std::size_t>(at)];
    (void)context.Post(DnsProgress{kWholeProgress * (at + 1) / count});
    if (!Ipv4Index(query.ip))
      continue;  // an address that is none is left alone
    std::optional<std::string> name = HostName(query.ip);
    // With selected rows only, a found name is posted; otherwise a failed look-up posts an empty
    // name.
    if (name || !target.selectedOnly)
      (void)context.Post(NameFound{query.entry, query.row, name.value_or(std::string())});
  }
  // Paired with the successful WSAStartup above.
  WSACleanup();
  return framework::kReaderDone;
}

}  // namespace

DWORD AuxThread(const AuxTarget& target, platform::ui::ReaderContext<AuxRow>& context) {
  // Any work other than a port count is taken as a DnsTarget.
  if (const auto* ports = std::get_if<PortCountTarget>(&target.work))
    return CountPorts(*ports, context);
  return ResolveNames(std::get<DnsTarget>(target.work), context);
}

}  // namespace tessmar

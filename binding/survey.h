// What the binding table page learns of its switch: the forwarding and ARP
// tables joined into scanned entries, the switch's binding table (read as
// binding_table_read.h reads it), its number of ports and the host names of
// scanned addresses. The conversions and joins are plain functions; the
// reader functions run them on the page's scan slot (SurveyThread) and
// auxiliary slot (CountPortsThread, ResolveDnsThread) and post what they
// found.
//
// Reader functions run on reader threads and see only their inputs and
// context; the rest is thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/binding_table_read.h"
#include "framework/switch_access/switch_io.h"
#include "platform/ui/reader_slot.h"

namespace tessmar {

// Texts of the MacType column.
inline constexpr const char* kMacLearned = "learned";
inline constexpr const char* kMacSelf = "self";
inline constexpr const char* kMacManagement = "mgmt";
inline constexpr const char* kMacInvalid = "invalid";

// One row of the scanned list (ScannedEntry); `enabled` false for a row
// without a usable IP address, which cannot be checked.
struct ScannedEntry {
  std::string mac;
  std::string port;
  std::string ip;
  std::string name;
  std::string macType;
  bool enabled = true;

  friend bool operator==(const ScannedEntry&, const ScannedEntry&) = default;
};

// A forwarding entry (MAC, port, MacType) or an ARP entry (MAC, IP).
struct ForwardingEntry {
  std::string mac;
  std::string port;
  std::string macType;
};
struct ArpEntry {
  std::string mac;
  std::string ip;
};

// The forwarding table's columns (address, port, status) and the ARP
// table's (physical address, network address), with their value kinds.
[[nodiscard]] std::vector<std::string> ForwardingColumns();
[[nodiscard]] std::vector<std::string> ArpColumns();
[[nodiscard]] ForwardingEntry ForwardingOf(const framework::WalkRow& values);
[[nodiscard]] ArpEntry ArpOf(const framework::WalkRow& values);

// Asked now and then while a join runs: true ends it at once, with no rows.
using StopCheck = std::function<bool()>;

// Auto Scan: every forwarding entry but the switch's own, each with the IP
// of the first ARP entry of its MAC; a row without a usable IP is disabled.
// An entry without a MAC (one of other than 6 bytes) joins nothing.
[[nodiscard]] std::vector<ScannedEntry> JoinAutoScan(const std::vector<ForwardingEntry>& forwarding,
                                                     const std::vector<ArpEntry>& arp,
                                                     const StopCheck& stopRequested);
// Scan Mode: the ARP entries from `fromIp` to `toIp` (both included, as
// IpTextToNumber orders them), one per MAC, each with the port of the first
// forwarding entry of its MAC (other than the switch's own) or none.
[[nodiscard]] std::vector<ScannedEntry> JoinRangeScan(
    const std::vector<ArpEntry>& arp, const std::vector<ForwardingEntry>& forwarding,
    const std::string& fromIp, const std::string& toIp, const StopCheck& stopRequested);

// What a survey reads: the switch, the mode and range in force when it
// started, whether the binding table is left alone (Refresh), and the model
// (static table data; null reads nothing).
struct SurveyTarget {
  std::string ip;
  std::string readCommunity;
  int surveyMode = 0;
  std::string fromIp;
  std::string toIp;
  bool refreshOnly = false;
  const BindingModel* model = nullptr;
};

// True when the survey of `target` reads the binding table: Manually's
// always, the other modes' unless refreshOnly.
[[nodiscard]] bool ReadsBindingTable(const SurveyTarget& target);

// The scanned entries of a survey, and whether both of its walks reached
// their table's end (else the entries are those the walks read).
struct ScannedRows {
  std::vector<ScannedEntry> entries;
  bool reachedEnd = false;
};

// What a survey posts: the scanned entries, all at once, then the binding
// table as read.
using SurveyRow = std::variant<ScannedRows, BindingTableRead>;
using SurveySlot = platform::ui::ReaderSlot<SurveyTarget, SurveyRow>;

// The survey of the target's mode: Auto Scan and Scan Mode post their
// scanned rows (after the walks and a pause of 300 ms), then, unless
// refreshOnly, the binding table read; Manually posts the binding table read
// only. A forwarding or ARP walk that the switch does not end gives the rows
// it read (none when it overran) and makes the scanned rows incomplete; the
// binding table read says itself whether it reached its end. A stopped run
// posts nothing more.
DWORD SurveyThread(const SurveyTarget& target, platform::ui::ReaderContext<SurveyRow>& context);

// The auxiliary slot's work: the port count, or host names.
struct PortCountTarget {
  std::string ip;
  std::string readCommunity;
  std::string portIdColumn;  // the model's own port-ID column
  int fixedPortCount = 0;    // when not 0, the count without reading
};
// A scanned entry's address to look up; `entry` names the entry (the
// scanned list's item data), wherever a sort moves its row meanwhile, and
// `row` is where it stood when asked.
struct DnsQuery {
  std::uintptr_t entry = 0;
  int row = 0;
  std::string ip;
};
struct DnsTarget {
  std::vector<DnsQuery> queries;
  // True when the user selected the rows: a name is set only when found.
  bool selectedOnly = false;
};
struct AuxTarget {
  std::variant<PortCountTarget, DnsTarget> work;
};

struct PortCountDone {
  int count = 0;
};
struct NameFound {
  std::uintptr_t entry = 0;
  int row = 0;  // where the entry stood when asked
  std::string name;
};
struct DnsProgress {
  int percent = 0;
};
using AuxRow = std::variant<PortCountDone, NameFound, DnsProgress>;
using AuxSlot = platform::ui::ReaderSlot<AuxTarget, AuxRow>;

// Counts the rows of the port-ID column (or takes the fixed count) and
// posts the count, 0 (not known) when the walk did not reach the column's
// end; looks the queries' addresses up one after the other,
// posting the progress and each name to set, and stops between look-ups
// when asked to. Unusable addresses are left alone.
DWORD AuxThread(const AuxTarget& target, platform::ui::ReaderContext<AuxRow>& context);

}  // namespace tessmar

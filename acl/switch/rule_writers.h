// The rule writers of the rule confirmation page: each turns one row of a
// hidden rule list (column k = field k of the staging row; column 0 the
// profile ID, column 1 the access ID) into the bindings of one SetRequest.
//
// A writer is data: its list and a table of bindings keyed by table column.
// A binding names the list column it sends, the switch table column that
// receives it (the engine finds that column's OID in the page's rule OID
// table, so the long-form packet rows can put their ports and status in
// other columns than their own slots), the value form and when it is sent.
// The bindings go out in the order of the table: ascending list columns,
// and where a writer wants it the port bitmap after them and the row status
// last.
//
// Where the binding tables live, one file per writer family so that they can
// be filled apart:
//   rule_writers_eth_ip.cpp      EthernetIpRuleBindings: Ethernet, IPv4, IPv6
//   rule_writers_packet_cpu.cpp  PacketCpuRuleBindings: packet content, CPU
// rule_writers.cpp holds the engine (BuildRuleRequest) and the writer list
// per model and mode (RuleWritersOf).
//
// Any thread: pure functions over constant data and their arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/staging/pending_lists.h"
#include "acl/switch/rule_id_ranges.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

// The writers, by the name of the member each one stands for. The list each
// writes follows from its name (ListOf).
enum class RuleWriterId {
  // Ethernet, IPv4 and IPv6 (rule_writers_eth_ip.cpp)
  kEthernet,         // KVN4420-10, KRT4110, KRT4210, KRT4310; ports 4
  kEthernetKvn4520,  // KVN4520, KVN4620; ports 96
  kEthernetKrt4220,  // KRT4220; ports 8
  kIpv4Kvn4420,      // KVN4420-10
  kIpv4Kvn4520,      // KVN4520, KVN4620
  kIpv4Krt4220,      // KRT4220
  kIpv4Krt4110,      // KRT4110
  kIpv4Krt4210,      // KRT4210, KRT4310
  kIpv6,             // KVN4420-10, KRT4310
  kIpv6Kvn4520,      // KVN4520, KVN4620
  kIpv6Krt4220,      // KRT4220
  // Packet content and CPU (rule_writers_packet_cpu.cpp)
  kPacketKrt4110,  // long form, offset pairs
  kChunkKvn4420,   // long form, chunks
  kChunkKvn4620,
  kChunkKrt4220,
  kOffsetWindow,  // short form: KRT4210, KRT4310
  kCpuEthernet,   // CPU, every model (port width and columns by model)
  kCpuIpv4,
  kCpuIpv6,  // KVN4420-10, KVN4620, KRT4220
  kCpuPacket,
};

// The list (and OID array) a writer works on.
[[nodiscard]] RuleTable ListOf(RuleWriterId writer);

// How a column's text becomes a value.
enum class RuleValueForm {
  kInteger,     // INTEGER, the text as it stands (decimal)
  kText,        // OCTET STRING, the characters of the text
  kIpAddress,   // IpAddress, dotted text
  kMac,         // OCTET STRING, 6 bytes from 12 hex digits
  kHex,         // OCTET STRING, `bytes` bytes from the first 2 x bytes digits
                // (missing digits read as "0")
  kIpv6,        // OCTET STRING, 16 bytes from 32 hex digits or IPv6 text;
                // other text fails the row
  kPorts,       // OCTET STRING, the port bitmap of the port list, `bytes` 4, 8
                // or 96 (see PortBitmapBytes)
  kRowStatus,   // INTEGER "4", whatever the list column holds (or without one)
  kStatusText,  // INTEGER, the text as it stands: the row status the rule page
                // staged
};

// When a binding is added.
enum class RuleSendWhen {
  kAlways,
  kNotEmpty,  // the text is not empty; for kIpAddress also not "0.0.0.0"
};

// Where a binding goes: table column `number` (the slot whose OID names it),
// or for a few fields the OID of slot `number` itself.
enum class RuleTarget { kColumn, kSlot };

inline constexpr int kNoListColumn = -1;

struct RuleBinding {
  int listColumn;  // the field sent; kNoListColumn with kRowStatus
  int number;      // table column (kColumn) or slot (kSlot)
  RuleValueForm form;
  RuleSendWhen when = RuleSendWhen::kNotEmpty;
  int bytes = 0;  // kHex and kPorts: the byte count
  RuleTarget target = RuleTarget::kColumn;
};

// The binding table of `writer` for `model`; empty for a pair no table
// names. Defined in the two family files named above.
[[nodiscard]] std::span<const RuleBinding> EthernetIpRuleBindings(RuleWriterId writer,
                                                                  std::string_view model);
[[nodiscard]] std::span<const RuleBinding> PacketCpuRuleBindings(RuleWriterId writer,
                                                                 std::string_view model);
// Either of them, by the writer's family.
[[nodiscard]] std::span<const RuleBinding> RuleBindingsOf(RuleWriterId writer,
                                                          std::string_view model);

// The table column to which `writer` sends a row's status on `model` (its
// kRowStatus or kStatusText binding); nothing for a pair no table names.
[[nodiscard]] std::optional<int> RuleStatusColumn(RuleWriterId writer, std::string_view model);

// The writers of `model` in `mode`, in the order they run; none for a model
// the wizard does not know.
[[nodiscard]] std::span<const RuleWriterId> RuleWritersOf(AclMode mode, std::string_view model);

// What building a request needs to know of the switch.
struct RuleWriterContext {
  std::string_view model;  // the device type text, compared exactly
  RuleIdRanges ids;
};

// The bindings of `row` through `bindings`, each OID the target's OID, a
// point, the profile ID, a point and the access ID. A binding whose target
// the model's table does not name is left out. Nothing (the row must not be
// sent, and fails its switch) when the profile or access ID is not a decimal
// number within context.ids, or a kIpv6 text is neither 32 hex digits nor
// IPv6 text.
[[nodiscard]] std::optional<framework::SetRequest> BuildRuleRequest(
    std::span<const RuleBinding> bindings, RuleTable list, const RuleRow& row,
    const RuleOidTable& oids, const RuleWriterContext& context);
// The same for a writer's own table for context.model; nothing also when a
// value is not of the kind its column holds on the model (column_kinds.h).
[[nodiscard]] std::optional<framework::SetRequest> BuildRuleRequest(
    RuleWriterId writer, const RuleRow& row, const RuleOidTable& oids,
    const RuleWriterContext& context);

// The bytes of a port bitmap of `bytes` bytes (4, 8 or 96) for `portList`
// on `model`: 4 and 8 through ExpandPortRanges and the model's bitmap width
// (WideRulePortBitmap), 96 through ExpandPortRanges381 and PortListToHex32.
// Any other width gives no bytes.
[[nodiscard]] std::string PortBitmapBytes(std::string_view portList, int bytes,
                                          std::string_view model);

}  // namespace corvane

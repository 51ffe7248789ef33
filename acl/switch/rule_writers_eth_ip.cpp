// The binding tables of the Ethernet, IPv4 and IPv6 rule writers.
//
// A row: list column sent, the table column that receives it, the form, when
// it is sent, and the byte count of hex fields and port bitmaps. Rows run in
// ascending list column, the order in which the switches take the bindings
// of one SET. A column that a model's table lacks (Rx rate on KRT4210) is
// left out by the engine, so members that serve several models share a
// table where the models number their columns alike.
//
// Fields a member never sends have no row: the replace DSCP and ToS fields
// of the Ethernet rows, the replace DSCP value and ToS of KRT4220's IPv4
// rows, and its IPv6 replace fields. Fields the rule pages stage empty on
// some models (the IPv6 replace ToS) keep their row: an empty INTEGER is not
// sent.
#include <array>

#include "acl/switch/rule_binding_rows.h"
#include "acl/switch/rule_writers.h"

namespace corvane {
namespace {

using namespace rule_rows;
using F = RuleValueForm;
using W = RuleWriterId;

constexpr RuleSendWhen kAlways = RuleSendWhen::kAlways;
constexpr RuleSendWhen kNotEmpty = RuleSendWhen::kNotEmpty;

// Byte counts of hex fields.
constexpr int kEtherTypeBytes = 2;
constexpr int kFlowLabelBytes = 4;
constexpr int kUserMaskBytes = 4;
constexpr int kLongUserMaskBytes = 20;

// Ethernet. Columns 9 (replace DSCP) and 13 (replace ToS) are never sent.
constexpr std::array<RuleBinding, 8> kEthernetFields = {{
    {2, 3, F::kText},
    {3, 4, F::kMac, kAlways},
    {4, 5, F::kMac, kAlways},
    {5, 6, F::kInteger},
    {6, 7, F::kHex, kNotEmpty, kEtherTypeBytes},
    {7, 8, F::kInteger},
    {8, 9, F::kInteger},
    {10, 13, F::kInteger, kAlways},
}};
// The ports, list column 12 (the row status, as it stands) and the Rx rate.
constexpr std::array<RuleBinding, 3> EthernetEnd(int portBytes, int statusColumn,
                                                 int rxRateColumn) {
  return {{{11, 14, F::kPorts, kAlways, portBytes},
           {12, statusColumn, F::kStatusText, kAlways},
           {14, rxRateColumn, F::kInteger}}};
}
constexpr auto kEthernet = Join(kEthernetFields, EthernetEnd(kPorts4, 15, 17));
constexpr auto kEthernetKrt4220 = Join(kEthernetFields, EthernetEnd(kPorts8, 15, 17));
// KVN4520 and KVN4620 keep the row status in column 16, the Rx rate in 15.
constexpr auto kEthernetKvn4520 = Join(kEthernetFields, EthernetEnd(kPorts96, 16, 15));

// IPv4. Column 16 stays empty on every rule page; it goes to slot 16, which
// the tables leave unnamed, so it never goes out. Column 21 always sends the
// row status "4", whatever the column holds.
constexpr RuleBinding kIpv4Kvn4420[] = {
    {2, 3, F::kText},
    {3, 4, F::kIpAddress},
    {4, 5, F::kIpAddress},
    {5, 6, F::kInteger},
    {6, 7, F::kInteger},
    {7, 8, F::kInteger},
    {8, 9, F::kInteger},
    {9, 10, F::kInteger},
    {10, 11, F::kInteger},
    {11, 12, F::kInteger},
    {12, 13, F::kInteger},
    {13, 14, F::kHex, kNotEmpty, kUserMaskBytes},
    {14, 15, F::kInteger},
    {15, 16, F::kInteger},
    IntegerToSlot(16, 16),
    {17, 18, F::kInteger},
    {18, 19, F::kInteger},
    {19, 20, F::kInteger, kAlways},
    {20, 21, F::kPorts, kAlways, kPorts4},
    {21, 22, F::kRowStatus, kAlways},
    {23, 24, F::kInteger},
};
// No VLAN, protocol code or ICMP/IGMP fields; row status in 23, Rx rate in 22.
constexpr RuleBinding kIpv4Kvn4520[] = {
    {3, 4, F::kIpAddress},
    {4, 5, F::kIpAddress},
    {5, 6, F::kInteger},
    {9, 10, F::kInteger},
    {10, 11, F::kInteger},
    {11, 12, F::kInteger},
    {12, 13, F::kInteger},
    {13, 14, F::kHex, kNotEmpty, kUserMaskBytes},
    {14, 15, F::kInteger},
    {15, 16, F::kInteger},
    IntegerToSlot(16, 16),
    {17, 18, F::kInteger},
    {18, 19, F::kInteger},
    {19, 20, F::kInteger, kAlways},
    {20, 21, F::kPorts, kAlways, kPorts96},
    {21, 23, F::kRowStatus, kAlways},
    {23, 22, F::kInteger},
};
// No VLAN or ICMP/IGMP fields; the replace DSCP value (18) and replace ToS
// (24) are not sent.
constexpr RuleBinding kIpv4Krt4220[] = {
    {3, 4, F::kIpAddress},
    {4, 5, F::kIpAddress},
    {5, 6, F::kInteger},
    {6, 7, F::kInteger},
    {9, 10, F::kInteger},
    {10, 11, F::kInteger},
    {11, 12, F::kInteger},
    {12, 13, F::kInteger},
    {13, 14, F::kHex, kNotEmpty, kUserMaskBytes},
    {14, 15, F::kInteger},
    {15, 16, F::kInteger},
    IntegerToSlot(16, 16),
    {17, 18, F::kInteger},
    {19, 20, F::kInteger, kAlways},
    {20, 21, F::kPorts, kAlways, kPorts8},
    {21, 22, F::kRowStatus, kAlways},
    {23, 24, F::kInteger},
};
// Addresses, TCP/UDP fields, protocol ID, priority, action, ports, Rx rate.
constexpr RuleBinding kIpv4Krt4110[] = {
    {3, 4, F::kIpAddress},
    {4, 5, F::kIpAddress},
    {9, 10, F::kInteger},
    {10, 11, F::kInteger},
    {11, 12, F::kInteger},
    {12, 13, F::kInteger},
    {14, 15, F::kInteger},
    {15, 16, F::kInteger},
    IntegerToSlot(16, 16),
    {19, 20, F::kInteger, kAlways},
    {20, 21, F::kPorts, kAlways, kPorts8},
    {21, 22, F::kRowStatus, kAlways},
    {23, 24, F::kInteger},
};
// No protocol code; a 20-byte user mask; no Rx rate.
constexpr RuleBinding kIpv4Krt4210[] = {
    {2, 3, F::kText},
    {3, 4, F::kIpAddress},
    {4, 5, F::kIpAddress},
    {5, 6, F::kInteger},
    {7, 8, F::kInteger},
    {8, 9, F::kInteger},
    {9, 10, F::kInteger},
    {10, 11, F::kInteger},
    {11, 12, F::kInteger},
    {12, 13, F::kInteger},
    {13, 14, F::kHex, kNotEmpty, kLongUserMaskBytes},
    {14, 15, F::kInteger},
    {15, 16, F::kInteger},
    IntegerToSlot(16, 16),
    {17, 18, F::kInteger},
    {18, 19, F::kInteger},
    {19, 20, F::kInteger, kAlways},
    {20, 21, F::kPorts, kAlways, kPorts4},
    {21, 22, F::kRowStatus, kAlways},
};

// IPv6. Every INTEGER goes out only when not empty, the action and row
// status included; addresses are 16 bytes; the ports always go out. The
// models agree up to list column 8.
constexpr std::array<RuleBinding, 7> kIpv6Fields = {{
    {2, 3, F::kInteger},
    {3, 4, F::kHex, kNotEmpty, kFlowLabelBytes},
    {4, 5, F::kIpv6},
    {5, 6, F::kIpv6},
    {6, 7, F::kInteger},
    {7, 8, F::kInteger},
    {8, 9, F::kInteger},
}};
constexpr std::array<RuleBinding, 5> kIpv6EndKvn4420 = {{
    {9, 10, F::kInteger},
    {10, 11, F::kPorts, kAlways, kPorts4},
    {11, 12, F::kStatusText},
    {12, 13, F::kInteger},
    {13, 14, F::kInteger},
}};
// The same member on KRT4310: action, ports and row status in other columns;
// the replace ToS goes to slot 12, which its table leaves unnamed.
constexpr std::array<RuleBinding, 5> kIpv6EndKrt4310 = {{
    {9, 12, F::kInteger},
    {10, 13, F::kPorts, kAlways, kPorts4},
    {11, 15, F::kStatusText},
    IntegerToSlot(12, 12),
    {13, 14, F::kInteger},
}};
constexpr std::array<RuleBinding, 5> kIpv6EndKvn4520 = {{
    {9, 10, F::kInteger},
    {10, 11, F::kPorts, kAlways, kPorts96},
    {11, 13, F::kStatusText},
    IntegerToSlot(12, 12),
    {13, 12, F::kInteger},
}};
// KRT4220: no replace DSCP (8) or replace ToS (12).
constexpr std::array<RuleBinding, 4> kIpv6EndKrt4220 = {{
    {9, 10, F::kInteger},
    {10, 11, F::kPorts, kAlways, kPorts8},
    {11, 12, F::kStatusText},
    {13, 14, F::kInteger},
}};
constexpr auto kIpv6Kvn4420 = Join(kIpv6Fields, kIpv6EndKvn4420);
constexpr auto kIpv6Krt4310 = Join(kIpv6Fields, kIpv6EndKrt4310);
constexpr auto kIpv6Kvn4520 = Join(kIpv6Fields, kIpv6EndKvn4520);
constexpr auto kIpv6Krt4220 = Join(Without(kIpv6Fields, 8), kIpv6EndKrt4220);

// Which table serves which writer on which model.
struct WriterTable {
  RuleWriterId writer;
  std::string_view models[4];
  std::span<const RuleBinding> bindings;
};

constexpr WriterTable kWriterTables[] = {
    {W::kEthernet, {"KVN4420-10", "KRT4110", "KRT4210", "KRT4310"}, kEthernet},
    {W::kEthernetKvn4520, {"KVN4520", "KVN4620"}, kEthernetKvn4520},
    {W::kEthernetKrt4220, {"KRT4220"}, kEthernetKrt4220},
    {W::kIpv4Kvn4420, {"KVN4420-10"}, kIpv4Kvn4420},
    {W::kIpv4Kvn4520, {"KVN4520", "KVN4620"}, kIpv4Kvn4520},
    {W::kIpv4Krt4220, {"KRT4220"}, kIpv4Krt4220},
    {W::kIpv4Krt4110, {"KRT4110"}, kIpv4Krt4110},
    {W::kIpv4Krt4210, {"KRT4210", "KRT4310"}, kIpv4Krt4210},
    {W::kIpv6, {"KVN4420-10"}, kIpv6Kvn4420},
    {W::kIpv6, {"KRT4310"}, kIpv6Krt4310},
    {W::kIpv6Kvn4520, {"KVN4520", "KVN4620"}, kIpv6Kvn4520},
    {W::kIpv6Krt4220, {"KRT4220"}, kIpv6Krt4220},
};

}  // namespace

std::span<const RuleBinding> EthernetIpRuleBindings(RuleWriterId writer, std::string_view model) {
  for (const WriterTable& table : kWriterTables) {
    if (table.writer != writer)
      continue;
    for (std::string_view served : table.models) {
      if (!served.empty() && served == model)
        return table.bindings;
    }
  }
  return {};
}

}  // namespace corvane

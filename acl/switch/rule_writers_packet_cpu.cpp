// The binding tables of the packet content and CPU rule writers.
//
// Every row of these lists ends in the row status text "4" (as the rule
// pages store it) and the port list. The switches want the port bitmap after
// every other field and the row status as the very last binding, so each
// table sends the other fields in list order, then the ports, then the
// fixed "4" (the CPU IPv6 table sends its status column's own text instead).
// The table columns that receive the ports and the status are named here,
// not taken from the list columns' slots: the long-form packet tables and
// the CPU tables of KVN4520 and KVN4620 keep them in the other order.
#include <array>

#include "acl/switch/rule_binding_rows.h"
#include "acl/switch/rule_writers.h"

namespace corvane {
namespace {

using namespace rule_rows;
using F = RuleValueForm;
using When = RuleSendWhen;

// The end of a row: the port bitmap of `portListColumn` to `portColumn`,
// then the row status "4" to `statusColumn`.
constexpr std::array<RuleBinding, 2> PortsThenStatus(int portListColumn, int bytes, int portColumn,
                                                     int statusColumn) {
  return {Ports(portListColumn, portColumn, bytes), RowStatus(statusColumn)};
}
// The end of a row on a model whose CPU tables take no ports.
constexpr std::array<RuleBinding, 1> StatusOnly(int statusColumn) {
  return {RowStatus(statusColumn)};
}

// ---- Access mode: packet content -------------------------------------------

// KRT4110, long form: five pairs of offset index and 4 bytes of data.
constexpr std::array<RuleBinding, 16> kPacketKrt4110 = {
    Integer(2, 8),   Hex(3, 10, 4),         Integer(4, 11),         Hex(5, 13, 4),
    Integer(6, 14),  Hex(7, 16, 4),         Integer(8, 17),         Hex(9, 19, 4),
    Integer(10, 20), Hex(11, 22, 4),        Integer(12, 23),        Integer(13, 24),
    Integer(14, 28), IntegerAlways(15, 29), Ports(17, 30, kPorts4), RowStatus(33)};

// Chunks, long form: columns 2, 4, 6 and 8 only say a chunk is in use.
constexpr std::array<RuleBinding, 4> kChunkContents = {Hex(3, 4, 4), Hex(5, 6, 4), Hex(7, 8, 4),
                                                       Hex(9, 10, 4)};
// Replace DSCP and ToS. The ToS field has no column of its own: it goes to
// the OID of its slot, which the chunk tables leave unset, so it is never
// sent.
constexpr std::array<RuleBinding, 2> kChunkReplace = {Integer(10, 13), IntegerToSlot(11, 11)};
constexpr std::array<RuleBinding, 4> kChunkActionFields = {Integer(12, 11), Integer(13, 12),
                                                           Integer(14, 20), IntegerAlways(15, 16)};
constexpr int kChunkPortList = 17;
constexpr auto kChunkKvn4420 = Join(Join(Join(kChunkContents, kChunkReplace), kChunkActionFields),
                                    PortsThenStatus(kChunkPortList, kPorts4, 17, 18));
constexpr auto kChunkKvn4620 = Join(Join(Join(kChunkContents, kChunkReplace), kChunkActionFields),
                                    PortsThenStatus(kChunkPortList, kPorts8, 17, 18));
// KRT4220 drops the replace fields.
constexpr auto kChunkKrt4220 = Join(Join(kChunkContents, kChunkActionFields),
                                    PortsThenStatus(kChunkPortList, kPorts8, 17, 18));

// KRT4210 and KRT4310, short form: five 16-byte offset windows.
constexpr std::array<RuleBinding, 10> kOffsetWindow = {
    Hex(2, 3, 16), Hex(3, 4, 16), Hex(4, 5, 16),  Hex(5, 6, 16),   Hex(6, 7, 16),
    Integer(7, 8), Integer(8, 9), Integer(9, 11), Integer(10, 12), IntegerAlways(11, 13)};
constexpr auto kOffsetWindowRow = Join(kOffsetWindow, PortsThenStatus(13, kPorts4, 14, 15));

// ---- CPU mode ----------------------------------------------------------------
// Each CPU table ends as the model has it: ports of 4 bytes before the status
// column (port column after it), none on KRT4210 and KRT4310, and on KVN4520
// (96 bytes) and KVN4620 (8 bytes) the port and status columns swapped.

constexpr int kCpuEthernetPortList = 9;
constexpr std::array<RuleBinding, 6> kCpuEthernet = {{{2, 3, F::kText},
                                                      {3, 4, F::kMac},
                                                      {4, 5, F::kMac},
                                                      Integer(5, 6),
                                                      Hex(6, 7, 2),
                                                      IntegerAlways(7, 8)}};
constexpr auto kCpuEthernet4 =
    Join(kCpuEthernet, PortsThenStatus(kCpuEthernetPortList, kPorts4, 10, 9));
constexpr auto kCpuEthernetNoPorts = Join(kCpuEthernet, StatusOnly(9));
constexpr auto kCpuEthernet96 =
    Join(kCpuEthernet, PortsThenStatus(kCpuEthernetPortList, kPorts96, 9, 10));
// KVN4620 never sends the 802.1p value (list column 5).
constexpr auto kCpuEthernetKvn4620 =
    Join(Without(kCpuEthernet, 5), PortsThenStatus(kCpuEthernetPortList, kPorts8, 9, 10));

constexpr int kCpuIpv4PortList = 16;
// List column 6, the rule page's protocol code, is not sent.
constexpr std::array<RuleBinding, 12> kCpuIpv4 = {{{2, 3, F::kText},
                                                   {3, 4, F::kIpAddress},
                                                   {4, 5, F::kIpAddress},
                                                   Integer(5, 6),
                                                   Integer(7, 8),
                                                   Integer(8, 9),
                                                   Integer(9, 10),
                                                   Integer(10, 11),
                                                   Integer(11, 12),
                                                   Integer(12, 13),
                                                   Hex(13, 14, 4),
                                                   IntegerAlways(14, 15)}};
constexpr auto kCpuIpv4_4 = Join(kCpuIpv4, PortsThenStatus(kCpuIpv4PortList, kPorts4, 17, 16));
constexpr auto kCpuIpv4NoPorts = Join(kCpuIpv4, StatusOnly(16));
constexpr auto kCpuIpv4_96 = Join(kCpuIpv4, PortsThenStatus(kCpuIpv4PortList, kPorts96, 16, 17));
constexpr auto kCpuIpv4_8 = Join(kCpuIpv4, PortsThenStatus(kCpuIpv4PortList, kPorts8, 16, 17));

// CPU IPv6 sends its status column's own text, always, as the last binding.
constexpr std::array<RuleBinding, 5> kCpuIpv6 = {
    {Integer(2, 3), Hex(3, 4, 4), {4, 5, F::kIpv6}, {5, 6, F::kIpv6}, Integer(6, 7)}};
constexpr std::array<RuleBinding, 1> kCpuIpv6Status = {{{7, 8, F::kStatusText, When::kAlways}}};
constexpr int kCpuIpv6PortList = 8;
constexpr auto kCpuIpv6_4 =
    Join(Join(kCpuIpv6, std::array{Ports(kCpuIpv6PortList, 9, kPorts4)}), kCpuIpv6Status);
constexpr auto kCpuIpv6_8 =
    Join(Join(kCpuIpv6, std::array{Ports(kCpuIpv6PortList, 9, kPorts8)}), kCpuIpv6Status);

constexpr int kCpuPacketPortList = 9;
constexpr std::array<RuleBinding, 6> kCpuPacket = {
    Hex(2, 3, 16), Hex(3, 4, 16), Hex(4, 5, 16), Hex(5, 6, 16), Hex(6, 7, 16), IntegerAlways(7, 8)};
constexpr auto kCpuPacket4 = Join(kCpuPacket, PortsThenStatus(kCpuPacketPortList, kPorts4, 10, 9));
constexpr auto kCpuPacket8 = Join(kCpuPacket, PortsThenStatus(kCpuPacketPortList, kPorts8, 10, 9));
constexpr auto kCpuPacketNoPorts = Join(kCpuPacket, StatusOnly(9));
constexpr auto kCpuPacket96 =
    Join(kCpuPacket, PortsThenStatus(kCpuPacketPortList, kPorts96, 9, 10));
constexpr auto kCpuPacketSwapped8 =
    Join(kCpuPacket, PortsThenStatus(kCpuPacketPortList, kPorts8, 9, 10));

// ---- Which table a writer uses on a model --------------------------------------

struct WriterTable {
  RuleWriterId writer;
  std::string_view model;
  std::span<const RuleBinding> bindings;
};

using W = RuleWriterId;
constexpr WriterTable kWriterTables[] = {
    {W::kPacketKrt4110, "KRT4110", kPacketKrt4110},
    {W::kChunkKvn4420, "KVN4420-10", kChunkKvn4420},
    {W::kChunkKvn4620, "KVN4620", kChunkKvn4620},
    {W::kChunkKrt4220, "KRT4220", kChunkKrt4220},
    {W::kOffsetWindow, "KRT4210", kOffsetWindowRow},
    {W::kOffsetWindow, "KRT4310", kOffsetWindowRow},

    {W::kCpuEthernet, "KVN4420-10", kCpuEthernet4},
    {W::kCpuEthernet, "KRT4110", kCpuEthernet4},
    {W::kCpuEthernet, "KRT4210", kCpuEthernetNoPorts},
    {W::kCpuEthernet, "KRT4310", kCpuEthernetNoPorts},
    {W::kCpuEthernet, "KVN4520", kCpuEthernet96},
    {W::kCpuEthernet, "KVN4620", kCpuEthernetKvn4620},
    {W::kCpuEthernet, "KRT4220", kCpuEthernet4},

    {W::kCpuIpv4, "KVN4420-10", kCpuIpv4_4},
    {W::kCpuIpv4, "KRT4110", kCpuIpv4_4},
    {W::kCpuIpv4, "KRT4210", kCpuIpv4NoPorts},
    {W::kCpuIpv4, "KRT4310", kCpuIpv4NoPorts},
    {W::kCpuIpv4, "KVN4520", kCpuIpv4_96},
    {W::kCpuIpv4, "KVN4620", kCpuIpv4_8},
    {W::kCpuIpv4, "KRT4220", kCpuIpv4_4},

    {W::kCpuIpv6, "KVN4420-10", kCpuIpv6_4},
    {W::kCpuIpv6, "KVN4620", kCpuIpv6_8},
    {W::kCpuIpv6, "KRT4220", kCpuIpv6_4},

    {W::kCpuPacket, "KVN4420-10", kCpuPacket4},
    {W::kCpuPacket, "KRT4110", kCpuPacket4},
    {W::kCpuPacket, "KRT4210", kCpuPacketNoPorts},
    {W::kCpuPacket, "KRT4310", kCpuPacketNoPorts},
    {W::kCpuPacket, "KVN4520", kCpuPacket96},
    {W::kCpuPacket, "KVN4620", kCpuPacketSwapped8},
    {W::kCpuPacket, "KRT4220", kCpuPacket8},
};

}  // namespace

std::span<const RuleBinding> PacketCpuRuleBindings(RuleWriterId writer, std::string_view model) {
  for (const WriterTable& table : kWriterTables) {
    if (table.writer == writer && table.model == model)
      return table.bindings;
  }
  return {};
}

}  // namespace corvane

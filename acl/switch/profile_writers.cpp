/*
 * Builds the SNMP set request that writes one pending profile row of a page's list to the switch.
 * kModelWriters pairs each model with its access writers and its CPU writers, and ProfileWritersOf
 * hands that table to WritersOfModel with the mode and model. BuildProfileRequest checks the row's
 * ID. It then either runs BuildIpv4 with the writer's Ipv4Options or walks the writer's
 * BindingSpec table, asking Applies about each spec. RequestBuilder turns each cell into a binding
 * on the OID of the writer's list array, indexed by the ID. A request holding a value its column's
 * kind does not fit is dropped whole.
 */
#include "acl/switch/profile_writers.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "acl/models/model_traits.h"
#include "acl/switch/column_kinds.h"
#include "acl/switch/model_writers.h"
#include "acl/switch/oid_index.h"
#include "framework/conversions/hex_bytes.h"

namespace corvane {
namespace {

using framework::SetBinding;
using framework::SetRequest;

using W = ProfileWriter;

constexpr ProfileWriter kAccessKvn4420[] = {W::kEthernet, W::kIpv4Full, W::kIpv6, W::kChunkPacket};
constexpr ProfileWriter kAccessKrt4110[] = {W::kEthernet, W::kIpv4Krt4110, W::kOffsetPacket};
constexpr ProfileWriter kAccessKrt4210[] = {W::kEthernet, W::kIpv4Krt4210, W::kOffsetPacket};
// The KRT4310 reuses the KRT4210 IPv4 writer and adds IPv6; the KVN4620 below reuses the KVN4520
// IPv4 writer.
constexpr ProfileWriter kAccessKrt4310[] = {W::kEthernet, W::kIpv4Krt4210, W::kIpv6,
                                            W::kOffsetPacket};
constexpr ProfileWriter kAccessKvn4520[] = {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6};
constexpr ProfileWriter kAccessKvn4620[] = {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6ClassAndFlow,
                                            W::kChunkPacket};
constexpr ProfileWriter kAccessKrt4220[] = {W::kEthernetKrt4220, W::kIpv4Krt4220, W::kIpv6Krt4220,
                                            W::kChunkPacketKrt4220};
// The CPU tables: with an IPv6 table, and without.
constexpr ProfileWriter kCpuWithIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kIpv6ClassAndFlow,
                                          W::kOffsetPacket};
constexpr ProfileWriter kCpuWithoutIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kOffsetPacket};

// Each entry holds the model text, its access writers, then its CPU writers. Three models get the
// CPU list with IPv6 and four get the list without it.
constexpr ModelWriters<ProfileWriter> kModelWriters[] = {
    {"KVN4420-10", kAccessKvn4420, kCpuWithIpv6}, {"KRT4110", kAccessKrt4110, kCpuWithoutIpv6},
    {"KRT4210", kAccessKrt4210, kCpuWithoutIpv6}, {"KRT4310", kAccessKrt4310, kCpuWithoutIpv6},
    {"KVN4520", kAccessKvn4520, kCpuWithoutIpv6}, {"KVN4620", kAccessKvn4620, kCpuWithIpv6},
    {"KRT4220", kAccessKrt4220, kCpuWithIpv6},
};

// How a column's text becomes a value.
enum class Form {
  kText,       // INTEGER, decimal text as the list holds it
  kRowStatus,  // INTEGER, always "4" (the list's own column is not used)
  kMac,        // 6 bytes
  kBytes2,     // 2 bytes (TCP/UDP port masks)
  kBytes4,     // 4 bytes (chunk and protocol-ID masks)
  kBytes16,    // 16 bytes (IPv6 masks, offset windows)
  kBytes20,    // 20 bytes (user-defined protocol-ID mask)
  kName,       // OCTET STRING, the text itself
  kIpAddress,  // IpAddress, dotted text
};

// When a binding is added.
enum class When {
  kAlways,
  kNotEmpty,
  kNotOne,      // the text is not "1"
  kStateIs234,  // the text of `stateColumn` is "2", "3" or "4"
  kStateIs34,   // ... "3" or "4" (source masks)
  kStateIs24,   // ... "2" or "4" (destination masks)
};

// One cell of a request: the text of list column `listColumn` is sent in `form` to the array's
// slot `slot`, but only when `when` holds. For example, {3, 4, Form::kMac} sends column 3 as 6
// bytes to slots_[3] plus "." plus the ID.
struct BindingSpec {
  int listColumn;  // -1: no column (the row status "4")
  int slot;        // from 1
  Form form;
  When when = When::kAlways;
  int stateColumn = -1;  // the column kStateIs* look at; -1: the binding's own
};

constexpr int kNoColumn = -1;

// List column c goes to slot c + 1. Column 0 is the profile ID, which only forms the index of
// every OID.
constexpr BindingSpec kEthernet[] = {
    {1, 2, Form::kText}, {2, 3, Form::kText}, {3, 4, Form::kMac},  {4, 5, Form::kMac},
    {5, 6, Form::kText}, {6, 7, Form::kText}, {7, 8, Form::kText},
};
// Differs from kEthernet only in that column 2 is left out when its text is "1".
constexpr BindingSpec kCpuEthernet[] = {
    {1, 2, Form::kText}, {2, 3, Form::kText, When::kNotOne},
    {3, 4, Form::kMac},  {4, 5, Form::kMac},
    {5, 6, Form::kText}, {6, 7, Form::kText},
    {7, 8, Form::kText},
};
// Leaves out empty columns 1, 2, 5 and 6 but always sends the two MACs, and adds the name from
// column 8 at slot 9.
constexpr BindingSpec kEthernetKrt4220[] = {
    {1, 2, Form::kText, When::kNotEmpty},
    {2, 3, Form::kText, When::kNotEmpty},
    {3, 4, Form::kMac},
    {4, 5, Form::kMac},
    {5, 6, Form::kText, When::kNotEmpty},
    {6, 7, Form::kText, When::kNotEmpty},
    {7, 8, Form::kText},
    {8, 9, Form::kName},
};
// Column 3 is the mask state, sent only as "2", "3" or "4". State "3" sends only the source mask
// (column 4), "2" only the destination mask (column 5), and "4" both. Any other state sends none
// of the three.
constexpr BindingSpec kIpv6[] = {
    {1, 2, Form::kText},
    {2, 3, Form::kText},
    {3, 4, Form::kText, When::kStateIs234},
    {4, 5, Form::kBytes16, When::kStateIs34, 3},
    {5, 6, Form::kBytes16, When::kStateIs24, 3},
    {6, 7, Form::kText},
};
constexpr BindingSpec kIpv6Krt4220[] = {
    {1, 2, Form::kText},
    {2, 3, Form::kText},
    {3, 4, Form::kText, When::kStateIs234},
    {4, 5, Form::kBytes16, When::kStateIs34, 3},
    {5, 6, Form::kBytes16, When::kStateIs24, 3},
    {6, 7, Form::kText},
    {7, 8, Form::kName},
};
// Columns 1, 2 and 6 go to slots 2, 3 and 7; there is no mask state and there are no masks.
constexpr BindingSpec kIpv6ClassAndFlow[] = {
    {1, 2, Form::kText}, {2, 3, Form::kText}, {6, 7, Form::kText}};
// Each of the five 16-byte windows goes only when not empty. The row status "4" at slot 7 is sent
// even when all five are empty.
constexpr BindingSpec kOffsetPacket[] = {
    {1, 2, Form::kBytes16, When::kNotEmpty}, {2, 3, Form::kBytes16, When::kNotEmpty},
    {3, 4, Form::kBytes16, When::kNotEmpty}, {4, 5, Form::kBytes16, When::kNotEmpty},
    {5, 6, Form::kBytes16, When::kNotEmpty}, {kNoColumn, 7, Form::kRowStatus},
};
// The chunk form: four chunks of three columns (offset, value, 4-byte mask),
// each sent when not empty, then `tail`.
constexpr int kChunks = 4;
// Chunk c (0 to 3) sends list columns 1+3c to 3+3c to slots 2+3c to 4+3c. For example, chunk 2
// sends columns 7, 8 and 9 to slots 8, 9 and 10. The tail specs follow from index 12 on.
template <std::size_t N>
constexpr std::array<BindingSpec, 3 * kChunks + N> ChunkSpecs(const BindingSpec (&tail)[N]) {
  std::array<BindingSpec, 3 * kChunks + N> specs{};
  for (int c = 0; c < kChunks; ++c) {
    const auto first = static_cast<std::size_t>(3 * c);
    specs[first] = {1 + 3 * c, 2 + 3 * c, Form::kText, When::kNotEmpty};
    specs[first + 1] = {2 + 3 * c, 3 + 3 * c, Form::kText, When::kNotEmpty};
    specs[first + 2] = {3 + 3 * c, 4 + 3 * c, Form::kBytes4, When::kNotEmpty};
  }
  for (std::size_t i = 0; i < N; ++i)
    specs[3 * kChunks + i] = tail[i];
  return specs;
}
// The row status takes slot 14, right after the fourth chunk's mask at slot 13.
constexpr BindingSpec kChunkTail[] = {{kNoColumn, 14, Form::kRowStatus}};
// The KRT4220's name goes before the row status.
constexpr BindingSpec kChunkTailKrt4220[] = {{14, 15, Form::kName},
                                             {kNoColumn, 14, Form::kRowStatus}};
// Both tables are built at compile time: 13 specs here and 14 for the KRT4220. The KRT4220 name
// (column 14, slot 15) is bound before the row status at slot 14, so bindings do not follow slot
// order.
constexpr auto kChunkPacket = ChunkSpecs(kChunkTail);
constexpr auto kChunkPacketKrt4220 = ChunkSpecs(kChunkTailKrt4220);

// The IPv4 procedure's options per writer.
enum class ProtocolMask { kNone, kBytes4, kBytes20, kByModel };
// Defaults: the VLAN and the ICMP/IGMP options are sent, the protocol-ID mask is 4 bytes and no
// name is sent. Ipv4OptionsOf changes only the fields it names.
struct Ipv4Options {
  bool sendVlan = true;
  bool icmpIgmpOptions = true;
  ProtocolMask protocolMask = ProtocolMask::kBytes4;
  bool name = false;
};

// The IPv4 writers fall to the empty default. BuildProfileRequest never asks for them here,
// because Ipv4OptionsOf answers for them first.
std::span<const BindingSpec> SpecsOf(ProfileWriter writer) {
  switch (writer) {
    case ProfileWriter::kEthernet:
      return kEthernet;
    case ProfileWriter::kEthernetKrt4220:
      return kEthernetKrt4220;
    case ProfileWriter::kCpuEthernet:
      return kCpuEthernet;
    case ProfileWriter::kIpv6:
      return kIpv6;
    case ProfileWriter::kIpv6Krt4220:
      return kIpv6Krt4220;
    case ProfileWriter::kIpv6ClassAndFlow:
      return kIpv6ClassAndFlow;
    case ProfileWriter::kOffsetPacket:
      return kOffsetPacket;
    case ProfileWriter::kChunkPacket:
      return kChunkPacket;
    case ProfileWriter::kChunkPacketKrt4220:
      return kChunkPacketKrt4220;
    default:
      return {};
  }
}

// A value here routes BuildProfileRequest to BuildIpv4. kByModel lets the CPU IPv4 writer take its
// mask width from the model's traits.
std::optional<Ipv4Options> Ipv4OptionsOf(ProfileWriter writer) {
  switch (writer) {
    case ProfileWriter::kIpv4Full:
      return Ipv4Options{};
    case ProfileWriter::kIpv4Kvn4520:
      return Ipv4Options{.sendVlan = false, .icmpIgmpOptions = false};
    case ProfileWriter::kIpv4Krt4220:
      return Ipv4Options{.name = true};
    case ProfileWriter::kIpv4Krt4110:
      return Ipv4Options{.icmpIgmpOptions = false, .protocolMask = ProtocolMask::kNone};
    case ProfileWriter::kIpv4Krt4210:
      return Ipv4Options{.protocolMask = ProtocolMask::kBytes20};
    case ProfileWriter::kCpuIpv4:
      return Ipv4Options{.protocolMask = ProtocolMask::kByModel};
    default:
      return std::nullopt;
  }
}

// An exact text match, so "02" or " 2" counts as none of the values.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> values) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

// Adds bindings to one request; cells of empty slots are left out.
class RequestBuilder {
 public:
  // Keeps references to the row and the slots, which must outlive the builder. The slots are OID
  // texts indexed by slot - 1.
  RequestBuilder(const PendingRow& row, std::span<const std::string> slots)
      : row_(row), slots_(slots) {}

  // A column of -1 or past the row's end reads as an empty string, so kNoColumn and short rows
  // never index out of range. The static keeps the returned reference valid.
  [[nodiscard]] const std::string& Text(int column) const {
    static const std::string kEmpty;
    return column >= 0 && static_cast<std::size_t>(column) < row_.size() ? row_[column] : kEmpty;
  }

  // A slot past the array, or left empty in the page's OID table, is skipped. A model without that
  // column therefore sends nothing for it, whatever the form.
  void Add(int listColumn, int slot, Form form) {
    const std::size_t place = static_cast<std::size_t>(slot - 1);
    if (place >= slots_.size() || slots_[place].empty())
      return;
    // Column 0 is the ID that BuildProfileRequest has already checked. It is appended to the
    // slot's text after a ".".
    std::string oid = slots_[place] + "." + Text(0);
    const std::string& text = Text(listColumn);
    switch (form) {
      case Form::kText:
        request_.push_back(framework::IntegerBinding(std::move(oid), text));
        break;
      case Form::kRowStatus:
        request_.push_back(framework::IntegerBinding(std::move(oid), "4"));
        break;
      case Form::kMac:
        request_.push_back(framework::OctetsBinding(std::move(oid), framework::HexToMac(text)));
        break;
      case Form::kBytes2:
        AddBytes(std::move(oid), text, 2);
        break;
      case Form::kBytes4:
        AddBytes(std::move(oid), text, 4);
        break;
      case Form::kBytes16:
        AddBytes(std::move(oid), text, 16);
        break;
      case Form::kBytes20:
        AddBytes(std::move(oid), text, 20);
        break;
      case Form::kName:
        request_.push_back({std::move(oid), SNMP_VALUE_OCTETS, text});
        break;
      case Form::kIpAddress:
        request_.push_back({std::move(oid), SNMP_VALUE_IPADDRESS, text});
        break;
    }
  }

  [[nodiscard]] SetRequest Take() { return std::move(request_); }

 private:
  // HexToBytes20 yields the 20-byte buffer that the widest form needs, and each width takes its
  // bytes from the start of it. For example, kBytes2 sends only the first 2.
  void AddBytes(std::string oid, std::string_view hex, std::size_t count) {
    const auto bytes = framework::HexToBytes20(hex);
    request_.push_back(framework::OctetsBinding(std::move(oid), std::span(bytes).first(count)));
  }

  const PendingRow& row_;
  std::span<const std::string> slots_;
  SetRequest request_;
};

// The state column defaults to the binding's own column. For kIpv6's {4, 5, kBytes16, kStateIs34,
// 3}, a column 3 text of "4" sends the source mask and "2" does not.
bool Applies(const BindingSpec& spec, const RequestBuilder& builder) {
  const std::string& own = builder.Text(spec.listColumn);
  const std::string& state =
      builder.Text(spec.stateColumn < 0 ? spec.listColumn : spec.stateColumn);
  switch (spec.when) {
    case When::kAlways:
      return true;
    case When::kNotEmpty:
      return !own.empty();
    case When::kNotOne:
      return own != "1";
    case When::kStateIs234:
      return IsOneOf(state, {"2", "3", "4"});
    case When::kStateIs34:
      return IsOneOf(state, {"3", "4"});
    case When::kStateIs24:
      return IsOneOf(state, {"2", "4"});
  }
  // Reached only by a value outside the enumerators, which adds no binding.
  return false;
}

// The IPv4 columns (list column c is slot c + 1).
enum Ipv4Column {
  // These are list column numbers, and column 0 is the ID. kProtocolIdMask is 17, so its slot is
  // 18. No name covers column 18, and BuildIpv4 never writes it.
  kUseVlan = 1,
  kAddrMaskState,
  kSrcIpMask,
  kDstIpMask,
  kUseDscp,
  kUseProtoType,
  kIcmpOption,
  kIgmpOption,
  kTcpOption,
  kUdpOption,
  kSrcPortMask,
  kDstPortMask,
  kTcpFlagBit,
  kTcpFlagBitMask,
  kProtocolIdOption,
  kProtocolId,
  kProtocolIdMask,
  kIpv4Name = 19
};
// Slot 19, which the c + 1 rule would give column 18, carries the row status instead. The name at
// column 19 keeps the rule with slot 20.
constexpr int kIpv4RowStatusSlot = 19;
constexpr int kIpv4NameSlot = 20;

// For example, kSrcIpMask (column 3) goes to slot 4.
void AddIpv4Field(RequestBuilder& builder, int column, Form form) {
  builder.Add(column, column + 1, form);
}

// The port option of TCP or UDP with its port masks.
void AddPortOption(RequestBuilder& builder, int optionColumn) {
  // Option "3" adds the source port mask, "2" the destination mask and "4" both. Any other value
  // sends neither the option nor a mask. TCP and UDP share mask columns 11 and 12.
  const std::string& option = builder.Text(optionColumn);
  if (!IsOneOf(option, {"2", "3", "4"}))
    return;
  AddIpv4Field(builder, optionColumn, Form::kText);
  if (IsOneOf(option, {"3", "4"}))
    AddIpv4Field(builder, kSrcPortMask, Form::kBytes2);
  if (IsOneOf(option, {"2", "4"}))
    AddIpv4Field(builder, kDstPortMask, Form::kBytes2);
}

// Each field is chosen by the values of the row, not by a spec table. The order is VLAN, address
// masks, DSCP, then the protocol and what depends on it, then the row status and the optional
// name.
void BuildIpv4(RequestBuilder& builder, const Ipv4Options& options, std::string_view model) {
  // Only a "1" is sent. The KVN4520 writer never sends the VLAN column.
  if (options.sendVlan && builder.Text(kUseVlan) == "1")
    AddIpv4Field(builder, kUseVlan, Form::kText);
  const std::string& maskState = builder.Text(kAddrMaskState);
  if (IsOneOf(maskState, {"2", "3", "4"})) {
    AddIpv4Field(builder, kAddrMaskState, Form::kText);
    if (IsOneOf(maskState, {"3", "4"}))
      AddIpv4Field(builder, kSrcIpMask, Form::kIpAddress);
    if (IsOneOf(maskState, {"2", "4"}))
      AddIpv4Field(builder, kDstIpMask, Form::kIpAddress);
  }
  if (builder.Text(kUseDscp) == "1")
    AddIpv4Field(builder, kUseDscp, Form::kText);

  const std::string& protocol = builder.Text(kUseProtoType);
  // Any other protocol type, such as "1", sends neither the type nor anything that depends on it.
  if (IsOneOf(protocol, {"2", "3", "4", "5", "6"}))
    AddIpv4Field(builder, kUseProtoType, Form::kText);
  // The KVN4520 and KRT4110 writers turn these options off, so for ICMP or IGMP they send only the
  // protocol type.
  if (protocol == "2" && options.icmpIgmpOptions) {
    AddIpv4Field(builder, kIcmpOption, Form::kText);
  } else if (protocol == "3" && options.icmpIgmpOptions) {
    AddIpv4Field(builder, kIgmpOption, Form::kText);
  } else if (protocol == "4") {
    AddPortOption(builder, kTcpOption);
    // The flag bit alone decides: when it is set, its mask is sent too, even if the mask text is
    // empty.
    if (!builder.Text(kTcpFlagBit).empty()) {
      AddIpv4Field(builder, kTcpFlagBit, Form::kText);
      AddIpv4Field(builder, kTcpFlagBitMask, Form::kText);
    }
  } else if (protocol == "5") {
    AddPortOption(builder, kUdpOption);
  } else if (protocol == "6") {
    // The option always goes for protocol "6". An option of "2" leaves out the ID and its mask.
    AddIpv4Field(builder, kProtocolIdOption, Form::kText);
    if (builder.Text(kProtocolIdOption) != "2") {
      AddIpv4Field(builder, kProtocolId, Form::kText);
      // The KRT4210 writer always sends 20 bytes. The CPU IPv4 writer sends 20 only when the
      // model's traits set protocolMask20, and every other case sends 4. The KRT4110 writer
      // (kNone) sends the ID with no mask.
      const bool wide =
          options.protocolMask == ProtocolMask::kBytes20 ||
          (options.protocolMask == ProtocolMask::kByModel && TraitsOf(model).protocolMask20);
      if (options.protocolMask != ProtocolMask::kNone)
        AddIpv4Field(builder, kProtocolIdMask, wide ? Form::kBytes20 : Form::kBytes4);
    }
  }
  // Sent after every field, at slot 19, whenever the array has that slot.
  builder.Add(kNoColumn, kIpv4RowStatusSlot, Form::kRowStatus);
  if (options.name)
    builder.Add(kIpv4Name, kIpv4NameSlot, Form::kName);
}

}  // namespace

std::span<const ProfileWriter> ProfileWritersOf(AclMode mode, std::string_view model) {
  return WritersOfModel<ProfileWriter>(kModelWriters, mode, model);
}

OidArray ArrayOf(ProfileList list) {
  switch (list) {
    case ProfileList::kEthernet:
      return OidArray::kEthernet;
    case ProfileList::kIpv4:
      return OidArray::kIpv4;
    case ProfileList::kIpv6:
      return OidArray::kIpv6;
    case ProfileList::kOffsetPacket:
      return OidArray::kPacket;
    case ProfileList::kChunkPacket:
      return OidArray::kChunk;
  }
  // Reached only by a value outside the enumerators.
  return OidArray::kEthernet;
}

ProfileList ListOf(ProfileWriter writer) {
  switch (writer) {
    case ProfileWriter::kEthernet:
    case ProfileWriter::kEthernetKrt4220:
    case ProfileWriter::kCpuEthernet:
      return ProfileList::kEthernet;
    case ProfileWriter::kIpv6:
    case ProfileWriter::kIpv6Krt4220:
    case ProfileWriter::kIpv6ClassAndFlow:
      return ProfileList::kIpv6;
    case ProfileWriter::kOffsetPacket:
      return ProfileList::kOffsetPacket;
    case ProfileWriter::kChunkPacket:
    case ProfileWriter::kChunkPacketKrt4220:
      return ProfileList::kChunkPacket;
    // Every IPv4 writer lands here, as would any writer not listed in the cases above.
    default:
      return ProfileList::kIpv4;
  }
}

// Gives nothing for an empty row, an ID that fails IsOidIndex with bounds 1 and
// context.maxProfileId, or a value of the wrong kind. Otherwise it gives the request, which can
// hold few bindings when the page's slots are empty.
std::optional<SetRequest> BuildProfileRequest(ProfileWriter writer, const PendingRow& row,
                                              const AclOidTable& oids,
                                              const WriterContext& context) {
  // The ID becomes the index of every cell: only a profile the model has.
  if (row.empty() || !IsOidIndex(row[0], 1, context.maxProfileId))
    return std::nullopt;
  // The writer picks the array through its list. For example, kCpuEthernet gives
  // ProfileList::kEthernet and so OidArray::kEthernet.
  RequestBuilder builder(row, oids.Slots(ArrayOf(ListOf(writer))));
  if (const auto ipv4 = Ipv4OptionsOf(writer)) {
    BuildIpv4(builder, *ipv4, context.model);
  } else {
    for (const BindingSpec& spec : SpecsOf(writer)) {
      if (Applies(spec, builder))
        builder.Add(spec.listColumn, spec.slot, spec.form);
    }
  }
  // Moves the bindings out, so the builder is not used after this.
  SetRequest request = builder.Take();
  // A value of another kind than its column holds would be refused, or
  // worse, taken as something else: such a row is not sent.
  if (!AclRequestFitsColumns(context.model, request, "." + row[0]))
    return std::nullopt;
  return request;
}

}  // namespace corvane

/*
 * Turns one staged rule row into the bindings of one SET request, and lists which writers run on
 * each model. RuleWritersOf picks a model's writer list from kModelWriters. RuleBindingsOf picks a
 * writer's binding table from its family's file. BuildRuleRequest walks those bindings, looks up
 * each target OID in the page's rule OID table, appends ".profile.access" and encodes the field
 * text in the binding's form. The writer overload then drops any request whose values do not fit
 * the model's column kinds. ListOf maps each writer to the rule table whose OIDs it uses.
 */
#include "acl/switch/rule_writers.h"

#include <cstdint>

#include "acl/switch/column_kinds.h"
#include "acl/switch/model_writers.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "platform/base/hex.h"
#include "platform/net/address_text.h"

namespace corvane {
namespace {

using W = RuleWriterId;
using framework::SetRequest;

constexpr RuleWriterId kAccessKvn4420[] = {W::kEthernet, W::kIpv4Kvn4420, W::kIpv6,
                                           W::kChunkKvn4420};
constexpr RuleWriterId kAccessKrt4110[] = {W::kEthernet, W::kIpv4Krt4110, W::kPacketKrt4110};
constexpr RuleWriterId kAccessKrt4210[] = {W::kEthernet, W::kIpv4Krt4210, W::kOffsetWindow};
constexpr RuleWriterId kAccessKrt4310[] = {W::kEthernet, W::kIpv4Krt4210, W::kIpv6,
                                           W::kOffsetWindow};
constexpr RuleWriterId kAccessKvn4520[] = {W::kEthernetKvn4520, W::kIpv4Kvn4520, W::kIpv6Kvn4520};
constexpr RuleWriterId kAccessKvn4620[] = {W::kEthernetKvn4520, W::kIpv4Kvn4520, W::kIpv6Kvn4520,
                                           W::kChunkKvn4620};
constexpr RuleWriterId kAccessKrt4220[] = {W::kEthernetKrt4220, W::kIpv4Krt4220, W::kIpv6Krt4220,
                                           W::kChunkKrt4220};
constexpr RuleWriterId kCpuWithIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kCpuIpv6, W::kCpuPacket};
constexpr RuleWriterId kCpuWithoutIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kCpuPacket};

// Each row pairs a model text with its two writer lists, which WritersOfModel chooses between by
// mode. Only KVN4420-10, KVN4620 and KRT4220 get the list that includes kCpuIpv6.
constexpr ModelWriters<RuleWriterId> kModelWriters[] = {
    {"KVN4420-10", kAccessKvn4420, kCpuWithIpv6}, {"KRT4110", kAccessKrt4110, kCpuWithoutIpv6},
    {"KRT4210", kAccessKrt4210, kCpuWithoutIpv6}, {"KRT4310", kAccessKrt4310, kCpuWithoutIpv6},
    {"KVN4520", kAccessKvn4520, kCpuWithoutIpv6}, {"KVN4620", kAccessKvn4620, kCpuWithIpv6},
    {"KRT4220", kAccessKrt4220, kCpuWithIpv6},
};

// Every kRowStatus binding sends this value, whatever its list column holds.
constexpr std::string_view kRowStatusActive = "4";
// A kNotEmpty IP address with this text is skipped, the same as an empty one.
constexpr std::string_view kNoAddress = "0.0.0.0";
constexpr std::size_t kIpv6Bytes = 16;

// Out-of-range columns, kNoListColumn (-1) included, read as an empty string instead of indexing
// outside the row. Returning a reference is valid because kEmpty is static.
const std::string& Field(const RuleRow& row, int column) {
  static const std::string kEmpty;
  return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : kEmpty;
}

// 32 hex digits, or IPv6 text.
std::optional<std::string> Ipv6Bytes(const std::string& text) {
  // Any text of exactly 32 characters is taken as hex digits. Every other length is parsed as IPv6
  // text, so "::1" goes through the address parser.
  if (text.size() == 2 * kIpv6Bytes)
    return platform::HexDecode(text);
  const auto bytes = platform::net::ParseIpv6Address(text);
  if (!bytes)
    return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The first `count` bytes of `hex`, missing digits read as "0".
std::vector<std::uint8_t> HexBytes(std::string_view hex, int count) {
  // The buffer is sized to count and zero-filled first, so short hex leaves the missing bytes at
  // zero. For example, "08" with count 2 gives 08 00.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count), 0);
  framework::HexToBytes(hex, bytes);
  return bytes;
}

std::string AsText(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The switch names every enumerator; the final return only catches values outside the enum.
RuleTable ListOf(RuleWriterId writer) {
  switch (writer) {
    case W::kEthernet:
    case W::kEthernetKvn4520:
    case W::kEthernetKrt4220:
    case W::kCpuEthernet:
      return RuleTable::kEthernet;
    case W::kIpv4Kvn4420:
    case W::kIpv4Kvn4520:
    case W::kIpv4Krt4220:
    case W::kIpv4Krt4110:
    case W::kIpv4Krt4210:
    case W::kCpuIpv4:
      return RuleTable::kIpv4;
    case W::kIpv6:
    case W::kIpv6Kvn4520:
    case W::kIpv6Krt4220:
    case W::kCpuIpv6:
      return RuleTable::kIpv6;
    case W::kPacketKrt4110:
    case W::kChunkKvn4420:
    case W::kChunkKvn4620:
    case W::kChunkKrt4220:
    case W::kOffsetWindow:
    case W::kCpuPacket:
      return RuleTable::kPacket;
  }
  return RuleTable::kEthernet;
}

std::span<const RuleBinding> RuleBindingsOf(RuleWriterId writer, std::string_view model) {
  // Relies on enumerator order: every writer up to kIpv6Krt4220 belongs to the Ethernet/IPv4/IPv6
  // family. A new writer placed before it in the enum is looked up in that family's file.
  return static_cast<int>(writer) <= static_cast<int>(W::kIpv6Krt4220)
             ? EthernetIpRuleBindings(writer, model)
             : PacketCpuRuleBindings(writer, model);
}

std::optional<int> RuleStatusColumn(RuleWriterId writer, std::string_view model) {
  // The first kRowStatus or kStatusText binding in table order gives the column.
  for (const RuleBinding& binding : RuleBindingsOf(writer, model)) {
    if (binding.form == RuleValueForm::kRowStatus || binding.form == RuleValueForm::kStatusText)
      return binding.number;
  }
  return std::nullopt;
}

std::span<const RuleWriterId> RuleWritersOf(AclMode mode, std::string_view model) {
  return WritersOfModel<RuleWriterId>(kModelWriters, mode, model);
}

std::string PortBitmapBytes(std::string_view portList, int bytes, std::string_view model) {
  // The 4- and 8-byte widths share one path: an 8-byte bitmap is built and its first `bytes` bytes
  // are kept. Any other width yields an empty string, which the kPorts binding still sends.
  switch (bytes) {
    case static_cast<int>(framework::kBitmapBytes4):
    case static_cast<int>(framework::kBitmapBytes8): {
      const std::string hex = framework::PortListToHex(framework::ExpandPortRanges(portList),
                                                       WideRulePortBitmap(model));
      const auto bitmap = framework::HexToBytes8(hex);
      return AsText(std::span(bitmap).first(static_cast<std::size_t>(bytes)));
    }
    case static_cast<int>(framework::kBitmapBytes96): {
      const std::string hex = framework::PortListToHex32(framework::ExpandPortRanges381(portList));
      return AsText(framework::HexToBytes96(hex));
    }
    default:
      return {};
  }
}

std::optional<SetRequest> BuildRuleRequest(std::span<const RuleBinding> bindings, RuleTable list,
                                           const RuleRow& row, const RuleOidTable& oids,
                                           const RuleWriterContext& context) {
  const std::string& profileId = Field(row, 0);
  const std::string& accessId = Field(row, 1);
  // The IDs are checked before any binding; a bad ID means no request at all.
  if (!IsRuleIndex(context.ids, profileId, accessId))
    return std::nullopt;
  // Profile "2" and access "5" give ".2.5", appended to every target OID.
  const std::string index = "." + profileId + "." + accessId;

  SetRequest request;
  for (const RuleBinding& binding : bindings) {
    const std::string& text = Field(row, binding.listColumn);
    if (binding.when == RuleSendWhen::kNotEmpty &&
        (text.empty() || (binding.form == RuleValueForm::kIpAddress && text == kNoAddress)))
      continue;
    // The slot is tested before the index is added: an empty slot would
    // otherwise give an OID that starts with a point.
    const std::string& slot = binding.target == RuleTarget::kColumn
                                  ? oids.OfColumn(list, binding.number)
                                  : oids.AtSlot(list, static_cast<std::size_t>(binding.number));
    // A target the model's table leaves unnamed drops only this binding; the rest of the row is
    // still sent.
    if (slot.empty())
      continue;
    std::string oid = slot + index;
    switch (binding.form) {
      case RuleValueForm::kInteger:
      case RuleValueForm::kStatusText:
        request.push_back(framework::IntegerBinding(std::move(oid), text));
        break;
      case RuleValueForm::kRowStatus:
        request.push_back(framework::IntegerBinding(std::move(oid), std::string(kRowStatusActive)));
        break;
      case RuleValueForm::kText:
        request.push_back({std::move(oid), SNMP_VALUE_OCTETS, text});
        break;
      case RuleValueForm::kIpAddress:
        request.push_back({std::move(oid), SNMP_VALUE_IPADDRESS, text});
        break;
      case RuleValueForm::kMac:
        request.push_back(framework::OctetsBinding(std::move(oid), framework::HexToMac(text)));
        break;
      case RuleValueForm::kHex:
        request.push_back(framework::OctetsBinding(std::move(oid), HexBytes(text, binding.bytes)));
        break;
      case RuleValueForm::kIpv6: {
        // This is the only form whose failure drops the whole row; every other form always yields
        // a binding.
        auto bytes = Ipv6Bytes(text);
        if (!bytes)
          return std::nullopt;
        request.push_back({std::move(oid), SNMP_VALUE_OCTETS, std::move(*bytes)});
        break;
      }
      case RuleValueForm::kPorts:
        request.push_back({std::move(oid), SNMP_VALUE_OCTETS,
                           PortBitmapBytes(text, binding.bytes, context.model)});
        break;
    }
  }
  // The request can be empty when every binding was skipped.
  return request;
}

std::optional<SetRequest> BuildRuleRequest(RuleWriterId writer, const RuleRow& row,
                                           const RuleOidTable& oids,
                                           const RuleWriterContext& context) {
  // Uses the writer's own binding table for the model and the rule table that ListOf gives.
  std::optional<SetRequest> request =
      BuildRuleRequest(RuleBindingsOf(writer, context.model), ListOf(writer), row, oids, context);
  // A value of another kind than its column holds would be refused, or
  // worse, taken as something else: such a row is not sent.
  if (request &&
      !AclRequestFitsColumns(context.model, *request, "." + Field(row, 0) + "." + Field(row, 1)))
    return std::nullopt;
  return request;
}

}  // namespace corvane

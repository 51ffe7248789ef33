/*
 * Builds a clicked rule's label/value rows from tables. Each view is a list of Line entries. Each
 * entry names the column of a hidden-list row that feeds one or more rows, and how that column's
 * code is turned into text. kViews ties each view to its hidden list, its type texts and its
 * lines. RuleDetailViewOf first picks a view by walking the dispatch table for the mode and page,
 * and in the access mode it also checks the model. RuleDetailRows then keeps the rows whose access
 * ID matches and expands each Line through AddLine. The modify-rule flag selects the read variants
 * of the type texts, lines and dispatch tables.
 */
#include "acl/forms/rule_details.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "acl/models/model_traits.h"

namespace corvane {
namespace {

// Where a detail row's value comes from.
enum class Source {
  kColumn,        // the column's text
  kAction,        // "2" permit, anything else deny
  kMirrorAction,  // as kAction, and "3" mirror
  kSwitched,      // the column when the flag column is "1", else "Disabled"
  kProtocols,     // the protocol rows of the code in the column (IPv4 views)
};

// One entry of a view. The column is read for every source kind, including kProtocols, where it
// holds the protocol code. The flag and offLabel fields matter only for kSwitched lines.
struct Line {
  Source source;
  std::string_view label;
  std::size_t column = 0;
  std::size_t flag = 0;            // kSwitched
  std::string_view offLabel = {};  // kSwitched: the label when off, if another
};

// Keeps the view tables short. Fields a helper does not pass keep their defaults, so flag is 0 and
// offLabel is empty on every line that is not kSwitched.
constexpr Line Col(std::string_view label, std::size_t column) {
  return {Source::kColumn, label, column};
}
constexpr Line Action(std::size_t column) {
  return {Source::kAction, "Action", column};
}
constexpr Line MirrorAction(std::size_t column) {
  return {Source::kMirrorAction, "Action", column};
}
constexpr Line Switched(std::string_view label, std::size_t flag, std::size_t column,
                        std::string_view offLabel = {}) {
  return {Source::kSwitched, label, column, flag, offLabel};
}
// The label stays empty because AddLine takes each protocol row's label from kProtocols, never
// from the line.
constexpr Line Protocols(std::size_t column) {
  return {Source::kProtocols, "", column};
}

// Rows appear in the order of these lines. The numbers are field indexes into a hidden-list row,
// whose field 1 is the access ID that RuleDetailRows matches.
constexpr Line kEthernetLines[] = {
    Col("VLAN", 2),          Col("Source MAC", 3), Col("Destination MAC", 4), Col("802.1P", 5),
    Col("Ethernet Type", 6), Col("Rule port", 11), Col("RuleRxRate", 14)};
constexpr Line kCpuEthernetLines[] = {
    Col("VLAN", 2),   Col("Source MAC", 3),    Col("Destination MAC", 4),
    Col("802.1P", 5), Col("Ethernet Type", 6), Col("Rule port", 9)};
// Example: field 14 "1" with field 15 "3" gives {"priority", "3"}. Field 14 "2" gives
// {"EnablePriority", "Disabled"}, because offLabel replaces the label when the flag is off.
constexpr Line kIpv4Lines[] = {MirrorAction(19),
                               Col("ports", 20),
                               Switched("priority", 14, 15, "EnablePriority"),
                               Col("RxRate", 23),
                               Col("Source IP address", 3),
                               Col("Destination IP address", 4),
                               Col("DSCP", 5),
                               Protocols(6)};
// Field 14 of a pending CPU IPv4 rule holds an action code that Action translates. The read
// variant below shows the same field unchanged.
constexpr Line kCpuIpv4Lines[] = {
    Action(14),     Col("ports", 16), Col("Source IP address", 3), Col("Destination IP address", 4),
    Col("DSCP", 5), Protocols(6)};
// The switch's CPU IPv4 rules carry the action as the reader's text.
constexpr Line kReadCpuIpv4Lines[] = {Col("Action", 14),
                                      Col("ports", 16),
                                      Col("Source IP address", 3),
                                      Col("Destination IP address", 4),
                                      Col("DSCP", 5),
                                      Protocols(6)};
// This Switched line has no offLabel, so an off flag still shows the "priority" label:
// {"priority", "Disabled"}.
constexpr Line kIpv6Lines[] = {MirrorAction(9),
                               Col("ports", 10),
                               Switched("priority", 6, 7),
                               Col("IPv6 class", 2),
                               Col("IPv6 Flow Label", 3),
                               Col("Source IPv6 Mask", 4),
                               Col("Destination IPv6 Mask", 5),
                               Col("RxRate", 13)};
constexpr Line kCpuIpv6Lines[] = {Action(6),
                                  Col("ports", 8),
                                  Col("IPv6 class", 2),
                                  Col("IPv6 Flow Label", 3),
                                  Col("Source IPv6 Mask", 4),
                                  Col("Destination IPv6 Mask", 5)};
constexpr Line kPacketItemLines[] = {
    Col("OffsetIndex1", 2),  Col("OffsetData1", 3),  Col("OffsetIndex2", 4), Col("OffsetData2", 5),
    Col("OffsetIndex3", 6),  Col("OffsetData3", 7),  Col("OffsetIndex4", 8), Col("OffsetData4", 9),
    Col("OffsetIndex5", 10), Col("OffsetData5", 11), Col("port", 17),        Action(15)};
constexpr Line kChunkLines[] = {Col("Chunk1OffsetValue", 2),
                                Col("Chunk1Content", 3),
                                Col("Chunk2OffsetValue", 4),
                                Col("Chunk2Content", 5),
                                Col("Chunk3OffsetValue", 6),
                                Col("Chunk3Content", 7),
                                Col("Chunk4OffsetValue", 8),
                                Col("Chunk4Content", 9),
                                Col("port", 17),
                                Action(15),
                                Col("RxRate", 14)};
// Each of the two switched lines pairs a flag with a value, fields 7/8 and 9/10, and shows either
// that value or "Disabled".
constexpr Line kOffsetWindowLines[] = {Col("MaskOffset0to15", 2),
                                       Col("MaskOffset16to31", 3),
                                       Col("MaskOffset32to47", 4),
                                       Col("MaskOffset48to63", 5),
                                       Col("MaskOffset64to79", 6),
                                       Col("port", 13),
                                       Action(11),
                                       Switched("priority", 7, 8),
                                       Switched("ReplaceDscp", 9, 10)};
constexpr Line kCpuPacketLines[] = {Col("ContMaskOffset0to15", 2),
                                    Col("ContMaskOffset16to31", 3),
                                    Col("ContMaskOffset32to47", 4),
                                    Col("ContMaskOffset48to63", 5),
                                    Col("ContMaskOffset64to79", 6),
                                    Col("port", 9),
                                    Action(7)};

// A view on each page: the type text of its "Profile Type" row and its
// lines, the modify-rule page's where they differ.
struct View {
  RuleDetailView view;
  // Indexes HiddenRuleLists. The three packet-content views share RuleList::kPacket and differ
  // only in their lines and type texts.
  RuleList list;
  std::string_view typeLiteral;
  std::span<const Line> lines;
  // The type text shown on the modify-rule page. It can differ from typeLiteral in case alone, as
  // it does for the packet views.
  std::string_view readTypeLiteral;
  std::span<const Line> readLines = {};  // empty: `lines`
  bool cpuProtocols = false;             // the IPv4 view shows the protocol ID rows
};

// RuleDetailRows indexes this array by the RuleDetailView value, so the entries must stay in the
// enum's order. Moving one would show another view's rows under the requested view.
const View kViews[] = {
    {RuleDetailView::kEthernet, RuleList::kEthernet, "Ethernet", kEthernetLines, "Ethernet"},
    {RuleDetailView::kIpv4, RuleList::kIpv4, "IPv4", kIpv4Lines, "IPv4"},
    {RuleDetailView::kIpv6, RuleList::kIpv6, "IPv6", kIpv6Lines, "IPv6"},
    {RuleDetailView::kPacketItems, RuleList::kPacket, "Packet Content", kPacketItemLines,
     "Packet content"},
    {RuleDetailView::kOffsetWindow, RuleList::kPacket, "Packet content", kOffsetWindowLines,
     "Packet Content"},
    {RuleDetailView::kChunk, RuleList::kPacket, "Packet Content", kChunkLines, "Packet Content"},
    {RuleDetailView::kCpuEthernet, RuleList::kCpuEthernet, "Ethernet", kCpuEthernetLines,
     "Ethernet"},
    {RuleDetailView::kCpuIpv4, RuleList::kCpuIpv4, "IPv4", kCpuIpv4Lines, "IPv4", kReadCpuIpv4Lines,
     true},
    {RuleDetailView::kCpuIpv6, RuleList::kCpuIpv6, "IPv6", kCpuIpv6Lines, "IPv6"},
    {RuleDetailView::kCpuPacket, RuleList::kCpuPacket, "Packet Content", kCpuPacketLines,
     "Packet content"},
};

// The protocol rows of an IPv4 view by the protocol code: the protocol's
// label with "Enabled", then its fields. The modify-rule page shows a hex
// field read from the switch after "0x".
struct ProtocolField {
  std::string_view label;
  std::size_t column;
  // The "0x" prefix is added only on the modify-rule page; the confirmation page shows the field
  // as it stands.
  bool readAsHex = false;
};
struct ProtocolRows {
  std::string_view code;
  std::string_view label;
  std::initializer_list<ProtocolField> fields;
  // These rows are shown only by views with cpuProtocols set, which in kViews is the CPU IPv4 view
  // alone.
  bool cpuOnly = false;
};
// Rows are matched by the code in the Protocols line's column, and the codes are unique, so at
// most one entry applies. A code outside "2" to "6" adds no rows. Example: "5" adds {"UDP",
// "Enabled"}, then the source and destination port rows from fields 9 and 10.
const ProtocolRows kProtocols[] = {
    {"2", "ICMP", {{"type", 7}, {"code", 8}}},
    {"3", "IGMP", {{"type", 7}}},
    {"4", "TCP", {{"Soruce Port", 9}, {"Destination Port", 10}, {"FlagBit", 11}}},
    {"5", "UDP", {{"Soruce Port", 9}, {"Destination Port", 10}}},
    {"6", "ProtocolID", {{"ProtoID", 12}, {"UserMask", 13, true}}, true},
};

// Access mode: which view a type text opens, and on which models: every
// model, those that offer IPv6 profiles, or those of one packet content.
struct AccessDispatch {
  std::string_view typeText;
  RuleDetailView view;
  bool ipv6Models = false;
  // When set, the entry fits only models whose traits report this packet content. When it is unset
  // and ipv6Models is false, the entry fits every model.
  std::optional<PacketContent> packetModels = std::nullopt;
};
// Entries are tried in order, and the first whose text and model both fit wins. The three packet
// entries share one text but differ in packet content. A model reports a single packet content, so
// at most one of them fits; a model with another content gets no view.
const AccessDispatch kAccessDispatch[] = {
    {"Ethernet", RuleDetailView::kEthernet},
    {"IPv4", RuleDetailView::kIpv4},
    {"IPv6", RuleDetailView::kIpv6, true},
    {"Packet content", RuleDetailView::kPacketItems, false, PacketContent::kItems},
    {"Packet content", RuleDetailView::kOffsetWindow, false, PacketContent::kOffsetWindows},
    {"Packet content", RuleDetailView::kChunk, false, PacketContent::kChunkForm},
};
// The modify-rule page dispatches by its profiles' type texts and opens the
// IPv6 view on every model.
const AccessDispatch kReadAccessDispatch[] = {
    {"Ethernet", RuleDetailView::kEthernet},
    {"IPv4", RuleDetailView::kIpv4},
    {"IPv6", RuleDetailView::kIpv6},
    {"Packet Content", RuleDetailView::kPacketItems, false, PacketContent::kItems},
    {"Packet Content", RuleDetailView::kChunk, false, PacketContent::kChunkForm},
    {"Packet Content", RuleDetailView::kOffsetWindow, false, PacketContent::kOffsetWindows},
};

// No entry sets both ipv6Models and packetModels, and the IPv6 test is checked first. An entry
// with neither field set accepts the model without looking at its traits.
bool Among(const AccessDispatch& entry, std::string_view model) {
  if (entry.ipv6Models)
    return HasIpv6Profiles(AclMode::kAccess, model);
  return !entry.packetModels || *entry.packetModels == TraitsOf(model).packetContent;
}
// The CPU mode ignores the model: each text maps straight to one view.
const std::pair<std::string_view, RuleDetailView> kCpuDispatch[] = {
    {"Ethernet", RuleDetailView::kCpuEthernet},
    {"IPv4", RuleDetailView::kCpuIpv4},
    {"IPv6", RuleDetailView::kCpuIpv6},
    {"Packet content", RuleDetailView::kCpuPacket},
};
const std::pair<std::string_view, RuleDetailView> kReadCpuDispatch[] = {
    {"Ethernet", RuleDetailView::kCpuEthernet},
    {"IPv4", RuleDetailView::kCpuIpv4},
    {"IPv6", RuleDetailView::kCpuIpv6},
    {"Packet Content", RuleDetailView::kCpuPacket},
};

void Add(std::vector<DetailRow>& rows, std::string_view label, std::string value) {
  rows.push_back({std::string(label), std::move(value)});
}

// Every source kind except kProtocols appends exactly one row. kProtocols appends one row per
// matching protocol, plus one per field of that protocol.
void AddLine(std::vector<DetailRow>& rows, const Line& line, const PendingRow& row,
             bool cpuProtocols, bool read) {
  const std::string& value = FieldOf(row, line.column);
  switch (line.source) {
    case Source::kColumn:
      Add(rows, line.label, value);
      return;
    case Source::kAction:
    case Source::kMirrorAction: {
      // Mirror applies only to kMirrorAction lines. On a plain Action line "3" shows as "deny", as
      // do an empty code and any unknown code. Example: "2" gives permit, "3" on a mirror line
      // gives mirror, and "" gives deny.
      const bool mirror = line.source == Source::kMirrorAction && value == "3";
      Add(rows, line.label, value == "2" ? "permit" : mirror ? "mirror" : "deny");
      return;
    }
    case Source::kSwitched: {
      const bool on = FieldOf(row, line.flag) == "1";
      // offLabel is used only when the flag is off and offLabel is not empty; otherwise the line's
      // own label stays.
      const std::string_view label = on || line.offLabel.empty() ? line.label : line.offLabel;
      Add(rows, label, on ? value : "Disabled");
      return;
    }
    case Source::kProtocols:
      // Scans the whole table. The cpuOnly test hides the ProtocolID rows from every view except
      // CPU IPv4.
      for (const ProtocolRows& protocol : kProtocols) {
        if (protocol.code != value || (protocol.cpuOnly && !cpuProtocols))
          continue;
        Add(rows, protocol.label, "Enabled");
        for (const ProtocolField& field : protocol.fields)
          Add(rows, field.label,
              (read && field.readAsHex ? "0x" : "") + FieldOf(row, field.column));
      }
      return;
  }
}

}  // namespace

// The model is checked only in the access mode, and only by IPv6 and packet-content entries. An
// unmatched text, or a text whose entries all refuse the model, gives nullopt. The read table's
// IPv6 entry leaves ipv6Models unset, so the modify-rule page opens IPv6 on any model.
std::optional<RuleDetailView> RuleDetailViewOf(RuleDetailPage page, AclMode mode,
                                               std::string_view typeText, std::string_view model) {
  const bool read = page == RuleDetailPage::kModifyRule;
  if (mode == AclMode::kCpu) {
    // The comparison is exact and case-sensitive. "Packet Content" therefore matches only the read
    // tables, and "Packet content" only the confirmation tables.
    for (const auto& [text, view] : read ? std::span(kReadCpuDispatch) : std::span(kCpuDispatch)) {
      if (text == typeText)
        return view;
    }
    return std::nullopt;
  }
  for (const AccessDispatch& entry :
       read ? std::span(kReadAccessDispatch) : std::span(kAccessDispatch)) {
    // A refused model does not end the search, because a later entry with the same text may accept
    // it.
    if (entry.typeText != typeText)
      continue;
    if (Among(entry, model))
      return entry.view;
  }
  return std::nullopt;
}

// Rows are selected by access ID alone; profileId is only copied into each block. `view` indexes
// kViews without a range check. When no row matches, the result is empty.
std::vector<DetailRow> RuleDetailRows(RuleDetailPage page, RuleDetailView view,
                                      const HiddenRuleLists& lists, std::string_view profileId,
                                      std::string_view accessId) {
  const View& spec = kViews[static_cast<std::size_t>(view)];
  const bool read = page == RuleDetailPage::kModifyRule;
  const std::string_view typeLiteral = read ? spec.readTypeLiteral : spec.typeLiteral;
  // readLines is empty, and so falls back to lines, for every view except CPU IPv4.
  const std::span<const Line> lines = read && !spec.readLines.empty() ? spec.readLines : spec.lines;
  std::vector<DetailRow> shown;
  for (const PendingRow& row : lists[static_cast<std::size_t>(spec.list)]) {
    if (FieldOf(row, 1) != accessId)
      continue;
    // Each block is built on its own so that it can be inserted whole at the front, keeping its
    // own row order. Example: matching rows A then B yield B's block followed by A's.
    std::vector<DetailRow> block;
    Add(block, "Profile ID", std::string(profileId));
    Add(block, "Access ID", FieldOf(row, 1));
    Add(block, "Profile Type", std::string(typeLiteral));
    for (const Line& line : lines)
      AddLine(block, line, row, spec.cpuProtocols, read);
    // A later rule's block goes above the earlier ones.
    shown.insert(shown.begin(), block.begin(), block.end());
  }
  return shown;
}

}  // namespace corvane

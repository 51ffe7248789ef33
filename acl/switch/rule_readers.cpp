/*
 * Builds and runs the read plans of the modify-rule page. FindRuleReaderPlan picks, for each mode,
 * table and model, which OID slots to walk, which hidden-row cell each slot fills and how each raw
 * value becomes text. ResolveRuleWalk maps the plan's slots onto the model's loaded OIDs.
 * ReadRules walks those columns on one switch, formats each cell, keeps only the rows of the
 * requested profile and hands them to onRows in one batch. Access plans depend on the model's
 * traits (its rule-plan kind and packet-content form); CPU plans are the same for every ACL model.
 */
#include "acl/switch/rule_readers.h"

#include <algorithm>
#include <utility>

#include "acl/models/model_traits.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {
namespace {

using F = RuleCellFormat;

// Action texts for ActionTextOf, in order: the text for code "2", the text for code "3", and the
// text for any other code. The sets differ in the case of the permit text and in whether "3" reads
// as mirror or deny.
constexpr ReadActionTexts kMirrorCapitalPermit{"Permit", "mirror", "deny"};
constexpr ReadActionTexts kMirrorPermit{"permit", "mirror", "deny"};
constexpr ReadActionTexts kPermitOrDeny{"permit", "deny", "deny"};
constexpr ReadActionTexts kCapitalPermitOrDeny{"Permit", "deny", "deny"};

// The access Ethernet and IPv4 readers of a rule-plan kind: the suffix of
// their names, the port format and the slots of the columns its models lack.
struct AccessReadKind {
  RulePlanKind kind;
  std::string_view nameSuffix;
  RuleCellFormat ports;
  // Slots dropped for this kind's models: the _KVN4520 row drops Ethernet slot 13 and IPv4 slots
  // 2, 7, 8, 22 and 24, and their cells stay empty.
  std::initializer_list<int> ethernetMissing;
  std::initializer_list<int> ipv4Missing;
};
constexpr AccessReadKind kAccessReadKinds[] = {
    {RulePlanKind::kPorts4, "", F::kPorts4, {}, {}},
    {RulePlanKind::kPortRanges32, "_KVN4520", F::kPortRanges32, {13}, {2, 7, 8, 22, 24}},
};

// A kind missing from the table falls back to the first row, so its models read with plain names
// and 4-byte port bitmaps.
const AccessReadKind& AccessReadKindOf(RulePlanKind kind) {
  for (const AccessReadKind& row : kAccessReadKinds) {
    if (row.kind == kind)
      return row;
  }
  return kAccessReadKinds[0];
}

bool Holds(std::initializer_list<int> slots, int slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The format of a cell; cells not named are plain.
struct CellFormat {
  int cell;
  RuleCellFormat format;
};

// Positions `slots` in order, each filling the cell of the same number
// unless `moved` names another; `formats` gives the cells' formats (plain
// otherwise).
std::vector<RulePosition> Positions(std::initializer_list<int> slots,
                                    std::initializer_list<std::pair<int, int>> moved,
                                    std::initializer_list<CellFormat> formats) {
  // Formats are matched on the cell after the move. With moved {{16,17},{17,16}}, slot 16 fills
  // cell 17 and takes cell 17's format. If several moves name one slot, the last one wins.
  std::vector<RulePosition> positions;
  for (const int slot : slots) {
    RulePosition position{.slot = slot, .cell = slot};
    for (const auto& [from, to] : moved) {
      if (from == slot)
        position.cell = to;
    }
    for (const CellFormat& format : formats) {
      if (format.cell == position.cell)
        position.format = format.format;
    }
    positions.push_back(position);
  }
  return positions;
}

std::optional<RuleReaderPlan> AccessPlan(RuleTable table, std::string_view model) {
  const ModelTraits& traits = TraitsOf(model);
  const AccessReadKind& read = AccessReadKindOf(traits.rulePlan);
  const RuleCellFormat ports = read.ports;
  switch (table) {
    case RuleTable::kEthernet: {
      std::vector<RulePosition> positions = Positions(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {},
          {{3, F::kHex6}, {4, F::kHex6}, {6, F::kHex2}, {10, F::kActionText}, {11, ports}});
      // Drops by slot after formatting. Cells keep their numbers, so a dropped slot leaves a gap
      // in the 15-wide hidden row.
      std::erase_if(positions,
                    [&](const RulePosition& p) { return Holds(read.ethernetMissing, p.slot); });
      return RuleReaderPlan{
          .name = "CACLModifyRule::ReadEthernetRulesThread" + std::string(read.nameSuffix),
          .table = table,
          .positions = std::move(positions),
          .hiddenWidth = 15,
          .actionCell = 10,
          .actions = kMirrorCapitalPermit,
          .typeText = "Ethernet"};
    }
    case RuleTable::kIpv4: {
      std::vector<RulePosition> positions;
      // Walks slots 0 to 24. Slot 13 is read as 4 hex bytes and slot 20 in the kind's port format;
      // the other kept slots are plain text.
      for (int slot = 0; slot < 25; ++slot) {
        if (Holds(read.ipv4Missing, slot))
          continue;
        RulePosition p{.slot = slot, .cell = slot};
        if (slot == 13)
          p.format = F::kHex4;
        else if (slot == 20)
          p.format = ports;
        positions.push_back(p);
      }
      return RuleReaderPlan{
          .name = "CACLModifyRule::ReadIpv4RulesThread" + std::string(read.nameSuffix),
          .table = table,
          .positions = std::move(positions),
          .hiddenWidth = 25,
          .actionCell = 19,
          .actions = kMirrorCapitalPermit,
          .typeText = "IPv4"};
    }
    case RuleTable::kIpv6: {
      // The models that offer no IPv6 profiles have no IPv6 rules either.
      if (!HasIpv6Profiles(AclMode::kAccess, model))
        return std::nullopt;
      // Slot 12 is never requested: its cell stays empty.
      return RuleReaderPlan{
          .name = "CACLModifyRule::ReadIpv6RulesThread",
          .table = table,
          .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, {},
                                 {{3, F::kHex4}, {4, F::kHex16}, {5, F::kHex16}, {10, F::kPorts4}}),
          .hiddenWidth = 14,
          .actionCell = 9,
          .actions = kMirrorPermit,
          .typeText = "IPv6"};
    }
    case RuleTable::kPacket:
      // The model's packet-content form picks one of three layouts, each with its own slot set,
      // hex widths, port width and action cell.
      if (traits.packetContent == PacketContent::kItems) {
        // The ports (slot 16) stand in cell 17, the row status (slot 17) in
        // cell 16, where the detail view looks for them.
        return RuleReaderPlan{
            .name = "CACLModifyRule::ReadPacketRulesThread_KRT4110",
            .table = table,
            .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                   {{16, 17}, {17, 16}},
                                   {{3, F::kHex4},
                                    {5, F::kHex4},
                                    {7, F::kHex4},
                                    {9, F::kHex4},
                                    {11, F::kHex4},
                                    {17, F::kPorts4}}),
            .hiddenWidth = 18,
            .actionCell = 15,
            .actions = kPermitOrDeny,
            .typeText = "Packet Content"};
      }
      if (traits.packetContent == PacketContent::kChunkForm) {
        // Slot 11 holds no column: cell 11 stays empty.
        return RuleReaderPlan{
            .name = "CACLModifyRule::ReadChunkRulesThread",
            .table = table,
            .positions = Positions(
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}, {{16, 17}, {17, 16}},
                {{3, F::kHex4}, {5, F::kHex4}, {7, F::kHex4}, {9, F::kHex4}, {17, F::kPorts8}}),
            .hiddenWidth = 18,
            .actionCell = 15,
            .actions = kPermitOrDeny,
            .typeText = "Packet Content"};
      }
      if (traits.packetContent == PacketContent::kOffsetWindows) {
        return RuleReaderPlan{
            .name = "CACLModifyRule::ReadOffsetWindowRulesThread",
            .table = table,
            .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {},
                                   {{2, F::kHex16},
                                    {3, F::kHex16},
                                    {4, F::kHex16},
                                    {5, F::kHex16},
                                    {6, F::kHex16},
                                    {13, F::kPorts4}}),
            .hiddenWidth = 18,
            .actionCell = 11,
            .actions = kPermitOrDeny,
            .typeText = "Packet Content"};
      }
      return std::nullopt;  // a model without packet content profiles
  }
  return std::nullopt;
}

// Takes no model: every ACL model reads its CPU rules with the same slots and formats.
RuleReaderPlan CpuPlan(RuleTable table) {
  switch (table) {
    case RuleTable::kEthernet:
      return {
          .name = "CACLModifyRule::ReadCpuEthernetRulesThread",
          .table = table,
          .positions = Positions(
              {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {},
              {{3, F::kHex6}, {4, F::kHex6}, {6, F::kHex2}, {7, F::kActionText}, {9, F::kPorts4}}),
          .hiddenWidth = 10,
          .actionCell = 7,
          .actions = kMirrorCapitalPermit,
          .typeText = "Ethernet"};
    case RuleTable::kIpv4:
      return {.name = "CACLModifyRule::ReadCpuIpv4RulesThread",
              .table = table,
              .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {},
                                     {{13, F::kHex4}, {14, F::kActionText}, {16, F::kPorts4}}),
              .hiddenWidth = 17,
              .actionCell = 14,
              .actions = kCapitalPermitOrDeny,
              .typeText = "IPv4"};
    case RuleTable::kIpv6:
      // The flow label is 4 bytes, as the CPU IPv6 writer sends it.
      return {
          .name = "CACLModifyRule::ReadCpuIpv6RulesThread",
          .table = table,
          .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8}, {},
                                 {{3, F::kHex4}, {4, F::kHex16}, {5, F::kHex16}, {8, F::kPorts4}}),
          .hiddenWidth = 9,
          .actionCell = 6,
          .actions = kPermitOrDeny,
          .typeText = "IPv6"};
    case RuleTable::kPacket:
      return {.name = "CACLModifyRule::ReadCpuPacketRulesThread",
              .table = table,
              .positions = Positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {},
                                     {{2, F::kHex16},
                                      {3, F::kHex16},
                                      {4, F::kHex16},
                                      {5, F::kHex16},
                                      {6, F::kHex16},
                                      {9, F::kPorts4}}),
              .hiddenWidth = 10,
              .actionCell = 7,
              .actions = kPermitOrDeny,
              .typeText = "Packet Content"};
  }
  // Reached only for a table value outside the enum; the returned plan has no positions, so
  // ResolveRuleWalk has nothing to resolve from it.
  return {};
}

// The first `bytes` bytes of a bitmap as upper-case hex; missing bytes are
// written "00".
std::string PortsText(const std::string& value, std::size_t bytes, bool ranges) {
  // Range output is used only for the 32-byte form. A bitmap with no ports set shows as empty text
  // there, instead of whatever the range list's text would be.
  const std::string hex = framework::BytesToHex(value, bytes);
  if (!ranges)
    return framework::PortBitmapToList(hex).text;
  const framework::PortRangeList list = framework::PortBitmapToRangeList(hex);
  return list.portCount == 0 ? std::string() : list.text;
}

std::string CellText(const std::string& value, RuleCellFormat format,
                     const ReadActionTexts& actions) {
  switch (format) {
    case F::kPlain:
      // Cuts the value at its first NUL; a value without one is kept whole.
      return value.substr(0, value.find('\0'));
    case F::kHex2:
      return framework::BytesToHex(value, 2);
    case F::kHex4:
      return framework::BytesToHex(value, 4);
    case F::kHex6:
      return framework::BytesToHex(value, 6);
    case F::kHex16:
      return framework::BytesToHex(value, 16);
    case F::kPorts4:
      return PortsText(value, 4, false);
    case F::kPorts8:
      return PortsText(value, 8, false);
    case F::kPortRanges32:
      return PortsText(value, 32, true);
    case F::kActionText:
      // Turns the raw code, cut at its first NUL, into the plan's action text.
      return ActionTextOf(actions, value.substr(0, value.find('\0')));
  }
  return {};
}

}  // namespace

std::string ActionTextOf(const ReadActionTexts& texts, std::string_view code) {
  // With kPermitOrDeny, "2" gives "permit" and both "3" and "1" give "deny"; with kMirrorPermit,
  // "3" gives "mirror".
  if (code == "2")
    return std::string(texts.permit);
  return std::string(code == "3" ? texts.three : texts.other);
}

std::optional<RuleReaderPlan> FindRuleReaderPlan(AclMode mode, RuleTable table,
                                                 std::string_view model) {
  // Only the seven ACL models have rule tables.
  if (!IsAclModel(model))
    return std::nullopt;
  std::optional<RuleReaderPlan> plan =
      mode == AclMode::kCpu ? std::optional(CpuPlan(table)) : AccessPlan(table, model);
  // The model is stored on the plan so that ResolveColumns can resolve the columns for that model
  // later.
  if (plan)
    plan->model = std::string(model);
  return plan;
}

ResolvedRuleWalk ResolveRuleWalk(const RuleReaderPlan& plan, const RuleOidTable& oids) {
  return ResolveColumns(plan.positions, plan.model,
                        [&](const RulePosition& position) -> const std::string& {
                          // The position's slot is used directly as the index into the table's OID
                          // array.
                          return oids.AtSlot(plan.table, static_cast<std::size_t>(position.slot));
                        });
}

bool ReadRules(const RuleReaderPlan& plan, const RuleReadTarget& target,
               const std::function<void(std::vector<ReadRuleRow>&&)>& onRows,
               const std::function<bool()>& stopRequested) {
  // A missing stopRequested function counts as never stopping.
  const auto stop = [&] { return stopRequested && stopRequested(); };
  const ResolvedRuleWalk resolved = ResolveRuleWalk(plan, target.oids);
  // With no OIDs to walk, or a stop already requested, it reports the end as reached and calls
  // onRows with nothing.
  if (resolved.oids.empty() || stop())
    return true;
  WalkedRows<ReadRuleRow> walked = WalkColumns<ReadRuleRow>(
      target.ip, target.readCommunity, resolved, stop,
      [&](const std::string& index,
          const framework::WalkRow& values) -> std::optional<ReadRuleRow> {
        ReadRuleRow row{.table = plan.table, .index = index};
        // The hidden row is sized to the plan's width first, so cells that no position fills stay
        // as empty strings.
        row.hidden.assign(static_cast<std::size_t>(plan.hiddenWidth), std::string());
        std::string actionCode;
        // Values pair with resolved positions by index; values beyond the last position are
        // ignored.
        for (std::size_t b = 0; b < values.size() && b < resolved.positions.size(); ++b) {
          const RulePosition& position = *resolved.positions[b];
          // The raw code is kept apart from the cell text, because the listed action needs it even
          // in plans whose action cell is not formatted as kActionText.
          if (position.cell == plan.actionCell)
            actionCode = values[b].substr(0, values[b].find('\0'));
          row.hidden[static_cast<std::size_t>(position.cell)] =
              CellText(values[b], position.format, plan.actions);
        }
        // Exact text: profile "1" does not take the rules of "10" or "11".
        if (row.hidden[0] != target.profileId)
          return std::nullopt;
        // The listed row holds cells 0 and 1, the plan's type text and the action text.
        row.listed = {row.hidden[0], row.hidden[1], std::string(plan.typeText),
                      ActionTextOf(plan.actions, actionCode)};
        return row;
      });
  // Rows go to onRows once, after the walk, and only if they are not empty and no stop was
  // requested.
  if (!stop() && !walked.rows.empty())
    onRows(std::move(walked.rows));
  return walked.reachedEnd;
}

}  // namespace corvane

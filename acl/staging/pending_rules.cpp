/*
 * Chooses the staging files a mode and model take their pending rules from, then reads them into
 * the hidden rule lists and the rule list's rows. RuleReadersOf picks the readers.
 * ReadPendingRules runs them in turn, fits each row to its list's columns and takes the profile
 * ID, access ID and action for the listed row. RuleListsOfMode later picks the four lists that a
 * mode's writers take, and SortByProfileId orders the listed rows.
 */
#include "acl/staging/pending_rules.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "acl/models/model_traits.h"
#include "acl/models/rule_tables.h"
#include "platform/base/decimal_text.h"

namespace corvane {
namespace {

constexpr std::string_view kEthernet = RuleTypeText(RuleTable::kEthernet);
constexpr std::string_view kIpv4 = RuleTypeText(RuleTable::kIpv4);
constexpr std::string_view kIpv6 = RuleTypeText(RuleTable::kIpv6);
constexpr std::string_view kPacket = RuleTypeText(RuleTable::kPacket);

// The nine readers. The CPU IPv4 and IPv6 files are read with more fields
// than their lists have columns: the surplus is dropped.
constexpr RuleReader kEthernetRules{
    StagingKind::kEthernetRules, RuleList::kEthernet, 15, kEthernet, 10, ActionTexts::kA};
constexpr RuleReader kIpv4Rules{StagingKind::kIpv4Rules, RuleList::kIpv4, 25, kIpv4, 19,
                                ActionTexts::kA};
constexpr RuleReader kIpv6Rules{StagingKind::kIpv6Rules, RuleList::kIpv6, 15, kIpv6, 9,
                                ActionTexts::kA};
constexpr RuleReader kIndexPacketRules{
    StagingKind::kPacketRulesIndexForm, RuleList::kPacket, 18, kPacket, 15, ActionTexts::kC};
constexpr RuleReader kWindowPacketRules{
    StagingKind::kPacketRulesWindowForm, RuleList::kPacket, 18, kPacket, 11, ActionTexts::kC};
constexpr RuleReader kCpuReaders[] = {
    {StagingKind::kCpuEthernetRules, RuleList::kCpuEthernet, 10, kEthernet, 7, ActionTexts::kB},
    {StagingKind::kCpuIpv4Rules, RuleList::kCpuIpv4, 17, kIpv4, 14, ActionTexts::kB},
    {StagingKind::kCpuIpv6Rules, RuleList::kCpuIpv6, 9, kIpv6, 6, ActionTexts::kC},
    {StagingKind::kCpuPacketRules, RuleList::kCpuPacket, 10, kPacket, 7, ActionTexts::kC},
};

// The access mode's packet content reader by the model's packet content
// (none for a model without packet content rules).
constexpr std::pair<PacketContent, RuleReader> kAccessPacketReaders[] = {
    {PacketContent::kItems, kIndexPacketRules},
    {PacketContent::kChunkForm, kIndexPacketRules},
    {PacketContent::kOffsetWindows, kWindowPacketRules},
};

}  // namespace

// The CPU mode does not look at the model at all, so every model gets the same four CPU readers.
std::vector<RuleReader> RuleReadersOf(AclMode mode, std::string_view model) {
  if (mode == AclMode::kCpu)
    return {std::begin(kCpuReaders), std::end(kCpuReaders)};
  std::vector<RuleReader> readers = {kEthernetRules, kIpv4Rules};
  // The models that offer IPv6 profiles stage IPv6 rules.
  if (HasIpv6Profiles(AclMode::kAccess, model))
    readers.push_back(kIpv6Rules);
  // Each content appears once in the table, so at most one packet reader is added. Item and chunk
  // models both read the index form.
  for (const auto& [content, reader] : kAccessPacketReaders) {
    if (content == TraitsOf(model).packetContent)
      readers.push_back(reader);
  }
  return readers;
}

ModeRuleLists RuleListsOfMode(AclMode mode, const HiddenRuleLists& lists) {
  const bool cpu = mode == AclMode::kCpu;
  // This lambda has no trailing return type, so it returns by value and each chosen list is copied
  // into the result.
  const auto at = [&](RuleList access, RuleList cpuList) {
    return lists[static_cast<std::size_t>(cpu ? cpuList : access)];
  };
  return {at(RuleList::kEthernet, RuleList::kCpuEthernet), at(RuleList::kIpv4, RuleList::kCpuIpv4),
          at(RuleList::kIpv6, RuleList::kCpuIpv6), at(RuleList::kPacket, RuleList::kCpuPacket)};
}

// "2" is tested first, so it reads as permit in every set. Set kC then turns everything else into
// deny, so a code with a space, such as " 2", is deny. "3" in set kB falls through unchanged.
std::string RuleActionText(ActionTexts set, std::string_view code) {
  if (code == "2")
    return "permit";
  if (set == ActionTexts::kC)
    return "deny";
  if (code == "1")
    return "deny";
  if (code == "3" && set == ActionTexts::kA)
    return "miror";
  return std::string(code);
}

platform::Result<StagedRules> ReadPendingRules(AclMode mode, std::string_view model) {
  StagedRules pending;
  for (const RuleReader& reader : RuleReadersOf(mode, model)) {
    auto rows = ReadStagingFile(reader.file, mode);
    if (!rows)
      return rows.error();
    std::vector<PendingRow>& list = pending.lists[static_cast<std::size_t>(reader.list)];
    // Clearing means a second reader of the same list would replace the first reader's rows rather
    // than add to them.
    list.clear();
    for (StagingRow& row : *rows) {
      // This pads and cuts the row to the list's columns. The window form reads 14 fields padded
      // to 18, and CPU IPv4 reads 25 cut to 17. Every reader has at least 10 columns, so row[0]
      // and row[1] exist.
      row.resize(reader.columns);
      pending.listed.push_back({row[0], row[1], std::string(reader.typeText),
                                RuleActionText(reader.actions, FieldOf(row, reader.actionField))});
      list.push_back(std::move(row));
    }
  }
  return pending;
}

void SortByProfileId(std::vector<ListedRule>& rules) {
  // The stable sort keeps rules with equal numeric IDs in read order.
  std::stable_sort(rules.begin(), rules.end(), [](const ListedRule& a, const ListedRule& b) {
    return platform::DecimalPrefixValue(a.profileId) < platform::DecimalPrefixValue(b.profileId);
  });
}

}  // namespace corvane

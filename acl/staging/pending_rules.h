// The pending rules the rule pages staged, read into the rule confirmation
// page's hidden lists (one per rule type and mode), and the rows of its rule
// list. Which files are read depends on the mode and, in the access mode, on
// the model of the first chosen switch (compared exactly): Ethernet and IPv4
// always, IPv6 and the packet content file's form as the model's tables
// have them; in the CPU mode the four CPU files for every model.
//
// Rows are read whole; a row with fewer fields than its list has columns
// reads the missing ones as empty, and fields beyond the list's columns are
// dropped. Nothing is trimmed, checked or converted here: the writers check
// what they send.
//
// Thread: the caller's; reads the staging files of the current directory.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/staging/pending_lists.h"
#include "acl/staging/staging_files.h"
#include "platform/base/result.h"

namespace corvane {

// The page's hidden rule lists.
enum class RuleList {
  kEthernet,
  kIpv4,
  kIpv6,
  kPacket,  // both forms of the access mode's packet content rules
  kCpuEthernet,
  kCpuIpv4,
  kCpuIpv6,
  kCpuPacket,
};
inline constexpr std::size_t kRuleListCount = 8;

// Indexed by RuleList; column k of a row is field k of its staging row.
using HiddenRuleLists = std::array<std::vector<PendingRow>, kRuleListCount>;

// The four lists the writers of `mode` write, in table order (Ethernet,
// IPv4, IPv6, packet content): the access lists, or the CPU lists, as
// ApplyRules takes them.
using ModeRuleLists = PendingRuleLists;
[[nodiscard]] ModeRuleLists RuleListsOfMode(AclMode mode, const HiddenRuleLists& lists);

// How an action code ("1" deny, "2" permit, "3" mirror) reads in the rule
// list, by reader:
//   kA: "2" permit, "3" "miror", "1" deny, any other text unchanged;
//   kB: "2" permit, "1" deny, any other text unchanged;
//   kC: "2" permit, anything else deny.
enum class ActionTexts { kA, kB, kC };

struct RuleReader {
  StagingKind file;
  RuleList list;
  std::size_t columns;        // of the hidden list
  std::string_view typeText;  // the rule list's type column
  std::size_t actionField;
  ActionTexts actions;
};

// The readers that run in `mode` for `model`, in the order they run.
[[nodiscard]] std::vector<RuleReader> RuleReadersOf(AclMode mode, std::string_view model);

[[nodiscard]] std::string RuleActionText(ActionTexts set, std::string_view code);

// A row of the rule list.
struct ListedRule {
  std::string profileId;
  std::string accessId;
  std::string typeText;  // "Ethernet", "IPv4", "IPv6" or "Packet content"
  std::string action;

  friend bool operator==(const ListedRule&, const ListedRule&) = default;
  // Test failures print a rule as its four texts.
  friend void PrintTo(const ListedRule& rule, std::ostream* out) {
    *out << '{' << rule.profileId << ", " << rule.accessId << ", " << rule.typeText << ", "
         << rule.action << '}';
  }
};

struct StagedRules {
  HiddenRuleLists lists;
  // In the order read: reader by reader, row by row.
  std::vector<ListedRule> listed;
};

// The rows of every file the readers of `mode` and `model` read; missing
// files give no rows, and the lists of readers that do not run are empty.
// Fails when a file exists but cannot be read.
[[nodiscard]] platform::Result<StagedRules> ReadPendingRules(AclMode mode, std::string_view model);

// Sorts `rules` by profile ID as numbers (read as platform's
// DecimalPrefixValue reads them: none read as 0); rules of one ID keep
// their order.
void SortByProfileId(std::vector<ListedRule>& rules);

}  // namespace corvane

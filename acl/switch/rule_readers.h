// The readers of a switch's ACL rule tables for the modify-rule page, as
// data on the reader engine's walk.
//
// A RuleReaderPlan says what one reader walks for one (mode, rule table,
// model): the slots of the page's rule OID table it requests, in order, and
// per slot the cell of the hidden rule row it fills and the cell's text
// format; the cell of the action code and the texts the rule list shows for
// it; the rule list's type text. Each column is requested with the value
// kind its table holds on the model (column_kinds.h). The slots
// are those LoadModifyRuleOids sets (rule_tables.h). A slot the loaded table
// leaves empty is not requested (its cell stays empty); a model
// without OIDs has no plan and reads nothing, the CPU readers included.
//
// The engine (ReadRules) walks the table once and keeps the rows whose
// profile ID is exactly the clicked one (compared with the copy taken into
// the run's target), in the order the switch returns them. A walk the
// switch never ends (overran) gives no rows, a walk cut short the rows
// before the cut; the engine tells either.
//
// Any thread for the plan lookups and ReadRules; RuleReadTarget is a plain
// value copied when a run starts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "acl/switch/column_walk.h"

namespace corvane {

enum class RuleCellFormat {
  kPlain,         // the value as text, up to a zero byte
  kHex2,          // 2 bytes, 4 upper-case hex digits
  kHex4,          // 4 bytes, 8 digits
  kHex6,          // 6 bytes, 12 digits
  kHex16,         // 16 bytes, 32 digits
  kPorts4,        // ports 1-32 one by one: "1,2,3,5"
  kPorts8,        // ports 1-64 one by one
  kPortRanges32,  // ports 1-256 as ranges: "1-3,5"
  kActionText,    // the action code's text (the rule list's text)
};

// The texts a reader shows for an action code: code "2", code "3", any other.
struct ReadActionTexts {
  std::string_view permit;
  std::string_view three;
  std::string_view other;
};
[[nodiscard]] std::string ActionTextOf(const ReadActionTexts& texts, std::string_view code);

struct RulePosition {
  int slot = 0;  // of the page's rule OID array
  int cell = 0;  // of the hidden rule row
  RuleCellFormat format = RuleCellFormat::kPlain;
};

struct RuleReaderPlan {
  std::string name;  // e.g. "CACLModifyRule::ReadEthernetRulesThread_KVN4520"
  std::string model;
  RuleTable table = RuleTable::kEthernet;
  std::vector<RulePosition> positions;
  int hiddenWidth = 0;  // cells of a hidden row
  int actionCell = 0;   // the cell holding the action code (or its text)
  ReadActionTexts actions;
  std::string_view typeText;  // "Ethernet", "IPv4", "IPv6", "Packet Content"
};

// The reader the modify-rule page starts for a clicked profile of `table`'s
// type in `mode` on `model`; nothing for a model without OIDs.
[[nodiscard]] std::optional<RuleReaderPlan> FindRuleReaderPlan(AclMode mode, RuleTable table,
                                                               std::string_view model);

// What a rule reader run reads: the switch, the page's rule OID table (as
// LoadModifyRuleOids fills it) and
// the clicked profile's ID, copied when the run starts.
struct RuleReadTarget {
  std::string ip;
  std::string readCommunity;
  RuleOidTable oids;
  std::string profileId;
};

// One rule of the clicked profile.
struct ReadRuleRow {
  RuleTable table = RuleTable::kEthernet;
  std::string index;                // its index in the switch's table: "profile.access"
  std::vector<std::string> listed;  // profile ID, access ID, type text, action text
  std::vector<std::string> hidden;  // the hidden rule row

  friend bool operator==(const ReadRuleRow&, const ReadRuleRow&) = default;
};

// The OIDs a plan requests from `oids`, with their kinds and the positions
// they stand for.
using ResolvedRuleWalk = ResolvedColumns<RulePosition>;
[[nodiscard]] ResolvedRuleWalk ResolveRuleWalk(const RuleReaderPlan& plan,
                                               const RuleOidTable& oids);

// Walks the plan's table and hands the clicked profile's rules to `onRows`
// once the walk has ended (nothing when none matched). Stops early when
// `stopRequested` answers true. False when the table could not be read to
// its end: the rules read before the cut are handed on all the same (none
// of a table the switch never ended).
[[nodiscard]] bool ReadRules(const RuleReaderPlan& plan, const RuleReadTarget& target,
                             const std::function<void(std::vector<ReadRuleRow>&&)>& onRows,
                             const std::function<bool()>& stopRequested = {});

}  // namespace corvane

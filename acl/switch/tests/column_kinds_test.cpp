// The value kinds the readers request and the writers send, against the
// simulated switches' fixture files: every column a reader of a model asks
// for, and every column a writer of the model writes, is on that model's
// switch and holds values of the kind asked or sent. A column the fixture
// lacks ends a walk at once (no rows listed); a value of another kind reads
// as empty.
#include "acl/switch/column_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acl/switch/profile_apply.h"
#include "acl/switch/profile_readers.h"
#include "acl/switch/profile_writers.h"
#include "acl/switch/rule_apply.h"
#include "acl/switch/rule_readers.h"
#include "platform/snmp/testing/fixture_file.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::FixtureLoad;
using platform::snmp::Oid;
using platform::snmp::ValueKind;

// The fixture of every ACL model, loaded once.
const FixtureLoad& FixtureOf(std::string_view model) {
  static std::map<std::string, FixtureLoad, std::less<>> loaded;
  auto found = loaded.find(model);
  if (found == loaded.end()) {
    found = loaded
                .emplace(std::string(model), platform::snmp::LoadFixtureFile(
                                                 testing_switches::FixturePath(std::string(model))))
                .first;
    EXPECT_EQ(found->second.error, "") << model;
  }
  return found->second;
}

// The kind the model's switch holds below `column`: that of its objects
// there, or, for a table without rows, the kind its declaration gives the
// column.
std::optional<ValueKind> SwitchKind(std::string_view model, const std::string& column) {
  const FixtureLoad& fixture = FixtureOf(model);
  const Oid oid = platform::snmp::ParseOid(column).value();
  const auto below = std::lower_bound(
      fixture.objects.begin(), fixture.objects.end(), oid,
      [](const platform::snmp::VarBind& object, const Oid& o) { return object.oid < o; });
  if (below != fixture.objects.end() && platform::snmp::IsBelow(below->oid, oid))
    return below->value.kind;
  for (const platform::snmp::RowTable& table : fixture.tables) {
    if (oid.size() != table.entry.size() + 1 || !platform::snmp::IsBelow(oid, table.entry))
      continue;
    if (oid.back() == table.statusColumn)
      return ValueKind::kInteger;
    for (const platform::snmp::RowColumn& declared : table.columns) {
      if (declared.number == oid.back())
        return declared.initial.kind;
    }
  }
  return std::nullopt;
}

void ExpectOnSwitch(std::string_view model, const std::string& column, ValueKind kind,
                    const std::string& who) {
  const std::optional<ValueKind> held = SwitchKind(model, column);
  ASSERT_TRUE(held) << who << " on " << model << ": " << column << " is not on the switch";
  EXPECT_EQ(static_cast<int>(*held), static_cast<int>(kind))
      << who << " on " << model << ": " << column << " holds another kind";
}

void ExpectRequestOnSwitch(std::string_view model, const framework::SetRequest& request,
                           std::string_view index, const std::string& who) {
  for (const framework::SetBinding& binding : request) {
    ASSERT_TRUE(binding.oid.ends_with(index)) << who << ": " << binding.oid;
    ExpectOnSwitch(model, binding.oid.substr(0, binding.oid.size() - index.size()),
                   SetBindingKind(binding), who);
  }
}

constexpr AclMode kModes[] = {AclMode::kAccess, AclMode::kCpu};

TEST(ColumnKinds, EveryColumnAReaderRequestsIsOnTheSwitchWithTheKindAsked) {
  constexpr std::pair<ReaderPage, AclOidPage> kPages[] = {
      {ReaderPage::kAddProfile, AclOidPage::kAddProfile},
      {ReaderPage::kRuleProfile, AclOidPage::kRuleProfile},
      {ReaderPage::kModifyProfile, AclOidPage::kModifyProfile},
      {ReaderPage::kModifyRule, AclOidPage::kModifyRule},
  };
  for (const std::string_view model : kAclModels) {
    for (const AclMode mode : kModes) {
      for (const auto& [readerPage, oidPage] : kPages) {
        AclOidTable oids;
        ASSERT_TRUE(LoadAclOids(oidPage, mode, model, oids));
        const ReaderPlan plan = FindReaderPlan(readerPage, mode, model).value();
        for (const TableWalk& walk : plan.walks) {
          const ResolvedWalk resolved = ResolveWalk(walk, oids, model);
          for (std::size_t i = 0; i < resolved.oids.size(); ++i)
            ExpectOnSwitch(model, resolved.oids[i], resolved.kinds[i], plan.name);
        }
      }
      RuleOidTable ruleOids;
      ASSERT_TRUE(LoadModifyRuleOids(mode, model, ruleOids));
      for (const RuleTable table : kRuleTables) {
        const std::optional<RuleReaderPlan> plan = FindRuleReaderPlan(mode, table, model);
        if (!plan)
          continue;
        const ResolvedRuleWalk resolved = ResolveRuleWalk(*plan, ruleOids);
        for (std::size_t i = 0; i < resolved.oids.size(); ++i)
          ExpectOnSwitch(model, resolved.oids[i], resolved.kinds[i], plan->name);
      }
    }
  }
}

// A staged row that fills every field a writer sends, in the form its
// binding takes it.
RuleRow FullRuleRow(RuleWriterId writer, std::string_view model) {
  RuleRow row = {"1", "1"};
  for (const RuleBinding& binding : RuleBindingsOf(writer, model)) {
    if (binding.listColumn < 0)
      continue;
    if (row.size() <= static_cast<std::size_t>(binding.listColumn))
      row.resize(static_cast<std::size_t>(binding.listColumn) + 1);
    std::string& text = row[static_cast<std::size_t>(binding.listColumn)];
    switch (binding.form) {
      case RuleValueForm::kText:
        text = "rules";
        break;
      case RuleValueForm::kIpAddress:
        text = "10.0.0.1";
        break;
      case RuleValueForm::kMac:
        text = "001122334455";
        break;
      case RuleValueForm::kIpv6:
        text = std::string(32, 'F');
        break;
      case RuleValueForm::kPorts:
        text = "1-3";
        break;
      default:
        text = "2";
    }
  }
  return row;
}

TEST(ColumnKinds, EveryBindingAWriterSendsIsOnTheSwitchWithTheKindSent) {
  for (const std::string_view model : kAclModels) {
    for (const AclMode mode : kModes) {
      AclOidTable oids;
      ASSERT_TRUE(LoadAclOids(AclOidPage::kProfileConfirm, mode, model, oids));
      const WriterContext context{.model = model,
                                  .maxProfileId = AddProfileExtrasOf(mode, model)->maxProfileId};
      for (const ProfileWriter writer : ProfileWritersOf(mode, model)) {
        // Every field "4" (every mask state and option on), once per
        // protocol of an IPv4 profile.
        for (const char* protocol : {"2", "3", "4", "5", "6"}) {
          PendingRow row(25, "4");
          row[0] = "1";
          row[6] = protocol;
          const auto request = BuildProfileRequest(writer, row, oids, context);
          const std::string who = "profile writer " + std::to_string(static_cast<int>(writer));
          ASSERT_TRUE(request) << who << " on " << model << " refused its own row";
          ExpectRequestOnSwitch(model, *request, ".1", who);
        }
      }

      RuleOidTable ruleOids;
      ASSERT_TRUE(LoadRuleOids(mode, model, ruleOids));
      const RuleWriterContext ruleContext{.model = model,
                                          .ids = RuleIdRangesOf(mode, model).value()};
      for (const RuleWriterId writer : RuleWritersOf(mode, model)) {
        const auto request =
            BuildRuleRequest(writer, FullRuleRow(writer, model), ruleOids, ruleContext);
        const std::string who = "rule writer " + std::to_string(static_cast<int>(writer));
        ASSERT_TRUE(request) << who << " on " << model << " refused its own row";
        ExpectRequestOnSwitch(model, *request, ".1.1", who);
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tests

// The kinds of profile each model keeps (its traits row, model_traits.h)
// against what was written apart from that row: the profile tables of the
// model's simulated switch (testing/switches/fixtures), the places and
// columns of its readers and the writers of its confirmation page. A packet
// content form, an IPv6 or a name fact changed in one of these alone fails
// here: the readers would walk a table the switch lacks, or miss one it has,
// or the writers and readers would disagree on a kind or on the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acl/models/model_traits.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/profile_apply.h"
#include "acl/switch/profile_readers.h"
#include "acl/switch/profile_writers.h"
#include "platform/snmp/testing/fixture_file.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::Oid;
using platform::snmp::RowTable;

constexpr AclMode kModes[] = {AclMode::kAccess, AclMode::kCpu};

struct PageLoad {
  ReaderPage reader;
  AclOidPage loader;
};
constexpr PageLoad kPages[] = {{ReaderPage::kAddProfile, AclOidPage::kAddProfile},
                               {ReaderPage::kRuleProfile, AclOidPage::kRuleProfile},
                               {ReaderPage::kModifyProfile, AclOidPage::kModifyProfile},
                               {ReaderPage::kModifyRule, AclOidPage::kModifyRule}};

// The ACL tables lie at 1.3.6.1.4.1.171.12.9.<group>.<table>.1: groups 1
// (older) and 2 hold the access tables, group 4 the CPU ones; a profile
// table is indexed by the profile ID alone (the rule tables by two numbers).
const Oid kAclBase = {1, 3, 6, 1, 4, 1, 171, 12, 9};

std::optional<ProfileKind> KindOfTableArc(std::uint32_t table) {
  switch (table) {
    case 1:
      return ProfileKind::kEthernet;
    case 2:
      return ProfileKind::kIpv4;
    case 3:
      return ProfileKind::kPacketOffset;
    case 4:
      return ProfileKind::kIpv6;
    case 8:
      return ProfileKind::kPacketChunk;
    default:
      return std::nullopt;
  }
}

// The profile table `entry` is in `mode`, if it is one.
std::optional<ProfileKind> ProfileTableKind(const RowTable& table, AclMode mode) {
  const Oid& entry = table.entry;
  if (entry.size() != kAclBase.size() + 3 ||
      !std::equal(kAclBase.begin(), kAclBase.end(), entry.begin()) || entry.back() != 1 ||
      table.indexColumns.size() != 1)
    return std::nullopt;
  const std::uint32_t group = entry[kAclBase.size()];
  const bool inMode = mode == AclMode::kCpu ? group == 4 : group == 1 || group == 2;
  return inMode ? KindOfTableArc(entry[kAclBase.size() + 1]) : std::nullopt;
}

struct SwitchTables {
  std::vector<RowTable> tables;

  [[nodiscard]] std::set<ProfileKind> ProfileKinds(AclMode mode) const {
    std::set<ProfileKind> kinds;
    for (const RowTable& table : tables) {
      if (const auto kind = ProfileTableKind(table, mode))
        kinds.insert(*kind);
    }
    return kinds;
  }

  // The profile table `oid` is a column of, with the column; nothing when
  // the switch has no such column.
  [[nodiscard]] std::optional<ProfileKind> KindOfColumn(const std::string& oid,
                                                        AclMode mode) const {
    const std::optional<Oid> parsed = platform::snmp::ParseOid(oid);
    if (!parsed)
      return std::nullopt;
    for (const RowTable& table : tables) {
      const Oid& entry = table.entry;
      if (parsed->size() != entry.size() + 1 ||
          !std::equal(entry.begin(), entry.end(), parsed->begin()))
        continue;
      const std::uint32_t column = parsed->back();
      const bool declared =
          column == table.statusColumn ||
          std::any_of(table.columns.begin(), table.columns.end(),
                      [&](const platform::snmp::RowColumn& c) { return c.number == column; });
      return declared ? ProfileTableKind(table, mode) : std::nullopt;
    }
    return std::nullopt;
  }
};

SwitchTables TablesOf(std::string_view model) {
  platform::snmp::FixtureLoad load =
      platform::snmp::LoadFixtureFile(testing_switches::FixturePath(std::string(model)));
  EXPECT_TRUE(load.error.empty()) << load.error;
  return {std::move(load.tables)};
}

// The confirmation page's hidden list of each kind of profile.
constexpr std::pair<ProfileKind, ProfileList> kListOfKind[] = {
    {ProfileKind::kEthernet, ProfileList::kEthernet},
    {ProfileKind::kIpv4, ProfileList::kIpv4},
    {ProfileKind::kIpv6, ProfileList::kIpv6},
    {ProfileKind::kPacketChunk, ProfileList::kChunkPacket},
    {ProfileKind::kPacketOffset, ProfileList::kOffsetPacket}};

ProfileList ListOfKind(ProfileKind kind) {
  return std::find_if(std::begin(kListOfKind), std::end(kListOfKind),
                      [&](const auto& pair) { return pair.first == kind; })
      ->second;
}

// Every reader walks a profile table of the model's switch, column by column
// the switch has, and together they walk every profile table it has (the
// add-profile page the CPU IPv6 table too where it adds no CPU IPv6 profile:
// its IDs are in use all the same).
TEST(ProfileKindsTest, ReadersWalkEveryProfileTableOfTheSwitchAndNoOther) {
  for (const std::string_view model : kAclModels) {
    const SwitchTables tables = TablesOf(model);
    for (const AclMode mode : kModes) {
      std::set<ProfileKind> expected = tables.ProfileKinds(mode);
      for (const PageLoad& page : kPages) {
        SCOPED_TRACE(std::string(model) + (mode == AclMode::kAccess ? " access" : " cpu") +
                     " page " + std::to_string(static_cast<int>(page.reader)));
        const std::optional<ReaderPlan> plan = FindReaderPlan(page.reader, mode, model);
        ASSERT_TRUE(plan);
        AclOidTable oids;
        ASSERT_TRUE(LoadAclOids(page.loader, mode, model, oids));
        std::set<ProfileKind> walked;
        for (const TableWalk& walk : plan->walks) {
          walked.insert(walk.kind);
          const ResolvedWalk resolved = ResolveWalk(walk, oids, model);
          EXPECT_FALSE(resolved.oids.empty()) << TypeTextOf(walk.kind) << " requests nothing";
          for (const std::string& oid : resolved.oids)
            EXPECT_EQ(tables.KindOfColumn(oid, mode), walk.kind) << oid;
        }
        EXPECT_EQ(walked, expected);
      }
    }
  }
}

// The apply asks whether an ID is in use at the row status of every profile
// table of the mode the model's switch has, and of no other table.
TEST(ProfileKindsTest, TheIdInUseQuestionNamesTheStatusOfEveryProfileTable) {
  for (const std::string_view model : kAclModels) {
    const SwitchTables tables = TablesOf(model);
    for (const AclMode mode : kModes) {
      SCOPED_TRACE(std::string(model) + (mode == AclMode::kAccess ? " access" : " cpu"));
      std::set<std::string> statuses;
      for (const RowTable& table : tables.tables) {
        if (ProfileTableKind(table, mode))
          statuses.insert(platform::snmp::FormatOid(table.entry) + "." +
                          std::to_string(table.statusColumn));
      }
      const std::vector<std::string> asked = ProfileStatusColumns(mode, model);
      EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), statuses);
      EXPECT_EQ(asked.size(), statuses.size()) << "each table once";
    }
  }
}

// The confirmation page writes the very kinds the add-profile page reads.
TEST(ProfileKindsTest, WritersWriteTheKindsTheAddProfileReaderReads) {
  for (const std::string_view model : kAclModels) {
    for (const AclMode mode : kModes) {
      SCOPED_TRACE(std::string(model) + (mode == AclMode::kAccess ? " access" : " cpu"));
      std::set<ProfileList> written;
      for (const ProfileWriter writer : ProfileWritersOf(mode, model))
        written.insert(ListOf(writer));
      const std::optional<ReaderPlan> plan = FindReaderPlan(ReaderPage::kAddProfile, mode, model);
      ASSERT_TRUE(plan);
      // The kinds it lists; a table read for its IDs alone is offered none.
      std::set<ProfileList> read;
      for (const TableWalk& walk : plan->walks) {
        if (!walk.idsOnly)
          read.insert(ListOfKind(walk.kind));
      }
      EXPECT_EQ(written, read);
      EXPECT_EQ(written.contains(ProfileList::kIpv6), HasIpv6Profiles(mode, model));
    }
  }
}

// A named model's Ethernet writer sends the name, to the column its readers
// read the name from; the writers of the other models send no name at all.
TEST(ProfileKindsTest, NamesAreWrittenWhereTheReadersReadThem) {
  const std::string mac = "001122AABBCC";
  const PendingRow unnamed = {"6", "", "2", mac, mac, "", "1", "4"};
  PendingRow named = unnamed;
  named.push_back("lab");
  for (const std::string_view model : kAclModels) {
    SCOPED_TRACE(model);
    const auto writers = ProfileWritersOf(AclMode::kAccess, model);
    const auto ethernet = std::find_if(writers.begin(), writers.end(), [](ProfileWriter w) {
      return ListOf(w) == ProfileList::kEthernet;
    });
    ASSERT_NE(ethernet, writers.end());
    AclOidTable confirm;
    ASSERT_TRUE(LoadAclOids(AclOidPage::kProfileConfirm, AclMode::kAccess, model, confirm));
    const WriterContext context{
        .model = model, .maxProfileId = AddProfileExtrasOf(AclMode::kAccess, model)->maxProfileId};
    const auto withName = BuildProfileRequest(*ethernet, named, confirm, context);
    const auto withoutName = BuildProfileRequest(*ethernet, unnamed, confirm, context);
    ASSERT_TRUE(withName && withoutName);
    const auto nameBinding =
        std::find_if(withName->begin(), withName->end(),
                     [](const framework::SetBinding& b) { return b.value == "lab"; });
    const bool sendsName = nameBinding != withName->end();
    EXPECT_EQ(sendsName, *withName != *withoutName);
    EXPECT_EQ(sendsName, HasNamedProfiles(AclMode::kAccess, model));
    if (!sendsName)
      continue;

    for (const PageLoad& page : kPages) {
      const std::optional<ReaderPlan> plan = FindReaderPlan(page.reader, AclMode::kAccess, model);
      ASSERT_TRUE(plan);
      EXPECT_TRUE(plan->nameCell);
      AclOidTable oids;
      ASSERT_TRUE(LoadAclOids(page.loader, AclMode::kAccess, model, oids));
      for (const TableWalk& walk : plan->walks) {
        if (walk.kind == ProfileKind::kPacketOffset)
          continue;  // offset-form tables keep no name
        const ResolvedWalk resolved = ResolveWalk(walk, oids, model);
        const auto name = std::find_if(
            resolved.positions.begin(), resolved.positions.end(),
            [&](const ColumnPosition* p) { return p->hiddenColumn == walk.nameColumn; });
        ASSERT_NE(name, resolved.positions.end()) << TypeTextOf(walk.kind) << " reads no name";
        if (walk.kind == ProfileKind::kEthernet) {
          const std::string& oid =
              resolved.oids[static_cast<std::size_t>(name - resolved.positions.begin())];
          EXPECT_EQ(nameBinding->oid, oid + ".6");
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tests

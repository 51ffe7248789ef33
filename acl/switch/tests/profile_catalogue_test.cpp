// The OIDs every loader puts into its page's table and every reader then
// requests, listed and compared with profile_oids.golden, the listing of the
// switches' documented tables per model (checked line by line against them).
// Runs of consecutive slots and columns are written as ranges, OIDs below
// 1.3.6.1.4.1.171.12.9.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "acl/models/model_traits.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/profile_readers.h"

namespace corvane::tests {
namespace {

// Split strips this prefix, so the listing shows OIDs relative to it; an OID outside it keeps its
// full text.
constexpr std::string_view kAclBase = "1.3.6.1.4.1.171.12.9.";

// "1.3.6.1.4.1.171.12.9.2.1.1.7" -> {"2.1.1", 7}.
std::pair<std::string, int> Split(std::string_view oid) {
  if (oid.starts_with(kAclBase))
    oid.remove_prefix(kAclBase.size());
  const std::size_t dot = oid.rfind('.');
  return {std::string(oid.substr(0, dot)), std::stoi(std::string(oid.substr(dot + 1)))};
}

// Entries (number, OID) written as runs "a-b=prefix.c-d" where both rise
// by one together; an empty OID is "''".
std::string Runs(const std::vector<std::pair<int, std::string>>& entries) {
  std::ostringstream out;
  // i jumps a whole run at a time, and each run or empty entry is preceded by a space, so callers
  // append the result straight after a name or a colon.
  for (std::size_t i = 0; i < entries.size();) {
    const auto& [first, oid] = entries[i];
    out << ' ';
    // An empty OID never joins a run; it is printed alone as its number followed by =''.
    if (oid.empty()) {
      out << first << "=''";
      ++i;
      continue;
    }
    const auto [prefix, column] = Split(oid);
    std::size_t j = i + 1;
    while (j < entries.size() && !entries[j].second.empty() &&
           entries[j].first == first + static_cast<int>(j - i) &&
           Split(entries[j].second) == std::make_pair(prefix, column + static_cast<int>(j - i)))
      ++j;
    // A run of one entry is printed without ranges.
    const int last = entries[j - 1].first;
    out << first;
    if (last != first)
      out << '-' << last;
    out << '=' << prefix << '.' << column;
    if (last != first)
      out << '-' << column + (last - first);
    i = j;
  }
  return out.str();
}

// One line per OID array with any filled slot, numbered from 1; empty slots are left out, so a gap
// in the numbers breaks a run.
std::string SlotsListing(const AclOidTable& table) {
  std::ostringstream out;
  // A fixed array order keeps the listing comparable with the golden file.
  const std::pair<OidArray, std::string_view> arrays[] = {{OidArray::kEthernet, "eth"},
                                                          {OidArray::kIpv4, "ipv4"},
                                                          {OidArray::kIpv6, "ipv6"},
                                                          {OidArray::kPacket, "packet"},
                                                          {OidArray::kChunk, "chunk"}};
  for (const auto& [array, name] : arrays) {
    std::vector<std::pair<int, std::string>> set;
    const auto slots = table.Slots(array);
    for (std::size_t s = 0; s < slots.size(); ++s) {
      if (!slots[s].empty())
        set.emplace_back(static_cast<int>(s + 1), slots[s]);
    }
    if (!set.empty())
      out << "  " << name << Runs(set) << '\n';
  }
  return out.str();
}

// Gives the short tags the reader listing uses for non-plain formats.
std::string_view FormatName(ValueFormat format) {
  switch (format) {
    case ValueFormat::kPlain:
      return "plain";
    case ValueFormat::kHex2:
      return "hex2";
    case ValueFormat::kHex4:
      return "hex4";
    case ValueFormat::kHex4Blank:
      return "hex4b";
    case ValueFormat::kHex6:
      return "hex6";
    case ValueFormat::kHex16:
      return "hex16";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// One line per walk: type, hidden list and width, then hidden column ranges
// with the OIDs requested into them, the formats other than plain and the
// name column.
std::string ReaderListing(const ReaderPlan& plan, const AclOidTable& table) {
  std::ostringstream out;
  out << "  reader " << plan.name << " owner \"" << plan.owner << "\""
      << (plan.nameCell ? " named" : "") << '\n';
  for (const TableWalk& walk : plan.walks) {
    // positions[i] is dereferenced for each resolved OID, so the loop relies on ResolveWalk giving
    // a non-null position for every OID it returns.
    const ResolvedWalk resolved = ResolveWalk(walk, table, plan.model);
    std::vector<std::pair<int, std::string>> entries;
    std::ostringstream formats;
    for (std::size_t i = 0; i < resolved.oids.size(); ++i) {
      const ColumnPosition& position = *resolved.positions[i];
      // Entries are numbered by hidden column, so Runs merges hidden columns that rise together
      // with their OID columns.
      entries.emplace_back(position.hiddenColumn, resolved.oids[i]);
      if (position.format != ValueFormat::kPlain)
        formats << ' ' << FormatName(position.format) << '@' << position.hiddenColumn;
    }
    out << "    " << TypeTextOf(walk.kind) << " -> " << HiddenListOf(walk.kind) << '/'
        << walk.hiddenWidth << ':' << Runs(entries) << formats.str();
    // A negative nameColumn means the walk has no name column.
    if (walk.nameColumn >= 0)
      out << " name@" << walk.nameColumn;
    if (walk.idsOnly)
      out << " ids-only";
    out << '\n';
  }
  return out.str();
}

// The order here, together with the loops in FullListing, fixes the order of sections in the
// golden file.
constexpr std::pair<AclOidPage, std::string_view> kLoaderNames[] = {
    {AclOidPage::kAddProfile, "CACLStep2"},
    {AclOidPage::kRuleProfile, "CACLStep4"},
    {AclOidPage::kModifyProfile, "CACLModifyProfile"},
    {AclOidPage::kProfileConfirm, "CACLApply"},
    {AclOidPage::kModifyRule, "CACLModifyRule"},
};

// The confirmation page has no reader plan, so it maps to nothing and gets no reader lines.
std::optional<ReaderPage> ReaderPageOf(AclOidPage page) {
  switch (page) {
    case AclOidPage::kAddProfile:
      return ReaderPage::kAddProfile;
    case AclOidPage::kRuleProfile:
      return ReaderPage::kRuleProfile;
    case AclOidPage::kModifyProfile:
      return ReaderPage::kModifyProfile;
    case AclOidPage::kProfileConfirm:
      return std::nullopt;
    case AclOidPage::kModifyRule:
      return ReaderPage::kModifyRule;
  }
  return std::nullopt;
}

// Modes, then pages, then models, each with a fresh table; the value() calls throw if a model
// lacks extras, a save set or a reader plan, failing the test.
std::string FullListing() {
  std::ostringstream out;
  for (const AclMode mode : {AclMode::kAccess, AclMode::kCpu}) {
    for (const auto& [page, pageName] : kLoaderNames) {
      for (const std::string_view model : kAclModels) {
        AclOidTable table;
        // A failed load is reported but the section is still written, so the golden diff shows
        // what that load left.
        EXPECT_TRUE(LoadAclOids(page, mode, model, table)) << model;
        out << (mode == AclMode::kAccess ? "access " : "cpu ") << pageName << ' ' << model << '\n'
            << SlotsListing(table);
        if (page == AclOidPage::kAddProfile) {
          const AddProfileExtras extras = AddProfileExtrasOf(mode, model).value();
          out << "  ids 1-" << extras.maxProfileId << " ipv6 "
              << (HasIpv6Profiles(mode, model) ? "on" : "off") << " packet "
              << (HasPacketContentProfiles(mode, model) ? "on" : "off") << " name "
              << (HasNamedProfiles(mode, model) ? "shown" : "hidden") << '\n';
        }
        if (page == AclOidPage::kProfileConfirm) {
          const SaveConfigurationSet save = SaveConfigurationOf(mode, model).value();
          out << "  save " << save.oid << " = " << save.value << '\n';
        }
        if (const std::optional<ReaderPage> readerPage = ReaderPageOf(page)) {
          out << ReaderListing(FindReaderPlan(*readerPage, mode, model).value(), table);
        }
      }
    }
  }
  return out.str();
}

// If the golden file is missing, expected is empty and the listing is written to the .actual file
// for inspection.
TEST(ProfileCatalogueTest, LoadersAndReadersMatchTheTablesOfTheSwitches) {
  const std::string listing = FullListing();
  std::ifstream golden(ACL_READERS_GOLDEN);
  std::stringstream expected;
  expected << golden.rdbuf();
  if (listing != expected.str()) {
    // Writing beside the golden file lets the two files be diffed or the golden replaced after
    // checking.
    std::ofstream(std::string(ACL_READERS_GOLDEN) + ".actual") << listing;
    FAIL() << "listing differs from " << ACL_READERS_GOLDEN << "; see the .actual file beside it";
  }
}

}  // namespace
}  // namespace corvane::tests

namespace corvane::tests {
namespace {

// Near-misses of model names (case, trailing space, a hyphen, other families) and the empty string
// must all be refused by every lookup.
TEST(ProfileCatalogueTest, TypesOtherThanTheSevenModelsLoadNothing) {
  for (const std::string_view type : {"kvn4620", "KVN4620 ", "KVN-4420", "KVN-4410", "KVN-4510",
                                      "KRT-4110", "KRT-4210", "KRT-4220", "KRT-4310", ""}) {
    for (const AclMode mode : {AclMode::kAccess, AclMode::kCpu}) {
      for (const AclOidPage page : kAclOidPages) {
        AclOidTable table;
        // This slot stands for what a previous load left; a refused load must still leave the
        // table equal to a default one.
        table.m_strEthOid[0] = "1.3.6.1.4.1.171.12.9.2.1.1.1";  // an earlier load's
        EXPECT_FALSE(LoadAclOids(page, mode, type, table)) << '"' << type << '"';
        EXPECT_EQ(table, AclOidTable{}) << '"' << type << '"';
      }
      EXPECT_FALSE(AddProfileExtrasOf(mode, type).has_value());
      EXPECT_FALSE(SaveConfigurationOf(mode, type).has_value());
      EXPECT_FALSE(FindReaderPlan(ReaderPage::kModifyProfile, mode, type).has_value());
    }
  }
}

// A page's table is loaded again on every activation, with whatever model
// and mode the wizard then has: what one load leaves must never show through
// the next (a place the second model's table leaves empty would else be
// walked with the first model's column, and the walk of that table fail).
TEST(ProfileCatalogueTest, EveryLoadStartsFromAnEmptyTable) {
  // A non-model is included so a refused load in either position is checked to clear the table as
  // well.
  std::vector<std::string_view> types(std::begin(kAclModels), std::end(kAclModels));
  types.push_back("KVN-4420");
  for (const AclOidPage page : kAclOidPages) {
    for (const AclMode firstMode : {AclMode::kAccess, AclMode::kCpu}) {
      for (const AclMode secondMode : {AclMode::kAccess, AclMode::kCpu}) {
        for (const std::string_view first : types) {
          for (const std::string_view second : types) {
            // fresh is the second load alone on an empty table; reused must end up identical after
            // the first load and then the second.
            AclOidTable fresh;
            (void)LoadAclOids(page, secondMode, second, fresh);
            AclOidTable reused;
            (void)LoadAclOids(page, firstMode, first, reused);
            (void)LoadAclOids(page, secondMode, second, reused);
            EXPECT_EQ(reused, fresh)
                << first << " then " << second << ", page " << static_cast<int>(page);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tests

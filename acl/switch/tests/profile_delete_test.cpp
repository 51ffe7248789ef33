// The destroy of a listed profile or rule: which cell it addresses, and the
// rows whose type, IDs or model address no object, for which nothing is
// sent.
#include "acl/switch/profile_delete.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "acl/switch/rule_delete.h"

namespace corvane::tests {
namespace {

struct RowStatusCase {
  const char* model;
  const char* type;
  const char* id;
  const char* index;  // of the row the ID was read from
  std::optional<std::string> oid;
};

TEST(ProfileDelete, AddressesTheTypesRowStatusCellOrNothing) {
  const std::string p = "1.3.6.1.4.1.171.12.9.2.";
  const RowStatusCase cases[] = {
      {"KVN4420-10", "IPv4", "3", "3", p + "2.1.19.3"},
      {"KVN4420-10", "Packet Content", "128", "128", p + "8.1.14.128"},
      {"KRT4210", "Ethernet", "7", "7", "1.3.6.1.4.1.171.12.9.1.1.1.8.7"},
      // No packet-content table on this model: no column to address.
      {"KVN4520", "Packet Content", "5", "5", std::nullopt},
      {"KVN4420-10", "MAC", "3", "3", std::nullopt},
      {"KVN4420-10", "IPv4", "", "", std::nullopt},
      // An ID read from the switch must not reach another object: not one
      // that is no plain number, nor one that is not its row's own index,
      // nor one the model cannot hold (KVN4420-10: 1 to 200).
      {"KVN4420-10", "IPv4", "3.1", "3.1", std::nullopt},
      {"KVN4420-10", "IPv4", "-3", "-3", std::nullopt},
      {"KVN4420-10", "IPv4", "3 ", "3 ", std::nullopt},
      {"KVN4420-10", "Ethernet", "1", "2", std::nullopt},
      {"KVN4420-10", "Ethernet", "1", "", std::nullopt},
      {"KVN4420-10", "Ethernet", "200", "200", p + "1.1.8.200"},
      {"KVN4420-10", "Ethernet", "201", "201", std::nullopt},
      {"KVN4420-10", "Ethernet", "4294967295", "4294967295", std::nullopt},
      {"KVN4420-10", "Ethernet", "0", "0", std::nullopt},
  };
  for (const RowStatusCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.type + " '" + c.id + "' at '" + c.index + "'");
    AclOidTable oids;
    ASSERT_TRUE(LoadAclOids(AclOidPage::kModifyProfile, AclMode::kAccess, c.model, oids));
    const int maxId = AddProfileExtrasOf(AclMode::kAccess, c.model)->maxProfileId;
    const ListedProfile profile{.typeText = c.type, .id = c.id, .index = c.index};
    EXPECT_EQ(ProfileRowStatusOid(oids, profile, maxId), c.oid);
    const auto request = ProfileDeleteRequest(oids, profile, maxId);
    ASSERT_EQ(request.has_value(), c.oid.has_value());
    if (request) {
      EXPECT_EQ(*request, (framework::SetRequest{framework::IntegerBinding(*c.oid, "6")}));
    }
  }
}

// The page's own tests send most rules' destroys; these are the rows that
// must send nothing, and the literal column of KRT4110's packet rules.
TEST(RuleDelete, AddressesTheRuleRowStatusCellOrNothing) {
  const struct {
    AclMode mode;
    const char* model;
    RuleAddress rule;
    std::optional<std::string> oid;
  } kCases[] = {
      {AclMode::kAccess,
       "KRT4110",
       {"5", "2", "Packet Content", "5.2"},
       "1.3.6.1.4.1.171.12.9.3.9.1.33.5.2"},
      {AclMode::kCpu,
       "KRT4310",
       {"4", "9", "Packet Content", "4.9"},
       "1.3.6.1.4.1.171.12.9.5.3.1.9.4.9"},
      // KVN4520 has no packet content rules in the access mode.
      {AclMode::kAccess, "KVN4520", {"5", "1", "Packet Content", "5.1"}, std::nullopt},
      {AclMode::kAccess, "KVN4420-10", {"3", "1", "Packet content", "3.1"}, std::nullopt},
      {AclMode::kAccess, "KVN4420-10", {"3", "", "IPv4", "3."}, std::nullopt},
      // IDs read from the switch must not reach another object.
      {AclMode::kAccess, "KVN4420-10", {"3.1", "1", "IPv4", "3.1.1"}, std::nullopt},
      {AclMode::kAccess, "KVN4420-10", {"3", "1.2", "IPv4", "3.1.2"}, std::nullopt},
      // Rule 1.2 whose access-ID column says 1, or whose index was not kept.
      {AclMode::kAccess, "KVN4420-10", {"1", "1", "Ethernet", "1.2"}, std::nullopt},
      {AclMode::kAccess, "KVN4420-10", {"1", "1", "Ethernet", ""}, std::nullopt},
      // IDs the model cannot hold: KVN4420-10 has profiles 1 to 200 and
      // access IDs 1 to 200.
      {AclMode::kAccess, "KVN4420-10", {"201", "1", "IPv4", "201.1"}, std::nullopt},
      {AclMode::kAccess, "KVN4420-10", {"3", "4294967295", "IPv4", "3.4294967295"}, std::nullopt},
      {AclMode::kAccess,
       "KVN4420-10",
       {"200", "200", "IPv4", "200.200"},
       "1.3.6.1.4.1.171.12.9.3.2.1.22.200.200"},
      // A model without rule tables gets no OIDs.
      {AclMode::kAccess, "KVN-4420", {"3", "1", "IPv4", "3.1"}, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::string(c.rule.typeText) + " " +
                 std::string(c.rule.profileId) + "." + std::string(c.rule.accessId));
    RuleOidTable oids;
    LoadModifyRuleOids(c.mode, c.model, oids);
    const auto request = RuleDeleteRequest(c.mode, c.model, oids, c.rule);
    ASSERT_EQ(request.has_value(), c.oid.has_value());
    if (request) {
      EXPECT_EQ(*request, (framework::SetRequest{framework::IntegerBinding(*c.oid, "6")}));
    }
  }
}

}  // namespace
}  // namespace corvane::tests

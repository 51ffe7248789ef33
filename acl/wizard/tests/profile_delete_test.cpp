// The destroy of a listed profile: which cell it addresses, and the rows
// whose type, ID or model address no object, for which nothing is sent.
#include "acl/wizard/profile_delete.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "acl/readers/profile_tables.h"

namespace corvane::tests {
namespace {

struct RowStatusCase {
  const char* model;
  const char* type;
  const char* id;
  std::optional<std::string> oid;
};

TEST(ProfileDelete, AddressesTheTypesRowStatusCellOrNothing) {
  const std::string p = "1.3.6.1.4.1.171.12.9.2.";
  const RowStatusCase cases[] = {
      {"KVN4420-10", "IPv4", "3", p + "2.1.19.3"},
      {"KVN4420-10", "Packet Content", "128", p + "8.1.14.128"},
      {"KRT4210", "Ethernet", "7", "1.3.6.1.4.1.171.12.9.1.1.1.8.7"},
      // No packet-content table on this model: no column to address.
      {"KVN4520", "Packet Content", "5", std::nullopt},
      {"KVN4420-10", "MAC", "3", std::nullopt},
      {"KVN4420-10", "IPv4", "", std::nullopt},
      // An ID read from the switch must not reach another object.
      {"KVN4420-10", "IPv4", "3.1", std::nullopt},
      {"KVN4420-10", "IPv4", "-3", std::nullopt},
      {"KVN4420-10", "IPv4", "3 ", std::nullopt},
  };
  for (const RowStatusCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.type + " '" + c.id + "'");
    AclOidTable oids;
    ASSERT_TRUE(LoadAclOids(AclOidPage::kModifyProfile, AclMode::kAccess, c.model, oids));
    EXPECT_EQ(ProfileRowStatusOid(oids, c.type, c.id), c.oid);
    const auto request = ProfileDeleteRequest(oids, c.type, c.id);
    ASSERT_EQ(request.has_value(), c.oid.has_value());
    if (request) {
      EXPECT_EQ(*request, (framework::SetRequest{framework::IntegerBinding(*c.oid, "6")}));
    }
  }
}

}  // namespace
}  // namespace corvane::tests

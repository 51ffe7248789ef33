// The synchronous form of the profile readers, as the rule profile selection
// page reads a switch: the lists emptied first, then each profile in the
// summary list and in the hidden list of its kind.
#include "acl/wizard/profile_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/switch/tests/snmp_values.h"
#include "platform/snmp/testing/memory_agent.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;

constexpr const char* kIp = "10.0.21.1";

// Profile `id` of the table below 1.3.6.1.4.1.171.12.9 `table`: columns
// 1..`columns` as INTEGER (column 1 the ID, the others 0), then the column
// `named` as the OCTET STRING `name`.
void PutProfile(MemorySwitch& sw, const std::string& table, int id, int columns, int named,
                const std::string& name) {
  const auto put = [&](int column, platform::snmp::Value value) {
    const std::string oid =
        "1.3.6.1.4.1.171.12.9." + table + "." + std::to_string(column) + "." + std::to_string(id);
    sw.Put(platform::snmp::ParseOid(oid).value(), std::move(value));
  };
  for (int column = 1; column <= columns; ++column)
    put(column, Int(column == 1 ? id : 0));
  put(named, Octets(name));
}

TEST(ProfileListsTest, TheSynchronousReadFillsEmptiedLists) {
  auto agent = std::make_shared<platform::snmp::MemoryAgent>();
  const platform::snmp::ScopedTransport transport(agent);
  MemorySwitch& sw = agent->AddSwitch(kIp);
  PutProfile(sw, "2.1.1", 4, 11, 11, "web");
  PutProfile(sw, "2.8.1", 6, 17, 17, "chunky");
  ProfileReadTarget target{.ip = kIp, .readCommunity = "public"};
  ASSERT_TRUE(LoadAclOids(AclOidPage::kRuleProfile, AclMode::kAccess, "KRT4220", target.oids));

  CListCtrl summary, ethernet, ipv4, ipv6, offset, chunk;
  for (int c = 0; c < 4; ++c)
    summary.InsertColumn(c, std::to_string(c));
  for (int c = 0; c < 15; ++c) {
    ethernet.InsertColumn(c, std::to_string(c));
    chunk.InsertColumn(c, std::to_string(c));
  }
  summary.InsertItem(0, "stale");
  ipv4.InsertItem(0, "stale");
  const ProfileLists lists{&summary, &ethernet, &ipv4, &ipv6, &offset, &chunk};
  EXPECT_TRUE(ReadProfilesInto(
      FindReaderPlan(ReaderPage::kRuleProfile, AclMode::kAccess, "KRT4220").value(), target,
      lists));

  ASSERT_EQ(summary.GetItemCount(), 2);
  EXPECT_EQ(summary.GetItemText(0, 2), "web");
  EXPECT_EQ(summary.GetItemText(1, 1), "Packet Content");
  EXPECT_EQ(summary.GetItemText(1, 2), "chunky");
  EXPECT_EQ(summary.GetItemText(1, 3), "ACL");
  EXPECT_EQ(ipv4.GetItemCount(), 0);
  ASSERT_EQ(ethernet.GetItemCount(), 1);
  EXPECT_EQ(ethernet.GetItemText(0, 8), "web");
  ASSERT_EQ(chunk.GetItemCount(), 1);
  EXPECT_EQ(chunk.GetItemText(0, 14), "chunky");
}

}  // namespace
}  // namespace corvane::tests

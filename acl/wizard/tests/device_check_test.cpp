// The device page's walk over the checked rows, apart from its windows.
#include "acl/wizard/device_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

framework::DeviceListRow Row(int n, const std::string& type) {
  const std::string id = std::to_string(n);
  return {.id = id,
          .name = "sw-" + id,
          .type = type,
          .ip = "10.0.0." + id,
          .readCommunity = "r" + id,
          .writeCommunity = "w" + id};
}

// No rows give kNoDevice. An unserved first row gives kTypeNotServed with nothing stored, whatever
// follows it. A later row whose type differs from the first, even only in letter case, gives
// kMixedTypes and keeps the rows stored before it, two in the last case.
TEST(CheckAclDevices, StopsAtTheFirstRefusalAndKeepsWhatItStored) {
  const auto served = [](const std::string& type) { return type == "KRT4110"; };
  const struct {
    const char* name;
    std::vector<framework::DeviceListRow> rows;
    AclDeviceCheck check;
    std::size_t stored;
  } cases[] = {
      {"none", {}, AclDeviceCheck::kNoDevice, 0},
      {"one served", {Row(1, "KRT4110")}, AclDeviceCheck::kAccepted, 1},
      {"first not served",
       {Row(1, "KRT4220"), Row(2, "KRT4110")},
       AclDeviceCheck::kTypeNotServed,
       0},
      {"first not served, later others too",
       {Row(1, "KRT4220"), Row(2, "KRT4110"), Row(3, "KVN4520")},
       AclDeviceCheck::kTypeNotServed,
       0},
      {"a later row in another case",
       {Row(1, "KRT4110"), Row(2, "KRT4110"), Row(3, "krt4110")},
       AclDeviceCheck::kMixedTypes,
       2},
  };
  // The expected record sets only the IP, the communities and the type, taken from the row at the
  // same index; its other fields are left at their defaults.
  for (const auto& c : cases) {
    const AclDeviceChoice choice = CheckAclDevices(c.rows, served);
    EXPECT_EQ(choice.check, c.check) << c.name;
    ASSERT_EQ(choice.records.size(), c.stored) << c.name;
    for (std::size_t i = 0; i < c.stored; ++i) {
      EXPECT_EQ(choice.records[i],
                (framework::CDeviceRecord{.m_strIP = c.rows[i].ip,
                                          .m_strReadCommunity = c.rows[i].readCommunity,
                                          .m_strWriteCommunity = c.rows[i].writeCommunity,
                                          .m_strDeviceType = c.rows[i].type}))
          << c.name;
    }
  }
}

// All twelve rows are served and accepted, but only the first ten are stored, so the last stored
// IP is 10.0.0.10.
TEST(CheckAclDevices, ChecksEveryRowButStoresTheFirstTen) {
  const auto served = [](const std::string&) { return true; };
  std::vector<framework::DeviceListRow> rows;
  for (int n = 1; n <= 12; ++n)
    rows.push_back(Row(n, "KRT4110"));
  AclDeviceChoice choice = CheckAclDevices(rows, served);
  EXPECT_EQ(choice.check, AclDeviceCheck::kAccepted);
  ASSERT_EQ(choice.records.size(), 10u);
  EXPECT_EQ(choice.records.back().m_strIP, "10.0.0.10");

  // A thirteenth row of another type still turns the result into kMixedTypes, so rows past the
  // tenth are checked even though none of them is stored.
  rows.push_back(Row(13, "KVN4520"));  // the thirteenth, beyond what is stored
  choice = CheckAclDevices(rows, served);
  EXPECT_EQ(choice.check, AclDeviceCheck::kMixedTypes);
  EXPECT_EQ(choice.records.size(), 10u);
}

}  // namespace
}  // namespace corvane

// The apply over chosen switches on the in-memory agent, each switch loaded
// with its model's tables: what each switch receives, the bar and the status
// texts.
#include "acl/switch/profile_apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "acl/switch/profile_writers.h"
#include "acl/switch/tests/fixture_switches.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using tests::O;
using tests::SetOids;

constexpr const char* kFirst = "10.22.0.1";
constexpr const char* kSecond = "10.22.0.2";

class ProfileApplyTest : public ::testing::Test {
 protected:
  MemorySwitch& Add(const char* ip, const std::string& model) {
    MemorySwitch& device = agent_->AddSwitch(ip);
    EXPECT_TRUE(device.Load(testing_switches::FixturePath(model))) << device.error();
    return device;
  }

  std::vector<std::string> Apply(AclMode mode, const std::string& model, const PendingLists& lists,
                                 std::vector<ApplyTarget> devices) {
    progress_.clear();
    return ApplyProfiles(mode, model, lists, devices,
                         {.onProgress = [this](int position) { progress_.push_back(position); }});
  }

  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  platform::snmp::ScopedTransport transport_{agent_};
  std::vector<int> progress_;
};

const PendingRow kEthernetRow = {"5", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4"};
const PendingRow kIpv6Row = {"6", "1", "2", "1", "", "", "4"};

TEST_F(ProfileApplyTest, TwoSwitchesTheSecondRefusingAColumnGetsFailAndNoSave) {
  MemorySwitch& first = Add(kFirst, "KVN4520");
  MemorySwitch& second = Add(kSecond, "KVN4520");
  second.Refuse(O("1.3.6.1.4.1.171.12.9.2.1.1.7.5"));
  PendingLists lists;
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {kEthernetRow};
  lists[static_cast<std::size_t>(ProfileList::kIpv6)] = {kIpv6Row};

  const auto statuses = Apply(AclMode::kAccess, "KVN4520", lists,
                              {{kFirst, "private", "public"}, {kSecond, "private", "public"}});

  EXPECT_EQ(statuses, (std::vector<std::string>{"Succeed", "Fail"}));
  const std::vector<std::string> ethernet = {
      "1.3.6.1.4.1.171.12.9.2.1.1.2.5", "1.3.6.1.4.1.171.12.9.2.1.1.3.5",
      "1.3.6.1.4.1.171.12.9.2.1.1.4.5", "1.3.6.1.4.1.171.12.9.2.1.1.5.5",
      "1.3.6.1.4.1.171.12.9.2.1.1.6.5", "1.3.6.1.4.1.171.12.9.2.1.1.7.5",
      "1.3.6.1.4.1.171.12.9.2.1.1.8.5"};
  auto log = SetOids(first);
  ASSERT_EQ(log.size(), 7u + 3u + 1u) << "ethernet row, ipv6 row, save";
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 7), ethernet);
  EXPECT_EQ(log.back(), "1.3.6.1.4.1.171.12.1.2.6.0");
  log = SetOids(second);
  EXPECT_EQ(log.size(), 7u + 3u) << "the IPv6 row still goes out, the save does not";
  // T = 2 rows; the access bar starts again at each writer.
  EXPECT_EQ(progress_, (std::vector<int>{25, 25, 50, 50}));
}

TEST_F(ProfileApplyTest, StatusTextsOfTheSaveRequest) {
  MemorySwitch& first = Add(kFirst, "KRT4210");
  MemorySwitch& second = Add(kSecond, "KRT4210");
  second.SetSilent(true);
  const PendingLists none;

  EXPECT_EQ(Apply(AclMode::kAccess, "KRT4210", none,
                  {{kFirst, "private", "public"}, {kSecond, "private", "public"}}),
            (std::vector<std::string>{"Succeed", "fail"}))
      << "no rows: the save alone; unanswered: lower case";
  ASSERT_EQ(first.SetLog().size(), 1u);
  EXPECT_EQ(first.SetLog()[0].binding.value.number, 3) << "the KRT4210 saves with 3";
  EXPECT_TRUE(progress_.empty());

  EXPECT_EQ(Apply(AclMode::kCpu, "KRT4210", none, {{kFirst, "private", "public"}}),
            (std::vector<std::string>{"Success"}));
  first.Refuse(O("1.3.6.1.4.1.171.12.1.2.6.0"));
  EXPECT_EQ(Apply(AclMode::kCpu, "KRT4210", none, {{kFirst, "private", "public"}}),
            (std::vector<std::string>{"Fail"}));
}

TEST_F(ProfileApplyTest, AModelWithoutWritersOrABadProfileIdSendsNoSave) {
  MemorySwitch& device = Add(kFirst, "KVN4520");
  PendingLists lists;
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {kEthernetRow};

  EXPECT_EQ(Apply(AclMode::kAccess, "KVN-4420", lists, {{kFirst, "private", "public"}}),
            (std::vector<std::string>{"Fail"}));
  EXPECT_EQ(device.RequestCount(), 0) << "not even the save";

  PendingRow bad = kEthernetRow;
  bad[0] = "5.1";  // would address another cell
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {bad, kEthernetRow};
  EXPECT_EQ(Apply(AclMode::kAccess, "KVN4520", lists, {{kFirst, "private", "public"}}),
            (std::vector<std::string>{"Fail"}));
  EXPECT_EQ(device.SetLog().size(), 7u) << "the good row is written, no save";
}

// Which writer writes which list, per model and mode, in order: a writer
// of another model sends columns the switch does not have, or leaves out
// ones it needs.
TEST(ProfileWritersOfModels, EachModelAndModeHasItsWritersInOrder) {
  using W = ProfileWriter;
  struct Case {
    AclMode mode;
    std::string_view model;
    std::vector<ProfileWriter> writers;
  };
  const std::vector<ProfileWriter> cpuWithIpv6 = {W::kCpuEthernet, W::kCpuIpv4,
                                                  W::kIpv6ClassAndFlow, W::kOffsetPacket};
  const std::vector<ProfileWriter> cpuWithoutIpv6 = {W::kCpuEthernet, W::kCpuIpv4,
                                                     W::kOffsetPacket};
  const Case cases[] = {
      {AclMode::kAccess, "KVN4420-10", {W::kEthernet, W::kIpv4Full, W::kIpv6, W::kChunkPacket}},
      {AclMode::kAccess, "KRT4110", {W::kEthernet, W::kIpv4Krt4110, W::kOffsetPacket}},
      {AclMode::kAccess, "KRT4210", {W::kEthernet, W::kIpv4Krt4210, W::kOffsetPacket}},
      {AclMode::kAccess, "KRT4310", {W::kEthernet, W::kIpv4Krt4210, W::kIpv6, W::kOffsetPacket}},
      {AclMode::kAccess, "KVN4520", {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6}},
      {AclMode::kAccess,
       "KVN4620",
       {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6ClassAndFlow, W::kChunkPacket}},
      {AclMode::kAccess,
       "KRT4220",
       {W::kEthernetKrt4220, W::kIpv4Krt4220, W::kIpv6Krt4220, W::kChunkPacketKrt4220}},
      {AclMode::kCpu, "KVN4420-10", cpuWithIpv6},
      {AclMode::kCpu, "KVN4620", cpuWithIpv6},
      {AclMode::kCpu, "KRT4220", cpuWithIpv6},
      {AclMode::kCpu, "KRT4110", cpuWithoutIpv6},
      {AclMode::kCpu, "KRT4210", cpuWithoutIpv6},
      {AclMode::kCpu, "KRT4310", cpuWithoutIpv6},
      {AclMode::kCpu, "KVN4520", cpuWithoutIpv6},
      {AclMode::kAccess, "KVN-4420", {}},
      {AclMode::kCpu, "kvn4620", {}},
  };
  for (const Case& c : cases) {
    const auto writers = ProfileWritersOf(c.mode, c.model);
    EXPECT_EQ(std::vector<ProfileWriter>(writers.begin(), writers.end()), c.writers)
        << c.model << (c.mode == AclMode::kAccess ? " access" : " CPU");
  }
}

// The bar's total is the rows of the lists the mode and model write from:
// the chunk list for the chunk-form models in the access mode, the offset
// list otherwise, and the IPv6 list even where no writer takes it.
TEST_F(ProfileApplyTest, TheBarCountsTheListsOfTheModelsForm) {
  struct Case {
    const char* what;
    AclMode mode;
    const char* model;
    ProfileList packet;
    std::vector<int> positions;
  };
  const Case cases[] = {
      {"chunk form", AclMode::kAccess, "KVN4420-10", ProfileList::kChunkPacket, {50, 50}},
      {"chunk form, named", AclMode::kAccess, "KRT4220", ProfileList::kChunkPacket, {50, 50}},
      {"offset form", AclMode::kAccess, "KRT4110", ProfileList::kOffsetPacket, {50, 50}},
      {"CPU: the offset list", AclMode::kCpu, "KVN4420-10", ProfileList::kOffsetPacket, {50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent_ = std::make_shared<MemoryAgent>();
    platform::snmp::ScopedTransport transport(agent_);
    Add(kFirst, c.model);
    PendingLists lists;
    lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {{"1", "1", "3", "", "", "1"}};
    lists[static_cast<std::size_t>(c.packet)] = {{"1"}};
    (void)Apply(c.mode, c.model, lists, {{kFirst, "private", "public"}});
    EXPECT_EQ(progress_, c.positions);
  }
}

// Pending rows of a list no writer of the model takes (a leftover IPv6 file
// on a model without IPv6 profiles) are never sent: the other rows go out,
// but no switch is saved or shows success.
TEST_F(ProfileApplyTest, RowsNoWriterOfTheModelTakesFailEverySwitchWithoutASave) {
  struct Case {
    AclMode mode;
    const char* model;
    ProfileList unwritten;
    const char* id;  // of the Ethernet row: one the switch does not hold
  };
  const Case cases[] = {
      {AclMode::kAccess, "KRT4110", ProfileList::kIpv6, "4"},
      {AclMode::kCpu, "KVN4520", ProfileList::kIpv6, "4"},
      {AclMode::kAccess, "KVN4520", ProfileList::kOffsetPacket, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    agent_ = std::make_shared<MemoryAgent>();
    platform::snmp::ScopedTransport transport(agent_);
    const MemorySwitch& first = Add(kFirst, c.model);
    PendingLists lists;
    PendingRow ethernet = kEthernetRow;
    ethernet[0] = c.id;
    lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {ethernet};
    lists[static_cast<std::size_t>(c.unwritten)] = {{"1", "1", "2", "1", "", "", "4"}};
    EXPECT_EQ(Apply(c.mode, c.model, lists, {{kFirst, "private", "public"}}),
              (std::vector<std::string>{"Fail"}));
    const auto log = SetOids(first);
    EXPECT_FALSE(log.empty()) << "the Ethernet row goes out";
    EXPECT_EQ(std::count(log.begin(), log.end(), "1.3.6.1.4.1.171.12.1.2.6.0"), 0) << "no save";
  }
}

// Before a profile is created on a switch, the switch is asked (with its
// read community) whether any profile table of the mode holds that ID: one
// that does gets nothing for that profile, no save, "Fail", and is told to
// the report; so does one whose answer does not say (a status of another
// kind), with its own reason; one that does not answer the question is not
// written either. The other switch and the other profiles go as usual.
TEST_F(ProfileApplyTest, AProfileIdInUseOnASwitchIsNotCreatedThere) {
  struct Case {
    const char* name;
    AclMode mode;
    const char* model;
    std::string heldStatus;     // a row the second switch holds at the ID
    const char* readCommunity;  // the second switch's, as the console lists it
    std::vector<std::string> statuses;
    std::size_t secondSets;            // SETs the second switch receives
    const char* told;                  // what the report hears of the second switch's profile
    bool statusOfAnotherKind = false;  // the held status is an OCTET STRING
  };
  const std::string access = "1.3.6.1.4.1.171.12.9.2.";
  const std::string cpu = "1.3.6.1.4.1.171.12.9.4.";
  const Case cases[] = {
      {"an Ethernet profile at the ID",
       AclMode::kAccess,
       "KVN4520",
       access + "1.1.8.5",
       "public",
       {"Succeed", "Fail"},
       3,
       "1 0 5 in use"},
      {"an IPv6 profile at the ID",
       AclMode::kAccess,
       "KVN4520",
       access + "4.1.7.5",
       "public",
       {"Succeed", "Fail"},
       3,
       "1 0 5 in use"},
      {"a CPU IPv6 profile at the ID, a table no writer of the model writes",
       AclMode::kCpu,
       "KVN4520",
       cpu + "4.1.7.5",
       "public",
       {"Success", "Fail"},
       0,
       "1 0 5 in use"},
      {"an answer that does not say",
       AclMode::kAccess,
       "KVN4520",
       access + "1.1.8.5",
       "public",
       {"Succeed", "Fail"},
       3,
       "1 0 5 unclear",
       true},
      {"the question unanswered",
       AclMode::kAccess,
       "KVN4520",
       "",
       "wrong",
       {"Succeed", "Fail"},
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<MemoryAgent>();
    platform::snmp::ScopedTransport transport(agent_);
    const MemorySwitch& first = Add(kFirst, c.model);
    MemorySwitch& second = Add(kSecond, c.model);
    if (!c.heldStatus.empty() && c.statusOfAnotherKind)
      second.Put(O(c.heldStatus), {.kind = platform::snmp::ValueKind::kOctetString, .bytes = "1"});
    else if (!c.heldStatus.empty())
      second.Put(O(c.heldStatus), {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
    PendingLists lists;
    PendingRow ethernet = kEthernetRow;  // profile 5
    lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {ethernet};
    if (c.mode == AclMode::kAccess)
      lists[static_cast<std::size_t>(ProfileList::kIpv6)] = {kIpv6Row};  // profile 6

    std::vector<std::string> told;
    const std::vector<ApplyTarget> devices = {{kFirst, "private", "public"},
                                              {kSecond, "private", c.readCommunity}};
    const auto statuses = ApplyProfiles(
        c.mode, c.model, lists, devices,
        {.onProfileWithheld = [&](std::size_t device, ProfileList list, std::string_view id,
                                  ProfileWithheld why) {
          told.push_back(std::to_string(device) + " " + std::to_string(static_cast<int>(list)) +
                         " " + std::string(id) +
                         (why == ProfileWithheld::kIdInUse ? " in use" : " unclear"));
        }});

    EXPECT_EQ(statuses, c.statuses);
    const auto firstLog = SetOids(first);
    ASSERT_FALSE(firstLog.empty());
    EXPECT_EQ(firstLog.back(), "1.3.6.1.4.1.171.12.1.2.6.0") << "the first switch is saved";
    const auto secondLog = SetOids(second);
    EXPECT_EQ(secondLog.size(), c.secondSets) << "the held profile gets nothing, and no save";
    for (const std::string& oid : secondLog)
      EXPECT_TRUE(oid.ends_with(".6")) << oid << ": only the IPv6 profile 6 goes";
    EXPECT_EQ(told, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
  }
}

TEST_F(ProfileApplyTest, TheCpuBarNeverGoesBackAcrossWritersAndSwitches) {
  Add(kFirst, "KVN4520");
  Add(kSecond, "KVN4520");
  PendingLists lists;
  PendingRow cpuRow = kEthernetRow;
  cpuRow[0] = "4";
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {cpuRow};
  lists[static_cast<std::size_t>(ProfileList::kOffsetPacket)] = {{"5", "FF", "", "", "", "", "4"}};

  (void)Apply(AclMode::kCpu, "KVN4520", lists,
              {{kFirst, "private", "public"}, {kSecond, "private", "public"}});

  // ((S + k) x d x 100 / T) / D with T = 2, D = 2; S keeps growing on the
  // second switch, so its positions go past 100 (shown full).
  EXPECT_EQ(progress_, (std::vector<int>{25, 50, 150, 200}));
}

}  // namespace
}  // namespace corvane

// The rule apply over chosen switches on the in-memory agent, with the rows
// written through a probe request so that the engine is seen apart from the
// binding tables: the bar, the status texts and the save request. Each row
// lies under a profile the switch holds, at an access ID it holds no rule
// at, so that the switch is asked and the row goes.
#include "acl/switch/rule_apply.h"

#include <gtest/gtest.h>

#include <memory>

#include "acl/switch/tests/fixture_switches.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using tests::O;

constexpr const char* kFirst = "10.24.0.1";
constexpr const char* kSecond = "10.24.0.2";
// Every row is written as this one object; a row whose profile ID is "bad"
// cannot be built.
constexpr const char* kProbe = "1.3.6.1.4.1.171.12.9.99.0";

std::optional<framework::SetRequest> ProbeRequest(RuleWriterId /*writer*/, const RuleRow& row,
                                                  const RuleOidTable& /*oids*/,
                                                  const RuleWriterContext& /*context*/) {
  if (!row.empty() && row[0] == "bad")
    return std::nullopt;
  return framework::SetRequest{framework::IntegerBinding(kProbe, "4")};
}

// Under the fixtures' profile of each rule table's type (the CPU packet
// content profile is put in by Add), at an access ID no rule is at.
constexpr const char* kFreeAccessId = "2";
constexpr const char* kCpuPacketProfile4 = "1.3.6.1.4.1.171.12.9.4.3.1.7.4";

PendingRuleLists Lists(AclMode mode, int ethernet, int ipv4, int ipv6, int packet) {
  PendingRuleLists lists;
  const int counts[] = {ethernet, ipv4, ipv6, packet};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const char* profile = tests::FixtureRuleProfile(mode, kRuleTables[i]);
    lists[i].assign(static_cast<std::size_t>(counts[i]), RuleRow{profile, kFreeAccessId});
  }
  return lists;
}

class RuleApplyTest : public ::testing::Test {
 protected:
  MemorySwitch& Add(const std::string& ip, const std::string& model) {
    MemorySwitch& device = agent_->AddSwitch(ip);
    EXPECT_TRUE(device.Load(testing_switches::FixturePath(model))) << device.error();
    device.Put(O(kProbe), {.kind = platform::snmp::ValueKind::kInteger, .number = 0});
    device.Put(O(kCpuPacketProfile4), {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
    return device;
  }

  std::vector<std::string> Apply(AclMode mode, const std::string& model,
                                 const PendingRuleLists& lists, std::vector<ApplyTarget> devices) {
    progress_.clear();
    return ApplyRules(mode, model, lists, devices,
                      {.onProgress = [this](int position) { progress_.push_back(position); }},
                      ProbeRequest);
  }

  // A switch of its own for each case of a table.
  std::string NextIp() { return "10.24.1." + std::to_string(++cases_); }

  int cases_ = 0;
  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  platform::snmp::ScopedTransport transport_{agent_};
  std::vector<int> progress_;
};

TEST_F(RuleApplyTest, ProgressPositions) {
  struct Case {
    const char* what;
    AclMode mode;
    const char* model;
    PendingRuleLists lists;
    int switches;
    std::vector<int> positions;
    // Rows of a list the model does not write are never sent: no switch
    // may show success then.
    const char* status = "Succeed";
  };
  const Case cases[] = {
      {"each access writer counts from 0",
       AclMode::kAccess,
       "KVN4420-10",
       Lists(AclMode::kAccess, 2, 2, 0, 0),
       1,
       {25, 50, 25, 50}},
      {"two switches",
       AclMode::kAccess,
       "KVN4420-10",
       Lists(AclMode::kAccess, 2, 2, 0, 0),
       2,
       {12, 25, 12, 25, 25, 50, 25, 50}},
      {"one list of three rows",
       AclMode::kAccess,
       "KRT4210",
       Lists(AclMode::kAccess, 0, 3, 0, 0),
       1,
       {33, 66, 100}},
      {"lists the model does not write do not count",
       AclMode::kAccess,
       "KRT4110",
       Lists(AclMode::kAccess, 1, 0, 5, 0),
       1,
       {100},
       "Fail"},
      {"the CPU bar runs on over writers and switches",
       AclMode::kCpu,
       "KRT4110",
       Lists(AclMode::kCpu, 2, 2, 0, 0),
       2,
       {12, 25, 37, 50, 125, 150, 175, 200}},
      {"CPU IPv6 rows count though KRT4110 does not write them",
       AclMode::kCpu,
       "KRT4110",
       Lists(AclMode::kCpu, 2, 0, 1, 0),
       1,
       {33, 66},
       "Fail"},
      {"CPU packet rows are never added to the rows done",
       AclMode::kCpu,
       "KVN4420-10",
       Lists(AclMode::kCpu, 1, 0, 0, 1),
       2,
       {25, 50, 100, 150}},
      {"CPU with IPv6 on KVN4620",
       AclMode::kCpu,
       "KVN4620",
       Lists(AclMode::kCpu, 1, 1, 1, 1),
       1,
       {25, 50, 75, 100}},
  };
  for (const Case& c : cases) {
    const std::string first = NextIp();
    const std::string second = NextIp();
    Add(first, c.model);
    Add(second, c.model);
    std::vector<ApplyTarget> devices = {{first, "private", "public"},
                                        {second, "private", "public"}};
    devices.resize(static_cast<std::size_t>(c.switches));
    const auto statuses = Apply(c.mode, c.model, c.lists, devices);
    EXPECT_EQ(progress_, c.positions) << c.what;
    EXPECT_EQ(statuses, std::vector<std::string>(devices.size(), c.status)) << c.what;
  }
}

TEST_F(RuleApplyTest, ARefusedRowFailsItsSwitchAndSkipsItsSaveOnly) {
  MemorySwitch& first = Add(kFirst, "KVN4520");
  MemorySwitch& second = Add(kSecond, "KVN4520");
  second.Refuse(O(kProbe));
  const auto statuses = Apply(AclMode::kAccess, "KVN4520", Lists(AclMode::kAccess, 1, 1, 1, 0),
                              {{kFirst, "private", "public"}, {kSecond, "private", "public"}});
  EXPECT_EQ(statuses, (std::vector<std::string>{"Succeed", "Fail"}));
  ASSERT_EQ(first.SetLog().size(), 4u);  // three rows and the save
  EXPECT_EQ(platform::snmp::FormatOid(first.SetLog().back().binding.oid),
            "1.3.6.1.4.1.171.12.1.2.6.0");
  EXPECT_EQ(second.SetLog().size(), 3u) << "every row is still sent; no save";
}

// Rows of a list no writer of the model writes (a CPU IPv6 file on a model
// without a CPU IPv6 table, a leftover file of another model): the other
// rows go out, but no switch is saved or shows success.
TEST_F(RuleApplyTest, RowsNoWriterOfTheModelTakesFailEverySwitchWithoutASave) {
  struct Case {
    AclMode mode;
    const char* model;
    PendingRuleLists lists;
  };
  const Case cases[] = {
      {AclMode::kCpu, "KVN4520", Lists(AclMode::kCpu, 1, 0, 1, 0)},
      {AclMode::kCpu, "KRT4310", Lists(AclMode::kCpu, 1, 0, 2, 0)},
      {AclMode::kAccess, "KRT4110", Lists(AclMode::kAccess, 1, 0, 1, 0)},
      {AclMode::kAccess, "KVN4520", Lists(AclMode::kAccess, 1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    const std::string first = NextIp();
    const std::string second = NextIp();
    const MemorySwitch& one = Add(first, c.model);
    const MemorySwitch& two = Add(second, c.model);
    EXPECT_EQ(Apply(c.mode, c.model, c.lists,
                    {{first, "private", "public"}, {second, "private", "public"}}),
              (std::vector<std::string>{"Fail", "Fail"}))
        << c.model;
    EXPECT_EQ(one.SetLog().size(), 1u) << c.model << ": the Ethernet row alone, no save";
    EXPECT_EQ(two.SetLog().size(), 1u) << c.model;
  }
}

TEST_F(RuleApplyTest, ARowThatCannotBeBuiltIsNotSentAndFailsItsSwitch) {
  MemorySwitch& device = Add(kFirst, "KRT4220");
  PendingRuleLists lists = Lists(AclMode::kAccess, 2, 0, 0, 0);
  lists[0][0][0] = "bad";
  EXPECT_EQ(Apply(AclMode::kAccess, "KRT4220", lists, {{kFirst, "private", "public"}}),
            (std::vector<std::string>{"Fail"}));
  EXPECT_EQ(device.SetLog().size(), 1u) << "the good row alone";
  EXPECT_EQ(device.RequestCount(), 3) << "the bad row is not asked about either";
}

TEST_F(RuleApplyTest, StatusesOfTheSaveRequest) {
  struct Case {
    const char* what;
    AclMode mode;
    bool silent;
    bool saveRefused;
    const char* status;
  };
  const Case cases[] = {
      {"no rows: the save alone", AclMode::kAccess, false, false, "Succeed"},
      {"CPU saved", AclMode::kCpu, false, false, "Succeed"},
      {"save refused", AclMode::kAccess, false, true, "Fail"},
      {"CPU save refused", AclMode::kCpu, false, true, "Fail"},
      {"save unanswered", AclMode::kAccess, true, false, "Fail"},
      {"CPU save unanswered", AclMode::kCpu, true, false, "fail"},
  };
  for (const Case& c : cases) {
    const std::string ip = NextIp();
    MemorySwitch& device = Add(ip, "KRT4310");
    device.SetSilent(c.silent);
    if (c.saveRefused)
      device.Refuse(O("1.3.6.1.4.1.171.12.1.2.6.0"));
    EXPECT_EQ(Apply(c.mode, "KRT4310", PendingRuleLists{}, {{ip, "private", "public"}}),
              (std::vector<std::string>{c.status}))
        << c.what;
  }
}

TEST_F(RuleApplyTest, SaveObjectAndValuePerModel) {
  struct Case {
    const char* model;
    const char* oid;
    int value;
  };
  const Case cases[] = {
      {"KVN4620", "1.3.6.1.4.1.171.12.1.2.18.4.0", 3},
      {"KRT4210", "1.3.6.1.4.1.171.12.1.2.6.0", 3},
      {"KVN4520", "1.3.6.1.4.1.171.12.1.2.6.0", 5},
  };
  for (const AclMode mode : {AclMode::kAccess, AclMode::kCpu}) {
    for (const Case& c : cases) {
      const std::string ip = NextIp();
      MemorySwitch& device = Add(ip, c.model);
      ASSERT_EQ(Apply(mode, c.model, PendingRuleLists{}, {{ip, "private", "public"}}),
                (std::vector<std::string>{"Succeed"}))
          << c.model;
      ASSERT_EQ(device.SetLog().size(), 1u) << c.model;
      EXPECT_EQ(platform::snmp::FormatOid(device.SetLog()[0].binding.oid), c.oid) << c.model;
      EXPECT_EQ(device.SetLog()[0].binding.value.number, c.value) << c.model;
    }
  }
}

TEST_F(RuleApplyTest, AModelWithoutWritersSendsNothingAndFails) {
  MemorySwitch& device = Add(kFirst, "KVN4520");
  for (const AclMode mode : {AclMode::kAccess, AclMode::kCpu}) {
    EXPECT_EQ(Apply(mode, "KVN-4420", Lists(mode, 1, 1, 0, 0), {{kFirst, "private", "public"}}),
              (std::vector<std::string>{"Fail"}));
  }
  EXPECT_EQ(device.RequestCount(), 0) << "not even the save";
  EXPECT_TRUE(progress_.empty());
}

}  // namespace
}  // namespace corvane

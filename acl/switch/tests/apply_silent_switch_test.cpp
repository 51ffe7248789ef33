// Both applies over three KRT4110 switches on the in-memory agent, two
// profiles or rules in each of two writers' lists, the middle switch
// answering no question (off, or asked with a read community it does not
// take): it is asked once and sent nothing, so it costs one time-out
// however many rows there are, and fails; the others take every row and
// the save; the bar passes the middle switch's rows as it passes the
// others'. The next apply asks it again. A switch whose answer to one
// question is lost is sent nothing more in that apply either.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "acl/switch/profile_apply.h"
#include "acl/switch/rule_apply.h"
#include "acl/switch/tests/fixture_switches.h"
#include "acl/switch/tests/lost_answers.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using tests::SetOids;

constexpr const char* kFirst = "10.26.0.1";
constexpr const char* kMiddle = "10.26.0.2";
constexpr const char* kThird = "10.26.0.3";
constexpr const char* kModel = "KRT4110";
constexpr const char* kSave = "1.3.6.1.4.1.171.12.1.2.6.0";

using Apply = std::function<std::vector<std::string>(const std::vector<ApplyTarget>& devices,
                                                     const ApplyReport& report)>;

// A row with its first fields (the profile ID; for a rule, then the
// access ID) set to `ids`.
std::vector<std::string> WithIds(std::vector<std::string> row, std::vector<std::string> ids) {
  for (std::size_t i = 0; i < ids.size(); ++i)
    row[i] = std::move(ids[i]);
  return row;
}

// Ethernet profiles 4 and 6, IPv4 profiles 7 and 8: IDs no switch holds.
std::vector<std::string> ApplyTheProfiles(const std::vector<ApplyTarget>& devices,
                                          const ApplyReport& report) {
  const PendingRow ethernet = {"", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4"};
  PendingLists lists;
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {WithIds(ethernet, {"4"}),
                                                             WithIds(ethernet, {"6"})};
  lists[static_cast<std::size_t>(ProfileList::kIpv4)] = {{"7"}, {"8"}};
  return ApplyProfiles(AclMode::kAccess, kModel, lists, devices, report);
}

// Ethernet rules 1.2 and 2.2, IPv4 rules 3.2 and 3.3: under profiles every
// switch holds, at access IDs none holds a rule at.
std::vector<std::string> ApplyTheRules(const std::vector<ApplyTarget>& devices,
                                       const ApplyReport& report) {
  const RuleRow ethernet = {
      "",    "",  "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2",
      "1-3", "4", "", "100"};
  const RuleRow ipv4 = {"",   "",  "",  "", "",  "8", "4", "",     "", "80", "443", "18", "6",
                        "FF", "1", "2", "", "1", "5", "1", "1,33", "", "",   "100", "2"};
  PendingRuleLists lists;
  lists[static_cast<std::size_t>(RuleTable::kEthernet)] = {WithIds(ethernet, {"1", "2"}),
                                                           WithIds(ethernet, {"2", "2"})};
  lists[static_cast<std::size_t>(RuleTable::kIpv4)] = {WithIds(ipv4, {"3", "2"}),
                                                       WithIds(ipv4, {"3", "3"})};
  return ApplyRules(AclMode::kAccess, kModel, lists, devices, report);
}

// How the middle switch answers no question.
enum class Silence {
  kOff,                   // it answers nothing
  kAnotherReadCommunity,  // the console lists a read community it does not take
};

struct Case {
  const char* name;
  Apply apply;
  // The object the first question about the second row names (Ethernet
  // profile 6's status; rule 2.2's profile's status), and the objects the
  // first row's SetRequest names.
  const char* secondRowsQuestion;
  std::size_t firstRowsSets;

  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class SilentSwitchApply : public ::testing::TestWithParam<Case> {
 protected:
  // The three switches, each loaded with the model's fixture, afresh.
  void AddSwitches() {
    agent_ = std::make_shared<MemoryAgent>();
    transport_.emplace(agent_);
    for (const char* ip : {kFirst, kMiddle, kThird})
      EXPECT_TRUE(agent_->AddSwitch(ip).Load(testing_switches::FixturePath(kModel)));
  }
  MemorySwitch& Switch(const char* ip) { return *agent_->Find(ip); }

  // Applies the case's rows to the three switches: their statuses.
  std::vector<std::string> Apply() {
    progress_.clear();
    withheld_.clear();
    const ApplyReport report{
        .onProgress = [this](int position) { progress_.push_back(position); },
        .onProfileWithheld =
            [this](std::size_t device, ProfileList, std::string_view id, ProfileWithheld) {
              withheld_.push_back(std::to_string(device) + " " + std::string(id));
            },
        .onRuleWithheld =
            [this](std::size_t device, RuleTable, std::string_view profile, std::string_view access,
                   RuleWithheld) {
              withheld_.push_back(std::to_string(device) + " " + std::string(profile) + "." +
                                  std::string(access));
            }};
    return GetParam().apply({{kFirst, "private", "public"},
                             {kMiddle, "private", "public"},
                             {kThird, "private", "public"}},
                            report);
  }

  std::shared_ptr<MemoryAgent> agent_;
  std::optional<platform::snmp::ScopedTransport> transport_;
  std::vector<int> progress_;
  std::vector<std::string> withheld_;
};

TEST_P(SilentSwitchApply, ASilentSwitchIsAskedOnceAndSentNothing) {
  for (const Silence silence : {Silence::kOff, Silence::kAnotherReadCommunity}) {
    SCOPED_TRACE(silence == Silence::kOff ? "off" : "another read community");
    AddSwitches();
    MemorySwitch& middle = Switch(kMiddle);
    if (silence == Silence::kOff)
      middle.SetSilent(true);
    else
      middle.SetCommunities("read-other", "private");

    EXPECT_EQ(Apply(), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
    EXPECT_EQ(middle.RequestCount(), 1) << "one question, one time-out";
    EXPECT_TRUE(middle.SetLog().empty());
    const std::vector<std::string> taken = SetOids(Switch(kFirst));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), kSave);
    EXPECT_EQ(SetOids(Switch(kThird)), taken) << "the switch after the silent one takes as much";
    EXPECT_EQ(withheld_, std::vector<std::string>{});
    // Total 4 rows on each of 3 switches, each writer counting from 0.
    EXPECT_EQ(progress_, (std::vector<int>{8, 16, 8, 16, 16, 33, 16, 33, 25, 50, 25, 50}));

    // Back on: the next apply asks it again, and it takes every row. The
    // others hold them now.
    middle.SetSilent(false);
    middle.SetCommunities("public", "private");
    EXPECT_EQ(Apply(), (std::vector<std::string>{"Fail", "Succeed", "Fail"}));
    EXPECT_EQ(SetOids(middle), taken);
    EXPECT_EQ(SetOids(Switch(kFirst)), taken) << "nothing more";
    EXPECT_EQ(withheld_.size(), 8u) << "four rows on the first and on the third";
  }
}

// One answer lost, the switch answering again at once: the rows before the
// question went, nothing more goes to that switch in this apply.
TEST_P(SilentSwitchApply, AQuestionLeftUnansweredEndsThatSwitchsApply) {
  AddSwitches();
  auto lossy = std::make_shared<tests::LostAnswers>(
      agent_, std::vector<std::string>{GetParam().secondRowsQuestion}, kMiddle);
  transport_.reset();
  transport_.emplace(lossy);

  EXPECT_EQ(Apply(), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
  EXPECT_EQ(lossy->Lost(), 1);
  const std::vector<std::string> taken = SetOids(Switch(kFirst));
  ASSERT_GT(taken.size(), GetParam().firstRowsSets);
  EXPECT_EQ(SetOids(Switch(kMiddle)),
            std::vector<std::string>(taken.begin(), taken.begin() + GetParam().firstRowsSets))
      << "the first row alone";
  EXPECT_EQ(SetOids(Switch(kThird)), taken);
  EXPECT_EQ(withheld_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Applies, SilentSwitchApply,
    ::testing::Values(Case{"Profiles", ApplyTheProfiles, "1.3.6.1.4.1.171.12.9.2.1.1.8.6", 7},
                      Case{"Rules", ApplyTheRules, "1.3.6.1.4.1.171.12.9.2.1.1.8.2", 8}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane

// "Apply to Switch" of both confirmation pages in a running wizard, on two
// KVN4520 switches of the in-memory agent loaded with the model's tables,
// the second refusing a column of the staged Ethernet row: the first takes
// the rows and the save and shows "Succeed", the second shows "Fail" and is
// asked no save; the staging files are removed, the page's applied flag is
// set and its rows stay listed for a second apply.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/confirm_page_run.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::ReceivedSet;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr const char* kModel = "KVN4520";

// A staging file of the case: its kind, the file's name and its rows.
struct StagedFile {
  StagingKind kind;
  const char* fileName;
  std::vector<StagingRow> rows;
};

struct RefusingSwitchPage {
  AclPage page;
  int stagedList;  // the page's list of the staged rows
  std::vector<StagedFile> staged;
  std::string refusedOid;              // of the second switch
  Rows listed;                         // what the page lists, before the apply and after it
  const char* listedNote;              // what the listed rows show
  std::vector<std::string> firstSets;  // the rows' columns in order, then the save
  std::string saveOid;
  bool ACLWizardState::*applied;
  // What only this page's case checks of the first switch's SETs (may be empty).
  std::function<void(const std::vector<ReceivedSet>& firstLog)> checkFirstLog;
};

RefusingSwitchPage ProfileConfirmation() {
  // Profile 6 on Ethernet and profile 5 on IPv6 (IDs the switches do not
  // hold).
  const std::string ethernet = "1.3.6.1.4.1.171.12.9.2.1.1.";
  const std::string ipv6 = "1.3.6.1.4.1.171.12.9.2.4.1.";
  const std::string save = "1.3.6.1.4.1.171.12.1.2.6.0";
  return {
      kProfileConfirmPage,
      296,
      {{StagingKind::kEthernetProfiles,
        "ACLEthernet.ini",
        {{"6", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4", "", ""}}},
       {StagingKind::kIpv6Profiles, "ACLIpv6.ini", {{"5", "1", "2", "1", "", "", "4", "", ""}}}},
      ethernet + "7.6",
      {{"5", "IPv6", "ACL"}, {"6", "Ethernet", "ACL"}},
      "sorted by ID as numbers",
      {ethernet + "2.6", ethernet + "3.6", ethernet + "4.6", ethernet + "5.6", ethernet + "6.6",
       ethernet + "7.6", ethernet + "8.6", ipv6 + "2.5", ipv6 + "3.5", ipv6 + "7.5", save},
      save,
      &ACLWizardState::m_bProfilesApplied,
      {}};
}

RefusingSwitchPage RuleConfirmation() {
  RuleOidTable oids;
  EXPECT_TRUE(LoadRuleOids(AclMode::kAccess, kModel, oids));
  // Profile 2 (an Ethernet profile both switches hold), access ID 3 (a rule
  // neither holds).
  const auto cell = [&](int column) {
    return oids.OfColumn(RuleTable::kEthernet, column) + ".2.3";
  };
  // The columns the Ethernet rule writer sends, in its order, then the save.
  std::vector<std::string> sets;
  for (const int column : {4, 5, 7, 8, 13, 14, 16, 15})
    sets.push_back(cell(column));
  const auto save = RuleSaveConfigurationOf(kModel);
  EXPECT_TRUE(save);
  const std::string saveOid = save ? std::string(save->oid) : std::string();
  sets.push_back(saveOid);
  return {kRuleConfirmPage,
          324,
          {{StagingKind::kEthernetRules,
            "ACLEthrule.ini",
            {{"2", "3", "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2",
              "1-3", "4", "", "100"}}}},
          cell(5),  // the row's destination MAC
          {{"2", "3", "Ethernet", "permit"}},
          "the staged rule",
          sets,
          saveOid,
          &ACLWizardState::m_bRulesApplied,
          [](const std::vector<ReceivedSet>& firstLog) {
            ASSERT_GE(firstLog.size(), 2u);
            EXPECT_EQ(firstLog[1].binding.value.bytes, std::string(6, '\0'))
                << "the empty MAC placeholder goes out as six zero bytes";
          }};
}

// A case is made when its test runs (the rule case reads the model's tables).
struct PageCaseMaker {
  const char* name;
  RefusingSwitchPage (*make)();
  friend void PrintTo(const PageCaseMaker& maker, std::ostream* out) { *out << maker.name; }
};

class ApplyWithRefusingSwitch : public AclWizardTest,
                                public ::testing::WithParamInterface<PageCaseMaker> {};

TEST_P(ApplyWithRefusingSwitch, TheFirstSucceedsAndSavesTheSecondFailsWithoutASave) {
  const RefusingSwitchPage c = GetParam().make();
  Load({{kFirst, kModel, "write-51", "read-51"}, {kSecond, kModel, "write-52", "read-52"}});
  agent_->Find(kSecond)->Refuse(platform::snmp::ParseOid(c.refusedOid).value());
  for (const StagedFile& file : c.staged)
    ASSERT_TRUE(WriteStagingFile(file.kind, AclMode::kAccess, file.rows));

  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NO_FATAL_FAILURE(
        OpenConfirmationPage(run, {0, 1}, kChoiceRadio1, c.page));  // access profile ACL

    EXPECT_EQ(run.ListColumnTitles(kDeviceStatusList),
              (std::vector<std::string>{"Device IP", " Device Name", "Status "}));
    ASSERT_EQ(run.ListRows(c.stagedList), c.listed) << c.listedNote;

    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList),
              (Rows{{kFirst, kModel, "Succeed"}, {kSecond, kModel, "Fail"}}));
    const std::vector<ReceivedSet> firstLog = agent_->Find(kFirst)->SetLog();
    EXPECT_EQ(SetOids(*agent_->Find(kFirst)), c.firstSets) << "the rows' columns, then the save";
    if (c.checkFirstLog)
      c.checkFirstLog(firstLog);
    const std::vector<std::string> second = SetOids(*agent_->Find(kSecond));
    EXPECT_EQ(std::count(second.begin(), second.end(), c.saveOid), 0) << "no save";
    for (const StagedFile& file : c.staged)
      EXPECT_FALSE(std::filesystem::exists(file.fileName)) << file.fileName;
    EXPECT_TRUE(SheetOf(run).State().*c.applied);
    EXPECT_EQ(run.ListRows(c.stagedList), c.listed) << "the rows stay for a second apply";
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(ConfirmationPages, ApplyWithRefusingSwitch,
                         ::testing::Values(PageCaseMaker{"ProfileConfirmation",
                                                         &ProfileConfirmation},
                                           PageCaseMaker{"RuleConfirmation", &RuleConfirmation}),
                         [](const ::testing::TestParamInfo<PageCaseMaker>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace corvane::tests

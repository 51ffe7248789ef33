// "Apply to Switch" of both confirmation pages on three KRT4110 switches,
// four profiles or rules staged over two lists, the middle switch going off
// before the apply or after it took its first row: from then on it is
// asked nothing more and sent nothing, so it costs one time-out, not one
// per row left, and shows "Fail" without a box; the others take every row
// and the save. Read from each switch's SET log and what it holds
// afterwards.
#include <atomic>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/confirm_page_run.h"
#include "platform/snmp/transport.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.0.10";  // checked by the console already
constexpr const char* kMiddle = "10.0.0.9";
constexpr const char* kThird = "10.0.0.100";
constexpr const char* kModel = "KRT4110";

// Passes every request on; once the switch at `ip` has taken `sets`
// SetRequests, it goes off (0: it is off from the start) and the requests
// it is sent from then on are counted: each waits out a time-out.
class SwitchGoesOff : public platform::snmp::Transport {
 public:
  SwitchGoesOff(std::shared_ptr<platform::snmp::MemoryAgent> inner, std::string ip, int sets)
      : inner_(std::move(inner)), ip_(std::move(ip)), setsLeft_(sets) {
    if (setsLeft_ == 0)
      inner_->Find(ip_)->SetSilent(true);
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (ip == ip_ && setsLeft_ == 0)
      ++unanswered_;
    std::optional<platform::snmp::Response> answer = inner_->Exchange(ip, request, timeout);
    if (ip == ip_ && request.type == platform::snmp::PduType::kSet && setsLeft_ > 0 &&
        --setsLeft_ == 0)
      inner_->Find(ip_)->SetSilent(true);
    return answer;
  }

  // The requests the switch was sent after it went off.
  [[nodiscard]] int Unanswered() const { return unanswered_; }

 private:
  std::shared_ptr<platform::snmp::MemoryAgent> inner_;
  std::string ip_;
  std::atomic<int> setsLeft_;
  std::atomic<int> unanswered_ = 0;
};

// One staged row: its file, its fields, the objects its SetRequest names in
// order, and its row status object, which a switch that took it holds.
struct StagedRow {
  StagingKind kind;
  StagingRow fields;
  std::vector<std::string> sets;
  std::string status;
};

struct PageCase {
  const char* name;
  AclPage page;
  std::vector<StagedRow> rows;  // in the order the page writes them

  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

const std::string kProfiles = "1.3.6.1.4.1.171.12.9.2.";
const std::string kRules = "1.3.6.1.4.1.171.12.9.3.";

StagedRow EthernetProfile(const std::string& id) {
  std::vector<std::string> cells;
  for (int column = 2; column <= 8; ++column)
    cells.push_back(kProfiles + "1.1." + std::to_string(column) + "." + id);
  return {StagingKind::kEthernetProfiles,
          {id, "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4", "", ""},
          cells,
          cells.back()};
}

// An IPv4 profile with nothing in its mask: its row status alone.
StagedRow Ipv4Profile(const std::string& id) {
  const std::string status = kProfiles + "2.1.19." + id;
  return {StagingKind::kIpv4Profiles, {id}, {status}, status};
}

StagedRow EthernetRule(const std::string& profile, const std::string& access) {
  const std::string index = profile + "." + access;
  std::vector<std::string> cells;
  for (const int column : {4, 5, 7, 8, 13, 14, 15, 17})
    cells.push_back(kRules + "1.1." + std::to_string(column) + "." + index);
  return {StagingKind::kEthernetRules,
          {profile, access, "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2",
           "1-3", "4", "", "100"},
          cells,
          kRules + "1.1.15." + index};
}

// A TCP rule under IPv4 profile 3, with no address.
StagedRow Ipv4Rule(const std::string& access) {
  const std::string index = "3." + access;
  std::vector<std::string> cells;
  for (const int column : {10, 11, 12, 13, 15, 16, 20, 21, 22, 24})
    cells.push_back(kRules + "2.1." + std::to_string(column) + "." + index);
  return {StagingKind::kIpv4Rules,
          {"3",  access, "",  "", "",  "8", "4", "",     "", "80", "443", "18", "6",
           "FF", "1",    "2", "", "1", "5", "1", "1,33", "", "",   "100", "2"},
          cells,
          kRules + "2.1.22." + index};
}

// The objects of `rows`' SetRequests, in order.
std::vector<std::string> SetsOf(const std::vector<StagedRow>& rows) {
  std::vector<std::string> sets;
  for (const StagedRow& row : rows)
    sets.insert(sets.end(), row.sets.begin(), row.sets.end());
  return sets;
}

class SilentSwitchApply : public AclWizardTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  // Stages the case's rows, chooses the three switches, applies on the
  // case's page: the statuses shown.
  Rows ApplyWithTheMiddleOffAfter(int sets, std::shared_ptr<SwitchGoesOff>& transport) {
    const PageCase& c = GetParam();
    ResetAgent();
    Load({{kFirst, kModel, "write-10", "read-10"},
          {kMiddle, kModel, "write-9", "read-9"},
          {kThird, kModel, "write-100", "read-100"}});
    transport = std::make_shared<SwitchGoesOff>(agent_, kMiddle, sets);
    transport_.reset();
    transport_.emplace(transport);
    EXPECT_TRUE(DeleteProfileStagingFiles());
    EXPECT_TRUE(DeleteRuleStagingFiles());
    std::vector<std::pair<StagingKind, std::vector<StagingRow>>> files;
    for (const StagedRow& row : c.rows) {
      if (files.empty() || files.back().first != row.kind)
        files.emplace_back(row.kind, std::vector<StagingRow>{});
      files.back().second.push_back(row.fields);
    }
    for (const auto& [kind, rows] : files)
      EXPECT_TRUE(WriteStagingFile(kind, AclMode::kAccess, rows));
    Rows statuses;
    Run(kBuildingA, [&](ModalDriver& run) {
      ASSERT_NO_FATAL_FAILURE(
          OpenConfirmationPage(run, {1, 2}, kChoiceRadio1, c.page));  // access profile ACL
      ASSERT_TRUE(run.ClickButton(kApplyButton));
      statuses = run.ListRows(kDeviceStatusList);
      EXPECT_TRUE(run.PressCancel());
    });
    return statuses;
  }
};

TEST_P(SilentSwitchApply, ASwitchGoneOffIsAskedNothingMoreAndCostsOneTimeOut) {
  const PageCase& c = GetParam();
  std::vector<std::string> taken = SetsOf(c.rows);
  taken.emplace_back(kSaveOid);
  for (const int setsBeforeOff : {0, 1}) {
    SCOPED_TRACE(setsBeforeOff == 0 ? "off from the start" : "off after its first row");
    std::shared_ptr<SwitchGoesOff> transport;
    EXPECT_EQ(
        ApplyWithTheMiddleOffAfter(setsBeforeOff, transport),
        (Rows{
            {kFirst, kModel, "Succeed"}, {kMiddle, kModel, "Fail"}, {kThird, kModel, "Succeed"}}));
    EXPECT_EQ(transport->Unanswered(), 1) << "one question unanswered, then nothing";
    const MemorySwitch& middle = *agent_->Find(kMiddle);
    const auto before = c.rows.begin() + setsBeforeOff;
    EXPECT_EQ(SetOids(middle), SetsOf(std::vector<StagedRow>(c.rows.begin(), before)));
    for (auto row = c.rows.begin(); row != c.rows.end(); ++row) {
      EXPECT_EQ(middle.Get(platform::snmp::ParseOid(row->status).value()).has_value(), row < before)
          << row->status;
    }
    for (const char* ip : {kFirst, kThird}) {
      const MemorySwitch& sw = *agent_->Find(ip);
      EXPECT_EQ(SetOids(sw), taken) << ip;
      for (const StagedRow& row : c.rows)
        EXPECT_TRUE(sw.Get(platform::snmp::ParseOid(row.status).value())) << ip << row.status;
    }
  }
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(ConfirmationPages, SilentSwitchApply,
                         ::testing::Values(PageCase{"ProfileConfirmation",
                                                    kProfileConfirmPage,
                                                    {EthernetProfile("4"), EthernetProfile("6"),
                                                     Ipv4Profile("7"), Ipv4Profile("8")}},
                                           PageCase{"RuleConfirmation",
                                                    kRuleConfirmPage,
                                                    {EthernetRule("1", "2"), EthernetRule("2", "2"),
                                                     Ipv4Rule("2"), Ipv4Rule("3")}}),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace corvane::tests

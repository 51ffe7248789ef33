// "Apply to Switch" of both confirmation pages on three KRT4110 switches, the
// middle one silent: each switch's status stands in its row as soon as that
// switch is done, before the next switch is written, and the bar moves
// before each row. Seen from the switches: what the page showed when each
// SetRequest went out.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/profile_confirm_step.h"
#include "acl/wizard/rule_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "platform/snmp/transport.h"

namespace corvane::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.0.10";  // checked by the console already
constexpr const char* kSilent = "10.0.0.9";
constexpr const char* kThird = "10.0.0.100";
constexpr const char* kModel = "KRT4110";

// Passes every request on, and first tells `onSet` of each SetRequest.
class ObservedSets : public platform::snmp::Transport {
 public:
  using OnSet = std::function<void(const std::string& ip, const platform::snmp::Request&)>;
  ObservedSets(std::shared_ptr<platform::snmp::Transport> inner, OnSet onSet)
      : inner_(std::move(inner)), onSet_(std::move(onSet)) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (request.type == platform::snmp::PduType::kSet)
      onSet_(ip, request);
    return inner_->Exchange(ip, request, timeout);
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  OnSet onSet_;
};

// One SetRequest as the page stood when it went out: to which switch, the
// save or a row, the three statuses shown and the bar.
struct Seen {
  std::string ip;
  bool save = false;
  std::vector<std::string> statuses;
  int bar = 0;

  friend bool operator==(const Seen&, const Seen&) = default;
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.ip << (seen.save ? " save" : " row") << " [";
    for (const std::string& status : seen.statuses)
      *out << '"' << status << "\" ";
    *out << "] bar " << seen.bar;
  }
};

struct PageCase {
  const char* name;
  AclPage page;
  StagingKind kind;
  StagingRow row;
  const char* succeeded;  // the status of a switch that took everything

  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

class ApplyStatuses : public AclWizardTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ApplyStatuses, EachSwitchsStatusStandsBeforeTheNextSwitchIsWritten) {
  const PageCase& c = GetParam();
  Load({{kFirst, kModel, "write-10", "read-10"}, {kThird, kModel, "write-100", "read-100"}});
  std::vector<Seen> seen;
  CListCtrl* statuses = nullptr;
  CProgressCtrl* bar = nullptr;
  transport_.reset();
  transport_.emplace(std::make_shared<ObservedSets>(
      agent_, [&](const std::string& ip, const platform::snmp::Request& request) {
        if (statuses == nullptr || bar == nullptr)
          return;
        Seen now{ip,
                 platform::snmp::FormatOid(request.bindings.at(0).oid) == kSaveOid,
                 {},
                 bar->GetPos()};
        for (int row = 0; row < statuses->GetItemCount(); ++row)
          now.statuses.push_back(statuses->GetItemText(row, 2));
        seen.push_back(std::move(now));
      }));
  ASSERT_TRUE(WriteStagingFile(c.kind, AclMode::kAccess, std::vector<StagingRow>{c.row}));

  Run(kBuildingA, [&](ModalDriver& run) {
    ASSERT_NO_FATAL_FAILURE(
        OpenConfirmationPage(run, {1, 2}, kChoiceRadio1, c.page));  // access profile ACL
    if (c.page == kProfileConfirmPage) {
      auto& page = PageOf<CACLApply>(run, c.page);
      statuses = &page.m_deviceStatus;
      bar = &page.m_progress;
    } else {
      auto& page = PageOf<CACLRuleApply>(run, c.page);
      statuses = &page.m_listDevices;
      bar = &page.m_progress;
    }
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{kFirst, kModel, c.succeeded},
                                                     {kSilent, kModel, "Fail"},
                                                     {kThird, kModel, c.succeeded}}));
    statuses = nullptr;
    EXPECT_TRUE(run.PressCancel());
  });
  // One row: the bar stands at 33, 66 and 100 before the row of each switch.
  // The page asks a switch before it writes a row there: the silent switch,
  // asked in vain, is sent no SET.
  const std::vector<std::string> none = {"", "", ""};
  const std::vector<std::string> two = {c.succeeded, "Fail", ""};
  const std::vector<Seen> expected = {{kFirst, false, none, 33},
                                      {kFirst, true, none, 33},
                                      {kThird, false, two, 100},
                                      {kThird, true, two, 100}};
  EXPECT_EQ(seen, expected);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(
    ConfirmationPages, ApplyStatuses,
    ::testing::Values(
        PageCase{"ProfileConfirmation", kProfileConfirmPage, StagingKind::kEthernetProfiles,
                 StagingRow{"4", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4", "", ""},
                 "Succeed"},
        PageCase{"RuleConfirmation", kRuleConfirmPage, StagingKind::kEthernetRules,
                 StagingRow{"2", "3", "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "",
                            "2", "2", "1-3", "4", "", "100"},
                 "Succeed"}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane::tests

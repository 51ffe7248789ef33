// CACLModifyRule: page 13 of the ACL wizard, "Modify Rule". It lists the
// profiles a chosen switch holds in the wizard's mode; a click on a profile
// shows its fields and reads its rules from the switch, a click on a rule
// shows the rule's fields. "Delete" destroys the selected rule on the
// switch, "Delete All" every listed rule, each in a SetRequest of its own
// with a pause after it; a rule leaves the list only when the switch took
// its destroy, and with no rule selected Delete sends nothing, nor does it
// for a rule whose IDs are not the index the switch gave its row or lie
// outside the model's ranges. Delete All ends at a destroy the switch does
// not answer and then says how many rules were not deleted and why. A
// profile or rule list whose read could not reach a table's end lists what
// was read and says so, naming the list, as soon as that table has ended.
//
// Two background readers do the reading, one job at a time each: the first
// the access mode's profiles and its Ethernet, IPv4 and IPv6 rules, the
// second the CPU mode's profiles and rules and the access mode's packet
// content rules. A start finds its reader busy only with a job that reads
// other lists; it then waits for that job to end (a job the page has
// dropped is superseded at once). Each activation (also in passing) and each change of device
// empties every list and reads the profiles again; each profile click
// empties the rule lists and reads that profile's rules. The page drops the
// reads it replaces (their rows never reach the lists), so the rule list
// only ever holds rules of the switch and profile shown.
//
// UI thread. The sheet must outlive the page; the page's readers are
// superseded when it goes (nothing of them reaches it; it waits for none).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "acl/models/acl_oid_table.h"
#include "acl/models/rule_tables.h"
#include "acl/switch/profile_readers.h"
#include "acl/switch/rule_readers.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_page.h"
#include "acl/wizard/switch_rows.h"
#include "framework/switch_access/queued_reader.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

inline constexpr UINT kModifyRulePageDialog = 230;

class CACLModifyRule : public CProfileListPage {
  DECLARE_DYNAMIC(CACLModifyRule)
 public:
  // A profile or rule read that could not read a table to its end (after
  // that table's rows, before the later tables').
  struct CutShort {
    bool rules = false;
  };
  // A row one of the readers read.
  using ReadRow = std::variant<ProfileRow, ReadRuleRow, CutShort>;
  using Reader = framework::QueuedReader<ReadRow>;

  explicit CACLModifyRule(CACLWizard& sheet);
  ~CACLModifyRule() override;

  // The rule clicked last: its access ID and row (-1: none). Its profile ID
  // goes to m_strSelProfileId.
  std::string m_strAccessId;
  int m_nRuleItem = -1;
  RuleOidTable m_ruleOids;

  CListCtrl m_rules;        // 324: the clicked profile's rules
  CListCtrl m_ruleDetails;  // 330: the clicked rule's fields
  // The rules read, by kind (RuleList order); never shown.
  CListCtrl m_ethernetRules;     // 331
  CListCtrl m_ipv4Rules;         // 342
  CListCtrl m_ipv6Rules;         // 348
  CListCtrl m_packetRules;       // 378: all three forms of the access mode
  CListCtrl m_cpuEthernetRules;  // 359
  CListCtrl m_cpuIpv4Rules;      // 362
  CListCtrl m_cpuIpv6Rules;      // 363
  CListCtrl m_cpuPacketRules;    // 365

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  // Empties every list and reads the profiles again.
  void ReadChosenSwitch() override;
  // Shows the profile's fields and reads its rules.
  void OnProfileClicked() override;

  void OnRuleClick(NMHDR* header, LRESULT* result);
  void OnDeleteRule();
  void OnDeleteAllRules();

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] CListCtrl& HiddenRulesOf(RuleTable table);
  [[nodiscard]] Reader& ReaderOf(std::optional<RuleTable> rules);
  void SetupLists();
  void LoadTables();
  void ClearRules();
  void StartRuleReader(RuleTable table);
  void OnRead(const ReadRow& row);
  void AddRule(const ReadRuleRow& row);
  void ShowRuleDetails(const std::string& typeText);
  [[nodiscard]] std::optional<framework::SetRequest> DeleteRequestOf(int row) const;
  [[nodiscard]] DestroyTarget Target() const;

  // The index each listed rule had in the switch's table.
  ListedIndexes ruleIndexes_;
  Reader first_;  // last: superseded before the rest goes
  Reader second_;
};

}  // namespace corvane

// CACLApply: page 10 of the ACL wizard, "Confirmation Page" of the staged
// profiles. Each activation lists the chosen switches and reads the profile
// staging files into the pending lists (sorted by ID); a click on a profile
// shows its fields. "Apply to Switch" writes every pending profile to every
// chosen switch (acl/switch/profile_apply.h) and shows each switch's status
// as soon as that switch is done; then one message names each switch and
// profile not created there, and why. Applying deletes what the mode staged
// in the profile staging files, Finish and Cancel the files.
//
// UI thread; the apply blocks it (each request at most 3000 ms). The sheet
// must outlive the page.
#pragma once

#include <string>

#include "acl/switch/profile_apply.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/choice_page.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kProfileConfirmPageDialog = 215;

// Its hidden radio buttons 207 to 209 ("Add Ethernet rule", "Add IPv4 rule",
// "Add IPv6 rule") take the choice page's handlers, which set m_nChoice.
class CACLApply : public CACLChoicePage {
  DECLARE_DYNAMIC(CACLApply)

 public:
  explicit CACLApply(CACLWizard& sheet);
  ~CACLApply() override;

  int m_nAclMode = kAccessProfileMode;
  // The first chosen switch's model: it decides writers and OIDs for all.
  std::string m_strDeviceType;
  std::string m_strSelProfileId;
  std::string m_strSelProfileType;
  // The staged profiles of the last activation; an apply leaves them, so a
  // second apply writes them again.
  PendingLists m_pending;

  CListCtrl m_deviceStatus;  // 367: "Device IP", " Device Name", "Status "
  CListCtrl m_profiles;      // 296
  CListCtrl m_details;       // 298
  CProgressCtrl m_progress;  // 351

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  void OnCancel() override;

  void OnApplyToSwitch();
  void OnCreateRules();
  void OnConfigureNextDevice();
  void OnClickProfileList(NMHDR* header, LRESULT* result);
  void OnColumnClickProfileList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] AclMode Mode() const {
    return m_nAclMode == kAccessProfileMode ? AclMode::kAccess : AclMode::kCpu;
  }
  [[nodiscard]] bool Named() const;
  void LoadSelectedDevices();
  void FillProfileList();
  void ShowProfileDetails();
};

}  // namespace corvane

// CACLStep4: page 5 of the ACL wizard, "Add Rules:Select Profile". It reads
// the chosen switch's profiles of the wizard's mode, synchronously on the UI
// thread (the page does not answer while the switch is read), shows a
// clicked profile's details, and on Next hands the clicked profile's fields
// on to ACLWizardState and opens the rule page of its type. Next before any
// click says so (message 142) and stays.
//
// Each activation rebuilds the device box (first device), the data lists'
// columns, the OID table and the rows; a change of device reads the other
// switch with the first device's model. The clicked profile survives until
// the next click, also over Back and a new activation.
//
// UI thread. The sheet must outlive the page; the page owns no threads.
#pragma once

#include <string>

#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_readers.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kRuleProfilePageDialog = 210;

class CACLStep4 : public CPropertyPage {
  DECLARE_DYNAMIC(CACLStep4)
 public:
  explicit CACLStep4(CACLWizard& sheet);
  ~CACLStep4() override;

  // The mode of the last activation; 0 before the first.
  int m_nAclMode = 0;
  ProfileListSort m_sort;
  // The row of the profile list last clicked: its ID and type text.
  std::string m_strSelProfileId;
  std::string m_strSelProfileType;
  // The switch read: its address and read community, and the first chosen
  // device's model.
  std::string m_strDeviceIP;
  std::string m_strReadCommunity;
  std::string m_strDeviceType;
  AclOidTable m_oids;

  CComboBox m_devices;   // 216
  CListCtrl m_profiles;  // 210: the switch's profiles
  CListCtrl m_details;   // 276: the clicked profile's fields
  // The rows read, by profile kind; never shown.
  CListCtrl m_ethernetRows;      // 230
  CListCtrl m_ipv4Rows;          // 285
  CListCtrl m_ipv6Rows;          // 286
  CListCtrl m_packetOffsetRows;  // 302
  CListCtrl m_packetChunkRows;   // 381

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  void OnDeviceChanged();
  void OnClickProfileList(NMHDR* header, LRESULT* result);
  void OnColumnClickProfileList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] ProfileLists Lists();
  [[nodiscard]] CListCtrl& RowsOf(ProfileKind kind);
  void FillDeviceCombo();
  void SetupDataLists();
  // Loads the model's tables for the mode and reads the switch into the
  // lists; a model the tables do not list reads nothing and keeps the rows.
  void ReadProfiles();
  void ShowProfileDetails();
  void StoreSelectedProfile();

  CACLWizard& sheet_;
};

}  // namespace corvane

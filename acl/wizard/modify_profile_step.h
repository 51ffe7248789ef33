// CACLModifyProfile: page 12 of the ACL wizard, "Modify Profile". It lists
// the profiles a chosen switch holds (read in the background by the model's
// profile reader of the wizard's mode), shows a profile's fields when its
// row is clicked, and destroys profiles on the switch: the selected row
// ("Delete") or every listed row ("Delete All"), each in a SetRequest of its
// own with a pause after it. A row leaves the list only when the switch
// took its destroy; with no row selected Delete sends nothing, nor does it
// for a row whose ID is not the index the switch gave the row or lies
// outside the model's IDs; Delete All ends at a destroy the switch does not
// answer.
//
// Each activation (also in passing) rebuilds the device box, loads the
// model's OIDs for the mode and reads the switch into emptied lists; a
// change of device does the same for the other switch. Rows of a run that a
// newer start replaced never reach the lists.
//
// UI thread. The sheet must outlive the page; the page's reader stops (at
// most its join limit) when it goes.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "acl/readers/acl_oid_table.h"
#include "acl/readers/profile_list_reader.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/switch_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kModifyProfilePageDialog = 229;

class CACLModifyProfile : public CPropertyPage {
  DECLARE_DYNAMIC(CACLModifyProfile)
 public:
  explicit CACLModifyProfile(CACLWizard& sheet);
  ~CACLModifyProfile() override;

  // The mode of the last activation; 0 before the first.
  int m_nAclMode = 0;
  ProfileListSort m_sort;
  // The row of the profile list last clicked.
  std::string m_strSelProfileId;
  std::string m_strSelProfileType;
  // The switch read and written, and the first chosen device's model.
  std::string m_strDeviceIP;
  std::string m_strReadCommunity;
  std::string m_strWriteCommunity;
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

  // The reader, for tests (join limit, state).
  [[nodiscard]] ProfileListReader& Reader() { return reader_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  // The reader's rows and a waiting start are dropped with the window.
  void OnDestroy() override;

  void OnDeviceChanged();
  void OnClickProfileList(NMHDR* header, LRESULT* result);
  void OnColumnClickProfileList(NMHDR* header, LRESULT* result);
  void OnDeleteProfile();
  void OnDeleteAll();

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] ProfileLists Lists();
  void FillDeviceCombo();
  void SetupDataLists();
  void LoadTables();
  void StartReader();
  void AddRow(const ProfileRow& row);
  void ShowProfileDetails();
  // The destroy of profile-list row `row`; nothing when its type, ID or
  // index addresses no object of its own.
  [[nodiscard]] std::optional<framework::SetRequest> DeleteRequestOf(int row) const;

  CACLWizard& sheet_;
  // The index each listed profile had in the switch's table.
  ListedIndexes indexes_;
  ProfileListReader reader_;  // last: stopped before the rest goes
};

}  // namespace corvane

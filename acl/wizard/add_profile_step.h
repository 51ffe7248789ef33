// CACLStep2: page 3 of the ACL wizard, "Add profile". It lists the profiles
// a chosen switch already holds (read in the background by the model's
// profile reader of the page's mode), shows a profile's details when its row
// is clicked, and takes a free profile ID, the profile type with its
// sub-choice and, for KRT4220 in the access mode, a profile name. Next
// stores them in ACLWizardState and opens the type's definition page.
//
// Each activation (also in passing) rebuilds the device box, loads the
// model's OIDs for the mode, offers the full ID range and starts the reader;
// a change of device reads the other switch into emptied lists. The IDs in
// use leave the box as their rows arrive (and each time it opens its list),
// and come back only at the next activation, also after a device change.
//
// UI thread. The sheet must outlive the page; the page's readers stop (at
// most their join limit) when it goes.
#pragma once

#include <string>

#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_list_reader.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kAddProfilePageDialog = 205;

class CACLStep2 : public CPropertyPage {
  DECLARE_DYNAMIC(CACLStep2)
 public:
  explicit CACLStep2(CACLWizard& sheet);
  ~CACLStep2() override;

  // The mode of the last activation; 0 before the first.
  int m_nAclMode = 0;
  // 1 Ethernet, 2 IPv4, 3 IPv6, 4 Packet Content.
  int m_nTypeChoice = 1;
  ProfileListSort m_sort;
  // The row of the profile list last clicked.
  std::string m_strSelProfileId;
  std::string m_strSelProfileType;
  std::string m_strChosenProfileId;
  // The switch read: its address and read community, and the first chosen
  // device's model.
  std::string m_strDeviceIP;
  std::string m_strReadCommunity;
  std::string m_strDeviceType;
  AclOidTable m_oids;
  int m_nMaxProfileId = 0;
  int m_nMaxCpuProfileId = 0;
  std::string m_strProfileName;

  CComboBox m_devices;     // 216
  CComboBox m_profileIds;  // 217
  CComboBox m_tagModes;    // 218: "Tagged", "UnTagged"
  CComboBox m_protocols;   // 219: "ICMP", ..., "ProtocolID"
  CListCtrl m_profiles;    // 210: the switch's profiles
  CListCtrl m_details;     // 276: the clicked profile's fields
  // The rows read, by profile kind; never shown.
  CListCtrl m_ethernetRows;      // 230
  CListCtrl m_ipv4Rows;          // 285
  CListCtrl m_ipv6Rows;          // 286
  CListCtrl m_packetOffsetRows;  // 302
  CListCtrl m_packetChunkRows;   // 381

  // The readers, for tests (join limit, state).
  [[nodiscard]] ProfileListReader& AccessReader() { return accessReader_; }
  [[nodiscard]] ProfileListReader& CpuReader() { return cpuReader_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  // The readers' rows and waiting starts are dropped with the window.
  void OnDestroy() override;

  void OnEthernetType();
  void OnIpv4Type();
  void OnIpv6Type();
  void OnPacketType();
  void OnDropDownProfileId();
  void OnDeviceChanged();
  void OnClickProfileList(NMHDR* header, LRESULT* result);
  void OnColumnClickProfileList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] ProfileLists Lists();
  void FillDeviceCombo();
  void SetGroupTitles();
  void SetupDataLists();
  void LoadTables();
  void FillProfileIdCombo(int max);
  void StartReader();
  void AddRow(const ProfileRow& row);
  void StoreProfileSubType();
  // The clicked profile's fields in the detail list.
  void ShowProfileDetails();

  CACLWizard& sheet_;
  DWORD_PTR nextItemData_ = 0;
  ProfileListReader accessReader_;
  ProfileListReader cpuReader_;
};

}  // namespace corvane

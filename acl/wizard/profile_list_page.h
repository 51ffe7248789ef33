// CProfileListPage: what the four pages that list a chosen switch's profiles
// share (the add-profile page, the rule profile selection page and the two
// modify pages, pages 3, 5, 12 and 13): the device box that picks the switch
// read, the profile list with its header-click sort, the clicked profile's
// detail list and the hidden data lists the profiles' rows go to, with the
// switch, model, mode and OID table they were read by.
//
// A page derives from it, calls BeginActivation from its OnSetActive, reads
// the switch in ReadChosenSwitch (also after a change of device: the model
// stays the first device's) and says in OnProfileClicked what a click on a
// profile does beyond taking its ID and type. The device change, the click
// and the header-click sort are bound here once.
//
// The page's background readers are its reader group's (Readers()): the
// page reads while any of them does, and they are all superseded when its
// window goes (nothing of them reaches it; it waits for none).
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "acl/forms/profile_details.h"
#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_list_reader.h"
#include "acl/switch/profile_readers.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/profile_lists.h"
#include "acl/wizard/switch_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_group.h"

namespace corvane {

class CProfileListPage : public CPropertyPage {
  DECLARE_DYNAMIC(CProfileListPage)
 public:
  CProfileListPage(UINT templateId, CACLWizard& sheet);
  ~CProfileListPage() override;

  // True while any reader of the page reads (from its start until its run's
  // end has reached the page).
  [[nodiscard]] bool IsReading() const { return readers_.IsAnyReading(); }

  // The mode of the last activation; 0 before the first.
  int m_nAclMode = 0;
  ProfileListSort m_sort;
  // The row of the profile list last clicked: its ID and type text.
  std::string m_strSelProfileId;
  std::string m_strSelProfileType;
  // The switch read (and written by the modify pages), and the first chosen
  // device's model.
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

 protected:
  // Binds the device box, the profile list, the detail list and the hidden
  // data lists.
  void DoDataExchange(CDataExchange* dx) override;
  // The readers are superseded before the controls their rows fill go.
  void OnDestroy() override;

  // Reads the switch of m_strDeviceIP into the lists.
  virtual void ReadChosenSwitch() = 0;
  // A click selected profile-list row (m_strSelProfileId and
  // m_strSelProfileType hold its cells).
  virtual void OnProfileClicked() = 0;

  void OnDeviceChanged();
  void OnClickProfileList(NMHDR* header, LRESULT* result);
  void OnColumnClickProfileList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

  [[nodiscard]] CACLWizard& Sheet() const { return sheet_; }
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] AclMode Mode() const { return AccessMode() ? AclMode::kAccess : AclMode::kCpu; }
  [[nodiscard]] ProfileLists Lists();
  // The page's readers: each joins as it is made (a derived page's members
  // are made after this group and go before it).
  [[nodiscard]] platform::ui::ReaderGroup& Readers() { return readers_; }

  // The start of an activation: posts `buttons`, takes the mode and fills
  // the device box, taking the first device's switch and model.
  void BeginActivation(DWORD buttons);

  // Gives `list` the detail lists' styles and two columns: string
  // `titleString` `labelWidth` wide, and `valueTitle` `valueWidth` wide.
  void SetupDetailList(CListCtrl& list, UINT titleString, int labelWidth,
                       std::string_view valueTitle, int valueWidth);
  // The hidden data lists' columns (SetupHiddenProfileLists).
  void SetupDataLists(const HiddenListColumns& columns);

  // Reads `targets` one after another by `reader` with the model's plan of
  // `page` for the mode; a model without a plan reads nothing and drops the
  // reader's rows.
  void StartProfileRead(ProfileListReader& reader, ReaderPage page,
                        std::vector<ProfileReadTarget> targets);
  // The switch of m_strDeviceIP, as a reader reads it.
  [[nodiscard]] ProfileReadTarget ShownSwitch() const {
    return {m_strDeviceIP, m_strReadCommunity, m_oids};
  }
  // Adds a row read to the lists. Every row carries its own item data, by
  // which the sort (and a delete) finds it.
  void AddReadRow(const ProfileRow& row);
  // The index profile-list row `row` had in the switch's table.
  [[nodiscard]] std::string ListedIndexOf(int row) const { return indexes_.Of(m_profiles, row); }
  // Forgets the indexes of the rows read (the lists were emptied).
  void ForgetListedIndexes() { indexes_.Clear(); }

  // Shows the clicked profile's fields in the detail list.
  void ShowSelectedProfile(DetailVariant variant);

 private:
  CACLWizard& sheet_;
  // The index each listed profile had in the switch's table.
  ListedIndexes indexes_;
  platform::ui::ReaderGroup readers_;
};

}  // namespace corvane

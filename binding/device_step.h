// CTessmarSTEP1: the binding wizard's first page. The user picks exactly one
// switch from the console's map and a submap's device list (communities
// masked); the last row clicked is the chosen switch, kept as four texts for
// the later pages. The choice is never out of sight: a click in the tree
// refills the list with the chosen switch's row checked, or, when the list
// does not hold it, clears the choice; a right click that takes the chosen
// row's check mark away clears the choice too. Next refuses a device type the
// feature registry does not offer to the binding wizard ("TessmarExe"). The
// page also prepares TzSnmp, which the last page writes binding rows with.
//
// UI thread. The sheet must outlive the page. One page per wizard run.
#pragma once

#include <string>

#include "binding/shared_state.h"
#include "binding/tessmar_wizard.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tree_ctrl.h"

namespace tessmar {

// Dialog and control ids of the page.
inline constexpr UINT kDevicePageDialog = 206;
inline constexpr int kMapTreeId = 201;
inline constexpr int kDeviceListId = 202;
inline constexpr int kDeviceGroupId = 250;
inline constexpr int kOfferedTypesId = 253;

// The feature registry value that offers a device type to the wizard.
inline constexpr const char* kTessmarValueName = "TessmarExe";
// The time-out TzSnmp's binding-row writes wait for an answer.
inline constexpr int kTzSnmpTimeoutMs = 5000;

// Messages of the string table.
inline constexpr UINT kSelectDeviceMessage = 121;  // "Please select the device !"
inline constexpr UINT kNotDevelopedMessage = 122;  // "Haven't developed the Tessmar function ..."

class CTessmarSTEP1 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP1)
 public:
  explicit CTessmarSTEP1(CTessmarWIZARD& sheet);
  ~CTessmarSTEP1() override;

  // The chosen switch: the row last clicked (or the console's selected
  // device); empty until then, and again after a tree click whose list does
  // not hold it.
  std::string m_strIp;
  std::string m_strWriteCommunity;
  std::string m_strReadCommunity;
  std::string m_strDeviceType;
  // The submap whose devices the list shows.
  LONG m_lSubmapId = 0;
  // The last sort: column and direction (each header click flips it).
  int m_nSortColumn = -1;
  bool m_bSortAscending = false;

  // The four texts, as the later pages copy them.
  [[nodiscard]] ChosenSwitch Chosen() const {
    return {m_strIp, m_strWriteCommunity, m_strReadCommunity, m_strDeviceType};
  }

  CButton m_groupBox;
  CTreeCtrl m_tree;
  CListCtrl m_deviceList;
  CComboBox m_offeredTypes;  // never shown: the device types offered to the wizard
  CImageList m_treeImages;
  CImageList m_headerImages;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Controls, map, offered types and (with an opened submap) its devices,
  // the console's selected device chosen; the group box's caption font.
  BOOL OnInitDialog() override;
  // Next only.
  BOOL OnSetActive() override;
  // Refuses an empty or not offered device type with its message.
  LRESULT OnWizardNext() override;
  // Forgets the chosen address and device type.
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void OnClickTree(NMHDR* header, LRESULT* result);
  void OnDoubleClickTree(NMHDR* header, LRESULT* result);
  void OnClickDeviceList(NMHDR* header, LRESULT* result);
  void OnDeviceListKeyDown(NMHDR* header, LRESULT* result);
  void OnDeviceListRightClick(NMHDR* header, LRESULT* result);
  void OnColumnClickDeviceList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  void InitControls();
  void FillTreeAndDeviceTypes();
  // Loads the devices of the tree's selected submap.
  void LoadDeviceList();
  // LoadDeviceList, then the console's selected device becomes the choice.
  void RefreshDeviceList();
  void SelectHostDevice();
  // The selected row (none: -1) becomes the chosen switch and the only
  // checked row.
  void ChooseSelectedRow();
  // After the list is refilled: the chosen switch's row is the only checked
  // row when the list holds it; when it does not, nothing is chosen.
  void ShowChosenSwitch();
  // The row of the chosen switch; -1 when the list does not hold it.
  [[nodiscard]] int ChosenRow() const;
  // Nothing is chosen.
  void ForgetChoice();
  [[nodiscard]] std::string ModuleString(UINT id) const;

  CTessmarWIZARD& sheet_;
  // The group box's caption font; it outlives the page's window.
  CFont captionFont_;
};

}  // namespace tessmar

// CTrafficDevSel: the first page of every feature wizard. It shows the
// console's map as a tree and, for the submap the user clicks, the submap's
// devices as a checked list (communities masked). On Next it checks the
// choice (at least one device, one device type, a type the feature serves)
// and stores the chosen devices as records in the sheet.
//
// A wizard with its own rules for the choice derives from the page and
// replaces OnWizardNext (and, for another device-type fill, FillDeviceTypes);
// the controls, the context, the record store and the page's message box are
// there for it.
//
// UI thread. The page does not own the record store; the store (the sheet)
// must outlive the page. One page per wizard run.
#pragma once

#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "framework/documents/device_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tree_ctrl.h"

namespace framework {

// Control ids of the feature wizards' device page. Every id the page uses is
// its deliverable's (WizardConstants: map tree, device list, group box,
// device-type combo); these are the feature wizards' tree and list.
inline constexpr UINT kMapTreeId = kFeatureMapTreeId;
inline constexpr UINT kDeviceListId = kFeatureDeviceListId;

class CTrafficDevSel : public CPropertyPage {
  DECLARE_DYNAMIC(CTrafficDevSel)
 public:
  CTrafficDevSel(const WizardContext& context, CDeviceRecordStore& records);
  ~CTrafficDevSel() override;

  // The submap whose devices are shown.
  long m_nCurrentSubmap = 0;
  // The last sort: column and direction (each header click flips it; the
  // first click sorts ascending).
  int m_nSortColumn = -1;
  bool m_bSortAscending = false;

  CButton m_groupBox;
  CTreeCtrl m_tree;
  CListCtrl m_deviceList;
  CComboBox m_deviceTypes;  // never shown: the device types the feature serves
  CImageList m_treeImages;
  CImageList m_headerImages;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Notifications of the map tree and the device list, found by the ids the
  // deliverable gives them; a derived page's message map is asked first.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnClickTree(NMHDR* header, LRESULT* result);
  void OnClickDeviceList(NMHDR* header, LRESULT* result);
  void OnKeyDownDeviceList(NMHDR* header, LRESULT* result);
  void OnColumnClickDeviceList(NMHDR* header, LRESULT* result);

  // Fills the map tree and the device-type combo (the device types the
  // deliverable's feature value offers). Runs in OnInitDialog.
  virtual void FillDeviceTypes();
  // A message box with string `stringId` of the deliverable and an OK button.
  void ShowMessage(UINT stringId);

  [[nodiscard]] const WizardContext& Context() const { return context_; }
  [[nodiscard]] CDeviceRecordStore& Records() { return records_; }

  DECLARE_MESSAGE_MAP()

 private:
  void InitDeviceListColumns();
  // Loads the devices of the tree's selected submap; `selectHost` then checks
  // the console's selected device.
  void LoadDeviceList(bool selectHost);
  void RefreshDeviceList() { LoadDeviceList(true); }
  void SelectHostDevice();
  void SetCaptionFont();

  WizardContext context_;
  CDeviceRecordStore& records_;
  // The group box's caption font; it outlives the page's window.
  CFont captionFont_;
};

}  // namespace framework

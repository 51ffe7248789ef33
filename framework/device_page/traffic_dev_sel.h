// CTrafficDevSel: the first page of every feature wizard. It shows the
// console's map as a tree and, for the submap the user clicks, the submap's
// devices as a checked list (communities masked). On Next it checks the
// choice (at least one device, one device type, a type the feature serves)
// and stores the chosen devices as records in the sheet.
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

// Control ids of the device page, the same in every deliverable (the group
// box and the device-type combo are the deliverable's own).
inline constexpr UINT kMapTreeId = 215;
inline constexpr UINT kDeviceListId = 216;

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

  void OnClickTree(NMHDR* header, LRESULT* result);
  void OnClickDeviceList(NMHDR* header, LRESULT* result);
  void OnKeyDownDeviceList(NMHDR* header, LRESULT* result);
  void OnColumnClickDeviceList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  void InitDeviceListColumns();
  void FillDeviceTypes();
  // Loads the devices of the tree's selected submap; `selectHost` then checks
  // the console's selected device.
  void LoadDeviceList(bool selectHost);
  void RefreshDeviceList() { LoadDeviceList(true); }
  void SelectHostDevice();
  void SetCaptionFont();
  void ShowMessage(UINT stringId);

  WizardContext context_;
  CDeviceRecordStore& records_;
  // The group box's caption font; it outlives the page's window.
  CFont captionFont_;
};

}  // namespace framework

// CFunctionCustomizationDlg: the Function Customization dialog. For the
// feature chosen in its Function list it shows every device type of the
// feature registry with the template it is mapped to, offers the templates
// (device types mapped to themselves) and the device types the console
// knows, and maps a device type to a template (Apply) or removes its mapping
// (Delete). Every change goes to the registry at once; nothing is shown when
// a write fails.
//
// UI thread. One dialog per command, run modally.
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_ctrl.h"

namespace tessmar {

// Dialog and control ids.
inline constexpr UINT kCustomizationDialog = 202;
inline constexpr int kSupportedDevicesId = 201;
inline constexpr int kTemplatesId = 202;
inline constexpr int kDeleteMappingId = 203;
inline constexpr int kApplyMappingId = 204;
inline constexpr int kRefreshMappingsId = 209;
inline constexpr int kTemplateListId = 221;
inline constexpr int kFunctionId = 245;

// Template list columns.
inline constexpr int kTemplateColumnType = 0;
inline constexpr int kTemplateColumnTemplate = 1;

inline constexpr UINT kDeleteTemplateMessage = 135;  // "Can't delete the developed templete !"

class CFunctionCustomizationDlg : public CDialog {
  DECLARE_DYNAMIC(CFunctionCustomizationDlg)
 public:
  // `resources`: the module's string tables and template.
  CFunctionCustomizationDlg(HINSTANCE resources, CWnd* parent = nullptr);
  ~CFunctionCustomizationDlg() override;

  // The feature registry value the dialog shows and edits ("TessmarExe" when
  // it opens).
  std::string m_strValueName;

  CComboBox m_function;
  CListCtrl m_templateList;
  CComboBox m_templates;
  CComboBox m_supportedDevices;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The lists filled for "TessmarExe"; the Function list without selection.
  BOOL OnInitDialog() override;

  void OnDelete();
  void OnApply();
  void OnSelEndOkSupportedDevice();
  void OnTemplateListClick(NMHDR* header, LRESULT* result);
  void OnRefresh();
  void OnSelEndOkFunction();

  DECLARE_MESSAGE_MAP()

 private:
  // The templates of the value: device types whose value names themselves.
  void FillTemplates();
  // Every device type with its value.
  void FillTemplateList();
  void FillSupportedDevices();
  // The selected texts of the device type and template combos; false when
  // either has no selection.
  bool ChosenMapping(std::string& deviceType, std::string& templateType) const;
  // The feature registry's subkey of `deviceType`.
  [[nodiscard]] std::string DeviceTypeKey(const std::string& deviceType) const;
  [[nodiscard]] std::string ModuleString(UINT id) const;

  HINSTANCE resources_;
};

}  // namespace tessmar

/*
 * Runs the Function Customization dialog over one feature registry value at a time, held in
 * m_strValueName: it starts at the binding wizard's value, and picking a Function entry switches
 * it through FunctionValueName. FillTemplates and FillTemplateList read the feature registry again
 * on every call, while the supported device combo is filled once from the device type registry.
 * Choosing a device type or clicking a list row sets the two combos, ChosenMapping reads them
 * back, and Apply or Delete writes the device type's subkey and then refills the list, so the list
 * shows what the registry holds after the write.
 */
#include "binding/customization_dialog.h"

#include "binding/customization_registry.h"
#include "binding/tessmar_wizard.h"
#include "framework/documents/console_settings.h"
#include "framework/documents/registry_text.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

// Root of the feature registry: DeviceTypeKey appends one device type name to it, and the value
// named m_strValueName under that subkey is the template the type is mapped to.
constexpr UINT kFeatureKeyString = 119;     // "Software\Ambrel\Function\DeviceType"
// Root that ReadSupportedDevices walks, two subkey levels deep, for the supported device combo.
constexpr UINT kDeviceTypeKeyString = 126;  // "Software\Ambrel\DeviceType"
constexpr UINT kTypeTitle = 111;
constexpr UINT kTemplateTitle = 134;
constexpr int kColumnWidth = 140;
constexpr DWORD kListStyles = LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

// The value name the dialog shows and edits until a Function entry is picked.
constexpr const char* kFirstValueName = "TessmarExe";
// Means no selection for SetCurSel, and search from the first entry for FindString and
// GetNextItem.
constexpr int kNone = -1;

}  // namespace

IMPLEMENT_DYNAMIC(CFunctionCustomizationDlg, CDialog)

BEGIN_MESSAGE_MAP(CFunctionCustomizationDlg, CDialog)
ON_BN_CLICKED(kDeleteMappingId, OnDelete)
ON_BN_CLICKED(kApplyMappingId, OnApply)
ON_CBN_SELENDOK(kSupportedDevicesId, OnSelEndOkSupportedDevice)
ON_NOTIFY(NM_CLICK, kTemplateListId, OnTemplateListClick)
ON_BN_CLICKED(kRefreshMappingsId, OnRefresh)
ON_CBN_SELENDOK(kFunctionId, OnSelEndOkFunction)
END_MESSAGE_MAP()

CFunctionCustomizationDlg::CFunctionCustomizationDlg(HINSTANCE resources, CWnd* parent)
    : CDialog(kCustomizationDialog, parent), resources_(resources) {
  SetTemplateInstance(resources);
}

CFunctionCustomizationDlg::~CFunctionCustomizationDlg() = default;

void CFunctionCustomizationDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kFunctionId, m_function);
  DDX_Control(dx, kTemplateListId, m_templateList);
  DDX_Control(dx, kTemplatesId, m_templates);
  DDX_Control(dx, kSupportedDevicesId, m_supportedDevices);
}

BOOL CFunctionCustomizationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadIcon(resources_, MAKEINTRESOURCE(kWizardIcon)), TRUE);
  m_templateList.SetExtendedStyle(m_templateList.GetExtendedStyle() | kListStyles);
  const platform::ui::ColumnLayout columns[] = {
      platform::ui::StringColumn(kTypeTitle, kColumnWidth),
      platform::ui::StringColumn(kTemplateTitle, kColumnWidth)};
  platform::ui::InsertColumns(m_templateList, columns, resources_);
  // Must be set before the three fills, because the template combo and the list are read with this
  // value name.
  m_strValueName = kFirstValueName;
  FillTemplates();
  FillSupportedDevices();
  FillTemplateList();
  return TRUE;
}

void CFunctionCustomizationDlg::FillTemplates() {
  m_templates.ResetContent();
  for (const framework::FeatureValue& type :
       framework::ReadFeatureValues(ModuleString(kFeatureKeyString), m_strValueName)) {
    // A template is a device type whose value names the type itself: for example, type "X" with
    // value "X" is offered as a template, while type "Y" with value "X" is only a mapping to it.
    if (type.value == type.deviceType)
      m_templates.AddString(type.deviceType);
  }
}

void CFunctionCustomizationDlg::FillTemplateList() {
  m_templateList.DeleteAllItems();
  for (const framework::FeatureValue& type :
       framework::ReadFeatureValues(ModuleString(kFeatureKeyString), m_strValueName)) {
    // Appending at the current count keeps the registry's order; the second column gets the type's
    // value, which is empty for a type with no mapping.
    const int row = m_templateList.InsertItem(m_templateList.GetItemCount(), type.deviceType, kText,
                                              kBackground);
    m_templateList.SetItemText(row, kTemplateColumnTemplate, type.value, kText, kBackground);
  }
}

void CFunctionCustomizationDlg::FillSupportedDevices() {
  m_supportedDevices.ResetContent();
  for (const std::string& device : ReadSupportedDevices(ModuleString(kDeviceTypeKeyString)))
    m_supportedDevices.AddString(device);
}

void CFunctionCustomizationDlg::OnSelEndOkFunction() {
  // With no selection the previous value name is kept, but both fills still run; the supported
  // devices are not refilled because they do not depend on the value name.
  const int chosen = m_function.GetCurSel();
  if (chosen >= 0)
    m_strValueName = FunctionValueName(chosen);
  FillTemplates();
  FillTemplateList();
}

void CFunctionCustomizationDlg::OnSelEndOkSupportedDevice() {
  const int chosen = m_supportedDevices.GetCurSel();
  if (chosen < 0)
    return;
  std::string deviceType;
  m_supportedDevices.GetLBText(chosen, deviceType);
  std::string value;
  // A name that cannot be a single subkey is not looked up, so it is treated like a type without a
  // mapping.
  if (IsDeviceTypeName(deviceType)) {
    const framework::ReadKey key(HKEY_CURRENT_USER, DeviceTypeKey(deviceType));
    value = framework::ReadTextValue(key, m_strValueName.c_str(), framework::kSettingTextRoom)
                .value_or(std::string());
  }
  // The type's current template becomes the combo's selection; an empty value clears the selection
  // instead of searching for an empty text.
  m_templates.SetCurSel(value.empty() ? kNone : m_templates.FindString(kNone, value));
}

// Copies the clicked row's device type and template into the two combos, so Apply and Delete then
// act on that row's mapping.
void CFunctionCustomizationDlg::OnTemplateListClick(NMHDR*, LRESULT* result) {
  const int row = m_templateList.GetNextItem(kNone, LVNI_SELECTED);
  if (row < 0)
    return;
  m_supportedDevices.SetCurSel(
      m_supportedDevices.FindString(kNone, m_templateList.GetItemText(row, kTemplateColumnType)));
  m_templates.SetCurSel(
      m_templates.FindString(kNone, m_templateList.GetItemText(row, kTemplateColumnTemplate)));
  *result = 0;
}

bool CFunctionCustomizationDlg::ChosenMapping(std::string& deviceType,
                                              std::string& templateType) const {
  const int type = m_supportedDevices.GetCurSel();
  const int chosenTemplate = m_templates.GetCurSel();
  if (type < 0 || chosenTemplate < 0)
    return false;
  m_supportedDevices.GetLBText(type, deviceType);
  m_templates.GetLBText(chosenTemplate, templateType);
  return true;
}

void CFunctionCustomizationDlg::OnApply() {
  std::string deviceType, templateType;
  // A type that cannot name one subkey is not written, as a failed write.
  if (!ChosenMapping(deviceType, templateType) || !IsDeviceTypeName(deviceType))
    return;
  const std::string key = DeviceTypeKey(deviceType);
  // A first write that fails (for example because the type has no subkey yet) makes the code
  // create the key and write once more; SetRegistryValue only opens existing keys.
  if (SetRegistryValue(HKEY_CURRENT_USER, key, REG_SZ, m_strValueName, templateType) == 0) {
    HKEY created = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &created, nullptr) == ERROR_SUCCESS) {
      RegCloseKey(created);
    }
    (void)SetRegistryValue(HKEY_CURRENT_USER, key, REG_SZ, m_strValueName, templateType);
  }
  FillTemplateList();
}

void CFunctionCustomizationDlg::OnDelete() {
  std::string deviceType, templateType;
  if (!ChosenMapping(deviceType, templateType) || !IsDeviceTypeName(deviceType))
    return;
  // A type mapped to itself is a template, and it is refused with a message instead of being
  // unmapped.
  if (deviceType == templateType) {
    AfxMessageBox(ModuleString(kDeleteTemplateMessage), MB_OK);
    return;
  }
  (void)SetRegistryValue(HKEY_CURRENT_USER, DeviceTypeKey(deviceType), REG_SZ, m_strValueName,
                         std::string());
  // The mapping is cleared by writing an empty text, not by removing the value, so the type stays
  // in the list with an empty template column.
  m_templates.SetCurSel(kNone);
  FillTemplateList();
}

// Reloads the list from the registry and clears both combos, so Apply and Delete need a fresh
// choice.
void CFunctionCustomizationDlg::OnRefresh() {
  FillTemplateList();
  m_supportedDevices.SetCurSel(kNone);
  m_templates.SetCurSel(kNone);
}

std::string CFunctionCustomizationDlg::DeviceTypeKey(const std::string& deviceType) const {
  // For example, device type "ABC" gives the feature key followed by "\ABC"; callers check
  // IsDeviceTypeName first so the result is exactly one level below.
  return ModuleString(kFeatureKeyString) + "\\" + deviceType;
}

std::string CFunctionCustomizationDlg::ModuleString(UINT id) const {
  // A missing string gives an empty text, so an absent key id reads as an empty key path.
  return platform::resources::FindString(resources_, id).value_or(std::string());
}

}  // namespace tessmar

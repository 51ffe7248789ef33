/*
 * Sets up the device-page tests: a resource script registered once as a module, two constant sets
 * that differ only in selection variant, a console with a map of five submaps and their served
 * device lists, and registry offers for two types. Run queues the test's script with the scripted
 * front end, then runs the wizard with a feature page that copies the sheet's records on each
 * activation. A test thus gets one entry per visit to the feature page. ServeDevices and
 * SelectInConsole change the console's data before a run.
 */
#include "framework/wizard/tests/wizard_fixture.h"

#include <filesystem>

#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/ui/property_sheet.h"
#include "platform/xml/dom.h"

namespace framework::testing_wizard {
namespace {

// The numbers in this script are the ids that MakeConstants names, so the two must change
// together.
constexpr const char* kScript = R"(# Test module
STRINGTABLE 1033
105 "Software\\Ambrel\\OrvexNMS\\Settings"
106 "Software\\Ambrel\\Function\\DeviceType"
110 "Haven't developed the  function for the device !"
111 "Please select the same device type!"
112 "Please select device!"
114 "Device ID"
115 "Device Name"
116 "Device Type   "
117 "Device IP"
118 "Port Number"
119 "Read Community "
120 "Write Community"
END
DIALOG 202 0 0 420 230
CAPTION "Test: Device List"
FONT 9 "Arial"
CONTROL TREE 215 "" 7 7 110 216 HASBUTTONS HASLINES LINESATROOT SHOWSELALWAYS TABSTOP
CONTROL GROUPBOX 232 "Device List" 123 3 290 220
CONTROL LISTCTRL 216 "" 129 14 278 203 REPORT SINGLESEL SHOWSELALWAYS TABSTOP
CONTROL COMBOBOX 207 "" 129 14 60 80 DROPDOWN SORT HIDDEN
END
DIALOG 201 0 0 420 230
CAPTION "Test Feature"
END
)";

// constexpr builds both constant sets at compile time, and the variant is their only difference.
constexpr WizardConstants MakeConstants(SelectionVariant variant) {
  return {.devicePageDialog = 202,
          .featurePageDialog = 201,
          .groupBox = 232,
          .hiddenDeviceTypeCombo = 207,
          .wizardIcon = 205,
          .treeBitmap = 206,
          .headerBitmap = 207,
          .settingsKeyString = 105,
          .featureRegistryKeyString = 106,
          .featureValueName = "TESTExe",
          .messageNoDevice = 112,
          .messageMixedTypes = 111,
          .messageTypeNotOffered = 110,
          .variant = variant,
          .columnStrings = {114, 115, 116, 117, 118, 119, 120},
          .sheetCaption = "Test Sheet"};
}

constexpr WizardConstants kVariantA = MakeConstants(SelectionVariant::kA);
constexpr WizardConstants kVariantB = MakeConstants(SelectionVariant::kB);

// Must equal string 106 of the script, the feature registry key the wizard reads, or offered types
// would not be found.
constexpr const char* kFeatureRegistry = "Software\\Ambrel\\Function\\DeviceType";

// The feature page of the test runs: Back and Finish, and a note of the
// sheet's records on every activation.
class RecordingFeaturePage : public CPropertyPage {
 public:
  // SetTemplateInstance makes the page load dialog 201 from the test module rather than the
  // current resource module.
  RecordingFeaturePage(const WizardContext& context, CTrafficWizard& sheet, Activations& seen)
      : CPropertyPage(context.constants->featurePageDialog), sheet_(sheet), seen_(seen) {
    SetTemplateInstance(context.resources);
  }

 protected:
  BOOL OnSetActive() override {
    sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // Only the first m_nRecordCount records are taken; with twelve rows checked in variant A that
    // is ten.
    seen_.emplace_back(sheet_.m_records.begin(), sheet_.m_records.begin() + sheet_.m_nRecordCount);
    return CPropertyPage::OnSetActive();
  }

 private:
  CTrafficWizard& sheet_;
  Activations& seen_;
};

// Each device becomes one DEVICEINFO entry named sw- plus its id, so id 10 is listed as sw-10.
std::string DeviceListXml(const std::vector<TestDevice>& devices) {
  std::string xml = "<DEVICELIST>";
  for (const TestDevice& d : devices) {
    const std::string id = std::to_string(d.id);
    xml += "<DEVICEINFO><ID>" + id + "</ID><NAME>sw-" + id + "</NAME><TYPE>" + d.type +
           "</TYPE><IP>" + d.ip + "</IP><GETCOMM>" + d.read + "</GETCOMM><SETCOMM>" + d.write +
           "</SETCOMM></DEVICEINFO>";
  }
  return xml + "</DEVICELIST>";
}

// Creates the type's key under the feature registry if needed and sets the test value name on it.
void OfferType(const std::string& type, const std::string& value) {
  HKEY key = nullptr;
  const std::string path = std::string(kFeatureRegistry) + "\\" + type;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating NUL.
  ASSERT_EQ(RegSetValueExA(key, "TESTExe", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

const WizardConstants& TestConstants(SelectionVariant variant) {
  return variant == SelectionVariant::kA ? kVariantA : kVariantB;
}

// The static is set on the first call only, so every run and both constant sets share one
// registered module.
HINSTANCE TestResources() {
  static const HINSTANCE instance =
      platform::resources::RegisterResourceModule("WizardTest", kScript);
  return instance;
}

// The caption path from the root through Campus to the submap, as tree clicks take it.
std::vector<std::string> SubmapPath(const std::string& submap) {
  return {kRootCaption, "Campus", submap};
}

// The settings directory comes before OfferType so the offers go to this test's registry, and
// workDir_ exists before the current directory moves into it.
void WizardTest::SetUp() {
  platform::registry::SetSettingsDirectory(settings_.Path());
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  ASSERT_TRUE(TestResources());
  inWorkDir_.emplace(workDir_.Path());
  OfferType("KVN4520", "KVN4520");
  OfferType("KRT4220", "");

  console::ConsoleData data;
  data.mapXml =
      "<Operation><PXS><Root ID=\"0\">"
      "<Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
      "<Submap ID=\"2\" Name=\"Building A\" Type=\"3\"/>"
      "<Submap ID=\"3\" Name=\"Big\" Type=\"3\"/>"
      "<Submap ID=\"4\" Name=\"Empty\" Type=\"3\"/>"
      "<Submap ID=\"5\" Name=\"Mixed\" Type=\"3\"/>"
      "<Submap ID=\"6\" Name=\"Unoffered\" Type=\"3\"/>"
      "</Domain></Root></PXS></Operation>";
  // Opening on Building A checks this device's row.
  data.selectedDeviceIp = "10.0.0.10";
  console_.emplace(std::move(data));
  ASSERT_TRUE(console_->Registered());

  // Id 0 is the root, which lists one device of its own.
  ServeDevices(0, {{200, "KVN4520", "10.0.0.200"}});
  ServeDevices(kBuildingA, {{10, "KVN4520", "10.0.0.10", "read-10", "write-10"},
                            {9, "KVN4520", "10.0.0.9", "read-9", "write-9"},
                            {100, "KVN4520", "10.0.0.100", "read-100", "write-100"}});
  std::vector<TestDevice> big;
  for (int n = 1; n <= 12; ++n)
    big.push_back({n, "KVN4520", "10.0.1." + std::to_string(n)});
  ServeDevices(kBig, big);
  // Mixed holds two spellings of one type; Unoffered holds the lowercase spelling and a type no
  // value offers.
  ServeDevices(kMixed, {{51, "KVN4520", "10.0.5.1"}, {52, "kvn4520", "10.0.5.2"}});
  ServeDevices(kUnoffered, {{61, "kvn4520", "10.0.6.1"}, {62, "KRT4220", "10.0.6.2"}});
}

void WizardTest::TearDown() {
  console_.reset();
  inWorkDir_.reset();
  (void)platform::xml::RevokeDomClass();
  platform::registry::SetSettingsDirectory("");
}

// The script is queued before the wizard runs, because the front end runs it when the modal loop
// starts.
Activations WizardTest::Run(SelectionVariant variant, LONG opened,
                            platform::ui::ScriptedFrontEnd::Script script) {
  Activations seen;
  ui_.ExpectModal(std::move(script));
  const WizardContext context{
      .constants = &TestConstants(variant), .resources = TestResources(), .openedSubmapId = opened};
  // seen is captured by reference; RunTrafficWizard destroys the wizard before it returns, so no
  // page outlives it.
  RunTrafficWizard(context, [&seen](const WizardContext& pageContext, CTrafficWizard& sheet) {
    return std::make_unique<RecordingFeaturePage>(pageContext, sheet, seen);
  });
  // A script still pending means the modal loop never started.
  EXPECT_EQ(ui_.PendingScripts(), 0u) << "the wizard did not run";
  return seen;
}

// Replaces any list served earlier for the same id.
void WizardTest::ServeDevices(LONG id, const std::vector<TestDevice>& devices) {
  const std::string xml = DeviceListXml(devices);
  console_->Update([&](console::ConsoleData& d) { d.deviceLists[id] = xml; });
}

// std::nullopt clears the selection, so no row starts checked.
void WizardTest::SelectInConsole(std::optional<std::string> ip) {
  console_->Update([&](console::ConsoleData& d) { d.selectedDeviceIp = std::move(ip); });
}

bool WizardTest::SavedDeviceListExists() const {
  return std::filesystem::exists(std::filesystem::path(workDir_.Path()) /
                                 "RListDeviceFromGroup.xml");
}

void WizardTest::ExpectNoUiErrors() const {
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace framework::testing_wizard

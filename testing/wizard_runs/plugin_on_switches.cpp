/*
 * Provides a test fixture that loads one feature plug-in module into a console host, with two
 * simulated switches of a chosen model, and provides helpers that drive the plug-in's wizard.
 * FeaturePlugIn looks up the module's file, class, registry value name and page caption by
 * deliverable name. SetUp redirects the working and settings directories, registers the DOM class,
 * offers the model in the registry, builds a console whose one submap lists both switches, and
 * registers the module. StartSwitches then picks a port free on both addresses and starts the
 * switches, and RunCommand runs the plug-in's command. The wizard helpers are meant for use in
 * order: choose both switches, reach the feature page, wait for its reads, then Apply and Finish.
 */
#include "testing/wizard_runs/plugin_on_switches.h"

#include "console/host/plugin_catalog.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "framework/feature_page/feature_apply_page.h"
#include "platform/registry/registry.h"
#include "platform/snmp/transport.h"
#include "platform/xml/dom.h"

namespace testing_wizard_runs {
namespace {

// These IDs also name the devices, as sw-61 and sw-62.
constexpr int kFirstDeviceId = 61;
constexpr int kSecondDeviceId = 62;

// Device(61, ip, model) yields one DEVICEINFO element with ID 61, name sw-61, the given type and
// IP, read community "public" and write community "private".
std::string Device(int id, const std::string& ip, const std::string& model) {
  const std::string n = std::to_string(id);
  return "<DEVICEINFO><ID>" + n + "</ID><NAME>sw-" + n + "</NAME><TYPE>" + model + "</TYPE><IP>" +
         ip + "</IP><GETCOMM>public</GETCOMM><SETCOMM>private</SETCOMM></DEVICEINFO>";
}

using platform::com::MakeGuid;

// The feature plug-in modules: file, class, the value that offers a model to
// them, and their feature page's caption.
struct FeatureModule {
  std::string_view deliverable;
  const char* moduleFile;
  CLSID clsid;
  const char* featureValueName;
  const char* pageCaption;
};

// featureValueName is the registry value that OfferModel writes under the model's key, and
// pageCaption is the caption that OpenFeaturePage expects after the device page.
constexpr FeatureModule kFeatureModules[] = {
    {"Mervel", "Mervel.so", MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}"), "TRAFFICExe",
     "Traffic Segmentation"},
    {"Solvane", "Solvane.so", MakeGuid("{46699988-EBF3-4146-934F-6280EB6E62FA}"), "SolvaneExe",
     "Add Guest VLAN"},
    {"Wentar", "Wentar.so", MakeGuid("{E8895C36-39F9-4023-AB4E-F14E3938E4B6}"), "DHCPExe",
     "DHCP Server Screening"},
    {"MAC", "MAC.so", MakeGuid("{3CD07D28-C9D3-478D-80E9-2EEE6E3E7508}"), "MBAExe", "MAC Settings"},
    {"Ondrel", "Ondrel.so", MakeGuid("{9AD33788-6C8A-470F-8892-3681D1BB5194}"), "BROADSTORMExe",
     "Broadcast Storm Control"},
    {"Kastrin", "Kastrin.so", MakeGuid("{9B8CE39D-F4CE-4016-AC6B-742698186637}"), "LoopBDExe",
     "Loopback Detection Settings"},
    {"Velloc", "Velloc.so", MakeGuid("{7A3A01BD-3DB5-443F-A549-5FBE439C42B7}"), "VELLOCExe",
     "Port Security Settings"},
    // The binding wizard: one switch, and Apply to Switch on its last page.
    {"Tessmar", "Tessmar.so", MakeGuid("{8B76B537-A232-491C-AD04-8AA0CE71EF4B}"), "TessmarExe",
     "Global Parameter Settings"},
    // The ACL wizard (its rule page's caption).
    {"Corvane", "Corvane.so", MakeGuid("{6E0B0993-B31A-45E4-A308-7DBDA91F9D43}"), "ACLExe",
     "Add Rule: Rule Detail"},
};

// The most pages a wizard has.
constexpr int kMostPages = 8;

// Every switch took the requests but the refusing one.
constexpr const char* kFirstSwitchResult = "Succeed";
// The progress bar position expected once Apply has finished.
constexpr int kProgressDone = 100;

}  // namespace

// A linear search by deliverable name. An unknown name records a non-fatal failure and returns
// empty module data, a zeroed class ID and the given model, so the test goes on.
PlugInUnderTest FeaturePlugIn(std::string_view deliverable, const char* model) {
  for (const FeatureModule& module : kFeatureModules) {
    if (module.deliverable == deliverable) {
      return {.moduleFile = module.moduleFile,
              .clsid = module.clsid,
              .featureValueName = module.featureValueName,
              .model = model,
              .pageCaption = module.pageCaption};
    }
  }
  ADD_FAILURE() << "no feature module " << deliverable;
  return {.moduleFile = "", .clsid = {}, .featureValueName = "", .model = model, .pageCaption = ""};
}

PlugInOnSwitchesTest::PlugInOnSwitchesTest(const PlugInUnderTest& plugIn) : plugIn_(plugIn) {}

bool PlugInOnSwitchesTest::NextToPage(platform::ui::ModalDriver& run, const std::string& caption) {
  // Next is pressed at most kMostPages times, stopping early once the caption matches or a press
  // fails. A target two pages ahead takes two presses.
  for (int step = 0; step < kMostPages && run.PageCaption() != caption; ++step) {
    if (!run.PressNext())
      break;
  }
  // This is checked again because the loop can also end on the page limit or on a failed press.
  if (run.PageCaption() != caption) {
    ADD_FAILURE() << "Next never reached \"" << caption << "\"";
    return false;
  }
  return true;
}

// Delegates to the constructor that takes PlugInUnderTest, after looking the module up.
PlugInOnSwitchesTest::PlugInOnSwitchesTest(std::string_view deliverable, const char* model)
    : PlugInOnSwitchesTest(FeaturePlugIn(deliverable, model)) {}

PlugInOnSwitchesTest::~PlugInOnSwitchesTest() = default;

void PlugInOnSwitchesTest::SetUp() {
  // Both directories are set before OfferModel writes the registry key and before the console is
  // built.
  inWorkDir_.emplace(workDir_.Path());
  platform::registry::SetSettingsDirectory(settings_.Path());
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  OfferModel();
  console::ConsoleData data;
  // The map holds one domain, ID 1, with one submap, ID 2. The device list for kSubmap names both
  // switches, and the first switch is the selected device.
  data.mapXml =
      "<Operation><PXS><Root ID=\"0\"><Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
      "<Submap ID=\"2\" Name=\"Lab\" Type=\"3\"/></Domain></Root></PXS></Operation>";
  data.deviceLists[kSubmap] = "<DEVICELIST>" + Device(kFirstDeviceId, kFirstIp, plugIn_.model) +
                              Device(kSecondDeviceId, kSecondIp, plugIn_.model) + "</DEVICELIST>";
  data.selectedDeviceIp = kFirstIp;
  console_.emplace(std::move(data));
  ASSERT_TRUE(console_->Registered());
  // The module path is the plug-in directory, a slash and the module file.
  ASSERT_EQ(console::RegisterPlugInModule(std::string(ORVEX_PLUGIN_DIR) + "/" + plugIn_.moduleFile),
            S_OK);
}

void PlugInOnSwitchesTest::TearDown() {
  // Teardown runs in reverse order of setup: the switches stop first, then the SNMP port is reset
  // to 0, the console is released, the DOM class is revoked and both directories are restored.
  first_.reset();
  second_.reset();
  platform::snmp::SetAgentPort(0);
  console_.reset();
  (void)platform::xml::RevokeDomClass();
  platform::registry::SetSettingsDirectory("");
  inWorkDir_.reset();
}

void PlugInOnSwitchesTest::OfferModel() {
  HKEY key = nullptr;
  const std::string model = plugIn_.model;
  const std::string path = "Software\\Ambrel\\Function\\DeviceType\\" + model;
  // Creates or opens the model's key under the current user's DeviceType branch.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The data is the model string with its terminating NUL. "KVN4420-10" is written as 11 bytes.
  ASSERT_EQ(RegSetValueExA(key, plugIn_.featureValueName, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(model.c_str()),
                           static_cast<DWORD>(model.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::string PlugInOnSwitchesTest::FixturePath() const {
  return testing_switches::FixturePath(plugIn_.model);
}

bool PlugInOnSwitchesTest::StartSwitches(const std::vector<std::string>& refusedOids,
                                         const testing_switches::SwitchOptions& firstOptions) {
  // The first switch takes firstOptions, and only the second refuses `refusedOids`, which is why
  // the first switch's result is expected to be "Succeed".
  return StartSwitchesWith(firstOptions,
                           testing_switches::SwitchOptions{.refusedOids = refusedOids});
}

bool PlugInOnSwitchesTest::StartSwitchesWith(const testing_switches::SwitchOptions& firstOptions,
                                             const testing_switches::SwitchOptions& secondOptions) {
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirstIp, kSecondIp});
  // FreeSwitchPort returns 0 when no port is free on both addresses.
  if (port == 0) {
    ADD_FAILURE() << "no port is free on " << kFirstIp << " and " << kSecondIp;
    return false;
  }
  platform::snmp::SetAgentPort(port);
  first_.emplace(kFirstIp, port, FixturePath(), firstOptions);
  second_.emplace(kSecondIp, port, FixturePath(), secondOptions);
  // Both switches' errors are reported before the combined result is returned.
  if (!first_->ok())
    ADD_FAILURE() << first_->error();
  if (!second_->ok())
    ADD_FAILURE() << second_->error();
  return first_->ok() && second_->ok();
}

HRESULT PlugInOnSwitchesTest::RunCommand() {
  // Errors that the UI collected during the run become non-fatal failures, and the command's
  // result is returned regardless.
  const HRESULT result = console::RunCommand(plugIn_.clsid, kSubmap);
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
  return result;
}

void PlugInOnSwitchesTest::ChooseBothSwitches(platform::ui::ModalDriver& run) {
  constexpr int kDeviceList = framework::kDeviceListId;
  ASSERT_EQ(run.ListRows(kDeviceList).size(), 2u);
  // Clicking row 1 alone must leave both rows checked, so row 0, the selected device, is expected
  // to be checked already.
  ASSERT_TRUE(run.ClickListCheckBox(kDeviceList, 1));
  ASSERT_EQ(run.ListChecks(kDeviceList), (std::vector<bool>{true, true}));
  ASSERT_TRUE(run.PressNext());
}

bool PlugInOnSwitchesTest::OpenFeaturePage(platform::ui::ModalDriver& run) const {
  ChooseBothSwitches(run);
  // An ASSERT inside ChooseBothSwitches returns only from that function, so the failure is
  // detected here.
  if (::testing::Test::HasFatalFailure())
    return false;
  // The ASSERT sits in a lambda because ASSERT needs a function returning void, while this one
  // returns bool.
  [&] { ASSERT_EQ(run.PageCaption(), plugIn_.pageCaption); }();
  return !::testing::Test::HasFatalFailure();
}

bool PlugInOnSwitchesTest::WaitUntilPageRead(platform::ui::ModalDriver& run) {
  // What is shown may be complete before the readers' ends have arrived.
  const auto* page = dynamic_cast<const framework::CFeatureApplyPage*>(run.ActivePage());
  return page != nullptr && run.WaitUntil([&] { return !page->IsReading(); });
}

void PlugInOnSwitchesTest::ApplyAndFinish(platform::ui::ModalDriver& run, int statusListId,
                                          const char* secondResult) const {
  // The page's reads must end before Apply, so that the status list shows the first switch as
  // "Succeed" and the second with `secondResult`.
  ASSERT_TRUE(WaitUntilPageRead(run));
  ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
  const std::string model = plugIn_.model;
  EXPECT_EQ(run.ListRows(statusListId),
            (std::vector<std::vector<std::string>>{{kFirstIp, model, kFirstSwitchResult},
                                                   {kSecondIp, model, secondResult}}));
  EXPECT_EQ(run.ControlAs<CProgressCtrl>(framework::kProgressBarId)->GetPos(), kProgressDone);
  EXPECT_TRUE(run.PressFinish());
}

}  // namespace testing_wizard_runs

#include "testing/wizard_runs/plugin_on_switches.h"

#include "console/host/plugin_catalog.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/registry/registry.h"
#include "platform/snmp/transport.h"
#include "platform/xml/dom.h"

namespace testing_wizards {
namespace {

constexpr int kFirstDeviceId = 61;
constexpr int kSecondDeviceId = 62;

std::string Device(int id, const std::string& ip, const std::string& model) {
  const std::string n = std::to_string(id);
  return "<DEVICEINFO><ID>" + n + "</ID><NAME>sw-" + n + "</NAME><TYPE>" + model + "</TYPE><IP>" +
         ip + "</IP><GETCOMM>public</GETCOMM><SETCOMM>private</SETCOMM></DEVICEINFO>";
}

}  // namespace

PlugInOnSwitchesTest::PlugInOnSwitchesTest(const PlugInUnderTest& plugIn) : plugIn_(plugIn) {}

PlugInOnSwitchesTest::~PlugInOnSwitchesTest() = default;

void PlugInOnSwitchesTest::SetUp() {
  inWorkDir_.emplace(workDir_.Path());
  platform::registry::SetSettingsDirectory(settings_.Path());
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  OfferModel();
  console::ConsoleData data;
  data.mapXml =
      "<Operation><PXS><Root ID=\"0\"><Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
      "<Submap ID=\"2\" Name=\"Lab\" Type=\"3\"/></Domain></Root></PXS></Operation>";
  data.deviceLists[kSubmap] = "<DEVICELIST>" + Device(kFirstDeviceId, kFirstIp, plugIn_.model) +
                              Device(kSecondDeviceId, kSecondIp, plugIn_.model) + "</DEVICELIST>";
  data.selectedDeviceIp = kFirstIp;
  console_.emplace(std::move(data));
  ASSERT_TRUE(console_->Registered());
  ASSERT_EQ(console::RegisterPlugInModule(std::string(ORVEX_PLUGIN_DIR) + "/" + plugIn_.moduleFile),
            S_OK);
}

void PlugInOnSwitchesTest::TearDown() {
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
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, plugIn_.featureValueName, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(model.c_str()),
                           static_cast<DWORD>(model.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::string PlugInOnSwitchesTest::FixturePath() const {
  return testing_switches::FixturePath(plugIn_.model);
}

bool PlugInOnSwitchesTest::StartSwitches(const std::vector<std::string>& refusedOids) {
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirstIp, kSecondIp});
  if (port == 0) {
    ADD_FAILURE() << "no port is free on " << kFirstIp << " and " << kSecondIp;
    return false;
  }
  platform::snmp::SetAgentPort(port);
  first_.emplace(kFirstIp, port, FixturePath());
  second_.emplace(kSecondIp, port, FixturePath(),
                  testing_switches::SwitchOptions{.refusedOids = refusedOids});
  if (!first_->ok())
    ADD_FAILURE() << first_->error();
  if (!second_->ok())
    ADD_FAILURE() << second_->error();
  return first_->ok() && second_->ok();
}

HRESULT PlugInOnSwitchesTest::RunCommand() {
  const HRESULT result = console::RunCommand(plugIn_.clsid, kSubmap);
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
  return result;
}

void PlugInOnSwitchesTest::ChooseBothSwitches(platform::ui::ModalDriver& run) {
  constexpr int kDeviceList = framework::kDeviceListId;
  ASSERT_EQ(run.ListRows(kDeviceList).size(), 2u);
  ASSERT_TRUE(run.ClickListCheckBox(kDeviceList, 1));
  ASSERT_EQ(run.ListChecks(kDeviceList), (std::vector<bool>{true, true}));
  ASSERT_TRUE(run.PressNext());
}

}  // namespace testing_wizards

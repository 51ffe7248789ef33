#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace console {
namespace {

using platform::com::ComPtr;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own settings directory, so registry entries written by plug-in
    // announcements do not carry over between tests.
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  }
  void TearDown() override {
    EXPECT_EQ(platform::xml::RevokeDomClass(), S_OK);
    platform::registry::SetSettingsDirectory("");
  }

  // A load failure becomes a test failure carrying the loader's message. An empty ConsoleData is
  // returned so the test can keep running.
  static ConsoleData Demo() {
    std::string error;
    auto data = LoadConsoleData(ORVEX_DEMO_DATA_DIR, error);
    EXPECT_TRUE(data) << error;
    return data ? *data : ConsoleData{};
  }

  testing_support::TempDir settings_;
};

std::string Xml(IXMLDOMDocument* document) {
  std::string xml;
  EXPECT_EQ(document->get_xml(&xml), S_OK);
  return xml;
}

TEST_F(ConsoleTest, DemoDataHoldsTheMapTheSubmapsAndTheSelection) {
  const ConsoleData data = Demo();
  EXPECT_NE(data.mapXml.find("<Root ID=\"0\">"), std::string::npos);
  EXPECT_EQ(data.deviceLists.size(), 2u);
  EXPECT_TRUE(data.deviceLists.count(2));
  EXPECT_EQ(data.currentId, 0);
  EXPECT_EQ(data.mapStatus, 1);
  EXPECT_EQ(data.selectedDeviceIp, "127.0.0.11");
  EXPECT_EQ(data.errorTexts.at(2), "The map database is not available.");

  std::string error;
  // The fresh settings directory has no map.xml, so the load fails and the error names that file.
  EXPECT_FALSE(LoadConsoleData(settings_.Path(), error));
  EXPECT_NE(error.find("map.xml"), std::string::npos);
}

TEST_F(ConsoleTest, ComponentsServeTheDataToPlugInsByClassId) {
  ConsoleServicesHost host(Demo());
  ASSERT_TRUE(host.Registered());

  ComPtr<IConsoleServices> services;
  ASSERT_EQ(CoCreateInstance(CLSID_ConsoleServices, nullptr, kConsoleServicesContext,
                             IID_IConsoleServices, services.PutVoid()),
            S_OK);
  // Starts at -1 so the check proves GetCurrentId wrote 0.
  LONG id = -1;
  EXPECT_EQ(services->GetCurrentId(&id), S_OK);
  EXPECT_EQ(id, 0);
  std::string text;
  EXPECT_EQ(services->GetErrorText(3, &text), S_OK);
  EXPECT_EQ(text, "The map is being edited by another user.");
  // Preset so the second call can show that losing the selection leaves the text alone.
  std::string ip = "unchanged";
  LONG found = 0;
  EXPECT_EQ(services->GetSelectedDeviceIp(&ip, &found), S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(ip, "127.0.0.11");
  // The same component object sees the change without being created again.
  host.Update([](ConsoleData& d) { d.selectedDeviceIp.reset(); });
  ip = "unchanged";
  EXPECT_EQ(services->GetSelectedDeviceIp(&ip, &found), S_OK);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ip, "unchanged") << "no text without a selection";

  ComPtr<IMapService> map;
  ASSERT_EQ(CoCreateInstance(CLSID_MapService, nullptr, kMapServiceContext, IID_IMapService,
                             map.PutVoid()),
            S_OK);
  ComPtr<IXMLDOMDocument> document;
  // Passes the id from GetCurrentId as a plug-in would, though the map service does not use it.
  ASSERT_EQ(map->GetMapXml(document.Put(), id), S_OK);
  EXPECT_NE(Xml(document.Get()).find("Building B"), std::string::npos);
  // Status 2 lies outside 0 and 1, so it is an error code that GetErrorText can look up.
  host.Update([](ConsoleData& d) { d.mapStatus = 2; });
  LONG status = 0;
  EXPECT_EQ(map->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 2);

  ComPtr<IDeviceListService> devices;
  ASSERT_EQ(CoCreateInstance(CLSID_DeviceListService, nullptr, kDeviceListServiceContext,
                             IID_IDeviceListService, devices.PutVoid()),
            S_OK);
  ASSERT_EQ(devices->GetSubmapDevices(3, document.Put()), S_OK);
  EXPECT_NE(Xml(document.Get()).find("lab-2"), std::string::npos);
  ASSERT_EQ(devices->QuerySubmapDevices(2, document.Put()), S_OK);
  EXPECT_NE(Xml(document.Get()).find("core-1"), std::string::npos);
  // Submap 99 has no file in the demo data, so the fallback empty list is served and yields zero
  // DEVICEINFO rows.
  ASSERT_EQ(devices->GetSubmapDevices(99, document.Put()), S_OK);
  ComPtr<IXMLDOMNodeList> rows;
  ASSERT_EQ(document->selectNodes("/DEVICELIST/DEVICEINFO", rows.Put()), S_OK);
  LONG length = -1;
  EXPECT_EQ(rows->get_length(&length), S_OK);
  EXPECT_EQ(length, 0) << "an unknown submap has an empty device list";
}

TEST_F(ConsoleTest, ComponentsAreGoneWithTheHost) {
  { ConsoleServicesHost host(Demo()); }
  ComPtr<IConsoleServices> services;
  EXPECT_EQ(CoCreateInstance(CLSID_ConsoleServices, nullptr, kConsoleServicesContext,
                             IID_IConsoleServices, services.PutVoid()),
            REGDB_E_CLASSNOTREG);
}

TEST_F(ConsoleTest, HostRegistersAFolderListsTheCommandsAndRunsOne) {
  ConsoleServicesHost host(Demo());
  // The host must be alive during registration, because the announcements counted below reach it
  // through ConsoleServices.
  const auto results = RegisterPlugInFolder(ORVEX_PLUGIN_DIR);
  ASSERT_EQ(results.size(), 9u) << "seven feature modules, Tessmar and Corvane";
  for (const auto& r : results)
    EXPECT_EQ(r.result, S_OK) << r.file;
  EXPECT_EQ(host.Announcements().size(), 11u) << "Tessmar and Corvane announce two classes each";

  // One command is expected per announced class, eleven in all.
  const auto commands = ListCommands();
  ASSERT_EQ(commands.size(), 11u);
  bool sawMervel = false;
  std::vector<std::string> tessmar;
  for (const auto& c : commands) {
    EXPECT_EQ(c.status, S_OK) << c.progId;
    // The RADIUS web page is in the user management menu.
    EXPECT_EQ(c.menuPath, c.progId.starts_with("OrvexLib.CCorvane.")
                              ? "&UserMgr"
                              : "&Plug-In/&Zibe Console Plug-In");
    if (c.progId == "OrvexLib.CTraffic.1") {
      sawMervel = true;
      EXPECT_EQ(c.menuText, "&Traffic Segmentation...");
      EXPECT_EQ(c.description,
                "Configure Traffic Manager that can receive the traffic event  from the device");
      // The command may leave working files in the current directory.
      testing_support::TempDir workDir;
      testing_support::CurrentDirectory inWorkDir(workDir.Path());
      // Submap 2 is one for which the demo data holds a device list.
      EXPECT_EQ(RunCommand(c.clsid, 2), E_NOTIMPL) << "the command ran";
    }
    if (c.progId.starts_with("OrvexLib.CTessmar")) {
      tessmar.push_back(c.menuText + " | " + c.description);
      testing_support::TempDir workDir;
      testing_support::CurrentDirectory inWorkDir(workDir.Path());
      EXPECT_EQ(RunCommand(c.clsid, 2), E_NOTIMPL) << c.progId;
    }
  }
  EXPECT_TRUE(sawMervel);
  // Sorted, because the order of the listed commands is not fixed by this test.
  std::sort(tessmar.begin(), tessmar.end());
  EXPECT_EQ(tessmar, (std::vector<std::string>{
                         "&Tessmar... | Configure IP & MAC & Port binding\nTessmar",
                         "Function &Customization... | Customization device Tessmar\nTessmar "
                         "Customization"}));
}

TEST_F(ConsoleTest, AFolderWithAForeignFileReportsIt) {
  testing_support::TempDir folder;
  // A file with a .so name that cannot be loaded is reported with CO_E_DLLNOTFOUND rather than
  // skipped.
  std::ofstream(folder.Path() + "/broken.so") << "not a module";
  const auto results = RegisterPlugInFolder(folder.Path());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, CO_E_DLLNOTFOUND);
  // A missing folder yields no results instead of an error entry.
  EXPECT_TRUE(RegisterPlugInFolder(folder.Path() + "/absent").empty());
}

// Covers one mark, several marks, an escaped "&&", a lone trailing "&" and empty text.
TEST(MenuCaption, DropsAccessKeyMarks) {
  const struct {
    const char* text;
    const char* caption;
  } cases[] = {{"&Traffic Segmentation...", "Traffic Segmentation..."},
               {"&Plug-In/&Zibe Console Plug-In", "Plug-In/Zibe Console Plug-In"},
               {"Save && Exit", "Save & Exit"},
               {"Trailing&", "Trailing"},
               {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(MenuCaption(c.text), c.caption) << c.text;
}

}  // namespace
}  // namespace console

/*
 * Sets up and tears down the fixture that runs the binding wizard in this process. SetUp installs
 * a transport over the in-memory agent, points settings at a temporary directory, registers the
 * DOM class and the embedded resource module, and enters a temporary working directory. It then
 * writes the feature registry entries and starts the console host with a two-submap map. Run hands
 * a script to the scripted front end, runs the wizard once and reports the front end's new errors
 * as failures. The navigation helpers press Next and Back through the pages, waiting on the
 * binding table page while it reads. TearDown first waits for reader threads, then releases what
 * SetUp took, console first and transport last.
 */
#include "binding/tests/tessmar_fixture.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "binding/binding_files.h"
#include "binding/binding_step.h"
#include "binding/device_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tessmar_commands.h"
#include "binding/tessmar_wizard.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "platform/xml/dom.h"
#include "testing/switches/simulated_switch.h"

// The module's resource script, embedded in the test binary.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

namespace tessmar {

// Declared in namespace tessmar, beside BindingEntry, so googletest finds it through
// argument-dependent lookup when printing a failed comparison.
void PrintTo(const BindingEntry& entry, std::ostream* out) {
  *out << "{" << entry.ip << " " << entry.mac << " " << entry.port << " " << entry.status << " "
       << entry.mode << "}";
}

}  // namespace tessmar

namespace tessmar::tests {
namespace {

constexpr const char* kFeatureRegistry = "Software\\Ambrel\\Function\\DeviceType";

// Each device becomes one DEVICEINFO element named "sw-<id>" with read community "public" and
// write community "private"; an empty list gives only the DEVICELIST tags.
std::string DeviceListXml(const std::vector<TestDevice>& devices) {
  std::string xml = "<DEVICELIST>";
  for (const TestDevice& d : devices) {
    const std::string id = std::to_string(d.id);
    xml += "<DEVICEINFO><ID>" + id + "</ID><NAME>sw-" + id + "</NAME><TYPE>" + d.type +
           "</TYPE><IP>" + d.ip +
           "</IP><GETCOMM>public</GETCOMM><SETCOMM>private</SETCOMM>"
           "</DEVICEINFO>";
  }
  return xml + "</DEVICELIST>";
}

}  // namespace

// The function-local static registers the embedded script once per process, on the first call;
// every later call and test gets the same handle.
HINSTANCE TessmarResources() {
  static const HINSTANCE instance = platform::resources::RegisterResourceModule(
      "TessmarTest", std::string_view(reinterpret_cast<const char*>(kModuleResourceScript),
                                      kModuleResourceScriptSize));
  return instance;
}

// An id missing from the string table gives an empty string, not a failure.
std::string TessmarString(UINT id) {
  return platform::resources::FindString(TessmarResources(), id).value_or(std::string());
}

std::vector<std::string> SubmapPath(const std::string& submap) {
  return {"0", "Campus", submap};
}

// The length written is size + 1 so the terminating NUL is stored, as REG_SZ expects; "" is
// written as that NUL alone.
void OfferType(const std::string& type, const std::string& value) {
  HKEY key = nullptr;
  const std::string path = std::string(kFeatureRegistry) + "\\" + type;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValueExA(key, "TessmarExe", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1)),
      ERROR_SUCCESS);
  RegCloseKey(key);
}

void TessmarWizardTest::SetUp() {
  transport_.emplace(agent_);
  platform::registry::SetSettingsDirectory(settings_.Path());
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  ASSERT_TRUE(TessmarResources());
  inWorkDir_.emplace(workDir_.Path());
  OfferType("KVN4420-10", "KVN4420-10");
  OfferType("KRT4220", "KRT4220");
  // Registered with an empty value, so Office's KRT4110 appears in the map but is not offered.
  OfferType("KRT4110", "");

  console::ConsoleData data;
  data.mapXml =
      "<Operation><PXS><Root ID=\"0\"><Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
      "<Submap ID=\"2\" Name=\"Lab\" Type=\"3\"/><Submap ID=\"3\" Name=\"Office\" Type=\"3\"/>"
      "</Domain></Root></PXS></Operation>";
  data.deviceLists[kLab] =
      DeviceListXml({{1, "KVN4420-10", "10.0.0.1"}, {2, "KRT4220", "10.0.0.2"}});
  data.deviceLists[kOffice] =
      DeviceListXml({{3, "kvn4420-10", "10.0.0.3"}, {4, "KRT4110", "10.0.0.4"}});
  data.selectedDeviceIp = "10.0.0.1";
  console_.emplace(std::move(data));
  ASSERT_TRUE(console_->Registered());
}

void TessmarWizardTest::TearDown() {
  // A superseded reader ends on its own; none may reach the next test's
  // switches.
  EXPECT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit))
      << "a reader thread outlived its test";
  console_.reset();
  EXPECT_EQ(platform::xml::RevokeDomClass(), S_OK);
  platform::registry::SetSettingsDirectory("");
  inWorkDir_.reset();
  transport_.reset();
}

// reportedErrors_ survives across calls, so a second Run in one test reports only the errors added
// since the first.
void TessmarWizardTest::Run(LONG opened, platform::ui::ScriptedFrontEnd::Script script) {
  ui_.ExpectModal(std::move(script));
  RunTessmarWizard({.resources = TessmarResources(), .openedSubmapId = opened, .state = &state_});
  for (; reportedErrors_ < ui_.Errors().size(); ++reportedErrors_)
    ADD_FAILURE() << ui_.Errors()[reportedErrors_];
}

// Replaces only submap `id`'s list; the other submaps keep theirs.
void TessmarWizardTest::ServeDevices(LONG id, const std::vector<TestDevice>& devices) {
  console_->Update(
      [&](console::ConsoleData& data) { data.deviceLists[id] = DeviceListXml(devices); });
}

}  // namespace tessmar::tests

namespace tessmar::tests {

// A null sheet throws std::logic_error; a sheet of another class makes the reference dynamic_cast
// throw std::bad_cast.
CTessmarWIZARD& Sheet(ModalDriver& run) {
  CPropertySheet* sheet = run.Sheet();
  if (sheet == nullptr)
    throw std::logic_error("the run shows no wizard");
  return dynamic_cast<CTessmarWIZARD&>(*sheet);
}

platform::snmp::MemorySwitch& TessmarWizardTest::AddSwitch(const std::string& ip,
                                                           const std::string& model) {
  platform::snmp::MemorySwitch& added = agent_->AddSwitch(ip);
  EXPECT_TRUE(added.Load(testing_switches::FixturePath(model))) << added.error();
  return added;
}

// emplace destroys the transport in place before installing the new one; the bending transport
// wraps agent_, so switches added before or after stay reachable, and the returned pointer is
// shared with the transport for the test to bend.
std::shared_ptr<BendingTransport> TessmarWizardTest::AnswerThroughBending() {
  const auto bending = std::make_shared<BendingTransport>(agent_);
  transport_.emplace(bending);
  return bending;
}

// Each pass must move exactly one page. From page 0 to kGlobalPage (4) that is four Nexts, waiting
// once on page 2. Already at or past `index`, nothing is pressed and the result is ActiveIndex()
// == index, with no failure added.
bool TessmarWizardTest::NextTo(ModalDriver& run, int index) {
  while (run.ActiveIndex() < index) {
    const int before = run.ActiveIndex();
    // The binding table page goes on once its reads have ended.
    if (const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage())) {
      if (!WaitForBindingPage(run, *page))
        return false;
    }
    if (!run.PressNext() || run.ActiveIndex() != before + 1) {
      ADD_FAILURE() << "Next from page " << before << " did not move on";
      return false;
    }
  }
  return run.ActiveIndex() == index;
}

bool TessmarWizardTest::WaitForBindingPage(ModalDriver& run, const CTessmarSTEP3& page) {
  if (run.WaitUntil([&] { return !page.IsReading(); }))
    return true;
  ADD_FAILURE() << "the binding table page still reads the switch";
  return false;
}

// Any mode other than kAutoScan or kManually selects Scan Mode. The first Next leaves the device
// page for the survey mode page; the second shows the binding table page.
CTessmarSTEP3* TessmarWizardTest::OpenBindingPage(ModalDriver& run, int mode, const char* from,
                                                  const char* to, bool waitForReaders) {
  if (!run.PressNext())
    return nullptr;
  const int radio = mode == kAutoScan ? kAutoScanId : mode == kManually ? kManuallyId : kScanModeId;
  EXPECT_TRUE(run.ClickButton(radio));
  if (from) {
    EXPECT_TRUE(run.TypeText(kFromIpId, from));
    EXPECT_TRUE(run.TypeText(kToIpId, to));
  }
  if (!run.PressNext())
    return nullptr;
  auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
  EXPECT_NE(page, nullptr);
  if (page && waitForReaders) {
    EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
  }
  return page;
}

// Two Backs lead from the binding table page to the device page; column 1 of row `device` is
// clicked. && stops at the first failing step, and no failure is added here.
bool TessmarWizardTest::ShowTheBindingPageFor(ModalDriver& run, int device) {
  return run.PressBack() && run.PressBack() && run.ClickListCell(kDeviceListId, device, 1) &&
         run.PressNext() && run.PressNext();
}

}  // namespace tessmar::tests

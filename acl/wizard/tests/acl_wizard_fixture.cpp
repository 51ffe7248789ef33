#include "acl/wizard/tests/acl_wizard_fixture.h"

#include <algorithm>

#include "acl/wizard/acl_command.h"
#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/corvane_constants.h"
#include "acl/wizard/modify_rule_step.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/snmp/network_transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "platform/xml/dom.h"

// Corvane's resource script, embedded in the test.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

namespace corvane::tests {
namespace {

// Each device type is a subkey of this key under HKEY_CURRENT_USER, holding an ACLExe text value
// that SetUp writes.
constexpr const char* kFeatureRegistry = "Software\\Ambrel\\Function\\DeviceType";

struct TestDevice {
  int id;
  std::string type;
  std::string ip;
};

// Name and communities come from the ID: device 61 gets sw-61, read-61 and write-61, the same
// communities StartSimulatedSwitch gives the switch at 127.0.0.121.
std::string DeviceListXml(const std::vector<TestDevice>& devices) {
  std::string xml = "<DEVICELIST>";
  for (const TestDevice& d : devices) {
    const std::string id = std::to_string(d.id);
    xml += "<DEVICEINFO><ID>" + id + "</ID><NAME>sw-" + id + "</NAME><TYPE>" + d.type +
           "</TYPE><IP>" + d.ip + "</IP><GETCOMM>read-" + id + "</GETCOMM><SETCOMM>write-" + id +
           "</SETCOMM></DEVICEINFO>";
  }
  return xml + "</DEVICELIST>";
}

}  // namespace

// The function-local static registers the module on the first call only; SetUp and every Run then
// share that one handle.
HINSTANCE CorvaneResources() {
  static const HINSTANCE instance = platform::resources::RegisterResourceModule(
      "CorvaneTest", std::string_view(reinterpret_cast<const char*>(kModuleResourceScript),
                                      kModuleResourceScriptSize));
  return instance;
}

// The dynamic_cast confirms the running sheet is the ACL wizard; otherwise only a non-fatal
// failure is recorded.
CACLWizard& SheetOf(const ModalDriver& run) {
  auto* sheet = dynamic_cast<CACLWizard*>(run.Sheet());
  EXPECT_NE(sheet, nullptr);
  return *sheet;
}

bool WaitForModifyRuleReaders(ModalDriver& run) {
  auto* page = dynamic_cast<CACLModifyRule*>(SheetOf(run).PageAt(kModifyRulePage));
  if (page == nullptr)
    return false;
  // WaitUntil is bounded, so a reader that never ends gives false rather than hanging the test.
  const bool done = run.WaitUntil([&] { return !page->IsReading(); });
  // Pumping after the wait hands the rows the readers posted to the page before the caller reads
  // the lists; the result still reflects the wait alone.
  run.Pump();
  return done;
}

void OpenConfirmationPage(ModalDriver& run, std::initializer_list<int> rows, int modeRadio,
                          AclPage page) {
  // Each ASSERT_* here leaves only this helper, so a caller learns of a failure only through
  // ASSERT_NO_FATAL_FAILURE or HasFatalFailure.
  for (const int row : rows)
    ASSERT_TRUE(run.ClickListCheckBox(kList, row));
  ASSERT_TRUE(run.PressNext());
  ASSERT_TRUE(run.ClickButton(modeRadio));
  ASSERT_TRUE(run.PressNext());
  // The page is made active directly instead of pressing Next through any pages in between.
  ASSERT_TRUE(SheetOf(run).SetActivePage(page));
  run.Pump();
}

void StageNewProfile(ModalDriver& run, const std::string& id, int typeRadio,
                     AclPage definitionPage) {
  // Control IDs on the wizard's pages: the profile ID combo and the definition page's Add button.
  constexpr int kProfileIdBox = 217;
  constexpr int kDefinitionAdd = 205;  // the same on every definition page
  ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
  ASSERT_TRUE(run.PickCombo(kProfileIdBox, id));
  ASSERT_TRUE(run.ClickButton(typeRadio));
  ASSERT_TRUE(run.PressNext());
  ASSERT_EQ(run.ActiveIndex(), definitionPage);
  ASSERT_TRUE(run.ClickButton(kDefinitionAdd));
  ASSERT_TRUE(run.PressNext());
  ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
}

bool WaitForAddProfileReaders(ModalDriver& run) {
  auto* page = dynamic_cast<CACLStep2*>(SheetOf(run).PageAt(kAddProfilePage));
  if (page == nullptr)
    return false;
  const bool done = run.WaitUntil([&] { return !page->IsReading(); });
  run.Pump();
  return done;
}

void AclWizardTest::SetUp() {
  // The transport is put in place first, before anything that could send a request.
  transport_.emplace(agent_);
  platform::registry::SetSettingsDirectory(settings_.Path());
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  ASSERT_TRUE(CorvaneResources());
  inWorkDir_.emplace(workDir_.Path());
  // The registry serves these types in its own letter case; KRT4120 has an
  // empty value and so is not served.
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KRT4110", "ACLExe", "KRT4110");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\kvn4620", "ACLExe", "KVN4620");
  // An empty ACLExe value keeps KRT4120 from being served.
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KRT4120", "ACLExe", "");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KRT4220", "ACLExe", "KRT4220");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KVN4520", "ACLExe", "KVN4520");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KRT4210", "ACLExe", "KRT4210");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KRT4310", "ACLExe", "KRT4310");
  SetText(HKEY_CURRENT_USER, std::string(kFeatureRegistry) + "\\KVN4420-10", "ACLExe",
          "KVN4420-10");

  console::ConsoleData data;
  data.mapXml =
      "<Operation><PXS><Root ID=\"0\">"
      "<Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
      "<Submap ID=\"2\" Name=\"Building A\" Type=\"3\"/>"
      "<Submap ID=\"3\" Name=\"Big\" Type=\"3\"/>"
      "<Submap ID=\"4\" Name=\"Cases\" Type=\"3\"/>"
      "<Submap ID=\"5\" Name=\"Lab\" Type=\"3\"/>"
      "<Submap ID=\"6\" Name=\"Simulated\" Type=\"3\"/>"
      "<Submap ID=\"7\" Name=\"Routers\" Type=\"3\"/>"
      "<Submap ID=\"8\" Name=\"Edge\" Type=\"3\"/>"
      "<Submap ID=\"9\" Name=\"Named\" Type=\"3\"/>"
      "<Submap ID=\"10\" Name=\"Simulated edge\" Type=\"3\"/>"
      "</Domain></Root></PXS></Operation>";
  // The first device of Building A carries this address, so the console has it selected when the
  // wizard opens there.
  data.selectedDeviceIp = "10.0.0.10";
  data.deviceLists[kBuildingA] = DeviceListXml(
      {{10, "KRT4110", "10.0.0.10"}, {9, "KRT4110", "10.0.0.9"}, {100, "KRT4110", "10.0.0.100"}});
  std::vector<TestDevice> big;
  for (int n = 1; n <= 12; ++n)
    big.push_back({n, "KRT4110", "10.0.1." + std::to_string(n)});
  data.deviceLists[kBig] = DeviceListXml(big);
  // The type letter case differs from row to row: KVN4620 and kvn4620 both match the lower-case
  // key, and KRT4120 is the type left unserved.
  data.deviceLists[kCases] = DeviceListXml({{41, "KVN4620", "10.0.4.1"},
                                            {42, "kvn4620", "10.0.4.2"},
                                            {43, "KRT4120", "10.0.4.3"},
                                            {44, "KRT4110", "10.0.4.4"}});
  data.deviceLists[kLab] =
      DeviceListXml({{51, "KVN4520", "10.0.5.1"}, {52, "KVN4520", "10.0.5.2"}});
  data.deviceLists[kSimulated] = DeviceListXml({{61, "KVN4620", "127.0.0.121"}});
  data.deviceLists[kRouters] =
      DeviceListXml({{71, "KRT4210", "10.0.7.1"}, {72, "KRT4310", "10.0.7.2"}});
  data.deviceLists[kEdge] = DeviceListXml({{81, "KVN4420-10", "10.0.8.1"}});
  data.deviceLists[kNamed] = DeviceListXml({{91, "KRT4220", "10.0.9.1"}});
  data.deviceLists[kSimulatedEdge] = DeviceListXml({{101, "KVN4420-10", "127.0.0.122"}});
  console_.emplace(std::move(data));
  // Unless the console registered, no test can run against it.
  ASSERT_TRUE(console_->Registered());
}

void AclWizardTest::TearDown() {
  // A superseded reader ends on its own; none may reach the next test's
  // switches.
  EXPECT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit))
      << "a reader thread outlived its test";
  // The reader wait above comes first so that no reader can still be reaching the console, the DOM
  // class or the transport while they are released.
  console_.reset();
  inWorkDir_.reset();
  (void)platform::xml::RevokeDomClass();
  platform::registry::SetSettingsDirectory("");
  transport_.reset();
}

void AclWizardTest::Run(LONG opened, platform::ui::ScriptedFrontEnd::Script script) {
  // The script is queued before the modal run begins so the run finds it; a script still pending
  // afterwards shows the wizard never opened.
  ui_.ExpectModal(std::move(script));
  RunAclWizard({.constants = &kAclWizardConstants,
                .resources = CorvaneResources(),
                .openedSubmapId = opened});
  EXPECT_EQ(ui_.PendingScripts(), 0u) << "the wizard did not run";
}

void AclWizardTest::SetText(HKEY root, const std::string& key, const char* name,
                            const std::string& value) {
  HKEY opened = nullptr;
  // RegCreateKeyExA creates the key, or opens it when it already exists.
  ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  // The size includes the terminating null that REG_SZ needs, so an empty value is written as one
  // byte.
  ASSERT_EQ(RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(opened);
}

void AclWizardTest::ExpectNoUiErrors() const {
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

void AclWizardTest::Load(std::initializer_list<SwitchOfModel> switches) {
  for (const SwitchOfModel& s : switches) {
    // Each switch is keyed by its address in the agent; its fixture comes from its model name.
    platform::snmp::MemorySwitch& sw = agent_->AddSwitch(s.ip);
    ASSERT_TRUE(sw.Load(testing_switches::FixturePath(s.model))) << sw.error();
    sw.SetCommunities(s.readCommunity, s.writeCommunity);
  }
}

void AclWizardTest::ResetAgent() {
  // The new agent is created first so that the new transport is built on it; the old transport is
  // released before the new one is placed.
  agent_ = std::make_shared<platform::snmp::MemoryAgent>();
  transport_.reset();
  transport_.emplace(agent_);
}

testing_switches::SimulatedSwitch* AclWizardTest::StartSimulatedSwitch(LONG submap) {
  struct Simulated {
    LONG submap;
    const char* address;
    const char* model;
    const char* read;
    const char* write;
  };
  static constexpr Simulated kSwitches[] = {
      {kSimulated, "127.0.0.121", "KVN4620", "read-61", "write-61"},
      {kSimulatedEdge, "127.0.0.122", "KVN4420-10", "read-101", "write-101"},
  };
  const auto* chosen = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                    [&](const Simulated& s) { return s.submap == submap; });
  if (chosen == std::end(kSwitches)) {
    ADD_FAILURE() << "submap " << submap << " holds no simulated switch";
    return nullptr;
  }
  const std::uint16_t port = testing_switches::FreeSwitchPort({chosen->address});
  // A port of 0 means no free port was found on that address.
  if (port == 0) {
    ADD_FAILURE() << "no free port on " << chosen->address;
    return nullptr;
  }
  simulated_.emplace(chosen->address, port, testing_switches::FixturePath(chosen->model),
                     testing_switches::SwitchOptions{.readCommunity = chosen->read,
                                                     .writeCommunity = chosen->write});
  if (!simulated_->ok()) {
    ADD_FAILURE() << simulated_->error();
    return nullptr;
  }
  // From here on, requests travel over the network to the simulated switch on that port, and the
  // in-memory agent is not used.
  transport_.reset();
  transport_.emplace(std::make_shared<platform::snmp::NetworkTransport>(port));
  return &*simulated_;
}

std::vector<SentSet> SentSets(const platform::snmp::MemorySwitch& sw) {
  std::vector<SentSet> sets;
  for (const auto& set : sw.SetLog())
    sets.push_back({platform::snmp::FormatOid(set.binding.oid),
                    set.binding.value.kind == platform::snmp::ValueKind::kInteger
                        ? set.binding.value.number
                        : -1});
  return sets;
}

std::vector<std::string> SetOids(const platform::snmp::MemorySwitch& sw) {
  std::vector<std::string> oids;
  for (const auto& set : sw.SetLog())
    oids.push_back(platform::snmp::FormatOid(set.binding.oid));
  return oids;
}

int RowOf(const ModalDriver& run, int id, const std::vector<std::string>& cells) {
  const std::vector<std::vector<std::string>> rows = run.ListRows(id);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Matching is by prefix: cells {"3"} match the row {"3", "IPv4", "ACL"}, a row shorter than
    // cells never matches, and the first match wins.
    if (rows[r].size() >= cells.size() && std::equal(cells.begin(), cells.end(), rows[r].begin()))
      return static_cast<int>(r);
  }
  return -1;
}

}  // namespace corvane::tests

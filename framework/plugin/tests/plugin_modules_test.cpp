// Every plug-in module, loaded as the console loads it: registration, creation
// by CLSID through the registry, and each class's interfaces and getters.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "console/plugin_interfaces.h"
#include "console/services/console_services.h"
#include "framework/plugin/plugin_object.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace {

using platform::com::ComPtr;
using platform::com::MakeGuid;

// One class of a module, as the console sees it.
struct Deliverable {
  // The file name, without ".so", of the module under ORVEX_PLUGIN_DIR. It is also the type
  // library's name in its registry text.
  const char* module;
  // The part after "OrvexLib." in the ProgIDs the registration writes.
  const char* progIdName;
  CLSID clsid;
  IID dualIid;
  GUID libid;
  // The string-table ids the getters must write. The test then loads menuTextId and menuPathId
  // from the resource instance.
  LONG menuPathId, menuTextId, descriptionId;
  // The default value expected on the ProgID, versioned ProgID and CLSID keys.
  const char* registrationDescription;
  // The string at menuTextId, compared exactly, ampersands included.
  const char* menuText;
  // Where the class stands among the module's announcements, and how many
  // classes the module announces.
  std::size_t announcement = 0;
  // The number of announcements DllRegisterServer must make to the console; announcement indexes
  // into them.
  std::size_t classes = 1;
  // The toolbar getters' ids; 0: they write nothing.
  LONG toolbarMenuTextId = 0;
  // A zero here makes the getter tests expect the caller's variable to stay as it was.
  LONG toolbarNameId = 0;
  // Rows set these trailing fields by position. For example, the CTessmarFunc row's 0, 2, 103,
  // 104, true, true, false reads as announcement 0 of 2 classes, toolbar ids 103 and 104,
  // opensSubmap true, answersAux true and reserved calls that do not check the pointer.
  bool opensSubmap = true;
  // Decides whether QueryInterface for IID_IConsolePlugInAux must give S_OK or E_NOINTERFACE.
  bool answersAux = false;
  // Reserved1 and Reserved2 give E_POINTER for a null out pointer.
  bool reservedChecksPointer = true;
  // The menu the command is in (the text of menuPathId).
  const char* menuPath = "&Plug-In/&Zibe Console Plug-In";
};

// Both classes of a two-class module share one type library, so both rows name the same libid.
const GUID kTessmarLib = MakeGuid("{1257C359-3698-430D-B6A7-6CB6374CE31B}");
const GUID kCorvaneLib = MakeGuid("{30949055-CEF3-4A08-A1DA-159A343EF2F3}");

// The console's view of the modules.
const Deliverable kDeliverables[] = {
    {"Mervel", "CTraffic", MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}"),
     MakeGuid("{12A41FF9-8EDE-4381-9F78-500AD3C22E97}"),
     MakeGuid("{C8816113-C520-4AB1-8AFE-A12B6BB615A2}"), 102, 103, 104, "Traffic Segmentation",
     "&Traffic Segmentation..."},
    {"Solvane", "AuthorizationSolvane", MakeGuid("{46699988-EBF3-4146-934F-6280EB6E62FA}"),
     MakeGuid("{70196A2F-E38A-4381-A3C8-CCE39663DEAE}"),
     MakeGuid("{9F03EF97-A888-4677-BFA2-5D4D69DE6F7A}"), 102, 103, 104, "Solvane", "&Solvane..."},
    {"Wentar", "DHCPScreen", MakeGuid("{E8895C36-39F9-4023-AB4E-F14E3938E4B6}"),
     MakeGuid("{C4269281-2E83-46A5-80C1-542A1ED25784}"),
     MakeGuid("{06297980-F281-46E6-9EE3-9B092EB29F74}"), 102, 103, 104, "DHCP Server Screening",
     "&DHCP Server Screening..."},
    {"MAC", "CMAC", MakeGuid("{3CD07D28-C9D3-478D-80E9-2EEE6E3E7508}"),
     MakeGuid("{450D0FD0-B8F0-48BC-9F3A-4DBC5C1E1676}"),
     MakeGuid("{79D52AFB-BB63-4089-8342-9D6DA011C91B}"), 102, 103, 104, "MAC", "&MAC..."},
    {"Ondrel", "CBroadcastSt", MakeGuid("{9AD33788-6C8A-470F-8892-3681D1BB5194}"),
     MakeGuid("{297AC0EE-70DF-4EC9-8F25-0F4C8D02CDB0}"),
     MakeGuid("{F17FF066-B100-4141-85B9-812A176DC88C}"), 102, 103, 104, "Broadcast Storm Control",
     "&Broadcast Storm Control..."},
    {"Kastrin", "LoopBack", MakeGuid("{9B8CE39D-F4CE-4016-AC6B-742698186637}"),
     MakeGuid("{A682DFB7-702D-4C8D-AF25-AC1C008C0070}"),
     MakeGuid("{932BF5C3-930D-409A-9B11-BD0186FFFBBD}"), 102, 103, 104, "Loop Back Detection",
     "&Kastrinion..."},
    {"Velloc", "CVelloc", MakeGuid("{7A3A01BD-3DB5-443F-A549-5FBE439C42B7}"),
     MakeGuid("{48C3F0B9-710B-447F-B1FC-AE4B93D5123A}"),
     MakeGuid("{C4D1C51A-4311-497E-A9AA-FF96560FD3D9}"), 101, 102, 103, "Port Security",
     "&Port Security..."},
    {"Tessmar", "CTessmarFunc", MakeGuid("{8B76B537-A232-491C-AD04-8AA0CE71EF4B}"),
     MakeGuid("{5D592621-AB37-489E-A92A-EE6B499BD3AF}"), kTessmarLib, 101, 102, 105, "Tessmar",
     "&Tessmar...", 0, 2, 103, 104, true, true, false},
    {"Tessmar", "CTessmarCfg", MakeGuid("{F8F803F5-5C09-4B90-ABBC-F4725099FBD4}"),
     MakeGuid("{ED7E4713-4B19-42FB-9A1C-583014B72F9B}"), kTessmarLib, 101, 124, 125, "Tessmar",
     "Function &Customization...", 1, 2, 103, 104, false, false, false},
    {"Corvane", "CCorvane", MakeGuid("{675B7A65-506E-4EB5-8B8A-928796B41712}"),
     MakeGuid("{821663CB-4A33-4B0C-B0EF-6967395DB955}"), kCorvaneLib, 160, 102, 105, "Corvane",
     "&Raduis Server...", 0, 2, 103, 104, false, false, false, "&UserMgr"},
    {"Corvane", "CCorvaneCfg", MakeGuid("{6E0B0993-B31A-45E4-A308-7DBDA91F9D43}"),
     MakeGuid("{278011DE-281A-4C83-ACD4-387E9DBE8238}"), kCorvaneLib, 101, 127, 128, "Corvane",
     "&ACL Manager...", 1, 2, 103, 104, true, false, false},
};

// A default value or named value below HKEY_CLASSES_ROOT; nothing when absent.
std::optional<std::string> ClassesValue(const std::string& path, const char* name = nullptr) {
  // A missing key and a missing value both give nullopt, so a test can check that a key is absent.
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The buffer starts zeroed and is read as a NUL-terminated string; the value's registry type is
  // not checked.
  char value[1024] = {};
  DWORD size = sizeof value;
  const LONG rc =
      RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS)
    return std::nullopt;
  return std::string(value);
}

// Loads a module the way the console's registration step does.
class LoadedModule {
 public:
  // RTLD_NOW resolves every symbol at load, so an unresolved import fails here, where dlerror can
  // report it. RTLD_LOCAL keeps the module's symbols out of the global namespace.
  explicit LoadedModule(const std::string& path)
      : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedModule() {
    if (handle_)
      dlclose(handle_);
  }
  template <class Fn>
  Fn Export(const char* name) const {
    // Gives nullptr both for a module that did not load and for a missing export; callers check
    // before calling.
    return handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
  }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  void* handle_;
};

class PlugInModule : public ::testing::TestWithParam<Deliverable> {
 protected:
  // Points the registry at this test's own temporary folder, so registrations from one parameter
  // do not carry over to the next.
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  }
  // console_ is reset first, then the DOM class is revoked, undoing SetUp in reverse order.
  void TearDown() override {
    console_.reset();
    EXPECT_EQ(platform::xml::RevokeDomClass(), S_OK);
    platform::registry::SetSettingsDirectory("");
  }

  std::string ModulePath() const {
    // ORVEX_PLUGIN_DIR comes from the build. The result must be the same file the registry's
    // InprocServer32 value names.
    return std::string(ORVEX_PLUGIN_DIR) + "/" + GetParam().module + ".so";
  }

  testing_support::TempDir settings_;
  // Held in an optional so a test can remove the console's services from the process before it
  // loads a module.
  std::optional<console::ConsoleServicesHost> console_{std::in_place, console::ConsoleData{}};
};

TEST_P(PlugInModule, RegistersWithTheConsoleThenWritesItsClassAndTypeLibrary) {
  const Deliverable& d = GetParam();
  LoadedModule module(ModulePath());
  ASSERT_TRUE(module) << dlerror();
  // The two exports are looked up by name, as the console's registration step would.
  const auto registerServer = module.Export<HRESULT (*)()>("DllRegisterServer");
  const auto unregisterServer = module.Export<HRESULT (*)()>("DllUnregisterServer");
  ASSERT_TRUE(registerServer && unregisterServer);

  ASSERT_EQ(registerServer(), S_OK);
  const auto seen = console_->Announcements();
  // Every class of the module announces itself, so a two-class module's rows both expect 2.
  ASSERT_EQ(seen.size(), d.classes) << "every class of the module, in object-map order";
  EXPECT_EQ(seen[d.announcement].clsid, d.clsid);
  // The kind is compared only as the number the console receives.
  EXPECT_EQ(seen[d.announcement].kind, 1);

  const std::string clsid = platform::com::FormatGuid(d.clsid);
  const std::string progId = std::string("OrvexLib.") + d.progIdName;
  // Registration must write both the versioned ".1" ProgID and the version-independent one, each
  // pointing at the CLSID. CurVer links the version-independent ProgID to the versioned one.
  EXPECT_EQ(ClassesValue(progId + ".1"), d.registrationDescription);
  EXPECT_EQ(ClassesValue(progId + ".1\\CLSID"), clsid);
  EXPECT_EQ(ClassesValue(progId), d.registrationDescription);
  EXPECT_EQ(ClassesValue(progId + "\\CLSID"), clsid);
  EXPECT_EQ(ClassesValue(progId + "\\CurVer"), progId + ".1");
  EXPECT_EQ(ClassesValue("CLSID\\" + clsid), d.registrationDescription);
  EXPECT_EQ(ClassesValue("CLSID\\" + clsid + "\\ProgID"), progId + ".1");
  EXPECT_EQ(ClassesValue("CLSID\\" + clsid + "\\VersionIndependentProgID"), progId);
  // The in-process server must declare the "Both" threading model.
  EXPECT_EQ(ClassesValue("CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"), "Both");
  const auto server = ClassesValue("CLSID\\" + clsid + "\\InprocServer32");
  ASSERT_TRUE(server);
  // filesystem::equivalent compares files, not spellings, so a registered path written differently
  // from ModulePath still matches.
  EXPECT_TRUE(std::filesystem::equivalent(*server, ModulePath())) << *server;
  const std::string typeLib = "TypeLib\\" + platform::com::FormatGuid(d.libid) + "\\1.0";
  EXPECT_EQ(ClassesValue(typeLib), std::string(d.module) + " 1.0 Type Library");
  // Compares two optionals, so the type library's win32 path must be present and equal to the
  // server path.
  EXPECT_EQ(ClassesValue(typeLib + "\\0\\win32"), server);
  // Only the key's presence is checked; its default value is not compared.
  EXPECT_TRUE(ClassesValue("Interface\\" + platform::com::FormatGuid(d.dualIid)));

  ASSERT_EQ(unregisterServer(), S_OK);
  // Each key checked here is a root written by registration; its absence means the subkeys are
  // gone too.
  for (const std::string& gone :
       {progId + ".1", progId, "CLSID\\" + clsid, "TypeLib\\" + platform::com::FormatGuid(d.libid),
        "Interface\\" + platform::com::FormatGuid(d.dualIid)}) {
    EXPECT_FALSE(ClassesValue(gone)) << gone;
  }
  // The count is still the one left by registration: unregistering adds no announcement.
  EXPECT_EQ(console_->Announcements().size(), d.classes)
      << "unregistration does not call the console";
}

TEST_P(PlugInModule, RegistersEvenWithoutAConsoleInTheProcess) {
  // Resetting console_ removes the console's services, so registration must succeed without anyone
  // to announce to.
  console_.reset();  // no console components in this process
  LoadedModule module(ModulePath());
  ASSERT_TRUE(module);
  // The export is called without a null check; the previous test has already checked that it
  // exists.
  EXPECT_EQ(module.Export<HRESULT (*)()>("DllRegisterServer")(), S_OK);
  EXPECT_TRUE(ClassesValue("CLSID\\" + platform::com::FormatGuid(GetParam().clsid)));
}

// The object created through the registry, as the console creates it.
class PlugInObject : public PlugInModule {
 protected:
  // Registers first, because CoCreateInstance finds the server through the CLSID key that
  // registration writes.
  void SetUp() override {
    PlugInModule::SetUp();
    LoadedModule module(ModulePath());
    ASSERT_TRUE(module);
    ASSERT_EQ(module.Export<HRESULT (*)()>("DllRegisterServer")(), S_OK);
    // Asks for IID_IConsolePlugIn first, as the console does; plugIn_ holds that pointer for the
    // whole test.
    ASSERT_EQ(CoCreateInstance(GetParam().clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IConsolePlugIn,
                               plugIn_.PutVoid()),
              S_OK);
  }
  ComPtr<IConsolePlugIn> plugIn_;
};

TEST_P(PlugInObject, AnswersItsInterfacesInOrder) {
  const Deliverable& d = GetParam();
  ComPtr<IUnknown> dual, dispatch, unknown, console, other;
  // The dual interface, IDispatch and IUnknown must all give one pointer, while IConsolePlugIn
  // gives another, its own subobject.
  EXPECT_EQ(plugIn_->QueryInterface(d.dualIid, dual.PutVoid()), S_OK);
  EXPECT_EQ(plugIn_->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  EXPECT_EQ(plugIn_->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
  EXPECT_EQ(plugIn_->QueryInterface(IID_IConsolePlugIn, console.PutVoid()), S_OK);
  EXPECT_EQ(dual.Get(), dispatch.Get()) << "IDispatch is the dual interface";
  EXPECT_EQ(dual.Get(), unknown.Get());
  EXPECT_NE(dual.Get(), console.Get());
  // The pointer from CoCreateInstance must equal the IConsolePlugIn pointer QueryInterface gives.
  EXPECT_EQ(console.Get(), static_cast<IUnknown*>(plugIn_.Get()));
  ComPtr<IConsolePlugInAux> aux;
  EXPECT_EQ(plugIn_->QueryInterface(IID_IConsolePlugInAux, aux.PutVoid()),
            d.answersAux ? S_OK : E_NOINTERFACE);
  if (aux) {
    EXPECT_EQ(aux->AuxReserved(0, 0), E_NOTIMPL);
  }
  // No class answers another row's dual IID, and this holds across modules as well as between the
  // two classes of one module.
  for (const auto& foreign : kDeliverables) {
    if (foreign.dualIid == d.dualIid)
      continue;
    EXPECT_EQ(plugIn_->QueryInterface(foreign.dualIid, other.PutVoid()), E_NOINTERFACE)
        << foreign.module;
  }
}

TEST_P(PlugInObject, GettersWriteTheirIdsAndAnswerNotImplemented) {
  const Deliverable& d = GetParam();
  // -7 is an id no row uses, so a getter that wrote nothing would fail the comparison that
  // follows.
  LONG id = -7;
  EXPECT_EQ(plugIn_->GetMenuPathId(&id), E_NOTIMPL);
  EXPECT_EQ(id, d.menuPathId);
  EXPECT_EQ(plugIn_->GetMenuTextId(&id), E_NOTIMPL);
  EXPECT_EQ(id, d.menuTextId);
  EXPECT_EQ(plugIn_->GetDescriptionId(&id), E_NOTIMPL);
  EXPECT_EQ(id, d.descriptionId);

  HINSTANCE instance = nullptr;
  // The resource instance is the one the strings are loaded from below. A wrong instance makes
  // LoadStringA return 0.
  EXPECT_EQ(plugIn_->GetResourceInstance(&instance), E_NOTIMPL);
  char text[256];
  ASSERT_GT(LoadStringA(instance, static_cast<UINT>(d.menuTextId), text, sizeof text), 0);
  EXPECT_STREQ(text, d.menuText);
  // menuPathId names the menu the command sits in; most rows share the default menu text, and the
  // Corvane row has its own.
  ASSERT_GT(LoadStringA(instance, static_cast<UINT>(d.menuPathId), text, sizeof text), 0);
  EXPECT_STREQ(text, d.menuPath);

  // The reserved calls write nothing; the toolbar getters write their ids,
  // or nothing for a class without them.
  id = 4242;
  EXPECT_EQ(plugIn_->Reserved1(1, &id), E_NOTIMPL);
  EXPECT_EQ(plugIn_->Reserved2(1, 2, &id), E_NOTIMPL);
  EXPECT_EQ(id, 4242);
  EXPECT_EQ(plugIn_->GetToolbarMenuTextId(&id), E_NOTIMPL);
  EXPECT_EQ(id, d.toolbarMenuTextId ? d.toolbarMenuTextId : 4242);
  // Reset because GetToolbarMenuTextId may just have written its own id.
  id = 4242;
  EXPECT_EQ(plugIn_->GetToolbarNameId(&id), E_NOTIMPL);
  EXPECT_EQ(id, d.toolbarNameId ? d.toolbarNameId : 4242);
}

TEST_P(PlugInObject, NullOutPointersGivePointerErrors) {
  EXPECT_EQ(plugIn_->GetResourceInstance(nullptr), E_POINTER);
  EXPECT_EQ(plugIn_->GetMenuPathId(nullptr), E_POINTER);
  EXPECT_EQ(plugIn_->GetMenuTextId(nullptr), E_POINTER);
  EXPECT_EQ(plugIn_->GetDescriptionId(nullptr), E_POINTER);
  // Reserved calls that look at nothing answer E_NOTIMPL all the same.
  const HRESULT reserved = GetParam().reservedChecksPointer ? E_POINTER : E_NOTIMPL;
  EXPECT_EQ(plugIn_->Reserved1(0, nullptr), reserved);
  EXPECT_EQ(plugIn_->Reserved2(0, 0, nullptr), reserved);
  // The toolbar getters check the pointer even for a class without toolbar ids.
  EXPECT_EQ(plugIn_->GetToolbarMenuTextId(nullptr), E_POINTER);
  EXPECT_EQ(plugIn_->GetToolbarNameId(nullptr), E_POINTER);
}

TEST_P(PlugInObject, OpenedSubmapIdIsReachedByNameAndDispatchIdOne) {
  ComPtr<IDispatch> dual;
  // The IDispatch pointer is the dual interface, so the name lookup here reaches that interface's
  // member table.
  ASSERT_EQ(plugIn_->QueryInterface(IID_IDispatch, dual.PutVoid()), S_OK);
  const char* name = "OpenedSubmapID";
  DISPID id = 0;
  if (!GetParam().opensSubmap) {
    // A class without OpenedSubmapID has an empty table, so the name is unknown and the test stops
    // here.
    EXPECT_EQ(dual->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    return;
  }
  ASSERT_EQ(dual->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  VARIANT argument;
  argument.vt = VT_I4;
  argument.lVal = -1;
  // One positional VT_I4 argument, as the thunk needs. A wrong type would give DISP_E_TYPEMISMATCH
  // instead of E_NOTIMPL.
  DISPPARAMS params{&argument, nullptr, 1, 0};
  EXPECT_EQ(dual->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            E_NOTIMPL);
  // The cast is valid only because opensSubmap rows build their dual part as IOpenedSubmapDual.
  auto* direct = static_cast<framework::IOpenedSubmapDual*>(dual.Get());
  EXPECT_EQ(direct->OpenedSubmapID(12), E_NOTIMPL);
}

TEST_P(PlugInObject, CanUnloadOnlyWhenNoObjectOrLockIsAlive) {
  LoadedModule module(ModulePath());
  // These are the same module's exports, so the lock count DllCanUnloadNow reports is expected to
  // include the object created in SetUp.
  const auto canUnload = module.Export<HRESULT (*)()>("DllCanUnloadNow");
  const auto getClassObject =
      module.Export<HRESULT (*)(REFCLSID, REFIID, void**)>("DllGetClassObject");
  ASSERT_TRUE(canUnload && getClassObject);
  // The live plugIn_ object is enough to keep the module from unloading.
  EXPECT_EQ(canUnload(), S_FALSE);
  plugIn_.Reset();
  EXPECT_EQ(canUnload(), S_OK);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(GetParam().clsid, IID_IClassFactory, factory.PutVoid()), S_OK);
  // Getting a class object alone does not count; only LockServer does.
  EXPECT_EQ(canUnload(), S_OK);
  factory->LockServer(TRUE);
  EXPECT_EQ(canUnload(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(canUnload(), S_OK);
  // Takes a row from another module, since the first two rows name different modules. That CLSID
  // must not be served by this module.
  const Deliverable& foreign = std::string(kDeliverables[0].module) == GetParam().module
                                   ? kDeliverables[1]
                                   : kDeliverables[0];
  EXPECT_EQ(getClassObject(foreign.clsid, IID_IClassFactory, factory.PutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
}

std::string Name(const ::testing::TestParamInfo<Deliverable>& info) {
  // Two-class modules would otherwise give both rows the same test name, so those rows are named
  // by their ProgID instead.
  return info.param.classes > 1 ? info.param.progIdName : info.param.module;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, PlugInModule, ::testing::ValuesIn(kDeliverables), Name);
INSTANTIATE_TEST_SUITE_P(EveryClass, PlugInObject, ::testing::ValuesIn(kDeliverables), Name);

}  // namespace

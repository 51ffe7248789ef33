/*
 * Tests GUID text handling, per-interface dispatch tables, a module's lock count and activation by
 * CLSID, sharing one object that exposes two IDispatch-derived interfaces. Each dispatch interface
 * carries its own table of names, ids and argument counts, and QueryInterface picks which face
 * answers. The module tests follow the count as objects come and go and as LockServer is called.
 * The Activation fixture gives each test a temporary registry settings directory so registration
 * and CoCreateInstance can be checked end to end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/com/module.h"
#include "platform/com/registration.h"
#include "platform/registry/registry.h"
#include "testing/support/temp_dir.h"

namespace platform::com {
namespace {

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  constexpr GUID g = MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}");
  // Data4 holds the last two groups byte by byte: Data4[0] is the fourth group's first byte and
  // Data4[7] the fifth group's last byte.
  EXPECT_EQ(g.Data1, 0x57304FB0u);
  EXPECT_EQ(g.Data2, 0xD14Cu);
  EXPECT_EQ(g.Data3, 0x41D1u);
  EXPECT_EQ(g.Data4[0], 0x8D);
  EXPECT_EQ(g.Data4[7], 0xC5);
  EXPECT_EQ(FormatGuid(g), "{57304FB0-D14C-41D1-8D13-122D404685C5}");
  // Parsing also accepts lowercase hex without braces and yields the same GUID as the braced
  // uppercase form.
  EXPECT_EQ(ParseGuid("57304fb0-d14c-41d1-8d13-122d404685c5"), g);
}

TEST(Guid, RefusesMalformedText) {
  // Empty text, a missing closing brace, no hyphens, a non-hex digit, an underscore for a hyphen
  // and parentheses for braces must all be refused.
  for (const char* text :
       {"", "{57304FB0-D14C-41D1-8D13-122D404685C5", "57304FB0D14C41D18D13122D404685C5",
        "{57304FB0-D14C-41D1-8D13-122D404685CG}", "{57304FB0-D14C-41D1-8D13_122D404685C5}",
        "(57304FB0-D14C-41D1-8D13-122D404685C5)"}) {
    EXPECT_FALSE(ParseGuid(text)) << text;
  }
}

// An object with two dispatch interfaces, each with its own table, as the
// plug-in objects have.
struct IFirst : IDispatch {
  virtual HRESULT Set(LONG value) = 0;
};
struct ISecond : IDispatch {
  virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
};
constexpr IID kFirst = MakeGuid("{11111111-2222-3333-4444-555555555555}");
constexpr IID kSecond = MakeGuid("{11111111-2222-3333-4444-666666666666}");

// Each entry gives the name, the DISPID and the argument count; the thunk reads the arguments in
// declaration order, a[0] first.
const DispatchMember<IFirst> kFirstTable[] = {
    {"Set", 1, 1, [](IFirst& self, const VARIANT* a, VARIANT*) { return self.Set(a[0].lVal); }}};
const DispatchMember<ISecond> kSecondTable[] = {
    {"Add", 7, 2, [](ISecond& self, const VARIANT* a, VARIANT* r) {
       return self.Add(a[0].lVal, a[1].lVal, r ? &r->lVal : nullptr);
     }}};

// Both bases derive from IDispatch, so every conversion must name IFirst or ISecond to pick one
// face.
class TwoFaces final : public DispatchImpl<IFirst, kFirstTable>,
                       public DispatchImpl<ISecond, kSecondTable>,
                       public ModuleObject {
 public:
  explicit TwoFaces(ComModule& m) : ModuleObject(m) {}
  // IID_IDispatch answers with the IFirst face, so a caller asking for IDispatch reaches
  // kFirstTable; IUnknown, not in the table, gets the first entry, also IFirst.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return QueryInterfaceFrom(riid, object,
                              {{&kFirst, static_cast<IFirst*>(this)},
                               {&IID_IDispatch, static_cast<IFirst*>(this)},
                               {&kSecond, static_cast<ISecond*>(this)}});
  }
  // This one override serves both IFirst and ISecond, so both faces share a single count.
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }
  HRESULT Set(LONG value) override {
    last = value;
    return S_OK;
  }
  HRESULT Add(LONG a, LONG b, LONG* sum) override {
    if (!sum)
      return E_POINTER;
    *sum = a - b;  // order matters: arguments must arrive in declaration order
    return S_OK;
  }
  LONG last = 0;
};

TEST(Dispatch, EachInterfaceUsesItsOwnTable) {
  ComModule module;
  ComPtr<IDispatch> first;
  ASSERT_EQ(CreateModuleObject<TwoFaces>(module, IID_IDispatch, first.PutVoid()), S_OK);
  ComPtr<IUnknown> second;
  ASSERT_EQ(first->QueryInterface(kSecond, second.PutVoid()), S_OK);
  auto* secondDispatch = static_cast<ISecond*>(second.Get());

  // Lowercase "set" still finds "Set", so name lookup here ignores case.
  const char* names[] = {"set"};
  DISPID id = 0;
  EXPECT_EQ(first->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  // ISecond's table has no "Set"; the failed lookup also writes DISPID_UNKNOWN into id.
  EXPECT_EQ(secondDispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  // DISPPARAMS hold arguments last-first.
  VARIANT args[2];
  args[0].vt = VT_I4, args[0].lVal = 3;   // b
  args[1].vt = VT_I4, args[1].lVal = 10;  // a
  DISPPARAMS params{args, nullptr, 2, 0};
  VARIANT result;
  EXPECT_EQ(
      secondDispatch->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      S_OK);
  // 10 - 3 = 7 shows that Invoke hands the thunk a as a[0]; with the last-first order kept, the
  // result would be 3 - 10 = -7.
  EXPECT_EQ(result.lVal, 7);
  // DISPID 7 exists only in ISecond's table, so the IFirst face refuses it.
  EXPECT_EQ(first->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  DISPPARAMS one{args, nullptr, 1, 0};
  // Add is declared with two arguments, so a single one is refused.
  EXPECT_EQ(
      secondDispatch->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &one, &result, nullptr, nullptr),
      DISP_E_BADPARAMCOUNT);
  // Set takes args[0], value 3, and ignores the result pointer, so null is accepted.
  EXPECT_EQ(first->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr), S_OK);
}

TEST(ComModule, LockCountFollowsObjectsAndLocks) {
  ComModule module;
  const ObjectMapEntry map[] = {{&kFirst, &CreateModuleObject<TwoFaces>}};
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(GetClassObject(module, map, kFirst, IID_IClassFactory, factory.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_OK) << "a class factory alone does not pin the module";
  // The map has no entry for kSecond; PutVoid also released the factory held before, so it is
  // fetched again below.
  EXPECT_EQ(GetClassObject(module, map, kSecond, IID_IClassFactory, factory.PutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(GetClassObject(module, map, kFirst, IID_IClassFactory, factory.PutVoid()), S_OK);

  ComPtr<IUnknown> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  object.Reset();
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  factory->LockServer(TRUE);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(module.CanUnloadNow(), S_OK);

  ComPtr<IUnknown> refused;
  // Passing an outer IUnknown asks for aggregation, which this factory refuses.
  EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, refused.PutVoid()),
            CLASS_E_NOAGGREGATION);
  // The object is created, fails QueryInterface for the unknown IID and is destroyed, leaving
  // refused null and the module free to unload.
  EXPECT_EQ(factory->CreateInstance(nullptr, MakeGuid("{99999999-2222-3333-4444-555555555555}"),
                                    refused.PutVoid()),
            E_NOINTERFACE);
  EXPECT_FALSE(refused);
  EXPECT_EQ(module.CanUnloadNow(), S_OK) << "an object that did not answer is gone again";
  ComPtr<IUnknown> second;
  EXPECT_EQ(factory->CreateInstance(nullptr, kSecond, second.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
}

constexpr CLSID kTestModuleClass = MakeGuid("{0F6B3C52-7E2A-4C8B-9D31-5A1E2B3C4D5E}");

class Activation : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary settings directory for the registry; TearDown sets an empty
  // path again.
  void SetUp() override { platform::registry::SetSettingsDirectory(settings_.Path()); }
  void TearDown() override { platform::registry::SetSettingsDirectory(""); }
  testing_support::TempDir settings_;
};

TEST_F(Activation, ClassObjectsRegisteredInProcessComeFirstAndCanBeRevoked) {
  ComModule module;
  const ObjectMapEntry map[] = {{&kTestModuleClass, &CreateModuleObject<TwoFaces>}};
  ComPtr<IUnknown> factory;
  ASSERT_EQ(GetClassObject(module, map, kTestModuleClass, IID_IUnknown, factory.PutVoid()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kTestModuleClass, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(
      CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_LOCAL_SERVER, kFirst, object.PutVoid()),
      REGDB_E_CLASSNOTREG)
      << "registered for in-process use only";
  // CLSCTX_ALL includes the in-process context, so the factory registered above answers even with
  // no registry keys.
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_ALL, kFirst, object.PutVoid()),
            S_OK);
  object.Reset();
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_ALL, kFirst, object.PutVoid()),
            REGDB_E_CLASSNOTREG);
}

TEST_F(Activation, InprocServer32NamesTheModuleToLoad) {
  const ClassRegistration registration{.clsid = kTestModuleClass,
                                       .progId = "OrvexTest.Counter",
                                       .version = 1,
                                       .description = "Counter",
                                       .modulePath = ORVEX_COM_TEST_MODULE,
                                       .threadingModel = "Both"};
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            REGDB_E_CLASSNOTREG);
  ASSERT_EQ(RegisterClassKeys(registration), S_OK);
  // Counted after registering and before creating, so the difference is the module loaded from the
  // InprocServer32 path.
  const auto before = LoadedModuleCount();
  ASSERT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            S_OK);
  EXPECT_EQ(LoadedModuleCount(), before + 1);
  // Unloading asks the module through DllCanUnloadNow, which stays S_FALSE while its object lives.
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedModuleCount(), before + 1) << "an object of the module is alive";
  object.Reset();
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedModuleCount(), before);

  // Removal takes the ProgID tree and the CLSID key, so lookup by name and activation both fail
  // after it.
  ASSERT_EQ(UnregisterClassKeys(registration), S_OK);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "OrvexTest.Counter", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            REGDB_E_CLASSNOTREG);
}

TEST_F(Activation, AModuleThatCannotBeLoadedIsReported) {
  ClassRegistration registration{.clsid = kTestModuleClass,
                                 .progId = "OrvexTest.Missing",
                                 .version = 1,
                                 .description = "Missing",
                                 .modulePath = settings_.Path() + "/missing.so",
                                 .threadingModel = "Both"};
  // Registration does not check that the path exists; the missing file is only reported at
  // activation.
  ASSERT_EQ(RegisterClassKeys(registration), S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            CO_E_DLLNOTFOUND);
}

}  // namespace
}  // namespace platform::com

// Creating objects by CLSID: class objects of the process, then modules named in the registry.
#include "platform/com/activation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/registration.h"
#include "platform/com/tests/two_faces.h"
#include "platform/registry/registry.h"
#include "testing/support/temp_dir.h"

namespace platform::com {
namespace {

using platform::com::fixtures::kFirst;
using platform::com::fixtures::kSecond;
using platform::com::fixtures::TwoFaces;

// Same GUID text as the class that test_module.cpp serves, so once its keys are registered that
// module answers for it.
constexpr CLSID kTestModuleClass = MakeGuid("{0F6B3C52-7E2A-4C8B-9D31-5A1E2B3C4D5E}");

class Activation : public ::testing::Test {
 protected:
  // Each test gets its own temporary settings directory for the registry, so the class starts out
  // unregistered; TearDown sets an empty path again.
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
  // The factory is registered for in-process use only, and the cookie is the handle for revoking
  // it.
  ASSERT_EQ(CoRegisterClassObject(kTestModuleClass, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(
      CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_LOCAL_SERVER, kFirst, object.PutVoid()),
      REGDB_E_CLASSNOTREG)
      << "registered for in-process use only";
  // CLSCTX_ALL includes the in-process context, so the factory registered above serves this
  // request even with no registry keys.
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_ALL, kFirst, object.PutVoid()),
            S_OK);
  object.Reset();
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // A cookie revokes once; afterwards nothing in the process or in the registry answers for the
  // class.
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
  // Counted after registering and before creating, so the difference is exactly the module loaded
  // from the InprocServer32 path.
  const auto before = LoadedModuleCount();
  ASSERT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            S_OK);
  EXPECT_EQ(LoadedModuleCount(), before + 1);
  // The module's DllCanUnloadNow reports S_FALSE while its object lives, so the module stays
  // loaded.
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedModuleCount(), before + 1) << "an object of the module is alive";
  object.Reset();
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedModuleCount(), before);

  // Removal takes the ProgID tree and the CLSID key, so both the lookup by name and activation
  // fail afterwards.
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
  // Registration writes the path without checking it; the missing file only shows up at
  // activation.
  ASSERT_EQ(RegisterClassKeys(registration), S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(kTestModuleClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.PutVoid()),
            CO_E_DLLNOTFOUND);
}

}  // namespace
}  // namespace platform::com

// A module's lock count and its class factories.
#include "platform/com/module.h"

#include <gtest/gtest.h>

#include "platform/com/tests/two_faces.h"

namespace platform::com {
namespace {

using platform::com::fixtures::kFirst;
using platform::com::fixtures::kSecond;
using platform::com::fixtures::TwoFaces;

TEST(ComModule, LockCountFollowsObjectsAndLocks) {
  ComModule module;
  const ObjectMapEntry map[] = {{&kFirst, &CreateModuleObject<TwoFaces>}};
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(GetClassObject(module, map, kFirst, IID_IClassFactory, factory.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_OK) << "a class factory alone does not pin the module";
  // The map has no entry for kSecond; PutVoid also released the factory, so it is fetched again
  // below.
  EXPECT_EQ(GetClassObject(module, map, kSecond, IID_IClassFactory, factory.PutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(GetClassObject(module, map, kFirst, IID_IClassFactory, factory.PutVoid()), S_OK);

  ComPtr<IUnknown> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  object.Reset();
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  // LockServer(TRUE) holds the module with no object alive, until LockServer(FALSE).
  factory->LockServer(TRUE);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(module.CanUnloadNow(), S_OK);

  ComPtr<IUnknown> refused;
  // A non-null outer IUnknown asks for aggregation, which this factory refuses.
  EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, refused.PutVoid()),
            CLASS_E_NOAGGREGATION);
  // The object is created, fails QueryInterface and is destroyed, so refused stays null and the
  // module can unload again.
  EXPECT_EQ(factory->CreateInstance(nullptr, MakeGuid("{99999999-2222-3333-4444-555555555555}"),
                                    refused.PutVoid()),
            E_NOINTERFACE);
  EXPECT_FALSE(refused);
  EXPECT_EQ(module.CanUnloadNow(), S_OK) << "an object that did not answer is gone again";
  ComPtr<IUnknown> second;
  // The second face can be asked for directly and holds the module just like the first.
  EXPECT_EQ(factory->CreateInstance(nullptr, kSecond, second.PutVoid()), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
}

}  // namespace
}  // namespace platform::com

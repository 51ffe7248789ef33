// The plug-in object linked into the test, so that the module-wide state it
// writes can be read back.
#include "framework/plugin/plugin_object.h"

#include <gtest/gtest.h>

#include "framework/plugin/plugin_module.h"

namespace {

int g_commandRuns = 0;

constexpr framework::PlugInIdentity kTestPlugIn = {
    .deliverable = "PlugInObjectTest",
    .className = "CTest",
    .dualInterface = "ICTest",
    .dualIid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000001}"),
    .clsid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000002}"),
    .libraryName = "TESTLib",
    .libid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000003}"),
    .progIdName = "CTest",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .wizard = {},
    .runCommand = [] { ++g_commandRuns; },
};

}  // namespace

const framework::PlugInIdentity& ThisPlugIn() {
  return kTestPlugIn;
}

namespace {

using platform::com::ComPtr;

TEST(PlugInObject, OpenedSubmapIdKeepsTheLastValueForTheModule) {
  EXPECT_EQ(g_lOpenedSubmapID, 0) << "0 when the module loads";
  ComPtr<framework::IOpenedSubmapDual> first, second;
  ASSERT_EQ(framework::CreatePlugInObject(framework::PlugInModule(), kTestPlugIn.dualIid,
                                          first.PutVoid()),
            S_OK);
  ASSERT_EQ(framework::CreatePlugInObject(framework::PlugInModule(), kTestPlugIn.dualIid,
                                          second.PutVoid()),
            S_OK);
  for (LONG value : {-1, 0, 7, -42}) {
    EXPECT_EQ(first->OpenedSubmapID(value), E_NOTIMPL);
    EXPECT_EQ(g_lOpenedSubmapID, value);
  }
  second.Reset();
  first.Reset();
  EXPECT_EQ(g_lOpenedSubmapID, -42) << "outlives the objects";
  g_lOpenedSubmapID = 0;
}

TEST(PlugInObject, ExecuteRunsTheModulesCommandEachTime) {
  ComPtr<IConsolePlugIn> plugIn;
  ASSERT_EQ(framework::CreatePlugInObject(framework::PlugInModule(), IID_IConsolePlugIn,
                                          plugIn.PutVoid()),
            S_OK);
  g_commandRuns = 0;
  EXPECT_EQ(plugIn->Execute(0), E_NOTIMPL);
  EXPECT_EQ(plugIn->Execute(12345), E_NOTIMPL);
  EXPECT_EQ(g_commandRuns, 2);
}

}  // namespace

// The plug-in object linked into the test, so that the module-wide state it
// writes can be read back.
#include "framework/plugin/plugin_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/plugin/plugin_module.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/ui_thread.h"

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

// A page's reader started in the module keeps it loaded while the thread runs.
TEST(PlugInObject, ARunningReaderKeepsTheModuleFromBeingUnloaded) {
  platform::com::ComModule& module = framework::PlugInModule();
  ASSERT_EQ(module.CanUnloadNow(), S_OK);
  std::atomic<bool> release{false};
  platform::ui::ReaderSlot<int, int> slot([](const int&) {});
  ASSERT_TRUE(slot.Start(0, [&](const int&, platform::ui::ReaderContext<int>&) -> DWORD {
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
  }));
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  release = true;
  ASSERT_TRUE(slot.Stop(std::chrono::seconds(20)));  // joins the thread
  platform::ui::PumpPending();                       // its end, if it was posted in time
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

}  // namespace

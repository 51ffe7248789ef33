// The plug-in object linked into the test, so that the module-wide state it
// writes can be read back.
#include "framework/plugin/plugin_object.h"

#include <gtest/gtest.h>

#include <atomic>

#include "framework/plugin/plugin_module.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/reader_waits.h"
#include "platform/ui/ui_thread.h"

namespace {

// The rows' runCommand lambdas bump these counters, one per row, so Execute can be traced to the
// row that ran.
int g_commandRuns = 0;
int g_secondCommandRuns = 0;

// A feature-like class and a second class with the other choices of a row:
// no method of its own, IConsolePlugInAux, toolbar ids, reserved calls
// answered at once.
constexpr framework::PlugInClass kTestClasses[] = {
    {
        .className = "CTest",
        .dualInterface = "ICTest",
        .dualIid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000001}"),
        .clsid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000002}"),
        .progIdName = "CTest",
        .menuPathId = 102,
        .menuTextId = 103,
        .descriptionId = 104,
        .registrationDescriptionId = 101,
        .runCommand = [] { ++g_commandRuns; },
    },
    {
        .className = "CTestCfg",
        .dualInterface = "ICTestCfg",
        .dualIid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000004}"),
        .clsid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000005}"),
        .progIdName = "CTestCfg",
        .menuPathId = 102,
        .menuTextId = 124,
        .descriptionId = 125,
        .registrationDescriptionId = 101,
        .toolbarMenuTextId = 103,
        .toolbarNameId = 104,
        .opensSubmap = false,
        .answersAux = true,
        .reservedCalls = framework::ReservedCalls::kNotImplemented,
        .runCommand = [] { ++g_secondCommandRuns; },
    },
};

// initialOpenedSubmapId -1 is the value the first test expects g_lOpenedSubmapID to hold before
// any object is made.
constexpr framework::PlugInIdentity kTestPlugIn = {
    .deliverable = "PlugInObjectTest",
    .libraryName = "TESTLib",
    .libid = platform::com::MakeGuid("{A1B2C3D4-0000-4000-8000-000000000003}"),
    .classes = kTestClasses,
    .initialOpenedSubmapId = -1,
};

}  // namespace

// The module identity the framework reads; CreatePlugInClassObject picks its row from these
// classes.
const framework::PlugInIdentity& ThisPlugIn() {
  return kTestPlugIn;
}

namespace {

using platform::com::ComPtr;

// References into static rows, which meet CreatePlugInObject's rule that a row outlives its
// objects.
const framework::PlugInClass& kFirst = kTestClasses[0];
const framework::PlugInClass& kSecond = kTestClasses[1];

TEST(PlugInObject, OpenedSubmapIdKeepsTheLastValueForTheModule) {
  // Holds only while no earlier test in this process has changed the value, which is why the test
  // restores it at the end.
  EXPECT_EQ(g_lOpenedSubmapID, -1) << "the row's value when the module loads";
  ComPtr<framework::IOpenedSubmapDual> first, second;
  ASSERT_EQ(framework::CreatePlugInObject(kFirst, framework::PlugInModule(), kFirst.dualIid,
                                          first.PutVoid()),
            S_OK);
  ASSERT_EQ(framework::CreatePlugInObject(kFirst, framework::PlugInModule(), kFirst.dualIid,
                                          second.PutVoid()),
            S_OK);
  // Values such as 0 and negative ones go through unchecked. Each is read back at once, and
  // through a global, not through the object.
  for (LONG value : {-1, 0, 7, -42}) {
    EXPECT_EQ(first->OpenedSubmapID(value), E_NOTIMPL);
    EXPECT_EQ(g_lOpenedSubmapID, value);
  }
  second.Reset();
  // Both objects are gone here, yet the value stays: it belongs to the module, not to either
  // object.
  first.Reset();
  EXPECT_EQ(g_lOpenedSubmapID, -42) << "outlives the objects";
  // Restores the load-time value for the tests that follow.
  g_lOpenedSubmapID = -1;
}

TEST(PlugInObject, ExecuteRunsTheClassesOwnCommandEachTime) {
  ComPtr<IConsolePlugIn> first, second;
  ASSERT_EQ(framework::CreatePlugInObject(kFirst, framework::PlugInModule(), IID_IConsolePlugIn,
                                          first.PutVoid()),
            S_OK);
  ASSERT_EQ(framework::CreatePlugInObject(kSecond, framework::PlugInModule(), IID_IConsolePlugIn,
                                          second.PutVoid()),
            S_OK);
  // Cleared after creation, so earlier tests' runs are not counted.
  g_commandRuns = g_secondCommandRuns = 0;
  EXPECT_EQ(first->Execute(0), E_NOTIMPL);
  EXPECT_EQ(first->Execute(12345), E_NOTIMPL);
  EXPECT_EQ(second->Execute(0), E_NOTIMPL);
  // The Execute argument is ignored: two calls on the first object give 2, one call on the second
  // gives 1.
  EXPECT_EQ(g_commandRuns, 2);
  EXPECT_EQ(g_secondCommandRuns, 1);
}

// The row's choices for the second class: a dual interface that names no
// method, IConsolePlugInAux, both toolbar ids, reserved calls that look at
// nothing.
TEST(PlugInObject, AClassRowChoosesItsInterfacesToolbarIdsAndReservedCalls) {
  ComPtr<IConsolePlugIn> plugIn;
  ASSERT_EQ(framework::CreatePlugInObject(kSecond, framework::PlugInModule(), IID_IConsolePlugIn,
                                          plugIn.PutVoid()),
            S_OK);
  ComPtr<IConsolePlugInAux> aux;
  ASSERT_EQ(plugIn->QueryInterface(IID_IConsolePlugInAux, aux.PutVoid()), S_OK);
  EXPECT_EQ(aux->AuxReserved(1, 2), E_NOTIMPL);
  // The second row sets kNotImplemented, so a null pointer answers E_NOTIMPL.
  EXPECT_EQ(plugIn->Reserved1(0, nullptr), E_NOTIMPL);
  EXPECT_EQ(plugIn->Reserved2(0, 0, nullptr), E_NOTIMPL);
  LONG id = 0;
  EXPECT_EQ(plugIn->GetToolbarMenuTextId(&id), E_NOTIMPL);
  EXPECT_EQ(id, 103);
  // id still holds 103 from the previous call, so a result of 104 shows this getter wrote its own
  // id.
  EXPECT_EQ(plugIn->GetToolbarNameId(&id), E_NOTIMPL);
  EXPECT_EQ(id, 104);
  EXPECT_EQ(plugIn->GetToolbarNameId(nullptr), E_POINTER);

  ComPtr<IDispatch> dual;
  ASSERT_EQ(plugIn->QueryInterface(kSecond.dualIid, dual.PutVoid()), S_OK);
  const char* name = "OpenedSubmapID";
  DISPID dispid = 0;
  EXPECT_EQ(dual->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), DISP_E_UNKNOWNNAME);
  // A class answers only its own dual IID, never that of another row in the same module.
  EXPECT_EQ(plugIn->QueryInterface(kFirst.dualIid, dual.PutVoid()), E_NOINTERFACE);

  ComPtr<IConsolePlugIn> first;
  ASSERT_EQ(framework::CreatePlugInObject(kFirst, framework::PlugInModule(), IID_IConsolePlugIn,
                                          first.PutVoid()),
            S_OK);
  EXPECT_EQ(first->QueryInterface(IID_IConsolePlugInAux, aux.PutVoid()), E_NOINTERFACE);
  // The first row leaves reservedCalls at its default, which this test expects to check the
  // pointer.
  EXPECT_EQ(first->Reserved1(0, nullptr), E_POINTER);
  id = 7;
  // The first row sets no toolbar ids, so the getter must leave the 7 in place.
  EXPECT_EQ(first->GetToolbarMenuTextId(&id), E_NOTIMPL);
  EXPECT_EQ(id, 7) << "a class without toolbar ids writes nothing";
}

// A page's reader started in the module keeps it loaded while the thread runs.
TEST(PlugInObject, ARunningReaderKeepsTheModuleFromBeingUnloaded) {
  platform::com::ComModule& module = framework::PlugInModule();
  // Needs all objects from earlier tests released, which their ComPtrs did when they went out of
  // scope.
  ASSERT_EQ(module.CanUnloadNow(), S_OK);
  std::atomic<bool> release{false};
  // The result callback does nothing; only the reader thread's lifetime matters here.
  platform::ui::ReaderSlot<int, int> slot([](const int&) {});
  slot.Start(0, [&](const int&, platform::ui::ReaderContext<int>&) -> DWORD {
    (void)platform::ui::PollUntil([&] { return release.load(); });
    return 0;
  });
  // A running reader alone holds the module, with no COM object alive.
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  release = true;
  // The module is not checked until every reader thread has ended, within kReadersEndLimit.
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
  platform::ui::PumpPending();  // its end, if it was posted in time
  // After the thread ends and its end is pumped, the module can unload again.
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

}  // namespace

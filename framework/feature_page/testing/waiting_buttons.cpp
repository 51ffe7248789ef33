#include "framework/feature_page/testing/waiting_buttons.h"

#include <algorithm>
#include <iterator>

namespace framework::testing_page {

const std::vector<WaitingCase>& WaitingCases() {
  using enum FeaturePage;
  using enum HeldRead;
  using enum WaitingStep;
  using enum WaitOutcome;
  static const std::vector<WaitingCase> cases = {
      // The port pages: the rows, the port count and the editor's row are
      // the port read's.
      {"TrafficUpdateWhilePortsRead", kTraffic, kPorts, kUpdate, kSaysStillReading},
      {"TrafficAllWhilePortsRead", kTraffic, kPorts, kAll, kSaysStillReading},
      {"TrafficEditorWhilePortsRead", kTraffic, kPorts, kEditor, kDisabled},
      {"ScreeningUpdateWhilePortsRead", kScreening, kPorts, kUpdate, kSaysStillReading},
      {"ScreeningEditorWhilePortsRead", kScreening, kPorts, kEditor, kDisabled},
      {"MacUpdateWhilePortsRead", kMac, kPorts, kUpdate, kSaysStillReading},
      {"MacEditorWhilePortsRead", kMac, kPorts, kEditor, kDisabled},
      {"StormUpdateWhilePortsRead", kStorm, kPorts, kUpdate, kSaysStillReading},
      {"StormEditorWhilePortsRead", kStorm, kPorts, kEditor, kDisabled},
      {"LoopbackUpdateWhilePortsRead", kLoopback, kPorts, kUpdate, kSaysStillReading},
      {"LoopbackEditorWhilePortsRead", kLoopback, kPorts, kEditor, kDisabled},
      {"SecurityUpdateWhilePortsRead", kPortSecurity, kPorts, kUpdate, kSaysStillReading},
      {"SecurityEditorWhilePortsRead", kPortSecurity, kPorts, kEditor, kDisabled},
      // A port enabled where the binding read, not ended, would find it bound.
      {"SecurityUpdateWhileBindingsRead", kPortSecurity, kBindings, kUpdate, kSaysStillReading},
      // The guest VLAN is the read's until it has ended.
      {"GuestVlanUpdateWhileGuestVlanRead", kGuestVlan, kGuestVlanScalars, kUpdate,
       kSaysStillReading},
      // A row added while the list is read would stand beside the row read
      // under its index; the new filter's ports are checked against the port
      // count the port read sets.
      {"ScreeningAddWhileFiltersRead", kScreening, kList, kAdd, kSaysStillReading},
      {"ScreeningAddWhilePortsRead", kScreening, kPorts, kAdd, kSaysStillReading},
      {"ScreeningDeleteWhileFiltersRead", kScreening, kList, kDelete, kSaysStillReading},
      {"MacNewEntryWhileDatabaseRead", kMac, kList, kAdd, kSaysStillReading},
      // A new entry takes a VLAN name the combo shows.
      {"MacNewEntryWhileNamesRead", kMac, kVlanNames, kAdd, kSaysStillReading},
      // A global chosen before its value arrives stays.
      {"ScreeningGlobalChosenWhileGlobalsRead", kScreening, kGlobals, kChooseGlobal, kChoiceStays},
      {"MacGlobalChosenWhileGlobalsRead", kMac, kGlobals, kChooseGlobal, kChoiceStays},
      {"StormGlobalChosenWhileGlobalsRead", kStorm, kGlobals, kChooseGlobal, kChoiceStays},
      {"LoopbackGlobalChosenWhileGlobalsRead", kLoopback, kGlobals, kChooseGlobal, kChoiceStays},
      {"SecurityGlobalChosenWhileGlobalsRead", kPortSecurity, kGlobals, kChooseGlobal,
       kChoiceStays},
  };
  return cases;
}

std::vector<WaitingCase> WaitingCasesOf(FeaturePage page) {
  std::vector<WaitingCase> cases;
  std::ranges::copy_if(WaitingCases(), std::back_inserter(cases),
                       [page](const WaitingCase& c) { return c.page == page; });
  return cases;
}

std::string WaitingCaseName(const ::testing::TestParamInfo<WaitingCase>& param) {
  return param.param.name;
}

}  // namespace framework::testing_page

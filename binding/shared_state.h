// What the binding wizard's pages share beyond the sheet: the module-wide
// state that outlives a run, the switch the first page chose, and what a
// run needs of its module.
#pragma once

#include <string>

#include "platform/ui/basic_types.h"

namespace tessmar {

// How the binding table page gathers candidate entries (SurveyMode).
enum SurveyModeValue : int {
  kNoSurveyMode = 0,  // at module load, before the survey mode page chose one
  kAutoScan = 1,      // the switch's whole forwarding and ARP tables
  kManually = 2,      // no survey: the user types entries
  kScanMode = 3,      // ARP entries of an IP range
};

// The module-wide variables of the binding wizard: one instance per loaded
// module (ModuleState()), keeping their values from one run to the next.
// UI thread only; worker threads never touch them.
struct TessmarModuleState {
  int SurveyMode = kNoSurveyMode;
};

// The module's instance.
[[nodiscard]] TessmarModuleState& ModuleState();

// The one switch a run serves, as the device page holds it; the later pages
// copy it, in this order, each time they are shown.
struct ChosenSwitch {
  std::string ip;
  std::string writeCommunity;
  std::string readCommunity;
  std::string deviceType;

  friend bool operator==(const ChosenSwitch&, const ChosenSwitch&) = default;
};

// What a run of the wizard needs of its module. `state` must outlive the run.
struct TessmarContext {
  HINSTANCE resources = nullptr;  // string tables, templates, icons, bitmaps
  LONG openedSubmapId = -1;       // the console's opened submap; -1 for none
  TessmarModuleState* state = nullptr;
};

}  // namespace tessmar

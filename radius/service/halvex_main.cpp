// Halvex: the RADIUS service program.
//   halvex                 run the server (in the foreground, or as the
//                          service when systemd starts it)
//   halvex -RegServer      register (AppID keys)
//   halvex -Service        register and install the systemd unit "OXRadius"
//   halvex -UnregServer    remove the registration and the unit
#include "platform/service/stop_signals.h"
#include "radius/service/command_line.h"
#include "radius/service/halvex_module.h"

int main(int argc, char** argv) {
  // Before any thread starts, so that only the run takes the stop signals.
  platform::service::StopSignals stop_signals;
  halvex::CHalvexModule module(stop_signals);
  module.Init();

  switch (halvex::FindSwitch(halvex::JoinCommandLine(argc, argv))) {
    case halvex::CommandSwitch::kUnregServer:
      return halvex::ExitStatus(module.UnregisterServer());
    case halvex::CommandSwitch::kRegServer:
      return halvex::ExitStatus(module.RegisterServer(true, false));
    case halvex::CommandSwitch::kService:
      return halvex::ExitStatus(module.RegisterServer(true, true));
    case halvex::CommandSwitch::kNone:
      break;
  }
  return module.StartFromRegistration();
}

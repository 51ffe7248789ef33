// A process that ends while a page's reader still waits for a switch's
// answer (reader_at_exit_test.cpp runs it).
//
//   reader_at_exit_child leave   main returns at once, as a console that
//                                knows nothing of readers does
//   reader_at_exit_child wait    main first waits for the readers, as our
//                                hosts do
//
// The reader reads two scalars, one request each, from a switch on loopback
// that never answers, with a short time-out, through the network transport;
// main returns once the switch has received the first request. The
// process's exit then lasts until the reader has ended (a hold run at exit,
// after what main's run left to be destroyed), so the reader's second
// request is made while the process ends, every time, rather than only when
// a slow exit happens to meet it. Exit status 0 unless something could not
// be set up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/switch_access/table_readers.h"
#include "platform/snmp/access_options.h"
#include "platform/snmp/transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/reader_threads.h"
#include "testing/switches/simulated_switch.h"

namespace {

constexpr const char* kAddress = "127.0.0.1";
constexpr const char* kNameOid = "1.3.6.1.2.1.1.5.0";
constexpr platform::snmp::ValueKind kNameKind[] = {platform::snmp::ValueKind::kOctetString};
constexpr int kRequests = 2;
constexpr auto kShortTimeout = std::chrono::milliseconds(200);
// Bounds every wait of the child, so that a fault shows as a failed run,
// never as one that hangs.
constexpr auto kLimit = std::chrono::seconds(20);

// Never destroyed: the switch stays silent while the process ends.
testing_switches::SilentAgent* g_silentSwitch = nullptr;

void HoldExitUntilTheReaderHasEnded() {
  (void)platform::ui::WaitForReaderThreads(kLimit);
}

DWORD ReadTwice(const framework::ReadTarget& target,
                platform::ui::ReaderContext<framework::WalkRow>& context) {
  for (int i = 0; i < kRequests; ++i) {
    if (const auto values = framework::ReadScalars(target, kNameKind))
      (void)context.Post(*values);
  }
  return framework::kReaderIncomplete;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "leave" && mode != "wait") {
    std::fprintf(stderr, "usage: reader_at_exit_child leave|wait\n");
    return 2;
  }
  // Registered before anything of the snmp library is used, so it runs
  // after what that use leaves to be destroyed at exit.
  std::atexit(&HoldExitUntilTheReaderHasEnded);

  const std::uint16_t port = testing_switches::FreeSwitchPort({kAddress});
  g_silentSwitch = new testing_switches::SilentAgent(kAddress, port);
  if (port == 0 || !g_silentSwitch->ok()) {
    std::fprintf(stderr, "no silent switch on %s\n", kAddress);
    return 3;
  }
  platform::snmp::SetAgentPort(port);
  (void)platform::snmp::UseAccessOptions(
      std::make_shared<const platform::snmp::AccessOptions>(platform::snmp::AccessOptions{
          .timeout = kShortTimeout, .pause = [](std::chrono::milliseconds) {}}));
  {
    // The page's reader; the page goes while it waits for the first answer.
    platform::ui::ReaderSlot<framework::ReadTarget, framework::WalkRow> reader(
        [](const framework::WalkRow&) {});
    reader.Start(framework::ReadTarget{kAddress, "public", {kNameOid}}, &ReadTwice);
    if (!g_silentSwitch->WaitForReceived(1, kLimit)) {
      std::fprintf(stderr, "the reader sent nothing\n");
      return 3;
    }
  }
  if (mode == "wait" && !platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit)) {
    std::fprintf(stderr, "the reader did not end\n");
    return 3;
  }
  return 0;
}

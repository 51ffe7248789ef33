// orvex-simulated-switches: starts simulated switches of one model on loopback
// addresses, all on one UDP port, and keeps them until SIGINT or SIGTERM. The
// console demo (scripts/console-demo.sh) runs it; built with the tests.
//
//   orvex-simulated-switches MODEL PORT ADDRESS...
//
// PORT 0 picks a port free on every address. Prints "ready <port>" on
// standard output once every switch answers; exits 1 when one cannot start
// (the reason on standard error).
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "testing/switches/simulated_switch.h"

int main(int argc, char** argv) {
  constexpr int kFirstAddress = 3;
  if (argc <= kFirstAddress) {
    std::fprintf(stderr, "usage: orvex-simulated-switches MODEL PORT ADDRESS...\n");
    return 2;
  }
  const std::string model = argv[1];
  const std::vector<std::string> addresses(argv + kFirstAddress, argv + argc);
  char* end = nullptr;
  long port = std::strtol(argv[2], &end, 10);
  const bool isNumber = end != argv[2] && *end == '\0';
  if (isNumber && port == 0) {
    port = testing_switches::FreeSwitchPort(addresses);
    if (port == 0) {
      std::fprintf(stderr, "orvex-simulated-switches: no UDP port is free on every address\n");
      return 1;
    }
  }
  constexpr long kMaxPort = 65535;
  if (!isNumber || port <= 0 || port > kMaxPort) {
    std::fprintf(stderr, "orvex-simulated-switches: bad port %s\n", argv[2]);
    return 2;
  }
  // Block the stop signals first, so that they wait for sigwait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  std::vector<std::unique_ptr<testing_switches::SimulatedSwitch>> switches;
  for (const std::string& address : addresses) {
    switches.push_back(std::make_unique<testing_switches::SimulatedSwitch>(
        address, static_cast<std::uint16_t>(port), testing_switches::FixturePath(model)));
    if (!switches.back()->ok()) {
      std::fprintf(stderr, "orvex-simulated-switches: %s: %s\n", address.c_str(),
                   switches.back()->error().c_str());
      return 1;
    }
  }
  std::printf("ready %ld\n", port);
  std::fflush(stdout);
  int received = 0;
  sigwait(&stop, &received);
  return 0;
}

// What the end-to-end runs on two simulated KRT4210 switches show and write,
// written down from the switches' fixture: 28 source ports, each forwarding
// to ports 1-28 except port 2 (to 1-8), port 5 (to 1, 5 and 28) and port 28
// (to 27-28). The runs give source ports 3 to 6 the forwarding ports
// "1-4,28" and apply; the second switch refuses the row of port 5.
#pragma once

#include <string>
#include <vector>

#include "testing/switches/simulated_switch.h"

namespace mervel::krt4210_run {

inline constexpr const char* kModel = "KRT4210";
inline constexpr const char* kForwardingColumn = "1.3.6.1.4.1.171.11.64.1.2.13.1.1.2";
inline constexpr const char* kRefusedRow = "1.3.6.1.4.1.171.11.64.1.2.13.1.1.2.5";
inline constexpr int kPorts = 28;

// The port list the page shows for the fixture.
inline std::vector<std::vector<std::string>> ShownRows() {
  std::vector<std::vector<std::string>> rows;
  for (int port = 1; port <= kPorts; ++port) {
    const char* forwarding = port == 2    ? "1-8"
                             : port == 5  ? "1,5,28"
                             : port == 28 ? "27-28"
                                          : "1-28";
    rows.push_back({std::to_string(port), forwarding});
  }
  return rows;
}

// Every row in order as Apply writes it: ports 3-6 edited (F0000010: ports
// 1-4 and 28), the others as read.
inline std::vector<testing_switches::SetRecord> WrittenRows() {
  std::vector<testing_switches::SetRecord> sets;
  for (int port = 1; port <= kPorts; ++port) {
    const char* bitmap = port >= 3 && port <= 6 ? "F0000010"
                         : port == 2            ? "FF000000"
                         : port == 28           ? "00000030"
                                                : "FFFFFFF0";
    sets.push_back({kForwardingColumn + ("." + std::to_string(port)), "OCTET STRING", bitmap});
  }
  return sets;
}

// The KRT4210's save request.
inline testing_switches::SetRecord SaveRecord() {
  return {"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "3"};
}

}  // namespace mervel::krt4210_run

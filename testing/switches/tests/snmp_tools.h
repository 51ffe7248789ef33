// net-snmp's command-line tools (package snmp) run against a simulated switch,
// as an independent manager: SNMP v1, no retries, numeric OIDs, octet strings
// always in hex.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "testing/switches/simulated_switch.h"

namespace testing_switches {

struct ToolRun {
  int exitCode = -1;   // -1 when the tool could not run or did not end in time
  std::string output;  // stdout and stderr together
};

inline constexpr auto kAnswerTimeout = "2";     // seconds, for an agent that answers
inline constexpr auto kSilenceTimeout = "0.3";  // seconds, when no answer is expected

// Runs /usr/bin/<tool> -v1 -r0 -t <timeout> -On -Ox -c <community> <agent>
// <arguments...>, reading and writing no snmp settings outside a temporary
// directory. <agent> is "address:port".
[[nodiscard]] ToolRun RunSnmpTool(const std::string& tool, const std::string& community,
                                  const std::string& agent,
                                  const std::vector<std::string>& arguments,
                                  const std::string& timeout = kAnswerTimeout);

// One "OID = TYPE: value" binding of a tool's output.
struct ToolBinding {
  std::string oid;    // dotted, without the leading "."
  std::string type;   // "INTEGER", "Hex-STRING", "IpAddress", ...; empty for ""
  std::string value;  // Hex-STRING: the hex digits without blanks; others as printed
  friend bool operator==(const ToolBinding&, const ToolBinding&) = default;
};

// The bindings printed in a tool's output, in order (long hex values, which
// the tools spread over several lines, joined).
[[nodiscard]] std::vector<ToolBinding> PrintedBindings(const std::string& output);

// Readable test failures.
void PrintTo(const ToolBinding& binding, std::ostream* out);

}  // namespace testing_switches

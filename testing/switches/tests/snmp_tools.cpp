/*
 * Runs a command-line SNMP tool as a child process and turns its printed output into bindings that
 * tests can compare. RunSnmpTool builds a fixed argument list and an environment whose home and
 * SNMP config and persistent directories all point into one temporary directory. It captures the
 * tool's combined output in a file there and returns that output with the exit code.
 * PrintedBindings then scans the text line by line, joins hex values that continue onto later
 * lines, and hands each binding to Binding, which splits off the type and removes blanks from
 * Hex-STRING values. PrintTo formats one binding for test failure messages.
 */
#include "testing/switches/tests/snmp_tools.h"

#include <sys/wait.h>

#include <sstream>
#include <string_view>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"

namespace testing_switches {
namespace {

// The run limit and stop grace period handed to RunProcess for each tool run.
constexpr auto kToolLimit = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::milliseconds(500);

}  // namespace

ToolRun RunSnmpTool(const std::string& tool, const std::string& community, const std::string& agent,
                    const std::vector<std::string>& arguments, const std::string& timeout) {
  // The output file lives in this directory, and it is read at the end of the function while the
  // directory is still in scope.
  const testing_support::TempDir directory;
  const std::string outputPath = directory.Path() + "/output";
  // The community and the agent come before the caller's arguments, so OIDs and values given in
  // `arguments` follow the agent.
  std::vector<std::string> argv = {
      "/usr/bin/" + tool, "-v1", "-r0", "-t", timeout, "-On", "-Ox", "-c", community, agent};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // MIBS is empty so no MIB modules are loaded. HOME and both SNMP directories point into the
  // temporary directory, so no user or system settings are read or written elsewhere.
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + directory.Path(),
                                                "MIBS=", "SNMPCONFPATH=" + directory.Path(),
                                                "SNMP_PERSISTENT_DIR=" + directory.Path()};
  const testing_support::ProcessRun run =
      testing_support::RunProcess(argv, environment, outputPath, kToolLimit, kStopGrace);
  // When the process never started, the start error takes the place of the output, and the exit
  // code stays -1.
  if (!run.started)
    return {.exitCode = -1, .output = run.error};
  return {.exitCode = run.exitCode, .output = testing_support::ReadFile(outputPath)};
}

}  // namespace testing_switches

namespace testing_switches {
namespace {

constexpr std::string_view kBindingMark = " = ";
constexpr std::string_view kTypeMark = ": ";
constexpr std::string_view kHexType = "Hex-STRING";

// A continuation of a long hex value: hex digit pairs and blanks only.
bool IsHexContinuation(const std::string& line) {
  // "0A 1B" passes, while "" and "0a" fail, because only upper-case digits and blanks are allowed.
  return !line.empty() && line.find_first_not_of("0123456789ABCDEF ") == std::string::npos;
}

std::string Trimmed(std::string_view text) {
  // For "  x\n" the result is "x"; text made only of blanks, tabs and newlines gives "".
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos)
    return "";
  const std::size_t last = text.find_last_not_of(" \t\n");
  return std::string(text.substr(first, last - first + 1));
}

ToolBinding Binding(const std::string& oid, const std::string& printed) {
  ToolBinding binding{.oid = oid};
  // The split is at the first ": ". For "INTEGER: 5" the type is "INTEGER" and the value is "5".
  // Text with no ": " keeps an empty type, and the whole trimmed text becomes the value.
  const std::size_t mark = printed.find(kTypeMark);
  if (mark == std::string::npos) {
    binding.value = Trimmed(printed);
    return binding;
  }
  binding.type = printed.substr(0, mark);
  binding.value = Trimmed(std::string_view(printed).substr(mark + kTypeMark.size()));
  // For "0A 1B\n2C " this gives "0A1B2C", which also removes the newlines that PrintedBindings
  // inserted when it joined continuation lines.
  if (binding.type == kHexType)
    std::erase_if(binding.value, [](char c) { return c == ' ' || c == '\n'; });
  return binding;
}

}  // namespace

std::vector<ToolBinding> PrintedBindings(const std::string& output) {
  std::vector<std::pair<std::string, std::string>> printed;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t mark = line.find(kBindingMark);
    // For ".1.3.6.1.2.1.1.5.0 = STRING: x" the OID becomes "1.3.6.1.2.1.1.5.0", because substr(1,
    // mark - 1) drops the leading dot, and the rest is "STRING: x". Other lines, such as error
    // text, are skipped. A hex-looking line seen before any binding is also dropped.
    if (!line.empty() && line.front() == '.' && mark != std::string::npos)
      printed.emplace_back(line.substr(1, mark - 1), line.substr(mark + kBindingMark.size()));
    else if (!printed.empty() && IsHexContinuation(line))
      printed.back().second += "\n" + line;
  }
  std::vector<ToolBinding> bindings;
  // Each binding is parsed only after all lines are read, so a value already holds its
  // continuation lines.
  for (const auto& [oid, text] : printed)
    bindings.push_back(Binding(oid, text));
  return bindings;
}

void PrintTo(const ToolBinding& binding, std::ostream* out) {
  *out << "{" << binding.oid << " = " << binding.type << ": " << binding.value << "}";
}

}  // namespace testing_switches

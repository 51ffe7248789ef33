// Feeds fuzzed text to the hive file parser. Besides never reading out of
// bounds: a failure names a line of the text; a hive parsed is formatted
// into a text that parses again, into a hive that formats into the same
// text (what the store writes, it reads back unchanged).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/hive_format.h"

namespace {

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "hive format property broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::registry::FormatError;
  using platform::registry::FormatHive;
  using platform::registry::Hive;
  using platform::registry::ParseHive;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Hive hive;
  FormatError error;
  if (!ParseHive(text, hive, error)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Check(error.line >= 1 && error.line <= lines, "a failure names a line of the text");
    Check(!error.reason.empty(), "a failure gives its reason");
    return 0;
  }
  const std::string formatted = FormatHive(hive, "FUZZ");
  Hive again;
  FormatError againError;
  Check(ParseHive(formatted, again, againError), "a formatted hive parses");
  Check(FormatHive(again, "FUZZ") == formatted, "a formatted hive reads back unchanged");
  return 0;
}

/*
 * Tests the string-table part of the resource-script parser and LoadStringA. Escapes and the
 * language id must be read, each faulty line must be reported by its number, and a loaded string
 * must be cut to fit the caller's buffer.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

namespace platform::resources {
namespace {

// The second string keeps its double space, and the escaped quote and backslash in the script
// decode to single characters.
constexpr std::string_view kScript = R"(# a module's strings
STRINGTABLE 1033
101 "Traffic Segmentation"
104 "two  spaces and a \"quote\" \\ here"
END
)";

TEST(ResourceScript, ParsesStringsWithEscapesAndLanguage) {
  ParseError error;
  const auto script = ParseResourceScript(kScript, error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  EXPECT_EQ(script->strings.language, 1033);
  EXPECT_EQ(script->strings.strings.at(101), "Traffic Segmentation");
  EXPECT_EQ(script->strings.strings.at(104), "two  spaces and a \"quote\" \\ here");
}

TEST(ResourceScript, ReportsTheLineOfEachFault) {
  const struct {
    std::string_view text;
    int line;
  } cases[] = {
      {"STRINGTABLE\n", 1},                              // no language
      {"STRINGTABLE 1033\n101 Traffic\nEND\n", 2},       // unquoted
      {"STRINGTABLE 1033\n101 \"open\nEND\n", 2},        // unterminated
      {"STRINGTABLE 1033\n101 \"a\" x\nEND\n", 2},       // trailing text
      {"STRINGTABLE 1033\nabc \"a\"\nEND\n", 2},         // bad id
      {"STRINGTABLE 1033\n1 \"a\"\n1 \"b\"\nEND\n", 3},  // duplicate id
      {"STRINGTABLE 1033\n1 \"a\"\n", 2},                // no END
      {"1 \"a\"\n", 1},                                  // outside a table
  };
  for (const auto& c : cases) {
    ParseError error;
    EXPECT_FALSE(ParseResourceScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
  }
}

TEST(LoadString, CopiesWithinTheBufferAndReportsUnknownIds) {
  const HINSTANCE module = RegisterResourceModule("test-module", kScript);
  ASSERT_NE(module, nullptr);
  // A second registration under the same name gives back the first handle, and the garbage text
  // does not make it fail.
  EXPECT_EQ(RegisterResourceModule("test-module", "garbage"), module);

  // Eight bytes hold seven characters plus the terminator, so the 20-character string is cut to
  // its first seven and 7 is returned.
  char buffer[8];
  EXPECT_EQ(LoadStringA(module, 101, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Traffic");
  // An unknown id returns 0 and still leaves an empty, terminated string in the buffer.
  EXPECT_EQ(LoadStringA(module, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadStringA(nullptr, 101, buffer, sizeof buffer), 0);
  EXPECT_EQ(RegisterResourceModule("broken-module", "STRINGTABLE x\n"), nullptr);
}

}  // namespace
}  // namespace platform::resources

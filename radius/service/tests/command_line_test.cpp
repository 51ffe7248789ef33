/*
 * Checks how the arguments are joined into one line and how a switch is found after '-' or '/',
 * whatever its case.
 */
#include "radius/service/command_line.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

TEST(CommandLine, SwitchesAfterDashOrSlashIgnoringCase) {
  struct Case {
    const char* line;
    CommandSwitch expected;
  };
  const Case cases[] = {
      {"", CommandSwitch::kNone},
      {"-RegServer", CommandSwitch::kRegServer},
      {"/RegServer", CommandSwitch::kRegServer},
      {"-service", CommandSwitch::kService},
      {"/SERVICE", CommandSwitch::kService},
      {"-UnregServer", CommandSwitch::kUnregServer},
      {"/unregserver", CommandSwitch::kUnregServer},
      // The switch must run to the end of the command line.
      {"-Service extra", CommandSwitch::kNone},
      {"-RegServer -x", CommandSwitch::kNone},
      // Without a match the next '-' or '/' is tried.
      {"-x -RegServer", CommandSwitch::kRegServer},
      {"/tmp/data -Service", CommandSwitch::kService},
      {"RegServer", CommandSwitch::kNone},
      {"--RegServer", CommandSwitch::kRegServer},
      {"-Reg", CommandSwitch::kNone},
      {"-\xc3\xa9Service", CommandSwitch::kNone},
  };
  // The failing line is printed in quotes, so an empty or space-padded line is visible.
  for (const Case& c : cases)
    EXPECT_EQ(FindSwitch(c.line), c.expected) << '"' << c.line << '"';
}

TEST(CommandLine, FindOneOfGivesThePositionAfterTheCharacter) {
  // '-' is at index 2, so the result is 3.
  EXPECT_EQ(FindOneOf("ab-cd", "-/"), 3u);
  // The search starts at index 3, past the '-', and finds '/' at index 5, giving 6.
  EXPECT_EQ(FindOneOf("ab-cd/e", "-/", 3), 6u);
  EXPECT_EQ(FindOneOf("abcd", "-/"), std::nullopt);
  EXPECT_EQ(FindOneOf("", "-/"), std::nullopt);
}

TEST(CommandLine, ArgumentsAreJoinedBySpaces) {
  const char* argv[] = {"halvex", "-Service", "extra"};
  EXPECT_EQ(JoinCommandLine(3, argv), "-Service extra");
  // argv[0], the program name, is never joined, so a single argument gives an empty line.
  EXPECT_EQ(JoinCommandLine(1, argv), "");
}

}  // namespace
}  // namespace halvex

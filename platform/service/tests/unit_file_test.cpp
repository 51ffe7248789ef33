/*
 * Tests FormatUnitFile: the exact text of an automatic unit, the absence of an install section in
 * a manual one, the escaping that keeps special characters intact, and the refusal of definitions
 * that cannot be written.
 */
#include "platform/service/unit_file.h"

#include <gtest/gtest.h>

namespace platform::service {
namespace {

UnitDefinition RadiusUnit() {
  UnitDefinition definition;
  definition.name = "OXRadius";
  definition.description = "OXRadius";
  definition.program_path = "/opt/orvex/bin/halvex";
  return definition;
}

TEST(UnitFile, AutomaticServiceIsWantedByMultiUserTarget) {
  const auto text = FormatUnitFile(RadiusUnit());
  ASSERT_TRUE(text);
  // RadiusUnit leaves the default start type, and that default produces the install section. With
  // no arguments, ExecStart holds only the quoted program.
  EXPECT_EQ(*text,
            "[Unit]\nDescription=OXRadius\n\n"
            "[Service]\nType=notify\nExecStart=\"/opt/orvex/bin/halvex\"\nKillSignal=SIGTERM\n\n"
            "[Install]\nWantedBy=multi-user.target\n");
}

TEST(UnitFile, ManualServiceHasNoInstallSection) {
  UnitDefinition definition = RadiusUnit();
  definition.start_type = StartType::kManual;
  const auto text = FormatUnitFile(definition);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("[Install]"), std::string::npos);
}

TEST(UnitFile, SpecialCharactersReachTheProgramUnchanged) {
  UnitDefinition definition = RadiusUnit();
  definition.description = "Radius 100%";
  // The path is traced like this: $HOME becomes $$HOME, then the quote and the backslash each get
  // a backslash, all inside one pair of quotes. The space needs no escape because the whole word
  // is quoted.
  definition.program_path = "/opt/my dir/$HOME/ha\"l\\vex";
  definition.arguments = {"-x", "50%"};
  // One unit to order after yields both a Wants= line and an After= line.
  definition.after = {"network-online.target"};
  definition.environment = {{"ORVEX_SETTINGS_DIR", "/var/lib/a b%c\"d$e"}};
  const auto text = FormatUnitFile(definition);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Description=Radius 100%%\n"), std::string::npos) << *text;
  EXPECT_NE(text->find("Wants=network-online.target\nAfter=network-online.target\n"),
            std::string::npos)
      << *text;
  // Environment= expands specifiers but not variables; ExecStart= both.
  EXPECT_NE(text->find("Environment=\"ORVEX_SETTINGS_DIR=/var/lib/a b%%c\\\"d$e\"\n"),
            std::string::npos)
      << *text;
  EXPECT_NE(text->find("ExecStart=\"/opt/my dir/$$HOME/ha\\\"l\\\\vex\" \"-x\" \"50%%\"\n"),
            std::string::npos)
      << *text;
}

// Each case spoils one field of a valid definition, and FormatUnitFile must then return nothing.
// Unit names must use unit-name characters, the program path must be absolute, and environment
// names must be identifiers. No control character such as a line break or a tab may appear in a
// written value, and a unit to order after may not contain a space.
TEST(UnitFile, RefusesWhatCannotBeWrittenSafely) {
  struct Case {
    const char* what;
    void (*spoil)(UnitDefinition&);
  };
  const Case cases[] = {
      {"empty name", [](UnitDefinition& s) { s.name.clear(); }},
      {"name with a slash", [](UnitDefinition& s) { s.name = "../evil"; }},
      {"relative program", [](UnitDefinition& s) { s.program_path = "bin/halvex"; }},
      {"line break in an argument",
       [](UnitDefinition& s) { s.arguments = {"x\nExecStartPre=/bin/rm -rf /"}; }},
      {"line break in the description", [](UnitDefinition& s) { s.description = "a\nb"; }},
      {"environment name with '='",
       [](UnitDefinition& s) {
         s.environment = {{"A=B", "c"}};
       }},
      {"tab in an environment value",
       [](UnitDefinition& s) {
         s.environment = {{"A", "b\tc"}};
       }},
      {"space in a unit name to order after", [](UnitDefinition& s) { s.after = {"a b.target"}; }},
  };
  // Each case starts from a fresh definition, so only one field is wrong at a time.
  for (const Case& c : cases) {
    UnitDefinition definition = RadiusUnit();
    c.spoil(definition);
    EXPECT_FALSE(FormatUnitFile(definition)) << c.what;
  }
}

}  // namespace
}  // namespace platform::service

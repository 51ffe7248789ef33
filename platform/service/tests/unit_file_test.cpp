#include "platform/service/unit_file.h"

#include <gtest/gtest.h>

namespace platform::service {
namespace {

UnitSpec RadiusSpec() {
  UnitSpec spec;
  spec.name = "OXRadius";
  spec.description = "OXRadius";
  spec.program_path = "/opt/orvex/bin/halvex";
  return spec;
}

TEST(UnitFile, AutomaticServiceIsWantedByMultiUserTarget) {
  const auto text = FormatUnitFile(RadiusSpec());
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "[Unit]\nDescription=OXRadius\n\n"
            "[Service]\nType=notify\nExecStart=\"/opt/orvex/bin/halvex\"\nKillSignal=SIGTERM\n\n"
            "[Install]\nWantedBy=multi-user.target\n");
}

TEST(UnitFile, ManualServiceHasNoInstallSection) {
  UnitSpec spec = RadiusSpec();
  spec.start_type = StartType::kManual;
  const auto text = FormatUnitFile(spec);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("[Install]"), std::string::npos);
}

TEST(UnitFile, SpecialCharactersReachTheProgramUnchanged) {
  UnitSpec spec = RadiusSpec();
  spec.description = "Radius 100%";
  spec.program_path = "/opt/my dir/$HOME/ha\"l\\vex";
  spec.arguments = {"-x", "50%"};
  spec.after = {"network-online.target"};
  spec.environment = {{"ORVEX_SETTINGS_DIR", "/var/lib/a b%c\"d$e"}};
  const auto text = FormatUnitFile(spec);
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

TEST(UnitFile, RefusesWhatCannotBeWrittenSafely) {
  struct Case {
    const char* what;
    void (*spoil)(UnitSpec&);
  };
  const Case cases[] = {
      {"empty name", [](UnitSpec& s) { s.name.clear(); }},
      {"name with a slash", [](UnitSpec& s) { s.name = "../evil"; }},
      {"relative program", [](UnitSpec& s) { s.program_path = "bin/halvex"; }},
      {"line break in an argument",
       [](UnitSpec& s) { s.arguments = {"x\nExecStartPre=/bin/rm -rf /"}; }},
      {"line break in the description", [](UnitSpec& s) { s.description = "a\nb"; }},
      {"environment name with '='",
       [](UnitSpec& s) {
         s.environment = {{"A=B", "c"}};
       }},
      {"tab in an environment value",
       [](UnitSpec& s) {
         s.environment = {{"A", "b\tc"}};
       }},
      {"space in a unit name to order after", [](UnitSpec& s) { s.after = {"a b.target"}; }},
  };
  for (const Case& c : cases) {
    UnitSpec spec = RadiusSpec();
    c.spoil(spec);
    EXPECT_FALSE(FormatUnitFile(spec)) << c.what;
  }
}

}  // namespace
}  // namespace platform::service

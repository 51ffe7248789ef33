// Fixture files: every type of the format, and errors that name the file
// and line so a broken fixture is fixed in one look.
#include "platform/snmp/testing/fixture_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace platform::snmp {
namespace {

using ::testing::ElementsAre;

// Source name given to ParseFixtureText; every expected error below begins with it and the line
// number within the text, as in "model.oids:3:".
constexpr const char* kSource = "model.oids";

// Builds a binding with designated initializers, so the expected lists below read as OID and value
// pairs.
VarBind Bind(Oid oid, Value value) {
  return {.oid = std::move(oid), .value = std::move(value)};
}

// The lines are given out of order, yet the objects come back sorted by OID number by number:
// 1.3.9 sorts before 1.3.10, which a plain text sort would not do. Comment lines, indented
// comments, blank lines, a leading dot, tabs, runs of spaces and a CR before the newline are all
// accepted.
TEST(FixtureFile, ReadsEveryTypeInOidOrder) {
  const auto load = ParseFixtureText(
      "# a switch\n"
      "\n"
      "   # indented comment\n"
      "1.3.9 timeticks 4294967295\n"
      ".1.3.1 integer -2147483648\n"
      "1.3.2\toctets\t0F00a0FF\r\n"
      "1.3.3  string   Switch  One  \n"
      "1.3.4 ipaddress 10.1.1.254\n"
      "1.3.5 objectid .1.3.6.1.4.1.171\n"
      "1.3.6 counter 7\n"
      "1.3.7 gauge 0\n"
      "1.3.8 octets\n"
      "1.3.10 string\n",
      kSource);
  ASSERT_EQ(load.error, "");
  // The string keeps its inner and trailing spaces while the spaces before it are dropped; octets
  // are hex digits of either case, two per byte; objectid loses its leading dot; an octets or
  // string line with no value gives an empty value.
  EXPECT_THAT(
      load.objects,
      ElementsAre(Bind({1, 3, 1}, {.kind = ValueKind::kInteger, .number = -2147483648LL}),
                  Bind({1, 3, 2}, {.kind = ValueKind::kOctetString,
                                   .bytes = std::string("\x0F\x00\xA0\xFF", 4)}),
                  Bind({1, 3, 3}, {.kind = ValueKind::kOctetString, .bytes = "Switch  One  "}),
                  Bind({1, 3, 4}, {.kind = ValueKind::kIpAddress,
                                   .bytes = std::string("\x0A\x01\x01\xFE", 4)}),
                  Bind({1, 3, 5}, {.kind = ValueKind::kObjectId, .bytes = "1.3.6.1.4.1.171"}),
                  Bind({1, 3, 6}, {.kind = ValueKind::kCounter, .number = 7}),
                  Bind({1, 3, 7}, {.kind = ValueKind::kGauge, .number = 0}),
                  Bind({1, 3, 8}, {.kind = ValueKind::kOctetString}),
                  Bind({1, 3, 9}, {.kind = ValueKind::kTimeTicks, .number = 4294967295LL}),
                  Bind({1, 3, 10}, {.kind = ValueKind::kOctetString})));
}

struct ErrorCase {
  std::string text;
  std::string error;
};

TEST(FixtureFile, ErrorsNameFileLineAndFault) {
  const std::string good = "# header\n1.3.1 integer 1\n";
  // integer stops at 2^31-1, counter refuses negatives and gauge stops below 2^32; octets fail on
  // an odd count of digits or on a digit that is not hex; creatable takes exactly one known type
  // word after it.
  const ErrorCase cases[] = {
      {good + "1.3.x integer 1\n", "model.oids:3: bad OID \"1.3.x\""},
      {good + "1.3.2\n", "model.oids:3: missing type"},
      {good + "1.3.2 INTEGER 1\n", "model.oids:3: unknown type \"INTEGER\""},
      {good + "1.3.2 integer 2147483648\n", "model.oids:3: bad integer value \"2147483648\""},
      {good + "1.3.2 integer\n", "model.oids:3: bad integer value \"\""},
      {good + "1.3.2 integer 1 2\n", "model.oids:3: unexpected text \"2\" after the value"},
      {good + "1.3.2 octets 0F0\n", "model.oids:3: bad octets value \"0F0\""},
      {good + "1.3.2 octets 0G\n", "model.oids:3: bad octets value \"0G\""},
      {good + "1.3.2 ipaddress 10.1.1\n", "model.oids:3: bad ipaddress value \"10.1.1\""},
      {good + "1.3.2 objectid 1..3\n", "model.oids:3: bad objectid value \"1..3\""},
      {good + "1.3.2 counter -1\n", "model.oids:3: bad counter value \"-1\""},
      {good + "1.3.2 gauge 4294967296\n", "model.oids:3: bad gauge value \"4294967296\""},
      {good + "\n.1.3.1 string again\n", "model.oids:4: OID 1.3.1 given twice"},
      {good + "1.3.2 creatable\n", "model.oids:3: unknown type \"\" of a creatable column"},
      {good + "1.3.2 creatable row\n", "model.oids:3: unknown type \"row\" of a creatable column"},
      {good + "1.3.2 creatable integer 4\n", "model.oids:3: unexpected text \"4\" after the type"},
  };
  for (const auto& c : cases) {
    const auto load = ParseFixtureText(c.text, kSource);
    EXPECT_EQ(load.error, c.error) << c.text;
    // A failed parse keeps no objects, not even those of the good lines before the fault.
    EXPECT_TRUE(load.objects.empty()) << c.text;
  }
}

TEST(FixtureFile, MissingFileIsAnError) {
  // An unreadable file is reported by its path alone, with no line number.
  const auto load = LoadFixtureFile("/nonexistent/model.oids");
  EXPECT_EQ(load.error, "/nonexistent/model.oids: cannot be read");
}

// The simulated switches serve these same files.
TEST(FixtureFile, TheSwitchFixturesAllRead) {
  // Counting the .oids files makes an empty or wrongly set directory fail instead of passing with
  // nothing checked.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORVEX_SWITCH_FIXTURES_DIR)) {
    if (entry.path().extension() != ".oids")
      continue;
    ++files;
    const auto load = LoadFixtureFile(entry.path().string());
    EXPECT_EQ(load.error, "");
    EXPECT_FALSE(load.objects.empty()) << entry.path();
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace platform::snmp

// The wizard's pure rules: when the binding table page surveys again,
// dotted addresses as numbers, and the survey's joins.
#include <gtest/gtest.h>

#include "binding/ip_text.h"
#include "binding/rescan_rule.h"
#include "binding/shared_state.h"
#include "binding/survey.h"

namespace tessmar {
namespace {

TEST(MustRescan, AnyOfFourReasonsRescans) {
  const RescanFacts settled = {.surveyMode = kAutoScan,
                               .lastSurveyMode = kAutoScan,
                               .range = "10.0.0.110.0.0.9",
                               .lastRange = "",
                               .anotherSwitch = false,
                               .applied = false};
  struct Case {
    const char* what;
    RescanFacts facts;
    bool rescan;
  };
  const auto with = [&](auto change) {
    RescanFacts facts = settled;
    change(facts);
    return facts;
  };
  const Case cases[] = {
      {"nothing changed", settled, false},
      {"first activation", with([](RescanFacts& f) { f.lastSurveyMode = kNoSurveyMode; }), true},
      {"another mode", with([](RescanFacts& f) { f.surveyMode = kManually; }), true},
      {"a range outside Scan Mode counts for nothing",
       with([](RescanFacts& f) { f.lastRange = "x"; }), false},
      {"Scan Mode, range as recorded on Back", with([](RescanFacts& f) {
         f.surveyMode = f.lastSurveyMode = kScanMode;
         f.lastRange = f.range;
       }),
       false},
      {"Scan Mode, another range", with([](RescanFacts& f) {
         f.surveyMode = f.lastSurveyMode = kScanMode;
         f.lastRange = "10.0.0.110.0.0.8";
       }),
       true},
      {"Scan Mode, left by Next so no range recorded",
       with([](RescanFacts& f) { f.surveyMode = f.lastSurveyMode = kScanMode; }), true},
      {"another switch", with([](RescanFacts& f) { f.anotherSwitch = true; }), true},
      {"applied to the switch", with([](RescanFacts& f) { f.applied = true; }), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MustRescan(c.facts), c.rescan) << c.what;
}

TEST(IpTextToNumber, OrdersAddressesMostSignificantOctetFirst) {
  struct Case {
    const char* text;
    std::uint32_t number;
  };
  const Case cases[] = {
      {"10.0.0.10", 0x0A00000Au},
      {"9.255.255.255", 0x09FFFFFFu},
      {"0.0.0.0", 0},
      {"255.255.255.255", 0xFFFFFFFFu},
      {"1.2.3", kNotFourParts},      // too few parts
      {"1.2.3.4.5", kNotFourParts},  // a further dot
      {"", kNotFourParts},
      {"1.2.3.4x", 0x01020304u},   // leading digits, as atoi reads them
      {"0.0.1.256", 0x00000200u},  // a part above 255 spills into the one before
  };
  for (const Case& c : cases)
    EXPECT_EQ(IpTextToNumber(c.text), c.number) << c.text;
  EXPECT_LT(IpTextToNumber("9.255.255.255"), IpTextToNumber("10.0.0.0")) << "not text order";
}

// The joins of a survey: a MAC that could not be read joins nothing, and a
// join asked to stop ends at once with no rows.
TEST(SurveyJoins, JoinByMacAndStopWhenAsked) {
  const std::vector<ForwardingEntry> forwarding = {
      {"001122334401", "1", kMacLearned}, {"", "2", kMacLearned}, {"0011223344FF", "3", kMacSelf}};
  const std::vector<ArpEntry> arp = {
      {"001122334401", "10.0.0.1"}, {"001122334401", "10.0.0.9"}, {"", "10.0.0.2"}};
  const std::vector<ScannedEntry> joined = JoinAutoScan(forwarding, arp, {});
  ASSERT_EQ(joined.size(), 2u) << "the switch's own entry left out";
  EXPECT_EQ(joined[0].ip, "10.0.0.1") << "the first address of a MAC";
  EXPECT_EQ(joined[1].ip, "") << "no MAC, no address";
  EXPECT_FALSE(joined[1].enabled);

  const std::vector<ScannedEntry> ranged =
      JoinRangeScan(arp, forwarding, "10.0.0.1", "10.0.0.2", {});
  ASSERT_EQ(ranged.size(), 2u);
  EXPECT_EQ(ranged[0].port, "1");
  EXPECT_EQ(ranged[1].port, "") << "no MAC, no port";

  // Many rows, and a stop asked before the join.
  std::vector<ForwardingEntry> many(5000, {"", "1", kMacLearned});
  EXPECT_TRUE(JoinAutoScan(many, arp, [] { return true; }).empty());
  EXPECT_TRUE(JoinRangeScan({}, many, "10.0.0.1", "10.0.0.2", [] { return true; }).empty());
}

}  // namespace
}  // namespace tessmar

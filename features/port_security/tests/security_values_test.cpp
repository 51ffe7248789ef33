// The port security values both ways and the maximum learning check.
#include "features/port_security/security_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velloc {
namespace {

// What a value read shows, through the page's names; one table of names
// serves reading and writing.
std::string Shown(std::span<const framework::CellName> names, const std::string& value) {
  // A one-value row puts the read value at position 0, and the same names table later serves
  // ValueOfName; the cases expect a value the table does not name to show as "other".
  return framework::NamedCell(framework::WalkRow{value}, 0, names, kOtherText).text;
}

TEST(SecurityValues, ReadValuesShowAsTextsAndTextsWriteBack) {
  struct Case {
    std::string read;
    std::string adminText;
    std::string lockText;
    std::string trapLogText;
  };
  // Only exact texts match: "02" does not match "2", and "" shows as "other". "4" is named only
  // among the lock modes, and "1" and "5" are named by none of the three tables.
  const Case reads[] = {
      {"1", "other", "other", "other"},
      {"2", "Enabled", "Permanent", "Enabled"},
      {"3", "Disabled", "DeleteOnTimeout", "Disabled"},
      {"4", "other", "DeleteOnReset", "other"},
      {"5", "other", "other", "other"},
      {"", "other", "other", "other"},
      {"02", "other", "other", "other"},
  };
  for (const Case& c : reads) {
    EXPECT_EQ(Shown(AdminStateNames(), c.read), c.adminText) << c.read;
    EXPECT_EQ(Shown(LockModeNames(), c.read), c.lockText) << c.read;
    EXPECT_EQ(Shown(TrapLogNames(), c.read), c.trapLogText) << c.read;
  }

  struct Write {
    std::string text;
    std::optional<std::string_view> admin;
    std::optional<std::string_view> lock;
  };
  // A text no entry names ("other" among them) is never written.
  const Write writes[] = {
      {"Enabled", "2", std::nullopt},          {"Disabled", "3", std::nullopt},
      {"Permanent", std::nullopt, "2"},        {"DeleteOnTimeout", std::nullopt, "3"},
      {"DeleteOnReset", std::nullopt, "4"},    {"other", std::nullopt, std::nullopt},
      {"enabled", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
  };
  // "enabled" writes nothing, so matching is case-sensitive; "other" writes nothing because it is
  // only the display text for unnamed values.
  for (const Write& w : writes) {
    EXPECT_EQ(framework::ValueOfName(AdminStateNames(), w.text), w.admin) << w.text;
    EXPECT_EQ(framework::ValueOfName(LockModeNames(), w.text), w.lock) << w.text;
    EXPECT_EQ(framework::ValueOfName(TrapLogNames(), w.text), w.admin) << w.text;
  }
}

TEST(SecurityValues, BindingStates) {
  for (const char* state : {"2", "4"})
    EXPECT_TRUE(IsBindingEnabled(state)) << state;
  // "24" and " 2" fail, so the state must equal "2" or "4" exactly, with no trimming or prefix
  // match.
  for (const char* state : {"1", "3", "5", "", "24", " 2"})
    EXPECT_FALSE(IsBindingEnabled(state)) << state;
}

TEST(SecurityValues, MaxLearningMustLieBetweenZeroAndTheBound) {
  struct Case {
    const char* text;
    int bound;
    bool valid;
  };
  // Texts read as their leading number: "12abc" is 12, " 7" is 7, "+5" is 5 and "abc" is 0. Yet ""
  // fails with bound 64 while "abc" passes. "-1" is below zero, and a bound of 0 accepts only "0".
  const Case cases[] = {
      {"0", 64, true},         {"64", 64, true},  {"65", 64, false},
      {"16", 16, true},        {"17", 16, false}, {"65535", 65535, true},
      {"65536", 65535, false}, {"", 64, false},   {"-1", 64, false},
      {"abc", 64, true},  // no leading digits: 0
      {"12abc", 16, true},     {" 7", 16, true},  {"99999999999", 65535, false},
      {"+5", 16, true},        {"0", 0, true},    {"1", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidMaxLearning(c.text, c.bound), c.valid) << '"' << c.text << "\" " << c.bound;
}

}  // namespace
}  // namespace velloc

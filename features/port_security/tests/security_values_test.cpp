// The port security values both ways and the maximum learning check.
#include "features/port_security/security_values.h"

#include <gtest/gtest.h>

#include <string>

namespace velloc {
namespace {

TEST(SecurityValues, ReadValuesShowAsTextsAndTextsWriteBack) {
  struct Case {
    std::string read;
    std::string adminText;
    std::string lockText;
  };
  const Case reads[] = {
      {"1", "other", "other"},
      {"2", "Enabled", "Permanent"},
      {"3", "Disabled", "DeleteOnTimeout"},
      {"4", "other", "DeleteOnReset"},
      {"5", "other", "other"},
      {"", "other", "other"},
      {"02", "other", "other"},
  };
  for (const Case& c : reads) {
    EXPECT_EQ(AdminStateText(c.read), c.adminText) << c.read;
    EXPECT_EQ(LockModeText(c.read), c.lockText) << c.read;
  }

  struct Write {
    std::string text;
    std::string admin;
    std::string lock;
  };
  const Write writes[] = {
      {"Enabled", "2", "1"},       {"Disabled", "3", "1"},
      {"Permanent", "1", "2"},     {"DeleteOnTimeout", "1", "3"},
      {"DeleteOnReset", "1", "4"}, {"other", "1", "1"},
      {"enabled", "1", "1"},       {"", "1", "1"},
  };
  for (const Write& w : writes) {
    EXPECT_EQ(AdminStateValue(w.text), w.admin) << w.text;
    EXPECT_EQ(LockModeValue(w.text), w.lock) << w.text;
  }
}

TEST(SecurityValues, TrapLogAndBindingStates) {
  EXPECT_EQ(TrapLogStateOf("2"), kTrapLogEnabled);
  for (const char* value : {"3", "1", "", "4", "20"})
    EXPECT_EQ(TrapLogStateOf(value), kTrapLogDisabled) << value;
  EXPECT_EQ(TrapLogValue(kTrapLogEnabled), "2");
  EXPECT_EQ(TrapLogValue(kTrapLogDisabled), "3");
  EXPECT_EQ(TrapLogValue(kTrapLogUnknown), "1");
  EXPECT_EQ(TrapLogValue(0), "1");

  for (const char* state : {"2", "4"})
    EXPECT_TRUE(IsBindingEnabled(state)) << state;
  for (const char* state : {"1", "3", "5", "", "24", " 2"})
    EXPECT_FALSE(IsBindingEnabled(state)) << state;
}

TEST(SecurityValues, MaxLearningMustLieBetweenZeroAndTheBound) {
  struct Case {
    const char* text;
    int bound;
    bool valid;
  };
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

// The texts the loopback page makes of a switch's codes, the codes it writes
// and the range check of the global settings.
#include "features/loopback_detection/loopback_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string_view>

namespace kastrin {
namespace {

// Each row pairs a code with its expected loop status text and its state and mode names, if any.
TEST(LoopbackValues, CodesAndTextsBothWays) {
  struct Read {
    const char* code;
    const char* loopStatus;
    std::optional<std::string_view> state;
    std::optional<std::string_view> mode;
  };
  // "01" names nothing, so codes match as whole strings and not as numbers; "", "0", "4" and "01"
  // all show None.
  const Read reads[] = {
      {"1", "Normal", "Enabled", "VLAN Based"},   {"2", "Loop", "Disabled", "Port Based"},
      {"3", "Error", std::nullopt, std::nullopt}, {"0", "None", std::nullopt, std::nullopt},
      {"4", "None", std::nullopt, std::nullopt},  {"", "None", std::nullopt, std::nullopt},
      {"01", "None", std::nullopt, std::nullopt},
  };
  // The names of one table serve reading and writing.
  const auto nameOf = [](std::span<const framework::CellName> names,
                         std::string_view code) -> std::optional<std::string_view> {
    // Returns the first name whose value equals the code exactly.
    for (const framework::CellName& name : names) {
      if (name.value == code)
        return name.text;
    }
    return std::nullopt;
  };
  for (const Read& r : reads) {
    EXPECT_EQ(LoopStatusText(r.code), r.loopStatus) << r.code;
    EXPECT_EQ(nameOf(StateNames(), r.code), r.state) << r.code;
    EXPECT_EQ(nameOf(ModeNames(), r.code), r.mode) << r.code;
    // Only codes 1 and 2 have a state name, and both also have a mode name, so *r.mode is set
    // whenever r.state is.
    if (r.state) {
      EXPECT_EQ(framework::ValueOfName(StateNames(), *r.state), r.code);
      EXPECT_EQ(framework::ValueOfName(ModeNames(), *r.mode), r.code);
    }
  }
  // Names match exactly: "enabled" differs in case, and "Other", the text shown for an unnamed
  // state, maps back to no code.
  for (const char* text : {"", "enabled", "Other"}) {
    EXPECT_EQ(framework::ValueOfName(StateNames(), text), std::nullopt) << text;
    EXPECT_EQ(framework::ValueOfName(ModeNames(), text), std::nullopt) << text;
  }
}

TEST(LoopbackValues, GlobalSettingsAreCheckedIntervalFirst) {
  using enum GlobalSettingsCheck;
  struct Case {
    const char* interval;
    const char* recoverTime;
    GlobalSettingsCheck result;
  };
  // The interval must be 1 to 32767 and the recover time 0 or 60 to 1000000. Only leading digits
  // are parsed and no digits counts as 0, so "abc" passes as a recover time but fails as an
  // interval.
  const Case cases[] = {
      {"1", "0", kValid},
      {"32767", "60", kValid},
      {"10", "1000000", kValid},
      {"0", "60", kIntervalOutOfRange},
      {"32768", "60", kIntervalOutOfRange},
      {"", "60", kIntervalOutOfRange},
      {"abc", "60", kIntervalOutOfRange},  // no digits: 0
      {"-5", "60", kIntervalOutOfRange},
      {"10", "59", kRecoverTimeOutOfRange},
      {"10", "1000001", kRecoverTimeOutOfRange},
      {"10", "", kRecoverTimeOutOfRange},
      {"10", "1", kRecoverTimeOutOfRange},
      {"10", "abc", kValid},             // no digits: 0, which passes
      {"12x", "60 s", kValid},           // the leading digits count
      {"0", "59", kIntervalOutOfRange},  // both wrong: the interval's message only
      {"", "", kIntervalOutOfRange},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckGlobalSettings(c.interval, c.recoverTime), c.result)
        << '"' << c.interval << "\" \"" << c.recoverTime << '"';
  // A text not sent is not checked.
  EXPECT_EQ(CheckGlobalSettings(std::nullopt, "59"), kRecoverTimeOutOfRange);
  // A sent interval of "0" fails even when the recover time is absent.
  EXPECT_EQ(CheckGlobalSettings("0", std::nullopt), kIntervalOutOfRange);
  // When neither text is sent, there is nothing to check, so the settings are valid.
  EXPECT_EQ(CheckGlobalSettings(std::nullopt, std::nullopt), kValid);

  // GlobalNumberValue writes the number the check parses: "abc" becomes "0", "12x" becomes "12",
  // and the leading space of " 60" is skipped.
  EXPECT_EQ(GlobalNumberValue("abc"), "0");
  EXPECT_EQ(GlobalNumberValue("12x"), "12");
  EXPECT_EQ(GlobalNumberValue(" 60"), "60");
  EXPECT_EQ(GlobalNumberValue("1000000"), "1000000");
}

}  // namespace
}  // namespace kastrin

// The texts the loopback page makes of a switch's codes, the codes it writes
// and the range check of the global settings.
#include "features/loopback_detection/loopback_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kastrin {
namespace {

TEST(LoopbackValues, CodesAndTextsBothWays) {
  struct Read {
    const char* code;
    const char* portState;
    const char* loopStatus;
    std::optional<std::string_view> globalState;
    std::optional<std::string_view> mode;
  };
  const Read reads[] = {
      {"1", "Enabled", "Normal", "Enabled", "VLAN Based"},
      {"2", "Disabled", "Loop", "Disabled", "Port Based"},
      {"3", "Disabled", "Error", std::nullopt, std::nullopt},
      {"0", "Disabled", "None", std::nullopt, std::nullopt},
      {"4", "Disabled", "None", std::nullopt, std::nullopt},
      {"", "Disabled", "None", std::nullopt, std::nullopt},
      {"01", "Disabled", "None", std::nullopt, std::nullopt},
  };
  for (const Read& r : reads) {
    EXPECT_EQ(PortStateText(r.code), r.portState) << r.code;
    EXPECT_EQ(LoopStatusText(r.code), r.loopStatus) << r.code;
    EXPECT_EQ(GlobalStateText(r.code), r.globalState) << r.code;
    EXPECT_EQ(ModeText(r.code), r.mode) << r.code;
  }

  struct Write {
    const char* text;
    const char* state;
    const char* mode;
  };
  const Write writes[] = {
      {"Enabled", "1", "1"},    {"Disabled", "2", "1"}, {"Port Based", "2", "2"},
      {"VLAN Based", "2", "1"}, {"", "2", "1"},         {"enabled", "2", "1"},
  };
  for (const Write& w : writes) {
    EXPECT_EQ(StateValue(w.text), w.state) << w.text;
    EXPECT_EQ(ModeValue(w.text), w.mode) << w.text;
  }
}

TEST(LoopbackValues, GlobalSettingsAreCheckedIntervalFirst) {
  using enum GlobalSettingsCheck;
  struct Case {
    const char* interval;
    const char* recoverTime;
    GlobalSettingsCheck result;
  };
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

  EXPECT_EQ(GlobalNumberValue("abc"), "0");
  EXPECT_EQ(GlobalNumberValue("12x"), "12");
  EXPECT_EQ(GlobalNumberValue(" 60"), "60");
  EXPECT_EQ(GlobalNumberValue("1000000"), "1000000");
}

}  // namespace
}  // namespace kastrin

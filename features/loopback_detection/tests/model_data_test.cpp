// The model table, the texts the readers make of a switch's codes, the codes
// Apply writes and the range check of the global settings.
#include <gtest/gtest.h>

#include "features/loopback_detection/loopback_models.h"
#include "features/loopback_detection/loopback_readers.h"
#include "features/loopback_detection/loopback_values.h"

namespace kastrin {
namespace {

// Each device type finds its model only on an exact match: the near misses (a hyphen, lower case,
// a trailing space, the empty string) find none, and the count pins the table at twelve rows, so a
// row added without a case here fails.
TEST(LoopbackModels, MatchExactlyInTableOrder) {
  struct Case {
    const char* deviceType;
    const char* globalState;  // null: not listed
    bool hasMode;
    const char* saveValue;
  };
  const Case cases[] = {
      {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.18.1.1.0", true, "5"},
      {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.18.1.1.0", true, "5"},
      {"KVN4530", "1.3.6.1.4.1.171.11.70.2.2.18.1.1.0", true, "5"},
      {"KVN4520P", "1.3.6.1.4.1.171.11.70.7.2.18.1.1.0", true, "5"},
      {"KVN4540", "1.3.6.1.4.1.171.11.70.3.2.18.1.1.0", true, "5"},
      {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.21.1.1.0", false, "5"},
      {"KRT4110P", "1.3.6.1.4.1.171.11.63.7.2.21.1.1.0", false, "5"},
      {"KRT4120", "1.3.6.1.4.1.171.11.63.8.2.21.1.1.0", false, "5"},
      {"KRT4120P", "1.3.6.1.4.1.171.11.63.9.2.21.1.1.0", false, "5"},
      {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.12.1.1.0", true, "3"},
      {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.18.1.1.0", true, "5"},
      {"KRT4310", "1.3.6.1.4.1.171.12.41.1.1.0", true, "5"},
      {"KVN4620", nullptr, false, ""},
      {"KVN-4420", nullptr, false, ""},
      {"KVN-4410", nullptr, false, ""},
      {"krt4210", nullptr, false, ""},
      {"KRT4110 ", nullptr, false, ""},
      {"", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    const LoopbackModel* model = FindLoopbackModel(c.deviceType);
    // A model must exist exactly when the case lists a global state object; the ASSERT ends the
    // test at the first mismatch, before `model` could be dereferenced as null.
    ASSERT_EQ(model != nullptr, c.globalState != nullptr) << c.deviceType;
    if (!model)
      continue;
    EXPECT_EQ(model->deviceType, c.deviceType);
    EXPECT_EQ(OidsOf(*model).globalState, c.globalState);
    EXPECT_EQ(model->hasMode, c.hasMode) << c.deviceType;
    EXPECT_EQ(model->saveValue, c.saveValue) << c.deviceType;
  }
  EXPECT_EQ(LoopbackModels().size(), 12u);
}

// Two models are spelled out object by object, so a wrong column or scalar in either fails as a
// whole struct comparison.
TEST(LoopbackModels, SpellOutEveryObjectOfTheModel) {
  EXPECT_EQ(OidsOf(*FindLoopbackModel("KRT4210")),
            (LoopbackOids{.globalState = "1.3.6.1.4.1.171.11.64.1.2.12.1.1.0",
                          .interval = "1.3.6.1.4.1.171.11.64.1.2.12.1.2.0",
                          .recoverTime = "1.3.6.1.4.1.171.11.64.1.2.12.1.3.0",
                          .mode = "1.3.6.1.4.1.171.11.64.1.2.12.1.4.0",
                          .portIndex = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.1",
                          .portState = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.2",
                          .loopStatus = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.4"}));
  EXPECT_EQ(OidsOf(*FindLoopbackModel("KRT4310")),
            (LoopbackOids{.globalState = "1.3.6.1.4.1.171.12.41.1.1.0",
                          .interval = "1.3.6.1.4.1.171.12.41.1.2.0",
                          .recoverTime = "1.3.6.1.4.1.171.12.41.1.3.0",
                          .mode = "1.3.6.1.4.1.171.12.41.1.4.0",
                          .portIndex = "1.3.6.1.4.1.171.12.41.3.1.1.1",
                          .portState = "1.3.6.1.4.1.171.12.41.3.1.1.2",
                          .loopStatus = "1.3.6.1.4.1.171.12.41.3.1.1.4"}));
  // KRT4120P has no mode (hasMode is false in the table above), so its mode object is empty while
  // its recover time and loop status objects are still listed.
  const LoopbackOids krt4120p = OidsOf(*FindLoopbackModel("KRT4120P"));
  EXPECT_EQ(krt4120p.mode, "");
  EXPECT_EQ(krt4120p.recoverTime, "1.3.6.1.4.1.171.11.63.9.2.21.1.3.0");
  EXPECT_EQ(krt4120p.loopStatus, "1.3.6.1.4.1.171.11.63.9.2.21.2.1.1.4");
}

// Each code read from a switch turns into the texts of all four readers at once.
TEST(LoopbackValues, CodesAndTextsBothWays) {
  struct Read {
    const char* code;
    const char* portState;
    const char* loopStatus;
    std::optional<std::string_view> globalState;
    std::optional<std::string_view> mode;
  };
  // Only "1" and "2" name a global state or mode; "3" is an extra loop status, Error. Any other
  // code reads as Disabled and None, or as no value. The match is exact, so "01" is not taken as
  // "1".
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
  // Only the exact text "Enabled" writes state "1", and only "Port Based" writes mode "2";
  // anything else, including "enabled" and the empty text, falls back to state "2" and mode "1".
  const Write writes[] = {
      {"Enabled", "1", "1"},    {"Disabled", "2", "1"}, {"Port Based", "2", "2"},
      {"VLAN Based", "2", "1"}, {"", "2", "1"},         {"enabled", "2", "1"},
  };
  for (const Write& w : writes) {
    EXPECT_EQ(StateValue(w.text), w.state) << w.text;
    EXPECT_EQ(ModeValue(w.text), w.mode) << w.text;
  }
}

// Ranges traced from the cases: the interval passes from 1 to 32767, and the recover time passes
// at 0 or from 60 to 1000000. A number is taken from its leading digits, so "12x" counts as 12.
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
  // Where both values fail, as in "0" and "59", the result is the interval's, because the interval
  // is checked first.
  for (const Case& c : cases)
    EXPECT_EQ(CheckGlobalSettings(c.interval, c.recoverTime), c.result)
        << '"' << c.interval << "\" \"" << c.recoverTime << '"';

  // The value Apply writes is the number from the leading digits: " 60" skips its space, "12x"
  // keeps 12, and "abc" with no digits writes "0".
  EXPECT_EQ(GlobalNumberValue("abc"), "0");
  EXPECT_EQ(GlobalNumberValue("12x"), "12");
  EXPECT_EQ(GlobalNumberValue(" 60"), "60");
  EXPECT_EQ(GlobalNumberValue("1000000"), "1000000");
}

// Readers take their values by position: port, state code and loop status code. A value missing
// from the end reads like an unknown code, so the row shows Disabled and None.
TEST(LoopbackReaders, RowsAndGlobalValuesByPosition) {
  EXPECT_EQ(PortRowOf({"7", "1", "2"}), (LoopbackPortRow{"7", "Enabled", "Loop"}));
  EXPECT_EQ(PortRowOf({"8", "2", "9"}), (LoopbackPortRow{"8", "Disabled", "None"}));
  EXPECT_EQ(PortRowOf({"9"}), (LoopbackPortRow{"9", "Disabled", "None"})) << "missing values";

  // Global values come in the order state, interval, recover time, mode; a list of three leaves
  // the mode without a value, as for a model that has no mode object.
  EXPECT_EQ(GlobalValuesOf({"1", "10", "60", "2"}), (GlobalValues{"1", "10", "60", "2"}));
  EXPECT_EQ(GlobalValuesOf({"2", "5", "0"}), (GlobalValues{"2", "5", "0", std::nullopt}))
      << "a model without a mode object";
}

}  // namespace
}  // namespace kastrin

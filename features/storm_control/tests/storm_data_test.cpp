// The model table, the values the readers show, the requests Apply sends for
// a row and the checks of the entries, without a page.
#include <gtest/gtest.h>

#include "features/storm_control/storm_entries.h"
#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_readers.h"
#include "features/storm_control/storm_requests.h"

namespace ondrel {
namespace {

using framework::IntegerBinding;
using framework::SetRequest;
using framework::WalkRow;

// The storm control table entry. Column(n) gives column n's OID, and a port's cell adds ".port" to
// that.
constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";

std::string Column(int column) {
  return std::string(kEntry) + "." + std::to_string(column);
}

// Device types must match exactly: lower case, a trailing space and the empty text find no model.
// For a listed model without OIDs, only the empty save OID is checked.
TEST(StormModels, MatchExactlyAndCarryTheirThresholdRanges) {
  struct Case {
    const char* deviceType;
    bool listed;
    bool hasOids;
    int thresholdColumn;
    bool readsShutdownForever;
    const char* saveOid;
    const char* saveValue;
    const char* label;
    int minimum;
    int maximum;
    int digits;
  };
  constexpr const char* kSave = "1.3.6.1.4.1.171.12.1.2.6.0";
  const Case cases[] = {
      {"KVN4420-10", true, true, 2, true, kSave, "5", "Threshold (512-1024000)", 512, 1024000, 7},
      {"KVN-4420", true, false},
      {"KVN4520", true, true, 2, true, kSave, "5", "Threshold (0-255000)", 0, 255000, 6},
      {"KVN4620", true, true, 2, true, "1.3.6.1.4.1.171.12.1.2.18.4.0", "4", "Threshold (0-255000)",
       0, 255000, 6},
      {"KVN-4410", true, false},
      {"KRT4110", true, true, 2, false, kSave, "5", "Threshold (64-1000000)", 64, 1000000, 7},
      {"KRT4210", true, true, 10, true, kSave, "3", "Threshold (512-1024000)", 512, 1024000, 7},
      {"KRT4310", true, true, 10, true, kSave, "5", "Threshold (0-255000)", 0, 255000, 6},
      {"KRT4220", true, true, 2, true, kSave, "5", "Threshold (512-1024000)", 512, 1024000, 7},
      {"krt4210", false},
      {"KRT4210 ", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    const StormModel* model = FindStormModel(c.deviceType);
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->hasOids, c.hasOids);
    if (!c.hasOids) {
      EXPECT_TRUE(model->saveOid.empty());
      continue;
    }
    EXPECT_EQ(static_cast<int>(model->thresholdColumn), c.thresholdColumn);
    EXPECT_EQ(model->readsShutdownForever, c.readsShutdownForever);
    EXPECT_EQ(model->saveOid, c.saveOid);
    EXPECT_EQ(model->saveValue, c.saveValue);
    EXPECT_EQ(model->thresholdLabel, c.label);
    EXPECT_EQ(model->thresholdMinimum, c.minimum);
    EXPECT_EQ(model->thresholdMaximum, c.maximum);
    EXPECT_EQ(model->thresholdDigits, c.digits);
  }
  // The nine listed cases above are every model in the table.
  EXPECT_EQ(StormModels().size(), 9u);
}

// The port, the three flags and the action come first, then the threshold column, the count down
// (.7), the interval (.8) and, for models that read it, shutdown forever (.9). KRT4110 uses
// threshold .2 and has no shutdown forever, while KRT4310 uses .10 and has it.
TEST(StormReadColumns, FollowTheModelsThresholdAndShutdownForeverColumns) {
  const std::vector<std::string> common = {Column(1), Column(3), Column(4), Column(5), Column(6)};
  std::vector<std::string> krt4110 = common;
  krt4110.insert(krt4110.end(), {Column(2), Column(7), Column(8)});
  EXPECT_EQ(StormReadColumns(*FindStormModel("KRT4110")), krt4110);

  std::vector<std::string> krt4310 = common;
  krt4310.insert(krt4310.end(), {Column(10), Column(7), Column(8), Column(9)});
  EXPECT_EQ(StormReadColumns(*FindStormModel("KRT4310")), krt4310);
}

TEST(StormRows, ShowTheSwitchsValues) {
  struct Case {
    WalkRow values;  // port, broadcast, multicast, unknown unicast, action, threshold,
                     // count down, interval[, shutdown forever]
    StormRow shown;
  };
  // One case per storm type, then flag values outside "1"/"2", a row without the shutdown-forever
  // column and a row holding only its port. Shutdown forever reads "yes" only for "1".
  const Case cases[] = {
      {{"1", "1", "1", "1", "1", "512", "0", "5", "1"},
       {"1", "None", "Shutdown", "512", "0", "5", "yes"}},
      {{"2", "2", "1", "1", "2", "64", "5", "30", "2"},
       {"2", "Broadcast", "Drop", "64", "5", "30", "no"}},
      {{"3", "1", "2", "1", "3", "0", "30", "6", "0"},
       {"3", "Multicast", "Drop", "0", "30", "6", "no"}},
      {{"4", "1", "1", "2", "0", "1", "7", "8", "1"},
       {"4", "Unknown unicast", "Drop", "1", "7", "8", "yes"}},
      {{"5", "2", "2", "1", "1", "9", "0", "5", "2"},
       {"5", "Broadcast+Multicast", "Shutdown", "9", "0", "5", "no"}},
      {{"6", "2", "1", "2", "1", "9", "0", "5", "2"},
       {"6", "Broadcast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      {{"7", "1", "2", "2", "1", "9", "0", "5", "2"},
       {"7", "Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      {{"8", "2", "2", "2", "1", "9", "0", "5", "2"},
       {"8", "Broadcast+Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      // Flags that name no type: the type stays empty rather than guessed.
      {{"9", "3", "1", "1", "2", "9", "0", "5", "2"}, {"9", "", "Drop", "9", "0", "5", "no"}},
      {{"10", "2", "0", "1", "2", "9", "0", "5", "2"}, {"10", "", "Drop", "9", "0", "5", "no"}},
      // Without the shutdown-forever column (KRT4110) its cell stays empty.
      {{"11", "2", "1", "1", "2", "9", "0", "5"}, {"11", "Broadcast", "Drop", "9", "0", "5", ""}},
      {{"12"}, {"12", "", "Drop", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    // Each case is traced by its first walked value, the port.
    SCOPED_TRACE(c.values.front());
    EXPECT_EQ(StormRowOf(c.values), c.shown);
  }
}

// Runs all 2×2×2 flag combinations through StormTypeText and back through StormTypeFlags, so both
// lookups must cover the same eight types. A few near-miss texts must then find nothing.
TEST(StormTypes, EveryTypeTextIsWrittenAsTheFlagsItIsReadFrom) {
  const char* flags[] = {"1", "2"};
  int types = 0;
  for (const char* b : flags) {
    for (const char* m : flags) {
      for (const char* u : flags) {
        const std::optional<std::string_view> text = StormTypeText(b, m, u);
        ASSERT_TRUE(text);
        const std::optional<StormFlags> back = StormTypeFlags(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(back->broadcast, b);
        EXPECT_EQ(back->multicast, m);
        EXPECT_EQ(back->unknownUnicast, u);
        ++types;
      }
    }
  }
  EXPECT_EQ(types, 8);
  for (const char* text : {"", "none", "Broadcast ", "Strom"})
    EXPECT_FALSE(StormTypeFlags(text)) << text;
}

// Read values "1" to "4" select combo entries 0 to 3, and the test expects index 3 for every other
// value, including "0", "" and "01". Written texts go to the trap OID as "1" to "4", and the empty
// and lower-case texts are expected as "4".
TEST(TrapSetting, ReadsAndWritesTheComboEntries) {
  const std::pair<const char*, int> read[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3},
                                              {"0", 3}, {"5", 3}, {"", 3},  {"01", 3}};
  for (const auto& [value, entry] : read)
    EXPECT_EQ(TrapEntryIndex(value), entry) << value;
  const std::pair<const char*, const char*> written[] = {
      {"None", "1"}, {"StormOccurred", "2"}, {"StormCleared", "3"}, {"Both", "4"},
      {"", "4"},     {"none", "4"}};
  for (const auto& [text, value] : written) {
    EXPECT_EQ(TrapSettingRequest(text),
              SetRequest{IntegerBinding("1.3.6.1.4.1.171.12.25.1.2.0", value)})
        << text;
  }
}

// KRT4210 puts the threshold in column .10, and every OID ends with the row's port, .7.
TEST(StormPortRequests, CarryTheRowInSevenIntegersIndexedByItsPort) {
  const StormModel& krt4210 = *FindStormModel("KRT4210");
  const StormRow row{"7", "Broadcast+Unknown unicast", "Shutdown", "2048", "10", "20", "yes"};
  // Broadcast+Unknown unicast gives 2, 1, 2, and Shutdown gives 1, followed by 2048, 10 and 20.
  // Shutdown forever is never sent, so there are seven bindings.
  EXPECT_EQ(
      StormPortRequest(krt4210, row),
      (SetRequest{IntegerBinding(Column(3) + ".7", "2"), IntegerBinding(Column(4) + ".7", "1"),
                  IntegerBinding(Column(5) + ".7", "2"), IntegerBinding(Column(6) + ".7", "1"),
                  IntegerBinding(Column(10) + ".7", "2048"), IntegerBinding(Column(7) + ".7", "10"),
                  IntegerBinding(Column(8) + ".7", "20")}));

  const StormModel& kvn4520 = *FindStormModel("KVN4520");
  StormRow dropped = row;
  dropped.action = "Drop";
  // Index 3 is the action, and index 4 is the threshold, in KVN4520's column .2.
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[3], IntegerBinding(Column(6) + ".7", "2"));
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[4], IntegerBinding(Column(2) + ".7", "2048"));
  // With the action text emptied, the test still expects "2" at index 3.
  dropped.action = "";
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[3], IntegerBinding(Column(6) + ".7", "2"));

  // A type the page could not read keeps the switch's own flags.
  StormRow unknownType = row;
  unknownType.type = "";
  // Without the three flag bindings, four are left and the action comes first.
  const SetRequest withoutFlags = StormPortRequest(kvn4520, unknownType);
  ASSERT_EQ(withoutFlags.size(), 4u);
  EXPECT_EQ(withoutFlags.front().oid, Column(6) + ".7");

  // A port that is no port number is never written.
  for (const char* port : {"", "0", "x", "1.2", "-3", "99999999999"}) {
    StormRow bad = row;
    bad.port = port;
    EXPECT_TRUE(StormPortRequest(kvn4520, bad).empty()) << port;
  }
  StormRow padded = row;
  padded.port = "007";
  EXPECT_EQ(StormPortRequest(kvn4520, padded).front().oid, Column(3) + ".7");
}

// Runs against the 512-1024000 range: the count down must be 0 or 5-30, the interval 5-30 and the
// threshold within the range. Leading digits are read and the rest ignored. When several checks
// fail, only the message of the last check (threshold, then interval, then count down) comes back.
TEST(StormEntries, ShowTheLastFailingChecksMessage) {
  struct Case {
    const char* countDown;
    const char* interval;
    const char* threshold;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {"0", "5", "512", nullptr},
      {"", "30", "1024000", nullptr},  // an empty count down is 0
      {"5", "17", "600", nullptr},
      {"30", "5", "512", nullptr},
      {"4", "5", "512", kCountDownRangeError},
      {"31", "5", "512", kCountDownRangeError},
      {"1", "5", "512", kCountDownRangeError},
      {"12a", "5", "512", nullptr},  // read as 12
      {" 5", "5", "512", nullptr},
      {"-0", "5", "512", nullptr},
      {"4x", "5", "512", kCountDownRangeError},
      {"0", "4", "512", kIntervalRangeError},
      {"0", "31", "512", kIntervalRangeError},
      {"0", "", "512", kIntervalRangeError},
      {"0", "5", "511", kThresholdRangeError},
      {"0", "5", "1024001", kThresholdRangeError},
      {"0", "5", "", kThresholdRangeError},  // 0, below this range
      {"0", "5", "99999999999", kThresholdRangeError},
      {"0", "5x", "600y", nullptr},
      {"40", "5", "100", kThresholdRangeError},  // one message, the last failing check's
      {"40", "2", "512", kIntervalRangeError},
      {"40", "2", "100", kThresholdRangeError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.countDown) + "/" + c.interval + "/" + c.threshold);
    // 512 and 1024000 are the bounds of KRT4220 and KRT4210.
    const StormEntriesCheck check =
        CheckStormEntries(c.countDown, c.interval, c.threshold, 512, 1024000);
    if (c.error)
      EXPECT_STREQ(check.error, c.error);
    else
      EXPECT_EQ(check.error, nullptr);
  }
  // With the 0-255000 range, the accepted entries hold the parsed numbers: an empty count down
  // gives 0, "07" gives an interval of 7 and "0" a threshold of 0.
  const StormEntriesCheck accepted = CheckStormEntries("", "07", "0", 0, 255000);
  ASSERT_EQ(accepted.error, nullptr);
  EXPECT_EQ(accepted.entries.countDown, 0);
  EXPECT_EQ(accepted.entries.interval, 7);
  EXPECT_EQ(accepted.entries.threshold, 0);
  // On the models whose range starts at 0, an empty threshold is 0.
  const StormEntriesCheck empty = CheckStormEntries("12a", "5", "", 0, 255000);
  ASSERT_EQ(empty.error, nullptr);
  // "12a" is read as 12.
  EXPECT_EQ(empty.entries.countDown, 12);
  EXPECT_EQ(empty.entries.threshold, 0);
}

}  // namespace
}  // namespace ondrel

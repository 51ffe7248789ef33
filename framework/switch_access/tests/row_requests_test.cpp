// The requests of table rows: instance OIDs and port rows whose port is no
// port number; where the Applies carried a row the person added.
#include "framework/switch_access/row_requests.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace framework {
namespace {

constexpr const char* kStateColumn = "1.3.6.1.4.1.99.1.2";

SetRequest StateRequest(std::string_view port) {
  return PortRowRequest(port, [](const std::string& index) -> SetRequest {
    return {IntegerBinding(InstanceOid(kStateColumn, index), "1")};
  });
}

TEST(RowRequests, APortRowIsIndexedByItsPortNumber) {
  EXPECT_EQ(InstanceOid("1.3.6.1", "0.17.34"), "1.3.6.1.0.17.34");
  EXPECT_EQ(StateRequest("7"), (SetRequest{IntegerBinding("1.3.6.1.4.1.99.1.2.7", "1")}));
  EXPECT_EQ(StateRequest("007"), (SetRequest{IntegerBinding("1.3.6.1.4.1.99.1.2.7", "1")}));
}

TEST(RowRequests, APortThatIsNoPortNumberGivesTheEmptyRequest) {
  for (const char* port : {"", "0", "-1", "3a", "1.2", " 4"})
    EXPECT_TRUE(StateRequest(port).empty()) << "'" << port << "'";
}

// The row as the page lists it, named `name`.
CreatedRow RowNamed(const std::string& name) {
  return {.statusOid = "1.3.6.1.4.1.99.5.1.4.7",
          .columns = {{"1.3.6.1.4.1.99.5.1.2.7", CreatedValue::kName, name}}};
}

constexpr const char* kB = "10.0.0.2";

// What one Apply did on switch B with the row, named as in RowNamed.
struct ApplyOnB {
  std::set<std::string> RowCarried::*where;  // took, unanswered, heldAlike or heldOtherwise
  const char* row;
};

struct RecordCase {
  const char* name;
  std::vector<ApplyOnB> applies;
  CarriedTo expected;

  friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }
};

const RecordCase kRecordCases[] = {
    {"ASetUnansweredMayHaveReachedB",
     {{&RowCarried::unanswered, "guests"}},
     {.unanswered = {{kB, RowNamed("guests")}}}},
    // Found holding the row as the SET it left unanswered carried it: that
    // SET reached it.
    {"FoundHoldingWhatItsUnansweredSetCarriedBTookIt",
     {{&RowCarried::unanswered, "guests"}, {&RowCarried::heldAlike, "guests"}},
     {.took = {kB}}},
    // Edited since: B's own row may be the new values, whatever the SET did.
    {"FoundHoldingTheEditedRowBStillMayHoldIt",
     {{&RowCarried::unanswered, "guests"}, {&RowCarried::heldAlike, "staff"}},
     {.unanswered = {{kB, RowNamed("guests")}}}},
    {"EditedBackToWhatTheSetCarriedBTookIt",
     {{&RowCarried::unanswered, "guests"},
      {&RowCarried::heldAlike, "staff"},
      {&RowCarried::heldAlike, "guests"}},
     {.took = {kB}}},
    {"ALaterSetUnansweredCarriesTheRowAsItStandsThen",
     {{&RowCarried::unanswered, "guests"},
      {&RowCarried::unanswered, "staff"},
      {&RowCarried::heldAlike, "staff"}},
     {.took = {kB}}},
    // Found holding the row otherwise (and refusing it) as the SET it left
    // unanswered carried it: that SET never reached it, and B holds nothing
    // of the page's.
    {"FoundWithoutWhatItsUnansweredSetCarriedBHoldsNothingOfIt",
     {{&RowCarried::unanswered, "guests"}, {&RowCarried::heldOtherwise, "guests"}},
     {}},
    // Edited since: B may hold the row as that SET carried it.
    {"FoundWithoutTheEditedRowBStillMayHoldIt",
     {{&RowCarried::unanswered, "guests"}, {&RowCarried::heldOtherwise, "staff"}},
     {.unanswered = {{kB, RowNamed("guests")}}}},
    {"OnceTakenBStaysWhenFoundWithoutTheRow",
     {{&RowCarried::took, "guests"}, {&RowCarried::heldOtherwise, "guests"}},
     {.took = {kB}}},
    // Held alike with no SET of the page's: the row B holds is its own.
    {"HeldAlikeWithoutASetTheRowIsBsOwn", {{&RowCarried::heldAlike, "guests"}}, {}},
    {"OnceTakenBStaysWhateverFollows",
     {{&RowCarried::took, "guests"},
      {&RowCarried::unanswered, "staff"},
      {&RowCarried::heldAlike, "guests"}},
     {.took = {kB}}},
};

class CarriedRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CarriedRecord, KeepsWhereTheAppliesCarriedARowAdded) {
  CarriedTo record;
  for (const ApplyOnB& apply : GetParam().applies) {
    RowCarried carried{.row = RowNamed(apply.row)};
    (carried.*apply.where).insert(kB);
    record.Add(carried);
  }
  EXPECT_EQ(record, GetParam().expected);
  EXPECT_EQ(record.None(),
            GetParam().expected.took.empty() && GetParam().expected.unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CarriedRecord, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace framework

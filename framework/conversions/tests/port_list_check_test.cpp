// The checks of typed port lists.
#include "framework/conversions/port_list_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace framework {
namespace {

struct CheckCase {
  const char* text;
  int portCount;
  bool typable;  // accepted while typing
  bool valid;    // accepted at Update
};

template <std::size_t N>
void ExpectChecks(const CheckCase (&cases)[N]) {
  for (const CheckCase& c : cases) {
    EXPECT_EQ(IsTypablePortList(c.text, c.portCount), c.typable)
        << '"' << c.text << "\" of " << c.portCount;
    EXPECT_EQ(IsValidPortList(c.text, c.portCount), c.valid)
        << '"' << c.text << "\" of " << c.portCount;
  }
}

TEST(PortListCheck, TypingRefusesOnlyWhatTypingCannotMend) {
  const CheckCase cases[] = {
      {"", 28, true, true},
      {"1,3-5,27", 28, true, true},
      {"1-28", 28, true, true},
      {"9", 28, true, true},
      {"29", 28, false, false},  // a number above the port count
      {"2,29", 28, false, false},
      {"1-29", 28, false, false},
      {"100", 28, false, false},
      {"1,2", 28, true, true},
      {"3-", 28, true, false},  // incomplete: typing goes on
      {"1,", 28, true, false},
      {"-", 28, true, false},
      {"5-3", 28, true, false},  // a range must not run backwards
      {"3-3", 28, true, true},
      {"12-3", 28, true, false},
      {"1--2", 28, true, false},
      {"-5-", 28, true, false},
      {"-5", 28, true, false},  // a range needs its start
      {"1-2-3", 28, true, false},
      {"0", 28, true, false},  // ports count from 1
      {"01", 28, true, true},
      {"a", 28, false, false},  // not a digit, "," or "-"
      {"1 ", 28, false, false},
      {"1;2", 28, false, false},
      {"1-19", 19, true, true},  // ALL with 10 to 19 ports
      {"99999999999999999999", 28, false, false},
  };
  ExpectChecks(cases);
}

// A number written with one digit is never compared with the port count;
// two digits and more always are, also with a leading zero.
TEST(PortListCheck, SingleDigitsAreNotComparedWithThePortCount) {
  const CheckCase cases[] = {
      {"9", 8, true, true},       // above the count, but one digit
      {"1-9", 8, true, true},     // a range of single digits
      {"9,3", 8, true, true},     // entries of single digits
      {"10", 8, false, false},    // two digits: compared
      {"1-10", 8, false, false},  // the range's end has two
      {"09", 8, false, false},    // two digits, one a leading zero
      {"1", 0, true, true},       // the switch gave no port count
      {"3-7,9", 0, true, true},   // nor here
      {"10", 0, false, false},    // two digits above no port count
      {"01", 0, false, false},    // two digits, one a leading zero
      {"0", 0, true, false},      // still no port: ports count from 1
      {"9-3", 0, true, false},    // a range must not run backwards
  };
  ExpectChecks(cases);
}

// A list that was not typed (read from a switch or a file) names ports of the
// switch only: every number is compared, one digit too.
TEST(PortListCheck, AListNotTypedComparesEveryNumber) {
  const struct {
    const char* text;
    int portCount;
    bool within;
  } cases[] = {
      {"1-8", 8, true}, {"9", 8, false}, {"3,9", 8, false}, {"1", 0, false},
      {"", 0, true},    {"0", 8, false}, {"5-3", 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPortListWithin(c.text, c.portCount), c.within)
        << '"' << c.text << "\" of " << c.portCount;
  }
}

TEST(PortListCheck, HasNoLengthLimit) {
  std::string list;
  for (int port = 1; port <= 52; port += 2)
    list += (list.empty() ? "" : ",") + std::to_string(port);
  ASSERT_GT(list.size(), 30u);
  EXPECT_TRUE(IsTypablePortList(list, 52));
  EXPECT_TRUE(IsValidPortList(list, 52));
}

TEST(PortListCheck, TheHighestNumberCountsEveryNumberWritten) {
  struct Case {
    const char* text;
    int highest;
  };
  const Case cases[] = {
      {"", 0},      {"1-3,5,33", 33}, {"9", 9},
      {"40-1", 40}, {"3-", 3},        {",,", 0},
      {"007", 7},   {"1,x52", 52},    {"99999999999", std::numeric_limits<int>::max()}};
  for (const Case& c : cases)
    EXPECT_EQ(HighestNumberIn(c.text), c.highest) << '"' << c.text << '"';
}

}  // namespace
}  // namespace framework

// Texts filled with the values their marks stand for.
#include "platform/base/marked_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Each %s or %d takes the next value in order; inserted values are not scanned again, so "a%s"
// stays as it is, marks beyond the last value remain as written, and an empty value just removes
// its mark.
TEST(MarkedText, EachMarkTakesTheNextValueInOrder) {
  EXPECT_EQ(FillMarks("%s is %d, not %s", {"a%s", "4"}), "a%s is 4, not %s")
      << "a value is never read as a mark; a mark without a value stays";
  EXPECT_EQ(FillMarks("no marks", {"x"}), "no marks");
  EXPECT_EQ(FillMarks("%s%d", {"", "7"}), "7");
  EXPECT_EQ(FillMarks("up to %d only", {"24"}), "up to 24 only");
  const std::vector<std::string> name = {"10.90.90.3", "00A0C9010204"};
  EXPECT_EQ(FillMarks("server %s and client %s", name),
            "server 10.90.90.3 and client 00A0C9010204");
}

}  // namespace
}  // namespace platform

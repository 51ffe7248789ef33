// Results: a value or an error, and the preconditions of reading them.
#include "platform/base/result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace platform {
namespace {

// Error converts implicitly into a failed Result and the unique_ptr into a successful one, so one
// function returns either.
Result<std::unique_ptr<int>> Made(bool ok) {
  if (!ok)
    return Error{"not made"};
  return std::make_unique<int>(7);
}

TEST(Result, HoldsAValueOrAnError) {
  auto made = Made(true);
  ASSERT_TRUE(made);
  EXPECT_EQ(**made, 7);
  std::unique_ptr<int> taken = std::move(*made);  // move-only values move out
  EXPECT_EQ(*taken, 7);

  const auto failed = Made(false);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text, "not made");
  // An Error built from text alone carries system_error 0.
  EXPECT_EQ(failed.error().system_error, 0);

  // A default-constructed Result<void> counts as success.
  const Result<void> done;
  EXPECT_TRUE(done);
  const Result<void> refused = Error{"refused"};
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "refused");
}

TEST(Result, SystemErrorsNameTheStepAndTheReason) {
  const Error error = SystemError("cannot bind 10.0.0.1", EADDRNOTAVAIL);
  EXPECT_EQ(error.system_error, EADDRNOTAVAIL);
  // SystemError joins the step, ": " and the system's message for the code, and keeps the code
  // itself.
  EXPECT_EQ(error.text, "cannot bind 10.0.0.1: Cannot assign requested address");
  EXPECT_EQ(SystemErrorText(EADDRINUSE), "Address already in use");
}

// The patterns are regular expressions, hence the escaped parentheses; each wrong-side read,
// including error() on Result<void>, must end the process with that message.
TEST(ResultDeathTest, ReadingTheWrongSideIsAProgrammingError) {
  const Result<int> failed = Error{"x"};
  const Result<int> worked = 1;
  const Result<void> fine;
  EXPECT_DEATH((void)failed.value(), "value\\(\\) of a failed result");
  EXPECT_DEATH((void)worked.error(), "error\\(\\) of a successful result");
  EXPECT_DEATH((void)fine.error(), "error\\(\\) of a successful result");
}

}  // namespace
}  // namespace platform

// Errors as values: a result holds either a value or an error.
//
// Every platform piece reports failures this way; no call throws across a
// module boundary.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

// What went wrong, for a person to read. Never holds a password, a key or a
// connection string.
struct Error {
  std::string text;
  // The system's error number (an errno value) behind it; 0 when none.
  int system_error = 0;
};

// An error whose text is what, a colon and the system's description of
// system_error (as strerror gives it).
[[nodiscard]] Error SystemError(std::string what, int system_error);

// The system's description of an errno value ("Address already in use").
// Thread-safe.
[[nodiscard]] std::string SystemErrorText(int system_error);

// A result read against its precondition: a programming error. Writes what
// to standard error and aborts, in every build.
[[noreturn]] void ResultMisused(const char* what);

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : state_(std::move(error)) {}  // NOLINT: implicit by design

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Preconditions, checked in every build (ResultMisused): ok() for value()
  // and the operators, !ok() for error().
  [[nodiscard]] T& value() { return Checked(std::get_if<0>(&state_), kNoValue); }
  [[nodiscard]] const T& value() const { return Checked(std::get_if<0>(&state_), kNoValue); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  [[nodiscard]] const Error& error() const { return Checked(std::get_if<1>(&state_), kNoError); }

 private:
  static constexpr const char* kNoValue = "value() of a failed result";
  static constexpr const char* kNoError = "error() of a successful result";

  template <class U>
  static U& Checked(U* held, const char* misuse) {
    if (held == nullptr)
      ResultMisused(misuse);
    return *held;
  }

  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), ok_(false) {}  // NOLINT: implicit by design

  [[nodiscard]] bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Precondition, checked in every build: !ok().
  [[nodiscard]] const Error& error() const {
    if (ok_)
      ResultMisused("error() of a successful result");
    return error_;
  }

 private:
  Error error_;
  bool ok_ = true;
};

}  // namespace platform

// Owns one file descriptor and closes it exactly once.
//
// Move-only. Closing also releases any flock held through the descriptor.
// Not thread-safe; a descriptor is owned by one object at a time.
#pragma once

namespace platform {

class UniqueFd {
 public:
  UniqueFd() = default;
  // Takes fd (negative: owns nothing).
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

  // Gives the descriptor up without closing it.
  [[nodiscard]] int release() noexcept;
  // Closes the descriptor held, if any, and takes fd.
  void reset(int fd = -1) noexcept;
  // Closes now; false (errno set) when close reports an error, which for a
  // written file can be a failed write-back. Owns nothing afterwards.
  [[nodiscard]] bool Close() noexcept;

 private:
  int fd_ = -1;
};

}  // namespace platform

// Event texts of a program: to syslog when it runs as a service, to the
// standard streams when it runs in the foreground.
//
// Thread-safety: Report may be called from any thread; each event is written
// whole.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::service {

enum class EventTarget {
  kConsole,  // information to standard output, errors to standard error
  kSyslog,   // syslog, facility daemon, with the source as ident
};

enum class EventSeverity { kInformation, kError };

class EventLog {
 public:
  // source: the name events carry in syslog. The console streams default to
  // stdout and stderr; tests may pass others (not owned, must outlive this).
  explicit EventLog(std::string source, std::FILE* information = stdout,
                    std::FILE* errors = stderr);

  void SetTarget(EventTarget target);
  [[nodiscard]] EventTarget target() const;
  [[nodiscard]] const std::string& source() const { return source_; }

  // Writes one event: on the console the text and a line break, flushed at
  // once; in syslog one message at the severity's priority.
  void Report(std::string_view text, EventSeverity severity = EventSeverity::kInformation);

 private:
  const std::string source_;
  std::FILE* const information_;
  std::FILE* const errors_;
  mutable std::mutex mutex_;
  EventTarget target_ = EventTarget::kConsole;
};

}  // namespace platform::service

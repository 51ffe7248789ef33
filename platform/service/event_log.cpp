#include "platform/service/event_log.h"

#include <syslog.h>

namespace platform::service {

EventLog::EventLog(std::string source, std::FILE* information, std::FILE* errors)
    : source_(std::move(source)), information_(information), errors_(errors) {}

void EventLog::SetTarget(EventTarget target) {
  std::lock_guard lock(mutex_);
  target_ = target;
}

EventTarget EventLog::target() const {
  std::lock_guard lock(mutex_);
  return target_;
}

void EventLog::Report(std::string_view text, EventSeverity severity) {
  std::lock_guard lock(mutex_);
  if (target_ == EventTarget::kSyslog) {
    // Opened per event, as an event source is registered per report: the
    // ident stays ours even if other code in the process uses syslog too.
    ::openlog(source_.c_str(), LOG_PID, LOG_DAEMON);
    ::syslog(severity == EventSeverity::kError ? LOG_ERR : LOG_INFO, "%.*s",
             static_cast<int>(text.size()), text.data());
    ::closelog();
    return;
  }
  std::FILE* stream = severity == EventSeverity::kError ? errors_ : information_;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  // Flushed per event: a reader of a pipe sees each event when it happens.
  std::fflush(stream);
}

}  // namespace platform::service

/*
 * Tests EventLog with its console streams pointed at temporary files. Information and error events
 * must land as separate lines, in order, each on its own stream. With the syslog target, neither
 * stream may receive anything.
 */
#include "platform/service/event_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform::service {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads the whole stream from its start. It sees every event at once because Report flushes after
// each one.
std::string Contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[256];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
    text.append(buffer, n);
  return text;
}

TEST(EventLog, ConsoleEventsAreLinesOnTheirStreams) {
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  EventLog log("OXRadius", out.get(), err.get());
  EXPECT_EQ(log.target(), EventTarget::kConsole);
  log.Report("Service started");
  log.Report("cannot bind UDP port 1812", EventSeverity::kError);
  log.Report("Service stopped");
  // The error event reported between them is absent here, and the two information lines keep their
  // order.
  EXPECT_EQ(Contents(out.get()), "Service started\nService stopped\n");
  EXPECT_EQ(Contents(err.get()), "cannot bind UDP port 1812\n");
}

TEST(EventLog, SyslogEventsLeaveTheConsoleAlone) {
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  EventLog log("orvex-test", out.get(), err.get());
  log.SetTarget(EventTarget::kSyslog);
  // No syslog daemon is needed: delivery is best effort. A format directive
  // in the text is data, never interpreted.
  log.Report("orvex event log test");
  // Report passes the text as an argument to a fixed format, so these directives are printed
  // literally and never read as format.
  log.Report("orvex event log test %s %n %d", EventSeverity::kError);
  EXPECT_EQ(Contents(out.get()), "");
  EXPECT_EQ(Contents(err.get()), "");
}

}  // namespace
}  // namespace platform::service

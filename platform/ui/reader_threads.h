// The reader threads of the process: started for reader slots
// (platform/ui/reader_slot.h), counted until they have wholly ended, and
// waited for by a host about to end the process and by tests.
//
// A thread has wholly ended once its reader has returned and its
// thread-local clean-up has run (C++ thread_local objects, and the
// per-thread data libraries keep behind thread keys, such as the crypto
// library the snmp library loads). Only then may the process end without a
// library's clean-up at exit meeting the thread's own. The threads are kept
// joinable for that: the one that finished is joined by the next start, the
// next count or the next wait, so none is left unjoined for long.
//
// The registry is created once and never destroyed: a thread may end while
// the process is ending.
//
// Threads: any thread may start, count and wait, but never a reader thread
// (a thread cannot wait for its own end).
#pragma once

#include <chrono>
#include <cstddef>

namespace platform::ui {

// How many reader threads of the process have not wholly ended (superseded
// ones included).
[[nodiscard]] std::size_t RunningReaderThreads();
// Waits until every reader thread of the process has wholly ended, at most
// `limit`; true when all have. For a host about to end the process and for
// tests, which must not leave a reader behind to touch the next test's
// switches; never for a page: the window thread does not wait for readers.
[[nodiscard]] bool WaitForReaderThreads(std::chrono::milliseconds limit);
// Long enough for a superseded reader to end: it ends its walk at the next
// answer or time-out of its switch.
inline constexpr std::chrono::milliseconds kReaderThreadsLimit{10000};

namespace detail {

// Runs `run(argument)` on a new reader thread, counted until it has wholly
// ended. False when no thread could be started: `run` is then never called
// and `argument` stays the caller's.
[[nodiscard]] bool StartReaderThread(void (*run)(void* argument), void* argument);

// Called by `run` on its reader thread once its reader has returned, before
// it tells anyone so: from then on the thread counts as finished, and a
// start, count or wait joins it, which lasts only as long as what is left
// (posting its end, its clean-up). Without the call the thread counts as
// finished when `run` returns. Does nothing on other threads.
void ReaderThreadReturned();

// For tests: while one lives, StartReaderThread starts nothing and returns
// false, as on a system without a thread to spare.
class FailedReaderThreadStarts {
 public:
  FailedReaderThreadStarts();
  ~FailedReaderThreadStarts();
  FailedReaderThreadStarts(const FailedReaderThreadStarts&) = delete;
  FailedReaderThreadStarts& operator=(const FailedReaderThreadStarts&) = delete;
};

}  // namespace detail
}  // namespace platform::ui

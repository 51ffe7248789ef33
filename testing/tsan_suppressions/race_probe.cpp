// Two deliberate data races between two threads of this program, for the
// test that ThreadSanitizer, with the suite's suppressions
// (scripts/tsan.supp), still reports races of ours: one on a counter both
// threads add to in our own code, and one on a counter both threads add to in
// a slot of ours that Qt's code calls (a QObject's destroyed signal), so that
// Qt's library is on both racing stacks. The test passes when both are
// reported.
//
// In each race the second thread writes only after the first has written,
// so the program never breaks; what orders them is a relaxed atomic flag,
// which is no synchronisation, so ThreadSanitizer sees two unordered writes.
#include <QObject>
#include <atomic>
#include <cstdio>
#include <thread>

namespace testing_tsan_suppressions {
namespace {

int counted = 0;
int countedInSlot = 0;

// Runs `write` on one thread, then on a second one once the first has run,
// told by a relaxed flag alone.
void WriteTwiceUnordered(void (*write)()) {
  std::atomic<bool> written{false};
  std::thread first([&] {
    write();
    written.store(true, std::memory_order_relaxed);
  });
  std::thread second([&] {
    while (!written.load(std::memory_order_relaxed))
      std::this_thread::yield();
    write();
  });
  first.join();
  second.join();
}

[[gnu::noinline]] void CountInOurCode() {
  ++counted;
}

[[gnu::noinline]] void CountInASlot() {
  ++countedInSlot;
}

// A QObject of the calling thread's own, destroyed with a slot of ours on its
// destroyed signal: Qt's code calls the slot.
[[gnu::noinline]] void DestroyAnObjectWithASlot() {
  QObject object;
  QObject::connect(&object, &QObject::destroyed, [] { CountInASlot(); });
}

}  // namespace
}  // namespace testing_tsan_suppressions

int main() {
  using namespace testing_tsan_suppressions;
  WriteTwiceUnordered(CountInOurCode);
  WriteTwiceUnordered(DestroyAnObjectWithASlot);
  std::printf("counted %d, in a slot %d\n", counted, countedInSlot);
  return 0;
}

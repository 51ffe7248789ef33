// The reader slots of a feature page taken together: a page supersedes them
// all when its window goes or its model is forgotten, and waits (without
// blocking: it asks) for all of them before it trusts what it shows.
//
// UI thread, like the slots themselves.
#pragma once

namespace framework {

// Supersedes every slot: rows still on their way are dropped; no reader is
// waited for.
template <class... Slots>
void SupersedeAll(Slots&... slots) {
  (slots.Supersede(), ...);
}

// True while any of the readers still reads: its thread runs, or what it
// read has not all reached the page yet (framework::PageReader).
template <class... Readers>
[[nodiscard]] bool AnyReading(const Readers&... readers) {
  return (readers.IsReading() || ...);
}

}  // namespace framework

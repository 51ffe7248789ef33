// The reader slots of a feature page taken together: a page stops them all
// when its window goes or its model is forgotten, and waits for all of them
// before it trusts what it shows.
//
// UI thread, like the slots themselves.
#pragma once

namespace framework {

// Stops every slot: rows still on their way are dropped, and no running
// reader is waited for beyond what each slot's Supersede waits.
template <class... Slots>
void SupersedeAll(Slots&... slots) {
  (slots.Supersede(), ...);
}

// True while any of the slots still runs a reader.
template <class... Slots>
[[nodiscard]] bool AnyRunning(const Slots&... slots) {
  return (slots.IsRunning() || ...);
}

// True while any of the readers still reads: its thread runs, or what it
// read has not all reached the page yet (framework::PageReader).
template <class... Readers>
[[nodiscard]] bool AnyReading(const Readers&... readers) {
  return (readers.IsReading() || ...);
}

}  // namespace framework

// Reader slots of a wizard page taken together (the binding wizard's pages):
// a page supersedes them all when its window goes or it reads anew. (A
// feature page's readers register with it instead: CFeatureApplyPage.)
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

}  // namespace framework

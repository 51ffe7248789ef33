// The lists a page fills with the profiles a switch holds: its summary list
// and its hidden data lists, one per kind of profile, and the synchronous
// read that fills them.
//
// UI thread.
#pragma once

#include "acl/switch/profile_readers.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// A page's summary list and hidden data lists. Null lists are skipped.
struct ProfileLists {
  CListCtrl* summary = nullptr;
  CListCtrl* ethernet = nullptr;
  CListCtrl* ipv4 = nullptr;
  CListCtrl* ipv6 = nullptr;
  CListCtrl* packetOffset = nullptr;
  CListCtrl* packetChunk = nullptr;

  [[nodiscard]] CListCtrl* HiddenOf(ProfileKind kind) const;
  // Empties the summary list and every hidden list.
  void Clear() const;
  // Adds the row at the end of the summary list and of its hidden list.
  void Add(const ProfileRow& row) const;
};

// Synchronous form of the profile readers: empties `lists`, then reads and
// fills them; false as ReadProfiles.
bool ReadProfilesInto(const ReaderPlan& plan, const ProfileReadTarget& target,
                      const ProfileLists& lists);

}  // namespace corvane

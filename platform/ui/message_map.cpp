/*
 * Finds the handler entry for a message, searching a class's table first and then each base table
 * in turn.
 */
#include "platform/ui/message_map.h"

namespace platform::ui {

const MessageMapEntry* MessageMap::Find(EntryKind kind, UINT code, UINT id) const {
  for (const MessageMap* map = this; map; map = map->base_) {
    for (const MessageMapEntry& entry : map->entries_) {
      if (entry.kind != kind || entry.code != code)
        continue;
      // A message matches on its number alone. Commands and notifications also need the control id
      // inside the entry's inclusive range, so 1005 matches 1000–1010.
      if (kind == EntryKind::kMessage || (id >= entry.firstId && id <= entry.lastId))
        return &entry;
    }
  }
  return nullptr;
}

}  // namespace platform::ui

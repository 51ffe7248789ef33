/*
 * Keeps a list of reader pointers that each reader adds itself to as it is made and removes itself
 * from as it is destroyed. The group's queries and SupersedeAll loop over whoever is in the list
 * at that moment.
 */
#include "platform/ui/reader_group.h"

#include <algorithm>

namespace platform::ui {

GroupedReader::GroupedReader(ReaderGroup& group) : group_(&group) {
  group_->Join(*this);
}

GroupedReader::~GroupedReader() {
  // A reader made without a group has no group to leave.
  if (group_)
    group_->Leave(*this);
}

bool ReaderGroup::IsAnyReading() const {
  return std::ranges::any_of(readers_,
                             [](const GroupedReader* reader) { return reader->IsReading(); });
}

int ReaderGroup::ReadingCount() const {
  return static_cast<int>(std::ranges::count_if(
      readers_, [](const GroupedReader* reader) { return reader->IsReading(); }));
}

void ReaderGroup::SupersedeAll() {
  for (GroupedReader* reader : readers_)
    reader->Supersede();
}

void ReaderGroup::Join(GroupedReader& reader) {
  readers_.push_back(&reader);
}

void ReaderGroup::Leave(const GroupedReader& reader) {
  std::erase(readers_, &reader);
}

}  // namespace platform::ui

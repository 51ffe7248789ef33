#include "acl/switch/profile_list_reader.h"

#include <utility>

namespace corvane {

void ProfileListReader::Start(ReaderPlan plan, ProfileReadTarget target) {
  // Rows of the run now going on belong to what the page has just emptied.
  reader_.Drop();
  reader_.Start([plan = std::move(plan), target = std::move(target)](const auto& post,
                                                                     const auto& stopRequested) {
    const bool whole = ReadProfiles(
        plan, target,
        [&](std::vector<ProfileRow>&& rows) {
          for (ProfileRow& row : rows) {
            if (!post(Event(std::move(row))))
              return false;
          }
          return true;
        },
        stopRequested, [&] { (void)post(Event(CutShort{})); });
    if (whole && !stopRequested())
      (void)post(Event(WholeRead{}));
  });
}

}  // namespace corvane

#include "acl/switch/profile_list_reader.h"

#include <utility>

namespace corvane {

std::function<void(const ProfileListReader::Event&)> ProfileListReader::EventHandler(
    RowHandler onRow, Handlers handlers) {
  return [onRow = std::move(onRow), handlers = std::move(handlers)](const Event& event) {
    if (const auto* row = std::get_if<ProfileRow>(&event))
      onRow(*row);
    else if (std::holds_alternative<CutShort>(event) && handlers.onCutShort)
      handlers.onCutShort();
    else if (std::holds_alternative<WholeRead>(event) && handlers.onWholeRead)
      handlers.onWholeRead();
  };
}

void ProfileListReader::Start(ReaderPlan plan, ProfileReadTarget target) {
  // Rows of the run now going on belong to what the page has just emptied.
  slot_.Start(Inputs{std::move(plan), std::move(target)}, &ProfileListReader::Read);
}

DWORD ProfileListReader::Read(const Inputs& inputs, platform::ui::ReaderContext<Event>& context) {
  const auto stopRequested = [&] { return context.StopRequested(); };
  const bool whole = ReadProfiles(
      inputs.plan, inputs.target,
      [&](std::vector<ProfileRow>&& rows) {
        for (ProfileRow& row : rows) {
          if (!context.Post(Event(std::move(row))))
            return false;
        }
        return true;
      },
      stopRequested, [&] { (void)context.Post(Event(CutShort{})); });
  if (whole && !stopRequested())
    (void)context.Post(Event(WholeRead{}));
  return framework::kReaderDone;
}

}  // namespace corvane

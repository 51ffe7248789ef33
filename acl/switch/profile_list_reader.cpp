/*
 * Runs the profile reads on the reader slot's thread and turns each posted event back into a call
 * of the page's handlers on the UI thread. Read takes the targets in order through ReadProfiles,
 * posting each target's rows, its cut-short event, then its end, and after the last target the
 * whole-read word; EventHandler dispatches them by alternative.
 */
#include "acl/switch/profile_list_reader.h"

#include <utility>

namespace corvane {

std::function<void(const ProfileListReader::Event&)> ProfileListReader::EventHandler(
    RowHandler onRow, Handlers handlers) {
  return [onRow = std::move(onRow), handlers = std::move(handlers)](const Event& event) {
    // Rows always go to onRow; any other event is dropped when its handler is empty.
    if (const auto* read = std::get_if<TargetRow>(&event))
      onRow(read->target, read->row);
    else if (const auto* cut = std::get_if<CutShort>(&event); cut && handlers.onCutShort)
      handlers.onCutShort(cut->target);
    else if (const auto* ended = std::get_if<TargetRead>(&event); ended && handlers.onTargetRead)
      handlers.onTargetRead(ended->target, ended->whole);
    else if (std::holds_alternative<WholeRead>(event) && handlers.onWholeRead)
      handlers.onWholeRead();
  };
}

void ProfileListReader::Start(ReaderPlan plan, std::vector<ProfileReadTarget> targets) {
  // Rows of the run now going on belong to what the page has just emptied.
  slot_.Start(Inputs{std::move(plan), std::move(targets)}, &ProfileListReader::Read);
}

DWORD ProfileListReader::Read(const Inputs& inputs, platform::ui::ReaderContext<Event>& context) {
  const auto stopRequested = [&] { return context.StopRequested(); };
  bool whole = true;
  for (std::size_t t = 0; t < inputs.targets.size() && !stopRequested(); ++t) {
    const bool targetWhole = ReadProfiles(
        inputs.plan, inputs.targets[t],
        [&](std::vector<ProfileRow>&& rows) {
          for (ProfileRow& row : rows) {
            // A refused post returns false, so ReadProfiles reads no more tables of this target.
            if (!context.Post(Event(TargetRow{t, std::move(row)})))
              return false;
          }
          return true;
        },
        stopRequested, [&] { (void)context.Post(Event(CutShort{t})); });
    // A stopped run posts no target end and, below, no whole-read word.
    if (!stopRequested())
      (void)context.Post(Event(TargetRead{t, targetWhole}));
    whole = whole && targetWhole;
  }
  if (whole && !stopRequested())
    (void)context.Post(Event(WholeRead{}));
  return framework::kReaderDone;
}

}  // namespace corvane

/*
 * Runs one profile read at a time on a reader slot's thread and hands its rows to the page's
 * handler on the UI thread. Each run is tagged with a generation taken from a shared atomic
 * counter. Start, Cancel and the destructor bump that counter, so the thread stops between rows
 * and OnRow drops rows tagged with an older generation. A start made while a run still works is
 * parked in waiting_, where a newer one replaces it, and OnDone launches it when the run ends.
 */
#include "acl/readers/profile_list_reader.h"

#include <utility>

#include "framework/feature_page/table_readers.h"

namespace corvane {

ProfileListReader::ProfileListReader(RowHandler onRow)
    : onRow_(std::move(onRow)),
      slot_([this](const TaggedRow& row) { OnRow(row); }, [this](DWORD) { OnDone(); }) {}

ProfileListReader::~ProfileListReader() {
  newest_->fetch_add(1);
}

void ProfileListReader::Start(ReaderPlan plan, ProfileReadTarget target) {
  // Rows of the run now going on belong to what the page has just emptied.
  newest_->fetch_add(1);
  if (slot_.IsRunning()) {
    waiting_ = WaitingStart{std::move(plan), std::move(target)};
    return;
  }
  waiting_.reset();
  Launch(std::move(plan), std::move(target));
}

void ProfileListReader::Cancel() {
  newest_->fetch_add(1);
  waiting_.reset();
}

void ProfileListReader::Launch(ReaderPlan plan, ProfileReadTarget target) {
  const unsigned generation = newest_->load();
  // The worker captures a copy of the shared counter, not this, and compares generations through
  // it.
  const bool started = slot_.Start(
      Run{generation, std::move(target)},
      [plan = std::move(plan), newest = newest_](
          const Run& run, platform::ui::ReaderContext<TaggedRow>& context) -> DWORD {
        const auto replaced = [&] {
          return context.StopRequested() || newest->load() != run.generation;
        };
        ReadProfiles(
            plan, run.target,
            [&](std::vector<ProfileRow>&& rows) {
              for (ProfileRow& row : rows) {
                // A newer generation, a stop request or a failed Post ends the batch and the read.
                if (replaced() || !context.Post(TaggedRow{run.generation, std::move(row)}))
                  return false;
              }
              return true;
            },
            replaced);
        return framework::kReaderDone;
      });
  (void)started;  // the slot was idle: Start and OnDone run on this thread only
}

void ProfileListReader::OnRow(const TaggedRow& row) {
  if (row.generation == newest_->load())
    onRow_(row.row);
}

void ProfileListReader::OnDone() {
  if (!waiting_)
    return;
  WaitingStart next = std::move(*waiting_);
  waiting_.reset();
  Launch(std::move(next.plan), std::move(next.target));
}

}  // namespace corvane

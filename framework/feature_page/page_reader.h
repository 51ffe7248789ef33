// A reader slot of a feature page that reports to its page: it is one of the
// page's readers (CFeatureApplyPage::Readers(): the page asks them all
// whether any still reads, and supersedes them all), and tells the page how
// each run ended (CFeatureApplyPage::TakeReadEnd: any incomplete run is a
// gap of the reading, which says once what it lacked).
//
//   framework::PageReader<framework::ReadTarget, PortRow> m_portReader{
//       *this, framework::ReadKind::kTable,
//       [this](const PortRow& row) { AddPortRow(row); },
//       [this](framework::ReadEnd) { FinishPortRead(); }};
//
// The reader function returns kReaderDone or kReaderIncomplete
// (PostTableRows and PostScalarRow do). The reader reads as its slot does
// (platform::ui::ReaderSlot): from a start until the run's end has reached
// the page, or until the page superseded it.
//
// UI thread, like platform::ui::ReaderSlot, which it wraps; the page must
// outlive the reader (readers are the page's last members, so they leave
// the page before it goes).
#pragma once

#include <functional>
#include <utility>

#include "framework/feature_page/feature_apply_page.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace framework {

template <class Inputs, class Row>
class PageReader {
 public:
  using Slot = platform::ui::ReaderSlot<Inputs, Row>;
  using InputType = Inputs;
  using ReadFunction = typename Slot::ReadFunction;
  using RowHandler = typename Slot::RowHandler;
  using EndHandler = std::function<void(ReadEnd end)>;

  // `onEnd` runs on the UI thread once the run's rows have been handled,
  // before the page is told how the run ended.
  PageReader(CFeatureApplyPage& page, ReadKind kind, RowHandler onRow, EndHandler onEnd = {})
      : page_(page),
        kind_(kind),
        onEnd_(std::move(onEnd)),
        slot_(page.Readers(), std::move(onRow),
              [this](DWORD exitCode) { End(ReadEndOf(exitCode)); }) {}
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  // Starts `read` with `inputs` at once; a run still running is superseded
  // and delivers nothing more, not even its end: the end the page waits
  // for is this run's.
  void Start(Inputs inputs, ReadFunction read) { slot_.Start(std::move(inputs), std::move(read)); }
  // From a start until the run's end has reached the page (its end handler
  // sees it ended), or until the page superseded it: what the reader fills
  // is not the switch's yet (CFeatureApplyPage::WaitsForReading).
  [[nodiscard]] bool IsReading() const { return slot_.IsReading(); }

 private:
  void End(ReadEnd end) {
    if (onEnd_)
      onEnd_(end);
    page_.TakeReadEnd(kind_, end);
  }

  CFeatureApplyPage& page_;
  ReadKind kind_;
  EndHandler onEnd_;
  Slot slot_;  // last: superseded before the rest goes
};

}  // namespace framework

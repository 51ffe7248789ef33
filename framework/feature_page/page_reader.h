// A reader slot of a feature page that reports to its page: it registers
// with the page as it is made (the page asks all its readers whether any
// still reads, and supersedes them all), knows whether what its run read
// has reached the page yet, and tells the page how each run ended
// (CFeatureApplyPage::TakeReadEnd: any incomplete run is a gap of the
// reading, which says once what it lacked).
//
//   framework::PageReader<framework::ReadTarget, PortRow> m_portReader{
//       *this, framework::ReadKind::kTable,
//       [this](const PortRow& row) { AddPortRow(row); },
//       [this](framework::ReadEnd) { FinishPortRead(); }};
//
// The reader function returns kReaderDone or kReaderIncomplete
// (PostTableRows and PostScalarRow do). IsReading stays true from a start
// until the run's end has been handled on the UI thread: a run whose thread
// has ended may still have rows on their way.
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
class PageReader : public FeaturePageReader {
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
        slot_(std::move(onRow), [this](DWORD exitCode) { End(ReadEndOf(exitCode)); }) {
    page_.AddReader(*this);
  }
  ~PageReader() override { page_.RemoveReader(*this); }
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  // Starts `read` with `inputs` at once; a run still running is superseded
  // and delivers nothing more, not even its end: the end the page waits
  // for is this run's.
  void Start(Inputs inputs, ReadFunction read) {
    slot_.Start(std::move(inputs), std::move(read));
    endPending_ = true;
  }

  [[nodiscard]] bool IsRunning() const { return slot_.IsRunning(); }
  [[nodiscard]] bool IsReading() const override { return slot_.IsRunning() || endPending_; }
  // Drops whatever the current run still delivers.
  void Supersede() override {
    slot_.Supersede();
    endPending_ = false;
  }

 private:
  void End(ReadEnd end) {
    endPending_ = false;
    if (onEnd_)
      onEnd_(end);
    page_.TakeReadEnd(kind_, end);
  }

  CFeatureApplyPage& page_;
  ReadKind kind_;
  EndHandler onEnd_;
  bool endPending_ = false;
  Slot slot_;  // last: superseded before the rest goes
};

}  // namespace framework

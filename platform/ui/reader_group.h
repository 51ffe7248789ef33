// A group of readers: the reader slots of one page (ReaderSlot), and the
// readers a page builds on a slot (a queue of jobs, a reader that reports to
// its page). The page asks the group whether any of them still reads and
// supersedes them all at once, when it reads anew or its window goes.
//
// A reader joins the group it is made with and leaves it as it goes, so the
// group always holds exactly the page's living readers. Reading is the one
// notion every reader keeps (ReaderSlot): from a start until the run's end
// has reached the UI thread, or until the run was superseded.
//
// UI thread, like the readers themselves. The group must outlive its
// readers: a page declares it before them.
#pragma once

#include <vector>

namespace platform::ui {

class ReaderGroup;

// What a ReaderGroup holds.
class GroupedReader {
 public:
  // True from a start until the run's end has reached the UI thread (its
  // done handler has been called), or until the run was superseded.
  [[nodiscard]] virtual bool IsReading() const = 0;
  // Makes the reader read no more: the run is asked to stop, and nothing
  // more of it reaches the page, not even its end. Waits for nothing.
  virtual void Supersede() = 0;

  GroupedReader(const GroupedReader&) = delete;
  GroupedReader& operator=(const GroupedReader&) = delete;

 protected:
  // In no group.
  GroupedReader() = default;
  // Joins `group`, which must outlive the reader.
  explicit GroupedReader(ReaderGroup& group);
  // Leaves the group.
  virtual ~GroupedReader();

 private:
  ReaderGroup* group_ = nullptr;
};

class ReaderGroup {
 public:
  ReaderGroup() = default;
  ReaderGroup(const ReaderGroup&) = delete;
  ReaderGroup& operator=(const ReaderGroup&) = delete;
  ~ReaderGroup() = default;

  // True while any reader of the group reads.
  [[nodiscard]] bool IsAnyReading() const;
  // How many readers of the group read now.
  [[nodiscard]] int ReadingCount() const;
  // Supersedes every reader of the group: nothing of their runs reaches the
  // page any more, and none of them reads.
  void SupersedeAll();

 private:
  friend class GroupedReader;
  void Join(GroupedReader& reader);
  void Leave(const GroupedReader& reader);

  // In the order they joined.
  std::vector<GroupedReader*> readers_;
};

}  // namespace platform::ui

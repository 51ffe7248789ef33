// The binding table page's message boxes, one at a time. A reader's end
// reaches the window thread whenever its queue is pumped, also inside the
// loop of a box the page shows (or of its file dialogs): what the page has
// to say of it then waits until the last box of the page has closed, and
// follows in the order it was said, each box in its turn. Words of a
// topic the person's own act makes untrue while they wait (a Restore
// replacing the list its rows were held back from) are withdrawn.
//
// UI thread.
#pragma once

#include <deque>
#include <string>

#include "platform/ui/basic_types.h"

namespace tessmar {

class PageBoxes {
 public:
  // While one lives, a handler of the page that may show boxes runs: what
  // the page says meanwhile waits; when the last one goes, it is shown.
  class Opened {
   public:
    explicit Opened(PageBoxes& boxes) : boxes_(boxes) { ++boxes_.open_; }
    ~Opened() { boxes_.Closed(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

   private:
    PageBoxes& boxes_;
  };

  // Marks a handler of the page that may show boxes as running (until the
  // returned guard goes).
  [[nodiscard]] Opened Open() { return Opened(*this); }
  // What words are of, where later acts of the person can make them untrue.
  enum class Topic { kOther, kHeldBack };

  // Shows `text` in a box of `type` (MB_OK with an icon): at once when no
  // box of the page is open, else once the last has closed.
  void Say(std::string text, UINT type, Topic topic = Topic::kOther);
  // Words of `topic` still waiting are not shown.
  void Withdraw(Topic topic);

 private:
  struct Words {
    std::string text;
    UINT type;
    Topic topic;
  };
  // A box of the page closed: when it was the last, what waits is shown.
  void Closed();
  // Shows what waits, in order.
  void ShowWaiting();

  int open_ = 0;
  std::deque<Words> waiting_;
};

}  // namespace tessmar

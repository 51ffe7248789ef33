#include "binding/page_boxes.h"

#include <utility>

#include "platform/ui/message_box.h"

namespace tessmar {

void PageBoxes::Say(std::string text, UINT type, Topic topic) {
  waiting_.push_back({std::move(text), type, topic});
  if (open_ == 0)
    ShowWaiting();
}

void PageBoxes::Withdraw(Topic topic) {
  std::erase_if(waiting_, [topic](const Words& words) { return words.topic == topic; });
}

void PageBoxes::Closed() {
  if (--open_ == 0)
    ShowWaiting();
}

// Each box shown here is open in its turn: what is said in its loop waits
// behind what already waits.
void PageBoxes::ShowWaiting() {
  while (!waiting_.empty()) {
    const Words next = std::move(waiting_.front());
    waiting_.pop_front();
    ++open_;
    AfxMessageBox(next.text, next.type);
    --open_;
  }
}

}  // namespace tessmar

// Starting a feature page's readers: they start one after another in the
// page's order, and the first one that still runs ends the start-up there.
// Neither it nor any reader after it starts, and no start is queued: the
// running reader goes on with the switch it reads.
//
// A slot is any reader slot of a page: platform::ui::ReaderSlot or one
// that wraps it (framework::PageReader), with its InputType, ReadFunction,
// Start and IsRunning.
//
// UI thread, like the slots. One object per start-up:
//
//   framework::ReaderStartUp startUp;
//   m_portList.DeleteAllItems();
//   if (startUp.Start(m_portReader, CurrentSwitchTarget({...}), &ReadPorts))
//     BeginPortRead(...);
//   if (startUp.Ended())
//     return;  // what the next reader fills is left alone too
//   ...
#pragma once

#include <optional>
#include <utility>

namespace framework {

class ReaderStartUp {
 public:
  // Starts `read` on `slot` with `inputs` unless the start-up has ended. A
  // slot that still runs ends it. True when the reader started.
  template <class Slot>
  bool Start(Slot& slot, typename Slot::InputType inputs, typename Slot::ReadFunction read) {
    if (ended_)
      return false;
    if (slot.Start(std::move(inputs), std::move(read)))
      return true;
    ended_ = true;
    return false;
  }

  // Start, for a reader the model may give nothing to read: without inputs
  // nothing starts, and the start-up goes on unless the slot still runs (a
  // run begun for an earlier model).
  template <class Slot>
  bool StartIfAny(Slot& slot, std::optional<typename Slot::InputType> inputs,
                  typename Slot::ReadFunction read) {
    if (ended_)
      return false;
    if (inputs)
      return Start(slot, std::move(*inputs), std::move(read));
    ended_ = slot.IsRunning();
    return false;
  }

  // True once a reader that still ran ended the start-up.
  [[nodiscard]] bool Ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace framework

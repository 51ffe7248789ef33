// Starting a feature page's readers: they start one after another in the
// page's order, and the first one that still runs ends the start-up there.
// Neither it nor any reader after it starts, and no start is queued: the
// running reader goes on with the switch it reads.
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
#include <type_traits>
#include <utility>

#include "platform/ui/reader_slot.h"

namespace framework {

class ReaderStartUp {
 public:
  // Starts `read` on `slot` with `inputs` unless the start-up has ended. A
  // slot that still runs ends it. True when the reader started.
  template <class Inputs, class Row, class Read>
  bool Start(platform::ui::ReaderSlot<Inputs, Row>& slot, std::type_identity_t<Inputs> inputs,
             Read read) {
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
  template <class Inputs, class Row, class Read>
  bool StartIfAny(platform::ui::ReaderSlot<Inputs, Row>& slot, std::optional<Inputs> inputs,
                  Read read) {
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

// What "Apply to Switch" sends each switch for the loopback page, in order:
// one request per port row, then one request of the global settings.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "features/loopback_detection/loopback_models.h"
#include "features/loopback_detection/loopback_readers.h"
#include "framework/switch_access/switch_io.h"

namespace kastrin {

// The global settings as the page shows them: combo and edit texts.
struct GlobalTexts {
  std::string state;
  std::string interval;
  std::string mode;
  std::string recoverTime;
};

// For a model's objects `oids`: per row, the detection state column indexed
// by the row's port (StateValue of its state text; a port that is no port
// number gives the empty request, which is never sent and fails the switch);
// then one request of the global state (StateValue), the interval
// (GlobalNumberValue), the mode (ModeValue; left out for a model without a
// mode object) and the recover time (GlobalNumberValue), in that order.
[[nodiscard]] std::vector<framework::SetRequest> LoopbackRequests(
    const LoopbackOids& oids, std::span<const LoopbackPortRow> rows, const GlobalTexts& globals);

}  // namespace kastrin

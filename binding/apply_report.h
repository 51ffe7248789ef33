// What the person is told when Apply to Switch ends: that everything was
// written and saved, or where the switch stopped it and what was therefore
// not written. Apply stops at the first request the switch does not accept
// (no answer, an error status, an answer naming other objects): nothing
// after it is sent, the save included.
//
// Thread-safe: plain functions.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/ui/basic_types.h"

namespace tessmar {

// Messages of the string table.
inline constexpr UINT kAppliedMessage = 169;
inline constexpr UINT kApplyStoppedMessage = 170;  // "Apply to Switch stopped: ... did not accept "
inline constexpr UINT kRemovalItem = 171;          // "the removal of binding "
inline constexpr UINT kEntryItem = 172;            // "binding "
inline constexpr UINT kPortItem = 173;             // "the settings of port "
inline constexpr UINT kGlobalsItem = 174;          // "the global settings"
inline constexpr UINT kSaveItem = 175;             // "the configuration save"
inline constexpr UINT kNotWrittenMessage = 176;    // " Not written: "
inline constexpr UINT kRemovalsCount = 177;        // " binding removal(s)"
inline constexpr UINT kEntriesCount = 178;         // " binding entry(ies)"
inline constexpr UINT kPortsCount = 179;           // " port setting(s)"

// The steps of Apply to Switch, in the order it takes them.
enum class ApplyStep { kRemove, kCreate, kPorts, kGlobals, kSave };

// What Apply set out to send.
struct ApplyPlan {
  std::size_t removals = 0;  // binding rows to destroy
  std::size_t entries = 0;   // binding rows to create
  std::size_t ports = 0;     // port requests
  bool globals = false;      // a global settings request
};

// Where the switch stopped Apply: the step, the position of the request in
// it (from 0) and what it was about (an IP address, a port).
struct ApplyStop {
  ApplyStep step = ApplyStep::kSave;
  std::size_t at = 0;
  std::string item;
};

// The message of an Apply that took `plan` through, or (`stop`) was stopped;
// `text` gives the string table's texts.
[[nodiscard]] std::string ApplyReport(const ApplyPlan& plan, const ApplyStop* stop,
                                      const std::function<std::string(UINT)>& text);

}  // namespace tessmar

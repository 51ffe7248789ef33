// The packet content rule page per switch model, as data: which of the page's
// forms a model uses in each mode, the highest port number a port list may
// name, the access-ID and Rx-rate labels and ranges, and the few things a
// model does apart from the others of its form. Models are compared exactly;
// a model no row names (KVN4520 in the access mode, KVN-4420, KVN-4510,
// KVN-4410, any other) has no form: the page adds nothing and writes no file
// for it, and keeps the limits it had.
//
// A row sets only what it names: a limit it leaves open carries over from the
// page's start values or an earlier activation ("not set").
//
// Any thread: constant data and pure functions.
#pragma once

#include <optional>
#include <string_view>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_limits.h"

namespace corvane {

// How a model describes the frame content it matches.
enum class PacketRuleForm {
  // Up to four chunks, each one mask value (KVN4420-10, KVN4620).
  kChunk,
  // Chunks with KRT4220's list titles: the typed value and a hidden content
  // value per chunk, and the DSCP / ToS replacements.
  kNamedChunk,
  // Up to five content items, each an offset and a value (KRT4110).
  kItems,
  // Up to five 16-byte windows, each 32 hex digits (KRT4210, KRT4310).
  kWindow,
  // The CPU ACL's rows: five windows as in kWindow.
  kCpu,
};

// What the form's reset puts into the window fields: "00000000" in all
// twenty (kWindow), or "00" in column 2 and "00000000" in column 4 (kItem),
// which also clears the priority box and shows the fields at once.
enum class PacketReset { kWindow, kItem };

struct PacketRuleModel {
  std::string_view model;
  PacketRuleForm form = PacketRuleForm::kChunk;
  int portCount = 0;
  std::string_view accessIdLabel;
  NumberRange accessIds;
  std::string_view rxRateLabel;        // empty: not changed
  std::optional<NumberRange> rxRates;  // nothing: not set
  // The Rx rate 0 is accepted besides the range (KRT4110).
  bool zeroRxRateAccepted = false;
  // The row carries the priority flag and value (not KVN4620's).
  bool priorityInRow = true;
  PacketReset reset = PacketReset::kWindow;
  // The window layout shows columns 1 and 3 of the grid only; columns 2 and
  // 4 keep the state an earlier layout gave them (KRT4310).
  bool windowShowsOddColumnsOnly = false;
  // CPU: the ports field is hidden and every rule's port list is "0".
  bool portsHidden = false;
};

// The start values of the page's limits: the dialog labels' own.
[[nodiscard]] RuleEntryLimits PacketRuleStartLimits();

// The row of `model` in `mode`; nothing when the model has no form there.
[[nodiscard]] const PacketRuleModel* FindPacketRuleModel(AclMode mode, std::string_view model);

// Sets what `row` names in `limits`, keeps the rest.
void ApplyPacketRuleLimits(const PacketRuleModel& row, RuleEntryLimits& limits);

}  // namespace corvane

// What the person is told when Apply to Switch ends: that everything was
// written and saved, or where the switch stopped it and what was therefore
// not written. Apply stops at the first request the switch does not accept
// (no answer, an error status, an answer naming other objects): nothing
// after it is sent, the save included. A binding Apply destroyed in order to
// create it again, and did not create, is named as removed and not written
// back. A request the switch did not answer (a binding's, a port's, the
// global settings', the save) is said to be unanswered, not refused. A
// binding's is followed by what the switch showed of the binding when asked
// again, as what it showed then, not as final: still on the switch as it
// was when read (a removal may still reach it), another binding at that
// address (likewise), removed (and not written back), not on the switch
// (where a creation may still reach it), written (anew), an
// answer that did not say whether it holds the binding, or, when it did not
// answer that either, that the binding may have been removed (or not
// written). A binding created again that is not what the person left it is
// named with what it now is, or with why that is not known (the switch did
// not answer, or its answer did not say); where a status or mode given back
// went unanswered, with what the switch showed when asked, not as final (the
// value sent may still reach it). On a model with neither a status nor a
// mode column it is said to have been written anew, once. The binding changes Apply does
// not write at all (the model cannot take them, or the row cannot be
// written as it stands) are named with their reason, and "written and
// saved" is said only when there are none (after a stop, the person is told
// that these were not written either).
//
// Thread-safe: plain functions.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
inline constexpr UINT kAppliedExceptMessage = 181;  // "... written ... and saved, except these ..."
inline constexpr UINT kNoWriteSetItems = 182;       // " This model writes no bindings: "
inline constexpr UINT kPortsNotValidItems = 183;    // " These rows are not valid port lists: "
inline constexpr UINT kMacNotReadItems = 184;  // " The MAC address of these rows could not ..."
inline constexpr UINT kModeNotWrittenItems =
    185;                                         // " This model does not write a binding's mode: "
inline constexpr UINT kNotWrittenBack = 186;     // " was removed and not written back."
inline constexpr UINT kPortsNotReadItems = 189;  // " The ports of these rows could not be read: "
inline constexpr UINT kMacNotValidItems = 190;   // " The MAC address of these rows is not ..."
inline constexpr UINT kIpNotValidItems = 191;    // " These rows have no valid IP address: "
inline constexpr UINT kNotWrittenEither = 192;   // " These binding changes were not written ..."
// "Apply to Switch stopped: the switch did not answer "
inline constexpr UINT kApplyUnansweredMessage = 196;
inline constexpr UINT kNowIs = 197;                  // " is now "
inline constexpr UINT kWrittenAnew = 200;            // " was written anew."
inline constexpr UINT kRemovedItem = 201;            // " was removed."
inline constexpr UINT kWrittenItem = 203;            // " was written."
inline constexpr UINT kAskedAgainUnanswered = 204;   // " The switch did not answer when asked ..."
inline constexpr UINT kMayBeRemoved = 205;           // " may have been removed."
inline constexpr UINT kMayNotBeWritten = 206;        // " may not have been written."
inline constexpr UINT kStillThereWhenAsked = 207;    // " was still on the switch as it was ..."
inline constexpr UINT kRemovalMayReach = 208;        // " The removal may still reach it."
inline constexpr UINT kAnotherBindingAt = 209;       // " When asked again, the switch held ..."
inline constexpr UINT kAskedAgainUnclear = 210;      // " The switch's answer when asked again ..."
inline constexpr UINT kNowUnanswered = 211;          // " The switch did not answer when asked ..."
inline constexpr UINT kNowUnclear = 212;             // " The switch's answer did not say what ..."
inline constexpr UINT kNowIsEnd = 213;               // " now is."
inline constexpr UINT kNotThereWhenAsked = 214;      // " was not on the switch when asked ..."
inline constexpr UINT kRemovedNotYetBack = 215;      // " was removed, and was not on the ..."
inline constexpr UINT kWhenAskedAgain = 216;         // " When asked again, "
inline constexpr UINT kWasItem = 217;                // " was "
inline constexpr UINT kStatusMayReach = 218;         // " The status sent may still reach it."
inline constexpr UINT kModeMayReach = 219;           // " The mode sent may still reach it."
inline constexpr UINT kStatusAndModeMayReach = 230;  // " The status and mode sent may ..."

// The steps of Apply to Switch, in the order it takes them.
enum class ApplyStep { kRemove, kCreate, kPorts, kGlobals, kSave };

// Why Apply leaves a change of the binding table unwritten.
enum class UnwrittenReason {
  kNoWriteSet,      // the model's binding rows are neither created nor destroyed
  kIpNotValid,      // the file row's IP is no address
  kMacNotRead,      // the switch's MAC of the row could not be read
  kMacNotValid,     // the row's MAC is not 12 hexadecimal digits
  kPortsNotRead,    // the switch's ports of the row could not be read
  kPortsNotValid,   // the row's ports are no port list the model's bitmap holds
  kModeNotWritten,  // only the mode changed, on a model that creates rows without one
};

struct UnwrittenChange {
  std::string ip;  // as the row has it (kIpNotValid: the text that is no address)
  UnwrittenReason why = UnwrittenReason::kNoWriteSet;
  friend bool operator==(const UnwrittenChange&, const UnwrittenChange&) = default;
};

// Which of the values given back to a binding created again a flag set
// names: its status, its mode.
struct GivenBackValues {
  bool status = false;
  bool mode = false;
  friend bool operator==(const GivenBackValues&, const GivenBackValues&) = default;
};

// A binding Apply created again (a MAC or port edit) that is not what the
// person left it, or not known to be: its status and mode as the switch now
// holds them (empty where the model has no such column), or why they are
// not known; and the values given back that it did not show, whose SET went
// unanswered and may still reach it.
struct BindingNow {
  enum class Known {
    kRead,       // `status` and `mode` as the switch answered them
    kNoColumns,  // the model has neither column: it took the switch's own
    kNoAnswer,   // the switch did not answer when asked
    kUnclear,    // its answer did not say (an error status, a value of another kind)
  };
  std::string ip;
  std::string status;
  std::string mode;
  Known known = Known::kRead;
  GivenBackValues mayStillReach;
  friend bool operator==(const BindingNow&, const BindingNow&) = default;
};

// What Apply set out to send, and the bindings it created again that are
// not what the person left them.
struct ApplyPlan {
  std::vector<std::string> removals;  // the addresses of the rows to destroy, in order
  std::vector<std::string> entries;   // the addresses of the rows to create, in order
  std::size_t ports = 0;              // port requests
  bool globals = false;               // a global settings request
  std::vector<UnwrittenChange> notWritten;
  std::vector<BindingNow> changed;
};

// What a switch that did not answer a binding's removal or creation showed
// when asked for the binding's row again.
enum class HeldAfter {
  kAsBefore,   // the binding as it was read (its MAC and ports)
  kAsWritten,  // the binding as Apply wrote it
  kAnother,    // another binding at that address than either
  kLacks,      // no such binding
  kUnclear,    // it answered, but not whether it holds the binding
  kNoAnswer,   // it did not answer that either
};

// Where the switch stopped Apply: the step, the position of the request in
// it (from 0), what it was about (an IP address, a port) and whether the
// switch did not answer it (`unanswered`) rather than refuse it. A binding's
// request it did not answer is followed by what the switch showed of the
// binding when asked again (`heldAfter`).
struct ApplyStop {
  ApplyStep step = ApplyStep::kSave;
  std::size_t at = 0;
  std::string item;
  bool unanswered = false;
  std::optional<HeldAfter> heldAfter;
};

// The message of an Apply that took `plan` through, or (`stop`) was stopped;
// `text` gives the string table's texts.
[[nodiscard]] std::string ApplyReport(const ApplyPlan& plan, const ApplyStop* stop,
                                      const std::function<std::string(UINT)>& text);

// The addresses of the binding entries an Apply that took `plan` through,
// or (`stop`) was stopped, did not write, as its message names them: the
// changes it left unwritten (`notWritten`), then the entries it did not
// create because the switch stopped it (the one whose creation went
// unanswered among them, unless the switch then held it as written).
[[nodiscard]] std::vector<std::string> EntriesNotWritten(const ApplyPlan& plan,
                                                         const ApplyStop* stop);

}  // namespace tessmar

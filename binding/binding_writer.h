// Creating binding rows on the switch through TzSnmp: one SetRequest a row
// (MAC, ports, row state createAndGo and, for four-record models, the mode)
// built from the module's two record arrays.
//
// UI thread: the record arrays are module-wide and changed only here, while
// no session exists.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/shared_state.h"
#include "framework/switch_access/switch_io.h"
#include "platform/snmp/tz_snmp_class.h"

namespace tessmar {

// The port text of a row as the writer expands it: blanks removed, then
// trailing ",", trailing "-", leading "," and leading "-".
[[nodiscard]] std::string TrimmedPortText(std::string_view text);
// The bitmap text of a row's ports: 16 lower-case digits for a model of
// 8-byte bitmaps, else 8 (framework::PortListToHex of the expanded list).
[[nodiscard]] std::string PortBitmapText(std::string_view portText, const BindingModel& model);
// 12 hexadecimal digits once blanks around them are removed (either case):
// the text as sent, case kept; nothing otherwise.
[[nodiscard]] std::optional<std::string> MacToSend(std::string_view text);

// Creates `row` on `target`'s switch: deletes `session` (the previous row's),
// then builds, fills and sends a new one, which stays in `session`.
// kTaken when the switch took the row (answered the request without error);
// kNoAnswer when nothing came back in time; kRefused when it answered with
// an error or named other objects; kNotSent, with nothing sent, for a model
// without a write set, a row whose IP or MAC is not usable or whose OIDs
// would not fit their records (or values TzSnmp cannot send).
[[nodiscard]] framework::SetOutcome WriteBindingRow(const BindingEntry& row,
                                                    const ChosenSwitch& target,
                                                    const BindingModel& model,
                                                    std::unique_ptr<CSnmpClass>& session);

}  // namespace tessmar

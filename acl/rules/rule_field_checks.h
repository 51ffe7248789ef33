// The checks of the rule pages' typed fields, and the forms in which the
// fields go into the staging files.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A typed number as the checks read it: its leading decimal digits (no digit
// reads as 0).
[[nodiscard]] int TypedNumber(std::string_view text);
// The text staged for a checked number: the decimal text of the number the
// check accepted ("12x" gives "12"); an empty field stays empty.
[[nodiscard]] std::string StagedNumber(std::string_view text);
// True when `text` is empty or its number lies in [min, max].
[[nodiscard]] bool IsEmptyOrInRange(std::string_view text, int min, int max);

// Upper-cased and trimmed of blanks at both ends, every character a digit
// (IsDecimalText) or a digit or A to F (IsHexText); an empty text passes.
[[nodiscard]] bool IsDecimalText(std::string_view text);
[[nodiscard]] bool IsHexText(std::string_view text);
// `text` without the blanks IsDecimalText and IsHexText allow at either end.
[[nodiscard]] std::string_view WithoutEndBlanks(std::string_view text);
// Hex digits only, nothing else (not even blanks); an empty text passes.
// For texts the writers send as hex bytes, where any other character would
// go out as 0.
[[nodiscard]] bool IsHexDigitsOnly(std::string_view text);

// The rule pages' port-list check, on the whole text; an empty text passes:
// every character a digit, "-" or ","; every run of two digits, and every
// run of three digits starting 1 to 9, at most `portCount`; no single digit
// between two dashes and no two dashes together. Longer runs and ranges
// out of order ("9-3") are left to the framework's expansion.
[[nodiscard]] bool IsRulePortList(std::string_view text, int portCount);

// An IPv6 address typed as 32 hex digits or as standard IPv6 text, as its
// 32 hex digits (upper case); an empty text stays empty; nothing for any
// other text.
[[nodiscard]] std::optional<std::string> Ipv6AddressHex(std::string_view text);

}  // namespace corvane

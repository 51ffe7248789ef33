// The checks of the rule pages' typed fields, and the forms in which the
// fields go into the staging files.
//
// Any thread; pure functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A typed number as the checks read it: its leading decimal digits, after
// blanks and a sign (no digit reads as 0).
[[nodiscard]] int TypedNumber(std::string_view text);
// True when `text` starts with a number (blanks, a sign, then at least one
// digit): "12x" does, "ab" and "-" do not.
[[nodiscard]] bool StartsWithNumber(std::string_view text);
// The text staged for a checked number: the decimal text of the number the
// check accepted ("12x" gives "12"); an empty field stays empty.
[[nodiscard]] std::string StagedNumber(std::string_view text);
// True when `text` is empty, or starts with a number that lies in
// [min, max]. A text without a leading number is refused: it would be
// staged as 0, a number nobody typed.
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

// Hex digits of the rule fields the switches are sent as bytes: the
// Ethernet type (2 bytes), the IPv4 user mask, the IPv6 flow label and each
// word of a packet's content (4 bytes each).
inline constexpr std::size_t kEtherTypeDigits = 4;
inline constexpr std::size_t kUserMaskDigits = 8;
inline constexpr std::size_t kFlowLabelDigits = 8;
inline constexpr std::size_t kContentWordDigits = 8;

// A hex field of a rule page as staged: the text without the blanks at
// either end, in upper case, padded on the left with zeros to `digits` (the
// writers read a hex field from its first digit, so "800" must go in as
// "0800"); an empty field stays empty. Nothing when what is left holds a
// character other than a hex digit or more than `digits` of them.
[[nodiscard]] std::optional<std::string> StagedHexField(std::string_view typed, std::size_t digits);

// The rule pages' port-list check, on the whole text; an empty text passes:
// every character a digit, "-" or ","; every two adjacent digits, and every
// three adjacent digits whose first is 1 to 9, read as a number, at most
// `portCount` (a window that slides along each run of digits, so "0025",
// "050" and "1000" are refused on a 24-port switch); no single digit
// between two dashes and no two dashes together. Ranges out of order
// ("9-3") are left to the framework's expansion.
[[nodiscard]] bool IsRulePortList(std::string_view text, int portCount);

// An IPv6 address typed as 32 hex digits or as standard IPv6 text, as its
// 32 hex digits (upper case); an empty text stays empty; nothing for any
// other text.
[[nodiscard]] std::optional<std::string> Ipv6AddressHex(std::string_view text);

}  // namespace corvane

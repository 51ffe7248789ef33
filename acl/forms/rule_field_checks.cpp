/*
 * Checks a rule page's typed fields and converts them into their staged form, using the platform's
 * decimal, hex and IPv6 parsers. The number checks accept text that starts with a number and stage
 * its value. The hex checks trim spaces, and StagedHexField also pads and upper-cases. The
 * port-list check slides digit windows along the text. IPv6 input becomes 32 upper-case hex
 * digits.
 */
#include "acl/forms/rule_field_checks.h"

#include <cctype>

#include "platform/base/decimal_text.h"
#include "platform/base/hex.h"
#include "platform/net/address_text.h"

namespace corvane {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns true for an empty text, which is how an empty field passes IsDecimalText and the port
// list's character check.
template <class Accept>
bool EveryCharacter(std::string_view text, Accept accept) {
  for (const char c : text) {
    if (!accept(c))
      return false;
  }
  return true;
}

// 16 address bytes at two hex digits each.
constexpr std::size_t kIpv6HexDigits = 32;

}  // namespace

int TypedNumber(std::string_view text) {
  return platform::DecimalPrefixValue(text);
}

// Only spaces and tabs are skipped, then one optional sign. Example: " -5" and "+7" pass, while
// "--5" and "- 5" fail.
bool StartsWithNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
    ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    ++at;
  return at < text.size() && IsDigit(text[at]);
}

// Example: "007" stages as "7". A text with no leading number would stage as "0", so callers check
// it first with IsEmptyOrInRange.
std::string StagedNumber(std::string_view text) {
  return text.empty() ? std::string() : std::to_string(TypedNumber(text));
}

// Example with range 1 to 24: "30 " reads 30 and fails, while "5x" reads 5 and passes.
bool IsEmptyOrInRange(std::string_view text, int min, int max) {
  if (text.empty())
    return true;
  if (!StartsWithNumber(text))
    return false;
  const int value = TypedNumber(text);
  return value >= min && value <= max;
}

// Strips spaces only, not tabs, even though StartsWithNumber skips both.
std::string_view WithoutEndBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

bool IsDecimalText(std::string_view text) {
  return EveryCharacter(WithoutEndBlanks(text), IsDigit);
}

bool IsHexText(std::string_view text) {
  return platform::IsHexDigits(WithoutEndBlanks(text));
}

bool IsHexDigitsOnly(std::string_view text) {
  return platform::IsHexDigits(text);
}

std::optional<std::string> StagedHexField(std::string_view typed, std::size_t digits) {
  const std::string_view hex = WithoutEndBlanks(typed);
  // The length and digit checks run on the trimmed text. Example with 4 digits: " 800 " becomes
  // "800" and stages as "0800", while "12345" fails on length.
  if (hex.size() > digits || !IsHexDigitsOnly(hex))
    return std::nullopt;
  // This follows the checks, so a field of blanks alone stages as empty rather than as all zeros.
  if (hex.empty())
    return std::string();
  std::string staged(digits - hex.size(), '0');
  for (const char c : hex)
    staged.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return staged;
}

// Every start position of a run is tested. Example on 24 ports: "125" tests the windows "12", "25"
// and "125", and fails on 25 and on 125.
bool IsRulePortList(std::string_view text, int portCount) {
  if (!EveryCharacter(text, [](char c) { return IsDigit(c) || c == '-' || c == ','; }))
    return false;
  const auto digitsAt = [&](std::size_t from, std::size_t count) {
    return from + count <= text.size() && EveryCharacter(text.substr(from, count), IsDigit);
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Two adjacent dashes fail here, so any longer run of dashes fails too.
    if (text[at] == '-' && at + 1 < text.size() && text[at + 1] == '-')
      return false;
    // Every two adjacent digits, and every three whose first is 1 to 9,
    // name a port: wherever they stand in a run.
    if (digitsAt(at, 2) && platform::DecimalPrefixValue(text.substr(at, 2)) > portCount)
      return false;
    // Three-digit windows that start with 0 are skipped. "050" is then judged by its two-digit
    // windows: "05" passes and "50" fails on 24 ports.
    if (digitsAt(at, 3) && text[at] != '0' &&
        platform::DecimalPrefixValue(text.substr(at, 3)) > portCount)
      return false;
    // Refuses forms such as "1-2-3", where the middle digit sits between two dashes.
    const bool singleDigitBetweenDashes = at > 0 && text[at - 1] == '-' && digitsAt(at, 1) &&
                                          at + 1 < text.size() && text[at + 1] == '-';
    if (singleDigitBetweenDashes)
      return false;
  }
  return true;
}

std::optional<std::string> Ipv6AddressHex(std::string_view text) {
  if (text.empty())
    return std::string();
  std::string hex;
  // Exactly 32 hex digits are taken as they stand. Any other text, including shorter hex, goes
  // through the address parser, and a parse failure gives nullopt.
  if (text.size() == kIpv6HexDigits && IsHexDigitsOnly(text)) {
    hex = text;
  } else {
    const auto bytes = platform::net::ParseIpv6Address(text);
    if (!bytes)
      return std::nullopt;
    hex = platform::HexEncode(*bytes, platform::HexCase::kUpper);
  }
  // Upper-cases the raw 32-digit input, so both paths return upper case.
  for (char& c : hex)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

}  // namespace corvane

// GUIDs: class, interface and library identities.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/hex.h"

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

inline constexpr GUID GUID_NULL{};

namespace platform::com {

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, hex digits
// of either case). Anything else gives nothing.
[[nodiscard]] constexpr std::optional<GUID> ParseGuid(std::string_view text);

// "{57304FB0-D14C-41D1-8D13-122D404685C5}": upper-case hex with braces, the
// form registry keys use.
[[nodiscard]] std::string FormatGuid(const GUID& guid);

// A GUID written in the source as text; malformed text fails to compile.
consteval GUID MakeGuid(std::string_view text);

}  // namespace platform::com

// ---- implementation of the constexpr parts ----

namespace platform::com::detail {

// Reads `digits` hex digits at `pos`; false when one is not hex.
constexpr bool ReadHex(std::string_view text, std::size_t pos, std::size_t digits,
                       std::uint64_t& value) {
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int v = HexDigitValue(text[pos + i]);
    if (v < 0)
      return false;
    value = (value << 4) | static_cast<std::uint64_t>(v);
  }
  return true;
}

}  // namespace platform::com::detail

constexpr std::optional<GUID> platform::com::ParseGuid(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}')
      return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36)
    return std::nullopt;
  if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    return std::nullopt;
  GUID g;
  std::uint64_t v = 0;
  if (!detail::ReadHex(text, 0, 8, v))
    return std::nullopt;
  g.Data1 = static_cast<std::uint32_t>(v);
  if (!detail::ReadHex(text, 9, 4, v))
    return std::nullopt;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!detail::ReadHex(text, 14, 4, v))
    return std::nullopt;
  g.Data3 = static_cast<std::uint16_t>(v);
  constexpr std::size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!detail::ReadHex(text, kBytePos[i], 2, v))
      return std::nullopt;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  return g;
}

consteval GUID platform::com::MakeGuid(std::string_view text) {
  const auto g = ParseGuid(text);
  if (!g)
    throw "malformed GUID literal";  // only ever evaluated at compile time
  return *g;
}

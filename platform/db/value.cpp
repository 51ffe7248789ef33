/*
 * Turns database values into text or 32-bit integers and finds a row's field by column name.
 * AsText renders integers in decimal and any other non-text value as empty. AsInt32 keeps an
 * integer's low 32 bits and accepts only text that is wholly an in-range decimal number.
 * Rows::Field matches column names ignoring ASCII case.
 */
#include <charconv>

#include "platform/db/database.h"

namespace platform::db {
namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      // Adding 32 maps 'A'..'Z' to 'a'..'z'; every other byte, non-ASCII included, compares
      // unchanged.
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

std::string AsText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value))
    return std::to_string(*number);
  return {};
}

std::optional<std::int32_t> AsInt32(const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value))
    return static_cast<std::int32_t>(*number);  // the low 32 bits, as a 32-bit field keeps them
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::int32_t parsed = 0;
    const char* end = text->data() + text->size();
    // from_chars takes an optional '-' but no '+' or leading blanks, and reports out-of-range text
    // as an error; stop == end rejects trailing characters, so "42 " fails.
    const auto [stop, error] = std::from_chars(text->data(), end, parsed);
    if (error == std::errc() && stop == end && !text->empty())
      return parsed;
  }
  return std::nullopt;
}

const Value* Rows::Field(std::size_t index, std::string_view name) const {
  // Columns are scanned in order and the first name match wins.
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    if (EqualIgnoringAsciiCase(columns_[column], name))
      return &rows_[index][column];
  }
  return nullptr;
}

}  // namespace platform::db

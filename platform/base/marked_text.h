// Texts with marks for values: a string table's text ("Switch %s:", "ports
// up to %d") filled with the values a message names. Each "%s" or "%d", in
// order, stands for the next value given, whatever its kind; the values are
// never read as marks themselves.
//
// Pure functions; any thread.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// `text` with each "%s" or "%d" replaced by the next of `values`, in order;
// a mark with no value left stays as it is.
[[nodiscard]] std::string FillMarks(std::string text, std::span<const std::string_view> values);
[[nodiscard]] std::string FillMarks(std::string text,
                                    std::initializer_list<std::string_view> values);
[[nodiscard]] std::string FillMarks(std::string text, std::span<const std::string> values);

}  // namespace platform

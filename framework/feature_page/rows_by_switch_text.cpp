/*
 * Builds the text by appending: each switch line after a blank line, and each row after a newline
 * and "- ". Under puts the heading in front only once something was added.
 */
#include "framework/feature_page/rows_by_switch_text.h"

namespace framework {
namespace {

constexpr std::string_view kBlockSeparator = "\n\n";
constexpr std::string_view kRowMarker = "\n- ";

}  // namespace

void RowsBySwitchText::AddSwitch(std::string_view line) {
  lines_.append(kBlockSeparator).append(line);
}

void RowsBySwitchText::AddRow(std::string_view line) {
  lines_.append(kRowMarker).append(line);
}

std::string RowsBySwitchText::Under(std::string_view heading) const {
  return lines_.empty() ? std::string() : std::string(heading) + lines_;
}

}  // namespace framework

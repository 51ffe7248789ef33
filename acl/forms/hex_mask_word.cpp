/*
 * Validates a typed hex mask and zero-pads it on the left to a fixed width, so "FF" at 4 digits
 * becomes "00FF".
 */
#include "acl/forms/hex_mask_word.h"

#include "acl/forms/mask_text.h"

namespace corvane {

std::optional<std::string> HexMaskWord(std::string_view typed, std::size_t digits) {
  std::optional<std::string> word = HexMaskText(typed, digits);
  if (word)
    word->insert(0, digits - word->size(), '0');
  return word;
}

}  // namespace corvane

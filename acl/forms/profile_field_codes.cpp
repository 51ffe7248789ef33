/*
 * Turns check-box states into the code texts a profile staging row holds, and back: one on/off
 * code, and one code for a source/destination mask pair.
 */
#include "acl/forms/profile_field_codes.h"

namespace corvane {

std::string OnOffCode(bool on) {
  return on ? "1" : "2";
}

// Both masks outrank either alone, so true/true gives "4" and false/false falls through to "1".
std::string MaskStateCode(bool source, bool destination) {
  if (source && destination)
    return "4";
  if (source)
    return "3";
  if (destination)
    return "2";
  return "1";
}

// Each mask is decided by its own code test. Example: "3" sets only source, "2" only destination,
// and "" or "5" sets neither.
MaskState MaskStateOf(std::string_view code) {
  return {.source = code == "4" || code == "3", .destination = code == "4" || code == "2"};
}

}  // namespace corvane

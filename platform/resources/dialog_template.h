// Parsing of the DIALOG blocks of resource scripts (the statement forms are
// listed in resources.h).
#pragma once

#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/resources/script_text.h"

namespace platform::resources {

// The DIALOG line: DIALOG <id> <x> <y> <width> <height>.
bool ParseDialogHeader(const std::vector<Token>& tokens, DialogTemplate& dialog, std::string& why);

// A dialog being read.
struct DialogBlock {
  DialogTemplate dialog;
  bool captionSeen = false;
};

// One statement inside a DIALOG block other than END (CAPTION, FONT,
// CONTROL, ITEM); `line` is recorded in the controls.
bool ParseDialogStatement(const std::vector<Token>& tokens, int line, DialogBlock& block,
                          std::string& why);

}  // namespace platform::resources

/*
 * Turns the token lists of a DIALOG block into a DialogTemplate. The header line is parsed on its
 * own; each later statement is sent by its first word to the caption, font, control or item
 * parser. Each parser checks the statement's shape, rejects repeats and then updates the dialog.
 * The kind and style tables map unquoted words to control kinds and style bits. Errors go back
 * through `why` with a false return. State needed across statements is the captionSeen flag of
 * DialogBlock and the controls already appended, which serve for the duplicate-id check and for
 * attaching ITEM lines.
 */
#include "platform/resources/dialog_template.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform::resources {
namespace {

struct KindWord {
  std::string_view word;
  ControlKind kind;
};

// Searched in order by FindWord; a word not listed here is reported as an unknown control kind.
constexpr KindWord kKinds[] = {
    {"STATIC", ControlKind::kStatic},       {"GROUPBOX", ControlKind::kGroupBox},
    {"EDIT", ControlKind::kEdit},           {"BUTTON", ControlKind::kButton},
    {"CHECKBOX", ControlKind::kCheckBox},   {"RADIO", ControlKind::kRadio},
    {"COMBOBOX", ControlKind::kComboBox},   {"LISTCTRL", ControlKind::kListCtrl},
    {"TREE", ControlKind::kTree},           {"PROGRESS", ControlKind::kProgress},
    {"IPADDRESS", ControlKind::kIpAddress}, {"ICON", ControlKind::kIcon},
};

struct StyleWord {
  std::string_view word;
  ControlStyle style;
};

// Each word is one bit, so a control's style words combine by OR.
constexpr StyleWord kStyles[] = {
    {"DISABLED", kStyleDisabled},
    {"HIDDEN", kStyleHidden},
    {"READONLY", kStyleReadOnly},
    {"PASSWORD", kStylePassword},
    {"NUMBER", kStyleNumber},
    {"MULTILINE", kStyleMultiline},
    {"DROPDOWN", kStyleDropDown},
    {"DROPLIST", kStyleDropList},
    {"SORT", kStyleSort},
    {"DEFAULT", kStyleDefault},
    {"GROUP", kStyleGroup},
    {"TABSTOP", kStyleTabStop},
    {"HASBUTTONS", kStyleHasButtons},
    {"HASLINES", kStyleHasLines},
    {"LINESATROOT", kStyleLinesAtRoot},
    {"SHOWSELALWAYS", kStyleShowSelAlways},
    {"REPORT", kStyleReport},
    {"SINGLESEL", kStyleSingleSel},
};

// Control id of labels nobody looks up; it may repeat within a dialog.
constexpr int kUnnamedControlId = -1;

// Quoted tokens never match, so "EDIT" in quotes is not a kind word. Matching is exact and
// case-sensitive; the result is the matching row or null.
template <class Row, std::size_t N>
const Row* FindWord(const Row (&rows)[N], const Token& token) {
  if (token.quoted)
    return nullptr;
  for (const Row& row : rows) {
    if (row.word == token.text)
      return &row;
  }
  return nullptr;
}

bool Word(const Token& token, std::string_view word) {
  return !token.quoted && token.text == word;
}

// A quoted number is rejected, so "12" cannot stand for an id or a coordinate.
bool Int(const Token& token, int& value) {
  return !token.quoted && ParseNumber(token.text, value);
}

// Used for width and height: 0 is accepted, -1 is not.
bool Size(const Token& token, int& value) {
  return Int(token, value) && value >= 0;
}

// <x> <y> <width> <height> starting at tokens[first].
bool Geometry(const std::vector<Token>& tokens, std::size_t first, int& x, int& y, int& width,
              int& height, std::string& why) {
  if (!Int(tokens[first], x) || !Int(tokens[first + 1], y)) {
    why = "expected the position as two numbers";
    return false;
  }
  if (!Size(tokens[first + 2], width) || !Size(tokens[first + 3], height)) {
    why = "expected the size as two numbers of at least 0";
    return false;
  }
  return true;
}

// A separate seen flag is kept because an empty caption "" is valid, so caption.empty() could not
// detect a repeat. The shape is checked first, so a malformed second CAPTION reports its shape.
bool ParseCaption(const std::vector<Token>& tokens, DialogTemplate& dialog, bool& seen,
                  std::string& why) {
  if (tokens.size() != 2 || !tokens[1].quoted) {
    why = "expected CAPTION \"<text>\"";
    return false;
  }
  if (seen) {
    why = "CAPTION given twice";
    return false;
  }
  seen = true;
  dialog.caption = tokens[1].text;
  return true;
}

// fontPointSize doubles as the seen flag; this works because a FONT line needs a size above 0.
bool ParseFont(const std::vector<Token>& tokens, DialogTemplate& dialog, std::string& why) {
  int size = 0;
  if (tokens.size() != 3 || !Int(tokens[1], size) || size <= 0 || !tokens[2].quoted) {
    why = "expected FONT <point size> \"<face>\"";
    return false;
  }
  if (dialog.fontPointSize != 0) {
    why = "FONT given twice";
    return false;
  }
  dialog.fontPointSize = size;
  dialog.fontFace = tokens[2].text;
  return true;
}

constexpr std::size_t kControlFixedTokens = 8;  // CONTROL KIND id "text" x y w h

// Fields are checked in line order: kind, id, text, geometry, styles. The control is appended only
// after every check passes, so a failed line leaves the dialog unchanged.
bool ParseControl(const std::vector<Token>& tokens, int line, DialogTemplate& dialog,
                  std::string& why) {
  if (tokens.size() < kControlFixedTokens) {
    why = "expected CONTROL <KIND> <id> \"<text>\" <x> <y> <width> <height> [<STYLE> ...]";
    return false;
  }
  ControlTemplate control;
  control.line = line;
  const KindWord* kind = FindWord(kKinds, tokens[1]);
  if (!kind) {
    why = "unknown control kind '" + tokens[1].text + "'";
    return false;
  }
  control.kind = kind->kind;
  // -1 is the lowest accepted id, so -2 is refused as not a control id.
  if (!Int(tokens[2], control.id) || control.id < kUnnamedControlId) {
    why = "expected a control id";
    return false;
  }
  if (!tokens[3].quoted) {
    why = "expected the control text in quotes";
    return false;
  }
  control.text = tokens[3].text;
  if (!Geometry(tokens, 4, control.x, control.y, control.width, control.height, why))
    return false;
  // Every token after the eight fixed ones must be a style word; a repeated word only sets its bit
  // again.
  for (std::size_t i = kControlFixedTokens; i < tokens.size(); ++i) {
    const StyleWord* style = FindWord(kStyles, tokens[i]);
    if (!style) {
      why = "unknown style '" + tokens[i].text + "'";
      return false;
    }
    control.styles |= style->style;
  }
  // Checked after all style words are read, so the order of DROPDOWN and DROPLIST on the line does
  // not matter.
  if ((control.styles & kStyleDropDown) && (control.styles & kStyleDropList)) {
    why = "DROPDOWN and DROPLIST exclude each other";
    return false;
  }
  // Id -1 skips the search, so many labels may share it. Other ids are compared with every control
  // appended so far.
  if (control.id != kUnnamedControlId) {
    const bool taken = std::any_of(dialog.controls.begin(), dialog.controls.end(),
                                   [&](const ControlTemplate& c) { return c.id == control.id; });
    if (taken) {
      why = "control id " + std::to_string(control.id) + " used twice in dialog " +
            std::to_string(dialog.id);
      return false;
    }
  }
  dialog.controls.push_back(std::move(control));
  return true;
}

// Only the control just before can take the item, so an ITEM after a STATIC that follows a
// COMBOBOX is refused.
bool ParseItem(const std::vector<Token>& tokens, DialogTemplate& dialog, std::string& why) {
  if (tokens.size() != 2 || !tokens[1].quoted) {
    why = "expected ITEM \"<text>\"";
    return false;
  }
  if (dialog.controls.empty() || dialog.controls.back().kind != ControlKind::kComboBox) {
    why = "ITEM must follow a COMBOBOX control";
    return false;
  }
  dialog.controls.back().items.push_back(tokens[1].text);
  return true;
}

}  // namespace

// Exactly six tokens. The id must be an unquoted number parsed into the dialog's UINT id, and the
// geometry follows from the third token on.
bool ParseDialogHeader(const std::vector<Token>& tokens, DialogTemplate& dialog, std::string& why) {
  constexpr std::size_t kHeaderTokens = 6;
  if (tokens.size() != kHeaderTokens || !Word(tokens[0], "DIALOG") || tokens[1].quoted ||
      !ParseNumber(tokens[1].text, dialog.id)) {
    why = "expected DIALOG <id> <x> <y> <width> <height>";
    return false;
  }
  return Geometry(tokens, 2, dialog.x, dialog.y, dialog.width, dialog.height, why);
}

// END is handled by the caller before this is reached, but it is listed in the message as one of
// the statements a block line may be.
bool ParseDialogStatement(const std::vector<Token>& tokens, int line, DialogBlock& block,
                          std::string& why) {
  DialogTemplate& dialog = block.dialog;
  if (tokens.empty()) {
    why = "empty statement";
    return false;
  }
  const Token& keyword = tokens[0];
  if (Word(keyword, "CAPTION"))
    return ParseCaption(tokens, dialog, block.captionSeen, why);
  if (Word(keyword, "FONT"))
    return ParseFont(tokens, dialog, why);
  if (Word(keyword, "CONTROL"))
    return ParseControl(tokens, line, dialog, why);
  if (Word(keyword, "ITEM"))
    return ParseItem(tokens, dialog, why);
  why = "expected CAPTION, FONT, CONTROL, ITEM or END";
  return false;
}

}  // namespace platform::resources

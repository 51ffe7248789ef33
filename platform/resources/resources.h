// Module resources: each module (plug-in .so) carries a resource script as
// data (string tables and dialog templates) and is known to the
// process by an instance handle, as the console knows a loaded module.
//
// Script format, one statement per line, '#' starts a comment line:
//   STRINGTABLE <language id>
//   <id> "<text>"            escapes: \" \\ \n \t
//   END
//
//   DIALOG <id> <x> <y> <width> <height>
//   CAPTION "<text>"                       (optional)
//   FONT <point size> "<face>"             (optional)
//   CONTROL <KIND> <id> "<text>" <x> <y> <width> <height> [<STYLE> ...]
//   ITEM "<text>"                          (initial entry of the COMBOBOX above)
//   END
// KIND: STATIC GROUPBOX EDIT BUTTON CHECKBOX RADIO COMBOBOX LISTCTRL TREE
// PROGRESS IPADDRESS ICON. STYLE: DISABLED HIDDEN READONLY PASSWORD NUMBER
// MULTILINE DROPDOWN DROPLIST SORT DEFAULT GROUP TABSTOP HASBUTTONS HASLINES
// LINESATROOT SHOWSELALWAYS REPORT SINGLESEL. Geometry in dialog units; ids
// decimal (a control id may be -1, the id of labels nobody looks up; other
// control ids are unique within their dialog). Several string tables and
// dialogs may follow each other; dialog ids and string ids are unique.
// A script that cannot be parsed is a build error of the module: the
// registration reports it with the line and the module gets no handle.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

namespace platform::resources {

struct StringTable {
  WORD language = 0;
  std::map<UINT, std::string> strings;
};

enum class ControlKind {
  kStatic,
  kGroupBox,
  kEdit,
  kButton,
  kCheckBox,
  kRadio,
  kComboBox,
  kListCtrl,
  kTree,
  kProgress,
  kIpAddress,
  kIcon,
};

// Style words of a template control, as bits.
enum ControlStyle : unsigned {
  kStyleDisabled = 1u << 0,
  kStyleHidden = 1u << 1,
  kStyleReadOnly = 1u << 2,
  kStylePassword = 1u << 3,
  kStyleNumber = 1u << 4,
  kStyleMultiline = 1u << 5,
  kStyleDropDown = 1u << 6,
  kStyleDropList = 1u << 7,
  kStyleSort = 1u << 8,
  kStyleDefault = 1u << 9,
  kStyleGroup = 1u << 10,
  kStyleTabStop = 1u << 11,
  kStyleHasButtons = 1u << 12,
  kStyleHasLines = 1u << 13,
  kStyleLinesAtRoot = 1u << 14,
  kStyleShowSelAlways = 1u << 15,
  kStyleReport = 1u << 16,
  kStyleSingleSel = 1u << 17,
};

struct ControlTemplate {
  ControlKind kind = ControlKind::kStatic;
  int id = 0;
  std::string text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  unsigned styles = 0;             // ControlStyle bits
  std::vector<std::string> items;  // COMBOBOX: initial entries (ITEM lines)
  int line = 0;                    // line of the script, for messages
};

struct DialogTemplate {
  UINT id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  int fontPointSize = 0;  // 0: no FONT line
  std::string fontFace;
  std::vector<ControlTemplate> controls;  // in script order
};

struct ResourceScript {
  StringTable strings;
  std::map<UINT, DialogTemplate> dialogs;
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Parses a resource script; on failure `error` says where and why.
[[nodiscard]] std::optional<ResourceScript> ParseResourceScript(std::string_view text,
                                                                ParseError& error);

// Registers a module's resources under `moduleName` and returns its handle.
// Registering the same name again returns the first handle. Null when the
// script does not parse (the reason is written to standard error).
HINSTANCE RegisterResourceModule(std::string_view moduleName, std::string_view script);

// The parsed resources of a handle; null for an unknown handle.
const ResourceScript* FindResources(HINSTANCE instance);

// Name a module registered under; empty for an unknown handle.
std::string ModuleName(HINSTANCE instance);

// The text of string `id` of the module, or nothing.
std::optional<std::string> FindString(HINSTANCE instance, UINT id);

// Dialog template `id` of the module; null when the module or the dialog does
// not exist.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id);

}  // namespace platform::resources

// Copies string `id` of the module into `buffer` (at most size-1 bytes and a
// terminating zero) and returns the number of bytes copied; 0 when the module
// or the string does not exist.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);

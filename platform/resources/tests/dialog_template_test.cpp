/*
 * Tests the resource-script parser on dialog templates. A script that mixes a string table with
 * two dialogs must yield every caption, font, control, style flag and combo item. Each damaged
 * statement must fail with the number of the line it sits on. A registered module must find its
 * dialogs by id through RegisterResourceModule and FindDialogTemplate.
 */
#include <gtest/gtest.h>

#include "platform/resources/resources.h"

namespace platform::resources {
namespace {

constexpr std::string_view kScript = R"(# a device page
STRINGTABLE 1033
101 "Traffic"
END

DIALOG 230 0 0 320 200
CAPTION "Traffic Segmentation:Device List"
FONT 9 "Arial"
CONTROL GROUPBOX 232 "Device List" 120 5 195 190
CONTROL TREE 215 "" 5 5 110 190 HASBUTTONS HASLINES LINESATROOT SHOWSELALWAYS TABSTOP
CONTROL LISTCTRL 216 "" 125 15 185 175 REPORT SINGLESEL SHOWSELALWAYS
CONTROL COMBOBOX 207 "" 0 0 10 40 DROPDOWN SORT HIDDEN
ITEM "KVN4520"
ITEM "say \"hi\""
CONTROL STATIC -1 "label" 1 2 3 4
CONTROL STATIC -1 "another label" 1 2 3 4
CONTROL RADIO 300 "A" 1 1 1 1 GROUP
CONTROL EDIT 301 "" 1 1 1 1 NUMBER READONLY DISABLED PASSWORD MULTILINE DEFAULT
END
DIALOG 231 0 0 10 10
END
)";

TEST(DialogTemplate, ParsesDialogsBesideStringTables) {
  ParseError error;
  const auto script = ParseResourceScript(kScript, error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  EXPECT_EQ(script->strings.strings.at(101), "Traffic");
  // Dialog 231 counts even though it has only a header and END.
  ASSERT_EQ(script->dialogs.size(), 2u);

  const DialogTemplate& page = script->dialogs.at(230);
  EXPECT_EQ(page.caption, "Traffic Segmentation:Device List");
  EXPECT_EQ(page.width, 320);
  EXPECT_EQ(page.height, 200);
  EXPECT_EQ(page.fontPointSize, 9);
  EXPECT_EQ(page.fontFace, "Arial");
  // Indexes follow the script order: 0 group box, 1 tree, 2 list, 3 combo, 4 and 5 the statics, 6
  // radio, 7 edit.
  ASSERT_EQ(page.controls.size(), 8u);

  const ControlTemplate& tree = page.controls[1];
  EXPECT_EQ(tree.kind, ControlKind::kTree);
  EXPECT_EQ(tree.id, 215);
  EXPECT_EQ(tree.x, 5);
  EXPECT_EQ(tree.height, 190);
  EXPECT_EQ(tree.styles, kStyleHasButtons | kStyleHasLines | kStyleLinesAtRoot |
                             kStyleShowSelAlways | kStyleTabStop);
  // The line number counts from the start of the whole script, not from the DIALOG header.
  EXPECT_EQ(tree.line, 10);

  const ControlTemplate& combo = page.controls[3];
  EXPECT_EQ(combo.styles, kStyleDropDown | kStyleSort | kStyleHidden);
  // The escaped quotes in the second ITEM are decoded, so the stored item holds plain quote
  // characters.
  EXPECT_EQ(combo.items, (std::vector<std::string>{"KVN4520", "say \"hi\""}));

  // -1 is accepted as an id, while -2 in the failure cases below is refused.
  EXPECT_EQ(page.controls[4].id, -1);
  EXPECT_EQ(page.controls[5].text, "another label");
  EXPECT_EQ(page.controls[7].styles, kStyleNumber | kStyleReadOnly | kStyleDisabled |
                                         kStylePassword | kStyleMultiline | kStyleDefault);
  // A dialog with no statements is kept with an empty caption and an empty control list.
  EXPECT_TRUE(script->dialogs.at(231).caption.empty());
  EXPECT_TRUE(script->dialogs.at(231).controls.empty());
}

TEST(DialogTemplate, ReportsTheLineOfEachDamagedStatement) {
  const struct {
    std::string_view text;
    int line;
  } cases[] = {
      {"DIALOG 1 0 0 10\nEND\n", 1},                                        // short header
      {"DIALOG x 0 0 10 10\nEND\n", 1},                                     // bad id
      {"DIALOG 1 0 0 -10 10\nEND\n", 1},                                    // negative size
      {"DIALOG 1 0 0 10 10\nCAPTION Text\nEND\n", 2},                       // unquoted caption
      {"DIALOG 1 0 0 10 10\nCAPTION \"a\"\nCAPTION \"b\"\nEND\n", 3},       // caption twice
      {"DIALOG 1 0 0 10 10\nCAPTION \"\"\nCAPTION \"b\"\nEND\n", 3},        // empty one counts
      {"DIALOG 1 0 0 10 10\nCONTROL SLIDER 5 \"\" 0 0 1 1\nEND\n", 2},      // unknown kind
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"\" 0 0 1 1 BLINK\nEND\n", 2},  // unknown style
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"\" 0 0 1\nEND\n", 2},          // missing height
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 text 0 0 1 1\nEND\n", 2},        // unquoted text
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"a\"b 0 0 1 1\nEND\n", 2},      // glued text
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT -2 \"\" 0 0 1 1\nEND\n", 2},       // bad id
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"\" 0 0 1 1\nCONTROL BUTTON 5 \"\" 0 0 1 1\nEND\n",
       3},  // id twice
      {"DIALOG 1 0 0 10 10\nCONTROL COMBOBOX 5 \"\" 0 0 1 1 DROPDOWN DROPLIST\nEND\n", 2},
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"\" 0 0 1 1\nITEM \"a\"\nEND\n", 3},  // ITEM on edit
      {"DIALOG 1 0 0 10 10\nITEM \"a\"\nEND\n", 2},                               // ITEM first
      {"DIALOG 1 0 0 10 10\nFONT \"Arial\"\nEND\n", 2},                 // font size missing
      {"DIALOG 1 0 0 10 10\nSTYLE CHILD\nEND\n", 2},                    // unknown statement
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"\" 0 0 1 1\n", 2},         // no END
      {"DIALOG 1 0 0 10 10\nEND\nDIALOG 1 0 0 10 10\nEND\n", 3},        // dialog id twice
      {"DIALOG 1 0 0 10 10\nCONTROL EDIT 5 \"open 0 0 1 1\nEND\n", 2},  // open quote
  };
  // The text goes into the failure messages, so a broken case can be identified among all the
  // others.
  for (const auto& c : cases) {
    ParseError error;
    EXPECT_FALSE(ParseResourceScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
  }
}

// Registering the script yields a handle, and dialogs are looked up by that handle plus an id. An
// unknown id or a null handle gives nullptr, and a script that fails to parse is not registered at
// all.
TEST(DialogTemplate, LookupByModuleAndId) {
  const HINSTANCE module = RegisterResourceModule("dialog-test-module", kScript);
  ASSERT_NE(module, nullptr);
  const DialogTemplate* page = FindDialogTemplate(module, 230);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->controls.size(), 8u);
  EXPECT_EQ(FindDialogTemplate(module, 999), nullptr);
  EXPECT_EQ(FindDialogTemplate(nullptr, 230), nullptr);
  EXPECT_EQ(RegisterResourceModule("broken-dialog-module", "DIALOG 1 0 0 1 1\nBAD\nEND\n"),
            nullptr);
}

}  // namespace
}  // namespace platform::resources

// A list control's columns as data: each page describes its columns as a
// table of ColumnLayout rows and inserts them with one call.
//
// UI thread only.
#pragma once

#include <span>
#include <string_view>

#include "platform/base/types.h"
#include "platform/resources/resources.h"
#include "platform/ui/list_ctrl.h"

namespace platform::ui {

// One column: its heading (the text itself, or a string of the module's
// string table), its width in pixels and its alignment (LVCFMT_LEFT,
// LVCFMT_CENTER or LVCFMT_RIGHT). A table of texts reads {"Port", 80}.
struct ColumnLayout {
  std::string_view heading;  // the heading when headingId is 0
  int width = -1;
  int format = LVCFMT_LEFT;
  UINT headingId = 0;  // else the string of this id
};

// A column headed by string `headingId` of the module's string table.
constexpr ColumnLayout StringColumn(UINT headingId, int width, int format = LVCFMT_LEFT) {
  return {.heading = {}, .width = width, .format = format, .headingId = headingId};
}

// Inserts `columns` into `list` in their order, the first at index `first`.
// A heading id is looked up in `strings`' string table; an id it does not
// hold gives an empty heading.
void InsertColumns(CListCtrl& list, std::span<const ColumnLayout> columns,
                   HINSTANCE strings = nullptr, int first = 0);

}  // namespace platform::ui

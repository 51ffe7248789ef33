/*
 * Inserts a table of column layouts into a list in order, taking each heading as inline text or,
 * for a nonzero id, a string from `strings`, empty when not found.
 */
#include "platform/ui/list_columns.h"

#include <string>

namespace platform::ui {

void InsertColumns(CListCtrl& list, std::span<const ColumnLayout> columns, HINSTANCE strings,
                   int first) {
  int at = first;
  for (const ColumnLayout& column : columns) {
    const std::string heading =
        column.headingId == 0
            ? std::string(column.heading)
            : platform::resources::FindString(strings, column.headingId).value_or(std::string());
    list.InsertColumn(at++, heading, column.format, column.width);
  }
}

}  // namespace platform::ui

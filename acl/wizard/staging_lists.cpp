/*
 * Moves rows between list controls and staging files. ListRows and StagePendingList hand a pending
 * list's first fieldsWritten columns to WriteStagingFile. LoadStagedList fills a list from
 * ReadStagingFile through FillList and AppendPendingRow. Failures reach the user as messages from
 * the sheet's texts, or go back to the caller as a Result.
 */
#include "acl/wizard/staging_lists.h"

#include "platform/ui/message_box.h"

namespace corvane {

std::vector<StagingRow> ListRows(const CListCtrl& list, std::size_t count) {
  std::vector<StagingRow> rows;
  const int rowCount = list.GetItemCount();
  rows.reserve(static_cast<std::size_t>(rowCount));
  for (int row = 0; row < rowCount; ++row) {
    StagingRow fields;
    // Each row gets exactly count fields; with count 3 on a 2-column list, a row still holds three
    // strings.
    fields.reserve(count);
    for (std::size_t column = 0; column < count; ++column)
      fields.push_back(list.GetItemText(row, static_cast<int>(column)));
    rows.push_back(std::move(fields));
  }
  return rows;
}

void SetupPendingList(CListCtrl& list, std::span<const PendingColumn> columns, bool checkBoxes) {
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB |
                        (checkBoxes ? LVS_EX_CHECKBOXES : 0));
  platform::ui::InsertColumns(list, columns);
}

void AppendPendingRow(CListCtrl& list, const StagingRow& fields) {
  // An empty field row still inserts a row with empty text in column 0, so the list keeps one row
  // per staged row.
  const int row = list.InsertItem(list.GetItemCount(), fields.empty() ? std::string() : fields[0]);
  for (std::size_t column = 1; column < fields.size(); ++column)
    list.SetItemText(row, static_cast<int>(column), fields[column]);
}

void FillList(CListCtrl& list, const std::vector<StagingRow>& rows) {
  // Clearing first makes a reload replace the rows instead of appending to them.
  list.DeleteAllItems();
  for (const StagingRow& fields : rows)
    AppendPendingRow(list, fields);
}

bool RefuseStagingText(const CACLWizard& sheet, std::string_view text) {
  if (IsStagingFieldText(text))
    return false;
  AfxMessageBox(sheet.Text(kStagingTextRefusedMessage), MB_OK);
  return true;
}

bool StagePendingList(const CACLWizard& sheet, StagingKind kind, AclMode mode,
                      const CListCtrl& pending) {
  const std::vector<StagingRow> rows = ListRows(pending, StagingFileOf(kind).fieldsWritten);
  const platform::Result<void> written = WriteStagingFile(kind, mode, rows);
  if (written)
    return true;
  // The reason text follows the message directly, with no separator added.
  AfxMessageBox(sheet.Text(kStagingWriteFailedMessage) + written.error().text, MB_OK);
  return false;
}

platform::Result<void> LoadStagedList(StagingKind kind, AclMode mode, CListCtrl& target) {
  platform::Result<std::vector<StagingRow>> rows = ReadStagingFile(kind, mode);
  if (!rows) {
    // On a read error the list is emptied instead of keeping an earlier activation's rows.
    target.DeleteAllItems();
    return rows.error();
  }
  FillList(target, *rows);
  return {};
}

}  // namespace corvane

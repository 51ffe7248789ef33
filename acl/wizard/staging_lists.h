// The staging files as the pages use them: a writer page's pending list goes
// to its file on Next, a confirmation page's list is filled from the file on
// activation, and a free-text field that could not go into a file is
// refused where it is typed. Messages are Corvane's own (string table).
//
// UI thread. The lists and the sheet belong to the calling page.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/acl_wizard.h"
#include "platform/base/result.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// "The text may not hold "?" or control characters."
inline constexpr UINT kStagingTextRefusedMessage = 900;
// "The entries could not be handed on to the confirmation page: " and the reason.
inline constexpr UINT kStagingWriteFailedMessage = 901;

// Columns 0 to count - 1 of every row of `list`, top to bottom; a column the
// list lacks reads as empty.
[[nodiscard]] std::vector<StagingRow> ListRows(const CListCtrl& list, std::size_t count);
// A column of a page's pending list: its title and width, left-aligned.
using PendingColumn = platform::ui::ColumnLayout;
// Full-row selection and flat scroll bars (plus check boxes when asked),
// then `columns` in order.
void SetupPendingList(CListCtrl& list, std::span<const PendingColumn> columns,
                      bool checkBoxes = false);

// Appends a row holding `fields` (field k in column k); a field for a
// column the list lacks is not stored.
void AppendPendingRow(CListCtrl& list, const StagingRow& fields);
// Empties `list` and appends `rows` in order (AppendPendingRow).
void FillList(CListCtrl& list, const std::vector<StagingRow>& rows);

// When `text` may not go into a staging file (IsStagingFieldText), shows
// message kStagingTextRefusedMessage and answers true: the page then
// refuses the text as it refuses other bad input.
[[nodiscard]] bool RefuseStagingText(const CACLWizard& sheet, std::string_view text);

// A writer page's Next: replaces the rows `mode` staged in the file of
// `kind` with the rows of `pending` (the kind's fieldsWritten columns); the
// other mode's rows stay. When that fails it shows message
// kStagingWriteFailedMessage with the reason and answers false: the page
// stays, so no confirmation page reads a file older than the list.
[[nodiscard]] bool StagePendingList(const CACLWizard& sheet, StagingKind kind, AclMode mode,
                                    const CListCtrl& pending);

// A confirmation page's activation: `target` holds the rows `mode` staged in
// the file of `kind` (none when it is missing). A file that exists but
// cannot be read leaves `target` empty and gives the reason.
[[nodiscard]] platform::Result<void> LoadStagedList(StagingKind kind, AclMode mode,
                                                    CListCtrl& target);

}  // namespace corvane

/*
 * Asks a switch, one table after another, whether it holds a row at one profile ID, and stops at
 * the first answer other than a lack.
 */
#include "acl/switch/profile_id_use.h"

#include "framework/switch_access/held_rows.h"

namespace corvane {

ProfileIdUse AskProfileIdUse(const std::string& ip, std::string_view readCommunity,
                             std::span<const std::string> statusColumns, std::string_view id) {
  for (const std::string& column : statusColumns) {
    // The row-status cell at the ID in this table: the column OID, a dot, then the ID.
    const framework::RowQuestion question{.statusOid = column + "." + std::string(id)};
    switch (framework::AskHeldRow(ip, readCommunity, question).state) {
      case framework::HeldRowState::kLacks:
        continue;
      case framework::HeldRowState::kHolds:
        return ProfileIdUse::kInUse;
      case framework::HeldRowState::kUnclear:
        return ProfileIdUse::kUnclear;
      case framework::HeldRowState::kNoAnswer:
        return ProfileIdUse::kNoAnswer;
    }
  }
  // Every table lacked the row; an empty column list also ends here, as free.
  return ProfileIdUse::kFree;
}

}  // namespace corvane

// The statements on the console's RADIUS tables and how their rows become
// the server's records. Table and column names are fixed here; every value
// is a parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "radius/protocol/user_directory.h"

namespace halvex {

// "SELECT key, value FROM table WHERE key = ?" for identifiers of letters,
// digits and '_' (not starting with a digit); nullopt for anything else.
[[nodiscard]] std::optional<std::string> SelectFieldStatement(std::string_view table,
                                                              std::string_view key_column,
                                                              std::string_view value_column);

// Every column of the user's CardReader_User / UserCardAuth rows.
inline constexpr std::string_view kSelectUser =
    "SELECT * FROM CardReader_User WHERE EmployeeID = ?";
inline constexpr std::string_view kSelectCardAuth =
    "SELECT * FROM UserCardAuth WHERE EmployeeID = ?";

// The profile and tunnel record from the first row: NULL leaves a field at
// 0 or empty; a missing column or an integer column holding no number gives
// nullopt.
[[nodiscard]] std::optional<ixtora::UserRecord> UserRecordFromRow(const platform::db::Rows& rows);

// AuthFlag of the first row (0 when NULL); nullopt when the column is
// missing or holds no number.
[[nodiscard]] std::optional<std::int32_t> AuthFlagFromRow(const platform::db::Rows& rows);

struct Statement {
  std::string_view sql;
  std::vector<platform::db::Value> parameters;
};

// The UserCardAuth update: AuthFlag becomes 1 unless it is -1 (only when
// promoting), LastAuthDate always.
[[nodiscard]] Statement CardAuthStatement(const ixtora::CardAuthUpdate& update);

// The AuthLog insert, the 15 columns in table order.
[[nodiscard]] Statement AuthLogStatement(const ixtora::AuthLogRow& row);

}  // namespace halvex

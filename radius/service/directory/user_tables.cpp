/*
 * Builds the SQL text and parameter lists for the user, card-auth and log tables, and turns a
 * query's first row into the server's records. Only SelectFieldStatement puts caller-given names
 * into SQL, and only after IsIdentifier accepts each of them. Every other statement is a fixed
 * string whose values go in as parameters. The row readers share ReadInteger and ReadText, which
 * tell a missing column (failure) from a NULL one (field left as it was).
 */
#include "radius/service/directory/user_tables.h"

#include <array>

namespace halvex {
namespace {

using platform::db::AsInt32;
using platform::db::AsText;
using platform::db::IsNull;
using platform::db::Rows;
using platform::db::Value;

// Accepts ASCII letters, digits and '_' with no leading digit. "User_1" passes; "1User", "a-b" and
// the empty string fail. Bytes outside ASCII fail too, since they match none of the ranges.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9'))
    return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_')
      return false;
  }
  return true;
}

// A column of the user's row into an integer field; false when the column
// is missing or holds no number.
bool ReadInteger(const Rows& rows, std::string_view column, std::int32_t& field) {
  // Looks only at row 0; a null pointer means the row has no such column.
  const Value* value = rows.Field(0, column);
  if (value == nullptr)
    return false;
  // NULL counts as success and leaves field as it was, so the caller's initial value stands.
  if (IsNull(*value))
    return true;
  const std::optional<std::int32_t> number = AsInt32(*value);
  if (!number)
    return false;
  field = *number;
  return true;
}

bool ReadText(const Rows& rows, std::string_view column, std::string& field) {
  const Value* value = rows.Field(0, column);
  if (value == nullptr)
    return false;
  if (!IsNull(*value))
    field = AsText(*value);
  return true;
}

// A stored -1 survives promotion; any other AuthFlag becomes 1.
constexpr std::string_view kPromote =
    "UPDATE UserCardAuth SET AuthFlag = CASE WHEN AuthFlag = -1 THEN -1 ELSE 1 END, "
    "LastAuthDate = ? WHERE EmployeeID = ?";
constexpr std::string_view kTouch = "UPDATE UserCardAuth SET LastAuthDate = ? WHERE EmployeeID = ?";
constexpr std::string_view kInsertLog =
    "INSERT INTO AuthLog (EmployeeID, CardID, StatusFlag, Content, LogDate, NASIPAddress, "
    "NASIdentifier, NASPort, NASPortType, NASPortID, ServiceType, FramedMTU, SwitchPortMAC, "
    "ClientMAC, ConnectInfo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

// Names can't be bound as parameters, so each is checked before it is pasted in. For
// ("RadiusConfig", "ProfileName", "PortNumber") the text is "SELECT ProfileName, PortNumber FROM
// RadiusConfig WHERE ProfileName = ?".
std::optional<std::string> SelectFieldStatement(std::string_view table, std::string_view key_column,
                                                std::string_view value_column) {
  if (!IsIdentifier(table) || !IsIdentifier(key_column) || !IsIdentifier(value_column))
    return std::nullopt;
  std::string sql = "SELECT ";
  sql.append(key_column).append(", ").append(value_column).append(" FROM ").append(table);
  sql.append(" WHERE ").append(key_column).append(" = ?");
  return sql;
}

std::optional<ixtora::UserRecord> UserRecordFromRow(const Rows& rows) {
  if (rows.empty())
    return std::nullopt;
  ixtora::UserRecord record;
  ixtora::UserProfile& p = record.profile;
  ixtora::TunnelInfo& t = record.tunnel;
  // In the order the columns are read; the first that fails ends the read.
  const bool read =
      ReadInteger(rows, "TunnelType", t.tunnel_type) &&
      ReadInteger(rows, "TunnelMediumType", t.tunnel_medium_type) &&
      ReadText(rows, "TunnelPrivateID", t.tunnel_private_id) &&
      ReadInteger(rows, "UserLevel", p.user_level) &&
      ReadInteger(rows, "IngressBandWidth", p.ingress_bandwidth) &&
      ReadInteger(rows, "EgressBandWidth", p.egress_bandwidth) &&
      ReadInteger(rows, "Priority8021", p.priority_8021) &&
      ReadText(rows, "VLANname", p.vlan_name) && ReadText(rows, "VLANid", p.vlan_id) &&
      ReadText(rows, "ACLprofile", p.acl_profile) && ReadText(rows, "ACLrule", p.acl_rule);
  if (!read)
    return std::nullopt;
  return record;
}

std::optional<std::int32_t> AuthFlagFromRow(const Rows& rows) {
  // Starts at 0, which a NULL AuthFlag leaves in place.
  std::int32_t flag = 0;
  if (rows.empty() || !ReadInteger(rows, "AuthFlag", flag))
    return std::nullopt;
  return flag;
}

Statement CardAuthStatement(const ixtora::CardAuthUpdate& update) {
  // Parameters follow the ? order of both texts: the date, then the employee.
  return {update.promote_flag ? kPromote : kTouch,
          {Value{update.last_auth_date}, Value{update.employee_id}}};
}

Statement AuthLogStatement(const ixtora::AuthLogRow& row) {
  // Integer fields are widened to std::int64_t. The fifteen values keep the column list's order,
  // so a column added to kInsertLog needs its value at the same position here.
  return {kInsertLog,
          {Value{row.employee_id}, Value{row.card_id}, Value{std::int64_t{row.status_flag}},
           Value{row.content}, Value{row.log_date}, Value{row.nas_ip_address},
           Value{row.nas_identifier}, Value{std::int64_t{row.nas_port}},
           Value{std::int64_t{row.nas_port_type}}, Value{row.nas_port_id},
           Value{std::int64_t{row.service_type}}, Value{std::int64_t{row.framed_mtu}},
           Value{row.switch_port_mac}, Value{row.client_mac}, Value{row.connect_info}}};
}

}  // namespace halvex

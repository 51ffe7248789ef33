// The readers of a switch's ACL profile tables, as data and one engine.
//
// A ReaderPlan says what one reader of a page walks for one model and mode:
// its tables in order, per table the column positions (a place of the page's
// ACL OID table or a literal OID), each position's text format and
// hidden-list column, the column that holds the profile name (KRT4220) and
// the owner text of its summary rows. Each column is requested with the
// value kind its table holds on the model (column_kinds.h). FindReaderPlan gives the plan of
// (page, mode, model); a model without OIDs has none and reads nothing.
//
// A place the page's table leaves empty is not requested and its hidden
// column stays empty; the other positions keep their columns. A table whose
// places are all empty is not walked.
//
// The engine (ReadProfiles) walks each table with framework::WalkIndexedTable
// (each row keeps the index the switch gave it) and gives its rows once the
// walk has ended; a walk the switch never ends (overran) gives no rows, and
// a walk cut short the rows before the cut, and the engine tells either.
// Thread form: ProfileListReader (profile_list_reader.h), or a page's own
// queued reader, on a snapshot of address, community and OID table taken
// when the run starts. Synchronous form: the pages' ReadProfilesInto
// (acl/wizard/profile_lists.h), which fills a page's lists on the calling
// (UI) thread.
//
// Any thread.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/acl_oid_table.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/column_walk.h"
#include "platform/base/types.h"
#include "platform/snmp/transport.h"

namespace corvane {

// The pages that show a switch's profiles.
enum class ReaderPage {
  kAddProfile,     // CACLStep2, thread
  kRuleProfile,    // CACLStep4, synchronous
  kModifyProfile,  // CACLModifyProfile, thread
  kModifyRule,     // CACLModifyRule, thread
};

// The kinds of profile table, each with its hidden data list.
enum class ProfileKind { kEthernet, kIpv4, kIpv6, kPacketChunk, kPacketOffset };

// Control ids of the lists every profile page has.
inline constexpr UINT kSummaryList = 210;
inline constexpr UINT kEthernetList = 230;
inline constexpr UINT kIpv4List = 285;
inline constexpr UINT kIpv6List = 286;
inline constexpr UINT kPacketOffsetList = 302;
inline constexpr UINT kPacketChunkList = 381;

[[nodiscard]] UINT HiddenListOf(ProfileKind kind);
// "Ethernet", "IPv4", "IPv6", "Packet Content".
[[nodiscard]] std::string_view TypeTextOf(ProfileKind kind);

enum class ValueFormat {
  kPlain,      // the value as text, up to a zero byte
  kHex2,       // the first 2 bytes as 4 upper-case hex digits
  kHex4,       // 4 bytes, 8 digits
  kHex4Blank,  // 4 bytes, 8 digits and a blank
  kHex6,       // 6 bytes, 12 digits
  kHex16,      // 16 bytes, 32 digits
};
// `value` in `format`; a hex format converts the bytes received and pads
// with "00" for bytes missing.
[[nodiscard]] std::string FormatValue(const std::string& value, ValueFormat format);

struct ColumnPosition {
  // Where the column OID comes from: `literal` when not empty, else the
  // page's `array` at `place` (from 0).
  OidArray array = OidArray::kEthernet;
  int place = 0;
  std::string literal;
  int hiddenColumn = 0;
  ValueFormat format = ValueFormat::kPlain;
};

struct TableWalk {
  ProfileKind kind = ProfileKind::kEthernet;
  std::vector<ColumnPosition> positions;
  int hiddenWidth = 0;  // columns of a hidden row
  int nameColumn = -1;  // hidden column of the profile name; -1: none
  // Its rows only tell the IDs in use: the page lists none of them (the
  // add-profile page's CPU IPv6 table on a model it offers no CPU IPv6
  // profile for).
  bool idsOnly = false;
};

struct ReaderPlan {
  std::string name;  // the reader's name, e.g. "CACLStep2::ReadProfilesThread_KRT4220"
  std::string model;
  std::vector<TableWalk> walks;
  std::string owner;      // "ACL" or "CPU ACL"
  bool nameCell = false;  // summary rows carry the profile name (four cells)
};

[[nodiscard]] std::optional<ReaderPlan> FindReaderPlan(ReaderPage page, AclMode mode,
                                                       std::string_view model);

// The OIDs one table walk of `model` requests, with their kinds and the
// positions they stand for.
using ResolvedWalk = ResolvedColumns<ColumnPosition>;
[[nodiscard]] ResolvedWalk ResolveWalk(const TableWalk& walk, const AclOidTable& oids,
                                       std::string_view model);

// One profile as a reader found it.
struct ProfileRow {
  ProfileKind kind = ProfileKind::kEthernet;
  std::string index;  // its index in the switch's table

  std::vector<std::string> hidden;   // the hidden row; [0] the profile ID
  std::vector<std::string> summary;  // ID, type, [name,] owner
  bool idsOnly = false;              // read for its ID alone: not listed

  friend bool operator==(const ProfileRow&, const ProfileRow&) = default;
};

// What a reader run reads: the switch and the page's OID table, copied.
struct ProfileReadTarget {
  std::string ip;
  std::string readCommunity;
  AclOidTable oids;
};

// Walks the plan's tables in order and hands each table's rows to `onTable`
// once its walk has ended (an empty table hands nothing). Stops when
// `stopRequested` answers true or `onTable` false. False when a table could
// not be read to its end (the switch fell silent, gave an answer that could
// not be read, or never ended the table): its rows read before that are
// handed on all the same (none of a table never ended), then `onCutShort`
// is told, at once and only for the first such table of the run, and the
// later tables are read.
[[nodiscard]] bool ReadProfiles(const ReaderPlan& plan, const ProfileReadTarget& target,
                                const std::function<bool(std::vector<ProfileRow>&&)>& onTable,
                                const std::function<bool()>& stopRequested = {},
                                const std::function<void()>& onCutShort = {});

}  // namespace corvane

// The snmp library as the plug-ins call it: CSnmpV1 sessions, CSnmp binding
// lists and responses, CSnmpTable walkers. SNMP v1 over the process's
// transport (transport.h).
//
// Request types (setType): 0 GetRequest, 1 walk (GetNextRequest),
// 3 SetRequest. Binding types (addValue): 1 INTEGER from decimal text,
// 2 OCTET STRING from text or from bytes with their length, 4 a column to
// walk (value ignored), 8 IpAddress from dotted text.
//
// Values come back as the pages read them: INTEGER (and the other number
// kinds) as decimal text, IpAddress as dotted text, OBJECT IDENTIFIER as
// dotted text, OCTET STRING as its raw bytes.
//
// What counts as an answer: a GetRequest's or SetRequest's answer must name
// the asked OIDs, in the asked order, else it is no answer at all (the agent
// answered something else); a walk puts each value in the row its index
// names, and a column without a value in a row gets none (see CSnmpTable).
// The values' kinds are the caller's to check (bindings()).
//
// Ownership: responses and rows are handed over as std::unique_ptr; OID texts
// and values are copied into the caller's strings.
//
// Threads: a session, its walker and its responses belong to one thread at a
// time; sessions of different threads send at the same time.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/snmp/transport.h"

inline constexpr int SNMP_TYPE_GET = 0;
inline constexpr int SNMP_TYPE_GETNEXT = 1;
inline constexpr int SNMP_TYPE_SET = 3;

inline constexpr int SNMP_VALUE_INTEGER = 1;
inline constexpr int SNMP_VALUE_OCTETS = 2;
inline constexpr int SNMP_VALUE_COLUMN = 4;
inline constexpr int SNMP_VALUE_IPADDRESS = 8;

namespace platform::snmp {
// The most rows a walk takes: twice the 16K entries of a large switch's
// forwarding table, the longest table the wizards walk. An agent that answers
// more rows is not ending its table, and the walk counts as failed.
inline constexpr std::size_t kMaxWalkRows = 32768;
}  // namespace platform::snmp

// A binding list; as a response, also the error status and index.
class CSnmp {
 public:
  CSnmp() = default;
  virtual ~CSnmp();
  CSnmp(const CSnmp&) = default;
  CSnmp& operator=(const CSnmp&) = default;

  void clearVarBindList();
  // Adds one binding at the end. 0 on success; -1 (nothing added) for an OID
  // that is not dotted numbers, an unknown type, INTEGER text that is not a
  // decimal number, or IpAddress text that is not a dotted IPv4 address.
  int addValue(std::string_view oid, int type, std::string_view value);
  // A null value, as callers pass for a column (type 4); for the other types
  // the same as empty text.
  int addValue(std::string_view oid, int type, std::nullptr_t);
  // Type 2 only: an OCTET STRING of `length` bytes from `bytes` (which may
  // be null when `length` is 0). -1 for another type or a negative length.
  int addValue(std::string_view oid, int type, const unsigned char* bytes, int length);

  // 0, with the response's error status and index (0 and 0 for a list that
  // is not a response).
  virtual int getErrorStatus(int& status, int& index) const;
  virtual int getVarBindCount() const;
  // 0 and the binding's OID as dotted text; -1 for an index out of range.
  virtual int getOid(int index, std::string& oid) const;
  // 0 and the binding's value (see above); -1 for an index out of range.
  virtual int getValue(int index, std::string& value) const;

  // The bindings as they go out or came back.
  [[nodiscard]] const std::vector<platform::snmp::VarBind>& bindings() const { return bindings_; }

 protected:
  std::vector<platform::snmp::VarBind> bindings_;
  long errorStatus_ = 0;
  long errorIndex_ = 0;
  // False after an addValue was refused: such a list is never sent.
  bool complete_ = true;

  [[nodiscard]] static std::unique_ptr<CSnmp> FromResponse(platform::snmp::Response response);

  friend class CSnmpV1;
  friend class CSnmpTable;
};

// A session: a binding list with a request type and a community.
class CSnmpV1 : public CSnmp {
 public:
  explicit CSnmpV1(int reserved = 0);
  ~CSnmpV1() override;

  // 0 for types 0, 1 and 3; -1 (type unchanged) otherwise.
  int setType(int type);
  void setCommunity(std::string_view community);

  // Sends the binding list as a request of the session's type to the agent
  // at `agentIp` and waits at most `timeoutMs`. `response` is the answer, or
  // null when none came or nothing was sent (an empty list, a refused
  // binding, an address that is not dotted IPv4). For a GetRequest or a
  // SetRequest, an answer whose bindings are not the asked OIDs in the asked
  // order (fewer, more, others, reordered) counts as none, whatever its
  // error status. Returns 0 when an answer came, -1 otherwise. GetRequests
  // and walks carry NULL values whatever was added; a negative `timeoutMs`
  // counts as 0.
  int send(std::string_view agentIp, std::unique_ptr<CSnmp>& response, int timeoutMs);

  [[nodiscard]] int type() const { return type_; }
  [[nodiscard]] const std::string& community() const { return community_; }

 private:
  // Sends `bindings` as a request of `type` through the process's
  // transport, unless the list is empty or incomplete or `agentIp` is not
  // dotted IPv4. A Get or Set answer that does not name the asked OIDs in
  // order is dropped (nothing).
  [[nodiscard]] std::optional<platform::snmp::Response> Exchange(
      std::string_view agentIp, platform::snmp::PduType type,
      const std::vector<platform::snmp::VarBind>& bindings, int timeoutMs) const;

  int type_ = SNMP_TYPE_GET;
  std::string community_;

  friend class CSnmpTable;
};

// Walks the session's type-4 columns, one row per getNext, as net-snmp's
// snmptable does: each GETNEXT carries every column from the last row, and
// the row an answer gives is the smallest index among the columns' answers
// that are still in their column. A column whose answer lies past that index
// has no value in that row and goes on from where it stands; a column whose
// answer left it has ended. So a sparse table reads whole, and no value is
// ever shown in another row than its own. With a session of type 0 the first
// getNext is one GetRequest of the bindings as they stand (scalar read) and
// the next one ends the walk.
class CSnmpTable {
 public:
  // `maxRows`: the most rows the walk takes (tests walk shorter bounds).
  explicit CSnmpTable(CSnmpV1& session, std::size_t maxRows = platform::snmp::kMaxWalkRows);
  ~CSnmpTable();
  CSnmpTable(const CSnmpTable&) = delete;
  CSnmpTable& operator=(const CSnmpTable&) = delete;

  // 0 and the next row, one binding per column in the order added; a column
  // without a value in the row has a binding naming its instance in the row
  // (the column, then the row's index) with a NULL value. Non-zero (row null)
  // at the end of the walk: every column has ended, or an answer that is no
  // next row (a binding whose OID is not past the one asked, another number
  // of bindings, an error status), no answer within `timeoutMs`, or a row
  // beyond `maxRows` (overran()). After the end, every further call is
  // non-zero without sending anything.
  int getNext(std::string_view agentIp, std::unique_ptr<CSnmp>& row, int timeoutMs);

  // True once the walk ended because the agent answered yet another row
  // after `maxRows`: the rows taken are not the table, and the caller must
  // not use them.
  [[nodiscard]] bool overran() const { return overran_; }
  // True once the walk ended because the agent showed the table's end: every
  // column's answer left its column, or it answered noSuchName (SNMP v1's
  // answer past its last object). False while the walk goes on, and after an
  // end for any other cause (no answer, an answer that is no next row, an
  // overrun, a scalar read): the rows taken may then not be the whole table.
  [[nodiscard]] bool reachedEnd() const { return reachedEnd_; }

 private:
  CSnmpV1& session_;
  std::size_t maxRows_;
  std::size_t rows_ = 0;
  std::vector<platform::snmp::Oid> columns_;
  std::vector<platform::snmp::Oid> cursor_;
  bool started_ = false;
  bool ended_ = false;
  bool overran_ = false;
  bool reachedEnd_ = false;
};

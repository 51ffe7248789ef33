// TzSnmp's session, as the binding wizard writes its binding rows with it:
// a record array (_TzOidTable) names each variable's OID and type, the
// session (CSnmpClass) carries one value text per record (GetOidList), and
// SendSnmp(0xA3) sends them all in one SetRequest with the write community
// and the time-out of SetSnmpTimeout (tz_snmp_setup.h), through the
// process's transport. One request, no retry.
//
// Value encoding by record: type 2 (INTEGER) with code 2 takes decimal text;
// type 4 (OCTET STRING) with code 6 takes hexadecimal text, two digits a
// byte (either case). A value text its record cannot carry sends nothing.
//
// Threads: a session belongs to one thread at a time; sessions of different
// threads send at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CWnd;

// One variable of a request, laid out as the library's callers keep them in
// their record arrays (268 bytes, fields back to back).
struct _TzOidTable {
  std::uint16_t type;  // ASN.1 tag: 2 INTEGER, 4 OCTET STRING
  std::uint16_t code;  // how the value text reads: 2 decimal, 6 hexadecimal
  char oid[128];       // NUL-terminated dotted OID, instance included
  char name[136];      // NUL-terminated record name (not sent)
};
static_assert(sizeof(_TzOidTable) == 268, "the record layout callers rely on");

inline constexpr std::uint16_t kTzTypeInteger = 2;
inline constexpr std::uint16_t kTzTypeOctets = 4;
inline constexpr std::uint16_t kTzCodeDecimal = 2;
inline constexpr std::uint16_t kTzCodeHex = 6;

// PDU types SendSnmp knows.
inline constexpr std::uint16_t kTzPduSetRequest = 0xA3;

// Results of SendSnmp: 0 when the agent answered the request without error,
// else the agent's error status, or one of these.
inline constexpr unsigned long kTzNoAnswer = 0xFFFFFFFFul;     // nothing came back in time
inline constexpr unsigned long kTzNotSent = 0xFFFFFFFEul;      // a record or value it cannot send
inline constexpr unsigned long kTzUnsupported = 0xFFFFFFFDul;  // a PDU type other than SetRequest

// Writes `oid` into `record.oid` when it fits with its terminator; false
// (the field emptied) when it does not, so that no cut OID is ever sent.
[[nodiscard]] bool SetTzOid(_TzOidTable& record, std::string_view oid);

// One variable of a session: the record's OID and type as the session took
// them, and the value text the caller sets before sending.
class CSnmpOid {
 public:
  CSnmpOid(std::string oid, std::uint16_t type, std::uint16_t code)
      : m_strOid(std::move(oid)), m_nType(type), m_nCode(code) {}

  std::string m_strOid;
  std::uint16_t m_nType;
  std::uint16_t m_nCode;
  std::string m_strValue;
};

class CSnmpClass {
 public:
  // Copies each of the `count` records of `records` (in order) into a
  // variable of the session. `owner` is never told anything and may be null;
  // `extra` is not used. A null `records` or a negative count gives no
  // variables.
  CSnmpClass(CWnd* owner, std::string agentIp, std::string readCommunity,
             std::string writeCommunity, int count, const _TzOidTable* records, std::string extra);
  virtual ~CSnmpClass();
  CSnmpClass(const CSnmpClass&) = delete;
  CSnmpClass& operator=(const CSnmpClass&) = delete;

  // The session's variables, element k for record k; the caller sets their
  // value texts.
  [[nodiscard]] std::vector<CSnmpOid>& GetOidList() { return variables_; }

  // Sends the variables as one request of `pduType` (only 0xA3 SetRequest)
  // and waits for the answer at most the TzSnmp time-out.
  unsigned long SendSnmp(std::uint16_t pduType);

 private:
  std::string agentIp_;
  std::string writeCommunity_;
  std::vector<CSnmpOid> variables_;
};

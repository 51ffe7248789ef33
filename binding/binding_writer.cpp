/*
 * Sends one binding row to a switch as an SNMP set. The port text is cleaned and expanded to a hex
 * bitmap, the MAC must be twelve hex digits, and the IP becomes the row index. The MAC, ports and
 * row-state OIDs, plus mode for four-record models, get that index appended inside module-level
 * record arrays. Each call rewrites those OID fields, builds a CSnmpClass over them into the
 * caller's `session`, fills the values and maps SendSnmp's result to a SetOutcome.
 */
#include "binding/binding_writer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "framework/conversions/port_list.h"
#include "platform/base/hex.h"

namespace tessmar {
namespace {

constexpr std::size_t kMacDigits = 12;
constexpr const char* kCreateAndGo = "4";
constexpr int kWideBitmapBytes = 8;

_TzOidTable Record(std::uint16_t type, std::uint16_t code, const char* oid, const char* name) {
  // The record starts zeroed and strncpy stops one short, so both texts end with a NUL even when
  // cut.
  _TzOidTable record{};
  record.type = type;
  record.code = code;
  std::strncpy(record.oid, oid, sizeof(record.oid) - 1);
  std::strncpy(record.name, name, sizeof(record.name) - 1);
  return record;
}

// The module's record arrays; only WriteBindingRow changes them, and only
// their OID fields.
_TzOidTable g_fourRecords[] = {
    Record(kTzTypeOctets, kTzCodeHex, "1.3.6.1.4.1.171.12.23.4.1.1.2", "Mac"),
    Record(kTzTypeOctets, kTzCodeHex, "1.3.6.1.4.1.171.12.23.4.1.1.4", "Ports"),
    Record(kTzTypeInteger, kTzCodeDecimal, "1.3.6.1.4.1.171.12.23.4.1.1.3", "State"),
    Record(kTzTypeInteger, kTzCodeDecimal, "1.3.6.1.4.1.171.12.23.4.1.1.6", "Mode"),
};
_TzOidTable g_threeRecords[] = {
    Record(kTzTypeOctets, kTzCodeHex, "1.3.6.1.4.1.171.12.23.4.1.1.2", "Mac"),
    Record(kTzTypeOctets, kTzCodeHex, "1.3.6.1.4.1.171.12.23.4.1.1.4", "Ports"),
    Record(kTzTypeInteger, kTzCodeDecimal, "1.3.6.1.4.1.171.12.23.4.1.1.3", "State"),
};

// Strips only trailing `c`; LeadTrimmed does the same at the front.
std::string_view Trimmed(std::string_view text, char c) {
  while (!text.empty() && text.back() == c)
    text.remove_suffix(1);
  return text;
}

std::string_view LeadTrimmed(std::string_view text, char c) {
  while (!text.empty() && text.front() == c)
    text.remove_prefix(1);
  return text;
}

}  // namespace

// Example: " ,1, 3-5," packs to ",1,3-5,", loses the trailing comma, then the leading one, giving
// "1,3-5".
std::string TrimmedPortText(std::string_view text) {
  std::string packed;
  std::copy_if(text.begin(), text.end(), std::back_inserter(packed),
               [](char c) { return c != ' '; });
  std::string_view view = packed;
  view = Trimmed(view, ',');
  view = Trimmed(view, '-');
  view = LeadTrimmed(view, ',');
  view = LeadTrimmed(view, '-');
  return std::string(view);
}

std::string PortBitmapText(std::string_view portText, const BindingModel& model) {
  // An 8-byte model bitmap selects the wide hex form.
  return framework::PortListToHex(framework::ExpandPortRanges(TrimmedPortText(portText)),
                                  model.bitmapBytes == kWideBitmapBytes);
}

std::optional<std::string> MacToSend(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  // Example: " 001122AABBCC " passes as "001122AABBCC", while "00:11:22:33:44:55" fails on length.
  if (text.size() != kMacDigits || !platform::IsHexDigits(text))
    return std::nullopt;
  return std::string(text);
}

framework::SetOutcome WriteBindingRow(const BindingEntry& row, const ChosenSwitch& target,
                                      const BindingModel& model,
                                      std::unique_ptr<CSnmpClass>& session) {
  using framework::SetOutcome;
  // A model without a write set sends nothing and leaves `session` as it was.
  if (model.writeSet == WriteSet::kNone)
    return SetOutcome::kNotSent;
  const std::optional<std::string> index = Ipv4Index(row.ip);
  const std::optional<std::string> mac = MacToSend(row.mac);
  if (!index || !mac)
    return SetOutcome::kNotSent;
  const std::string bitmap = PortBitmapText(row.port, model);
  // From here any return leaves `session` empty, so the caller never keeps the previous row's
  // session.
  session.reset();

  const bool four = model.writeSet == WriteSet::kFourRecords;
  _TzOidTable* records = four ? g_fourRecords : g_threeRecords;
  const int count = four ? 4 : 3;
  // Each OID is the column text, a dot and the index, e.g. macColumn + ".10.0.0.1"; if SetTzOid
  // refuses any, nothing is sent.
  bool fits = SetTzOid(records[0], std::string(model.macColumn) + "." + *index) &&
              SetTzOid(records[1], std::string(model.portsColumn) + "." + *index) &&
              SetTzOid(records[2], std::string(model.rowStateColumn) + "." + *index);
  if (four)
    fits = fits && SetTzOid(records[3], std::string(model.modeColumn) + "." + *index);
  if (!fits)
    return SetOutcome::kNotSent;

  session = std::make_unique<CSnmpClass>(nullptr, target.ip, target.readCommunity,
                                         target.writeCommunity, count, records, std::string());
  std::vector<CSnmpOid>& variables = session->GetOidList();
  // Values follow record order: MAC digits, port bitmap, the row-state value, and for four records
  // the mode from ModeValue.
  variables[0].m_strValue = *mac;
  variables[1].m_strValue = bitmap;
  variables[2].m_strValue = kCreateAndGo;
  if (four)
    variables[3].m_strValue = ModeValue(row.mode);
  // 0 means taken; no answer and not-sent codes map directly; unsupported counts as not sent, and
  // any other code as refused.
  switch (session->SendSnmp(kTzPduSetRequest)) {
    case 0:
      return SetOutcome::kTaken;
    case kTzNoAnswer:
      return SetOutcome::kNoAnswer;
    case kTzNotSent:
    case kTzUnsupported:
      return SetOutcome::kNotSent;
    default:
      return SetOutcome::kRefused;
  }
}

}  // namespace tessmar

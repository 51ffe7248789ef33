// The bindings each profile writer makes of a staging row, with the OIDs of
// the models' own tables.
#include "acl/switch/profile_writers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "acl/models/profile_tables.h"
#include "platform/snmp/testing/set_log_text.h"

namespace corvane {
namespace {

// The cells of the row's profile named by their slot, from 1.
platform::snmp::CellName Slots(const AclOidTable& oids, ProfileList list, const std::string& id) {
  // Builds the name function Describe uses: an OID becomes the 1-based slot whose table OID plus
  // "." + id it equals, e.g. a match at index 3 gives "4"; empty slots never match, and any other
  // OID gives nullopt.
  return [slots = oids.Slots(ArrayOf(list)),
          id](const platform::snmp::Oid& oid) -> std::optional<std::string> {
    // Matching is on dotted text, so a slot entry must be the full OID string with no trailing
    // dot.
    const std::string text = platform::snmp::FormatOid(oid);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
      // The first match wins, and id is the staged row's profile ID, so only cells of that one
      // profile get a name.
      if (!slots[slot].empty() && text == slots[slot] + "." + id)
        return std::to_string(slot + 1);
    }
    return std::nullopt;
  };
}

// The request in the notation of set_log_text.h, its values as the writer
// gave them.
std::string Describe(const framework::SetRequest& request, const platform::snmp::CellName& cell) {
  // Joins bindings with single spaces in request order, so the expected strings check the order of
  // bindings as well as their values.
  std::string text;
  for (const framework::SetBinding& binding : request) {
    if (!text.empty())
      text += ' ';
    const auto oid = platform::snmp::ParseOid(binding.oid);
    // An OID that does not parse or names no slot is shown as "?" plus the raw OID, so a binding
    // into the wrong table shows up in the failure text.
    const std::optional<std::string> name = oid ? cell(*oid) : std::nullopt;
    // In the expected strings the value starts with i for INTEGER, x for hex octets and a for an
    // address, e.g. "4:x001122AABBCC".
    text += name ? *name + ":" + platform::snmp::CallerValueText(binding.type, binding.value)
                 : "?" + binding.oid;
  }
  return text;
}

struct WriterCase {
  const char* what;
  AclMode mode;
  const char* model;
  // Picks the layout; one model uses several writers, and one writer can serve several models.
  ProfileWriter writer;
  // Staged texts: field k becomes slot k+1, while field 0, the profile ID, is sent as no binding
  // but is the index of every OID.
  PendingRow row;
  const char* expected;  // nullptr: the row is not sent
};

// Twelve hex digits, echoed unchanged in the x form.
const std::string kMac = "001122AABBCC";
// Thirty-two hex digits, used as both IPv6 address and mask.
const std::string kV6 = "FFFF0000000000000000000000000001";

// One test over all cases; SCOPED_TRACE names the failing case.
TEST(ProfileWriters, RowsBecomeTheirBindingsInTheSwitchsOrder) {
  // Reading the cases: empty fields are mostly left out, but the Ethernet writer sends one as
  // "2:i". A state field decides which masks follow: IPv6 state 4 sends 5 and 6, state 2 sends
  // only 6, and state 1 sends neither nor its own slot 4. The row status always goes out as 4,
  // even when "9" is staged. Short masks are zero-padded to the table's width, e.g. FFFF0000 to 40
  // digits on KRT4210. Names go out as hex text.
  const WriterCase cases[] = {
      {"ethernet: every column, empty VLAN included",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kEthernet,
       {"5", "", "3", kMac, "FFFFFFFFFFFF", "1", "2", "4"},
       "2:i 3:i3 4:x001122AABBCC 5:xFFFFFFFFFFFF 6:i1 7:i2 8:i4"},
      {"cpu ethernet: mask state 1 left out",
       AclMode::kCpu,
       "KRT4310",
       ProfileWriter::kCpuEthernet,
       {"2", "1", "1", kMac, kMac, "2", "1", "4"},
       "2:i1 4:x001122AABBCC 5:x001122AABBCC 6:i2 7:i1 8:i4"},
      {"cpu ethernet on KVN4620: its table has no 802.1p column",
       AclMode::kCpu,
       "KVN4620",
       ProfileWriter::kCpuEthernet,
       {"2", "1", "2", kMac, kMac, "2", "1", "4"},
       "2:i1 3:i2 4:x001122AABBCC 5:x001122AABBCC 7:i1 8:i4"},
      {"KRT4220 ethernet: empty columns left out, name last",
       AclMode::kAccess,
       "KRT4220",
       ProfileWriter::kEthernetKrt4220,
       {"6", "", "2", kMac, kMac, "", "1", "4", "lab"},
       "3:i2 4:x001122AABBCC 5:x001122AABBCC 7:i1 8:i4 9:x6C6162"},
      {"ipv6 state 4: source before destination",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kIpv6,
       {"3", "1", "2", "4", kV6, kV6, "4"},
       "2:i1 3:i2 4:i4 5:xFFFF0000000000000000000000000001 6:xFFFF0000000000000000000000000001 "
       "7:i4"},
      {"ipv6 state 2: destination only",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kIpv6,
       {"3", "1", "2", "2", kV6, kV6, "4"},
       "2:i1 3:i2 4:i2 6:xFFFF0000000000000000000000000001 7:i4"},
      {"ipv6 state 1: no state, no mask",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kIpv6,
       {"3", "1", "2", "1", kV6, kV6, "4"},
       "2:i1 3:i2 7:i4"},
      {"ipv6 class and flow label only",
       AclMode::kAccess,
       "KVN4620",
       ProfileWriter::kIpv6ClassAndFlow,
       {"3", "1", "2", "4", kV6, kV6, "4"},
       "2:i1 3:i2 7:i4"},
      {"offset form: one window, row status 4",
       AclMode::kAccess,
       "KRT4210",
       ProfileWriter::kOffsetPacket,
       {"1", "", "00FF", "", "", "", "9"},
       "3:x00FF0000000000000000000000000000 7:i4"},
      {"chunk form: chunk 2 only",
       AclMode::kAccess,
       "KVN4620",
       ProfileWriter::kChunkPacket,
       {"4", "", "", "", "12", "3", "FF00FF00", "", "", "", "", "", "", "9"},
       "5:i12 6:i3 7:xFF00FF00 14:i4"},
      {"KRT4220 chunk form: the name before the row status",
       AclMode::kAccess,
       "KRT4220",
       ProfileWriter::kChunkPacketKrt4220,
       {"4", "", "", "", "12", "3", "FF00FF00", "", "", "", "", "", "", "9", ""},
       "5:i12 6:i3 7:xFF00FF00 15:x 14:i4"},
      {"ipv4: all empty sends the row status", AclMode::kAccess, "KVN4420-10",
       ProfileWriter::kIpv4Full, PendingRow{"1"}, "19:i4"},
      {"ipv4: vlan 1, mask state 3, dscp, ICMP",
       AclMode::kAccess,
       "KVN4420-10",
       ProfileWriter::kIpv4Full,
       {"1",         "1", "3", "255.255.0.0",
        "255.0.0.0", "1", "2", "1",
        "",          "",  "",  "",
        "",          "",  "",  "",
        "",          "",  "",  "",
        "",          ""},
       "2:i1 3:i3 4:a255.255.0.0 6:i1 7:i2 8:i1 19:i4"},
      {"ipv4 KVN4520: no VLAN, no ICMP option",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kIpv4Kvn4520,
       {"1", "1", "2", "", "255.0.0.0", "2", "2", "1", "", "", "",
        "",  "",  "",  "", "",          "",  "",  "",  "", "", ""},
       "3:i2 5:a255.0.0.0 7:i2 19:i4"},
      {"ipv4 TCP option 4 with flags",
       AclMode::kAccess,
       "KVN4420-10",
       ProfileWriter::kIpv4Full,
       {"1",    "",     "",  "",   "", "", "4", "", "", "4", "",
        "FFFF", "00FF", "2", "63", "", "", "",  "", "", "",  ""},
       "7:i4 10:i4 12:xFFFF 13:x00FF 14:i2 15:i63 19:i4"},
      {"ipv4 UDP option 2: destination port mask",
       AclMode::kAccess,
       "KVN4420-10",
       ProfileWriter::kIpv4Full,
       {"1",    "",     "", "", "", "", "5", "", "", "", "2",
        "FFFF", "0FF0", "", "", "", "", "",  "", "", "", ""},
       "7:i5 11:i2 13:x0FF0 19:i4"},
      {"ipv4 protocol ID option 2: no ID",
       AclMode::kAccess,
       "KVN4420-10",
       ProfileWriter::kIpv4Full,
       {"1", "", "", "", "",  "",   "6",  "", "", "", "",
        "",  "", "", "", "2", "17", "FF", "", "", "", ""},
       "7:i6 16:i2 19:i4"},
      {"ipv4 KRT4210: a 20-byte protocol mask",
       AclMode::kAccess,
       "KRT4210",
       ProfileWriter::kIpv4Krt4210,
       {"1", "", "", "", "",  "",   "6",        "", "", "", "",
        "",  "", "", "", "1", "17", "FFFF0000", "", "", "", ""},
       "7:i6 16:i1 17:i17 18:xFFFF000000000000000000000000000000000000 19:i4"},
      {"ipv4 KRT4110: no protocol mask",
       AclMode::kAccess,
       "KRT4110",
       ProfileWriter::kIpv4Krt4110,
       {"1", "", "", "", "",  "",   "6",        "", "", "", "",
        "",  "", "", "", "1", "17", "FFFF0000", "", "", "", ""},
       "7:i6 16:i1 17:i17 19:i4"},
      {"cpu ipv4 on KRT4220: a 4-byte mask, no name",
       AclMode::kCpu,
       "KRT4220",
       ProfileWriter::kCpuIpv4,
       {"1", "", "", "", "",  "",   "6",        "", "",  "", "",
        "",  "", "", "", "3", "17", "FFFF0000", "", "n", "", ""},
       "7:i6 16:i3 17:i17 18:xFFFF0000 19:i4"},
      {"ipv4 KRT4220: the name after the row status", AclMode::kAccess, "KRT4220",
       ProfileWriter::kIpv4Krt4220, PendingRow{"2", "", "", "", "", "", "", "", "",    "", "",
                                               "",  "", "", "", "", "", "", "", "web", "", ""},
       "19:i4 20:x776562"},
      {"a profile ID beyond the model's range",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kEthernet,
       {"9999", "", "3", kMac, kMac, "1", "2", "4"},
       nullptr},
      {"a profile ID that is not a number",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kEthernet,
       {"1.2", "", "3", kMac, kMac, "1", "2", "4"},
       nullptr},
      {"a profile ID with a leading zero",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kEthernet,
       {"07", "", "3", kMac, kMac, "1", "2", "4"},
       nullptr},
      {"profile ID 0",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kEthernet,
       {"0", "", "3", kMac, kMac, "1", "2", "4"},
       nullptr},
      {"an empty profile ID",
       AclMode::kAccess,
       "KVN4520",
       ProfileWriter::kIpv6,
       {"", "1", "2", "1", "", "", "4"},
       nullptr},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table for each case, loaded for the confirm page; both the writer and Slots take
    // their OIDs from it.
    AclOidTable oids;
    ASSERT_TRUE(LoadAclOids(AclOidPage::kProfileConfirm, c.mode, c.model, oids));
    // maxProfileId bounds the accepted IDs: 9999 on KVN4520 yields no request, and so do "1.2",
    // "07", "0" and "".
    const auto extras = AddProfileExtrasOf(c.mode, c.model);
    ASSERT_TRUE(extras);
    // The same writer can bind differently per model: kCpuEthernet leaves out slot 6 on KVN4620
    // but sends it on KRT4310.
    const auto request = BuildProfileRequest(
        c.writer, c.row, oids, {.model = c.model, .maxProfileId = extras->maxProfileId});
    // Rejected rows are only checked for producing nothing; continue skips the description.
    if (!c.expected) {
      EXPECT_FALSE(request);
      continue;
    }
    ASSERT_TRUE(request);
    // Names are matched against the row's own profile ID, so a binding under another index shows
    // as "?".
    EXPECT_EQ(Describe(*request, Slots(oids, ListOf(c.writer), c.row[0])), c.expected);
  }
}

}  // namespace
}  // namespace corvane

// The profile detail views: one table of (view, page variant, fields) to the
// rows shown.
#include "acl/forms/profile_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::tests {
namespace {

using Rows = std::vector<DetailRow>;
using Fields = std::vector<std::string>;

// One table entry per expectation. `rows` is the whole expected output and is compared as one
// vector. Labels are compared character for character, so their spelling and trailing spaces are
// part of what is tested.
struct DetailCase {
  const char* name;
  DetailView view;
  DetailContext context;
  // Staged texts indexed by position; the view decides which positions it reads and how it turns
  // their codes into rows.
  Fields fields;
  Rows rows;
};

// The expected rows show what each context does. The default context gives the owner ACL with no
// ProfileName row. Setting named adds that row. With accessMode false the owner reads CPU ACL and
// the name row is left out even when named is set.
constexpr DetailContext kAccess{};
constexpr DetailContext kNamed{.named = true};
constexpr DetailContext kCpuNamed{.accessMode = false, .named = true};

// Codes in the fields pick rows. In the IPv4 view, a third field of 3 shows only Source IP and 2
// only Destination IP. Port masks and IPv6 masks gain a 0x prefix. The flag field 18, the ACK bit
// 16 plus the SYN bit 2, shows as /ack/syn. A short field list reads its missing tail as empty, so
// the confirmation offset rows show a bare 0x.
const DetailCase kCases[] = {
    {"Ethernet, both MACs, named",
     DetailView::kEthernet,
     kNamed,
     {"7", "1", "4", "001122334455", "66778899AABB", "2", "1", "1", "web"},
     {{"Profile ID", "7"},
      {"Profile Type", "Ethernet"},
      {"Owner Type", "ACL"},
      {"ProfileName", "web"},
      {"VLAN", "Enabled"},
      {"Source MAC", "001122334455"},
      {"Destination MAC", "66778899AABB"},
      {"802.1P", "Disabled"},
      {"Ethernet Type", "Enabled"}}},
    {"Ethernet without MAC rows; CPU mode has no name row",
     DetailView::kEthernet,
     kCpuNamed,
     {"1", "2", "1", "AA", "BB", "1", "2", "1", "web"},
     {{"Profile ID", "1"},
      {"Profile Type", "Ethernet"},
      {"Owner Type", "CPU ACL"},
      {"VLAN", "Disabled"},
      {"802.1P", "Enabled"},
      {"Ethernet Type", "Disabled"}}},
    {"IPv4 TCP alone: the flag rows, an empty mask",
     DetailView::kIpv4,
     kAccess,
     {"3", "1", "3", "255.0.0.0", "", "2", "4", "", "", "1", "", "", "", "2", ""},
     {{"Profile ID", "3"},
      {"Profile Type", "IPv4"},
      {"Owner Type", "ACL"},
      {"VLAN", "Enabled"},
      {"Source IP", "255.0.0.0"},
      {"DSCP", "Disabled"},
      {"TCP", "Enabled"},
      {"TCP FLAGBIT", "Disabled"},
      {"TCP FLAGBITmask", ""}}},
    {"IPv4 TCP with both port masks and flags",
     DetailView::kIpv4,
     kAccess,
     {"3", "2", "2", "", "10.0.0.0", "1", "4", "", "", "4", "", "00FF", "FF00", "1", "18"},
     {{"Profile ID", "3"},
      {"Profile Type", "IPv4"},
      {"Owner Type", "ACL"},
      {"VLAN", "Disabled"},
      {"Destination IP", "10.0.0.0"},
      {"DSCP", "Enabled"},
      {"TCP", "Enabled"},
      {"TCP Source port Mask", "0x00FF"},
      {"TCP Destination port Mask", "0xFF00"},
      {"TCP FLAGBIT", "Enabled"},
      {"TCP FLAGBITmask", "/ack/syn"}}},
    {"IPv4 UDP source mask; ICMP type and code",
     DetailView::kIpv4,
     kAccess,
     {"4", "2", "1", "", "", "2", "5", "", "", "", "3", "0F0F", ""},
     {{"Profile ID", "4"},
      {"Profile Type", "IPv4"},
      {"Owner Type", "ACL"},
      {"VLAN", "Disabled"},
      {"DSCP", "Disabled"},
      {"UDP", "Enabled"},
      {"UDP Source port Mask", "0x0F0F"}}},
    {"IPv4 protocol ID without its option",
     DetailView::kIpv4,
     kAccess,
     {"5", "2", "1", "", "", "2", "6", "", "", "", "", "", "", "", "", "2", "17", "FF"},
     {{"Profile ID", "5"},
      {"Profile Type", "IPv4"},
      {"Owner Type", "ACL"},
      {"VLAN", "Disabled"},
      {"DSCP", "Disabled"},
      {"ProtoIDOption ", "Enabled"}}},
    {"IPv6 class, flow label, both masks",
     DetailView::kIpv6,
     kAccess,
     {"6", "1", "2", "4", "AA", "BB"},
     {{"Profile ID", "6"},
      {"Profile Type", "IPv6"},
      {"Owner Type", "ACL"},
      {"Ipv6 class", "Enabled"},
      {"Ipv6 Flowlabel", "Disabled"},
      {"Source Ipv6 Mask", "0xAA"},
      {"Destination Ipv6 Mask ", "0xBB"}}},
    {"offset form on the modify-profile page: no 0x",
     DetailView::kPacketOffset,
     {.variant = DetailVariant::kModifyProfile},
     {"8", "A1", "A2", "A3", "A4", "A5"},
     {{"Profile ID", "8"},
      {"Profile Type", "Packet content"},
      {"Owner type", "ACL"},
      {"ContMaskOffset0to15", "A1"},
      {"ContMaskOffset16to31", "A2"},
      {"ContMaskOffset32to47", "A3"},
      {"ContMaskOffset48to63", "A4"},
      {"ContMaskOffset64to79", "A5"}}},
    {"offset form on the confirmation page",
     DetailView::kPacketOffset,
     {.variant = DetailVariant::kConfirmation, .accessMode = false},
     {"8", "A1"},
     {{"Profile ID", "8"},
      {"Profile Pype", "Packet content"},
      {"Owner type", "CPU ACL"},
      {"ContMaskOffset0to15", "0xA1"},
      {"ContMaskOffset16to31", "0x"},
      {"ContMaskOffset32to47", "0x"},
      {"ContMaskOffset48to63", "0x"},
      {"ContMaskOffset64to79", "0x"}}},
    {"chunk form: an unused chunk keeps its row, empty",
     DetailView::kPacketChunk,
     kNamed,
     {"9", "1", "3", "0000FFFF", "2", "4", "FF", "", "", "", "", "", "", "", "chunky"},
     {{"Profile ID", "9"},
      {"Profile Type", "Packet Content"},
      {"Owner Type", "ACL"},
      {"ProfileName", "chunky"},
      {"Chunk1:", "Value:3, Mask:0x0000FFFF"},
      {"Chunk2:", ""},
      {"Chunk3:", ""},
      {"Chunk4:", ""}}},
    {"confirmation page: lower-case owner, no name row",
     DetailView::kIpv6,
     {.variant = DetailVariant::kConfirmation, .named = true},
     {"6", "3", "3", "1", "", "", "", "v6"},
     {{"Profile ID", "6"}, {"Profile Type", "IPv6"}, {"Owner type", "ACL"}}},
};

// Runs every table case through ProfileDetailRows; the case name in the trace tells which one
// failed.
TEST(ProfileDetailsTest, RowsOfEveryViewAndVariant) {
  for (const DetailCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileDetailRows(c.view, c.fields, c.context), c.rows);
  }
}

// The view comes from the type text, the model and the mode flag. Packet Content gives the chunk
// view for KVN4620 in the access mode, but the offset view when the flag is false or the model is
// KRT4110. The type text must match exactly: lower-case ipv4 gives no view.
TEST(ProfileDetailsTest, ViewByTypeTextModelAndMode) {
  EXPECT_EQ(DetailViewOf("Packet Content", "KVN4620", true), DetailView::kPacketChunk);
  EXPECT_EQ(DetailViewOf("Packet Content", "KVN4420-10", false), DetailView::kPacketOffset);
  EXPECT_EQ(DetailViewOf("Packet Content", "KRT4110", true), DetailView::kPacketOffset);
  EXPECT_EQ(DetailViewOf("IPv6", "KRT4110", true), DetailView::kIpv6);
  EXPECT_EQ(DetailViewOf("ipv4", "KRT4110", true), std::nullopt);
}

}  // namespace
}  // namespace corvane::tests

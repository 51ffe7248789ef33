// The IPv4 and packet content definition pages' rows: the codes and texts
// an Add stages for each form, the hex masks refused, and the form of
// each model and mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "acl/forms/ipv4_profile_form.h"
#include "acl/forms/packet_profile_form.h"
#include "acl/forms/profile_field_codes.h"

namespace corvane {
namespace {

using Changes = std::map<std::size_t, std::string>;

// The row of a form with nothing checked, with `changes` on top.
StagingRow Ipv4Row(const Changes& changes) {
  // This is the row an Add stages when only the profile ID 5 is filled in. Field 1 (VLAN off) is
  // 2, field 2 (no IP mask) is 1, and field 6 (no protocol) is 1. The other listed fields hold
  // their unchecked codes, and every remaining field stays empty.
  StagingRow row(kIpv4PendingFields);
  row[0] = "5";
  row[1] = "2";
  row[2] = "1";
  row[5] = "2";
  row[6] = "1";
  row[7] = "1";
  row[13] = "2";
  row[14] = "0";
  row[15] = "2";
  row[18] = "4";
  for (const auto& [field, text] : changes)
    row[field] = text;
  return row;
}

// Each case lists only the fields that differ from Ipv4Row's defaults. The mask state field is 4
// for both IP masks, 2 for destination only and 3 for source only, and an unchecked mask's IP text
// is never staged. ICMP's option field runs 1 to 4 for none, type, code and both, and counts only
// when ICMP itself is checked.
TEST(Ipv4ProfileRow, CodesAndTextsByWhatIsChecked) {
  struct Case {
    const char* what;
    std::function<void(Ipv4ProfileForm&)> fill;
    Changes expected;
  };
  const Case cases[] = {
      {"nothing checked", [](Ipv4ProfileForm&) {}, {}},
      {"VLAN, DSCP and both IP masks",
       [](Ipv4ProfileForm& f) {
         f.vlan = f.dscp = f.sourceIpMask = f.destinationIpMask = true;
         f.sourceIp = "255.255.0.0";
         f.destinationIp = "255.255.255.0";
       },
       {{1, "1"}, {2, "4"}, {3, "255.255.0.0"}, {4, "255.255.255.0"}, {5, "1"}}},
      {"destination IP mask only: the source text stays out",
       [](Ipv4ProfileForm& f) {
         f.destinationIpMask = true;
         f.sourceIp = "1.2.3.4";
         f.destinationIp = "255.0.0.0";
       },
       {{2, "2"}, {4, "255.0.0.0"}}},
      {"source IP mask only",
       [](Ipv4ProfileForm& f) {
         f.sourceIpMask = true;
         f.sourceIp = "255.0.0.0";
       },
       {{2, "3"}, {3, "255.0.0.0"}}},
      {"ICMP without options", [](Ipv4ProfileForm& f) { f.icmp = true; }, {{6, "2"}, {7, "1"}}},
      {"ICMP Type only",
       [](Ipv4ProfileForm& f) { f.icmp = f.icmpType = true; },
       {{6, "2"}, {7, "2"}}},
      {"ICMP Code only",
       [](Ipv4ProfileForm& f) { f.icmp = f.icmpCode = true; },
       {{6, "2"}, {7, "3"}}},
      {"ICMP Type and Code",
       [](Ipv4ProfileForm& f) { f.icmp = f.icmpType = f.icmpCode = true; },
       {{6, "2"}, {7, "4"}}},
      {"ICMP options without ICMP count for nothing",
       [](Ipv4ProfileForm& f) { f.icmpType = f.icmpCode = true; },
       {}},
      {"IGMP with its type",
       [](Ipv4ProfileForm& f) { f.igmp = f.igmpType = true; },
       {{6, "3"}, {8, "1"}}},
      {"IGMP without its type", [](Ipv4ProfileForm& f) { f.igmp = true; }, {{6, "3"}, {8, "2"}}},
      {"TCP without port masks", [](Ipv4ProfileForm& f) { f.tcp = true; }, {{6, "4"}, {9, "1"}}},
      {"TCP with both port masks",
       [](Ipv4ProfileForm& f) {
         // Port masks already four digits long are staged as typed, with their case kept; TCP
         // option 4 means both masks are checked.
         f.tcp = f.sourcePortMask = f.destinationPortMask = true;
         f.sourceText = "FFFF";
         f.destinationText = "ff00";
       },
       {{6, "4"}, {9, "4"}, {11, "FFFF"}, {12, "ff00"}}},
      {"TCP with the destination port mask, typed short: the number, four digits",
       [](Ipv4ProfileForm& f) {
         // Only the destination mask is checked, so the option is 2 and the source text 1234 is
         // dropped; FF is left-padded with zeros to 00FF.
         f.tcp = f.destinationPortMask = true;
         f.sourceText = "1234";
         f.destinationText = "FF";
       },
       {{6, "4"}, {9, "2"}, {12, "00FF"}}},
      {"UDP with the source port mask only: TCP and UDP options both 3",
       [](Ipv4ProfileForm& f) {
         // UDP with a source mask sets both the TCP and UDP option fields to 3, and 80 pads to
         // 0080.
         f.udp = f.sourcePortMask = true;
         f.sourceText = "80";
       },
       {{6, "5"}, {9, "3"}, {10, "3"}, {11, "0080"}}},
      {"UDP without port masks", [](Ipv4ProfileForm& f) { f.udp = true; }, {{6, "5"}, {10, "1"}}},
      {"TCP flags URG and SYN",
       [](Ipv4ProfileForm& f) {
         // Flag Bits turns field 13 to 1 and stages the flag text as typed: 34 is URG 32 plus SYN
         // 2.
         f.tcp = f.tcpFlagBits = true;
         f.flagValueText = "34";
       },
       {{6, "4"}, {9, "1"}, {13, "1"}, {14, "34"}}},
      {"a flag value without TCP Flag Bits stays out",
       [](Ipv4ProfileForm& f) {
         f.tcp = true;
         f.flagValueText = "34";
       },
       {{6, "4"}, {9, "1"}}},
      {"protocol ID with a user-defined mask",
       [](Ipv4ProfileForm& f) {
         // User Define pads the destination text to eight digits, so ffff becomes 0000ffff. The
         // wide words are set but not staged, because wideUserMask is off.
         f.protocolIdMask = f.userDefine = true;
         f.sourceText = "17";
         f.destinationText = "ffff";
         f.wideMaskTexts = {"1", "2", "3", "4"};
       },
       {{6, "6"}, {15, "1"}, {16, "17"}, {17, "0000ffff"}}},
      {"protocol ID typed as it is, even when not a number",
       [](Ipv4ProfileForm& f) {
         // Field 16 copies the protocol ID text without checking that it is a number.
         f.protocolIdMask = true;
         f.sourceText = "x1";
       },
       {{6, "6"}, {15, "1"}, {16, "x1"}}},
      {"wide user-defined mask: five words joined",
       [](Ipv4ProfileForm& f) {
         // With the wide mask, field 17 is the destination text followed by the four words, each
         // left-padded to eight digits, and an empty word gives eight zeros. That is 8 + 4 × 8 =
         // 40 digits.
         f.protocolIdMask = f.userDefine = f.wideUserMask = true;
         f.sourceText = "6";
         f.destinationText = "FFFFFFFF";
         f.wideMaskTexts = {"1", "", "ABCDEF01", "f"};
       },
       {{6, "6"}, {15, "1"}, {16, "6"}, {17, "FFFFFFFF0000000100000000ABCDEF010000000f"}}},
      {"User Define kept checked on a TCP profile takes the destination text",
       [](Ipv4ProfileForm& f) {
         // User Define is honoured with TCP as the protocol: FF is staged twice, padded to four
         // digits as a port mask and to eight as a user mask.
         f.tcp = f.destinationPortMask = f.userDefine = true;
         f.destinationText = "FF";
       },
       {{6, "4"}, {9, "2"}, {12, "00FF"}, {17, "000000FF"}}},
      {"name and sub-type name",
       [](Ipv4ProfileForm& f) {
         f.profileName = "web";
         f.subTypeName = "Protocol ID";
       },
       {{19, "web"}, {22, "Protocol ID"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // profileId 5 matches the default row; a refused message of 0 means the row was accepted.
    Ipv4ProfileForm form;
    form.profileId = "5";
    c.fill(form);
    const Ipv4RowOutcome outcome = Ipv4PendingRow(form);
    EXPECT_EQ(outcome.refusedMessage, 0u);
    EXPECT_EQ(outcome.fields, Ipv4Row(c.expected));
  }
}

// A mask's text is checked as hex only while its box is checked. Port masks and user masks each
// have their own refusal message, and 0 means nothing was refused.
TEST(Ipv4ProfileRow, RefusesMasksInUseThatAreNotHex) {
  struct Case {
    const char* what;
    std::function<void(Ipv4ProfileForm&)> fill;
    UINT refused;
  };
  const Case cases[] = {
      {"source port mask",
       [](Ipv4ProfileForm& f) {
         f.sourcePortMask = true;
         f.sourceText = "FG";
       },
       kPortMaskRefusedMessage},
      {"destination port mask of five digits",
       [](Ipv4ProfileForm& f) {
         f.destinationPortMask = true;
         f.destinationText = "FFFFF";
       },
       kPortMaskRefusedMessage},
      {"port mask unchecked: its text is not looked at",
       [](Ipv4ProfileForm& f) { f.sourceText = "?"; }, 0},
      {"user-defined mask",
       [](Ipv4ProfileForm& f) {
         f.userDefine = true;
         f.destinationText = "0x1F";
       },
       kUserMaskRefusedMessage},
      {"a wide word",
       [](Ipv4ProfileForm& f) {
         // The wide words are checked only when the wide mask is on; a space inside one refuses
         // the row.
         f.userDefine = f.wideUserMask = true;
         f.wideMaskTexts = {"", "", "", "12 4"};
       },
       kUserMaskRefusedMessage},
      {"the wide words of a model that does not take them",
       [](Ipv4ProfileForm& f) {
         // Without wideUserMask the words are not looked at, so zz passes.
         f.userDefine = true;
         f.wideMaskTexts = {"", "", "", "zz"};
       },
       0},
      {"a protocol ID is a number, checked when written",
       [](Ipv4ProfileForm& f) {
         f.protocolIdMask = true;
         f.sourceText = "FG";
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ipv4ProfileForm form;
    c.fill(form);
    EXPECT_EQ(Ipv4PendingRow(form).refusedMessage, c.refused);
  }
}

// Model names match exactly, so lower-case krt4110 and KVN4620 get all three flags off. In the
// access mode, KVN4520 hides the option boxes and disables VLAN, while KRT4110 only hides the
// boxes. The CPU mode clears both flags for those models. KRT4210 in the access mode and KRT4310
// in the CPU mode take the wide user mask.
TEST(Ipv4ProfileLayout, ModelsAndSubTypes) {
  struct Case {
    AclMode mode;
    const char* model;
    bool hideOptionBoxes;
    bool vlanDisabled;
    bool wideUserMask;
  };
  const Case cases[] = {
      {AclMode::kAccess, "KVN4520", true, true, false},
      {AclMode::kAccess, "KRT4110", true, false, false},
      {AclMode::kCpu, "KVN4520", false, false, false},
      {AclMode::kCpu, "KRT4110", false, false, false},
      {AclMode::kAccess, "KRT4210", false, false, true},
      {AclMode::kCpu, "KRT4310", false, false, true},
      {AclMode::kAccess, "krt4110", false, false, false},
      {AclMode::kAccess, "KVN4620", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const Ipv4ModelControls controls = Ipv4ModelControlsOf(c.mode, c.model);
    EXPECT_EQ(controls.hideOptionBoxes, c.hideOptionBoxes);
    EXPECT_EQ(controls.vlanDisabled, c.vlanDisabled);
    EXPECT_EQ(controls.wideUserMask, c.wideUserMask);
  }
  // Each sub-type is found by its code and by its name; no control is both
  // shown and hidden.
  for (const int code : {3, 4, 5, 6, 7}) {
    const Ipv4SubTypeLayout* layout = FindIpv4SubType(code);
    ASSERT_NE(layout, nullptr) << code;
    EXPECT_EQ(FindIpv4SubType(layout->name), layout);
    for (const int id : layout->shown) {
      EXPECT_EQ(std::count(layout->hidden.begin(), layout->hidden.end(), id), 0)
          << layout->name << " " << id;
    }
  }
  // Lookups return null when nothing matches, by code or by name.
  EXPECT_EQ(FindIpv4SubType(2), nullptr);
  EXPECT_EQ(FindIpv4SubType("ProtocolID"), nullptr);
}

// The chunk form is given to KVN4620, KRT4220 and KVN4420-10 in the access mode. The CPU mode,
// KRT4110, KRT4210 and a lower-case name give the offset form.
TEST(PacketProfileRow, ChunkAndOffsetFormsByModelAndMode) {
  struct Case {
    AclMode mode;
    const char* model;
    PacketForm form;
  };
  const Case cases[] = {
      {AclMode::kAccess, "KVN4620", PacketForm::kChunk},
      {AclMode::kCpu, "KVN4620", PacketForm::kOffset},
      {AclMode::kAccess, "KRT4220", PacketForm::kChunk},
      {AclMode::kAccess, "KVN4420-10", PacketForm::kChunk},
      {AclMode::kAccess, "KRT4110", PacketForm::kOffset},
      {AclMode::kAccess, "KRT4210", PacketForm::kOffset},
      {AclMode::kAccess, "kvn4620", PacketForm::kOffset},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PacketFormOf(c.mode, c.model), c.form) << c.model;
}

// Chunk rows have 15 fields: the ID, then for each of four chunks its flag 1, its number as typed
// and its first mask word padded to eight digits, then 4 and the name. Offset rows have 7 fields:
// the ID, five 32-digit windows of four padded words joined, then 4. Unchecked chunks and windows
// stay empty.
TEST(PacketProfileRow, StagedFieldsOfEachForm) {
  const std::string zeros(32, '0');
  struct Case {
    const char* what;
    PacketForm shape;
    std::function<void(PacketProfileForm&)> fill;
    StagingRow expected;
  };
  const Case cases[] = {
      {"chunks 1 and 3",
       PacketForm::kChunk,
       [](PacketProfileForm& f) {
         f.checked = {true, false, true, false, false};
         f.chunkNumbers = {"2", "9", "31", "4"};
         f.maskWords[0] = {"FFFF0000", "1", "2", "3"};
         f.maskWords[2] = {"ff", "", "", ""};
       },
       {"5", "1", "2", "FFFF0000", "", "", "", "1", "31", "000000ff", "", "", "", "4", "web"}},
      {"chunk 4's number and mask, a chunk number as typed",
       PacketForm::kChunk,
       [](PacketProfileForm& f) {
         // The fifth box has no chunk in this form, so its zz is neither checked nor staged. Chunk
         // 4's second word zz is ignored too.
         f.checked = {false, false, false, true, true};
         f.chunkNumbers = {"", "", "", "x"};
         f.maskWords[3] = {"ABCDEF01", "zz", "", ""};
         f.maskWords[4] = {"zz", "", "", ""};
       },
       {"5", "", "", "", "", "", "", "", "", "", "1", "x", "ABCDEF01", "4", "web"}},
      {"offset 0-15 with the default words",
       PacketForm::kOffset,
       [](PacketProfileForm& f) {
         f.checked = {true, false, false, false, false};
         f.maskWords[0].fill(std::string(kBlankMaskWord));
       },
       {"5", std::string(32, '0'), "", "", "", "", "4"}},
      {"offset 16-31 and 64-79, short words padded in place",
       PacketForm::kOffset,
       [](PacketProfileForm& f) {
         // Worked example: FF, empty, 0000ffff and 1 become 000000FF, 00000000, 0000ffff and
         // 00000001, with case kept. Window 3 is unchecked, so its zz is not refused.
         f.checked = {false, true, false, false, true};
         f.maskWords[1] = {"FF", "", "0000ffff", "1"};
         f.maskWords[4] = {"12345678", "9ABCDEF0", "0", "00000000"};
         f.maskWords[2] = {"zz", "", "", ""};
       },
       {"5", "", "000000FF000000000000ffff00000001", "", "", "123456789ABCDEF00000000000000000",
        "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacketProfileForm form;
    form.profileId = "5";
    form.profileName = "web";
    c.fill(form);
    const PacketRowOutcome outcome = PacketPendingRow(c.shape, form);
    EXPECT_EQ(outcome.refusedMessage, 0u);
    EXPECT_EQ(outcome.fields, c.expected);
  }
}

// One bad word in a checked row refuses the Add: a non-hex digit, nine digits or a sign. In the
// chunk form only the first word of a row is looked at.
TEST(PacketProfileRow, RefusesMaskWordsInUseThatAreNotHex) {
  struct Case {
    PacketForm shape;
    std::size_t row;
    std::size_t word;
    const char* text;
    UINT refused;
  };
  const Case cases[] = {
      {PacketForm::kOffset, 0, 3, "0000000G", kPacketMaskRefusedMessage},
      {PacketForm::kOffset, 4, 0, "123456789", kPacketMaskRefusedMessage},
      {PacketForm::kChunk, 1, 0, "-1", kPacketMaskRefusedMessage},
      // A chunk's other words are hidden and not staged.
      {PacketForm::kChunk, 1, 1, "-1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PacketProfileForm form;
    form.checked[c.row] = true;
    form.maskWords[c.row][c.word] = c.text;
    EXPECT_EQ(PacketPendingRow(c.shape, form).refusedMessage, c.refused);
  }
}

// A pending row's mask state shows again as the boxes it was made from; a
// text that is no mask state checks neither box.
TEST(MaskStateCodes, EachCodeReadsBackAsItsMasks) {
  // Encodes each of the four pairs of box states and reads the code back.
  for (const bool source : {false, true}) {
    for (const bool destination : {false, true}) {
      const MaskState read = MaskStateOf(MaskStateCode(source, destination));
      EXPECT_EQ(read.source, source) << source << destination;
      EXPECT_EQ(read.destination, destination) << source << destination;
    }
  }
  // Reading matches whole texts: empty, 0, 5, 34 and a 4 with a space on either side each check
  // neither box.
  for (const std::string_view other : {"", "0", "5", "34", " 4", "4 "}) {
    const MaskState read = MaskStateOf(other);
    EXPECT_FALSE(read.source) << '"' << other << '"';
    EXPECT_FALSE(read.destination) << '"' << other << '"';
  }
}

}  // namespace
}  // namespace corvane

/*
 * Holds the per-sub-type control lists of the IPv4 definition page and turns a filled form into a
 * pending staging row. Sub-types are found by number or by the caption name the row carries. The
 * model's traits decide which option boxes hide and how wide the user mask is. Ipv4PendingRow
 * checks every mask before building anything and refuses the whole form at the first bad one.
 */
#include "acl/forms/ipv4_profile_form.h"

#include "acl/forms/hex_mask_word.h"
#include "acl/forms/profile_field_codes.h"
#include "acl/models/model_traits.h"

namespace corvane {
namespace {

using namespace ipv4_ids;

// These are the dialog 211 control IDs that each sub-type shows and hides. TCP alone captions
// kTcpGroup and hides kSubTypeGroup; every other sub-type does the reverse.
constexpr int kIcmpShown[] = {255, 256, 257, kSubTypeGroup};
constexpr int kIcmpHidden[] = {258, 259, 260, 261, 262, 263, 264, 265, 266, 267,
                               268, 269, 270, 271, 272, 273, 283, 284, 353, kTcpGroup};
constexpr int kIgmpShown[] = {258, 259, kSubTypeGroup};
constexpr int kIgmpHidden[] = {255, 256, 257, 260, 261, 262, 263, 264, 265, 266,      267,
                               268, 269, 270, 271, 272, 273, 283, 284, 353, kTcpGroup};
constexpr int kTcpShown[] = {260, 261, 262, 263, 264, 265, 266,      267,
                             268, 269, 270, 283, 284, 353, kTcpGroup};
constexpr int kTcpHidden[] = {255, 256, 257, 258, 259, 271, 272, 273, kSubTypeGroup};
constexpr int kUdpShown[] = {271, 261, 262, 283, 284, kSubTypeGroup};
constexpr int kUdpHidden[] = {255, 256, 257, 258, 259, 260, 263, 264, 265,
                              266, 267, 268, 269, 270, 353, 272, 273, kTcpGroup};
constexpr int kProtocolIdShown[] = {272, 273, 283, 284, kSubTypeGroup};
constexpr int kProtocolIdHidden[] = {255, 256, 257, 258, 259, 260, 261, 262, 263,      264,
                                     265, 266, 267, 268, 269, 270, 271, 353, kTcpGroup};

// Edit limits are 4 and 4 for TCP and UDP, and 4 and 8 for Protocol ID (the ID and one user mask
// word). ICMP and IGMP use 0, which keeps the current limit.
constexpr Ipv4SubTypeLayout kSubTypes[] = {
    {kIcmpSubType, "ICMP", kSubTypeGroup, kIcmpShown, kIcmpHidden, 0, 0},
    {kIgmpSubType, "IGMP", kSubTypeGroup, kIgmpShown, kIgmpHidden, 0, 0},
    {kTcpSubType, "TCP", kTcpGroup, kTcpShown, kTcpHidden, 4, 4},
    {kUdpSubType, "UDP", kSubTypeGroup, kUdpShown, kUdpHidden, 4, 4},
    {kProtocolIdSubType, "Protocol ID", kSubTypeGroup, kProtocolIdShown, kProtocolIdHidden, 4, 8},
};

}  // namespace

const Ipv4SubTypeLayout* FindIpv4SubType(int subType) {
  for (const Ipv4SubTypeLayout& layout : kSubTypes) {
    if (layout.subType == subType)
      return &layout;
  }
  return nullptr;
}

// The name must match the caption exactly, as field 22 of a pending row stores it; any other case
// or spelling gives null.
const Ipv4SubTypeLayout* FindIpv4SubType(std::string_view name) {
  for (const Ipv4SubTypeLayout& layout : kSubTypes) {
    if (layout.name == name)
      return &layout;
  }
  return nullptr;
}

Ipv4ModelControls Ipv4ModelControlsOf(AclMode mode, std::string_view model) {
  Ipv4ModelControls controls;
  // The columns the model's access IPv4 profile table lacks.
  const ModelTraits& traits = TraitsOf(model);
  // Option boxes hide, and VLAN may be disabled, only in access mode. The wide user mask follows
  // the model in either mode.
  if (mode == AclMode::kAccess && traits.lacksIpv4Options) {
    controls.hideOptionBoxes = true;
    controls.vlanDisabled = traits.lacksIpv4Vlan;
  }
  controls.wideUserMask = traits.protocolMask20;
  return controls;
}

Ipv4RowOutcome Ipv4PendingRow(const Ipv4ProfileForm& form) {
  const bool portMasks = form.sourcePortMask || form.destinationPortMask;
  // An unchecked port mask is checked as empty text, which pads to "0000" and cannot refuse. So
  // only a checked mask that is not hex, or is longer than 4 digits, refuses the form.
  const auto sourcePort = HexMaskWord(form.sourcePortMask ? form.sourceText : "", kPortMaskDigits);
  const auto destinationPort =
      HexMaskWord(form.destinationPortMask ? form.destinationText : "", kPortMaskDigits);
  if (!sourcePort || !destinationPort)
    return {.refusedMessage = kPortMaskRefusedMessage};
  std::string userMask;
  if (form.userDefine) {
    // Edit 284 is always the first user mask word. A wide mask adds the four extra edits, giving
    // five 8-digit words (40 digits, 20 bytes); otherwise there is one word, so "FF" alone stages
    // as "000000FF".
    std::array<const std::string*, 5> words = {&form.destinationText};
    const std::size_t count = form.wideUserMask ? words.size() : 1;
    for (std::size_t w = 1; w < count; ++w)
      words[w] = &form.wideMaskTexts[w - 1];
    for (std::size_t w = 0; w < count; ++w) {
      const auto word = HexMaskWord(*words[w], kUserMaskWordDigits);
      if (!word)
        return {.refusedMessage = kUserMaskRefusedMessage};
      userMask += *word;
    }
  }

  StagingRow f(kIpv4PendingFields);
  f[0] = form.profileId;
  f[1] = OnOffCode(form.vlan);
  f[5] = OnOffCode(form.dscp);
  f[2] = MaskStateCode(form.sourceIpMask, form.destinationIpMask);
  if (form.sourceIpMask)
    f[3] = form.sourceIp;
  if (form.destinationIpMask)
    f[4] = form.destinationIp;

  // Field 6 is the protocol code and is "1" when none is checked. Each later checked protocol
  // overwrites it, so with several checked the order ICMP, IGMP, TCP, UDP, protocol ID decides,
  // and the last one wins.
  f[6] = form.icmp ? "2" : "1";
  f[7] = form.icmp ? MaskStateCode(form.icmpCode, form.icmpType) : "1";
  if (form.igmp) {
    f[6] = "3";
    f[8] = OnOffCode(form.igmpType);
  }
  // The port masks go in whichever protocol is checked; their state goes
  // into the TCP option (and, for UDP, into the UDP option as well).
  if (form.tcp) {
    f[6] = "4";
    f[9] = "1";
  }
  if (form.sourcePortMask)
    f[11] = *sourcePort;
  if (form.destinationPortMask)
    f[12] = *destinationPort;
  if (portMasks)
    f[9] = MaskStateCode(form.sourcePortMask, form.destinationPortMask);
  f[13] = OnOffCode(form.tcpFlagBits);
  f[14] = form.tcpFlagBits ? form.flagValueText : "0";
  if (form.udp) {
    f[6] = "5";
    f[10] = portMasks ? MaskStateCode(form.sourcePortMask, form.destinationPortMask) : "1";
  }
  if (form.protocolIdMask) {
    f[6] = "6";
    // Edit 283 doubles as the protocol ID, which is staged as typed, with no hex check.
    f[16] = form.sourceText;
  }
  f[15] = OnOffCode(form.protocolIdMask);
  if (form.userDefine)
    f[17] = userMask;
  f[18] = "4";
  f[19] = form.profileName;
  f[22] = form.subTypeName;
  return {.fields = std::move(f)};
}

}  // namespace corvane

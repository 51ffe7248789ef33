// The IPv4 profile definition page's rules as data and pure functions: the
// controls each IPv4 sub-type shows, what the model changes, the TCP flag
// values, and the pending row an Add makes of the form.
//
// Any thread: constant data and pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "acl/models/profile_tables.h"
#include "acl/staging/staging_files.h"
#include "platform/base/types.h"

namespace corvane {

// Controls of dialog 211 (several share a place: they belong to different
// sub-types and are never shown together).
namespace ipv4_ids {
inline constexpr int kFilteringGroup = 318;
inline constexpr int kVlanBox = 280;
inline constexpr int kDscpBox = 250;
inline constexpr int kSourceIpBox = 251;
inline constexpr int kDestinationIpBox = 253;
inline constexpr int kSourceIp = 281;
inline constexpr int kDestinationIp = 282;
inline constexpr int kSubTypeGroup = 232;
inline constexpr int kTcpGroup = 234;
inline constexpr int kIcmpBox = 255;
inline constexpr int kIcmpTypeBox = 256;
inline constexpr int kIcmpCodeBox = 257;
inline constexpr int kIgmpBox = 258;
inline constexpr int kIgmpTypeBox = 259;
inline constexpr int kTcpBox = 260;
inline constexpr int kSourcePortBox = 261;
inline constexpr int kDestinationPortBox = 262;
inline constexpr int kTcpFlagsBox = 263;
inline constexpr int kCheckAllBox = 264;
inline constexpr int kUdpBox = 271;
inline constexpr int kProtocolIdBox = 272;
inline constexpr int kUserDefineBox = 273;
// Source port mask, or the protocol ID.
inline constexpr int kSourceEdit = 283;
// Destination port mask, or the user-defined mask.
inline constexpr int kDestinationEdit = 284;
inline constexpr int kFlagValueEdit = 353;
// Four more words of the user-defined mask (models that take 20 bytes).
inline constexpr std::array<int, 4> kWideMaskEdits = {392, 393, 394, 395};
inline constexpr int kAddButton = 205;
inline constexpr int kDeleteButton = 352;
inline constexpr int kPendingList = 210;
}  // namespace ipv4_ids

// ACLWizardState::m_nProfileSubType of an IPv4 profile.
enum Ipv4SubType : int {
  kIcmpSubType = 3,
  kIgmpSubType = 4,
  kTcpSubType = 5,
  kUdpSubType = 6,
  kProtocolIdSubType = 7,
};

// What one sub-type shows. The sub-type name is the caption of its group
// box and goes into the pending row (field 22), by which a clicked row
// finds its sub-type again.
struct Ipv4SubTypeLayout {
  int subType;
  std::string_view name;
  int captionGroup;
  std::span<const int> shown;
  std::span<const int> hidden;
  int sourceEditLimit;       // characters of edit 283; 0 leaves the limit
  int destinationEditLimit;  // of edit 284
};

// The layout of `subType`, or of the sub-type named `name` (exactly);
// null for any other value.
[[nodiscard]] const Ipv4SubTypeLayout* FindIpv4SubType(int subType);
[[nodiscard]] const Ipv4SubTypeLayout* FindIpv4SubType(std::string_view name);

// What the first chosen switch's model changes on the page.
struct Ipv4ModelControls {
  bool hideOptionBoxes = false;  // ICMP Type, ICMP Code, IGMP Type hidden
  bool vlanDisabled = false;
  // The user-defined mask is five words (edits 284 and 392-395), sent as 20
  // bytes.
  bool wideUserMask = false;
};
[[nodiscard]] Ipv4ModelControls Ipv4ModelControlsOf(AclMode mode, std::string_view model);

struct TcpFlag {
  int box;
  std::string_view name;
  int value;
};
inline constexpr std::array<TcpFlag, 6> kTcpFlags = {{
    {265, "URG", 32},
    {266, "ACK", 16},
    {267, "PSH", 8},
    {268, "RST", 4},
    {269, "SYN", 2},
    {270, "FIN", 1},
}};
// The value of every flag checked ("Check All").
inline constexpr int kAllTcpFlags = 63;

// What the form holds when the user presses Add: check states and texts as
// shown (texts as typed), and the profile chosen on the add-profile page.
struct Ipv4ProfileForm {
  std::string profileId;
  std::string profileName;
  std::string subTypeName;
  bool vlan = false;
  bool dscp = false;
  bool sourceIpMask = false;
  bool destinationIpMask = false;
  std::string sourceIp;  // dotted, as the address control gives it
  std::string destinationIp;
  bool icmp = false;
  bool icmpType = false;
  bool icmpCode = false;
  bool igmp = false;
  bool igmpType = false;
  bool tcp = false;
  bool udp = false;
  bool sourcePortMask = false;
  bool destinationPortMask = false;
  std::string sourceText;       // edit 283
  std::string destinationText;  // edit 284
  bool tcpFlagBits = false;
  std::string flagValueText;  // the sum of the checked flags, in decimal
  bool protocolIdMask = false;
  bool userDefine = false;
  std::array<std::string, 4> wideMaskTexts;  // edits 392-395
  bool wideUserMask = false;
};

// Fields of a pending IPv4 row; the staging file holds the first 22 (the
// last is the sub-type name).
inline constexpr std::size_t kIpv4PendingFields = 23;
// Hex digits of a port mask and of one word of the user-defined mask.
inline constexpr std::size_t kPortMaskDigits = 4;
inline constexpr std::size_t kUserMaskWordDigits = 8;

// "A port mask is up to 4 hex digits (0-FFFF)."
inline constexpr UINT kPortMaskRefusedMessage = 906;
// "The user-defined mask is up to 8 hex digits in each box (0-FFFFFFFF)."
inline constexpr UINT kUserMaskRefusedMessage = 907;

// The row an Add appends, or the message that refuses the form.
struct Ipv4RowOutcome {
  StagingRow fields;        // kIpv4PendingFields, when refusedMessage is 0
  UINT refusedMessage = 0;  // a mask in use that is not hex
};

// The pending row of `form`: the codes of the check states, the texts that
// the checked boxes put in, the row status "4", the name and the sub-type
// name. The masks in use must be hex: each is staged with its field's
// digits (HexMaskWord). Other texts go in as typed.
[[nodiscard]] Ipv4RowOutcome Ipv4PendingRow(const Ipv4ProfileForm& form);

}  // namespace corvane

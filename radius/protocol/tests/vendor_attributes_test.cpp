// The vendor-specific attributes of an Access-Accept, by profile values.
#include <gtest/gtest.h>

#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

// Every integer 65535 and every text "65535" are the values left out of an accept, so a case's
// expected bytes hold only what its change sets.
const UserProfile kNothing{65535, 65535, 65535, 65535, "65535", "65535", "65535", "65535"};

// The attributes after the header of the PAP accept for a profile.
Bytes AcceptAttributes(const UserProfile& profile) {
  ServerHarness h;
  h.db->AddUser("alice", "pw", profile);
  const Bytes request = RequestBuilder().UserName("alice").Password("pw", kSecret).Build();
  const Bytes reply = h.Send(request);
  // Anything but a verified Access-Accept (code 2) yields the single byte 0xEE, which matches no
  // expected list; otherwise the 20-byte header (code, identifier, length, authenticator) is
  // dropped.
  if (!VerifyReply(reply, AuthenticatorOf(request), kSecret) || reply[0] != 2)
    return {0xEE};
  return Bytes(reply.begin() + 20, reply.end());
}

struct VendorCase {
  std::string name;
  std::function<void(UserProfile&)> change;
  Bytes attributes;
};

// Each attribute is type 26, its length, vendor id 171 in four bytes, sub-type, sub-length (data +
// 2) and data; user level 3 gives length 2 + 4 + 2 + 4 = 12. Ingress 0x10002 keeps its low 16
// bits, 2, and -2 becomes 0xFFFE.
const VendorCase kCases[] = {
    {"NothingToSend", [](UserProfile&) {}, {}},
    {"UserLevelThree",
     [](UserProfile& p) { p.user_level = 3; },
     {26, 12, 0, 0, 0, 171, 1, 6, 0, 0, 0, 3}},
    {"VlanNameOfThreeCharacters",
     [](UserProfile& p) { p.vlan_name = "abc"; },
     {26, 11, 0, 0, 0, 171, 10, 5, 'a', 'b', 'c'}},
    {"IngressAbove65535SendsItsLow16Bits",
     [](UserProfile& p) { p.ingress_bandwidth = 0x10002; },
     {26, 12, 0, 0, 0, 171, 2, 6, 0, 0, 0, 2}},
    {"IngressWithLow16BitsAllOnesIsSent",
     [](UserProfile& p) { p.ingress_bandwidth = 0x1FFFF; },
     {26, 12, 0, 0, 0, 171, 2, 6, 0, 0, 0xFF, 0xFF}},
    {"EmptyVlanIdIsSentEmpty",
     [](UserProfile& p) { p.vlan_id = ""; },
     {26, 8, 0, 0, 0, 171, 11, 2}},
    {"NegativePriorityIsItsLow16Bits",
     [](UserProfile& p) { p.priority_8021 = -2; },
     {26, 12, 0, 0, 0, 171, 4, 6, 0, 0, 0xFF, 0xFE}},
    {"AllInTheirFixedOrder",
     [](UserProfile& p) { p = UserProfile{1, 2, 3, 4, "n", "i", "P", "R"}; },
     {26, 12, 0, 0, 0, 171, 4,  6, 0,   0, 0, 4,  // priority
      26, 12, 0, 0, 0, 171, 2,  6, 0,   0, 0, 2,  // ingress
      26, 12, 0, 0, 0, 171, 3,  6, 0,   0, 0, 3,  // egress
      26, 12, 0, 0, 0, 171, 1,  6, 0,   0, 0, 1,  // user level
      26, 9,  0, 0, 0, 171, 10, 3, 'n',           // VLAN name
      26, 9,  0, 0, 0, 171, 11, 3, 'i',           // VLAN id
      26, 9,  0, 0, 0, 171, 13, 3, 'R',           // ACL rule
      26, 9,  0, 0, 0, 171, 12, 3, 'P'}},         // ACL profile
};

class VendorAttributes : public ::testing::TestWithParam<VendorCase> {};

TEST_P(VendorAttributes, AreLaidAsTheProfileSays) {
  UserProfile profile = kNothing;
  GetParam().change(profile);
  // Comparing hex text shows the differing bytes when a case fails.
  EXPECT_EQ(ToHex(AcceptAttributes(profile)), ToHex(GetParam().attributes));
}

INSTANTIATE_TEST_SUITE_P(Profiles, VendorAttributes, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

TEST(VendorAttributes, OverlongProfileTextsAreCutToTheirFields) {
  UserProfile profile = kNothing;
  profile.vlan_name = std::string(40, 'v');  // field holds 31
  profile.acl_rule = std::string(200, 'r');  // field holds 127
  const Bytes attributes = AcceptAttributes(profile);
  // Only the two changed texts are sent, in their fixed order, each with 8 header bytes: the VLAN
  // name attribute takes 39 bytes, so the ACL rule's length byte sits at offset 40.
  ASSERT_EQ(attributes.size(), (31u + 8) + (127u + 8));
  EXPECT_EQ(attributes[1], 31 + 8);
  EXPECT_EQ(attributes[39 + 1], 127 + 8);
}

}  // namespace
}  // namespace ixtora::tests

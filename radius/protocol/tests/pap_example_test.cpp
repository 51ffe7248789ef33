// The PAP example of RFC 2865 section 7.1, byte for byte.
#include <gtest/gtest.h>

#include "radius/protocol/authenticators.h"
#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

// User "nemo" with password "arctangent", secret "xyzzy5461", from NAS
// 192.168.1.16 port 3.
const Bytes kRfcRequest = FromHex(
    "01000038 0f403f9473978057bd83d5cb98f4227a 01066e656d6f"
    "02120dbe708d93d413ce3196e43f782a0aee 0406c0a80110 050600000003");

TEST(PapExample, HidesArctangentAsTheRfcShows) {
  const Authenticator ra = AuthenticatorOf(kRfcRequest);
  EXPECT_EQ(ToHex(HidePassword(ToBytes("arctangent"), ToBytes(kSecret), ra)),
            "0dbe708d93d413ce3196e43f782a0aee");
}

TEST(PapExample, ResponseAuthenticatorOfTheRfcAcceptVerifies) {
  // The RFC's Access-Accept, with the Request Authenticator in place of its
  // Response Authenticator, hashes to the Response Authenticator it shows.
  const Bytes accept =
      FromHex("02000026 0f403f9473978057bd83d5cb98f4227a 0606000000010f06000000000e06c0a80103");
  EXPECT_EQ(ToHex(ResponseAuthenticator(accept, ToBytes(kSecret))),
            "86fe220e7624ba2a1005f6bf9b55e0b2");
}

TEST(PapExample, RightPasswordIsAcceptedWithoutAttributesForAnEmptyProfile) {
  ServerHarness h;
  UserProfile none{65535, 65535, 65535, 65535, "65535", "65535", "65535", "65535"};
  h.db->AddUser("nemo", "arctangent", none);
  EXPECT_EQ(ToHex(h.Send(kRfcRequest)), "020000149ef2e97b4e94755c8f16b6394f6e0595");
}

TEST(PapExample, WrongPasswordGetsTheExactReject) {
  ServerHarness h;
  h.db->AddUser("nemo", "arctangenT");
  EXPECT_EQ(ToHex(h.Send(kRfcRequest)), "03000014072453aba835418a6fe17de435de3db1");
}

}  // namespace
}  // namespace ixtora::tests

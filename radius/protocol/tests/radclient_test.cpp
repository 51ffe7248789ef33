// radclient (freeradius-utils) against the server on loopback: PAP with the
// vendor attributes. radclient checks the Response Authenticator itself: a
// reply that fails the check is reported as "...packet from home server ...
// with invalid Response Authenticator" and never as "Received ... Id".
#include <gtest/gtest.h>

#include "radius/protocol/tests/listening_server.h"
#include "radius/protocol/tests/peer_process.h"

namespace ixtora::tests {
namespace {

// The standard attributes, and names of our own for the vendor-171
// sub-attributes so that radclient prints them decoded.
constexpr const char* kDictionary = R"(
$INCLUDE /usr/share/freeradius/dictionary.rfc2865
$INCLUDE /usr/share/freeradius/dictionary.rfc2869
VENDOR Orvex-Switch 171
BEGIN-VENDOR Orvex-Switch
ATTRIBUTE Orvex-User-Level 1 integer
ATTRIBUTE Orvex-Ingress-Bandwidth 2 integer
ATTRIBUTE Orvex-Egress-Bandwidth 3 integer
ATTRIBUTE Orvex-Priority-8021 4 integer
ATTRIBUTE Orvex-VLAN-Name 10 string
ATTRIBUTE Orvex-VLAN-Id 11 string
ATTRIBUTE Orvex-ACL-Profile 12 string
ATTRIBUTE Orvex-ACL-Rule 13 string
END-VENDOR Orvex-Switch
)";

class Radclient : public ListeningServerTest {
 protected:
  PeerResult Authenticate(const std::string& user, const std::string& password) {
    const std::string dictionary_dir = dir_.Path();
    dir_.Write("dictionary", kDictionary);
    const std::string request = dir_.Write(
        "request", "User-Name = \"" + user + "\"\nUser-Password = \"" + password + "\"\n");
    return RunPeer("radclient", {"-D", dictionary_dir, "-x", "-r", "1", "-t", "3", "-f", request,
                                 Address(), "auth", kPeerSecret});
  }
  TempDir dir_;
};

TEST_F(Radclient, RightPasswordIsAcceptedWithTheVendorAttributes) {
  const PeerResult result = Authenticate("alice", "wonderland");
  ASSERT_TRUE(result.started) << "radclient is not installed (scripts/install-deps.sh)";
  EXPECT_EQ(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("Received Access-Accept Id"), std::string::npos) << result.output;
  for (const char* expected : {"Orvex-Priority-8021 = 5", "Orvex-Ingress-Bandwidth = 1000",
                               "Orvex-Egress-Bandwidth = 2000", "Orvex-User-Level = 3",
                               "Orvex-VLAN-Name = \"staff\"", "Orvex-VLAN-Id = \"10\"",
                               "Orvex-ACL-Rule = \"rule-1\"", "Orvex-ACL-Profile = \"prof-1\""}) {
    EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
  }
  ASSERT_EQ(db_->log().size(), 1u);
  EXPECT_EQ(db_->log()[0].content, "Accept with pwd");
  EXPECT_EQ(db_->log()[0].nas_ip_address, "127.0.0.1");
}

TEST_F(Radclient, WrongPasswordIsRejected) {
  const PeerResult result = Authenticate("alice", "not-wonderland");
  ASSERT_TRUE(result.started) << "radclient is not installed (scripts/install-deps.sh)";
  EXPECT_NE(result.output.find("Received Access-Reject Id"), std::string::npos) << result.output;
  ASSERT_EQ(db_->log().size(), 1u);
  EXPECT_EQ(db_->log()[0].content, "Reject with pwd");
}

}  // namespace
}  // namespace ixtora::tests

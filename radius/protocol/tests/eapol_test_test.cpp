// eapol_test (wpa_supplicant's EAP test client) against the server on
// loopback: EAP-MD5 logins, including two at once from two NAS addresses.
#include <gtest/gtest.h>

#include "radius/protocol/tests/listening_server.h"
#include "radius/protocol/tests/peer_process.h"

namespace ixtora::tests {
namespace {

class EapolTest : public ListeningServerTest {
 protected:
  std::vector<std::string> Arguments(const std::string& user, const std::string& password,
                                     const std::string& nas_address) {
    const std::string config =
        dir_.Write(user + "-" + nas_address + ".conf",
                   "network={\n  key_mgmt=IEEE8021X\n  eap=MD5\n  identity=\"" + user +
                       "\"\n  password=\"" + password + "\"\n  eapol_flags=0\n}\n");
    // -n: EAP-MD5 derives no keys; -A: the NAS address the request comes from.
    return {"-n",        "-c", config,      "-a", "127.0.0.1", "-p", Port(), "-s",
            kPeerSecret, "-A", nas_address, "-t", "10",        "-r", "0"};
  }
  TempDir dir_;
};

bool Succeeded(const PeerResult& r) {
  return r.exit_code == 0 && r.output.find("SUCCESS") != std::string::npos;
}

TEST_F(EapolTest, RightPasswordSucceeds) {
  const PeerResult result = RunPeer("eapol_test", Arguments("alice", "wonderland", "127.0.0.2"));
  ASSERT_TRUE(result.started) << "eapol_test is not installed (scripts/install-deps.sh)";
  EXPECT_TRUE(Succeeded(result)) << result.output;
  const auto log = db_->log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].content, "Challenge");
  EXPECT_EQ(log[1].content, "Challenge Success");
}

TEST_F(EapolTest, WrongPasswordFails) {
  const PeerResult result =
      RunPeer("eapol_test", Arguments("alice", "not-wonderland", "127.0.0.2"));
  ASSERT_TRUE(result.started) << "eapol_test is not installed (scripts/install-deps.sh)";
  EXPECT_NE(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("FAILURE"), std::string::npos) << result.output;
  const auto log = db_->log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].content, "Reject Challenge");
}

TEST_F(EapolTest, TwoLoginsAtOnceFromTwoNasAddressesBothSucceed) {
  // Both clients run at the same time, so their identity and response
  // requests interleave at the server.
  const RunningPeer first = StartPeer("eapol_test", Arguments("alice", "wonderland", "127.0.0.2"));
  const RunningPeer second = StartPeer("eapol_test", Arguments("bob", "builder", "127.0.0.3"));
  const PeerResult a = WaitPeer(first);
  const PeerResult b = WaitPeer(second);
  ASSERT_TRUE(a.started && b.started) << "eapol_test is not installed (scripts/install-deps.sh)";
  EXPECT_TRUE(Succeeded(a)) << a.output;
  EXPECT_TRUE(Succeeded(b)) << b.output;
}

}  // namespace
}  // namespace ixtora::tests

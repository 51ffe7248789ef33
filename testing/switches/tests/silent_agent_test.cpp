// The silent agent and the choice of a port for switches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "testing/switches/simulated_switch.h"
#include "testing/switches/tests/snmp_tools.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
namespace {

using ::testing::HasSubstr;

constexpr auto kAddress = "127.0.0.4";
constexpr auto kCountLimit = std::chrono::seconds(2);

// The count includes datagrams that are not SNMP at all: after the one request from snmpget, a
// one-byte datagram and an empty one raise it to 3. WaitForReceived is given up to kCountLimit
// before each count is read.
TEST(SilentAgentTest, CountsEveryDatagramAndAnswersNone) {
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const SilentAgent silent(kAddress, port);
  ASSERT_TRUE(silent.ok());

  // A manager without retries sends one request and gives up.
  const ToolRun get =
      RunSnmpTool("snmpget", "public", std::string(kAddress) + ":" + std::to_string(port),
                  {"1.3.6.1.2.1.1.5.0"}, kSilenceTimeout);
  EXPECT_THAT(get.output, HasSubstr("Timeout"));
  EXPECT_TRUE(silent.WaitForReceived(1, kCountLimit));
  EXPECT_EQ(silent.ReceivedCount(), 1);

  const SocketHandle sender(BoundUdpSocket(*Ipv4Endpoint("127.0.0.1", 0)));
  const sockaddr_in target = *Ipv4Endpoint(kAddress, port);
  // The char_traits length of "" is 0, so the second datagram is empty.
  for (const char* datagram : {"a", ""}) {
    ASSERT_GE(::sendto(sender.get(), datagram, std::char_traits<char>::length(datagram), 0,
                       reinterpret_cast<const sockaddr*>(&target), sizeof(target)),
              0);
  }
  EXPECT_TRUE(silent.WaitForReceived(3, kCountLimit));
  EXPECT_EQ(silent.ReceivedCount(), 3);
}

TEST(SilentAgentTest, TakenOrInvalidAddressIsNotOk) {
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const SilentAgent first(kAddress, port);
  ASSERT_TRUE(first.ok());
  // The same address and port cannot be bound a second time, and "127.0.0" is not a full dotted
  // address.
  EXPECT_FALSE(SilentAgent(kAddress, port).ok());
  EXPECT_FALSE(SilentAgent("127.0.0", port).ok());
}

TEST(FreeSwitchPortTest, PortIsFreeOnEveryAddressGiven) {
  const std::vector<std::string> addresses = {"127.0.0.5", "127.0.0.6", "127.0.0.7"};
  const std::uint16_t port = FreeSwitchPort(addresses);
  ASSERT_NE(port, 0);
  for (const std::string& address : addresses) {
    const SilentAgent taker(address, port);
    EXPECT_TRUE(taker.ok()) << address;
  }
  EXPECT_NE(FreeSwitchPort({}), 0);
  // A name in place of an address makes the answer 0, even beside a good address; an empty list
  // still gives a port.
  EXPECT_EQ(FreeSwitchPort({"127.0.0.5", "switch.example"}), 0);
}

}  // namespace
}  // namespace testing_switches

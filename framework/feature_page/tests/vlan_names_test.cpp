// Names read as text, and the VLAN name reader against the in-memory agent.
#include "framework/feature_page/vlan_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/ui_thread.h"

namespace framework {
namespace {

using platform::snmp::Oid;
using platform::snmp::Value;
using platform::snmp::ValueKind;

// The address the in-memory switch is added under and that the read targets.
constexpr const char* kIp = "10.9.0.2";
// Bounds PumpUntil, so a reader that never ends fails the test instead of hanging it.
constexpr auto kWaitLimit = std::chrono::seconds(20);

Oid O(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

Value Octets(std::string bytes) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(bytes)};
}

TEST(TextAt, AValueEndsAtItsFirstZeroByte) {
  // The embedded zero bytes need an explicit length, or the literal would end at its first zero.
  const WalkRow values = {std::string("staff\0\0\0", 8), std::string("a\0b", 3), "guests", ""};
  EXPECT_EQ(TextAt(values, 0), "staff");
  EXPECT_EQ(TextAt(values, 1), "a");
  EXPECT_EQ(TextAt(values, 2), "guests");
  EXPECT_EQ(TextAt(values, 3), "");
  // Index 4 is past the row's end and reads as empty text.
  EXPECT_EQ(TextAt(values, 4), "") << "a missing value";
}

TEST(VlanNameReader, PostsEveryNameOfTheColumnAsText) {
  platform::ui::PumpPending();
  const auto agent = std::make_shared<platform::snmp::MemoryAgent>();
  const platform::snmp::ScopedTransport transport(agent);
  platform::snmp::MemorySwitch& target = agent->AddSwitch(kIp);
  const std::string column = kVlanStaticNameColumn;
  target.Put(O(column + ".1"), Octets("default"));
  target.Put(O(column + ".10"), Octets(std::string("staff\0\0\0", 8)));
  target.Put(O(column + ".20"), Octets("guests"));
  // Lies past the name column; the walk must not post it.
  target.Put(O("1.3.6.1.2.1.17.7.1.4.3.1.2.1"), Octets("after the column"));

  std::vector<std::string> names;
  bool done = false;
  // The first callback gathers each posted name in order; the second marks the read's end so the
  // pump below can stop.
  platform::ui::ReaderSlot<ReadTarget, std::string> slot(
      [&](const std::string& name) { names.push_back(name); }, [&](DWORD) { done = true; });
  slot.Start({.ip = kIp, .readCommunity = "public", .oids = {column}}, &ReadVlanNamesThread);
  ASSERT_TRUE(platform::ui::PumpUntil([&] { return done; }, kWaitLimit));
  // "staff" arrives without its trailing zero bytes.
  EXPECT_EQ(names, (std::vector<std::string>{"default", "staff", "guests"}));
}

}  // namespace
}  // namespace framework

// TCP flag bits as the ACL detail views name them.
#include "framework/conversions/tcp_flags.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(FormatTcpFlagBits, NamesTheSetFlagsUrgentFirstTheOthersAfterASlash) {
  const struct {
    int bits;
    const char* names;
  } cases[] = {
      // One case a line.
      // clang-format off
      {0, ""},
      {16, "/ack"},
      {32, "urg"},
      {18, "/ack/syn"},
      {33, "urg/fin"},
      {63, "urg/ack/psh/rst/syn/fin"},
      {1, "/fin"},
      {12, "/psh/rst"},
      // clang-format on
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatTcpFlagBits(c.bits), c.names) << c.bits;
}

}  // namespace
}  // namespace framework

#include "framework/conversions/tcp_flags.h"

#include <string_view>

namespace framework {
namespace {

struct TcpFlag {
  int bit;
  std::string_view name;
};

constexpr TcpFlag kUrgent = {32, "urg"};
// After "urg", from the highest bit down; each name follows a "/".
constexpr TcpFlag kSlashedFlags[] = {{16, "ack"}, {8, "psh"}, {4, "rst"}, {2, "syn"}};
// Last, named only for a remainder of exactly 1.
constexpr TcpFlag kFinish = {1, "fin"};

}  // namespace

std::string FormatTcpFlagBits(int bits) {
  std::string text;
  int rest = bits;
  if (rest >= kUrgent.bit) {
    text = kUrgent.name;
    rest -= kUrgent.bit;
  }
  for (const TcpFlag& flag : kSlashedFlags) {
    if (rest >= flag.bit) {
      text.append("/").append(flag.name);
      rest -= flag.bit;
    }
  }
  if (rest == kFinish.bit)
    text.append("/").append(kFinish.name);
  return text;
}

}  // namespace framework

// The TCP flag bits of an ACL profile or rule as the detail views name them.
#pragma once

#include <string>

namespace framework {

// The names of the flags set in `bits` (0 to 63): "urg" for 32, then "/ack"
// for 16, "/psh" 8, "/rst" 4, "/syn" 2 and "/fin" 1, in that order. Every
// name but "urg" carries its "/" also when it comes first: 18 gives
// "/ack/syn", 33 "urg/fin", 0 an empty text.
[[nodiscard]] std::string FormatTcpFlagBits(int bits);

}  // namespace framework

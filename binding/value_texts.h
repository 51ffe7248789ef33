// The texts the binding wizard makes of values read from a switch: MAC
// addresses and port bitmaps.
//
// Thread-safe: plain functions.
#pragma once

#include <string>
#include <string_view>

namespace tessmar {

// 12 upper-case hexadecimal digits of a 6-byte address; empty for a value of
// any other length, which is no MAC address (nor one to bind).
[[nodiscard]] std::string MacText(std::string_view bytes);

// Port-list text of a port bitmap of `widthBytes` bytes: a shorter value
// holds no ports beyond its end, a longer one is read to that width; "0"
// for a bitmap without ports.
[[nodiscard]] std::string BitmapPortList(std::string_view bytes, int widthBytes);

}  // namespace tessmar

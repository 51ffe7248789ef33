// The forwarding-port bitmap Apply sends for a port list, in the widths the
// models take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mervel {

// The bytes of `portList` (port-list text as the port list shows it) for a
// model taking `bitmapBytes` bytes: 4 (ports 1-32), 8 (ports 1-64) or 96
// (ports 1-128 in the first 16 bytes, then zero bytes). Other widths give
// the 4-byte form.
[[nodiscard]] std::vector<std::uint8_t> ForwardingBitmap(std::string_view portList,
                                                         std::size_t bitmapBytes);

}  // namespace mervel

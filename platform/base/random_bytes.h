// Unpredictable bytes from the kernel (getrandom): EAP-MD5 challenges,
// temporary file names.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Fills out completely; false when the kernel could not provide the bytes.
// Thread-safe.
[[nodiscard]] bool FillRandom(std::span<std::uint8_t> out);

}  // namespace platform

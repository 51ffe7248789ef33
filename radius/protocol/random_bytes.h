// Unpredictable bytes from the kernel (getrandom), for EAP-MD5 challenges.
#pragma once

#include <cstdint>
#include <span>

namespace ixtora {

// Fills out completely; false when the kernel could not provide the bytes.
[[nodiscard]] bool FillRandom(std::span<std::uint8_t> out);

}  // namespace ixtora

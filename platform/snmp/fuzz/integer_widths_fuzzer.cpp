// Feeds fuzzed datagrams to the width check that every SNMP answer passes
// before the library decodes it. Besides never reading out of bounds, a
// datagram the check takes must stop being taken when a byte is added after
// it or its last byte is cut: it is exactly one element.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/snmp/integer_widths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view datagram(reinterpret_cast<const char*>(data), size);
  if (!platform::snmp::IntegersFitTheirTypes(datagram))
    return 0;
  std::string longer(datagram);
  longer.push_back('\0');
  if (platform::snmp::IntegersFitTheirTypes(longer) ||
      platform::snmp::IntegersFitTheirTypes(datagram.substr(0, size - 1)))
    std::abort();
  return 0;
}

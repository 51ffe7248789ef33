#include "binding/value_texts.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace tessmar {

std::string MacText(std::string_view bytes) {
  return bytes.size() == framework::kMacBytes ? framework::BytesToHex(bytes) : std::string();
}

std::string BitmapPortList(std::string_view bytes, int widthBytes) {
  return framework::PortBitmapToRangeList(
             framework::BytesToHex(bytes, static_cast<std::size_t>(widthBytes)))
      .text;
}

}  // namespace tessmar

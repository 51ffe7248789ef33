#include "binding/value_texts.h"

#include "framework/conversions/port_list.h"

namespace tessmar {
namespace {

constexpr std::size_t kMacBytes = 6;

std::string HexOf(std::string_view bytes, std::size_t width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t at = 0; at < width; ++at) {
    const auto byte = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

}  // namespace

std::string MacText(std::string_view bytes) {
  return bytes.size() == kMacBytes ? HexOf(bytes, kMacBytes) : std::string();
}

std::string BitmapPortList(std::string_view bytes, int widthBytes) {
  return framework::PortBitmapToRangeList(HexOf(bytes, static_cast<std::size_t>(widthBytes))).text;
}

}  // namespace tessmar

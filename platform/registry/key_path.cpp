/*
 * Splits a backslash-separated key path into names. It accepts one trailing backslash and rejects
 * a leading backslash, empty names and names that are too long.
 */
#include "platform/registry/key_path.h"

#include <string_view>

namespace platform::registry {

bool SplitKeyPath(const char* text, std::vector<std::string>& names) {
  names.clear();
  std::string_view rest = text == nullptr ? std::string_view() : std::string_view(text);
  if (rest.starts_with('\\')) {
    return false;
  }
  // For "A\B\" the single trailing backslash is dropped here. For "A\B\\" one backslash remains,
  // and the path is refused just after "B" is taken.
  if (rest.ends_with('\\')) {
    rest.remove_suffix(1);
  }
  while (!rest.empty()) {
    const std::size_t end = rest.find('\\');
    const std::string_view name = rest.substr(0, end);
    if (name.empty() || name.size() > kMaxKeyNameLength) {
      return false;
    }
    names.emplace_back(name);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (end != std::string_view::npos && rest.empty()) {
      return false;  // the backslash before this point was doubled with the trailing one
    }
  }
  return true;
}

}  // namespace platform::registry

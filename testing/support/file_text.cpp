/*
 * Reads a whole file in binary mode by streaming its buffer into a string.
 */
#include "testing/support/file_text.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support

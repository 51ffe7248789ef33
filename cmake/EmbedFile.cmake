# Writes INPUT as a C++ byte array into OUTPUT (run with cmake -P).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n"
"extern const unsigned char kModuleResourceScript[];\n"
"extern const std::size_t kModuleResourceScriptSize;\n"
"const unsigned char kModuleResourceScript[] = {${bytes} 0x00};\n"
"const std::size_t kModuleResourceScriptSize = ${size};\n")

/*
 * Reads values out of a walk row by place, and reads a ReadTarget's scalars through the overload
 * that takes address, community and OIDs.
 */
#include "framework/switch_access/table_readers.h"

namespace framework {

const std::string& ValueAt(const WalkRow& values, std::size_t index) {
  static const std::string kMissing;
  return index < values.size() ? values[index] : kMissing;
}

std::optional<WalkRow> ReadScalars(const ReadTarget& target, ValueKinds kinds) {
  return ReadScalars(target.ip, target.readCommunity, target.oids, kinds);
}

std::string TextAt(const WalkRow& values, std::size_t index) {
  const std::string& value = ValueAt(values, index);
  // With no zero byte, find gives npos, and substr(0, npos) keeps the whole value.
  return value.substr(0, value.find('\0'));
}

}  // namespace framework

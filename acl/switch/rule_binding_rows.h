// What the binding tables of the rule writers are written with: rows of the
// common shapes, the port bitmap widths, and the joining of table parts, so
// that the tables of models that share a run of fields write it once.
//
// Used by rule_writers_eth_ip.cpp and rule_writers_packet_cpu.cpp only.
// Everything here is constexpr over constant data.
#pragma once

#include <array>
#include <cstddef>

#include "acl/switch/rule_writers.h"

namespace corvane::rule_rows {

// Port bitmap widths in bytes (ports 1-32, 1-64, 1-128).
inline constexpr int kPorts4 = 4;
inline constexpr int kPorts8 = 8;
inline constexpr int kPorts96 = 96;

constexpr RuleBinding Integer(int listColumn, int column) {
  return {listColumn, column, RuleValueForm::kInteger};
}
constexpr RuleBinding IntegerAlways(int listColumn, int column) {
  return {listColumn, column, RuleValueForm::kInteger, RuleSendWhen::kAlways};
}
constexpr RuleBinding Hex(int listColumn, int column, int bytes) {
  return {listColumn, column, RuleValueForm::kHex, RuleSendWhen::kNotEmpty, bytes};
}
constexpr RuleBinding Ports(int listColumn, int column, int bytes) {
  return {listColumn, column, RuleValueForm::kPorts, RuleSendWhen::kAlways, bytes};
}
// A field sent, when not empty, to the OID of `slot` itself rather than to a
// table column.
constexpr RuleBinding IntegerToSlot(int listColumn, int slot) {
  return {listColumn, slot, RuleValueForm::kInteger, RuleSendWhen::kNotEmpty, 0, RuleTarget::kSlot};
}
// The row status "4", sent whatever the list holds.
constexpr RuleBinding RowStatus(int column) {
  return {kNoListColumn, column, RuleValueForm::kRowStatus, RuleSendWhen::kAlways};
}

// `head` followed by `tail`.
template <std::size_t N, std::size_t M>
constexpr std::array<RuleBinding, N + M> Join(const std::array<RuleBinding, N>& head,
                                              const std::array<RuleBinding, M>& tail) {
  std::array<RuleBinding, N + M> joined{};
  for (std::size_t i = 0; i < N; ++i)
    joined[i] = head[i];
  for (std::size_t i = 0; i < M; ++i)
    joined[N + i] = tail[i];
  return joined;
}

// `bindings` without the one that sends `listColumn`, which must be there.
template <std::size_t N>
constexpr std::array<RuleBinding, N - 1> Without(const std::array<RuleBinding, N>& bindings,
                                                 int listColumn) {
  std::array<RuleBinding, N - 1> kept{};
  std::size_t next = 0;
  for (const RuleBinding& binding : bindings) {
    if (binding.listColumn != listColumn)
      kept[next++] = binding;
  }
  return kept;
}

}  // namespace corvane::rule_rows

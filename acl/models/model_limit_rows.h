// What the rule pages' per-model tables (rule_limits, ethernet_rule_limits,
// packet_rule_models) share: the Rx-rate ranges their rows name, the search
// of a table by model, and how a row's limits go into a page's limits.
//
// A limits row has `model`, `accessIdLabel` (empty: not changed),
// `accessIds`, `rxRateLabel` (empty: not changed), `rxRates` (nothing: not
// set) and `portCount`, as RuleLimitRow has them.
//
// Any thread: constant data and pure functions.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "acl/models/rule_limits.h"

namespace corvane {

// The Rx-rate ranges of the models' labels.
inline constexpr NumberRange kRxRates{1, 156249};
inline constexpr NumberRange kWideRxRates{64, 1024000};  // besides 0 (KRT4110)
inline constexpr NumberRange kNamedRxRates{1, 15624};    // KRT4220

// The first row of `rows` whose model is `model` exactly; null when none
// is. The row lives as long as the table.
template <class Row, std::size_t Extent>
[[nodiscard]] const Row* FindRowOfModel(std::span<const Row, Extent> rows, std::string_view model) {
  for (const Row& row : rows) {
    if (row.model == model)
      return &row;
  }
  return nullptr;
}

// Sets what `row` names in `limits`, keeps the rest.
template <class Row>
void ApplyRowLimits(const Row& row, RuleEntryLimits& limits) {
  if (!row.accessIdLabel.empty())
    limits.accessIdLabel = row.accessIdLabel;
  limits.accessIds = row.accessIds;
  if (!row.rxRateLabel.empty())
    limits.rxRateLabel = row.rxRateLabel;
  if (row.rxRates)
    limits.rxRates = *row.rxRates;
  limits.portCount = row.portCount;
}

}  // namespace corvane

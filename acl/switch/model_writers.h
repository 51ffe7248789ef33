// The writers an apply runs on each model, per mode: one row per model, as
// the profile writers (profile_writers.h) and the rule writers
// (rule_writers.h) each keep a table of them.
//
// constexpr data and a look-up; any thread.
#pragma once

#include <span>
#include <string_view>

#include "acl/models/profile_tables.h"

namespace corvane {

template <class Writer>
struct ModelWriters {
  std::string_view model;  // the device type text, compared exactly
  std::span<const Writer> access;
  std::span<const Writer> cpu;
};

// The writers of `model` in `mode` by `table`, in the order they run; none
// for a model the table does not list.
template <class Writer>
[[nodiscard]] constexpr std::span<const Writer> WritersOfModel(
    std::span<const ModelWriters<Writer>> table, AclMode mode, std::string_view model) {
  for (const ModelWriters<Writer>& row : table) {
    if (row.model == model)
      return mode == AclMode::kAccess ? row.access : row.cpu;
  }
  return {};
}

}  // namespace corvane

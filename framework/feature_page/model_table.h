// The per-model tables of the feature pages: rows of constexpr data, each
// naming its device type, searched in table order.
#pragma once

#include <span>
#include <string_view>

namespace framework {

// The first row of `models` whose `deviceType` equals `deviceType` exactly
// (case included); null when none does. The row lives as long as the table.
template <class Model>
[[nodiscard]] const Model* FindModelRow(std::span<const Model> models,
                                        std::string_view deviceType) {
  for (const Model& model : models) {
    if (model.deviceType == deviceType)
      return &model;
  }
  return nullptr;
}

}  // namespace framework

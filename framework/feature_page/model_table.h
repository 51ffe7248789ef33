// The per-model tables of the feature pages: rows of constexpr data, each
// naming its device type, searched in table order.
//
// Every feature's model row keeps one contract (ModelRow): its `deviceType`,
// compared exactly with a switch's device type, and HasOids(), false for a
// model the table lists but gives no objects (the page then reads and writes
// nothing). A page finds its row with CFeatureApplyPage::ModelOfCurrentSwitch.
#pragma once

#include <concepts>
#include <span>
#include <string_view>

namespace framework {

template <class Model>
concept ModelRow = requires(const Model& model) {
  { model.deviceType } -> std::convertible_to<std::string_view>;
  { model.HasOids() } -> std::same_as<bool>;
};

// The first row of `models` whose `deviceType` equals `deviceType` exactly
// (case included); null when none does. A row without OIDs is returned as
// such. The row lives as long as the table.
template <ModelRow Model>
[[nodiscard]] const Model* FindModelRow(std::span<const Model> models,
                                        std::string_view deviceType) {
  for (const Model& model : models) {
    if (model.deviceType == deviceType)
      return &model;
  }
  return nullptr;
}

// FindModelRow, null also for a row without OIDs: the model a page reads and
// writes, if any.
template <ModelRow Model>
[[nodiscard]] const Model* FindModelWithOids(std::span<const Model> models,
                                             std::string_view deviceType) {
  const Model* model = FindModelRow(models, deviceType);
  return model && model->HasOids() ? model : nullptr;
}

}  // namespace framework

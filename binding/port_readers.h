// The two readers of the binding port page: the port binding table (into
// the port list) and the port security table (into the hidden list that
// Update's refusal reads). Each runs on a reader thread of its own slot and
// posts its rows to the page.
#pragma once

#include <string>
#include <vector>

#include "binding/port_models.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace tessmar {

// Texts of the port list's state column.
inline constexpr const char* kStateDisabled = "Disabled";
inline constexpr const char* kStateLoose = "Enabled(Loose)";
inline constexpr const char* kStateOther = "Other";
// Texts of the zero-IP column and the port security state.
inline constexpr const char* kEnabledText = "Enabled";
inline constexpr const char* kDisabledText = "Disabled";
inline constexpr const char* kSecurityOther = "other";

// One row of the port list (PortTessmarSetting), as shown.
struct PortTessmarSetting {
  std::string port;  // as the switch returned it
  // "Enabled", "Enabled(Strict)", "Enabled(Loose)", "Disabled" or "Other";
  // empty when the switch did not give it
  std::string state;
  // "Enabled", "Disabled", or empty without a zero-IP column or when the
  // switch did not give it
  std::string zeroIp;

  friend bool operator==(const PortTessmarSetting&, const PortTessmarSetting&) = default;
};

// One row of the port security table.
struct PortSecurityState {
  std::string port;
  std::string state;  // "Enabled", "Disabled" or "other"

  friend bool operator==(const PortSecurityState&, const PortSecurityState&) = default;
};

using PortStateSlot = platform::ui::ReaderSlot<framework::ReadTarget, PortTessmarSetting>;
using PortSecuritySlot = platform::ui::ReaderSlot<framework::ReadTarget, PortSecurityState>;

// The columns each reader walks, in the order its rows take them: port,
// state and (when the model has one) zero IP; port security port and state.
[[nodiscard]] std::vector<std::string> PortStateOids(const PortBindingModel& model);
[[nodiscard]] std::vector<std::string> PortSecurityOids(const PortBindingModel& model);

// The row of a walked port binding row, read as `model` reads it; a value
// the switch did not give (or gave in another kind) is an empty text.
[[nodiscard]] PortTessmarSetting PortSettingOf(const framework::WalkRow& values,
                                               const PortBindingModel& model);
[[nodiscard]] PortSecurityState PortSecurityOf(const framework::WalkRow& values);

// Reader functions (reader thread): walk the target's columns and post each
// row, stopping early when asked to. `model` is static table data.
DWORD ReadPortStateThread(const framework::ReadTarget& target, const PortBindingModel& model,
                          platform::ui::ReaderContext<PortTessmarSetting>& context);
DWORD ReadPortSecStateThread(const framework::ReadTarget& target,
                             platform::ui::ReaderContext<PortSecurityState>& context);

}  // namespace tessmar

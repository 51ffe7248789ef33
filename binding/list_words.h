// What the binding table page says of the rows of a list restored from a
// file that it holds back on the switch shown (list_ownership.h), or that a
// read drops: one text of the string table for each case, its marks filled
// with the switches and addresses it names (platform::FillMarks).
//
// Pure functions; `text` gives a text of the string table from its id.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "binding/binding_files.h"
#include "binding/list_ownership.h"
#include "binding/shared_state.h"

namespace tessmar {

// Texts of the string table. Held back on the switch shown: some rows, or
// every row, on a model that writes bindings (Apply removes the switch's
// bindings the list shown lacks) or on one that writes none.
inline constexpr UINT kHeldBackMessage = 223;
inline constexpr UINT kEveryRowHeldBackMessage = 227;
inline constexpr UINT kHeldBackNoWritesMessage = 228;
inline constexpr UINT kEveryRowHeldBackNoWritesMessage = 229;
// Dropped by a read: the restored list read again from another switch, or
// from the one it was shown for; the rows the last Apply did not write
// (held back, or named as not written), after it wrote the others.
inline constexpr UINT kListReadAgainMessage = 224;
inline constexpr UINT kListReadAgainHereMessage = 231;
inline constexpr UINT kNotWrittenDroppedMessage = 232;

// What the page says of `held`, the rows it holds back on the switch shown:
// their number and addresses; `noneLeft` when the list shown holds no row;
// `writesBindings` when the switch's model writes bindings.
[[nodiscard]] std::string HeldBackWords(std::span<const BindingEntry> held, bool noneLeft,
                                        bool writesBindings,
                                        const std::function<std::string(UINT)>& text);

// What the page says of the rows a read of `read` dropped; empty when it
// says nothing.
[[nodiscard]] std::string DroppedWords(const DroppedRows& dropped, const ChosenSwitch& read,
                                       const std::function<std::string(UINT)>& text);

}  // namespace tessmar

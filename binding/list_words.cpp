/*
 * Turns list-ownership outcomes into the page's words. HeldBackWords picks one of four
 * string-table texts by whether any row is left and whether the model writes bindings.
 * DroppedWords picks one by the Told case. Both fill marks with a count, switch addresses or a
 * comma-joined address list built by Addresses.
 */
#include "binding/list_words.h"

#include "platform/base/marked_text.h"

namespace tessmar {
namespace {

// "10.0.0.9, 10.0.0.50"
std::string Addresses(std::span<const BindingEntry> rows) {
  std::string joined;
  // ", " goes only between addresses; no rows give empty text.
  for (const BindingEntry& row : rows)
    joined += (joined.empty() ? "" : ", ") + row.ip;
  return joined;
}

}  // namespace

std::string HeldBackWords(std::span<const BindingEntry> held, bool noneLeft, bool writesBindings,
                          const std::function<std::string(UINT)>& text) {
  UINT id = 0;
  if (writesBindings)
    id = noneLeft ? kEveryRowHeldBackMessage : kHeldBackMessage;
  else
    id = noneLeft ? kEveryRowHeldBackNoWritesMessage : kHeldBackNoWritesMessage;
  // Marks are filled in order: the row count first, then the addresses.
  return platform::FillMarks(text(id), {std::to_string(held.size()), Addresses(held)});
}

std::string DroppedWords(const DroppedRows& dropped, const ChosenSwitch& read,
                         const std::function<std::string(UINT)>& text) {
  switch (dropped.told) {
    case DroppedRows::Told::kRestoredRows:
      // When the read was of the same switch address, the one-switch text is used.
      if (dropped.listsSwitch.ip == read.ip)
        return platform::FillMarks(text(kListReadAgainHereMessage), {read.ip});
      return platform::FillMarks(text(kListReadAgainMessage), {dropped.listsSwitch.ip, read.ip});
    case DroppedRows::Told::kNotWritten:
      return platform::FillMarks(text(kNotWrittenDroppedMessage),
                                 {dropped.listsSwitch.ip, Addresses(dropped.notWritten), read.ip});
    case DroppedRows::Told::kNothing:
      // kNothing falls through to the empty text, which means nothing is said.
      break;
  }
  return {};
}

}  // namespace tessmar

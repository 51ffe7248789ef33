// ">>" of the binding table page: which of the scanned entries the person
// checked join the binding list, and what the page says of the others.
//
// Pure functions; `text` gives a text of the string table from its id.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "binding/binding_files.h"
#include "platform/base/types.h"

namespace tessmar {

// Texts of the string table: a count of rows left out, then this text; the
// rows only a port count not known yet refuses, named after this one.
inline constexpr UINT kTransferSkippedMessage = 165;
inline constexpr UINT kCountNotKnownRowsMessage = 195;

struct ScannedTransfer {
  // The entries that join the list, in the order they were checked.
  std::vector<BindingEntry> joined;
  // Entries that are no binding entries on the switch (address, MAC or
  // ports), left out.
  int invalid = 0;
  // Addresses of entries refused only because the port count is not known
  // yet (a port above 9).
  std::vector<std::string> waitingForCount;
};

// `checked` against the list's addresses `listed` and the switch's
// `portCount` (0: not known yet, when a port is checked as a typed one: a
// one-digit port is never compared with the count). An address the list
// holds already, or one an earlier checked entry took, is left out
// silently.
[[nodiscard]] ScannedTransfer TransferScanned(std::span<const BindingEntry> checked,
                                              std::unordered_set<std::string> listed,
                                              int portCount);

// What the page says of the entries left out; empty when nothing is.
[[nodiscard]] std::string TransferSkippedWords(const ScannedTransfer& transfer,
                                               const std::function<std::string(UINT)>& text);

}  // namespace tessmar

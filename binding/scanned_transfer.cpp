/*
 * Sorts the scanned entries a person checked into those that join the binding list, a count of
 * invalid ones, and the addresses refused only for an unknown port count. It then words a message
 * about the entries left out.
 */
#include "binding/scanned_transfer.h"

#include <limits>
#include <utility>

namespace tessmar {

ScannedTransfer TransferScanned(std::span<const BindingEntry> checked,
                                std::unordered_set<std::string> listed, int portCount) {
  ScannedTransfer transfer;
  // With no port count, ports are checked as typed; otherwise every port is compared with the
  // count.
  const PortRule rule = portCount == 0 ? PortRule::kTyped : PortRule::kWithinCount;
  for (const BindingEntry& entry : checked) {
    if (listed.contains(entry.ip))
      continue;
    if (!IsValidBindingEntry(entry, portCount, rule)) {
      // A retry against the largest int sets apart the entries that only the unknown count
      // refuses.
      if (portCount == 0 &&
          IsValidBindingEntry(entry, std::numeric_limits<int>::max(), PortRule::kTyped))
        transfer.waitingForCount.push_back(entry.ip);
      else
        ++transfer.invalid;
      continue;
    }
    listed.insert(entry.ip);
    transfer.joined.push_back(entry);
  }
  return transfer;
}

std::string TransferSkippedWords(const ScannedTransfer& transfer,
                                 const std::function<std::string(UINT)>& text) {
  std::string words;
  if (transfer.invalid > 0)
    words = std::to_string(transfer.invalid) + text(kTransferSkippedMessage);
  if (!transfer.waitingForCount.empty()) {
    std::string ips;
    for (const std::string& ip : transfer.waitingForCount)
      ips += (ips.empty() ? "" : ", ") + ip;
    words += (words.empty() ? "" : " ") + text(kCountNotKnownRowsMessage) + ips + ".";
  }
  return words;
}

}  // namespace tessmar

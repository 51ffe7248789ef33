// The binding table page against switches of the in-memory agent serving
// the simulated switches' tables: the fixture the tests of what the page
// lists, reads and edits share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "binding/tests/bending_transport.h"
#include "binding/tests/holding_transport.h"
#include "binding/tests/tessmar_fixture.h"

namespace tessmar {
class CTessmarSTEP3;
}  // namespace tessmar

namespace tessmar::tests {

using Rows = std::vector<std::vector<std::string>>;

// A scanned row as listed: check column, MAC, Port, IP, Name, DevType, MacType.
[[nodiscard]] std::vector<std::string> Scanned(const char* mac, const char* port, const char* ip,
                                               const char* macType);

// The switches' binding table as the binding list shows it on a narrow
// model with status and mode columns.
extern const Rows kSwitchBindings;

// What the page says of a binding table it could not read.
inline constexpr const char* kReadFailed =
    "The switch's binding table could not be read. Press Refresh to read it again.";

// The switch's binding table walk ends late (no answer) after `rows` rows.
[[nodiscard]] BendingTransport::Rule TableLateAfter(int rows);

class BindingPageTest : public TessmarWizardTest {
 protected:
  // The console's device (10.0.0.1) becomes a switch of `model`.
  void UseModel(const std::string& model);

  // The switch's binding table answers its first row, then holds its walk
  // until the test opens `hold`: on the page in Manually, the table being read.
  static CTessmarSTEP3* OpenWhileTableHeld(ModalDriver& run, HoldingTransport& hold);
  std::shared_ptr<HoldingTransport> HoldTheTable();

  // A host at the loopback address (127.0.0.1, the hosts file's
  // "localhost") in the switch's forwarding and ARP tables.
  void PutLoopbackHost();

  platform::snmp::MemorySwitch* switch_ = nullptr;
};

}  // namespace tessmar::tests

// The global parameter page and Apply to Switch against switches of the
// in-memory agent serving the simulated switches' tables: the fixture the
// tests of the page's boxes and of what Apply sends share, and the notation
// in which they write the SETs down.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/scoped_access_options.h"

namespace tessmar {
class CTessmarSTEP3;
class CTessmarSTEP4;
}  // namespace tessmar

namespace tessmar::tests {

using Texts = std::vector<std::string>;

// The switch's binding table (T).
inline constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";
inline constexpr const char* kApplied =
    "The binding configuration was written to the switch and saved.";

// A SET binding as "T.<column>.<index>=<value>" for the binding table (T),
// else "<oid>=<value>"; octets as upper-case hex.
[[nodiscard]] std::string Shown(const platform::snmp::ReceivedSet& set);

// The binding table's SETs of a log.
[[nodiscard]] Texts BindingSets(const Texts& log);

// The records of a binding row created on a KRT4220 (8-byte bitmaps, a mode).
[[nodiscard]] Texts Created(const std::string& ip, const std::string& mac,
                            const std::string& bitmap, const char* mode);

[[nodiscard]] Texts Joined(std::initializer_list<Texts> parts);

// A model's name as a test name ("KVN4420-10" -> "KVN442010").
[[nodiscard]] std::string ModelName(const char* model);

// The pauses the wizard asked for since the last Apply of the fixture, in order.
[[nodiscard]] std::vector<int> RecordedPauses();

// Changes a switch's objects before or during a run.
using SwitchChange = std::function<void(platform::snmp::MemorySwitch&)>;
// Puts `value` at `oid` on `target`.
void Put(platform::snmp::MemorySwitch& target, const std::string& oid, platform::snmp::Value value);
// Puts the binding of 10.0.0.<host> on `target` (a model whose binding
// table has every column, KRT4220's) as an active row: its MAC `mac` (6
// bytes) and port map `ports` (8 bytes), Active, ARP.
void PutBinding(platform::snmp::MemorySwitch& target, unsigned char host, const std::string& mac,
                const std::string& ports);

// KRT4220's 10.0.0.2 and 10.0.0.9 as the switch holds them.
inline const BindingEntry kHeldSecond = {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"};
inline const BindingEntry kHeldNinth = {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"};
// The switches' rows as a file holds them (10.0.0.9's port 40 on wide models).
inline const BindingEntry kFirst = {"10.0.0.1", "001122334401", "1", "", "ARP"};
inline const BindingEntry kSecond = {"10.0.0.2", "001122334402", "2-3", "", "ACL"};
inline const BindingEntry kNinth = {"10.0.0.9", "0011223344FF", "4", "", "ARP"};
inline const BindingEntry kWideNinth = {"10.0.0.9", "0011223344FF", "4,40", "", "ARP"};

class GlobalPageTest : public TessmarWizardTest {
 protected:
  // The wizard's pauses are recorded (RecordedPauses), not slept.
  GlobalPageTest();

  // The console's device (10.0.0.1) becomes a switch of `model`.
  void UseModel(const std::string& model);

  // The binding table of the switch at `ip` read again, as the pages read it.
  [[nodiscard]] std::vector<BindingEntry> ReadBack(const std::string& ip = "10.0.0.1") const;
  // The binding at `address` in the console's device's (10.0.0.1) table
  // read again; nothing when the switch lacks it.
  [[nodiscard]] std::optional<BindingEntry> HeldBinding(const std::string& address) const;

  // On to the global page with "bind.ini" holding `bindings` (written over
  // what the binding page saved), both readers done; `beforeShown` runs
  // just before the page is shown.
  static CTessmarSTEP4* OpenGlobalPage(ModalDriver& run,
                                       const std::optional<std::vector<BindingEntry>>& bindings,
                                       const std::function<void()>& beforeShown = {});

  // Applies and gives the SET log of the apply (every SET the switch
  // received, taken or not, each as Shown gives it); the pauses it asked
  // for are then RecordedPauses().
  Texts Apply(ModalDriver& run, bool allTaken = true);

  platform::snmp::MemorySwitch* switch_ = nullptr;
  const BindingModel* model_ = nullptr;
  platform::snmp::ScopedAccessOptions recordPauses_;
};

}  // namespace tessmar::tests

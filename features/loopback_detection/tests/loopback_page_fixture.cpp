/*
 * Supplies the loopback page fixture: it fills in-memory switches with port rows and global
 * settings at a model's objects, waits until the page has read them, and builds the SET list an
 * Apply of those values should send. FillSwitch and Writes both resolve objects through the model
 * table and OidsOf, so a switch filled from given rows and the writes expected for those rows name
 * the same objects. Writes keeps a fixed order (port states, global state, interval, mode if the
 * model has it, recover time, save), which the tests compare as whole lists.
 */
#include "features/loopback_detection/tests/loopback_page_fixture.h"

namespace kastrin::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;

constexpr int kDevicePageDialog = 204;
constexpr int kWizardIcon = 203;

constexpr framework::WizardConstants kConstants = {.devicePageDialog = kDevicePageDialog,
                                                   .featurePageDialog = kLoopbackPageDialog,
                                                   .wizardIcon = kWizardIcon,
                                                   .variant = framework::SelectionVariant::kB,
                                                   .sheetCaption = "Radius"};

}  // namespace

// Ports are numbered from 1 with odd ports enabled and even ones disabled, loop status normal;
// PortTable(3) gives 1 Enabled, 2 Disabled, 3 Enabled.
std::vector<PortRow> PortTable(int ports) {
  std::vector<PortRow> rows;
  for (int port = 1; port <= ports; ++port)
    rows.push_back({port, port % 2 == 1 ? kEnabled : kDisabled, kNormal});
  return rows;
}

void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const std::vector<PortRow>& ports, const GlobalRow& global) {
  const LoopbackModel* model = framework::FindModelRow(LoopbackModels(), deviceType);
  // An unknown type leaves the switch empty without any failure.
  if (!model)
    return;
  const LoopbackOids oids = OidsOf(*model);
  // With present false the switch holds no global objects at all; mode is stored only for models
  // that have one.
  if (global.present) {
    target.Put(O(oids.globalState), Integer(global.state));
    target.Put(O(oids.interval), Integer(global.interval));
    target.Put(O(oids.recoverTime), Integer(global.recoverTime));
    if (model->hasMode)
      target.Put(O(oids.mode), Integer(global.mode));
  }
  for (const PortRow& row : ports) {
    // The port number is the row index; port 3's state goes at portState + ".3".
    const std::string index = "." + std::to_string(row.port);
    target.Put(O(oids.portIndex + index), Integer(row.port));
    target.Put(O(oids.portState + index), Integer(row.state));
    target.Put(O(oids.loopStatus + index), Integer(row.loopStatus));
  }
  // The save object is stored with 0, so it already exists on the switch before any Apply writes
  // it.
  target.Put(O(framework::kSaveConfigOid), Integer(0));
}

LoopbackPageTest::LoopbackPageTest() : FeaturePageTest(kConstants, "KastrinPageTest") {}

platform::snmp::MemorySwitch& LoopbackPageTest::AddSwitch(const std::string& ip,
                                                          const std::string& deviceType,
                                                          const std::vector<PortRow>& ports,
                                                          const GlobalRow& global) {
  // The agent keeps the switch; the returned reference lets a test add objects and read its SETs
  // later.
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, deviceType, ports, global);
  return target;
}

bool LoopbackPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                                   const std::string& interval) {
  // All five must hold in the same poll, so a read only partly shown (list filled, counts or
  // interval edit not yet) does not count as done.
  return run.WaitUntil([&] {
    return run.ListRows(kPortList).size() == rows && page.m_nPortCount == static_cast<int>(rows) &&
           run.ComboEntries(kFromPortId).size() == rows && run.Text(kIntervalEditId) == interval &&
           !page.IsReading();
  });
}

Sent LoopbackPageTest::Writes(const std::string& deviceType, const std::vector<PortRow>& ports,
                              const GlobalRow& global) {
  const LoopbackModel* model = framework::FindModelRow(LoopbackModels(), deviceType);
  // EXPECT records the failure but lets the test go on with an empty expected list.
  EXPECT_NE(model, nullptr) << deviceType;
  if (!model)
    return {};
  const LoopbackOids oids = OidsOf(*model);
  Sent sent;
  for (const PortRow& row : ports)
    sent.emplace_back(oids.portState + "." + std::to_string(row.port), std::to_string(row.state));
  // Global settings are always included, taken from the given row even when it is the default.
  sent.emplace_back(oids.globalState, std::to_string(global.state));
  sent.emplace_back(oids.interval, std::to_string(global.interval));
  if (model->hasMode)
    sent.emplace_back(oids.mode, std::to_string(global.mode));
  sent.emplace_back(oids.recoverTime, std::to_string(global.recoverTime));
  // Save goes last, with the model's own value.
  sent.emplace_back(std::string(model->save.oid), std::string(model->save.value));
  return sent;
}

}  // namespace kastrin::testing_page

/*
 * Builds the port security page tests' switches and harness: FillSwitch writes a model's port
 * rows, binding rows, trap/log state and save object into an in-memory switch, and
 * RecordingTransport sits between the page and the agent, logging every request and withholding
 * answers to chosen reads. SecurityPageTest makes the recorder the transport through recording_,
 * gives each new switch its own address, and runs a script only after WaitForRead sees everything
 * read shown.
 */
#include "features/port_security/tests/security_page_fixture.h"

#include <algorithm>

namespace velloc::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;
using platform::snmp::Oid;

// The wizard sheet that hosts the page; featurePageDialog is the security page's own dialog.
constexpr framework::WizardConstants kConstants = {.devicePageDialog = 202,
                                                   .featurePageDialog = kSecurityPageDialog,
                                                   .wizardIcon = 202,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Traffic"};

// True when any binding names the column itself or an OID that IsBelow places under it, so
// silencing a column catches both a walk started at the column and a Get of one of its cells, e.g.
// column ...14.1.1.4 and binding ...14.1.1.4.3.
bool AsksBelow(const platform::snmp::Request& request, const Oid& column) {
  return std::any_of(request.bindings.begin(), request.bindings.end(), [&](const auto& binding) {
    return binding.oid == column || platform::snmp::IsBelow(binding.oid, column);
  });
}

}  // namespace

// Ports(3) gives rows 1, 2 and 3, each admin state 3, maximum learning 1, lock mode 4; zero or
// less gives no rows.
std::vector<SecurityTableRow> Ports(int ports) {
  std::vector<SecurityTableRow> rows;
  for (int port = 1; port <= ports; ++port)
    rows.push_back({.port = port});
  return rows;
}

RecordingTransport::RecordingTransport(std::shared_ptr<platform::snmp::Transport> inner)
    : inner_(std::move(inner)) {}

std::optional<platform::snmp::Response> RecordingTransport::Exchange(
    const std::string& ip, const platform::snmp::Request& request,
    std::chrono::milliseconds timeout) {
  {
    // Recording comes before the silence check, so withheld requests still appear in SetRequests
    // and RequestCount. The lock is released before the inner exchange, so a slow exchange does
    // not block other threads from recording.
    const std::lock_guard lock(mutex_);
    sent_.push_back({ip, request});
    // SETs are never withheld; only reads of a silenced column at the same ip get no answer, and
    // they never reach the inner transport.
    const bool silenced = request.type != platform::snmp::PduType::kSet &&
                          std::any_of(silenced_.begin(), silenced_.end(), [&](const auto& read) {
                            return read.first == ip && AsksBelow(request, read.second);
                          });
    if (silenced)
      return std::nullopt;
  }
  return inner_->Exchange(ip, request, timeout);
}

void RecordingTransport::Silence(const std::string& ip, const std::string& oid) {
  const std::lock_guard lock(mutex_);
  // Entries only accumulate; a silence holds for the rest of the test.
  silenced_.emplace_back(ip, O(oid));
}

// SETs to `ip` in the order sent, each reduced to its OIDs; the values sent are not included.
std::vector<std::vector<std::string>> RecordingTransport::SetRequests(const std::string& ip) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::vector<std::string>> requests;
  for (const Sent& sent : sent_) {
    if (sent.ip != ip || sent.request.type != platform::snmp::PduType::kSet)
      continue;
    std::vector<std::string> oids;
    for (const auto& binding : sent.request.bindings)
      oids.push_back(platform::snmp::FormatOid(binding.oid));
    requests.push_back(std::move(oids));
  }
  return requests;
}

int RecordingTransport::RequestCount(const std::string& ip) const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(sent_.begin(), sent_.end(), [&](const Sent& sent) { return sent.ip == ip; }));
}

SecurityPageTest::SecurityPageTest()
    : FeaturePageTest(kConstants, "VellocPageTest"),
      recorder_(std::make_shared<RecordingTransport>(agent_)),
      recording_(recorder_) {}

platform::snmp::MemorySwitch& SecurityPageTest::AddSwitch(const std::string& ip,
                                                          const std::string& deviceType,
                                                          const SwitchTables& tables) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, deviceType, tables);
  return target;
}

void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const SwitchTables& tables) {
  // A model without OIDs leaves the switch empty, without even a save object.
  const SecurityModel* model = framework::FindModelWithOids(SecurityModels(), deviceType);
  if (!model)
    return;
  const SecurityOids oids = OidsOf(*model);
  for (const SecurityTableRow& row : tables.ports) {
    const std::string index = "." + std::to_string(row.port);
    target.Put(O(oids.portIndexColumn + index), Integer(row.port));
    target.Put(O(oids.maxLearningColumn + index), Integer(row.maxLearning));
    target.Put(O(oids.lockModeColumn + index), Integer(row.lockMode));
    target.Put(O(oids.adminStateColumn + index), Integer(row.adminState));
  }
  for (const auto& [port, state] : tables.bindings) {
    const std::string index = "." + std::to_string(port);
    target.Put(O(oids.bindingPortColumn + index), Integer(port));
    target.Put(O(oids.bindingStateColumn + index), Integer(state));
  }
  // No trap/log value means the switch lacks the object, which WaitForRead then does not check.
  if (tables.trapLog)
    target.Put(O(oids.trapLogOid), Integer(*tables.trapLog));
  // The save object is put with 0 so the switch holds it before the page writes it.
  target.Put(O(model->save.oid), Integer(0));
}

platform::snmp::MemorySwitch& SecurityPageTest::RunOn(const std::string& deviceType,
                                                      const SwitchTables& tables,
                                                      const PageScript& script) {
  const std::string ip = "10.4.0." + std::to_string(++hosts_);
  platform::snmp::MemorySwitch& target = AddSwitch(ip, deviceType, tables);
  RunRead(ip, deviceType, tables, script);
  return target;
}

void SecurityPageTest::RunRead(const std::string& ip, const std::string& deviceType,
                               const SwitchTables& tables, const PageScript& script) {
  Run({Record(ip, deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
    // A failed wait ends only this lambda, so the script does not run on a page that never showed
    // the tables.
    ASSERT_TRUE(WaitForRead(run, page, tables));
    script(run, page);
  });
}

void SecurityPageTest::UpdateRange(ModalDriver& run, const std::string& from, const std::string& to,
                                   const std::string& admin, const std::string& maxLearning,
                                   const std::string& lock) {
  // From and To are picked before the settings, and Update is pressed last; the first control that
  // cannot be set stops the helper.
  ASSERT_TRUE(run.PickCombo(kFrom, from));
  ASSERT_TRUE(run.PickCombo(kTo, to));
  ASSERT_TRUE(run.PickCombo(kAdmin, admin));
  ASSERT_TRUE(run.TypeText(kEdit, maxLearning));
  ASSERT_TRUE(run.PickCombo(kLock, lock));
  ASSERT_TRUE(run.ClickButton(kUpdate));
}

bool SecurityPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page,
                                   const SwitchTables& tables) {
  const std::size_t rows = tables.ports.size();
  // The read has ended once From shows its first port.
  const std::string firstPort = rows ? std::to_string(tables.ports.front().port) : "";
  // The radio of the trap/log state read; neither for a value neither
  // names. Without the object, either.
  const auto trapLogShown = [&] {
    if (!tables.trapLog)
      return true;
    // Trap/log 2 needs Enabled checked and Disabled unchecked; a value neither constant names,
    // such as 1, needs both radios unchecked.
    return (run.Check(kEnabled) == BST_CHECKED) == (*tables.trapLog == kTrapLogEnabledValue) &&
           (run.Check(kDisabled) == BST_CHECKED) == (*tables.trapLog == kTrapLogDisabledValue);
  };
  // For three ports, one binding and trap/log 2 it waits until reading has stopped, there are
  // three port rows and three From entries, From shows "1", m_nPortCount is 3, there is one
  // binding row, and only Enabled is checked.
  return run.WaitUntil([&] {
    return !page.IsReading() && run.ListRows(kPortList).size() == rows &&
           run.Text(kFrom) == firstPort && page.m_nPortCount == static_cast<int>(rows) &&
           run.ComboEntries(kFrom).size() == rows &&
           run.ListRows(kBindingList).size() == tables.bindings.size() && trapLogShown();
  });
}

}  // namespace velloc::testing_page

/*
 * Helpers and a harness for the feature page tests: they build OIDs, records, values and expected
 * cells, run a wizard sheet that shows the page under test inside a scripted modal loop, and read
 * what the switches were sent and now hold. The harness installs its transport scope over its
 * agent and registers the module's resources when constructed, and on destruction waits for reader
 * threads. RunSheet drives the page. WaitForReaders must return before state the readers fill is
 * checked. ReadSwitchValues, KeptOf and HeldAfterSets compare a switch walked again with what its
 * SET log says it should hold.
 */
#include "framework/feature_page/testing/feature_page_harness.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <utility>

#include "framework/feature_page/feature_apply_page.h"
#include "framework/switch_access/save_requests.h"
#include "platform/resources/resources.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "platform/ui/ui_thread.h"

// The module's resource script, embedded in the test executable.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

namespace framework::testing_page {
namespace {

using platform::snmp::Value;
using platform::snmp::ValueKind;

// WaitForReaders gives up after this limit, checking the page again after each shorter pause
// below.
constexpr std::chrono::seconds kReadersWaitLimit{10};
constexpr std::chrono::milliseconds kReadersLookAgain{5};
// The most objects a switch read again may hold: a walk that goes on is
// cut there.
constexpr int kMostObjects = 100000;
// Each GetNext of a walk waits this long before the walk stops as unanswered.
constexpr std::chrono::milliseconds kReadAgainTimeout{3000};
// The clicked switch's address: beside every address a hostile page reads.
constexpr const char* kClickedAddress = "10.3.255.2";

// A value as its kind and bytes.
std::string ValueText(const Value& value) {
  // The kind's number goes before the bytes, so an integer and an octet string with the same text
  // compare unequal.
  const std::string kind = std::to_string(static_cast<int>(value.kind));
  return kind + ":" + ReceivedBindingOf({.oid = {}, .value = value}).second;
}

// The first page: offers Next and stores the test's choice.
class ChoicePage : public CPropertyPage {
 public:
  // choice_ is held by reference, so the vector passed in must outlive the page.
  ChoicePage(UINT dialog, HINSTANCE resources, CDeviceRecordStore& store,
             const std::vector<CDeviceRecord>& choice)
      : CPropertyPage(dialog), store_(store), choice_(choice) {
    SetTemplateInstance(resources);
  }

 protected:
  // Only Next is offered, since this page is first in the sheet.
  BOOL OnSetActive() override {
    GetParentSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
  }
  // The choice is stored in the sheet only when the person moves on, so Back then Next stores it
  // again.
  LRESULT OnWizardNext() override {
    store_.Store(choice_);
    return CPropertyPage::OnWizardNext();
  }

 private:
  CDeviceRecordStore& store_;
  const std::vector<CDeviceRecord>& choice_;
};

}  // namespace

// With highest 24 this reads "...ports up to 24 only: ...".
std::string PortBeyondMapText(int highest) {
  return "The port map can hold ports up to " + std::to_string(highest) +
         " only: a higher port cannot be written and was not taken.";
}

std::string RowOid(std::string_view column, std::string_view index) {
  std::string oid(column);
  oid += '.';
  oid += index;
  return oid;
}

// The cells run index by index, each index's columns in the order given: two columns over indexes
// "1" and "2" give c1.1, c2.1, c1.2, c2.2, with "-" for any object the switch lacks.
std::vector<std::string> RowCells(const platform::snmp::MemorySwitch& target,
                                  std::initializer_list<const char*> columns,
                                  const std::vector<std::string>& indexes) {
  std::vector<std::string> cells;
  for (const std::string& index : indexes) {
    for (const char* column : columns) {
      const platform::snmp::Oid oid = O(RowOid(column, index));
      const std::optional<platform::snmp::Value> value = target.Get(oid);
      cells.push_back(value ? ReceivedBindingOf({oid, *value}).second : "-");
    }
  }
  return cells;
}

// The two community strings are fixed, so every test switch must answer to them.
CDeviceRecord Record(const std::string& ip, const std::string& deviceType) {
  return {ip, "public", "private", deviceType};
}

// Each number is cast to char, so Bytes({1, 255}) is a two-byte string whose second byte has every
// bit set.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values)
    bytes += static_cast<char>(value);
  return bytes;
}

// Numbers(3, 5) gives "3", "4", "5"; a first above last gives none.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n)
    numbers.push_back(std::to_string(n));
  return numbers;
}

// Text that does not parse makes value() throw, ending the test instead of yielding an empty OID.
platform::snmp::Oid O(std::string_view text) {
  return platform::snmp::ParseOid(text).value();
}

Value Integer(int number) {
  return {.kind = ValueKind::kInteger, .number = number};
}

Value Octets(std::string bytes) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(bytes)};
}

FeaturePageHarness::FeaturePageHarness(const WizardConstants& constants, const char* moduleName)
    : transport_(std::make_unique<platform::snmp::ScopedTransport>(agent_)),
      constants_(constants),
      resources_(platform::resources::RegisterResourceModule(
          moduleName, std::string_view(reinterpret_cast<const char*>(kModuleResourceScript),
                                       kModuleResourceScriptSize))) {}

FeaturePageHarness::~FeaturePageHarness() {
  // A superseded reader ends on its own; none may reach the next test's
  // switches.
  EXPECT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit))
      << "a reader thread outlived its test";
}

// The sheet gets the records, then the choice page and the page under test, and opens on the
// latter. The script runs inside the modal loop, and Finish is pressed if the script leaves the
// sheet open, so DoModal returns.
void FeaturePageHarness::RunSheet(const std::vector<CDeviceRecord>& records,
                                  const PageFactory& makePage,
                                  const std::function<void(ModalDriver&, CPropertyPage&)>& script) {
  const WizardContext context{
      .constants = &constants_, .resources = resources_, .openedSubmapId = 0};
  // Without the registered resources no dialog can load, so the test stops here.
  ASSERT_TRUE(context.resources);
  const platform::ui::ResourceScope scope(context.resources);
  CTrafficWizard sheet(context);
  sheet.Store(records);
  ChoicePage first(constants_.devicePageDialog, context.resources, sheet, choice_);
  const std::unique_ptr<CPropertyPage> page = makePage(context, sheet);
  sheet.AddPage(&first);
  sheet.AddPage(page.get());
  sheet.SetWizardMode();
  sheet.SetActivePage(page.get());
  ui_.ExpectModal([&](ModalDriver& run) {
    script(run, *page);
    if (run.IsOpen()) {
      EXPECT_TRUE(run.PressFinish());
    }
  });
  (void)sheet.DoModal();
  // A script still pending means the modal loop never ran it.
  EXPECT_EQ(ui_.PendingScripts(), 0u) << "the sheet did not run";
}

// Only the result column of each status row is kept, top to bottom.
std::vector<std::string> StatusResults(const ModalDriver& run, int statusList) {
  std::vector<std::string> results;
  for (const auto& row : run.ListRows(statusList))
    results.push_back(row[kStatusColumnResult]);
  return results;
}

// A row with cells "a", "b", "c" becomes "a|b|c".
std::vector<std::string> JoinedRows(const ModalDriver& run, int list) {
  std::vector<std::string> rows;
  for (const auto& row : run.ListRows(list)) {
    std::string joined;
    for (std::size_t column = 0; column < row.size(); ++column)
      joined += (column == 0 ? "" : "|") + row[column];
    rows.push_back(std::move(joined));
  }
  return rows;
}

// Every SET binding in the log is kept, whether the switch applied it or not.
std::vector<ReceivedBinding> FeaturePageHarness::Sets(const platform::snmp::MemorySwitch& target) {
  std::vector<ReceivedBinding> sets;
  for (const auto& received : target.SetLog())
    sets.push_back(ReceivedBindingOf(received.binding));
  return sets;
}

bool WaitForReaders(ModalDriver& run, const CFeatureApplyPage& page) {
  // The thread of a superseded run ends without a word to the UI thread
  // (its end is dropped, not posted): a wait for posts alone would not see
  // it, so the page is looked at again after each short wait.
  const auto deadline = std::chrono::steady_clock::now() + kReadersWaitLimit;
  const auto done = [&] { return !page.IsReading(); };
  // PumpUntil returns true once the page stops reading and false after each pause, so the deadline
  // is checked every few milliseconds.
  while (!platform::ui::PumpUntil(done, kReadersLookAgain)) {
    if (std::chrono::steady_clock::now() >= deadline)
      return run.Refuse("waited in vain for the readers");
  }
  return true;
}

// The walk starts from the empty OID and asks each time for the object after the last one
// returned.
SwitchValues ReadSwitchValues(platform::snmp::Transport& transport, const CDeviceRecord& record) {
  SwitchValues values;
  platform::snmp::Oid cursor;
  for (int i = 0; i < kMostObjects; ++i) {
    const platform::snmp::Request next{.type = platform::snmp::PduType::kGetNext,
                                       .community = record.m_strReadCommunity,
                                       .bindings = {{.oid = cursor, .value = {}}}};
    const std::optional<platform::snmp::Response> answer =
        transport.Exchange(record.m_strIP, next, kReadAgainTimeout);
    // A lost or failed answer, an answer without exactly one binding, or one that does not move
    // past the cursor ends the walk, so a switch returning the same OID cannot loop it.
    if (!answer || answer->errorStatus != platform::snmp::kNoError ||
        answer->bindings.size() != 1 || !(cursor < answer->bindings.front().oid))
      break;
    cursor = answer->bindings.front().oid;
    std::string oid = platform::snmp::FormatOid(cursor);
    // The save objects take orders: what they hold is no setting.
    if (oid != kSaveConfigOid && oid != kSaveConfigOidKvn4620)
      values.emplace(std::move(oid), ValueText(answer->bindings.front().value));
  }
  return values;
}

// For each OID held before that no SET named, its value as read now; an OID no longer read is left
// out, so a removed object shows as missing.
SwitchValues KeptOf(const SwitchValues& values, const SwitchValues& before,
                    const std::vector<ReceivedBinding>& sets) {
  SwitchValues kept;
  for (const auto& [oid, value] : before) {
    if (std::ranges::any_of(sets, [&](const ReceivedBinding& set) { return set.first == oid; }))
      continue;
    if (const auto found = values.find(oid); found != values.end())
      kept.emplace(oid, found->second);
  }
  return kept;
}

// Applied SETs overlay the earlier values in log order, a later SET to an OID replacing an earlier
// one; refused SETs and the save objects change nothing.
SwitchValues HeldAfterSets(const SwitchValues& before, const platform::snmp::MemorySwitch& target) {
  SwitchValues held = before;
  for (const platform::snmp::ReceivedSet& received : target.SetLog()) {
    std::string oid = platform::snmp::FormatOid(received.binding.oid);
    if (received.applied && oid != kSaveConfigOid && oid != kSaveConfigOidKvn4620)
      held[std::move(oid)] = ValueText(received.binding.value);
  }
  return held;
}

const char* NameOf(NewReading start) {
  switch (start) {
    case NewReading::kOtherSwitchClicked:
      return "other switch clicked";
    case NewReading::kSameSwitchClicked:
      return "same switch clicked";
    case NewReading::kBackAndNext:
      return "back and next";
  }
  // A value outside the enum gets an empty name.
  return "";
}

const char* NameOf(UntouchedEditorStep step) {
  switch (step) {
    case UntouchedEditorStep::kUpdate:
      return "update";
    case UntouchedEditorStep::kUpdateLaterRange:
      return "update of a later range";
  }
  return "";
}

CDeviceRecord ClickedRecord(const CDeviceRecord& record) {
  CDeviceRecord clicked = record;
  clicked.m_strIP = kClickedAddress;
  return clicked;
}

std::string HostileCaseName(const ::testing::TestParamInfo<HostileCaseRow>& param) {
  std::string name = NameOf(param.param.hostileCase);
  // Spaces are removed because gtest parameter names allow only letters, digits and underscores.
  std::erase(name, ' ');
  return name;
}

void FeaturePageHarness::ExpectNoUiErrors() const {
  // Each error the UI recorded becomes a failure of its own, and the test goes on.
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace framework::testing_page

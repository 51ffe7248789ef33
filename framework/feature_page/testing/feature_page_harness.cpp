#include "framework/feature_page/testing/feature_page_harness.h"

#include <chrono>
#include <cstddef>
#include <utility>

#include "framework/feature_page/feature_apply_page.h"
#include "platform/resources/resources.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/ui_thread.h"

// The module's resource script, embedded in the test executable.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

namespace framework::testing_page {
namespace {

using platform::snmp::Value;
using platform::snmp::ValueKind;

constexpr std::chrono::seconds kReadersWaitLimit{10};
constexpr std::chrono::milliseconds kReadersLookAgain{5};

// The first page: offers Next and stores the test's choice.
class ChoicePage : public CPropertyPage {
 public:
  ChoicePage(UINT dialog, HINSTANCE resources, CDeviceRecordStore& store,
             const std::vector<CDeviceRecord>& choice)
      : CPropertyPage(dialog), store_(store), choice_(choice) {
    SetTemplateInstance(resources);
  }

 protected:
  BOOL OnSetActive() override {
    GetParentSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
  }
  LRESULT OnWizardNext() override {
    store_.Store(choice_);
    return CPropertyPage::OnWizardNext();
  }

 private:
  CDeviceRecordStore& store_;
  const std::vector<CDeviceRecord>& choice_;
};

}  // namespace

CDeviceRecord Record(const std::string& ip, const std::string& deviceType) {
  return {ip, "public", "private", deviceType};
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values)
    bytes += static_cast<char>(value);
  return bytes;
}

std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n)
    numbers.push_back(std::to_string(n));
  return numbers;
}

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
  EXPECT_TRUE(platform::ui::WaitForReaderThreads(std::chrono::seconds(30)))
      << "a reader thread outlived its test";
}

void FeaturePageHarness::RunSheet(const std::vector<CDeviceRecord>& records,
                                  const PageFactory& makePage,
                                  const std::function<void(ModalDriver&, CPropertyPage&)>& script) {
  const WizardContext context{
      .constants = &constants_, .resources = resources_, .openedSubmapId = 0};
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
  EXPECT_EQ(ui_.PendingScripts(), 0u) << "the sheet did not run";
}

std::vector<std::string> StatusResults(const ModalDriver& run, int statusList) {
  std::vector<std::string> results;
  for (const auto& row : run.ListRows(statusList))
    results.push_back(row[kStatusColumnResult]);
  return results;
}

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
  while (!platform::ui::PumpUntil(done, kReadersLookAgain)) {
    if (std::chrono::steady_clock::now() >= deadline)
      return run.Refuse("waited in vain for the readers");
  }
  return true;
}

std::string HostileCaseName(const ::testing::TestParamInfo<HostileCaseRow>& param) {
  std::string name = NameOf(param.param.hostileCase);
  std::erase(name, ' ');
  return name;
}

void FeaturePageHarness::ExpectNoUiErrors() const {
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace framework::testing_page

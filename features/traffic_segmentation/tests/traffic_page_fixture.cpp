#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

#include <cstddef>
#include <string_view>

#include "framework/conversions/hex_bytes.h"
#include "framework/wizard/traffic_wizard.h"
#include "platform/resources/resources.h"
#include "platform/ui/resource_handle.h"

// Mervel's resource script, embedded in the test.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

namespace mervel::testing_page {
namespace {

using platform::snmp::Oid;
using platform::snmp::Value;
using platform::snmp::ValueKind;

constexpr UINT kDevicePageDialog = 202;

constexpr framework::WizardConstants kConstants = {.devicePageDialog = kDevicePageDialog,
                                                   .featurePageDialog = kTrafficPageDialog,
                                                   .wizardIcon = 205,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Traffic"};

HINSTANCE MervelResources() {
  static const HINSTANCE instance = platform::resources::RegisterResourceModule(
      "MervelPageTest", std::string_view(reinterpret_cast<const char*>(kModuleResourceScript),
                                         kModuleResourceScriptSize));
  return instance;
}

Oid O(std::string_view text) {
  return platform::snmp::ParseOid(text).value();
}

// The first page: offers Next and stores the test's choice.
class ChoicePage : public CPropertyPage {
 public:
  ChoicePage(HINSTANCE resources, framework::CDeviceRecordStore& store,
             const std::vector<framework::CDeviceRecord>& choice)
      : CPropertyPage(kDevicePageDialog), store_(store), choice_(choice) {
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
  framework::CDeviceRecordStore& store_;
  const std::vector<framework::CDeviceRecord>& choice_;
};

}  // namespace

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values)
    bytes += static_cast<char>(value);
  return bytes;
}

std::vector<TableRow> FullTable(int ports, std::size_t width) {
  std::string all(width, '\0');
  for (int port = 1; port <= ports && static_cast<std::size_t>(port) <= width * 8; ++port)
    all[static_cast<std::size_t>(port - 1) / 8] |= static_cast<char>(0x80 >> ((port - 1) % 8));
  std::vector<TableRow> rows;
  for (int port = 1; port <= ports; ++port)
    rows.push_back({port, all});
  return rows;
}

framework::CDeviceRecord Record(const std::string& ip, const std::string& deviceType) {
  return {ip, "public", "private", deviceType};
}

std::vector<std::vector<std::string>> PortRows(const ModalDriver& run) {
  return run.ListRows(kPortList);
}

std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n)
    numbers.push_back(std::to_string(n));
  return numbers;
}

TrafficPageTest::TrafficPageTest()
    : transport_(std::make_unique<platform::snmp::ScopedTransport>(agent_)) {}

TrafficPageTest::~TrafficPageTest() = default;

platform::snmp::MemorySwitch& TrafficPageTest::AddSwitch(const std::string& ip,
                                                         const std::string& deviceType,
                                                         const std::vector<TableRow>& rows) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  const TrafficModel* model = FindTrafficModel(deviceType);
  if (!model || !model->HasOids())
    return target;
  for (const TableRow& row : rows) {
    const std::string index = "." + std::to_string(row.port);
    target.Put(O(std::string(model->sourcePortColumn) + index),
               {.kind = ValueKind::kInteger, .number = row.port});
    target.Put(O(std::string(model->forwardingPortsColumn) + index),
               {.kind = ValueKind::kOctetString, .bytes = row.bitmap});
  }
  target.Put(O(model->saveOid), {.kind = ValueKind::kInteger, .number = 0});
  return target;
}

void TrafficPageTest::Run(const std::vector<framework::CDeviceRecord>& records,
                          const PageScript& script) {
  const framework::WizardContext context{
      .constants = &kConstants, .resources = MervelResources(), .openedSubmapId = 0};
  ASSERT_TRUE(context.resources);
  const platform::ui::ResourceScope scope(context.resources);
  framework::CTrafficWizard sheet(context);
  sheet.Store(records);
  ChoicePage first(context.resources, sheet, choice_);
  CTrafficApply page(context, sheet);
  sheet.AddPage(&first);
  sheet.AddPage(&page);
  sheet.SetWizardMode();
  sheet.SetActivePage(&page);
  ui_.ExpectModal([&](ModalDriver& run) {
    script(run, page);
    if (run.IsOpen()) {
      EXPECT_TRUE(run.PressFinish());
    }
  });
  (void)sheet.DoModal();
  EXPECT_EQ(ui_.PendingScripts(), 0u) << "the sheet did not run";
}

bool TrafficPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                                  int portCount) {
  return run.WaitUntil([&] {
    return run.ListRows(kPortList).size() == rows && page.m_nPortCount == portCount &&
           run.ComboEntries(kFrom).size() == rows;
  });
}

std::vector<std::pair<std::string, std::string>> TrafficPageTest::Sets(
    const platform::snmp::MemorySwitch& target) {
  std::vector<std::pair<std::string, std::string>> sets;
  for (const auto& received : target.SetLog()) {
    const Value& value = received.binding.value;
    sets.emplace_back(platform::snmp::FormatOid(received.binding.oid),
                      value.kind == ValueKind::kInteger ? std::to_string(value.number)
                                                        : framework::BytesToHex(value.bytes));
  }
  return sets;
}

void TrafficPageTest::ExpectNoUiErrors() const {
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace mervel::testing_page

// The feature page skeleton on the smallest page it carries: one list (a
// switch's table of ports, one value each) and one reader. What the
// skeleton owns, played through the scripted front end against the
// in-memory agent and checked by each switch's SET log and by reading the
// switches again: Apply while reading (and a reading's word that arrives
// meanwhile), a silent switch among several, nothing to send, another
// switch clicked during a read (and a person in a hurry around it), and the
// hostile cases every page is put through.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/list_cells.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/testing/feature_page_harness.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/save_requests.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/reader_threads.h"

namespace framework::testing_page {
namespace {

using platform::snmp::ValueKind;
using Sent = std::vector<ReceivedBinding>;
using Shown = std::vector<std::string>;

constexpr UINT kDevicePageDialog = 300;
constexpr UINT kSkeletonPageDialog = 301;
constexpr int kStatusGroupId = 234;
constexpr int kStatusListId = 235;
constexpr int kColumnPort = 0;
constexpr int kColumnValue = 1;

constexpr const char* kModel = "KRT4310";
constexpr const char* kModelWithoutOids = "KVN0000";
// The table the page reads: each port's number and its value.
constexpr const char* kTableObjects = "1.3.6.1.4.1.171.99";
constexpr const char* kPortColumn = "1.3.6.1.4.1.171.99.1.1.1";
constexpr const char* kValueColumn = "1.3.6.1.4.1.171.99.1.1.2";

// The page's model table: one model with the table, one without.
struct SkeletonModel {
  std::string_view deviceType;
  bool hasOids = true;
  [[nodiscard]] bool HasOids() const { return hasOids; }
};
constexpr SkeletonModel kModels[] = {{.deviceType = kModel},
                                     {.deviceType = kModelWithoutOids, .hasOids = false}};

struct ValueRow {
  Cell port;
  Cell value;
};

constexpr ValueKind kRowKinds[] = {ValueKind::kInteger, ValueKind::kInteger};

DWORD ReadValueTable(const ReadTarget& target, platform::ui::ReaderContext<ValueRow>& context) {
  return PostTableRows(target, kRowKinds, context, [](const WalkRow& values) {
    return ValueRow{ReadCell(values, kColumnPort), ReadCell(values, kColumnValue)};
  });
}

constexpr UINT kTitles[] = {101, 102, 103};
constexpr platform::ui::ColumnLayout kColumns[] = {platform::ui::StringColumn(104, 60),
                                                   platform::ui::StringColumn(105, 100)};
constexpr int kCaptionGroups[] = {kStatusGroupId};
constexpr FeaturePageLayout kLayout = {.statusGroup = kStatusGroupId,
                                       .statusList = kStatusListId,
                                       .statusColumnTitles = {kTitles[0], kTitles[1], kTitles[2]},
                                       .captionGroups = kCaptionGroups};

// The page: its list shows the table read, and Apply writes every value it
// read back to every chosen switch.
class CSkeletonPage : public CFeatureApplyPage {
  DECLARE_DYNAMIC(CSkeletonPage)
 public:
  CSkeletonPage(const WizardContext& context, const CDeviceRecordStore& records)
      : CFeatureApplyPage(kSkeletonPageDialog, context, kLayout, records),
        cells_(m_valueList, Reading()),
        reader_(*this, ReadKind::kTable, [this](const ValueRow& row) { AddRow(row); }) {}

  CListCtrl m_valueList;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CFeatureApplyPage::DoDataExchange(dx);
    DDX_Control(dx, kPortListId, m_valueList);
  }
  BOOL OnInitDialog() override {
    CFeatureApplyPage::OnInitDialog();
    SetUpReportList(m_valueList, kColumns);
    return TRUE;
  }
  void SelectModelOids() override {
    model_ = ModelOfCurrentSwitch(std::span<const SkeletonModel>(kModels));
    if (!model_)
      return;
    UseSaveRequest(kSaveStandard);
    reader_.Start(CurrentSwitchTarget({kPortColumn, kValueColumn}), &ReadValueTable);
  }
  void ClearReadValues() override {
    m_valueList.DeleteAllItems();
    cells_.Clear();
  }
  void ApplySettings() override {
    const std::vector<ValueRow> rows = cells_.Rows<ValueRow>(kColumnPort, kColumnValue);
    const std::vector<SetRequest> requests = PortCellRequests(
        std::span<const ValueRow>(rows), &ValueRow::port,
        [](const ValueRow& row, const std::string& index) {
          return RequestOf({IntegerCellBinding(InstanceOid(kValueColumn, index), row.value)});
        });
    ApplyToEverySwitch(requests, model_ != nullptr);
  }

  DECLARE_MESSAGE_MAP()

 private:
  void AddRow(const ValueRow& row) {
    const int at = m_valueList.InsertItem(m_valueList.GetItemCount(), row.port.text);
    cells_.Put(at, kColumnPort, row.port);
    cells_.Put(at, kColumnValue, row.value);
  }

  const SkeletonModel* model_ = nullptr;
  ListCells cells_;
  PageReader<ReadTarget, ValueRow> reader_;  // last
};

IMPLEMENT_DYNAMIC(CSkeletonPage, CFeatureApplyPage)

BEGIN_MESSAGE_MAP(CSkeletonPage, CFeatureApplyPage)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
END_MESSAGE_MAP()

constexpr WizardConstants kConstants = {.devicePageDialog = kDevicePageDialog,
                                        .featurePageDialog = kSkeletonPageDialog,
                                        .variant = SelectionVariant::kA,
                                        .sheetCaption = "Skeleton"};

std::string ValueOid(int port) {
  return std::string(kValueColumn) + "." + std::to_string(port);
}

// Puts into `target` ports 1, 2, ... with `values`, and the save object.
void FillTable(platform::snmp::MemorySwitch& target, const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int port = static_cast<int>(i) + 1;
    target.Put(O(std::string(kPortColumn) + "." + std::to_string(port)), Integer(port));
    target.Put(O(ValueOid(port)), Integer(values[i]));
  }
  target.Put(O(std::string(kSaveConfigOid)), Integer(0));
}

// The SETs of `values` for ports 1, 2, ..., then the save.
Sent Written(const std::vector<int>& values, bool saved = true) {
  Sent sent;
  for (std::size_t i = 0; i < values.size(); ++i)
    sent.emplace_back(ValueOid(static_cast<int>(i) + 1), std::to_string(values[i]));
  if (saved)
    sent.emplace_back(std::string(kSaveConfigOid), "5");
  return sent;
}

// The rows as shown: "port|value".
Shown Rows(const std::vector<int>& values) {
  Shown rows;
  for (std::size_t i = 0; i < values.size(); ++i)
    rows.push_back(std::to_string(i + 1) + "|" + std::to_string(values[i]));
  return rows;
}

const std::vector<int> kFirstValues = {10, 20, 30};
const std::vector<int> kSecondValues = {7, 8};
const std::vector<int> kThirdValues = {5, 6};

class SkeletonPageTest : public FeaturePageTest<CSkeletonPage, kStatusListId> {
 protected:
  SkeletonPageTest() : FeaturePageTest(kConstants, "SkeletonPageTest") {}

  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::vector<int>& values) {
    platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
    FillTable(target, values);
    return target;
  }
  // What the switch at `record` holds, read again over SNMP.
  [[nodiscard]] SwitchValues ValuesOf(const CDeviceRecord& record) const {
    return ReadSwitchValues(*agent_, record);
  }
  // Every reader thread (superseded ones too) has ended, and whatever they
  // posted has reached the page or been dropped.
  static bool SettleReaders(ModalDriver& run) {
    const bool settled = platform::ui::WaitForReaderThreads(GatedTransport::kWaitLimit);
    run.Pump();
    return settled;
  }

  const CDeviceRecord first_ = Record("10.4.0.1", kModel);
  const CDeviceRecord second_ = Record("10.4.0.2", kModel);
  const CDeviceRecord third_ = Record("10.4.0.3", kModel);
};

// The page's switch for the hostile cases: ports 1-3 holding 10, 20, 30;
// port 2's value goes missing, the walk falls silent after two rows. The
// other switch holds 7 and 8 on ports 1-2.
const HostilePage kHostilePage = {
    .record = Record("10.3.0.1", kModel),
    .shape = {.featureObjects = {kTableObjects},
              .missingCell = ValueOid(2),
              .silentWalkColumn = kPortColumn,
              .walkAnswers = 2},
    .fill = [](platform::snmp::MemorySwitch& target) { FillTable(target, kFirstValues); },
    .shown = [](const ModalDriver& run) { return JoinedRows(run, kPortListId); },
    .fillClicked = [](platform::snmp::MemorySwitch& target) { FillTable(target, kSecondValues); },
};

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, Written(kFirstValues), {}},
    // Nothing read: said once the reading has ended; nothing written, not
    // even the save.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{}},
    {HostileCase::kFeatureSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{}},
    {HostileCase::kCellMissing,
     {"Succeed"},
     {{ValueOid(1), "10"}, {ValueOid(3), "30"}, {std::string(kSaveConfigOid), "5"}},
     {},
     Shown{"1|10", "2|", "3|30"}},
    // Every answer of another kind: rows without a value, nothing read.
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{"|", "|", "|"}},
    // A walk cut short: its rows listed, said once, and they alone written.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Written({10, 20}),
     {kTableCutShortText},
     Shown{"1|10", "2|20"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, Written(kFirstValues), {kStillReadingText}},
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, Written(kFirstValues), {}},
    {HostileCase::kSetsRefused, {"Fail"}, Written(kFirstValues, false), {}},
    {HostileCase::kSetsUnanswered, {"Fail"}, {{ValueOid(1), "10"}}, {}},
    // The other switch is shown and written to both; its rows are its own.
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     Written(kSecondValues),
     {},
     Rows(kSecondValues),
     Written(kSecondValues)},
};

FEATURE_PAGE_HOSTILE_CASES(SkeletonPageTest, kHostilePage, kHostileCases);

// Apply pressed after a click, while the clicked switch is still read:
// nothing goes to any switch, and the page says so; once the clicked switch
// is read, Apply writes its values, and the first switch, answering last,
// changes nothing on the page.
TEST_F(SkeletonPageTest, ApplyBetweenAClickAndTheNewReadsEndSendsNothing) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  auto& second = AddSwitch(second_.m_strIP, kSecondValues);
  const SwitchValues secondHeld = ValuesOf(second_);
  const auto firstGate = std::make_shared<GatedTransport>(agent_, first_.m_strIP);
  const auto secondGate = std::make_shared<GatedTransport>(firstGate, second_.m_strIP);
  const platform::snmp::ScopedTransport gated(secondGate);

  Run({first_, second_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(firstGate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
    ASSERT_TRUE(secondGate->WaitUntilHeld());
    EXPECT_TRUE(JoinedRows(run, kPortListId).empty()) << "nothing of the first switch stands";
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText}));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"", ""}));

    secondGate->Open();
    ASSERT_TRUE(WaitForReaders(run, page));
    EXPECT_EQ(JoinedRows(run, kPortListId), Rows(kSecondValues));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));

    firstGate->Open();
    ASSERT_TRUE(SettleReaders(run));
    EXPECT_EQ(JoinedRows(run, kPortListId), Rows(kSecondValues));
    EXPECT_FALSE(page.IsReading());
  });
  firstGate->Open();
  secondGate->Open();
  EXPECT_EQ(Sets(first), Written(kSecondValues));
  EXPECT_EQ(Sets(second), Written(kSecondValues));
  EXPECT_EQ(ValuesOf(second_), secondHeld);
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText}));
  ExpectNoUiErrors();
}

// A hurried person: while the first switch is read, the second is clicked
// and, before its read ends, the third. Only the third is read to the page;
// the earlier two answer last and bring nothing.
TEST_F(SkeletonPageTest, TwoQuickClicksShowAndWriteTheLastSwitchClicked) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  auto& second = AddSwitch(second_.m_strIP, kSecondValues);
  auto& third = AddSwitch(third_.m_strIP, kThirdValues);
  const SwitchValues thirdHeld = ValuesOf(third_);
  const auto firstGate = std::make_shared<GatedTransport>(agent_, first_.m_strIP);
  const auto secondGate = std::make_shared<GatedTransport>(firstGate, second_.m_strIP);
  const platform::snmp::ScopedTransport gated(secondGate);

  Run({first_, second_, third_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(firstGate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
    ASSERT_TRUE(secondGate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 2, 0));
    ASSERT_TRUE(WaitForReaders(run, page));
    secondGate->Open();
    firstGate->Open();
    ASSERT_TRUE(SettleReaders(run));
    EXPECT_EQ(page.m_currentSwitch.m_strIP, third_.m_strIP);
    EXPECT_EQ(JoinedRows(run, kPortListId), Rows(kThirdValues));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed", "Succeed"}));
  });
  firstGate->Open();
  secondGate->Open();
  for (const auto* target : {&first, &second, &third})
    EXPECT_EQ(Sets(*target), Written(kThirdValues));
  EXPECT_EQ(ValuesOf(third_), thirdHeld);
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

// Back and Next while the first switch's read waits, then a click on the
// second before the new visit's read ends: the page shows the second
// switch, whatever the first answers afterwards.
TEST_F(SkeletonPageTest, BackAndNextDuringAHeldReadThenAClickReadsTheClickedSwitch) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  auto& second = AddSwitch(second_.m_strIP, kSecondValues);
  const auto gate = std::make_shared<GatedTransport>(agent_, first_.m_strIP);
  const platform::snmp::ScopedTransport gated(gate);

  Run({first_, second_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(gate->WaitUntilHeld());
    choice_ = {first_, second_};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(page.IsReading()) << "the new visit reads the first switch at once";
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
    ASSERT_TRUE(WaitForReaders(run, page));
    gate->Open();
    ASSERT_TRUE(SettleReaders(run));
    EXPECT_EQ(JoinedRows(run, kPortListId), Rows(kSecondValues));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
  });
  gate->Open();
  EXPECT_EQ(Sets(first), Written(kSecondValues));
  EXPECT_EQ(Sets(second), Written(kSecondValues));
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

// Three chosen switches, the second silent at Apply: the others are
// written and saved; the silent one gets its first request alone.
TEST_F(SkeletonPageTest, ASilentSwitchAmongSeveralFailsAloneAfterOneRequest) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  auto& silent = AddSwitch(second_.m_strIP, kFirstValues);
  auto& third = AddSwitch(third_.m_strIP, kFirstValues);
  silent.SetSilent(true);
  Run({first_, second_, third_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(WaitForReaders(run, page));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
  });
  EXPECT_EQ(Sets(first), Written(kFirstValues));
  EXPECT_EQ(Sets(third), Written(kFirstValues));
  EXPECT_EQ(silent.RequestCount(), 1) << "one request, one time-out";
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

// A click on a switch that does not answer: the earlier switch's rows go,
// the page says nothing could be read, and Apply, with nothing to send,
// writes and saves no switch and says why.
TEST_F(SkeletonPageTest, ClickingASilentSwitchReadsNothingAndWritesNothing) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  auto& silent = AddSwitch(second_.m_strIP, kFirstValues);
  silent.SetSilent(true);
  Run({first_, second_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(WaitForReaders(run, page));
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
    ASSERT_TRUE(WaitForReaders(run, page));
    EXPECT_TRUE(JoinedRows(run, kPortListId).empty());
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
  });
  EXPECT_TRUE(Sets(first).empty());
  EXPECT_TRUE(Sets(silent).empty());
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kNothingReadText, kNothingSentText}));
  ExpectNoUiErrors();
}

// Apply pressed when the read has ended but its end has not reached the
// page yet: the box saying the page still reads keeps the window thread's
// queue moving, and the end arrives while it is open. What the reading
// lacked is said once that box has closed, never over it: a walk cut short
// after two rows, or a switch that answered nothing. Nothing is written.
struct WordAfterBoxCase {
  const char* name;
  int walkAnswers;  // walk requests answered before the switch falls silent
  const char* word;
  Shown listed;
};

const WordAfterBoxCase kWordAfterBoxCases[] = {
    {"TableCutShort", 2, kTableCutShortText, Rows({10, 20})},
    {"NothingRead", 0, kNothingReadText, {}},
};

class WordAfterBoxTest : public SkeletonPageTest,
                         public ::testing::WithParamInterface<WordAfterBoxCase> {};

TEST_P(WordAfterBoxTest, AReadingsWordWaitsForTheOpenBoxToClose) {
  auto& target = AddSwitch(first_.m_strIP, kFirstValues);
  const SwitchValues held = ValuesOf(first_);
  const auto gate = std::make_shared<GatedTransport>(
      agent_, first_.m_strIP, platform::snmp::PduType::kGetNext, GetParam().walkAnswers);
  const platform::snmp::ScopedTransport gated(gate);
  Run({first_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(gate->WaitUntilHeld());
    target.SetSilent(true);
    gate->Open();
    // The reader has ended; its end waits in the window thread's queue.
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(GatedTransport::kWaitLimit));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText, GetParam().word}));
    EXPECT_FALSE(page.IsReading());
    EXPECT_EQ(JoinedRows(run, kPortListId), GetParam().listed);
    EXPECT_EQ(StatusColumn(run), std::vector<std::string>{""});
  });
  EXPECT_TRUE(Sets(target).empty());
  target.SetSilent(false);
  EXPECT_EQ(ValuesOf(first_), held) << "read again";
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, WordAfterBoxTest, ::testing::ValuesIn(kWordAfterBoxCases),
                         [](const ::testing::TestParamInfo<WordAfterBoxCase>& param) {
                           return std::string(param.param.name);
                         });

// A read whose thread cannot be started: the page does not read for ever;
// it ends its reading as one that read nothing, says so, and Apply writes
// and saves no switch.
TEST_F(SkeletonPageTest, AReadWhoseThreadCannotStartReadsNothingAndWritesNothing) {
  auto& first = AddSwitch(first_.m_strIP, kFirstValues);
  const platform::ui::detail::FailedReaderThreadStarts noThreads;
  Run({first_}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(WaitForReaders(run, page));
    EXPECT_TRUE(JoinedRows(run, kPortListId).empty());
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  EXPECT_TRUE(Sets(first).empty());
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kNothingReadText, kNothingSentText}));
  ExpectNoUiErrors();
}

// Nothing to send, with nothing lacking: a table the switch ended without a
// row is read whole, so the switch is saved and succeeds; a model without
// the table reads nothing and writes nothing, without a word.
struct NothingToSendCase {
  const char* name;
  const char* model;
  std::vector<std::string> status;
  Sent sent;
};

const NothingToSendCase kNothingToSendCases[] = {
    {"AnEmptyTableIsSaved", kModel, {"Succeed"}, {{std::string(kSaveConfigOid), "5"}}},
    {"AModelWithoutTheTableWritesNothing", kModelWithoutOids, {"Fail"}, {}},
};

class NothingToSendTest : public SkeletonPageTest,
                          public ::testing::WithParamInterface<NothingToSendCase> {};

TEST_P(NothingToSendTest, AppliesAsTheReadingAllows) {
  auto& target = AddSwitch(first_.m_strIP, {});
  const CDeviceRecord record = Record(first_.m_strIP, GetParam().model);
  Run({record}, [&](ModalDriver& run, CSkeletonPage& page) {
    ASSERT_TRUE(WaitForReaders(run, page));
    ASSERT_TRUE(run.ClickButton(kApplyButtonId));
    EXPECT_EQ(StatusColumn(run), GetParam().status);
  });
  EXPECT_EQ(Sets(target), GetParam().sent);
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToSendTest, ::testing::ValuesIn(kNothingToSendCases),
                         [](const ::testing::TestParamInfo<NothingToSendCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace framework::testing_page

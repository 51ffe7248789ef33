// A feature page in a wizard sheet of its own, driven through the scripted
// front end against switches of the in-memory agent: the fixture every
// feature page's tests build on, with the hostile cases every page is put
// through (RunHostileCase, hostile_switch.h).
//
// The test executable embeds its module's resource script
// (orvex_embed_resources), which the harness registers as the module's
// resources.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/port_range_page.h"
#include "framework/feature_page/testing/hostile_switch.h"
#include "framework/wizard/traffic_wizard.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/scripted_front_end.h"

namespace framework::testing_page {

using platform::ui::ModalDriver;

// The skeleton's messages, as every feature module's string table holds them.
inline constexpr const char* kStillReadingText =
    "The switch is still being read: nothing was written. Apply again when the reading has "
    "ended.";
inline constexpr const char* kTableCutShortText =
    "A table of the switch could not be read to its end: only the rows read so far are listed, "
    "and only what was read or set will be written.";
inline constexpr const char* kNothingSentText =
    "Nothing was written and no switch was saved: the settings could not be read from the "
    "switch, and none was set on this page.";
inline constexpr const char* kNothingReadText =
    "Nothing could be read from the switch: it did not answer, or its answers could not be used.";
// A button pressed while the reading it acts on still runs.
inline constexpr const char* kButtonWaitsText =
    "The switch is still being read: nothing was changed. Try again when the reading has ended.";

// The message of a port entered for a port map that holds no port above
// `highest`, as the string tables of the modules that write port maps hold
// it.
[[nodiscard]] std::string PortBeyondMapText(int highest);

// A chosen switch with the communities "public" and "private".
[[nodiscard]] CDeviceRecord Record(const std::string& ip, const std::string& deviceType);
// Bytes from numbers: Bytes({0x0F, 0, 0xFF}).
[[nodiscard]] std::string Bytes(std::initializer_list<int> values);
// "first" to "last" as decimal texts.
[[nodiscard]] std::vector<std::string> Numbers(int first, int last);
// An OID from dotted text (the text must be one).
[[nodiscard]] platform::snmp::Oid O(std::string_view text);
// The dotted OID of table column `column` at row `index`.
[[nodiscard]] std::string RowOid(std::string_view column, std::string_view index);
[[nodiscard]] platform::snmp::Value Integer(int number);
[[nodiscard]] platform::snmp::Value Octets(std::string bytes);
// The parts one after the other (SETs expected in order, texts shown).
template <class T>
[[nodiscard]] std::vector<T> Concat(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> all;
  for (const std::vector<T>& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

class FeaturePageHarness : public ::testing::Test {
 protected:
  // `constants` (the page's and the device page's dialog ids, the wizard's
  // variant) must outlive the harness; `moduleName` names the registered
  // resources.
  FeaturePageHarness(const WizardConstants& constants, const char* moduleName);
  ~FeaturePageHarness() override;

  // Runs `Page` as the second page of a sheet whose first page stores
  // `choice_` on Next; the sheet starts on the page with `records` chosen.
  // The script runs while the sheet is modal; an open sheet is then
  // finished.
  template <class Page>
  void Run(const std::vector<CDeviceRecord>& records,
           const std::function<void(ModalDriver&, Page&)>& script) {
    RunSheet(
        records,
        [](const WizardContext& context, CTrafficWizard& sheet) -> std::unique_ptr<CPropertyPage> {
          return std::make_unique<Page>(context, sheet);
        },
        [&](ModalDriver& run, CPropertyPage& page) { script(run, static_cast<Page&>(page)); });
  }

  // The SET bindings `target` received, in order.
  [[nodiscard]] static std::vector<ReceivedBinding> Sets(
      const platform::snmp::MemorySwitch& target);
  // Each error the front end reported fails the test.
  void ExpectNoUiErrors() const;

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  std::unique_ptr<platform::snmp::ScopedTransport> transport_;
  // What the first page stores on Next.
  std::vector<CDeviceRecord> choice_;
  platform::ui::ScriptedFrontEnd ui_;

 private:
  using PageFactory =
      std::function<std::unique_ptr<CPropertyPage>(const WizardContext&, CTrafficWizard&)>;
  void RunSheet(const std::vector<CDeviceRecord>& records, const PageFactory& makePage,
                const std::function<void(ModalDriver&, CPropertyPage&)>& script);

  const WizardConstants& constants_;
  HINSTANCE resources_;
};

// What `target` holds in each of `columns` at each row of `indexes`, row
// by row, as Sets writes a value ("-" where it holds nothing): a table read
// again, by its bytes.
[[nodiscard]] std::vector<std::string> RowCells(const platform::snmp::MemorySwitch& target,
                                                std::initializer_list<const char*> columns,
                                                const std::vector<std::string>& indexes);

// The result column ("Succeed", "Fail" or empty) of every row of status list
// `statusList`, top to bottom.
[[nodiscard]] std::vector<std::string> StatusResults(const ModalDriver& run, int statusList);

// Every row of list `list`, top to bottom, as its cells joined by "|".
[[nodiscard]] std::vector<std::string> JoinedRows(const ModalDriver& run, int list);

// Waits (bounded) until no reader of `page` reads.
[[nodiscard]] bool WaitForReaders(ModalDriver& run, const CFeatureApplyPage& page);

// What a switch holds, read again over SNMP (a walk of everything it
// answers, through `transport`, with the record's read community): every
// object by OID, its value as its kind and its bytes (INTEGERs as decimal
// text, other values as upper-case hex), never as a page shows it; but for
// the save-configuration objects, which take orders and hold no setting.
using SwitchValues = std::map<std::string, std::string>;
[[nodiscard]] SwitchValues ReadSwitchValues(platform::snmp::Transport& transport,
                                            const CDeviceRecord& record);
// The objects of `before` that no binding of `sets` names, as `values`
// holds them (an object gone is absent): what a switch kept of what it held
// and was not written.
[[nodiscard]] SwitchValues KeptOf(const SwitchValues& values, const SwitchValues& before,
                                  const std::vector<ReceivedBinding>& sets);

// What a switch that held `before` holds once it took the SETs of its log
// (`target`'s): every object of `before`, each one a SET was applied to as
// that SET gave it (the save objects aside, as ReadSwitchValues leaves them
// out). For objects any SET fills, not rows a row status makes.
[[nodiscard]] SwitchValues HeldAfterSets(const SwitchValues& before,
                                         const platform::snmp::MemorySwitch& target);

// The switch the hostile cases that click another switch choose beside
// `record` (the same model and communities, another address).
[[nodiscard]] CDeviceRecord ClickedRecord(const CDeviceRecord& record);

// How the person begins a new reading of the page; the skeleton begins one
// the same way for each.
enum class NewReading {
  kOtherSwitchClicked,  // the second chosen switch clicked in the status list
  kSameSwitchClicked,   // the switch shown clicked again
  kBackAndNext,         // Back, then Next: the first chosen switch read anew
};
[[nodiscard]] const char* NameOf(NewReading start);
inline void PrintTo(NewReading start, std::ostream* out) {
  *out << NameOf(start);
}

// A page the person uses during one reading and then reads anew
// (FeaturePageTest::RunNewReadingCase): the first chosen switch (its
// address and model; the second is ClickedRecord of it), what each one
// holds, what the person does once a reading has ended (on the first one:
// `edit`, a row clicked and so on; on the new one: `afterRead`, such as
// Update with the editors as they stand), and what the page's row editors
// show (their controls' texts) once a reading has ended and nothing was
// clicked: `untouched` for the first switch, `untouchedOther` for the
// second (none: as the first). A port list's editor shows the first row of
// the switch read then.
struct EditedPage {
  CDeviceRecord record;
  std::function<void(platform::snmp::MemorySwitch&)> fill;
  std::function<void(platform::snmp::MemorySwitch&)> fillOther;
  std::function<void(ModalDriver&)> edit;
  std::function<void(ModalDriver&)> afterRead;
  std::function<std::vector<std::string>(const ModalDriver&)> editors;
  std::vector<std::string> untouched;
  std::vector<std::string> untouchedOther = {};
};

// One way of beginning the new reading, and what follows: the messages of
// the run, in order, and the SET bindings that reached each chosen switch.
struct NewReadingRow {
  NewReading start;
  std::vector<std::string> messages;
  std::vector<ReceivedBinding> sets;       // the first chosen switch
  std::vector<ReceivedBinding> otherSets;  // the second

  friend void PrintTo(const NewReadingRow& row, std::ostream* out) { *out << NameOf(row.start); }
};

// What the person does once a reading of a page with a port range has
// ended, its row editor untouched (FeaturePageTest::RunShownRowCase).
enum class UntouchedEditorStep {
  kUpdate,            // Update at once: From and To stand on the first port
  kUpdateLaterRange,  // From and To moved to the second and third ports, then Update
};
[[nodiscard]] const char* NameOf(UntouchedEditorStep step);
inline void PrintTo(UntouchedEditorStep step, std::ostream* out) {
  *out << NameOf(step);
}

// A page with a port range whose row editor, once a reading has ended,
// shows the row From and To stand on (RunShownRowCase): the first chosen
// switch (its address and model; the second is ClickedRecord of it), what
// each one holds (the first one's first row holds values the editor shows
// nowhere else: none of its first entries, no empty box), what the page's
// row editor shows (its controls' texts), and `firstRow`: what it shows of
// the first switch's first row.
struct ShownRowPage {
  CDeviceRecord record;
  std::function<void(platform::snmp::MemorySwitch&)> fill;
  std::function<void(platform::snmp::MemorySwitch&)> fillOther;
  std::function<std::vector<std::string>(const ModalDriver&)> editors;
  std::vector<std::string> firstRow;
};

// One step, and the SET bindings that reached each chosen switch after it
// and Apply.
struct ShownRowRow {
  UntouchedEditorStep step;
  std::vector<ReceivedBinding> sets;

  friend void PrintTo(const ShownRowRow& row, std::ostream* out) { *out << NameOf(row.step); }
};

// What the hostile cases need of a page besides its shape: the switch it
// reads (the record's address and model), what that switch holds when it
// is honest, what another switch of the model holds (other values: the one
// clicked in the cases that click another switch), and what the page shows
// of a switch once its readers have ended (list rows, fields, combo
// entries, as texts).
struct HostilePage {
  CDeviceRecord record;
  HostileShape shape;
  std::function<void(platform::snmp::MemorySwitch&)> fill;
  std::function<std::vector<std::string>(const ModalDriver&)> shown;
  std::function<void(platform::snmp::MemorySwitch&)> fillClicked = {};
};

// The harness for one page class: `Page` runs in the sheet, and its status
// list has the id `StatusList`.
template <class Page, int StatusList>
class FeaturePageTest : public FeaturePageHarness {
 protected:
  using PageScript = std::function<void(ModalDriver&, Page&)>;
  using FeaturePageHarness::FeaturePageHarness;

  void Run(const std::vector<CDeviceRecord>& records, const PageScript& script) {
    FeaturePageHarness::Run<Page>(records, script);
  }

  // The result column of the page's status list.
  [[nodiscard]] static std::vector<std::string> StatusColumn(const ModalDriver& run) {
    return StatusResults(run, StatusList);
  }

  // One hostile case against `page`'s switch, the person changing nothing:
  // - the switch (and, where another switch is clicked, that one) is read
  //   over SNMP first, object by object;
  // - the page runs against the switch answering as the case says, and
  //   Apply is pressed once the readers have ended (in kApplyDuringRead
  //   first while the reads are held: nothing may go out, and the page says
  //   so; in kBackAndNextDuringRead the person goes Back and Next while
  //   they are held, then they go on; where another switch is clicked, the
  //   person clicks it while the reads are held, then the first switch
  //   answers); what the page shows (where `expected` says), the status
  //   column, the SET bindings that reached each switch and the messages
  //   shown are checked against `expected`;
  // - the switches are read again, object by object: the one the page
  //   showed holds what it held, so nothing it held was lost; a switch
  //   given another one's settings holds what it held of everything it was
  //   not written.
  void RunHostileCase(const HostilePage& page, const HostileCaseRow& expected) {
    const bool clicks = ClicksAnotherSwitch(expected.hostileCase);
    std::vector<CDeviceRecord> chosen = {page.record};
    page.fill(agent_->AddSwitch(page.record.m_strIP));
    if (clicks) {
      ASSERT_TRUE(page.fillClicked) << "the page names no other switch to click";
      chosen.push_back(ClickedRecord(page.record));
      page.fillClicked(agent_->AddSwitch(chosen.back().m_strIP));
    }
    const SwitchValues held = ReadSwitchValues(*agent_, page.record);
    const SwitchValues clickedHeld =
        clicks ? ReadSwitchValues(*agent_, chosen.back()) : SwitchValues{};

    const auto hostile = std::make_shared<HostileTransport>(agent_, page.record.m_strIP, page.shape,
                                                            expected.hostileCase);
    {
      const platform::snmp::ScopedTransport scope(hostile);
      Run(chosen, [&](ModalDriver& run, Page& p) {
        PlayDuringRead(run, p, *hostile, expected.hostileCase, chosen);
        ASSERT_TRUE(WaitForReaders(run, p));
        if (expected.shown) {
          EXPECT_EQ(page.shown(run), *expected.shown) << "what the page shows";
        }
        ASSERT_TRUE(run.ClickButton(kApplyButtonId));
        EXPECT_EQ(StatusColumn(run), expected.status);
      });
      hostile->Release();
    }
    EXPECT_EQ(hostile->Sets(), expected.sets);
    EXPECT_EQ(ui_.MessageTexts(), expected.messages);
    const SwitchValues after = ReadSwitchValues(*agent_, page.record);
    if (!clicks) {
      EXPECT_EQ(after, held) << "read again, the switch holds what it held";
    } else {
      EXPECT_EQ(Sets(*agent_->Find(chosen.back().m_strIP)), expected.clickedSets)
          << "what the clicked switch was sent";
      EXPECT_EQ(ReadSwitchValues(*agent_, chosen.back()), clickedHeld)
          << "read again, the clicked switch holds what it held";
      EXPECT_EQ(KeptOf(after, held, expected.sets), KeptOf(held, held, expected.sets))
          << "read again, the first switch holds what it held and was not written";
    }
    ExpectNoUiErrors();
  }

  // A new reading after the person used the page on the one before
  // (EditedPage), on two honest switches:
  // - both switches are read over SNMP first, object by object;
  // - the page reads the first switch, and the editors show `untouched`;
  //   the person edits, and begins a new reading as `row.start` says; once
  //   it has ended, the editors show what a reading of the switch now shown
  //   leaves in them (`untouched`, or `untouchedOther` for the other
  //   switch): nothing of the earlier reading stays for Update or Apply to
  //   take; the person goes on
  //   (`afterRead`) and presses Apply: both switches "Succeed";
  // - the messages shown and the SET bindings that reached each switch are
  //   the row's;
  // - read again, each switch holds what it held, with what it was sent
  //   (HeldAfterSets).
  void RunNewReadingCase(const EditedPage& page, const NewReadingRow& row) {
    const TwoSwitches switches = AddTwoSwitches(page.record, page.fill, page.fillOther);
    const std::vector<CDeviceRecord>& chosen = switches.chosen;

    Run(chosen, [&](ModalDriver& run, Page& p) {
      ASSERT_TRUE(WaitForReaders(run, p));
      EXPECT_EQ(page.editors(run), page.untouched) << "what a reading leaves in the editors";
      page.edit(run);
      BeginNewReading(run, row.start, chosen);
      ASSERT_TRUE(WaitForReaders(run, p));
      const bool other =
          row.start == NewReading::kOtherSwitchClicked && !page.untouchedOther.empty();
      EXPECT_EQ(page.editors(run), other ? page.untouchedOther : page.untouched)
          << "nothing of the earlier reading stays in the editors";
      page.afterRead(run);
      ASSERT_TRUE(run.ClickButton(kApplyButtonId));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{kStatusSucceed, kStatusSucceed}));
    });
    EXPECT_EQ(ui_.MessageTexts(), row.messages);
    ExpectSentAndHeld(switches, row.sets, row.otherSets);
    ExpectNoUiErrors();
  }

  // The row editor once a reading has ended, before the person touches it
  // (ShownRowPage), on two honest switches:
  // - both switches are read over SNMP first, object by object;
  // - the page reads the first switch; its editor shows the first row, the
  //   one From and To stand on, as a click on it would (`firstRow`);
  // - the person does `row.step` and presses Apply: both switches
  //   "Succeed", no message; the SET bindings that reached each switch are
  //   the row's: Update with no edit changed nothing, and a range chosen
  //   afterwards took the first row's values;
  // - read again, each switch holds what it held, with what it was sent
  //   (HeldAfterSets).
  void RunShownRowCase(const ShownRowPage& page, const ShownRowRow& row) {
    const TwoSwitches switches = AddTwoSwitches(page.record, page.fill, page.fillOther);

    Run(switches.chosen, [&](ModalDriver& run, Page& p) {
      ASSERT_TRUE(WaitForReaders(run, p));
      EXPECT_EQ(page.editors(run), page.firstRow)
          << "the editor shows the first row, where From and To stand";
      const std::vector<std::string> ports = run.ComboEntries(kFromPortId);
      ASSERT_GE(ports.size(), 3u);
      EXPECT_EQ(run.Text(kFromPortId), ports[0]);
      EXPECT_EQ(run.Text(kToPortId), ports[0]);
      if (row.step == UntouchedEditorStep::kUpdateLaterRange) {
        ASSERT_TRUE(run.PickCombo(kFromPortId, ports[1]));
        ASSERT_TRUE(run.PickCombo(kToPortId, ports[2]));
        EXPECT_EQ(page.editors(run), page.firstRow) << "a range chosen leaves the editor";
      }
      ASSERT_TRUE(run.ClickButton(kUpdateButtonId));
      ASSERT_TRUE(run.ClickButton(kApplyButtonId));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{kStatusSucceed, kStatusSucceed}));
    });
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{});
    ExpectSentAndHeld(switches, row.sets, row.sets);
    ExpectNoUiErrors();
  }

  // Two chosen switches of `record`'s model (the second ClickedRecord of
  // it), filled, and what each held, read over SNMP object by object before
  // the page runs.
  struct TwoSwitches {
    std::vector<CDeviceRecord> chosen;
    platform::snmp::MemorySwitch& first;
    platform::snmp::MemorySwitch& second;
    SwitchValues firstHeld;
    SwitchValues secondHeld;
  };
  TwoSwitches AddTwoSwitches(const CDeviceRecord& record,
                             const std::function<void(platform::snmp::MemorySwitch&)>& fill,
                             const std::function<void(platform::snmp::MemorySwitch&)>& fillOther) {
    std::vector<CDeviceRecord> chosen = {record, ClickedRecord(record)};
    auto& first = agent_->AddSwitch(chosen[0].m_strIP);
    auto& second = agent_->AddSwitch(chosen[1].m_strIP);
    fill(first);
    fillOther(second);
    SwitchValues firstHeld = ReadSwitchValues(*agent_, chosen[0]);
    SwitchValues secondHeld = ReadSwitchValues(*agent_, chosen[1]);
    return {.chosen = std::move(chosen),
            .first = first,
            .second = second,
            .firstHeld = std::move(firstHeld),
            .secondHeld = std::move(secondHeld)};
  }

  // The SET bindings that reached each of `switches` are `firstSets` and
  // `secondSets`; read again, each holds what it held, with what it was
  // sent (HeldAfterSets).
  void ExpectSentAndHeld(const TwoSwitches& switches, const std::vector<ReceivedBinding>& firstSets,
                         const std::vector<ReceivedBinding>& secondSets) {
    EXPECT_EQ(Sets(switches.first), firstSets) << "what the first switch was sent";
    EXPECT_EQ(Sets(switches.second), secondSets) << "what the second switch was sent";
    EXPECT_EQ(ReadSwitchValues(*agent_, switches.chosen[0]),
              HeldAfterSets(switches.firstHeld, switches.first))
        << "read again, the first switch holds what it held and was sent";
    EXPECT_EQ(ReadSwitchValues(*agent_, switches.chosen[1]),
              HeldAfterSets(switches.secondHeld, switches.second))
        << "read again, the second switch holds what it held and was sent";
  }

  // The person begins a new reading of `chosen` (the switches the page
  // runs on) as `start` says.
  void BeginNewReading(ModalDriver& run, NewReading start,
                       const std::vector<CDeviceRecord>& chosen) {
    switch (start) {
      case NewReading::kOtherSwitchClicked:
        ASSERT_TRUE(run.ClickListCell(StatusList, 1, 0));
        break;
      case NewReading::kSameSwitchClicked:
        ASSERT_TRUE(run.ClickListCell(StatusList, 0, 0));
        break;
      case NewReading::kBackAndNext:
        choice_ = chosen;
        ASSERT_TRUE(run.PressBack());
        ASSERT_TRUE(run.PressNext());
        break;
    }
  }

 private:
  // What the person does while the hostile switch holds the page's reads.
  void PlayDuringRead(ModalDriver& run, Page& p, HostileTransport& hostile, HostileCase hostileCase,
                      const std::vector<CDeviceRecord>& chosen) {
    switch (hostileCase) {
      case HostileCase::kApplyDuringRead:
        ASSERT_TRUE(hostile.WaitUntilHeld());
        ASSERT_TRUE(run.ClickButton(kApplyButtonId));
        EXPECT_TRUE(hostile.Sets().empty()) << "nothing goes out while the page reads";
        EXPECT_EQ(StatusColumn(run), std::vector<std::string>(chosen.size()));
        hostile.Release();
        break;
      case HostileCase::kBackAndNextDuringRead:
        ASSERT_TRUE(hostile.WaitUntilHeld());
        choice_ = chosen;
        ASSERT_TRUE(run.PressBack());
        ASSERT_TRUE(run.PressNext());
        hostile.Release();
        break;
      case HostileCase::kOtherSwitchClickedWhileOneReads:
        ASSERT_TRUE(hostile.WaitUntilHeld());
        // Every other reader of the first switch ends, and the page has all
        // it read.
        ASSERT_TRUE(run.WaitUntil([] { return platform::ui::RunningReaderThreads() == 1; }));
        run.Pump();
        ASSERT_TRUE(p.IsReading());
        [[fallthrough]];
      case HostileCase::kOtherSwitchClickedDuringRead:
        ASSERT_TRUE(hostile.WaitUntilHeld());
        ASSERT_TRUE(run.ClickListCell(StatusList, 1, 0));
        EXPECT_EQ(p.m_currentSwitch.m_strIP, chosen.back().m_strIP);
        // The first switch answers at last; its runs bring the page nothing.
        hostile.Release();
        ASSERT_TRUE(platform::ui::WaitForReaderThreads(HostileTransport::kWaitLimit));
        run.Pump();
        break;
      default:
        break;
    }
  }
};

// A hostile case of a page's own: a switch of its own (a state the page
// cannot name, an object it cannot read), run as RunHostileCase says.
struct OwnHostileCase {
  const char* name;  // the test's name
  HostilePage page;
  HostileCaseRow row;

  friend void PrintTo(const OwnHostileCase& c, std::ostream* out) { *out << c.name; }
};

// The test name of a hostile case row: its case's name without blanks.
[[nodiscard]] std::string HostileCaseName(const ::testing::TestParamInfo<HostileCaseRow>& param);

// The hostile cases of a page as one parameterised test: `PageTest` is the
// page's FeaturePageTest, `page` its HostilePage and `rows` its table of
// HostileCaseRow, all in the test's namespace:
//
//   FEATURE_PAGE_HOSTILE_CASES(GuestVlanPageTest, kHostilePage, kHostileCases);
#define FEATURE_PAGE_HOSTILE_CASES(PageTest, page, rows)                                    \
  class PageTest##HostileCases                                                              \
      : public PageTest,                                                                    \
        public ::testing::WithParamInterface<::framework::testing_page::HostileCaseRow> {}; \
  TEST_P(PageTest##HostileCases, WritesOnlyWhatItReadAndLosesNothing) {                     \
    RunHostileCase(page, GetParam());                                                       \
  }                                                                                         \
  INSTANTIATE_TEST_SUITE_P(Cases, PageTest##HostileCases, ::testing::ValuesIn(rows),        \
                           ::framework::testing_page::HostileCaseName)

// A page's own hostile cases (OwnHostileCase, each with its switch) as one
// parameterised test, `cases` in the test's namespace:
//
//   FEATURE_PAGE_OWN_HOSTILE_CASES(StormPageTest, kOwnCases);
#define FEATURE_PAGE_OWN_HOSTILE_CASES(PageTest, cases)                                      \
  class PageTest##OwnHostileCases                                                            \
      : public PageTest,                                                                     \
        public ::testing::WithParamInterface<::framework::testing_page::OwnHostileCase> {};  \
  TEST_P(PageTest##OwnHostileCases, WritesOnlyWhatItReadAndLosesNothing) {                   \
    RunHostileCase(GetParam().page, GetParam().row);                                         \
  }                                                                                          \
  INSTANTIATE_TEST_SUITE_P(                                                                  \
      Cases, PageTest##OwnHostileCases, ::testing::ValuesIn(cases),                          \
      [](const ::testing::TestParamInfo<::framework::testing_page::OwnHostileCase>& param) { \
        return std::string(param.param.name);                                                \
      })

// The new readings of a page after the person used it (RunNewReadingCase)
// as one parameterised test named `Suite`: `PageTest` is the page's
// FeaturePageTest, `page` its EditedPage and `rows` its table of
// NewReadingRow, all in the test's namespace:
//
//   FEATURE_PAGE_NEW_READING_CASES(StormNewReading, StormPageTest, kEdited, kNewReadings);
#define FEATURE_PAGE_NEW_READING_CASES(Suite, PageTest, page, rows)                                \
  class Suite : public PageTest,                                                                   \
                public ::testing::WithParamInterface<::framework::testing_page::NewReadingRow> {}; \
  TEST_P(Suite, KeepsNothingOfTheEarlierReading) {                                                 \
    RunNewReadingCase(page, GetParam());                                                           \
  }                                                                                                \
  INSTANTIATE_TEST_SUITE_P(                                                                        \
      Cases, Suite, ::testing::ValuesIn(rows),                                                     \
      [](const ::testing::TestParamInfo<::framework::testing_page::NewReadingRow>& param) {        \
        std::string name = ::framework::testing_page::NameOf(param.param.start);                   \
        std::erase(name, ' ');                                                                     \
        return name;                                                                               \
      })

// The row editor of a page with a port range once a reading has ended
// (RunShownRowCase) as one parameterised test named `Suite`: `PageTest` is
// the page's FeaturePageTest, `page` its ShownRowPage and `rows` its table
// of ShownRowRow, all in the test's namespace:
//
//   FEATURE_PAGE_SHOWN_ROW_CASES(LoopbackShownRow, LoopbackPageTest, kShown, kShownRows);
#define FEATURE_PAGE_SHOWN_ROW_CASES(Suite, PageTest, page, rows)                                \
  class Suite : public PageTest,                                                                 \
                public ::testing::WithParamInterface<::framework::testing_page::ShownRowRow> {}; \
  TEST_P(Suite, TheEditorShowsTheRowFromAndToStandOn) {                                          \
    RunShownRowCase(page, GetParam());                                                           \
  }                                                                                              \
  INSTANTIATE_TEST_SUITE_P(                                                                      \
      Cases, Suite, ::testing::ValuesIn(rows),                                                   \
      [](const ::testing::TestParamInfo<::framework::testing_page::ShownRowRow>& param) {        \
        std::string name = ::framework::testing_page::NameOf(param.param.step);                  \
        std::erase(name, ' ');                                                                   \
        return name;                                                                             \
      })

}  // namespace framework::testing_page

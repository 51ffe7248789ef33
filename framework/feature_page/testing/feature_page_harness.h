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
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/testing/hostile_switch.h"
#include "framework/wizard/traffic_wizard.h"
#include "platform/snmp/testing/memory_agent.h"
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

// A chosen switch with the communities "public" and "private".
[[nodiscard]] CDeviceRecord Record(const std::string& ip, const std::string& deviceType);
// Bytes from numbers: Bytes({0x0F, 0, 0xFF}).
[[nodiscard]] std::string Bytes(std::initializer_list<int> values);
// "first" to "last" as decimal texts.
[[nodiscard]] std::vector<std::string> Numbers(int first, int last);
// An OID from dotted text (the text must be one).
[[nodiscard]] platform::snmp::Oid O(std::string_view text);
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

// The result column ("Succeed", "Fail" or empty) of every row of status list
// `statusList`, top to bottom.
[[nodiscard]] std::vector<std::string> StatusResults(const ModalDriver& run, int statusList);

// Every row of list `list`, top to bottom, as its cells joined by "|".
[[nodiscard]] std::vector<std::string> JoinedRows(const ModalDriver& run, int list);

// Waits (bounded) until no reader of `page` reads.
[[nodiscard]] bool WaitForReaders(ModalDriver& run, const CFeatureApplyPage& page);

// What the hostile cases need of a page besides its shape: the switch it
// reads (the record's address and model), what that switch holds when it
// is honest, and what the page shows of a switch once its readers have
// ended (list rows, fields, combo entries, as texts).
struct HostilePage {
  CDeviceRecord record;
  HostileShape shape;
  std::function<void(platform::snmp::MemorySwitch&)> fill;
  std::function<std::vector<std::string>(const ModalDriver&)> shown;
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
  // - the switch is read honestly first: what the page shows then is what
  //   the switch holds;
  // - the page runs against the switch answering as the case says, and
  //   Apply is pressed once the readers have ended (in kApplyDuringRead
  //   first while the reads are held: nothing may go out, and the page says
  //   so; in kBackAndNextDuringRead the person goes Back and Next while
  //   they are held, then they go on); what the page shows of the switch
  //   (where `expected` says), the status column, the SET bindings that reached the switch and the
  //   messages shown are checked against `expected`;
  // - the switch is read again: the page shows what it showed at first, so
  //   nothing the switch held was lost.
  void RunHostileCase(const HostilePage& page, const HostileCaseRow& expected) {
    agent_->AddSwitch(page.record.m_strIP);
    page.fill(*agent_->Find(page.record.m_strIP));
    std::vector<std::string> held;
    Run({page.record}, [&](ModalDriver& run, Page& p) {
      ASSERT_TRUE(WaitForReaders(run, p));
      held = page.shown(run);
    });
    ASSERT_TRUE(ui_.MessageTexts().empty()) << "the honest switch is read without a word";

    const auto hostile = std::make_shared<HostileTransport>(agent_, page.record.m_strIP, page.shape,
                                                            expected.hostileCase);
    {
      const platform::snmp::ScopedTransport scope(hostile);
      Run({page.record}, [&](ModalDriver& run, Page& p) {
        if (expected.hostileCase == HostileCase::kApplyDuringRead) {
          ASSERT_TRUE(hostile->WaitUntilHeld());
          ASSERT_TRUE(run.ClickButton(kApplyButtonId));
          EXPECT_TRUE(hostile->Sets().empty()) << "nothing goes out while the page reads";
          EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{""}));
          hostile->Release();
        }
        if (expected.hostileCase == HostileCase::kBackAndNextDuringRead) {
          ASSERT_TRUE(hostile->WaitUntilHeld());
          choice_ = {page.record};
          ASSERT_TRUE(run.PressBack());
          ASSERT_TRUE(run.PressNext());
          hostile->Release();
        }
        ASSERT_TRUE(WaitForReaders(run, p));
        if (expected.shown) {
          EXPECT_EQ(page.shown(run), *expected.shown) << "what the page shows of it";
        }
        ASSERT_TRUE(run.ClickButton(kApplyButtonId));
        EXPECT_EQ(StatusColumn(run), expected.status);
      });
      hostile->Release();
    }
    EXPECT_EQ(hostile->Sets(), expected.sets);
    EXPECT_EQ(ui_.MessageTexts(), expected.messages);

    Run({page.record}, [&](ModalDriver& run, Page& p) {
      ASSERT_TRUE(WaitForReaders(run, p));
      EXPECT_EQ(page.shown(run), held) << "read again, the switch holds what it held";
    });
    ExpectNoUiErrors();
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

}  // namespace framework::testing_page

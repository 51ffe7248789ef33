// A row the person adds on a page that creates its rows on its switches
// (the DHCP offer filters, the MAC database entries), the Applies that
// carry it, or fail to, and its deletion, on two chosen switches: A, the
// switch read, which lacks the row, and B, which holds a row of its own
// under the row's index that A's reading does not list. One table of cases
// (CarriedRowCases) runs on each such page (CarriedRowsTest, with the
// page's words and switches in a CarriedRowPage): a row deleted before any
// Apply carried it concerns no switch, and added again it is a row added
// as any other; once carried, its deletion goes to the switches that took
// it from the page alone, and the box after the Apply names each other
// switch written; added again while its deletion is pending, it comes back
// with where the Applies carried it. A switch that left the row's SET
// unanswered and is found holding the row as that SET carried it took it;
// found without that row, refusing it, it holds nothing of the page's;
// found holding the row edited since, it still may hold it. Read from A
// once carried, deleted and added again, it is still the row read until an
// Apply sent its destroy; after that it keeps its index and is made again
// on every switch that lacks it, A too, and deleted again its destroy goes
// to both, reaching a switch that missed the first one; taken back with
// other values, it is made with them. Each case is
// checked by the status column after every Apply, the message boxes, the
// deletions pending, the SETs that reached each switch (whole logs, built
// of the page's parts) and each switch read again under the row's index.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/feature_page/testing/feature_page_harness.h"
#include "platform/snmp/testing/memory_agent.h"

namespace framework::testing_page {

// What B holds under the row's index before the page runs.
enum class OwnRow : std::uint8_t {
  kDiffers,   // a row of its own, notInService, a column other than the page's
  kAlike,     // a row of its own, notInService, every column as the page writes it
  kWithheld,  // a row of its own the page cannot write over (its map too narrow for
              // a port the page lists, or a value of another kind)
};

// What the person does, or what the switches do in an Apply.
enum class CarriedStep : std::uint8_t {
  kAdd,                    // the row added, with the page's columns
  kApply,                  // Apply, both switches answering
  kApplyBSilent,           // Apply while B answers nothing (its link is down)
  kApplyBothSilent,        // Apply while neither answers
  kApplyBRowQuestionLost,  // Apply in which the row's question to B goes unanswered
  kApplyBRowSetLost,       // Apply in which B takes the row's SET and its answer is lost
  kApplyBRowSetNeverSent,  // Apply in which the row's SET to B is lost on its way
  kApplyBRowSetRefused,    // Apply in which B answers the row's SET with an error
  kDelete,                 // the row clicked and deleted, the page's own way
  kEdit,                   // the row clicked and given B's own values, the page's own way
                           // (one whose deletion is pending: taken back with them)
  kReadAgain,              // A clicked again in the status list: a new reading
};

// A part of a switch's SET log in one Apply.
enum class SetPart : std::uint8_t {
  kHead,         // what every Apply writes before the row (port states, globals)
  kWhole,        // the row whole: its columns and createAndGo
  kColumns,      // the columns B's own row differs in, alone
  kEdited,       // the columns of the row edited to B's own values, alone
  kEditedWhole,  // the row edited to B's own values, whole: its columns and createAndGo
  kDestroy,      // the row's status destroy
  kSave,         // the save request
};

// What a switch holds under the row's index once the case has run.
enum class HeldRow : std::uint8_t {
  kNothing,        // no row
  kItsOwn,         // its own row, as it held it
  kItsOwnWritten,  // its own row with the page's columns, its status as it was
  kPagesRow,       // the row as the page makes it: its columns, active
};

// The one line a box after an Apply has for B.
enum class BoxLine : std::uint8_t {
  kWithheld,        // the row withheld from B, which was not saved
  kNothingWritten,  // no deletion sent to B: the page wrote nothing of the row there
  kUnanswered,      // no deletion sent to B: it did not answer when the row was sent
};

struct CarriedRowCase {
  const char* name;  // the test's name
  OwnRow own;
  std::vector<CarriedStep> steps;
  std::vector<std::vector<std::string>> statuses;  // after each Apply: A's, B's
  std::vector<BoxLine> boxes;                      // the boxes of the run, in order
  std::size_t pending;                             // deletions pending at the end
  std::vector<SetPart> setsA;
  std::vector<SetPart> setsB;
  HeldRow heldA;
  HeldRow heldB;

  friend void PrintTo(const CarriedRowCase& c, std::ostream* out) { *out << c.name; }
};

// The cases every such page runs.
[[nodiscard]] const std::vector<CarriedRowCase>& CarriedRowCases();
[[nodiscard]] std::string CarriedRowCaseName(const ::testing::TestParamInfo<CarriedRowCase>& param);

// What a page gives the cases: its model, its switches, its steps and its
// words.
struct CarriedRowPage {
  std::string model;
  // Fills a switch of the model: with `own`, B, holding its own row under
  // the row's index; without, A, which lacks it. Both refuse createAndGo of
  // a row they hold, as strict switches do.
  std::function<void(platform::snmp::MemorySwitch&, std::optional<OwnRow> own)> fill;
  // The person adds the row; clicks it and deletes it; clicks it and gives
  // it the values of B's own row (OwnRow::kDiffers).
  std::function<void(ModalDriver&)> add;
  std::function<void(ModalDriver&)> remove;
  std::function<void(ModalDriver&)> edit;
  // The deletions the page keeps pending for Apply.
  std::function<std::size_t(const ModalDriver&)> pending;
  // The row's index in its table (dotted): a SET naming an object under it
  // is the row's.
  std::string rowIndex;
  // The bindings of each part of a SET log.
  std::map<SetPart, std::vector<ReceivedBinding>> sets;
  // The row's cells on a switch, read again ("-" where it holds nothing).
  std::function<std::vector<std::string>(const platform::snmp::MemorySwitch&)> rowCells;
  std::map<OwnRow, std::vector<std::string>> own;  // B's own row, as it held it
  std::vector<std::string> ownWritten;             // B's row with the page's columns
  std::vector<std::string> pagesRow;               // the row the page made, active
  // The box after an Apply that has `line` for the switch at `ip`.
  std::function<std::string(BoxLine line, const std::string& ip)> box;
};

// A transport that loses one switch's exchanges about one row, as `losing`
// says: the question whether it holds the row (a GetRequest naming it)
// reaches nothing, the switch takes each SET of the row and its answer
// never comes back, each SET of the row is lost before it reaches the
// switch, or each is answered with an error status (genErr) and changes
// nothing. Everything else passes on.
class LostRowAnswers : public platform::snmp::Transport {
 public:
  enum class Lost : std::uint8_t { kNothing, kQuestion, kSetAnswer, kSet, kSetRefused };

  LostRowAnswers(std::shared_ptr<platform::snmp::Transport> inner, std::string ip,
                 std::string rowIndex);

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override;

  std::atomic<Lost> losing = Lost::kNothing;

 private:
  [[nodiscard]] bool NamesTheRow(const platform::snmp::Request& request) const;

  std::shared_ptr<platform::snmp::Transport> inner_;
  std::string ip_;
  std::string rowSuffix_;
};

// The cases on the page of `PageTest` (its FeaturePageTest):
//
//   class ScreeningCarriedRows : public CarriedRowsTest<ScreeningPageTest> {
//    protected:
//     CarriedRowPage Page();  // the page's words and switches
//   };
//   TEST_P(ScreeningCarriedRows, ...) { RunCarriedRowCase(Page()); }
//   INSTANTIATE_TEST_SUITE_P(Cases, ScreeningCarriedRows,
//                            ::testing::ValuesIn(CarriedRowCases()), CarriedRowCaseName);
template <class PageTest>
class CarriedRowsTest : public PageTest, public ::testing::WithParamInterface<CarriedRowCase> {
 protected:
  static constexpr const char* kFirst = "10.64.0.1";
  static constexpr const char* kSecond = "10.64.0.2";

  void RunCarriedRowCase(const CarriedRowPage& page) {
    const CarriedRowCase& c = GetParam();
    platform::snmp::MemorySwitch& first = this->agent_->AddSwitch(kFirst);
    platform::snmp::MemorySwitch& second = this->agent_->AddSwitch(kSecond);
    page.fill(first, std::nullopt);
    page.fill(second, c.own);
    const auto link = std::make_shared<LostRowAnswers>(this->agent_, kSecond, page.rowIndex);
    const platform::snmp::ScopedTransport scope(link);
    const std::vector<CDeviceRecord> chosen = {Record(kFirst, page.model),
                                               Record(kSecond, page.model)};
    std::size_t applies = 0;
    this->Run(chosen, [&](ModalDriver& run, auto& p) {
      ASSERT_TRUE(WaitForReaders(run, p));
      run.Pump();
      for (const CarriedStep step : c.steps) {
        switch (step) {
          case CarriedStep::kAdd:
            page.add(run);
            break;
          case CarriedStep::kDelete:
            page.remove(run);
            break;
          case CarriedStep::kEdit:
            page.edit(run);
            break;
          case CarriedStep::kReadAgain:
            this->BeginNewReading(run, NewReading::kSameSwitchClicked, chosen);
            ASSERT_TRUE(WaitForReaders(run, p));
            run.Pump();
            break;
          default: {
            const bool bothSilent = step == CarriedStep::kApplyBothSilent;
            first.SetSilent(bothSilent);
            second.SetSilent(bothSilent || step == CarriedStep::kApplyBSilent);
            link->losing = LostOf(step);
            ASSERT_TRUE(run.ClickButton(kApplyButtonId));
            first.SetSilent(false);
            second.SetSilent(false);
            link->losing = LostRowAnswers::Lost::kNothing;
            ASSERT_LT(applies, c.statuses.size()) << "more Applies than the case expects";
            EXPECT_EQ(this->StatusColumn(run), c.statuses[applies]) << "Apply " << applies + 1;
            ++applies;
          }
        }
      }
      EXPECT_EQ(page.pending(run), c.pending) << "deletions pending";
    });
    EXPECT_EQ(applies, c.statuses.size());
    std::vector<std::string> boxes;
    for (const BoxLine line : c.boxes)
      boxes.push_back(page.box(line, kSecond));
    EXPECT_EQ(this->ui_.MessageTexts(), boxes);
    EXPECT_EQ(this->Sets(first), SetsOf(page, c.setsA)) << "what A was sent";
    EXPECT_EQ(this->Sets(second), SetsOf(page, c.setsB)) << "what B was sent";
    EXPECT_EQ(page.rowCells(first), Held(page, c.heldA, std::nullopt)) << "A read again";
    EXPECT_EQ(page.rowCells(second), Held(page, c.heldB, c.own)) << "B read again";
    this->ExpectNoUiErrors();
  }

 private:
  static LostRowAnswers::Lost LostOf(CarriedStep step) {
    switch (step) {
      case CarriedStep::kApplyBRowQuestionLost:
        return LostRowAnswers::Lost::kQuestion;
      case CarriedStep::kApplyBRowSetLost:
        return LostRowAnswers::Lost::kSetAnswer;
      case CarriedStep::kApplyBRowSetNeverSent:
        return LostRowAnswers::Lost::kSet;
      case CarriedStep::kApplyBRowSetRefused:
        return LostRowAnswers::Lost::kSetRefused;
      default:
        return LostRowAnswers::Lost::kNothing;
    }
  }

  static std::vector<ReceivedBinding> SetsOf(const CarriedRowPage& page,
                                             const std::vector<SetPart>& parts) {
    std::vector<ReceivedBinding> sets;
    for (const SetPart part : parts) {
      const std::vector<ReceivedBinding>& bindings = page.sets.at(part);
      sets.insert(sets.end(), bindings.begin(), bindings.end());
    }
    return sets;
  }

  static std::vector<std::string> Held(const CarriedRowPage& page, HeldRow held,
                                       std::optional<OwnRow> own) {
    switch (held) {
      case HeldRow::kItsOwn:
        return own ? page.own.at(*own) : std::vector<std::string>{};
      case HeldRow::kItsOwnWritten:
        return page.ownWritten;
      case HeldRow::kPagesRow:
        return page.pagesRow;
      case HeldRow::kNothing:
        break;
    }
    return std::vector<std::string>(page.ownWritten.size(), "-");
  }
};

}  // namespace framework::testing_page

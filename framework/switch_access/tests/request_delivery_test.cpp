// A page's requests delivered to one switch: which go to it, what a row the
// page creates becomes there, the deletions of rows the person added and
// why one was not sent, where the rows added went, and where the writing
// stops. One table of cases against the in-memory agent, each checked by
// the SETs the switch received, what the delivery says, whether the switch
// failed and where the bar was moved.
#include "framework/switch_access/request_delivery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/set_log_text.h"
#include "testing/support/temp_dir.h"

namespace framework {
namespace {

using platform::snmp::Request;
using platform::snmp::Response;

constexpr const char* kIp = "10.9.0.1";
constexpr const char* kScalar = "1.3.6.1.4.1.99.1.0";
// A table of rows the page creates: entry 99.5.1, index column 1, the
// name column 2, the status column 4; the row's index is 7.
constexpr const char* kEntry = "1.3.6.1.4.1.99.5.1";
constexpr const char* kNameCell = "1.3.6.1.4.1.99.5.1.2.7";
constexpr const char* kStatusCell = "1.3.6.1.4.1.99.5.1.4.7";
const std::vector<std::string> kRowName = {"the row"};

// The row as the page lists it: named "guests".
CreatedRow PagesRow() {
  return {.statusOid = kStatusCell, .columns = {{kNameCell, CreatedValue::kName, "guests"}}};
}

// What the switch holds under the row's index.
enum class Held : std::uint8_t {
  kNothing,
  kItsOwn,     // its own row, notInService, named "staff"
  kAlike,      // its own row, notInService, named as the page's
  kOtherKind,  // its own row, whose name is an INTEGER: the answer tells nothing
};

// What the link does with the switch's exchanges about the row.
enum class Link : std::uint8_t {
  kAnswers,
  kQuestionLost,   // the question whether it holds the row reaches nothing
  kSetAnswerLost,  // the switch takes the row's SET, and its answer is lost
  kSilent,         // the switch answers nothing at all
  kScalarRefused,  // the switch refuses every SET of the scalar
  kRowSetRefused,  // the switch answers the row's SET with an error status
};

// A transport that loses the switch's exchanges about the row as `lost`
// says; everything else passes on.
class RowLink : public platform::snmp::Transport {
 public:
  RowLink(std::shared_ptr<platform::snmp::Transport> inner, Link lost)
      : inner_(std::move(inner)), lost_(lost) {}

  std::optional<Response> Exchange(const std::string& ip, const Request& request,
                                   std::chrono::milliseconds timeout) override {
    const bool aboutTheRow = NamesTheRow(request);
    if (aboutTheRow && lost_ == Link::kQuestionLost &&
        request.type == platform::snmp::PduType::kGet)
      return std::nullopt;
    if (aboutTheRow && lost_ == Link::kRowSetRefused &&
        request.type == platform::snmp::PduType::kSet) {
      return Response{
          .errorStatus = platform::snmp::kGenErr, .errorIndex = 1, .bindings = request.bindings};
    }
    std::optional<Response> answer = inner_->Exchange(ip, request, timeout);
    if (aboutTheRow && lost_ == Link::kSetAnswerLost &&
        request.type == platform::snmp::PduType::kSet)
      return std::nullopt;
    return answer;
  }

 private:
  static bool NamesTheRow(const Request& request) {
    for (const platform::snmp::VarBind& binding : request.bindings) {
      if (platform::snmp::FormatOid(binding.oid).ends_with(".7"))
        return true;
    }
    return false;
  }

  std::shared_ptr<platform::snmp::Transport> inner_;
  Link lost_;
};

// The requests a case is made of.
enum class Ask : std::uint8_t {
  kToEvery,           // the scalar, to every switch
  kToSwitchRead,      // the scalar, to the switch read alone
  kToOthers,          // the scalar, to every other switch
  kRowAdded,          // the row, added by the person, at place 3
  kRowRead,           // the row, read from the switch read
  kDeleteTook,        // the deletion of the row added, which this switch took
  kDeleteUnanswered,  // ... which this switch left unanswered when sent
  kDeleteNowhere,     // ... which the page wrote nowhere here
};

constexpr std::size_t kAddedAt = 3;

AddressedRequest RequestOf(Ask ask) {
  const SetRequest scalar = {IntegerBinding(kScalar, "1")};
  const SetRequest destroy = {IntegerBinding(kStatusCell, "6")};
  switch (ask) {
    case Ask::kToEvery:
      return RequestToSwitches{.request = scalar, .to = Recipients::kEverySwitch};
    case Ask::kToSwitchRead:
      return RequestToSwitches{.request = scalar, .to = Recipients::kSwitchRead};
    case Ask::kToOthers:
      return RequestToSwitches{.request = scalar, .to = Recipients::kOtherSwitches};
    case Ask::kRowAdded:
      return RowToCreate{.row = PagesRow(), .addedAt = kAddedAt, .name = kRowName};
    case Ask::kRowRead:
      return RowToCreate{.row = PagesRow(), .addedAt = std::nullopt, .name = kRowName};
    case Ask::kDeleteTook:
      return AddedRowDeletion{.destroy = destroy, .carriedTo = {.took = {kIp}}, .name = kRowName};
    case Ask::kDeleteUnanswered:
      return AddedRowDeletion{
          .destroy = destroy, .carriedTo = {.unanswered = {{kIp, PagesRow()}}}, .name = kRowName};
    case Ask::kDeleteNowhere:
      return AddedRowDeletion{
          .destroy = destroy, .carriedTo = {.took = {"10.9.0.2"}}, .name = kRowName};
  }
  return RequestToSwitches{};
}

struct DeliveryCase {
  const char* name;
  bool isSwitchRead;
  Held held;
  Link link;
  std::vector<Ask> asks;
  // The SETs the switch received (set_log_text.h: "scalar", "name",
  // "status" of the row).
  std::string sets;
  SwitchDelivery delivery;
  bool failed;
  std::vector<int> moved;  // the bar's calls, in order

  friend void PrintTo(const DeliveryCase& c, std::ostream* out) { *out << c.name; }
};

const Withholding kUnclear{.why = WithheldWhy::kUnclear};

// Where the row added went: this switch, in `where`.
CarriedRows Carried(std::set<std::string> RowCarried::*where) {
  RowCarried carried{.row = PagesRow()};
  (carried.*where).insert(kIp);
  return {{kAddedAt, carried}};
}

const DeliveryCase kCases[] = {
    {.name = "EachRequestGoesWhereItIsAddressedOnTheSwitchRead",
     .isSwitchRead = true,
     .held = Held::kNothing,
     .link = Link::kAnswers,
     .asks = {Ask::kToEvery, Ask::kToSwitchRead, Ask::kToOthers},
     .sets = "scalar:i1 scalar:i1",
     .delivery = {},
     .failed = false,
     .moved = {1, 2, 3}},
    {.name = "EachRequestGoesWhereItIsAddressedOnAnotherSwitch",
     .isSwitchRead = false,
     .held = Held::kNothing,
     .link = Link::kAnswers,
     .asks = {Ask::kToEvery, Ask::kToSwitchRead, Ask::kToOthers},
     .sets = "scalar:i1 scalar:i1",
     .delivery = {},
     .failed = false,
     .moved = {1, 2, 3}},
    // A row the person added goes to every switch, the switch read too.
    {.name = "ARowAddedLackingGoesWholeAndIsTaken",
     .isSwitchRead = true,
     .held = Held::kNothing,
     .link = Link::kAnswers,
     .asks = {Ask::kRowAdded},
     .sets = "name:x677565737473 status:i4",
     .delivery = {.carried = Carried(&RowCarried::took)},
     .failed = false,
     .moved = {1}},
    {.name = "ARowAddedOverItsOwnRowSendsTheNameAloneAndIsTaken",
     .isSwitchRead = false,
     .held = Held::kItsOwn,
     .link = Link::kAnswers,
     .asks = {Ask::kRowAdded},
     .sets = "name:x677565737473",
     .delivery = {.carried = Carried(&RowCarried::took)},
     .failed = false,
     .moved = {1}},
    // Held alike: nothing was sent, and the page wrote nothing of the row
    // there; where a row read goes is not kept.
    {.name = "ARowAddedHeldAlikeSendsNothing",
     .isSwitchRead = false,
     .held = Held::kAlike,
     .link = Link::kAnswers,
     .asks = {Ask::kRowAdded},
     .sets = "",
     .delivery = {.carried = Carried(&RowCarried::heldAlike)},
     .failed = false,
     .moved = {1}},
    {.name = "ARowAddedHeldAlikeByTheSwitchReadSendsNothing",
     .isSwitchRead = true,
     .held = Held::kAlike,
     .link = Link::kAnswers,
     .asks = {Ask::kToEvery, Ask::kRowAdded},
     .sets = "scalar:i1",
     .delivery = {.carried = Carried(&RowCarried::heldAlike)},
     .failed = false,
     .moved = {1, 2}},
    {.name = "ARowReadHeldAlikeSendsNothing",
     .isSwitchRead = false,
     .held = Held::kAlike,
     .link = Link::kAnswers,
     .asks = {Ask::kRowRead},
     .sets = "",
     .delivery = {},
     .failed = false,
     .moved = {1}},
    // A row read is on the switch read; where a row read goes is not kept.
    {.name = "ARowReadGoesToTheOtherSwitchesAlone",
     .isSwitchRead = true,
     .held = Held::kNothing,
     .link = Link::kAnswers,
     .asks = {Ask::kRowRead, Ask::kToEvery},
     .sets = "scalar:i1",
     .delivery = {},
     .failed = false,
     .moved = {1, 2}},
    {.name = "ARowReadGoesWholeToAnotherSwitchLackingIt",
     .isSwitchRead = false,
     .held = Held::kNothing,
     .link = Link::kAnswers,
     .asks = {Ask::kRowRead},
     .sets = "name:x677565737473 status:i4",
     .delivery = {},
     .failed = false,
     .moved = {1}},
    {.name = "ARowWithheldFailsTheSwitchAndTheOthersStillGo",
     .isSwitchRead = false,
     .held = Held::kOtherKind,
     .link = Link::kAnswers,
     .asks = {Ask::kRowAdded, Ask::kToEvery},
     .sets = "scalar:i1",
     .delivery = {.withheld = {{.name = kRowName, .why = kUnclear}}},
     .failed = true,
     .moved = {1, 2}},
    {.name = "ARefusedRequestFailsTheSwitchAndTheOthersStillGo",
     .isSwitchRead = false,
     .held = Held::kNothing,
     .link = Link::kScalarRefused,
     .asks = {Ask::kToEvery, Ask::kRowAdded},
     .sets = "scalar:i1 name:x677565737473 status:i4",
     .delivery = {.carried = Carried(&RowCarried::took)},
     .failed = true,
     .moved = {1, 2}},
    // Found without the row, and refusing it: it holds what it held.
    {.name = "ARowAddedRefusedWhereHeldOtherwise",
     .isSwitchRead = false,
     .held = Held::kItsOwn,
     .link = Link::kRowSetRefused,
     .asks = {Ask::kRowAdded, Ask::kToEvery},
     .sets = "scalar:i1",
     .delivery = {.carried = Carried(&RowCarried::heldOtherwise)},
     .failed = true,
     .moved = {1, 2}},
    // The deletion of a row the person added goes where the page wrote it.
    {.name = "ADeletionGoesToASwitchThatTookTheRow",
     .isSwitchRead = false,
     .held = Held::kAlike,
     .link = Link::kAnswers,
     .asks = {Ask::kDeleteTook},
     .sets = "status:i6",
     .delivery = {},
     .failed = false,
     .moved = {1}},
    {.name = "ADeletionIsNotSentWhereTheRowsSetWentUnanswered",
     .isSwitchRead = false,
     .held = Held::kAlike,
     .link = Link::kAnswers,
     .asks = {Ask::kDeleteUnanswered, Ask::kToEvery},
     .sets = "scalar:i1",
     .delivery = {.notDeleted = {{.name = kRowName, .why = NotDeletedWhy::kUnansweredWhenSent}}},
     .failed = false,
     .moved = {1, 2}},
    {.name = "ADeletionIsNotSentWhereThePageWroteNothingOfTheRow",
     .isSwitchRead = true,
     .held = Held::kItsOwn,
     .link = Link::kAnswers,
     .asks = {Ask::kDeleteNowhere},
     .sets = "",
     .delivery = {.notDeleted = {{.name = kRowName, .why = NotDeletedWhy::kNothingWritten}}},
     .failed = false,
     .moved = {1}},
    // The first request a switch leaves unanswered ends its writing, and no
    // line names it; a SET unanswered may have reached it.
    {.name = "AQuestionUnansweredEndsTheWritingWithoutALine",
     .isSwitchRead = false,
     .held = Held::kNothing,
     .link = Link::kQuestionLost,
     .asks = {Ask::kDeleteNowhere, Ask::kRowAdded, Ask::kToEvery},
     .sets = "",
     .delivery = {.answered = false},
     .failed = true,
     .moved = {1, 2, 3}},
    {.name = "ASetUnansweredEndsTheWritingAndTheSwitchMayHoldTheRow",
     .isSwitchRead = false,
     .held = Held::kItsOwn,
     .link = Link::kSetAnswerLost,
     .asks = {Ask::kRowAdded, Ask::kToEvery, Ask::kToEvery},
     .sets = "name:x677565737473",
     .delivery = {.answered = false, .carried = Carried(&RowCarried::unanswered)},
     .failed = true,
     .moved = {1, 3}},
    {.name = "ASilentSwitchIsAskedOnce",
     .isSwitchRead = true,
     .held = Held::kNothing,
     .link = Link::kSilent,
     .asks = {Ask::kToEvery, Ask::kRowAdded, Ask::kToEvery},
     .sets = "",
     .delivery = {.answered = false},
     .failed = true,
     .moved = {1, 3}},
};

class RequestDelivery : public ::testing::TestWithParam<DeliveryCase> {
 protected:
  // The switch of the case: the scalar, and the table, with the row the
  // case holds under index 7; it refuses createAndGo of a row it holds.
  platform::snmp::MemorySwitch& AddSwitch(Held held) {
    platform::snmp::MemorySwitch& target = agent_->AddSwitch(kIp);
    const std::string entry = kEntry;
    std::string text = std::string(kScalar) + " integer 0\n" + entry + " table index 1 status 4\n" +
                       entry + ".1 default integer 0\n" + entry + ".2 default octets 00\n";
    const auto row = [&](const std::string& name) {
      return entry + ".1.7 integer 7\n" + entry + ".2.7 " + name + "\n" + entry +
             ".4.7 integer 2\n";
    };
    switch (held) {
      case Held::kItsOwn:
        text += row("string staff");
        break;
      case Held::kAlike:
        text += row("string guests");
        break;
      case Held::kOtherKind:
        text += row("string staff");
        break;
      case Held::kNothing:
        break;
    }
    EXPECT_TRUE(target.Load(fixtures_.Write("switch.oids", text))) << target.error();
    if (held == Held::kOtherKind) {
      target.Put(platform::snmp::ParseOid(kNameCell).value(),
                 {.kind = platform::snmp::ValueKind::kInteger, .number = 20});
    }
    target.RefuseRecreation(platform::snmp::ParseOid(entry + ".4").value());
    return target;
  }

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  testing_support::TempDir fixtures_;
};

TEST_P(RequestDelivery, GoesWhereItIsAddressedAndSaysWhatBecameOfTheRows) {
  const DeliveryCase& c = GetParam();
  platform::snmp::MemorySwitch& target = AddSwitch(c.held);
  if (c.link == Link::kSilent)
    target.SetSilent(true);
  if (c.link == Link::kScalarRefused)
    target.Refuse(platform::snmp::ParseOid(kScalar).value());
  const platform::snmp::ScopedTransport scope(std::make_shared<RowLink>(agent_, c.link));
  std::vector<AddressedRequest> requests;
  for (const Ask ask : c.asks)
    requests.push_back(RequestOf(ask));

  SwitchWriter writer(kIp, "private");
  std::vector<int> moved;
  const SwitchDelivery delivery = DeliverRequests(writer, "public", c.isSwitchRead, requests,
                                                  [&](int sent) { moved.push_back(sent); });

  const platform::snmp::CellName cells =
      [](const platform::snmp::Oid& oid) -> std::optional<std::string> {
    const std::string text = platform::snmp::FormatOid(oid);
    if (text == kScalar)
      return "scalar";
    if (text == kNameCell)
      return "name";
    if (text == kStatusCell)
      return "status";
    return std::nullopt;
  };
  EXPECT_EQ(platform::snmp::DescribeSetLog(target.SetLog(), cells), c.sets);
  EXPECT_EQ(delivery, c.delivery);
  EXPECT_EQ(writer.Failed(), c.failed);
  EXPECT_EQ(moved, c.moved) << "one call per request, and the end when the writing stops";
  if (c.link == Link::kSilent) {
    EXPECT_EQ(target.RequestCount(), 1) << "a silent switch costs one time-out";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestDelivery, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace framework

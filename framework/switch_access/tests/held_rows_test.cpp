// Whether a switch holds a row, and the rows a page creates, sent to a
// switch as what it holds of them says: what the question's answers mean
// (an answer of each kind a switch may give), what the page writes over a
// row held (one table of cases), and what a delivery tells of the row.
#include "framework/switch_access/held_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/switch_access/created_rows.h"
#include "platform/snmp/testing/memory_agent.h"

namespace framework {
namespace {

using platform::snmp::Request;
using platform::snmp::Response;
using platform::snmp::Value;
using platform::snmp::ValueKind;

// The three OIDs are one row at index 7, differing only in the column arc before it: status, port
// map, name.
constexpr const char* kIp = "10.9.0.1";
constexpr const char* kStatusOid = "1.3.6.1.4.1.99.5.1.4.7";
constexpr const char* kMapOid = "1.3.6.1.4.1.99.5.1.3.7";
constexpr const char* kNameOid = "1.3.6.1.4.1.99.5.1.2.7";

// A row of a port map (ports 1-3 and 5, in 4 bytes) and a name.
CreatedRow MapAndName() {
  // The explicit length keeps all four bytes; built from the literal alone, the string would end
  // at its first zero byte and hold one.
  return {.statusOid = kStatusOid,
          .columns = {{kMapOid, CreatedValue::kPortMap, std::string("\xE8\0\0\0", 4)},
                      {kNameOid, CreatedValue::kName, "staff"}}};
}

// The two kinds of value the fake switches answer with: INTEGER and OCTET STRING.
Value Integer(long long number) {
  return {.kind = ValueKind::kInteger, .number = number};
}
Value Octets(std::string bytes) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(bytes)};
}

// A switch's answer to the question: the objects asked, with `values` in
// their order (none: the request's NULLs), and an error status and index.
Response Answer(const Request& request, std::vector<Value> values, long status = 0,
                long errorIndex = 0) {
  // Copying the request's bindings makes the answer name the asked objects in the asked order;
  // values fill places from the front, extra values are dropped by the loop's bound, and places
  // without a value keep the request's own. Answer(r, {}, kNoSuchName, 1) therefore names all
  // three objects and only sets the error.
  Response response{.errorStatus = status, .errorIndex = errorIndex, .bindings = request.bindings};
  for (std::size_t i = 0; i < values.size() && i < response.bindings.size(); ++i)
    response.bindings[i].value = values[i];
  return response;
}

// A GETNEXT's answer naming `oid` (dotted).
Response Naming(const char* oid, Value value = Integer(1)) {
  // value() throws on an OID that does not parse, so only well-formed literals are passed; the
  // answer has error status 0 and a single binding.
  return {.bindings = {{.oid = platform::snmp::ParseOid(oid).value(), .value = std::move(value)}}};
}

using Answerer = std::function<std::optional<Response>(const Request&)>;

// A switch answering each GetRequest as `get` says and each GetNextRequest
// as `next` says, keeping the requests.
class AnsweringTransport : public platform::snmp::Transport {
 public:
  AnsweringTransport(Answerer get, Answerer next) : get_(std::move(get)), next_(std::move(next)) {}

  std::optional<Response> Exchange(const std::string&, const Request& request,
                                   std::chrono::milliseconds) override {
    // Every request is kept before it is answered, including unanswered ones, so a test can count
    // what was asked after a silence.
    requests_.push_back(request);
    // Only GetNext goes to `next_`; every other PDU type, the GetRequest included, is answered by
    // `get_`.
    const Answerer& answer = request.type == platform::snmp::PduType::kGetNext ? next_ : get_;
    // A null Answerer is a silent switch: no response, which the question reads as kNoAnswer.
    return answer ? answer(request) : std::nullopt;
  }
  [[nodiscard]] const std::vector<Request>& Requests() const { return requests_; }

 private:
  Answerer get_;
  Answerer next_;
  std::vector<Request> requests_;
};

// Dotted text, so a request's objects compare directly with the OID constants.
std::vector<std::string> OidsOf(const Request& request) {
  std::vector<std::string> oids;
  for (const platform::snmp::VarBind& binding : request.bindings)
    oids.push_back(platform::snmp::FormatOid(binding.oid));
  return oids;
}

// Three values for the question's three bindings (status, map, name): status `status`, both
// columns empty octets, error status 0.
Answerer StatusIs(long long status) {
  return [status](const Request& r) {
    return Answer(r, {Integer(status), Octets(""), Octets("")});
  };
}

// Stands for a place not read, so an expected list tells an unread value from one read as empty
// (the notInService case expects "").
constexpr const char* kNotRead = "(not read)";
// The status column's instance just before the row's (index 7), and an
// object past the row's status.
constexpr const char* kStatusBefore = "1.3.6.1.4.1.99.5.1.4.6";
// A GETNEXT from the instance before the row that lands here has skipped index 7 in the status
// column, so those cases expect kLacks.
constexpr const char* kPastStatus = "1.3.6.1.4.1.99.5.1.4.9";

struct AnswerCase {
  const char* name;
  Answerer get;
  HeldRowState state;
  std::vector<std::string> values = {};  // kHolds: the columns, "(not read)" for one not read
  // The GetNextRequest's answer; none: the question asks no GETNEXT.
  Answerer next = nullptr;

  // Lets gtest print a failing case by its name instead of the struct's bytes.
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

// Statuses 1 to 3 read as held; noSuchName means the row is lacking only when its index names
// binding 1, the status, while index 0, 2, or 4 (past the three bindings), genErr, and tooBig tell
// nothing. A status outside those states, such as 0, 4, 7, or 2^31 (2147483648, beyond a 32-bit
// INTEGER), brings one GETNEXT from kStatusBefore, and the row is lacking only when that answer
// names one object past the row's status.
const AnswerCase kAnswerCases[] = {
    {.name = "held active",
     .get =
         [](const Request& r) {
           return Answer(r, {Integer(1), Octets("\x80"), Octets("x")});
         },
     .state = HeldRowState::kHolds,
     .values = {"\x80", "x"}},
    {.name = "held notInService",
     .get =
         [](const Request& r) {
           return Answer(r, {Integer(2), Octets(""), Octets("")});
         },
     .state = HeldRowState::kHolds,
     .values = {"", ""}},
    {.name = "held notReady",
     .get = StatusIs(3),
     .state = HeldRowState::kHolds,
     .values = {"", ""}},
    {.name = "noSuchName naming the status",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 1); },
     .state = HeldRowState::kLacks},
    {.name = "noSuchName naming no binding",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 0); },
     .state = HeldRowState::kUnclear},
    {.name = "noSuchName naming a column of a row held",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 2); },
     .state = HeldRowState::kUnclear},
    {.name = "noSuchName past the last binding",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 4); },
     .state = HeldRowState::kUnclear},
    {.name = "genErr",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kGenErr, 1); },
     .state = HeldRowState::kUnclear},
    {.name = "tooBig",
     .get = [](const Request& r) { return Answer(r, {}, platform::snmp::kTooBig, 0); },
     .state = HeldRowState::kUnclear},
    {.name = "a status of another kind",
     .get =
         [](const Request& r) {
           // The status arrives as octets where an INTEGER is expected, so it is not read, and
           // nothing can be told of the row; no GETNEXT follows.
           return Answer(r, {Octets("\x01"), Octets(""), Octets("")});
         },
     .state = HeldRowState::kUnclear},
    {.name = "a column of another kind",
     .get =
         [](const Request& r) {
           // Only the map's place is of another kind: that value alone is not read, and the row
           // still counts as held, with its name read.
           return Answer(r, {Integer(1), Integer(255), Octets("x")});
         },
     .state = HeldRowState::kHolds,
     .values = {kNotRead, "x"}},
    {.name = "no answer", .get = nullptr, .state = HeldRowState::kNoAnswer},
    {.name = "an answer cut short",
     .get =
         [](const Request& r) {
           // Two values leave the third binding as asked; popping it leaves an answer naming two
           // of the three objects, which counts as no answer, as silence does.
           Response response = Answer(r, {Integer(1), Octets("\x80")});
           response.bindings.pop_back();
           return std::optional(response);
         },
     .state = HeldRowState::kNoAnswer},
    {.name = "an answer naming other objects",
     .get =
         [](const Request& r) {
           Response response = Answer(r, {Integer(1), Octets("\x80"), Octets("x")});
           // Bumping the map binding's last arc from 7 to 8 makes place 2 name another object than
           // the one asked.
           response.bindings[1].oid.back() += 1;
           return std::optional(response);
         },
     .state = HeldRowState::kNoAnswer},
    // A status that is no state of a row (the simulated switches answer a
    // GET of a row they lack with 0) is asked again of the status column.
    {.name = "status 0, nothing in its column past the row",
     .get = StatusIs(0),
     .state = HeldRowState::kLacks,
     .next = [](const Request&) { return Naming(kPastStatus); }},
    {.name = "status 4, nothing past it at all",
     .get = StatusIs(4),
     .state = HeldRowState::kLacks,
     .next = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 1); }},
    {.name = "status 7, the next object in another column",
     .get = StatusIs(7),
     .state = HeldRowState::kLacks,
     .next = [](const Request&) { return Naming("1.3.6.1.4.1.99.5.1.5.1", Octets("")); }},
    {.name = "status 2^31, an object past the row",
     .get = StatusIs(std::int64_t{1} << 31),
     .state = HeldRowState::kLacks,
     .next = [](const Request&) { return Naming(kPastStatus); }},
    {.name = "status 0, the GETNEXT answering the row's own status",
     .get = StatusIs(0),
     .state = HeldRowState::kUnclear,
     .next = [](const Request&) { return Naming(kStatusOid, Integer(0)); }},
    {.name = "status 0, the GETNEXT naming an object not past the row",
     .get = StatusIs(0),
     .state = HeldRowState::kUnclear,
     .next = [](const Request&) { return Naming(kStatusBefore); }},
    {.name = "status 0, the GETNEXT naming two objects",
     .get = StatusIs(0),
     .state = HeldRowState::kUnclear,
     .next =
         [](const Request&) {
           // One object asked by GETNEXT and two named in the answer: the answer tells nothing,
           // kUnclear rather than kLacks.
           Response response = Naming(kPastStatus);
           response.bindings.push_back(response.bindings.front());
           return std::optional(response);
         }},
    {.name = "status 0, the GETNEXT answered noSuchName naming no binding",
     .get = StatusIs(0),
     .state = HeldRowState::kUnclear,
     .next = [](const Request& r) { return Answer(r, {}, platform::snmp::kNoSuchName, 0); }},
    {.name = "status 0, the GETNEXT answered genErr",
     .get = StatusIs(0),
     .state = HeldRowState::kUnclear,
     .next = [](const Request& r) { return Answer(r, {}, platform::snmp::kGenErr, 1); }},
    {.name = "status 0, the GETNEXT unanswered",
     .get = StatusIs(0),
     .state = HeldRowState::kNoAnswer,
     .next = [](const Request&) { return std::nullopt; }},
};

class HeldRowAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HeldRowAnswers, TellWhetherTheSwitchHoldsTheRow) {
  // A fresh transport per case, so its Requests() holds only this case's question.
  const auto transport = std::make_shared<AnsweringTransport>(GetParam().get, GetParam().next);
  const platform::snmp::ScopedTransport scope(transport);
  // QuestionOf puts the status first and then the columns, as the OID assertion below checks.
  const HeldRowAnswer answer = AskHeldRow(kIp, "public", QuestionOf(MapAndName()));
  EXPECT_EQ(answer.state, GetParam().state);
  std::vector<std::string> values;
  // States other than kHolds expect no values, so any value in `answer.values` for them fails the
  // comparison.
  for (std::size_t i = 0; i < answer.values.size(); ++i)
    values.push_back(answer.values.IsRead(i) ? answer.values[i] : kNotRead);
  EXPECT_EQ(values, GetParam().values);

  const std::vector<Request>& requests = transport->Requests();
  // ASSERT, not EXPECT, so requests[1] is never read when only one request was made.
  ASSERT_EQ(requests.size(), GetParam().next ? 2u : 1u)
      << "a status that is no state of a row is asked again, once; any other answer is not";
  const Request& asked = requests.front();
  EXPECT_EQ(asked.type, platform::snmp::PduType::kGet) << "a walk past a missing row shows another";
  EXPECT_EQ(asked.community, "public");
  EXPECT_EQ(OidsOf(asked), (std::vector<std::string>{kStatusOid, kMapOid, kNameOid}))
      << "the status first, so that a switch lacking the row names it";
  if (requests.size() == 2) {
    EXPECT_EQ(requests[1].type, platform::snmp::PduType::kGetNext);
    EXPECT_EQ(requests[1].community, "public");
    // From index 6, the instance one below the row's, a GETNEXT's first answer in the status
    // column is index 7 itself, when the switch holds it.
    EXPECT_EQ(OidsOf(requests[1]), (std::vector<std::string>{kStatusBefore}))
        << "the status column's instance just before the row's";
  }
}

// Test names allow only letters, digits and '_': "status 2^31, an object past the row" becomes
// "status_2_31__an_object_past_the_row".
INSTANTIATE_TEST_SUITE_P(Cases, HeldRowAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& param) {
                           std::string name;
                           for (const char c : std::string(param.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A row whose index ends in 0 has no instance with a lower last number: the
// GETNEXT names its index without that number, before every row below it.
TEST(HeldRowAnswers, ARowWhoseIndexEndsInZeroIsAskedFromItsIndexWithoutIt) {
  const auto transport = std::make_shared<AnsweringTransport>(
      StatusIs(0), [](const Request&) { return Naming("1.3.6.1.4.1.99.5.1.4.10.0.0.0"); });
  const platform::snmp::ScopedTransport scope(transport);
  // A one-column question: the GETNEXT starts from the status OID with its last arc 0 removed.
  const RowQuestion question{.statusOid = "1.3.6.1.4.1.99.5.1.4.10.0.0.0",
                             .columnOids = {"1.3.6.1.4.1.99.5.1.3.10.0.0.0"}};
  EXPECT_EQ(AskHeldRow(kIp, "public", question).state, HeldRowState::kUnclear)
      << "its own status: a row in no state";
  ASSERT_EQ(transport->Requests().size(), 2u);
  EXPECT_EQ(OidsOf(transport->Requests()[1]),
            (std::vector<std::string>{"1.3.6.1.4.1.99.5.1.4.10.0.0"}));
}

// An index the library cannot write asks nothing, and tells nothing: the
// switch did not fail to answer.
TEST(HeldRowAnswers, AQuestionTheLibraryCannotSendIsUnclear) {
  // StatusIs(1) would read as held; the assertions show the transport is never reached.
  const auto transport = std::make_shared<AnsweringTransport>(StatusIs(1), nullptr);
  const platform::snmp::ScopedTransport scope(transport);
  // The last arc is too large for the library to write, so no request is built.
  const RowQuestion question{.statusOid = "1.3.6.1.4.1.99.5.1.4.99999999999",
                             .columnOids = {kMapOid}};
  EXPECT_EQ(AskHeldRow(kIp, "public", question).state, HeldRowState::kUnclear);
  EXPECT_TRUE(transport->Requests().empty());
}

TEST(HeldRowAnswers, AreAskedOfTheInMemoryAgentAsOfAnyOther) {
  const auto agent = std::make_shared<platform::snmp::MemoryAgent>();
  const platform::snmp::ScopedTransport scope(agent);
  platform::snmp::MemorySwitch& target = agent->AddSwitch(kIp);
  // The switch holds none of the row's objects yet.
  EXPECT_EQ(AskHeldRow(kIp, "public", QuestionOf(MapAndName())).state, HeldRowState::kLacks);
  // Status 2 is one of the states read as held (the "held notInService" case).
  target.Put(platform::snmp::ParseOid(kStatusOid).value(), Integer(2));
  target.Put(platform::snmp::ParseOid(kMapOid).value(), Octets("\x80"));
  target.Put(platform::snmp::ParseOid(kNameOid).value(), Octets("guests"));
  const HeldRowAnswer held = AskHeldRow(kIp, "public", QuestionOf(MapAndName()));
  EXPECT_EQ(held.state, HeldRowState::kHolds);
  // WalkRow compares as its base vector: the values alone, not which of them were marked not read.
  EXPECT_EQ(held.values, (WalkRow{"\x80", "guests"}));
  EXPECT_EQ(AskHeldRow(kIp, "other", QuestionOf(MapAndName())).state, HeldRowState::kNoAnswer)
      << "another community goes unanswered";
}

// What the page writes over what a switch answered.
struct WriteCase {
  const char* name;
  HeldRowAnswer answer;
  RowForSwitch expected;

  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

// A kHolds answer with both columns read, the name defaulting to the page's own.
HeldRowAnswer Holding(std::string map, std::string name = "staff") {
  return {.state = HeldRowState::kHolds, .values = WalkRow{std::move(map), std::move(name)}};
}

SetBinding Map(std::string bytes) {
  return {kMapOid, SNMP_VALUE_OCTETS, std::move(bytes)};
}

RowForSwitch Sending(SetRequest request) {
  return {.what = RowToSend::kRequest, .request = std::move(request)};
}

// The page's own map; the explicit length keeps its zero bytes.
const std::string kWhole4 = std::string("\xE8\0\0\0", 4);

// A row lacking is sent whole, with the status "4" after the columns; a row held is sent only the
// columns that differ, and never its status. Maps compare by the ports they list, so zero padding
// beyond them is alike, and a differing map is sent in the width held: 8 bytes stay 8, 1 byte
// stays 1, and a map held with no byte gets the page's 4. Names compare up to their zero padding.
const WriteCase kWriteCases[] = {
    {"a switch lacking the row gets it whole",
     {.state = HeldRowState::kLacks},
     Sending(
         {Map(kWhole4), {kNameOid, SNMP_VALUE_OCTETS, "staff"}, IntegerBinding(kStatusOid, "4")})},
    {"the same ports and name: nothing", Holding(kWhole4), {.what = RowToSend::kNothing}},
    {"the same ports in a wider map, the name padded: nothing",
     Holding(std::string("\xE8\0\0\0\0\0\0\0", 8), std::string("staff\0\0\0", 8)),
     {.what = RowToSend::kNothing}},
    {"other ports: the map alone, in the width held",
     Holding(std::string("\x01\0\0\0\0\0\0\x80", 8)),
     Sending({Map(std::string("\xE8\0\0\0\0\0\0\0", 8))})},
    {"other ports in a narrower map that holds the page's", Holding("\x10"),
     Sending({Map("\xE8")})},
    {"a map held with no byte: the page's own", Holding(""), Sending({Map(kWhole4)})},
    {"another name: the name alone", Holding(kWhole4, "guests"),
     Sending({{kNameOid, SNMP_VALUE_OCTETS, "staff"}})},
    {"both differ: both, in order", Holding("\x10", "guests"),
     Sending({Map("\xE8"), {kNameOid, SNMP_VALUE_OCTETS, "staff"}})},
    {"a column not read: withheld",
     [] {
       HeldRowAnswer answer = Holding(kWhole4);
       // The map matches, yet one unread column withholds the whole row rather than writing it
       // blind.
       answer.values.MarkNotRead(1);
       return answer;
     }(),
     {.what = RowToSend::kWithheld}},
    {"an answer that tells nothing: withheld",
     {.state = HeldRowState::kUnclear},
     {.what = RowToSend::kWithheld}},
    {"no answer", {.state = HeldRowState::kNoAnswer}, {.what = RowToSend::kNoAnswer}},
};

class HeldRowWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(HeldRowWrites, SendOnlyWhatDiffersAndNeverTheStatusOfARowHeld) {
  // One call per case: RowRequestFor only maps an answer to what to send, asking the switch
  // nothing.
  EXPECT_EQ(RowRequestFor(MapAndName(), GetParam().answer), GetParam().expected);
}

// Without a name generator, the cases are numbered, and PrintTo shows which one failed.
INSTANTIATE_TEST_SUITE_P(Cases, HeldRowWrites, ::testing::ValuesIn(kWriteCases));

// Port 20 in a map of one byte would be cut short: the row is withheld, and
// never written without a port it names.
TEST(HeldRowWrites, AMapTooNarrowForAPortListedIsWithheld) {
  // Three bytes with the listed port in the third: a held map of one byte cannot carry it, while
  // one of three zero bytes takes the page's map in full.
  const CreatedRow row = {
      .statusOid = kStatusOid,
      .columns = {{kMapOid, CreatedValue::kPortMap, std::string("\0\0\x10", 3)}}};
  EXPECT_EQ(
      RowRequestFor(row, {.state = HeldRowState::kHolds, .values = WalkRow{"\x80"}}),
      (RowForSwitch{.what = RowToSend::kWithheld,
                    .withheld = {.why = WithheldWhy::kMapTooNarrow, .port = 20, .mapBytes = 1}}))
      << "named with the port listed and the width held";
  EXPECT_EQ(
      RowRequestFor(row, {.state = HeldRowState::kHolds, .values = WalkRow{std::string(3, '\0')}}),
      Sending({Map(std::string("\0\0\x10", 3))}));
}

// A delivery tells a row held alike (nothing sent) from a request the
// switch took, and a request unanswered from a question unanswered: what
// the switch may hold of the row depends on it.
TEST(CreatedRowDeliveries, TellARowHeldAlikeFromARequestTaken) {
  const auto agent = std::make_shared<platform::snmp::MemoryAgent>();
  const platform::snmp::ScopedTransport scope(agent);
  platform::snmp::MemorySwitch& target = agent->AddSwitch(kIp);
  target.Put(platform::snmp::ParseOid(kStatusOid).value(), Integer(2));
  target.Put(platform::snmp::ParseOid(kMapOid).value(), Octets(kWhole4));
  target.Put(platform::snmp::ParseOid(kNameOid).value(), Octets("guests"));
  // The writer uses the write community, while the question is asked with the read community
  // "public".
  SwitchWriter writer(kIp, "private");

  // The map held equals the page's and the name differs, so the single Set carries the name alone.
  const CreatedRowOutcome written = DeliverCreatedRow(writer, "public", MapAndName());
  EXPECT_EQ(written.what, RowToSend::kRequest);
  EXPECT_EQ(written.outcome, SetOutcome::kTaken);
  EXPECT_TRUE(written.Taken());
  ASSERT_EQ(target.SetLog().size(), 1u) << "the name alone";

  // The first delivery's Set left the name as the page's, so the second finds the row alike.
  const CreatedRowOutcome alike = DeliverCreatedRow(writer, "public", MapAndName());
  EXPECT_EQ(alike.what, RowToSend::kNothing);
  EXPECT_EQ(alike.outcome, SetOutcome::kTaken) << "nothing to send fails nothing";
  EXPECT_FALSE(alike.Taken()) << "held alike: the page wrote nothing of it";
  EXPECT_FALSE(alike.SentUnanswered());
  EXPECT_EQ(target.SetLog().size(), 1u);
  EXPECT_FALSE(writer.Failed());

  // The switch now answers nothing, so the question goes unanswered before any Set is built, and
  // the writer still counts the switch as failed.
  target.SetSilent(true);
  const CreatedRowOutcome silent = DeliverCreatedRow(writer, "public", MapAndName());
  EXPECT_EQ(silent.what, RowToSend::kNoAnswer) << "the question went unanswered";
  EXPECT_FALSE(silent.SentUnanswered()) << "nothing of the row was sent";
  EXPECT_TRUE(writer.Failed());
}

}  // namespace
}  // namespace framework

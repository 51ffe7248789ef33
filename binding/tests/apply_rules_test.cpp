// The binding wizard's rules for what it writes: the one IPv4 check, the
// port text a row is written with, the MAC it sends, which rows change and
// why others are not written, what the person is told, the port and global
// values and the save value.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "binding/apply_requests.h"
#include "binding/binding_writer.h"
#include "binding/ip_text.h"
#include "binding/tests/tessmar_fixture.h"
#include "binding/value_texts.h"
#include "framework/feature_page/model_table.h"

namespace tessmar {
namespace {

const BindingModel& Model(const char* type) {
  const BindingModel* model = framework::FindModelWithOids(BindingModels(), type);
  EXPECT_NE(model, nullptr) << type;
  return *model;
}

const PortBindingModel& PortModel(const char* type) {
  return *framework::FindModelWithOids(PortBindingModels(), type);
}

TEST(BindingRules, OneIpv4CheckServesEveryAddressTheWizardKeepsOrWrites) {
  struct Case {
    const char* text;
    std::optional<std::string> index;
  };
  const Case cases[] = {
      {"1.2.3.4", "1.2.3.4"},       {"10.0.0.255", "10.0.0.255"}, {"010.0.0.1", "10.0.0.1"},
      {"0.0.0.0", std::nullopt},    {"10.0.0.256", std::nullopt}, {"10.0.0", std::nullopt},
      {"10.0.0.1.5", std::nullopt}, {"10..0.1", std::nullopt},    {"10.0.0.1 ", std::nullopt},
      {"", std::nullopt},           {"10.0.0.-1", std::nullopt},  {"1000.0.0.1", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(Ipv4Index(c.text), c.index) << c.text;
}

TEST(BindingRules, PortTextBecomesTheModelsBitmap) {
  struct Case {
    const char* ports;
    const char* model;
    const char* bitmap;
  };
  const Case cases[] = {
      {"1,3-5", "KRT4310", "b8000000"},
      {"1,3-5", "KRT4220", "b800000000000000"},
      {" 1-3 ,", "KVN4420-10", "e0000000"},
      {"25-28,1", "KRT4310", "800000f0"},
      {"1-", "KRT4310", "80000000"},
      {"5-3", "KRT4310", "38000000"},  // the ports 3 to 5, never port 53
      {"3-3", "KRT4310", "20000000"},
      {"40", "KRT4310", "00000000"},  // beyond a 4-byte bitmap
      {"40", "KVN4620", "0000000001000000"},
      {"", "KRT4310", "00000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortBitmapText(c.ports, Model(c.model)), c.bitmap) << c.ports << " " << c.model;
}

TEST(BindingRules, TheMacIsSentAsTypedOnceBlanksAroundItAreGone) {
  EXPECT_EQ(MacToSend("0011aabbccdd"), "0011aabbccdd");
  EXPECT_EQ(MacToSend(" 0011AABBCCDD "), "0011AABBCCDD");
  EXPECT_EQ(MacToSend("0011AABBCCDG"), std::nullopt);
  EXPECT_EQ(MacToSend("0011AABBCCD"), std::nullopt);
  EXPECT_EQ(MacToSend("00:11:AA:BB:CC:DD"), std::nullopt);
}

// What ">>" and Restore take as a binding entry (on a switch of 28 ports),
// and what Apply creates on a switch.
TEST(BindingRules, OnlyWholeEntriesAreTakenOrCreated) {
  const BindingEntry valid = {"10.0.0.7", "0011AABBCCDD", "1,3-5", "", "ARP"};
  struct Case {
    const char* what;
    BindingEntry entry;
    bool taken;            // IsValidBindingEntry on 28 ports
    bool createdOnNarrow;  // IsWritableRow on a 4-byte model writing modes (KVN4520)
  };
  const auto with = [&](auto change) {
    BindingEntry entry = valid;
    change(entry);
    return entry;
  };
  const Case cases[] = {
      {"valid", valid, true, true},
      {"negative port", with([](BindingEntry& e) { e.port = "-5"; }), false, false},
      {"port beyond every count", with([](BindingEntry& e) { e.port = "2147483647"; }), false,
       false},
      {"port 0", with([](BindingEntry& e) { e.port = "0"; }), false, false},
      {"ports not read", with([](BindingEntry& e) { e.port = ""; }), false, false},
      {"port 29 of 28, within a bitmap", with([](BindingEntry& e) { e.port = "29"; }), false, true},
      {"port 40, beyond a 4-byte bitmap", with([](BindingEntry& e) { e.port = "40"; }), false,
       false},
      {"MAC of 5 bytes", with([](BindingEntry& e) { e.mac = "0011AABBCC"; }), false, false},
      {"MAC of 7 bytes", with([](BindingEntry& e) { e.mac = "0011AABBCCDDEE"; }), false, false},
      {"MAC not read", with([](BindingEntry& e) { e.mac = ""; }), false, false},
      {"no address", with([](BindingEntry& e) { e.ip = ""; }), false, false},
      {"mode not read", with([](BindingEntry& e) { e.mode = ""; }), true, false},
  };
  const BindingModel& fourRecords = Model("KVN4520");
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidBindingEntry(c.entry, 28), c.taken) << c.what;
    EXPECT_EQ(IsWritableRow(c.entry, fourRecords), c.createdOnNarrow) << c.what;
  }
  EXPECT_FALSE(IsValidBindingEntry(valid, 0)) << "no port is a switch's while the count is unknown";
}

// A file row that cannot be created is left alone; one that lacks only its
// mode, where the model writes one, is also named unless the switch holds
// the row as it stands.
TEST(BindingRules, RowsLackingOnlyAModeAreNamedUnlessTheSwitchHoldsThem) {
  const std::vector<BindingEntry> switchRows = {{"10.0.0.1", "001122334401", "1", "", ""},
                                                {"10.0.0.2", "001122334402", "2", "", "ARP"}};
  const std::vector<BindingEntry> fileRows = {
      {"10.0.0.1", "001122334401", "1", "", ""},     // as held: its mode was not read
      {"10.0.0.2", "001122334402", "2-3", "", ""},   // changed, no mode
      {"10.0.0.5", "001122334405", "5", "", ""},     // new, no mode
      {"10.0.0.6", "001122334406", "", "", ""},      // ports not read: left alone
      {"10.0.0.7", "001122334407", "7", "", "ACL"},  // whole
  };
  const BindingChanges four = CompareBindingTables(fileRows, switchRows, Model("KRT4220"));
  std::vector<std::string> named;
  for (const BindingEntry& row : four.withoutMode)
    named.push_back(row.ip);
  EXPECT_EQ(named, (std::vector<std::string>{"10.0.0.2", "10.0.0.5"}));
  ASSERT_EQ(four.toWrite.size(), 1u);
  EXPECT_EQ(four.toWrite[0].ip, "10.0.0.7");
  EXPECT_TRUE(four.toRemove.empty());

  const BindingChanges three = CompareBindingTables(fileRows, switchRows, Model("KVN4420-10"));
  EXPECT_TRUE(three.withoutMode.empty()) << "a model that writes no mode needs none";
  EXPECT_EQ(three.toWrite.size(), 3u);
}

// Texts that name one MAC, or the same ports, however they are written.
TEST(BindingRules, MacsCompareAsBytesAndPortListsAsPorts) {
  const std::string bytes("\x00\x11\xAA\xBB\xCC\xDD", 6);
  for (const char* same : {"0011AABBCCDD", "0011aabbccdd", " 0011AABBCCDD ", "00:11:aa:bb:cc:dd",
                           "00-11-AA-BB-CC-DD", "0011.aabb.ccdd"})
    EXPECT_EQ(MacBytes(same), bytes) << same;
  for (const char* none : {"", "0011AABBCCD", "0011AABBCCDG", "00:11:AA:BB:CC", "00:11-AA:BB:CC:DD",
                           "0:011:AA:BB:CC:DD", "001:1AA:BBC:CDD"})
    EXPECT_EQ(MacBytes(none), std::nullopt) << none;

  const auto ports = [](std::initializer_list<int> list) { return std::set<int>(list); };
  EXPECT_EQ(PortSet("1-3"), ports({1, 2, 3}));
  EXPECT_EQ(PortSet("3,1,2"), ports({1, 2, 3}));
  EXPECT_EQ(PortSet("1,3-5,4"), ports({1, 3, 4, 5}));
  EXPECT_EQ(PortSet("5-3"), ports({3, 4, 5}));
  EXPECT_EQ(PortSet("0"), ports({})) << "a binding on no port";
  for (const char* none : {"", "1,", ",1", "1-", "1-2-3", "0,1", "x", "1 ,2", "769", "-1"})
    EXPECT_EQ(PortSet(none), std::nullopt) << none;
}

// What Apply writes of a file row that differs from the switch's row of its
// address only in how a value is written, or in its MAC; and why it leaves
// the others alone. On KRT4220 (a write set of four records) unless said.
TEST(BindingRules, EachChangeIsWrittenOrNamedWithItsReason) {
  const BindingEntry held = {"10.0.0.1", "001122334401", "1-3", "Active", "ARP"};
  const BindingEntry unreadMac = {"10.0.0.1", "", "1-3", "Active", "ARP"};
  struct Case {
    const char* what;
    BindingEntry switchRow;
    BindingEntry fileRow;
    const char* model;
    bool written;  // destroyed, then created
    std::optional<UnwrittenReason> why;
  };
  const auto file = [](const char* ip, const char* mac, const char* ports, const char* mode) {
    return BindingEntry{ip, mac, ports, "", mode};
  };
  const Case cases[] = {
      {"the same ports in another order", held, file("10.0.0.1", "001122334401", "3,1,2", "ARP"),
       "KRT4220", false, std::nullopt},
      {"the MAC in lower case with colons", held,
       file("10.0.0.1", "00:11:22:33:44:01", "1-3", "ARP"), "KRT4220", false, std::nullopt},
      {"another MAC alone", held, file("10.0.0.1", "0011223344AA", "1-3", "ARP"), "KRT4220", true,
       std::nullopt},
      {"another MAC on a model that writes no bindings", held,
       file("10.0.0.1", "0011223344AA", "1-3", "ARP"), "KRT4310", false,
       UnwrittenReason::kNoWriteSet},
      {"another MAC where the switch's was not read", unreadMac,
       file("10.0.0.1", "0011223344AA", "1-3", "ARP"), "KRT4220", false,
       UnwrittenReason::kMacNotRead},
      {"the MAC not read, another mode", unreadMac, file("10.0.0.1", "", "1-3", "ACL"), "KRT4220",
       false, UnwrittenReason::kMacNotRead},
      {"a MAC of another form, another port", held,
       file("10.0.0.1", "00:11:22:33:44:01", "4", "ARP"), "KRT4220", false,
       UnwrittenReason::kMacNotValid},
      {"ports not read, another mode", held, file("10.0.0.1", "001122334401", "", "ACL"), "KRT4220",
       false, UnwrittenReason::kPortsNotRead},
      {"ports beyond the bitmap", held, file("10.0.0.1", "001122334401", "70", "ARP"), "KRT4220",
       false, UnwrittenReason::kPortsNotValid},
      {"no address", held, file("10.0.0", "001122334401", "1", "ARP"), "KRT4220", false,
       UnwrittenReason::kIpNotValid},
      {"the mode alone, on a model that writes none", held,
       file("10.0.0.1", "001122334401", "1,2,3", "ACL"), "KRT4210", false,
       UnwrittenReason::kModeNotWritten},
      {"another MAC and mode, on a model that writes no mode", held,
       file("10.0.0.1", "0011223344AA", "1-3", "ACL"), "KRT4210", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const BindingChanges changes = CompareBindingTables({c.fileRow}, {c.switchRow}, Model(c.model));
    EXPECT_EQ(changes.toWrite.size(), c.written ? 1u : 0u) << c.what;
    // The switch's row stays unless the file's is written; a file row of no
    // address leaves the switch's row of 10.0.0.1 without a file row.
    const bool removed = c.written || c.why == UnwrittenReason::kIpNotValid;
    EXPECT_EQ(changes.toRemove.size(), removed ? 1u : 0u) << c.what;
    std::vector<UnwrittenChange> named;
    if (c.why)
      named.push_back({c.fileRow.ip, *c.why});
    EXPECT_EQ(changes.notWritten, named) << c.what;
    EXPECT_TRUE(changes.withoutMode.empty()) << c.what;
  }
}

// After a stop, the changes Apply did not set out to write are said not to
// have been written either; an address that is none is shown as it is.
TEST(BindingRules, TheReportNamesEveryChangeNotWritten) {
  const auto text = [](UINT id) {
    switch (id) {
      case kApplyStoppedMessage:
        return std::string("Stopped at ");
      case kEntryItem:
        return std::string("binding ");
      case kNotWrittenMessage:
        return std::string(" Not written: ");
      case kSaveItem:
        return std::string("the save");
      case kNotWrittenEither:
        return std::string(" Nor these:");
      case kIpNotValidItems:
        return std::string(" No address: ");
      case kPortsNotReadItems:
        return std::string(" Ports not read: ");
      case kAppliedExceptMessage:
        return std::string("Written but:");
      default:
        return "<" + std::to_string(id) + ">";
    }
  };
  const ApplyPlan plan = {.removals = {},
                          .entries = {"10.0.0.5"},
                          .ports = 0,
                          .globals = false,
                          .notWritten = {{"", UnwrittenReason::kIpNotValid},
                                         {"10.0.0.2", UnwrittenReason::kPortsNotRead}}};
  const ApplyStop stop = {.step = ApplyStep::kCreate, .at = 0, .item = "10.0.0.5"};
  EXPECT_EQ(ApplyReport(plan, &stop, text),
            "Stopped at binding 10.0.0.5. Not written: the save. Nor these: No address: \"\". "
            "Ports not read: 10.0.0.2.");
  EXPECT_EQ(ApplyReport(plan, nullptr, text),
            "Written but: No address: \"\". Ports not read: 10.0.0.2.");
}

// A binding request the switch did not answer: what the switch showed when
// asked again, for a binding Apply only removes or only creates (a MAC or
// port edit's are played through the pages).
TEST(BindingRules, AnUnansweredRequestIsReportedAsTheSwitchHoldsTheBinding) {
  const struct {
    ApplyStep step;
    HeldAfter held;
    const char* said;
  } cases[] = {
      {ApplyStep::kRemove, HeldAfter::kLacks, " 10.0.0.9 was removed."},
      {ApplyStep::kRemove, HeldAfter::kAsBefore,
       " 10.0.0.9 was still on the switch as it was when asked again. The removal may still reach "
       "it."},
      {ApplyStep::kRemove, HeldAfter::kAnother,
       " When asked again, the switch held another binding at 10.0.0.9. The removal may still "
       "reach it."},
      {ApplyStep::kRemove, HeldAfter::kUnclear,
       " The switch's answer when asked again did not say whether it holds binding 10.0.0.9."},
      {ApplyStep::kRemove, HeldAfter::kNoAnswer,
       " The switch did not answer when asked again: binding 10.0.0.9 may have been removed."},
      {ApplyStep::kCreate, HeldAfter::kAsWritten, " 10.0.0.9 was written."},
      {ApplyStep::kCreate, HeldAfter::kLacks,
       " 10.0.0.9 was not on the switch when asked again. The creation may still reach it."},
      {ApplyStep::kCreate, HeldAfter::kAnother,
       " When asked again, the switch held another binding at 10.0.0.9."},
      {ApplyStep::kCreate, HeldAfter::kNoAnswer,
       " The switch did not answer when asked again: binding 10.0.0.9 may not have been "
       "written."},
  };
  for (const auto& c : cases) {
    const bool removal = c.step == ApplyStep::kRemove;
    ApplyPlan plan;
    (removal ? plan.removals : plan.entries).push_back("10.0.0.9");
    const ApplyStop stop = {
        .step = c.step, .at = 0, .item = "10.0.0.9", .unanswered = true, .heldAfter = c.held};
    EXPECT_EQ(ApplyReport(plan, &stop, &tests::TessmarString),
              std::string("Apply to Switch stopped: the switch did not answer ") +
                  (removal ? "the removal of binding" : "binding") +
                  " 10.0.0.9. Not written: the configuration save." + c.said);
  }
}

TEST(BindingRules, AMacIsSixBytes) {
  EXPECT_EQ(MacText(std::string("\x00\x11\xAA\xBB\xCC\xDD", 6)), "0011AABBCCDD");
  EXPECT_EQ(MacText(std::string("\x00\x11\xAA\xBB\xCC", 5)), "");
  EXPECT_EQ(MacText(std::string("\x00\x11\xAA\xBB\xCC\xDD\xEE", 7)), "");
  EXPECT_EQ(BitmapPortList(std::string("\x80", 1), 4), "1") << "a short bitmap has no more ports";
  EXPECT_EQ(BitmapPortList(std::string(4, '\0'), 4), "0");
}

TEST(BindingRules, PortGlobalAndSaveValues) {
  struct PortCase {
    const char* model;
    PortTessmarSetting port;
    framework::SetRequest request;
  };
  const std::string state = "1.3.6.1.4.1.171.12.23.3.2.1.2.";
  const std::string zeroIp = "1.3.6.1.4.1.171.12.23.3.2.1.3.";
  const std::string krtZeroIp = "1.3.6.1.4.1.171.11.64.1.2.7.1.1.3.";
  const PortCase ports[] = {
      {"KRT4310",
       {"3", "Enabled(Strict)", "Enabled"},
       {framework::IntegerBinding(state + "3", "2"), framework::IntegerBinding(zeroIp + "3", "1")}},
      {"KRT4310",
       {"4", "Enabled(Loose)", "Disabled"},
       {framework::IntegerBinding(state + "4", "4"), framework::IntegerBinding(zeroIp + "4", "2")}},
      // A state the page cannot name is the switch's to keep.
      {"KRT4210", {"5", "Other", "Enabled"}, {framework::IntegerBinding(krtZeroIp + "5", "2")}},
      // No zero-IP column: the state alone.
      {"KVN4520", {"6", "Disabled", ""}, {framework::IntegerBinding(state + "6", "3")}},
      // A setting not read from the switch is not written.
      {"KRT4310", {"7", "", "Enabled"}, {framework::IntegerBinding(zeroIp + "7", "1")}},
      {"KRT4310", {"8", "Disabled", ""}, {framework::IntegerBinding(state + "8", "3")}},
  };
  for (const PortCase& c : ports) {
    EXPECT_EQ(PortRequest(c.port, PortModel(c.model)), c.request) << c.model << " " << c.port.port;
  }
  EXPECT_EQ(PortRequest({"x", "Enabled", "Enabled"}, PortModel("KRT4310")), std::nullopt);
  EXPECT_EQ(PortRequest({"9", "", ""}, PortModel("KRT4310")), std::nullopt) << "nothing read";
  EXPECT_EQ(PortRequest({"9", "Other", ""}, PortModel("KRT4310")), std::nullopt);

  const GlobalBoxes boxes{.trapLog = "Enabled", .aclMode = "Enabled", .dhcpSnoop = "Enabled"};
  EXPECT_EQ(GlobalRequest(boxes, Model("KVN4620")),
            (framework::SetRequest{framework::IntegerBinding("1.3.6.1.4.1.171.12.23.1.1.0", "2"),
                                   framework::IntegerBinding("1.3.6.1.4.1.171.12.23.1.4.0", "1")}))
      << "KVN4620's second global is DHCP snooping";
  EXPECT_EQ(GlobalRequest({"Disabled", "Disabled", ""}, Model("KVN4520")),
            (framework::SetRequest{framework::IntegerBinding("1.3.6.1.4.1.171.12.23.1.2.0", "3"),
                                   framework::IntegerBinding("1.3.6.1.4.1.171.12.23.1.1.0", "3")}));
  // A box that shows nothing (not read, not chosen) writes nothing.
  EXPECT_EQ(GlobalRequest({"", "", "Enabled"}, Model("KRT4220")),
            (framework::SetRequest{framework::IntegerBinding("1.3.6.1.4.1.171.12.23.1.4.0", "1")}));
  EXPECT_EQ(GlobalRequest({}, Model("KVN4420-10")), framework::SetRequest());

  struct SaveCase {
    const char* text;
    const char* model;
    const char* value;
  };
  const SaveCase saves[] = {
      {"Other", "KRT4310", "1"},   {"CFG-ID1", "KRT4310", "2"}, {"CFG", "KVN4620", "2"},
      {"CFG-ID2", "KRT4310", "3"}, {"Save", "KRT4210", "3"},    {"Log", "KRT4310", "4"},
      {"Log", "KVN4620", "3"},     {"All", "KRT4310", "5"},     {"", "KRT4310", "1"}};
  for (const SaveCase& c : saves)
    EXPECT_EQ(SaveValue(c.text, Model(c.model)), c.value) << c.text << " " << c.model;
}

}  // namespace
}  // namespace tessmar

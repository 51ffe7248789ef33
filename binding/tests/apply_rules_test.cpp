// The binding wizard's rules for what it writes: the one IPv4 check, the
// port text a row is written with, the MAC it sends, the port and global
// values and the save value.
#include <gtest/gtest.h>

#include "binding/apply_requests.h"
#include "binding/binding_writer.h"
#include "binding/ip_text.h"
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

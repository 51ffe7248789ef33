/*
 * Shared helpers for the binding page tests: row builders, the switch's expected binding list, and
 * fixture steps that pick a model, hold the binding table's walk, or add a loopback host.
 */
#include "binding/tests/binding_page_fixture.h"

#include <utility>

namespace tessmar::tests {

// Only MAC, Port, IP and MacType vary; the check, Name and DevType cells stay empty.
std::vector<std::string> Scanned(const char* mac, const char* port, const char* ip,
                                 const char* macType) {
  return {"", mac, port, ip, "", "", macType};
}

const Rows kSwitchBindings = {{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                              {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                              {"10.0.0.9", "0011223344FF", "4", "Active", "ARP"}};

// The returned rule keeps one counter for every walk it sees, so a Refresh after `rows` answers
// also goes unanswered.
BendingTransport::Rule TableLateAfter(int rows) {
  return WalkLateAfter("1.3.6.1.4.1.171.12.23.4.1.1.1", rows);
}

void BindingPageTest::UseModel(const std::string& model) {
  ServeDevices(kLab, {{1, model, "10.0.0.1"}});
  OfferType(model, model);
  switch_ = &AddSwitch("10.0.0.1", model);
}

// Readers are not awaited, because the held walk keeps the page reading until the test opens
// `hold`.
CTessmarSTEP3* BindingPageTest::OpenWhileTableHeld(ModalDriver& run, HoldingTransport& hold) {
  CTessmarSTEP3* page = OpenBindingPage(run, kManually, nullptr, nullptr, false);
  EXPECT_NE(page, nullptr);
  EXPECT_TRUE(hold.WaitUntilHeld());
  return page;
}

std::shared_ptr<HoldingTransport> BindingPageTest::HoldTheTable() {
  const auto hold = std::make_shared<HoldingTransport>(agent_, "1.3.6.1.4.1.171.12.23.4.1.1.1", 1);
  transport_.emplace(hold);
  return hold;
}

void BindingPageTest::PutLoopbackHost() {
  const std::string mac("\x00\x11\x22\x33\x45\xFF", 6);
  // The same six-byte MAC goes into the forwarding and ARP tables, so the survey can join the two
  // into one row.
  const auto put = [&](const char* oid, platform::snmp::Value value) {
    switch_->Put(*platform::snmp::ParseOid(oid), std::move(value));
  };
  put("1.3.6.1.2.1.17.4.3.1.1.0.17.34.51.69.255", Octets(mac));
  put("1.3.6.1.2.1.17.4.3.1.2.0.17.34.51.69.255", Integer(27));
  put("1.3.6.1.2.1.17.4.3.1.3.0.17.34.51.69.255", Integer(3));
  put("1.3.6.1.2.1.4.22.1.2.1.127.0.0.1", Octets(mac));
  put("1.3.6.1.2.1.4.22.1.3.1.127.0.0.1", Address(std::string("\x7F\0\0\x01", 4)));
}

}  // namespace tessmar::tests

// Filter port maps read, shown and sent whole: a map keeps every port the
// switch holds and goes back in the width it was read in; a port the map
// an entry goes to cannot hold is refused at Add, with the highest it can.
#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::O;
using framework::testing_page::Octets;
using framework::testing_page::PortBeyondMapText;
using framework::testing_page::RowOid;

constexpr int kKrt4220Ports = 52;
const std::string kServer1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kServer2 = "10.90.90.2.0.160.201.1.2.3";
const std::string kServer3 = "10.90.90.3.0.160.201.1.2.3";
constexpr const char* kFilterNotAddedText =
    "The filter was not added: a new filter's port map is written in 4 bytes, which hold ports up "
    "to 32 only.";

// Every port's state as read: screening off.
Sent PortStateWrites() {
  Sent sent;
  for (int port = 1; port <= kKrt4220Ports; ++port)
    sent.emplace_back(RowOid(kPortStateColumn, std::to_string(port)), "2");
  return sent;
}

Sent FilterWrites(const std::string& index, const std::string& portMapHex) {
  return {{RowOid(kPortMapColumn, index), portMapHex}, {RowOid(kRowStatusColumn, index), "4"}};
}

class ScreeningPortMapTest : public ScreeningPageTest {
 protected:
  // A KRT4220 at `ip` with 52 ports, screening off, and `filters` in a
  // table that keeps its rows as switches do.
  platform::snmp::MemorySwitch& AddKrt4220(const std::string& ip,
                                           const std::vector<FilterEntry>& filters) {
    return AddSwitch(
        ip, "KRT4220",
        {.portStates = PortStates(kKrt4220Ports), .filters = filters, .filterRows = true});
  }
  // Runs the page on the KRT4220s at `ips`, once the first one's 52 ports and
  // `filters` filter entries are read.
  void RunOnKrt4220(const std::vector<std::string>& ips, std::size_t filters,
                    const std::function<void(ModalDriver&, CTrafficApply&)>& script) {
    std::vector<framework::CDeviceRecord> records;
    for (const std::string& ip : ips)
      records.push_back(Record(ip, "KRT4220"));
    Run(records, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, kKrt4220Ports, filters));
      script(run, page);
    });
  }
  // The ports column of the filter list.
  static std::vector<std::string> FilterPorts(const ModalDriver& run) {
    std::vector<std::string> ports;
    for (const auto& row : run.ListRows(kFilterList))
      ports.push_back(row[kFilterColumnPorts]);
    return ports;
  }
};

// On a KRT4220 (52 ports) a filter whose 8-byte map holds port 33 is shown
// with it and survives an Apply with no change: the switch read keeps it,
// and the other switch chosen gets it whole, port 33 with it.
TEST_F(ScreeningPortMapTest, AMapHoldingPort33IsShownWithItAndSurvivesAnApply) {
  const std::string bitmap = "E800000080000000";
  const std::vector<FilterEntry> filters = {Filter("10.90.90.1", "00A0C9010203", bitmap)};
  const auto& read = AddKrt4220("10.5.0.1", filters);
  const auto& other = AddKrt4220("10.5.0.2", {});
  const Rows shown = {{"10.90.90.1", "00A0C9010203", "1-3,5,33"}};
  RunOnKrt4220({"10.5.0.1", "10.5.0.2"}, 1, [&](ModalDriver& run, CTrafficApply&) {
    EXPECT_EQ(run.ListRows(kFilterList), shown);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
  });
  using framework::testing_page::Concat;
  using framework::testing_page::ReceivedBinding;
  EXPECT_EQ(Sets(read), Concat<ReceivedBinding>({PortStateWrites(), {{kSaveOid, "5"}}}));
  EXPECT_EQ(Sets(other),
            Concat<ReceivedBinding>(
                {PortStateWrites(), FilterWrites(kServer1, bitmap), {{kSaveOid, "5"}}}));

  for (const char* ip : {"10.5.0.1", "10.5.0.2"}) {
    RunOnKrt4220({ip}, 1, [&](ModalDriver& run, CTrafficApply&) {
      EXPECT_EQ(run.ListRows(kFilterList), shown) << "read again: " << ip;
    });
    EXPECT_EQ(agent_->Find(ip)->Get(O(RowOid(kPortMapColumn, kServer1))),
              Octets(Bytes({0xE8, 0, 0, 0, 0x80, 0, 0, 0})))
        << ip;
  }
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// Add refuses a port the entry's map cannot hold, naming the highest it can:
// 32 for one read in 4 bytes, 64 for one read in 8; a new entry is not
// added at all, and the message says so and why (its map is made in 4
// bytes). Nothing is sent for a refused port; what was taken goes out in
// its width.
TEST_F(ScreeningPortMapTest, APortTheMapCannotHoldIsRefusedAtAdd) {
  const std::vector<FilterEntry> filters = {
      Filter("10.90.90.1", "00A0C9010203", "E8000000"),
      Filter("10.90.90.2", "00A0C9010203", "E800000080000000")};
  const auto& target = AddKrt4220("10.5.0.1", filters);
  const Rows taken = {{"10.90.90.1", "00A0C9010203", "1-3,5"},
                      {"10.90.90.2", "00A0C9010203", "40,52"},
                      {"10.90.90.3", "00A0C9010203", "30-32"}};
  RunOnKrt4220({"10.5.0.1"}, filters.size(), [&](ModalDriver& run, CTrafficApply&) {
    struct Step {
      const char* server;
      const char* ports;
      std::vector<std::string> messages;  // none: taken
    };
    const Step steps[] = {
        {"10.90.90.3", "1,40", {kFilterNotAddedText}},  // a new entry: 4 bytes
        {"10.90.90.1", "33", {PortBeyondMapText(32)}},  // read in 4 bytes
        {"10.90.90.2", "40,52", {}},                    // read in 8 bytes
        {"10.90.90.3", "30-32", {}},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.server) + " " + step.ports);
      ui_.ClearMessageBoxes();
      ASSERT_TRUE(AddFilter(run, step.server, "00A0C9010203", step.ports));
      EXPECT_EQ(ui_.MessageTexts(), step.messages);
    }
    EXPECT_EQ(run.ListRows(kFilterList), taken);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // The entry read and left alone stays as it is; the one changed gets its
  // map alone, in its 8 bytes; the new one is made in 4.
  EXPECT_EQ(Sets(target), framework::testing_page::Concat<framework::testing_page::ReceivedBinding>(
                              {PortStateWrites(),
                               {{RowOid(kPortMapColumn, kServer2), "0000000001001000"}},
                               FilterWrites(kServer3, "00000007"),
                               {{kSaveOid, "5"}}}));

  RunOnKrt4220({"10.5.0.1"}, taken.size(), [&](ModalDriver& run, CTrafficApply&) {
    EXPECT_EQ(run.ListRows(kFilterList), taken) << "read again";
  });
  EXPECT_EQ(target.Get(O(RowOid(kPortMapColumn, kServer1))), Octets(Bytes({0xE8, 0, 0, 0})));
  EXPECT_EQ(target.Get(O(RowOid(kPortMapColumn, kServer2))),
            Octets(Bytes({0, 0, 0, 0, 0x01, 0, 0x10, 0})));
  EXPECT_EQ(target.Get(O(RowOid(kPortMapColumn, kServer3))), Octets(Bytes({0, 0, 0, 0x07})));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page

// The binding table page against switches of the in-memory agent serving
// the simulated switches' tables: what each survey mode lists, the port
// count, transfer and editing, and host names.
#include "binding/binding_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <utility>

#include "binding/tests/holding_transport.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/snmp/testing/recording_transport.h"
#include "platform/ui/model.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace tessmar::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A scanned row as listed: check column, MAC, Port, IP, Name, DevType, MacType.
std::vector<std::string> Scanned(const char* mac, const char* port, const char* ip,
                                 const char* macType) {
  return {"", mac, port, ip, "", "", macType};
}

// The switches' binding table as the binding list shows it on a narrow
// model with status and mode columns.
const Rows kSwitchBindings = {{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                              {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                              {"10.0.0.9", "0011223344FF", "4", "Active", "ARP"}};

class BindingPageTest : public TessmarWizardTest {
 protected:
  // The console's device (10.0.0.1) becomes a switch of `model`.
  void UseModel(const std::string& model) {
    ServeDevices(kLab, {{1, model, "10.0.0.1"}});
    OfferType(model, model);
    switch_ = &AddSwitch("10.0.0.1", model);
  }

  // On the binding page in `mode` (Scan Mode with the range given), the
  // survey and the port count done.
  static CTessmarSTEP3* OpenBindingPage(ModalDriver& run, int mode, const char* from = nullptr,
                                        const char* to = nullptr, bool waitForReaders = true) {
    if (!run.PressNext())
      return nullptr;
    const int radio = mode == kAutoScan ? 223 : mode == kManually ? 224 : 225;
    EXPECT_TRUE(run.ClickButton(radio));
    if (from) {
      EXPECT_TRUE(run.TypeText(226, from));
      EXPECT_TRUE(run.TypeText(227, to));
    }
    if (!run.PressNext())
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    EXPECT_NE(page, nullptr);
    if (page && waitForReaders) {
      EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    }
    return page;
  }

  // The switch's binding table answers its first row, then holds its walk
  // until the test opens `hold`: on the page in Manually, the table being read.
  CTessmarSTEP3* OpenWhileTableHeld(ModalDriver& run, HoldingTransport& hold) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually, nullptr, nullptr, false);
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(hold.WaitUntilHeld());
    return page;
  }
  std::shared_ptr<HoldingTransport> HoldTheTable() {
    const auto hold =
        std::make_shared<HoldingTransport>(agent_, "1.3.6.1.4.1.171.12.23.4.1.1.1", 1);
    transport_.emplace(hold);
    return hold;
  }

  // A host at the loopback address (127.0.0.1, the hosts file's
  // "localhost") in the switch's forwarding and ARP tables.
  void PutLoopbackHost() {
    const std::string mac("\x00\x11\x22\x33\x45\xFF", 6);
    const auto put = [&](const char* oid, platform::snmp::Value value) {
      switch_->Put(*platform::snmp::ParseOid(oid), std::move(value));
    };
    put("1.3.6.1.2.1.17.4.3.1.1.0.17.34.51.69.255", Octets(mac));
    put("1.3.6.1.2.1.17.4.3.1.2.0.17.34.51.69.255", Integer(27));
    put("1.3.6.1.2.1.17.4.3.1.3.0.17.34.51.69.255", Integer(3));
    put("1.3.6.1.2.1.4.22.1.2.1.127.0.0.1", Octets(mac));
    put("1.3.6.1.2.1.4.22.1.3.1.127.0.0.1", Address(std::string("\x7F\0\0\x01", 4)));
  }

  platform::snmp::MemorySwitch* switch_ = nullptr;
};

TEST_F(BindingPageTest, AutoScanListsTheJoinedEntriesAndTheSwitchsBindings) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const Rows scanned = run.ListRows(kScannedListId);
    ASSERT_EQ(scanned.size(), 23u) << "24 forwarding entries but the switch's own";
    EXPECT_EQ(scanned[0], Scanned("001122334401", "1", "10.0.0.1", "learned"));
    EXPECT_EQ(scanned[1], Scanned("001122334402", "2", "10.0.0.2", "learned"))
        << "the first of the MAC's two addresses";
    EXPECT_EQ(scanned[4], Scanned("001122334405", "7", "", "learned")) << "no ARP entry";
    EXPECT_EQ(scanned[5], Scanned("001122334406", "8", "10.0.0.20", "invalid"));
    EXPECT_EQ(scanned[6], Scanned("001122334407", "9", "192.168.1.7", "mgmt"));
    EXPECT_FALSE(page->m_scannedList.GetEnabled(4)) << "a row without an address is greyed";
    EXPECT_TRUE(page->m_scannedList.GetEnabled(0));
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_EQ(page->m_nPortCount, 28);

    // Select-all checks only rows with an address; ">>" twice adds each IP once.
    ASSERT_TRUE(run.ClickButton(kSelectAllId));
    EXPECT_EQ(run.Text(kSelectAllId), "None");
    EXPECT_FALSE(run.ListChecks(kScannedListId)[4]);
    ASSERT_TRUE(run.ClickButton(kTransferId));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    const Rows bindings = run.ListRows(kBindingListId);
    EXPECT_EQ(bindings.size(), 3u + 22u - 2u) << "every scanned address the table lacked, once";
    EXPECT_EQ(bindings[3], (std::vector<std::string>{"10.0.0.3", "001122334403", "3", "", ""}));
    EXPECT_TRUE(run.PressCancel());
  });
}

TEST_F(BindingPageTest, ScanModeListsTheRangesArpEntriesWithTheirPorts) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kScanMode, "10.0.0.1", "10.0.0.10"), nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId), (Rows{Scanned("001122334401", "1", "10.0.0.1", ""),
                                                  Scanned("001122334402", "2", "10.0.0.2", ""),
                                                  Scanned("001122334403", "3", "10.0.0.3", ""),
                                                  Scanned("001122334408", "", "10.0.0.5", ""),
                                                  Scanned("001122334404", "5", "10.0.0.10", "")}))
        << "both ends included; a MAC without a forwarding entry has no port";
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(run.PressCancel());
  });
}

// Manually reads the binding table only. The port count is the model's own:
// KVN4620 counts 50 whatever its table holds, KRT4210 counts its own port
// table, which lies elsewhere than the other models'.
struct ManualCase {
  const char* model;
  int ports;
  std::vector<std::string> lastBinding;
  friend void PrintTo(const ManualCase& c, std::ostream* out) { *out << c.model; }
};

class ManualSurveyTest : public BindingPageTest,
                         public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualSurveyTest, ReadsTheBindingTableAndCountsThePortsOfTheModel) {
  const ManualCase& c = GetParam();
  UseModel(c.model);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(run.ListRows(kScannedListId).empty());
    const Rows bindings = run.ListRows(kBindingListId);
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[2], c.lastBinding);
    EXPECT_EQ(page->m_nPortCount, c.ports);
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Models, ManualSurveyTest,
    ::testing::Values(
        ManualCase{"KVN4620", 50, {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}},
        ManualCase{"KRT4210", 28, {"10.0.0.9", "0011223344FF", "4", "Active", "ARP"}},
        ManualCase{"KVN4420-10", 28, {"10.0.0.9", "0011223344FF", "4", "", ""}}),
    [](const ::testing::TestParamInfo<ManualCase>& param) {
      std::string name = param.param.model;
      std::erase(name, '-');
      return name;
    });

TEST_F(BindingPageTest, AddChecksTheEntryAndAllPortsTakesThePortCount) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    struct Step {
      const char* ip;
      const char* mac;
      const char* ports;
      UINT message;  // 0: added
    };
    const Step steps[] = {
        {"1.2.3.4", "0011aabbccdd", "1,3-5", 0},
        {"10.0.0.7", "0011AABBCCDG", "1", kInvalidMacMessage},
        {"0.0.0.0", "0011AABBCCDD", "1", kInvalidIpAddressMessage},
        {"10.0.0.7", "0011AABBCCDD", "5-3", kPortInputError},
        {"10.0.0.7", "0011AABBCCDD", "29", kPortInputError},
        {"10.0.0.7", "0011AABBCCDD", "1-28", 0},
        {"10.0.0.7", "0011AABBCCEE", "2", 0},  // an IP already there: nothing, no message
    };
    for (const Step& s : steps) {
      ASSERT_TRUE(run.TypeText(kEditorIpId, s.ip));
      ASSERT_TRUE(run.TypeText(kEditorMacId, s.mac));
      ASSERT_TRUE(run.TypeText(kEditorPortId, s.ports));
      if (s.message)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(kAddId));
    }
    const Rows bindings = run.ListRows(kBindingListId);
    ASSERT_EQ(bindings.size(), 5u);
    EXPECT_EQ(bindings[0], (std::vector<std::string>{"10.0.0.7", "0011AABBCCDD", "1-28", "", ""}));
    EXPECT_EQ(bindings[1], (std::vector<std::string>{"1.2.3.4", "0011aabbccdd", "1,3-5", "", ""}))
        << "a seven-character address is an address; the MAC kept as typed";
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{
                  TessmarString(kInvalidMacMessage), TessmarString(kInvalidIpAddressMessage),
                  TessmarString(kPortInputError), TessmarString(kPortInputError)}));

    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.8"));
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011AABBCCFF"));
    ASSERT_TRUE(run.ClickButton(kAllPortsId));
    ASSERT_TRUE(run.ClickButton(kAddId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0][2], "1-28");
    EXPECT_TRUE(run.PressCancel());
  });
}

TEST_F(BindingPageTest, NextWritesTheBindingListAsBindIni) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::Result<std::vector<BindingEntry>> written = LoadBindIni();
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 3u);
  EXPECT_EQ((*written)[1], (BindingEntry{"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"}));
}

// The loopback address has the hosts file's name; a name is looked up for
// the selected rows only when rows are selected.
TEST_F(BindingPageTest, DnsNamesTheScannedAddresses) {
  UseModel("KRT4310");
  PutLoopbackHost();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const Rows before = run.ListRows(kScannedListId);
    const auto loopback = std::find_if(before.begin(), before.end(),
                                       [](const auto& row) { return row[3] == "127.0.0.1"; });
    ASSERT_NE(loopback, before.end());
    const int row = static_cast<int>(loopback - before.begin());
    ASSERT_TRUE(run.ClickListCell(kScannedListId, row, 1));
    ASSERT_TRUE(run.ClickButton(kDnsId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->AuxReader().IsReading(); }));
    ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kDnsId); }));
    const Rows after = run.ListRows(kScannedListId);
    for (std::size_t r = 0; r < after.size(); ++r)
      EXPECT_EQ(after[r][kScannedName], static_cast<int>(r) == row ? "localhost" : "") << r;
    EXPECT_FALSE(run.IsVisible(kDnsProgressId));
    EXPECT_FALSE(run.IsEnabled(kStopId));
    EXPECT_TRUE(run.PressCancel());
  });
}

// A host name found while the scanned list is sorted lands on the row of
// the address it was looked up for, wherever the sort moved it. The press
// on DNS and the header click are made without pumping, so that the name
// arrives only after the sort.
TEST_F(BindingPageTest, AHostNameFollowsItsRowThroughASort) {
  UseModel("KRT4310");
  PutLoopbackHost();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    const auto loopbackRow = [&] {
      const Rows rows = run.ListRows(kScannedListId);
      const auto found = std::find_if(rows.begin(), rows.end(),
                                      [](const auto& row) { return row[3] == "127.0.0.1"; });
      return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    };
    const int before = loopbackRow();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(run.ClickListCell(kScannedListId, before, 1));
    CWnd* dns = run.Control(kDnsId);
    ASSERT_NE(dns, nullptr);
    CRect button;
    dns->GetClientRect(&button);
    ASSERT_TRUE(platform::ui::PressMouse(*dns, button.CenterPoint()));
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    CListCtrl& list = page->m_scannedList;
    int left = 0;
    for (int column = 0; column < kScannedIp; ++column)
      left += list.GetColumnWidth(column);
    ASSERT_TRUE(platform::ui::PressMouse(
        *list.GetHeaderCtrl(),
        CPoint(left + list.GetColumnWidth(kScannedIp) / 2, list.HeaderHeight() / 2)));
    const int after = loopbackRow();
    ASSERT_NE(after, before) << "the sort moved the row";
    run.Pump();
    const Rows rows = run.ListRows(kScannedListId);
    for (std::size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(rows[r][kScannedName], static_cast<int>(r) == after ? "localhost" : "") << r;
    EXPECT_TRUE(run.PressCancel());
  });
}

// Refresh reads the scanned entries again and keeps the binding list with
// the user's edits; the binding list sorts by address, then ports as
// numbers, each header's second click descending.
TEST_F(BindingPageTest, RefreshKeepsTheBindingListAndHeadersSortIt) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 2, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteId));
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->SurveyReader().IsReading(); }));
    EXPECT_EQ(run.ListRows(kScannedListId).size(), 23u);
    ASSERT_EQ(run.ListRows(kBindingListId).size(), 2u) << "the deletion kept";

    page->m_bindingList.SetItemText(0, kBindingIp, "10.0.0.10");
    auto column = [&](int c) {
      std::vector<std::string> texts;
      for (const auto& row : run.ListRows(kBindingListId))
        texts.push_back(row[static_cast<std::size_t>(c)]);
      return texts;
    };
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    EXPECT_EQ(column(kBindingIp), (std::vector<std::string>{"10.0.0.2", "10.0.0.10"}));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    EXPECT_EQ(column(kBindingIp), (std::vector<std::string>{"10.0.0.10", "10.0.0.2"}));
    EXPECT_TRUE(run.PressCancel());
  });
}

// Closing the wizard while the survey still walks does not wait for the
// walk: Cancel returns at once, far sooner than any wait for a reader
// thread would let it (the walk stays held until the test lets it go).
TEST_F(BindingPageTest, ClosingDoesNotWaitForAHeldSurvey) {
  constexpr std::chrono::milliseconds kAtOnce{1000};
  UseModel("KRT4310");
  const auto holdSurvey = std::make_shared<HoldingTransport>(agent_, "1.3.6.1.2.1.17.4.3.1.1", 2);
  transport_.emplace(holdSurvey);
  std::chrono::steady_clock::duration closing{};
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kAutoScan, nullptr, nullptr, false), nullptr);
    ASSERT_TRUE(holdSurvey->WaitUntilHeld());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run.PressCancel());
    closing = std::chrono::steady_clock::now() - start;
  });
  EXPECT_LT(closing, kAtOnce) << "Cancel waited for the held walk";
  holdSurvey->Open();
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
}

// A survey superseded during its first walk does not start the second: on
// a silent switch that would cost a second time-out. The forwarding walk
// is held; Back supersedes it; let go, it ends without an ARP request.
TEST_F(BindingPageTest, ASupersededSurveyDoesNotStartItsSecondWalk) {
  UseModel("KRT4310");
  const auto recording = std::make_shared<platform::snmp::RecordingTransport>(agent_);
  const auto holdSurvey =
      std::make_shared<HoldingTransport>(recording, "1.3.6.1.2.1.17.4.3.1.1", 2);
  transport_.emplace(holdSurvey);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kAutoScan, nullptr, nullptr, false), nullptr);
    ASSERT_TRUE(holdSurvey->WaitUntilHeld());
    ASSERT_TRUE(run.PressBack());
    holdSurvey->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::snmp::Oid arp = *platform::snmp::ParseOid("1.3.6.1.2.1.4.22.1");
  for (const platform::snmp::RecordedExchange& exchange : recording->Log()) {
    ASSERT_FALSE(exchange.request.bindings.empty());
    EXPECT_FALSE(platform::snmp::IsBelow(exchange.request.bindings[0].oid, arp))
        << "an ARP walk after the survey was superseded";
  }
}

// DNS is offered once the survey and the port count have reached the page,
// not while the count is on its way, nor once its thread has ended and its
// result has not arrived yet: a look-up started then would cost the count.
TEST_F(BindingPageTest, DnsWaitsForTheSurveyAndTheCountToReachThePage) {
  UseModel("KRT4310");
  PutLoopbackHost();
  const auto gate = std::make_shared<GateTransport>(
      agent_,
      RequestsTo("10.0.0.1", "1.3.6.1.4.1.171.12.23.3.2.1.1", platform::snmp::PduType::kGetNext));
  transport_.emplace(gate);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan, nullptr, nullptr, false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->SurveyReader().IsReading(); }));
    EXPECT_FALSE(run.IsEnabled(kDnsId)) << "the count is being read";
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit));
    EXPECT_TRUE(page->AuxReader().IsReading()) << "the count has not reached the page";
    EXPECT_FALSE(run.IsEnabled(kDnsId)) << "the count's thread has ended";
    ASSERT_TRUE(run.WaitUntil([&] { return !page->AuxReader().IsReading(); }));
    EXPECT_EQ(page->m_nPortCount, 28);
    ASSERT_TRUE(run.IsEnabled(kDnsId));

    ASSERT_TRUE(run.ClickButton(kDnsId));
    ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kDnsId); }));
    EXPECT_EQ(page->m_nPortCount, 28) << "a look-up leaves the count";
    const Rows rows = run.ListRows(kScannedListId);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) {
      return row[kScannedIp] == "127.0.0.1" && row[kScannedName] == "localhost";
    }));
    EXPECT_TRUE(run.PressCancel());
  });
}

// The switch's binding table as the page shows it when the switch answers
// badly (Manually: the table alone is read). Rows are indexed by their
// address: a row whose IP column names another (10.0.0.1 at index
// 10.0.0.0, before the genuine row) or whose index is no address is no row
// of the table; a cell not read is an empty cell; a walk that did not reach
// the table's end shows nothing and says so.
namespace hostile {

constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";

BendingTransport::Rule TableLateAfter(int rows) {
  return WalkLateAfter(std::string(kTable) + "1", rows);
}

void Put(platform::snmp::MemorySwitch& target, const std::string& cell,
         platform::snmp::Value value) {
  target.Put(*platform::snmp::ParseOid(kTable + cell), std::move(value));
}

// A whole row (IP column, MAC, ports, status, mode) at `index`.
void PutRow(platform::snmp::MemorySwitch& target, const std::string& index,
            const std::string& address) {
  Put(target, "1." + index, Address(address));
  Put(target, "2." + index, Octets(std::string("\x00\x11\x22\x33\x44\x55", 6)));
  Put(target, "4." + index, Octets(std::string("\x01\0\0\0", 4)));
  Put(target, "5." + index, Integer(2));
  Put(target, "6." + index, Integer(2));
}

}  // namespace hostile

struct TableCase {
  const char* name;
  std::function<void(platform::snmp::MemorySwitch&)> prepare;
  BendingTransport::Rule rule;
  Rows shown;
  CTessmarSTEP3::TableRead state;
  std::vector<std::string> messages;
  friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }
};

Rows WithCell(Rows rows, std::size_t row, std::size_t column, const char* text) {
  rows[row][column] = text;
  return rows;
}

const std::string kReadFailed =
    "The switch's binding table could not be read. Press Refresh to read it again.";

const TableCase kTableCases[] = {
    {"Honest", {}, {}, kSwitchBindings, CTessmarSTEP3::TableRead::kRead, {}},
    {"LateAfterTheFirstRow",
     {},
     hostile::TableLateAfter(1),
     {},
     CTessmarSTEP3::TableRead::kFailed,
     {kReadFailed}},
    {"NeverAnswered",
     {},
     hostile::TableLateAfter(0),
     {},
     CTessmarSTEP3::TableRead::kFailed,
     {kReadFailed}},
    {"RowOfAnotherAddress",
     [](platform::snmp::MemorySwitch& s) {
       hostile::PutRow(s, "10.0.0.0", std::string("\x0A\0\0\x01", 4));
     },
     {},
     kSwitchBindings,
     CTessmarSTEP3::TableRead::kRead,
     {}},
    {"IndexNoAddress",
     [](platform::snmp::MemorySwitch& s) {
       hostile::PutRow(s, "10.0.0.5.1", std::string("\x0A\0\0\x05", 4));
     },
     {},
     kSwitchBindings,
     CTessmarSTEP3::TableRead::kRead,
     {}},
    {"MacOfFiveBytes",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, "2.10.0.0.2", Octets(std::string("\x00\x11\x22\x33\x44", 5)));
     },
     {},
     WithCell(kSwitchBindings, 1, kBindingMac, ""),
     CTessmarSTEP3::TableRead::kRead,
     {}},
    {"PortsOfAnotherKind",
     [](platform::snmp::MemorySwitch& s) { hostile::Put(s, "4.10.0.0.2", Integer(96)); },
     {},
     WithCell(kSwitchBindings, 1, kBindingPort, ""),
     CTessmarSTEP3::TableRead::kRead,
     {}},
};

class TableHostileTest : public BindingPageTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableHostileTest, ShowsOnlyRowsOfTheTableReadToItsEnd) {
  const TableCase& c = GetParam();
  UseModel("KRT4310");
  if (c.prepare)
    c.prepare(*switch_);
  const auto bending = AnswerThroughBending();
  bending->Bend(c.rule);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(run.ListRows(kBindingListId), c.shown);
    EXPECT_EQ(page->BindingTableState(), c.state);
    EXPECT_EQ(ui_.MessageTexts(), c.messages);
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, TableHostileTest, ::testing::ValuesIn(kTableCases),
                         &CaseName<TableCase>);

// A table not read keeps the page and writes no "bind.ini"; Refresh (also
// in Manually) reads it again and keeps the rows the person added meanwhile.
TEST_F(BindingPageTest, ATableNotReadKeepsThePageUntilRefreshReadsIt) {
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  bending->Bend(hostile::TableLateAfter(1));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.7"));
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011AABBCCDD"));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "5"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kBindingPage);
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kReadFailed, kReadFailed}));

    bending->Bend({});
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->SurveyReader().IsReading(); }));
    EXPECT_EQ(page->BindingTableState(), CTessmarSTEP3::TableRead::kRead);
    Rows expected = {{"10.0.0.7", "0011AABBCCDD", "5", "", ""}};
    expected.insert(expected.end(), kSwitchBindings.begin(), kSwitchBindings.end());
    EXPECT_EQ(run.ListRows(kBindingListId), expected);
    EXPECT_FALSE(run.IsEnabled(kSurveyRefreshId)) << "Manually offers no Refresh once read";
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::Result<std::vector<BindingEntry>> written = LoadBindIni();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size(), 4u);
}

// Next while the table is still being read says so and stays; no
// "bind.ini" is written until the table is in.
TEST_F(BindingPageTest, NextWaitsForTheTableBeingRead) {
  UseModel("KRT4310");
  const auto hold = HoldTheTable();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenWhileTableHeld(run, *hold);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kBindingPage);
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{"The switch's binding table is still being read. Press "
                                        "Next again once it has been read."}));
    EXPECT_TRUE(LoadBindIni()->empty()) << "no file yet";
    hold->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->SurveyReader().IsReading(); }));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(LoadBindIni()->size(), kSwitchBindings.size());
}

// ">>" leaves out the checked rows that are no binding entries, and says how
// many: 10.0.0.5 (an ARP MAC of 5 bytes, no forwarding port) and 10.0.0.10
// (its forwarding port -5); 10.0.0.1 and 10.0.0.2 are in the table already.
TEST_F(BindingPageTest, TransferLeavesOutRowsThatAreNoEntries) {
  UseModel("KRT4310");
  switch_->Put(*platform::snmp::ParseOid("1.3.6.1.2.1.4.22.1.2.1.10.0.0.5"),
               Octets(std::string("\x00\x11\x22\x33\x44", 5)));
  switch_->Put(*platform::snmp::ParseOid("1.3.6.1.2.1.17.4.3.1.2.0.17.34.51.68.4"), Integer(-5));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kScanMode, "10.0.0.1", "10.0.0.10"), nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId)[3], Scanned("", "", "10.0.0.5", ""));
    EXPECT_EQ(run.ListRows(kScannedListId)[4], Scanned("001122334404", "-5", "10.0.0.10", ""));
    ASSERT_TRUE(run.ClickButton(kSelectAllId));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    Rows expected = kSwitchBindings;
    expected.push_back({"10.0.0.3", "001122334403", "3", "", ""});
    EXPECT_EQ(run.ListRows(kBindingListId), expected);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{
                "2 checked row(s) are not valid IP-MAC-port binding entries and were left out."}));
}

// Backup writes the binding list to the file chosen (".ini" added) in a
// save dialog opening in the current directory; Restore lists a backup's
// valid rows in place of the list's, says how many it left out, and leaves
// no row the one Update changes; a cancelled dialog changes nothing.
TEST_F(BindingPageTest, BackupAndRestoreKeepTheBindingListInAFile) {
  UseModel("KRT4310");
  const std::string saved = workDir_.Path() + "/saved";
  const std::string other = workDir_.Path() + "/other.ini";
  const BindingEntry valid{"10.0.0.7", "0011223344AA", "5", "", "ARP"};
  ASSERT_TRUE(WriteBackup(other, {valid, {"10.0.0.8", "0011223344AB", "40", "", "ARP"}}).ok());
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_nPortCount, 28);
    ui_.QueueFileAnswer(saved);
    ASSERT_TRUE(run.ClickButton(kBackupId));

    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));
    ui_.QueueFileAnswer(std::nullopt);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings) << "cancelled";
    ui_.QueueFileAnswer(other);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    const Rows restored = {{valid.ip, valid.mac, valid.port, valid.status, valid.mode}};
    EXPECT_EQ(run.ListRows(kBindingListId), restored);
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId), restored) << "the row clicked before is gone";
    EXPECT_TRUE(run.PressCancel());
  });
  const auto backedUp = ReadBackup(saved + ".ini", 28);
  ASSERT_TRUE(backedUp.ok());
  std::vector<BindingEntry> expected;
  for (const auto& row : kSwitchBindings)
    expected.push_back({row[0], row[1], row[2], row[3], row[4]});
  EXPECT_EQ(backedUp->entries, expected);
  const auto& dialogs = ui_.FileDialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_FALSE(dialogs[0].request.open);
  EXPECT_TRUE(dialogs[1].request.open);
  EXPECT_EQ(dialogs[0].request.initialDirectory, std::filesystem::current_path().string());
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{"1" + TessmarString(kRestoreSkippedMessage),
                                      TessmarString(kSelectRowMessage)}));
}

// Manually offers no DNS, also once the port count has ended; a header
// click keeps the selected row the one Update changes.
TEST_F(BindingPageTest, ManuallyKeepsDnsOffAndUpdateFollowsASortedRow) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nPortCount, 28) << "the port count has ended";
    EXPECT_FALSE(run.IsEnabled(kDnsId));

    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));  // 10.0.0.1
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));  // descending: 10.0.0.1 last
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId).back(),
              (std::vector<std::string>{"10.0.0.1", "001122334401", "7", "Active", "ARP"}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageTexts().empty()) << "no \"Please select item!\"";
}

// A walk of the forwarding or ARP table that a broken answer ends early
// lists the rows read so far and says that the list is incomplete; the
// switch's binding table, read to its end, is shown as it is.
struct CutWalkCase {
  const char* name;
  int mode;
  const char* column;  // the walk cut short, after `rows` rows; none: every walk ends
  int rows;
  std::size_t scanned;
  bool incomplete;
  friend void PrintTo(const CutWalkCase& c, std::ostream* out) { *out << c.name; }
};

constexpr const char* kForwardingColumn = "1.3.6.1.2.1.17.4.3.1.1";
constexpr const char* kArpColumn = "1.3.6.1.2.1.4.22.1.2";

const CutWalkCase kCutWalkCases[] = {
    {"AutoScanWhole", kAutoScan, nullptr, 0, 23, false},
    {"AutoScanForwardingCut", kAutoScan, kForwardingColumn, 3, 3, true},
    {"ScanModeWhole", kScanMode, nullptr, 0, 5, false},
    {"ScanModeArpCut", kScanMode, kArpColumn, 2, 2, true},
};

class CutWalkTest : public BindingPageTest, public ::testing::WithParamInterface<CutWalkCase> {};

TEST_P(CutWalkTest, AScannedListCutShortSaysSo) {
  const CutWalkCase& c = GetParam();
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  if (c.column)
    bending->Bend(WalkLateAfter(c.column, c.rows));
  Run(kLab, [&](ModalDriver& run) {
    const bool range = c.mode == kScanMode;
    ASSERT_NE(
        OpenBindingPage(run, c.mode, range ? "10.0.0.1" : nullptr, range ? "10.0.0.10" : nullptr),
        nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId).size(), c.scanned);
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            c.incomplete ? std::vector<std::string>{"The scanned list is incomplete: the switch's "
                                                    "forwarding or ARP table could not be read to "
                                                    "its end. Press Refresh to read it again."}
                         : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Walks, CutWalkTest, ::testing::ValuesIn(kCutWalkCases),
                         &CaseName<CutWalkCase>);

// A survey that reads neither its scanned list nor the binding table to its
// end says so once: that nothing could be read from a switch that answers
// nothing, both things in one message when some entries were read.
struct SilentCase {
  const char* name;
  int mode;
  BendingTransport::Rule rule;
  std::size_t scanned;
  std::vector<std::string> messages;
  friend void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }
};

// `first`, then `second`, on every answer.
BendingTransport::Rule Both(BendingTransport::Rule first, BendingTransport::Rule second) {
  return [first, second](const platform::snmp::Request& request,
                         std::optional<platform::snmp::Response> answer) {
    return second(request, first(request, std::move(answer)));
  };
}

const std::string kNothingRead =
    "Nothing could be read from the switch: its forwarding, ARP and binding tables could not be "
    "read to their end. Press Refresh to read them again.";
const std::string kScannedCut =
    "The scanned list is incomplete: the switch's forwarding or ARP table could not be read to "
    "its end. Press Refresh to read it again.";

const SilentCase kSilentCases[] = {
    {"AutoScanSilent", kAutoScan, Unanswered(platform::snmp::PduType::kGetNext), 0, {kNothingRead}},
    {"ScanModeSilent", kScanMode, Unanswered(platform::snmp::PduType::kGetNext), 0, {kNothingRead}},
    {"ManuallySilent", kManually, Unanswered(platform::snmp::PduType::kGetNext), 0, {kReadFailed}},
    {"AutoScanForwardingAndTableCut",
     kAutoScan,
     Both(WalkLateAfter(kForwardingColumn, 3), hostile::TableLateAfter(0)),
     3,
     {kScannedCut + " " + kReadFailed}},
};

class SilentSwitchTest : public BindingPageTest,
                         public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentSwitchTest, ASurveyReadingNothingSaysSoOnce) {
  const SilentCase& c = GetParam();
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  bending->Bend(c.rule);
  Run(kLab, [&](ModalDriver& run) {
    const bool range = c.mode == kScanMode;
    CTessmarSTEP3* page =
        OpenBindingPage(run, c.mode, range ? "10.0.0.1" : nullptr, range ? "10.0.0.10" : nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->BindingTableState(), CTessmarSTEP3::TableRead::kFailed);
    EXPECT_EQ(run.ListRows(kScannedListId).size(), c.scanned);
    EXPECT_TRUE(run.ListRows(kBindingListId).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Switches, SilentSwitchTest, ::testing::ValuesIn(kSilentCases),
                         &CaseName<SilentCase>);

// A survey started again while the one before still waits on the switch
// reads the table again at once: nothing of the earlier one reaches the page.
TEST_F(BindingPageTest, ASurveyStartedAgainDuringAHeldReadReadsTheTableOnce) {
  UseModel("KRT4310");
  const auto hold = HoldTheTable();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenWhileTableHeld(run, *hold);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(223));  // Auto Scan
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(page->BindingTableState(), CTessmarSTEP3::TableRead::kReading);
    hold->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->SurveyReader().IsReading(); }));
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(page->BindingTableState(), CTessmarSTEP3::TableRead::kRead);
    EXPECT_EQ(run.ListRows(kBindingListId), kSwitchBindings);
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_TRUE(run.PressCancel());
  });
}

// A click on a binding row selects it for the editor and leaves its check
// box as it is; a click on the box itself ticks it.
TEST_F(BindingPageTest, ABindingRowClickDoesNotTickItsBox) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    for (const int column : {kBindingIp, kBindingMac}) {
      ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, column));
      EXPECT_EQ(run.ListChecks(kBindingListId), (std::vector<bool>{false, false, false}))
          << "column " << column;
      EXPECT_EQ(run.Text(kEditorMacId), "001122334402");
    }
    ASSERT_TRUE(run.ClickListCheckBox(kBindingListId, 1));
    EXPECT_EQ(run.ListChecks(kBindingListId), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(run.PressCancel());
  });
}

// A model without a binding mode (KVN4420-10) lists none: a clicked row's
// Mode shows no entry, and neither Update (Manually or not) nor Add puts a
// mode in the list, whatever the combo was set to.
TEST_F(BindingPageTest, AModelWithoutAModeListsNone) {
  UseModel("KVN4420-10");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, kBindingIp));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011223344AB"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[1],
              (std::vector<std::string>{"10.0.0.2", "0011223344AB", "2-3", "", ""}));
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ACL"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[1][kBindingMode], "");
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.30"));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "5"));
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ARP"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0],
              (std::vector<std::string>{"10.0.0.30", "0011223344AB", "5", "", ""}));

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(223));  // Auto Scan
    ASSERT_TRUE(run.PressNext());
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, kBindingIp));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ACL"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0][kBindingMode], "");
    EXPECT_TRUE(run.PressCancel());
  });
}

}  // namespace
}  // namespace tessmar::tests

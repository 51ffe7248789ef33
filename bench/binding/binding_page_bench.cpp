// Times the binding table page on a switch whose forwarding and ARP tables
// hold many entries (20,000 unless told otherwise): ">>" of every surveyed
// row into the binding list, Next (which writes them all to "bind.ini"), and
// Cancel pressed as the survey's join starts; and the join alone. The page
// runs as the tests run it (their fixture, the scripted front end, the
// in-memory agent with a KRT4310 of 28 ports), its pauses left out.
// Target: ">>" and Next under 0.5 s each in the release build.
//
//   binding_page_bench [--rows N]      (scripts/bench-binding.sh runs it)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/survey.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/snmp/snmp.h"
#include "platform/snmp/testing/scoped_access_options.h"

namespace tessmar::tests {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using platform::snmp::ValueKind;

constexpr int kDefaultRows = 20000;
constexpr int kPorts = 28;
constexpr int kAutoScanId = 223;
constexpr std::chrono::milliseconds kJoinPause{300};
constexpr auto kSurveyLimit = std::chrono::minutes(10);
constexpr double kTargetMs = 500;

int g_rows = kDefaultRows;
std::atomic<bool> g_joinStarting{false};

// The page's pauses take no time; the one before the survey's join marks
// that its walks are done.
void MarkJoin(std::chrono::milliseconds duration) {
  if (duration == kJoinPause)
    g_joinStarting = true;
}

std::string Arcs(const std::string& bytes) {
  std::string arcs;
  for (const unsigned char byte : bytes)
    arcs += "." + std::to_string(byte);
  return arcs;
}

// Entry `i`: MAC 00:22:..., address 10.100.x.y, learned on a port of 1-28.
void AddHosts(platform::snmp::MemorySwitch& target, int count) {
  const auto put = [&target](const std::string& oid, platform::snmp::Value value) {
    target.Put(*platform::snmp::ParseOid(oid), std::move(value));
  };
  for (int i = 0; i < count; ++i) {
    const std::string mac = {0x00,
                             0x22,
                             static_cast<char>(i >> 24),
                             static_cast<char>(i >> 16),
                             static_cast<char>(i >> 8),
                             static_cast<char>(i)};
    const std::string address = {10, 100, static_cast<char>(i >> 8), static_cast<char>(i)};
    put("1.3.6.1.2.1.17.4.3.1.1" + Arcs(mac), {.kind = ValueKind::kOctetString, .bytes = mac});
    put("1.3.6.1.2.1.17.4.3.1.2" + Arcs(mac),
        {.kind = ValueKind::kInteger, .number = 1 + i % kPorts});
    put("1.3.6.1.2.1.17.4.3.1.3" + Arcs(mac), {.kind = ValueKind::kInteger, .number = 3});
    put("1.3.6.1.2.1.4.22.1.2.1" + Arcs(address), {.kind = ValueKind::kOctetString, .bytes = mac});
    put("1.3.6.1.2.1.4.22.1.3.1" + Arcs(address),
        {.kind = ValueKind::kIpAddress, .bytes = address});
  }
}

double Since(Clock::time_point start) {
  return Milliseconds(Clock::now() - start).count();
}

void Report(const char* what, double ms, bool targeted) {
  std::printf(
      "%-46s %10.1f ms%s\n", what, ms,
      targeted ? (ms < kTargetMs ? "   (target 500 ms: met)" : "   (target 500 ms: MISSED)") : "");
}

class BindingPageBench : public TessmarWizardTest {
 protected:
  void SetUp() override {
    TessmarWizardTest::SetUp();
    ServeDevices(kLab, {{1, "KRT4310", "10.0.0.1"}});
    OfferType("KRT4310", "KRT4310");
    AddHosts(AddSwitch("10.0.0.1", "KRT4310"), g_rows);
  }

  // On to the binding table page in Auto Scan.
  static bool OpenBindingPage(ModalDriver& run) {
    return run.PressNext() && run.ClickButton(kAutoScanId) && run.PressNext() &&
           run.ActiveIndex() == kBindingPage;
  }

  platform::snmp::ScopedAccessOptions markJoin_{{.pause = MarkJoin}};
};

TEST_F(BindingPageBench, TransferNextAndCancel) {
  std::printf("binding table page, %d forwarding and ARP entries\n", g_rows);
  double surveyMs = 0;
  Run(kLab, [&](ModalDriver& run) {
    const auto start = Clock::now();
    ASSERT_TRUE(OpenBindingPage(run));
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }, kSurveyLimit));
    surveyMs = Since(start);
    ASSERT_GE(page->m_scannedList.GetItemCount(), g_rows);
    ASSERT_EQ(page->m_nPortCount, kPorts);
    ASSERT_TRUE(run.ClickButton(kSelectAllId));

    const auto transfer = Clock::now();
    ASSERT_TRUE(run.ClickButton(kTransferId));
    const double transferMs = Since(transfer);
    const int bindings = page->m_bindingList.GetItemCount();

    const auto next = Clock::now();
    ASSERT_TRUE(run.PressNext());
    const double nextMs = Since(next);
    ASSERT_EQ(run.ActiveIndex(), kPortPage);

    Report("survey (walks, join, rows shown)", surveyMs, false);
    Report((">> of " + std::to_string(g_rows) + " checked rows").c_str(), transferMs, true);
    Report(("Next, \"bind.ini\" of " + std::to_string(bindings) + " rows").c_str(), nextMs, true);
    EXPECT_TRUE(run.PressCancel());
  });

  // Cancel as the join starts: the wizard closes without waiting for it.
  g_joinStarting = false;
  Clock::time_point cancel;
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(OpenBindingPage(run));
    const auto walking = [] { return !g_joinStarting.load(); };
    for (const auto deadline = Clock::now() + kSurveyLimit; walking() && Clock::now() < deadline;)
      run.Pump();
    ASSERT_FALSE(walking());
    cancel = Clock::now();
    EXPECT_TRUE(run.PressCancel());
  });
  Report("Cancel as the join starts, until closed", Since(cancel), false);

  // The join alone, and asked to stop.
  std::vector<ForwardingEntry> forwarding;
  std::vector<ArpEntry> arp;
  for (int i = 0; i < g_rows; ++i) {
    char mac[16];
    std::snprintf(mac, sizeof mac, "0022%08X", static_cast<unsigned>(i));
    forwarding.push_back({mac, std::to_string(1 + i % kPorts), kMacLearned});
    arp.push_back(
        {mac, "10.100." + std::to_string(i >> 8 & 0xFF) + "." + std::to_string(i & 0xFF)});
  }
  const auto join = Clock::now();
  const std::vector<ScannedEntry> joined = JoinAutoScan(forwarding, arp, [] { return false; });
  Report("join of the survey", Since(join), false);
  const auto stopped = Clock::now();
  (void)JoinAutoScan(forwarding, arp, [] { return true; });
  Report("join asked to stop", Since(stopped), false);
  EXPECT_EQ(joined.size(), static_cast<std::size_t>(g_rows));
}

}  // namespace
}  // namespace tessmar::tests

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0)
      tessmar::tests::g_rows = std::atoi(argv[i + 1]);
  }
  // A walk takes at most kMaxWalkRows rows, the fixture's own among them.
  constexpr int kMostRows = static_cast<int>(platform::snmp::kMaxWalkRows) - 1000;
  if (tessmar::tests::g_rows <= 0 || tessmar::tests::g_rows > kMostRows) {
    std::fprintf(stderr, "binding_page_bench: --rows takes 1 to %d\n", kMostRows);
    return 2;
  }
  return RUN_ALL_TESTS();
}

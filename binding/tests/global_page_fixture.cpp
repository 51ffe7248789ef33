/*
 * Gives the global page tests their shared fixture and SET notation. Shown turns a SET the switch
 * received into text, and the other free helpers build the expected lines the tests compare
 * against. Wizard pauses go to RecordPause instead of being slept, through the ScopedAccessOptions
 * the constructor installs. UseModel has to run first: ReadBack, HeldBinding and Apply dereference
 * the model_ and switch_ it sets. Apply clears the pauses, clicks Apply, and returns only the SETs
 * logged after that click.
 */
#include "binding/tests/global_page_fixture.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string_view>

#include "binding/binding_table_read.h"
#include "binding/global_step.h"
#include "binding/port_step.h"
#include "framework/feature_page/model_table.h"
#include "platform/base/hex.h"

namespace tessmar::tests {
namespace {

// The pauses Apply made, in order.
std::mutex g_pausesMutex;
// Guarded by g_pausesMutex: RecordPause appends, Apply clears and RecordedPauses copies.
std::vector<int> g_pauses;

void RecordPause(std::chrono::milliseconds duration) {
  const std::lock_guard lock(g_pausesMutex);
  g_pauses.push_back(static_cast<int>(duration.count()));
}

}  // namespace

std::string Shown(const platform::snmp::ReceivedSet& set) {
  std::string oid = platform::snmp::FormatOid(set.binding.oid);
  // For example, 1.3.6.1.4.1.171.12.23.4.1.1.3.10.0.0.2 becomes T.3.10.0.0.2, keeping the column
  // and the row index.
  if (oid.starts_with(kTable))
    oid = "T." + oid.substr(std::string_view(kTable).size());
  const platform::snmp::Value& value = set.binding.value;
  std::string text;
  // Integers print in decimal; any other kind prints its bytes as upper-case hex, so a MAC reads
  // as 001122334402.
  if (value.kind == platform::snmp::ValueKind::kInteger) {
    text = std::to_string(value.number);
  } else {
    text = platform::HexEncode(value.bytes, platform::HexCase::kUpper);
  }
  return oid + "=" + text;
}

Texts BindingSets(const Texts& log) {
  Texts bindings;
  std::copy_if(log.begin(), log.end(), std::back_inserter(bindings),
               [](const std::string& set) { return set.starts_with("T."); });
  return bindings;
}

Texts Created(const std::string& ip, const std::string& mac, const std::string& bitmap,
              const char* mode) {
  // The order is MAC, ports, state 4, mode, because tests compare whole sequences.
  return {"T.2." + ip + "=" + mac, "T.4." + ip + "=" + bitmap, "T.3." + ip + "=4",
          "T.6." + ip + "=" + mode};
}

Texts Joined(std::initializer_list<Texts> parts) {
  Texts joined;
  for (const Texts& part : parts)
    joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

std::string ModelName(const char* model) {
  std::string name = model;
  // The dash is removed so the name can be used as a gtest parameter name.
  std::erase(name, '-');
  return name;
}

std::vector<int> RecordedPauses() {
  const std::lock_guard lock(g_pausesMutex);
  // Returns a copy taken under the lock, so the caller can read it while pauses are still being
  // recorded.
  return g_pauses;
}

void Put(platform::snmp::MemorySwitch& target, const std::string& oid,
         platform::snmp::Value value) {
  // The oid must be a well-formed dotted OID, since the parse result is dereferenced.
  target.Put(*platform::snmp::ParseOid(oid), std::move(value));
}

void PutBinding(platform::snmp::MemorySwitch& target, unsigned char host, const std::string& mac,
                const std::string& ports) {
  // The row index is the address itself; for host 9 that is .10.0.0.9, and column 1 holds the same
  // four address bytes.
  const std::string row = ".10.0.0." + std::to_string(host);
  Put(target, kTable + ("1" + row), Address(std::string("\x0A\0\0", 3) + static_cast<char>(host)));
  Put(target, kTable + ("2" + row), Octets(mac));
  Put(target, kTable + ("3" + row), Integer(1));
  Put(target, kTable + ("4" + row), Octets(ports));
  Put(target, kTable + ("5" + row), Integer(2));
  Put(target, kTable + ("6" + row), Integer(1));
}

GlobalPageTest::GlobalPageTest() : recordPauses_({.pause = RecordPause}) {}

void GlobalPageTest::UseModel(const std::string& model) {
  ServeDevices(kLab, {{1, model, "10.0.0.1"}});
  OfferType(model, model);
  switch_ = &AddSwitch("10.0.0.1", model);
  // ReadBack dereferences model_, so the model must appear in BindingModels.
  model_ = framework::FindModelWithOids(BindingModels(), model);
}

std::vector<BindingEntry> GlobalPageTest::ReadBack(const std::string& ip) const {
  // The cancel callback always returns false, so the walk runs until it ends; a walk that stops
  // early fails the test but still returns the rows it read.
  const BindingTableRead read = ReadBindingTable(ip, "public", *model_, [] { return false; });
  EXPECT_TRUE(read.reachedEnd);
  return read.rows;
}

std::optional<BindingEntry> GlobalPageTest::HeldBinding(const std::string& address) const {
  for (const BindingEntry& row : ReadBack()) {
    if (row.ip == address)
      return row;
  }
  return std::nullopt;
}

CTessmarSTEP4* GlobalPageTest::OpenGlobalPage(
    ModalDriver& run, const std::optional<std::vector<BindingEntry>>& bindings,
    const std::function<void()>& beforeShown) {
  // bind.ini is written once the port page is reached, so it replaces what the binding page saved;
  // beforeShown runs just before Next, so its changes reach only the global page's reads.
  if (!NextTo(run, kPortPage))
    return nullptr;
  auto* portPage = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
  EXPECT_TRUE(portPage && run.WaitUntil([&] { return !portPage->IsReading(); }));
  if (bindings) {
    EXPECT_TRUE(SaveBindIni(*bindings));
  }
  if (beforeShown)
    beforeShown();
  if (!run.PressNext())
    return nullptr;
  auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
  EXPECT_NE(page, nullptr);
  if (page) {
    EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
  }
  return page;
}

Texts GlobalPageTest::Apply(ModalDriver& run, bool allTaken) {
  // The set log grows across calls, so only entries from this index on belong to this Apply.
  const std::size_t before = switch_->SetLog().size();
  {
    const std::lock_guard lock(g_pausesMutex);
    g_pauses.clear();
  }
  EXPECT_TRUE(run.IsEnabled(kApplyId));
  EXPECT_TRUE(run.ClickButton(kApplyId));
  Texts log;
  const std::vector<platform::snmp::ReceivedSet> sets = switch_->SetLog();
  for (std::size_t i = before; i < sets.size(); ++i) {
    // With allTaken false, refused SETs are logged too, without failing the test.
    if (allTaken) {
      EXPECT_TRUE(sets[i].applied) << Shown(sets[i]);
    }
    log.push_back(Shown(sets[i]));
  }
  return log;
}

}  // namespace tessmar::tests

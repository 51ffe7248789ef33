// The hostile cases every feature page is put through, and the transport
// that makes a switch of the in-memory agent answer as each case says: the
// fixture half of FeaturePageTest::RunHostileCase (feature_page_harness.h).
//
// A page describes its shape once (HostileShape: which objects are its
// feature's, which cell goes missing, which values come of another kind,
// which walk falls silent), and lists one HostileCaseRow per case: the
// status column, the SETs that reached the switch and the messages shown.
//
// Threads: Exchange runs on reader threads and the UI thread; the other
// members on the test's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/snmp/transport.h"

namespace framework::testing_page {

enum class HostileCase {
  kHonest,           // every request answered as the switch holds it
  kSilent,           // nothing answered at all
  kFeatureSilent,    // the feature's objects answer nothing; the rest does
  kCellMissing,      // one cell the page reads is missing from every read
  kOtherKind,        // the feature's values come of another kind
  kWalkSilentAfter,  // a walk answers its first requests, then nothing
  kApplyDuringRead,  // Apply is pressed while the reads wait for the switch
  // Back and Next while the reads wait for the switch: the earlier visit's
  // readers are superseded and the new visit's read the switch again
  kBackAndNextDuringRead,
  kSetsRefused,     // every SET answered with an error status (badValue)
  kSetsUnanswered,  // reads answered, SETs not
  // Two switches chosen: while every read of the first waits for it,
  // another switch is clicked in the status list; the first then answers
  // (its superseded runs must bring nothing to the page), and Apply is
  // pressed once the clicked switch has been read.
  kOtherSwitchClickedDuringRead,
  // The same while one reader of the first switch waits (HostileShape::
  // heldRead) and every other one has ended: nothing of either part of the
  // first switch's reading may stay beside the clicked switch's.
  kOtherSwitchClickedWhileOneReads,
};

// True for the cases in which another chosen switch is clicked.
[[nodiscard]] bool ClicksAnotherSwitch(HostileCase hostileCase);

// The case's name, for test names ("feature silent").
[[nodiscard]] const char* NameOf(HostileCase hostileCase);

// What the cases need to know of a page's feature. OIDs as dotted text.
struct HostileShape {
  // Prefixes of every object of the feature the page reads or writes
  // (neither the save object nor what other pages share, such as the VLAN
  // names): kFeatureSilent silences them, kOtherKind bends their values.
  std::vector<std::string> featureObjects;
  // kCellMissing: this object is missing from every read (a GET of it is
  // answered noSuchName, a walk passes over it); SETs still reach it.
  std::string missingCell;
  // kWalkSilentAfter: the walk whose first column is this answers its first
  // `walkAnswers` requests, then nothing.
  std::string silentWalkColumn;
  int walkAnswers = 0;
  // kOtherSwitchClickedWhileOneReads: the reads of this object (a table's
  // column, a scalar) wait; the others are answered at once.
  std::string heldRead;
};

// One SET binding that reached the switch: OID and value, INTEGERs as
// decimal text, every other value as upper-case hex of its bytes.
using ReceivedBinding = std::pair<std::string, std::string>;
[[nodiscard]] ReceivedBinding ReceivedBindingOf(const platform::snmp::VarBind& binding);

// What a page does in one case: its status column after Apply, the SET
// bindings that reached the switch (answered or not) in order, the message
// boxes of the run, in order, and, where the row says, what the page shows
// once its readers have ended (HostilePage::shown: of the hostile switch,
// or of the clicked one where another switch is clicked); where another
// switch is clicked, the SET bindings that reached that one.
struct HostileCaseRow {
  HostileCase hostileCase;
  std::vector<std::string> status;
  std::vector<ReceivedBinding> sets;
  std::vector<std::string> messages;
  std::optional<std::vector<std::string>> shown = std::nullopt;
  std::vector<ReceivedBinding> clickedSets = {};

  friend void PrintTo(const HostileCaseRow& row, std::ostream* out) {
    *out << NameOf(row.hostileCase);
  }
};

// A transport to the in-memory agent (or any other) that answers the
// switch at `ip` as `hostileCase` says and passes everything else on.
class HostileTransport : public platform::snmp::Transport {
 public:
  // How long a held read, and a test waiting for one, wait at most.
  static constexpr std::chrono::seconds kWaitLimit{10};

  HostileTransport(std::shared_ptr<platform::snmp::Transport> inner, std::string ip,
                   HostileShape shape, HostileCase hostileCase);

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override;

  // The cases that hold reads: true once a read is held (waits at most
  // kWaitLimit); Release lets it and every later one through.
  [[nodiscard]] bool WaitUntilHeld();
  void Release();

  // The SET bindings that reached the switch, answered or not, in order.
  [[nodiscard]] std::vector<ReceivedBinding> Sets() const;

 private:
  [[nodiscard]] std::optional<platform::snmp::Response> Answer(
      const platform::snmp::Request& request, std::chrono::milliseconds timeout);
  [[nodiscard]] bool IsFeatureObject(const platform::snmp::Oid& oid) const;
  [[nodiscard]] bool Touches(const platform::snmp::Request& request,
                             const std::vector<platform::snmp::Oid>& prefixes) const;
  void HoldRead();
  // A walk's answer with the missing cell passed over.
  [[nodiscard]] std::optional<platform::snmp::Response> PassOverMissing(
      const platform::snmp::Request& request, platform::snmp::Response answer,
      std::chrono::milliseconds timeout);

  std::shared_ptr<platform::snmp::Transport> inner_;
  std::string ip_;
  HostileCase case_;
  std::vector<platform::snmp::Oid> feature_;
  std::vector<platform::snmp::Oid> missing_;  // none or one
  std::vector<platform::snmp::Oid> silentWalk_;
  int walkAnswers_;
  std::vector<platform::snmp::Oid> heldRead_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  int walkRequests_ = 0;
  std::vector<ReceivedBinding> sets_;
};

}  // namespace framework::testing_page

#include "framework/switch_access/request_delivery.h"

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace framework {
namespace {

// One request on one switch: what it sent and how, or why it sent nothing.
class OneSwitch {
 public:
  OneSwitch(SwitchWriter& writer, std::string_view readCommunity, bool isSwitchRead)
      : writer_(writer), readCommunity_(readCommunity), isSwitchRead_(isSwitchRead) {}

  // Delivers `request`; false when the switch left it unanswered.
  bool Deliver(const AddressedRequest& request) {
    return std::visit([this](const auto& one) { return DeliverOne(one); }, request);
  }

  SwitchDelivery TakeDelivery() { return std::move(delivery_); }

 private:
  bool DeliverOne(const RequestToSwitches& request) {
    if (!Names(request.to))
      return true;
    return writer_.Deliver(request.request) != SetOutcome::kNoAnswer;
  }

  // A row the page creates goes as what this switch holds of it says, asked
  // now: an earlier request may have changed it.
  bool DeliverOne(const RowToCreate& request) {
    if (!Names(request.addedAt ? Recipients::kEverySwitch : Recipients::kOtherSwitches))
      return true;
    const CreatedRowOutcome delivered = DeliverCreatedRow(writer_, readCommunity_, request.row);
    if (request.addedAt)
      NoteCarried(*request.addedAt, request.row, delivered);
    if (delivered.outcome == SetOutcome::kNoAnswer)
      return false;
    if (delivered.withheld)
      delivery_.withheld.push_back({.name = request.name, .why = *delivered.withheld});
    return true;
  }

  // The deletion of a row the person added goes where the page wrote the
  // row: another switch may hold a row of its own under that index.
  bool DeliverOne(const AddedRowDeletion& request) {
    const std::string& ip = writer_.AgentIp();
    if (!request.carriedTo.took.contains(ip)) {
      delivery_.notDeleted.push_back({.name = request.name,
                                      .why = request.carriedTo.unanswered.contains(ip)
                                                 ? NotDeletedWhy::kUnansweredWhenSent
                                                 : NotDeletedWhy::kNothingWritten});
      return true;
    }
    return writer_.Deliver(request.destroy) != SetOutcome::kNoAnswer;
  }

  // Where a row the person added went: a switch that took it holds it as
  // the page wrote it; one that did not answer its SET may; one that held
  // it alike was sent nothing; one that held it otherwise and did not take
  // its request holds what it held. One that withheld it or left its
  // question unanswered is in none.
  void NoteCarried(std::size_t addedAt, const CreatedRow& row, const CreatedRowOutcome& delivered) {
    std::set<std::string> RowCarried::*where = nullptr;
    if (delivered.Taken())
      where = &RowCarried::took;
    else if (delivered.SentUnanswered())
      where = &RowCarried::unanswered;
    else if (delivered.what == RowToSend::kNothing)
      where = &RowCarried::heldAlike;
    else if (delivered.what == RowToSend::kRequest)
      where = &RowCarried::heldOtherwise;
    if (!where)
      return;
    RowCarried& carried = delivery_.carried[addedAt];
    carried.row = row;
    (carried.*where).insert(writer_.AgentIp());
  }

  // True when `to` names this switch.
  [[nodiscard]] bool Names(Recipients to) const {
    switch (to) {
      case Recipients::kSwitchRead:
        return isSwitchRead_;
      case Recipients::kOtherSwitches:
        return !isSwitchRead_;
      case Recipients::kEverySwitch:
        break;
    }
    return true;
  }

  SwitchWriter& writer_;
  std::string_view readCommunity_;
  bool isSwitchRead_;
  SwitchDelivery delivery_;
};

}  // namespace

SwitchDelivery DeliverRequests(SwitchWriter& writer, std::string_view readCommunity,
                               bool isSwitchRead, std::span<const AddressedRequest> requests,
                               const std::function<void(int sent)>& moved) {
  OneSwitch target(writer, readCommunity, isSwitchRead);
  const int count = static_cast<int>(requests.size());
  for (int k = 0; k < count; ++k) {
    const bool answered = target.Deliver(requests[static_cast<std::size_t>(k)]);
    moved(k + 1);
    // A switch that does not answer would let each request after it wait
    // its time-out in vain; it fails for that alone: no line names it.
    if (!answered) {
      moved(count);
      SwitchDelivery stopped = target.TakeDelivery();
      return {.answered = false, .carried = std::move(stopped.carried)};
    }
  }
  return target.TakeDelivery();
}

}  // namespace framework

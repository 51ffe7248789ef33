#include "framework/feature_page/testing/carried_rows.h"

#include <utility>

namespace framework::testing_page {
namespace {

using enum CarriedStep;
using enum SetPart;
using enum BoxLine;

const std::vector<std::string> kBoth = {kStatusSucceed, kStatusSucceed};
const std::vector<std::string> kBFails = {kStatusSucceed, kStatusFail};
const std::vector<std::string> kBothFail = {kStatusFail, kStatusFail};

}  // namespace

const std::vector<CarriedRowCase>& CarriedRowCases() {
  static const std::vector<CarriedRowCase> cases = {
      // Deleted before any Apply: it leaves the list, and no switch is asked
      // to destroy it (before: both were, and B lost its own row).
      {.name = "AddedAndDeletedBeforeAnyApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kDelete, kApply},
       .statuses = {kBoth},
       .boxes = {},
       .pending = 0,
       .setsA = {kHead, kSave},
       .setsB = {kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // Added again, it is a row added as any other (before: both were sent
      // its destroy, then the row whole, and B's own row came back active).
      {.name = "AddedDeletedAndAddedAgain",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kDelete, kAdd, kApply},
       .statuses = {kBoth},
       .boxes = {},
       .pending = 0,
       .setsA = {kHead, kWhole, kSave},
       .setsB = {kHead, kColumns, kSave},
       .heldA = HeldRow::kPagesRow,
       .heldB = HeldRow::kItsOwnWritten},
      // An Apply carried it to both (the page wrote over B's own row): its
      // deletion goes to both.
      {.name = "AddedAppliedAndDeleted",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kDelete, kApply},
       .statuses = {kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // B's link is down for the first Apply: nothing of the row reached it,
      // and its own row stays.
      {.name = "BSilentAtTheFirstApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBSilent, kDelete, kApply},
       .statuses = {kBFails, kBoth},
       .boxes = {kNothingWritten},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      {.name = "BWithheldTheRow",
       .own = OwnRow::kWithheld,
       .steps = {kAdd, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth},
       .boxes = {kWithheld, kNothingWritten},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // No switch took the row: it is the page's alone, and its deletion
      // concerns no switch.
      {.name = "NeitherAnsweredTheFirstApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBothSilent, kDelete, kApply},
       .statuses = {kBothFail, kBoth},
       .boxes = {},
       .pending = 0,
       .setsA = {kHead, kSave},
       .setsB = {kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // B answered until the row's question, which went unanswered: nothing
      // of the row was sent there.
      {.name = "BDidNotAnswerTheRowsQuestion",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowQuestionLost, kDelete, kApply},
       .statuses = {kBFails, kBoth},
       .boxes = {kNothingWritten},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // Held alike, nothing was sent: the row B holds is its own.
      {.name = "BHeldTheRowAlike",
       .own = OwnRow::kAlike,
       .steps = {kAdd, kApply, kDelete, kApply},
       .statuses = {kBoth, kBoth},
       .boxes = {kNothingWritten},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kSave, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // The row's SET reached B and its answer was lost: B may hold what the
      // page wrote, and is told so rather than sent a deletion.
      {.name = "BDidNotAnswerTheRowsSet",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetLost, kDelete, kApply},
       .statuses = {kBFails, kBoth},
       .boxes = {kUnanswered},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwnWritten},
      // B joins once it takes the row, a later Apply than A: the page wrote
      // over B's own row, so the deletion destroys it there; A, holding the
      // row alike in the second Apply, stays carried.
      {.name = "BTookTheRowInASecondApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBSilent, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      {.name = "TakenOnBothAndAppliedAgain",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kApply, kDelete, kApply},
       .statuses = {kBoth, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // A reading forgets where the rows went: the row now read from A is
      // deleted on every chosen switch, as every row read is.
      {.name = "AReadingForgetsWhereTheRowWent",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBSilent, kReadAgain, kDelete, kApply},
       .statuses = {kBFails, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // The row's SET reached B and its answer was lost; the next Apply finds
      // B holding the row as that SET carried it: B took it, and the
      // deletion goes to it (before: B stayed "may hold it" for good, its
      // deletion never sent).
      {.name = "BFoundHoldingTheRowItsLostAnswerCarried",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetLost, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kHead, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // Added again while its deletion is pending, the row comes back with
      // where the Applies carried it, B's "may hold it" too, and B found
      // holding it takes it (before on the DHCP page: a second row, whose
      // deletion joined the first one's, and one box said of B both that it
      // may hold the row and that the page wrote nothing of it there).
      {.name = "AddedAgainWhileItsDeletionIsPending",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetLost, kDelete, kAdd, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kHead, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // The row's SET never reached B; the row edited to B's own values,
      // B holds it alike: that says nothing of the SET, so B stays "may hold
      // it", is sent no deletion and keeps its own row.
      {.name = "BHoldingTheEditedRowAlikeStillMayHoldIt",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetNeverSent, kEdit, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth, kBoth},
       .boxes = {kUnanswered},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kEdited, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kHead, kSave, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // The row's SET never reached B; the next Apply finds B holding its
      // own row, not the row as that SET carried it, and B refuses the
      // row's columns: B holds nothing of the page's, and the line says so
      // (before: that it may hold the row).
      {.name = "BFoundWithoutTheRowItsLostSetCarried",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetNeverSent, kApplyBRowSetRefused, kDelete, kApply},
       .statuses = {kBFails, kBFails, kBoth},
       .boxes = {kNothingWritten},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kHead, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // Read from A once both took it, deleted and added again before any
      // Apply sent its destroy: it is still the row read, and changes
      // nothing.
      {.name = "ReadDeletedAndAddedAgainBeforeAnyApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kAdd, kApply},
       .statuses = {kBoth, kBoth},
       .boxes = {},
       .pending = 0,
       .setsA = {kHead, kWhole, kSave, kHead, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kSave},
       .heldA = HeldRow::kPagesRow,
       .heldB = HeldRow::kItsOwnWritten},
      // Read from A, deleted, and added again once an Apply destroyed it on
      // both: it keeps its index and is made again on both, A, the switch
      // read, too (before on the MAC page: A was sent nothing, and ended
      // without the row while the page said "Succeed").
      {.name = "ReadAndAddedAgainAfterAnApplyDestroyedIt",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApply, kAdd, kApply},
       .statuses = {kBoth, kBoth, kBoth},
       .boxes = {},
       .pending = 0,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave, kHead, kWhole, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave, kHead, kWhole, kSave},
       .heldA = HeldRow::kPagesRow,
       .heldB = HeldRow::kPagesRow},
      // Made again as a row read: B silent when it is made again, its
      // deletion still goes to every chosen switch, B too, which lacks it
      // (before: it went to A alone, and the box named B as a switch the
      // page wrote nothing of the row to).
      {.name = "ReadAndAddedAgainAfterItsDestroyThenDeleted",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApply, kAdd, kApplyBSilent, kDelete, kApply},
       .statuses = {kBoth, kBoth, kBFails, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave, kHead, kWhole, kSave, kHead,
                 kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // Read from A, deleted, B silent in the Apply that sends its destroy;
      // added again and deleted again: it is a row read still, and its
      // destroy goes to both, reaching B, which kept the row (before: it
      // came back as a row added that no switch took, its deletion
      // dropped, and B kept the row while both said "Succeed").
      {.name = "ReadDeletedBMissedTheDestroyAddedAgainAndDeleted",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApplyBSilent, kAdd, kDelete, kApply},
       .statuses = {kBoth, kBFails, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // Neither answered the Apply that sends its destroy: A, the switch
      // read, keeps the row too until a destroy reaches it.
      {.name = "ReadDeletedNeitherTookTheDestroyAddedAgainAndDeleted",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApplyBothSilent, kAdd, kDelete, kApply},
       .statuses = {kBoth, kBothFail, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // B missed the destroy and holds the row alike when it is made again:
      // A, lacking it, gets it whole, B nothing, and its deletion goes to
      // both (before: B held alike was counted as holding a row of its own,
      // sent no deletion, and named as a switch the page wrote nothing of
      // the row to).
      {.name = "ReadDeletedBMissedTheDestroyHeldItAlikeWhenMadeAgain",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApplyBSilent, kAdd, kApply, kDelete, kApply},
       .statuses = {kBoth, kBFails, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave, kHead, kWhole, kSave, kHead,
                 kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // Taken back with B's own values while B may hold the row as its lost
      // SET carried it: B, holding the edited row alike, still may hold it,
      // and A gets the edited columns alone.
      {.name = "TakenBackEditedWhileBMayHoldIt",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBRowSetNeverSent, kDelete, kEdit, kApply, kDelete, kApply},
       .statuses = {kBFails, kBoth, kBoth},
       .boxes = {kUnanswered},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kEdited, kSave, kHead, kDestroy, kSave},
       .setsB = {kHead, kHead, kSave, kHead, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
      // Read from A, destroyed there while B missed the destroy, and taken
      // back with B's own values: A, lacking it, gets the edited row whole;
      // B, still holding the page's row, the edited columns alone, its
      // status as it was; deleted again, its destroy goes to both.
      {.name = "ReadDestroyedOnATakenBackEditedAndDeleted",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApply, kReadAgain, kDelete, kApplyBSilent, kEdit, kApply, kDelete, kApply},
       .statuses = {kBoth, kBFails, kBoth, kBoth},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave, kHead, kEditedWhole, kSave, kHead,
                 kDestroy, kSave},
       .setsB = {kHead, kColumns, kSave, kHead, kEdited, kSave, kHead, kDestroy, kSave},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kNothing},
      // A switch silent in the Apply that deletes has no line.
      {.name = "BSilentAtEveryApply",
       .own = OwnRow::kDiffers,
       .steps = {kAdd, kApplyBSilent, kDelete, kApplyBSilent},
       .statuses = {kBFails, kBFails},
       .boxes = {},
       .pending = 1,
       .setsA = {kHead, kWhole, kSave, kHead, kDestroy, kSave},
       .setsB = {},
       .heldA = HeldRow::kNothing,
       .heldB = HeldRow::kItsOwn},
  };
  return cases;
}

std::string CarriedRowCaseName(const ::testing::TestParamInfo<CarriedRowCase>& param) {
  return param.param.name;
}

LostRowAnswers::LostRowAnswers(std::shared_ptr<platform::snmp::Transport> inner, std::string ip,
                               std::string rowIndex)
    : inner_(std::move(inner)), ip_(std::move(ip)), rowSuffix_("." + std::move(rowIndex)) {}

std::optional<platform::snmp::Response> LostRowAnswers::Exchange(
    const std::string& ip, const platform::snmp::Request& request,
    std::chrono::milliseconds timeout) {
  const Lost lost = ip == ip_ && NamesTheRow(request) ? losing.load() : Lost::kNothing;
  if (lost == Lost::kQuestion && request.type == platform::snmp::PduType::kGet)
    return std::nullopt;
  if (lost == Lost::kSet && request.type == platform::snmp::PduType::kSet)
    return std::nullopt;
  if (lost == Lost::kSetRefused && request.type == platform::snmp::PduType::kSet) {
    return platform::snmp::Response{
        .errorStatus = platform::snmp::kGenErr, .errorIndex = 1, .bindings = request.bindings};
  }
  std::optional<platform::snmp::Response> answer = inner_->Exchange(ip, request, timeout);
  if (lost == Lost::kSetAnswer && request.type == platform::snmp::PduType::kSet)
    return std::nullopt;
  return answer;
}

bool LostRowAnswers::NamesTheRow(const platform::snmp::Request& request) const {
  for (const platform::snmp::VarBind& binding : request.bindings) {
    if (platform::snmp::FormatOid(binding.oid).ends_with(rowSuffix_))
      return true;
  }
  return false;
}

}  // namespace framework::testing_page

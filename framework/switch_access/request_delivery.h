// What "Apply to Switch" does with a page's requests on one switch
// (row_requests.h, AddressedRequest), in order, through that switch's
// writer:
// - a request goes to the switch only when its recipients name it: the
//   switch read (the page's current switch, whose reading gave the page its
//   rows), every other one, or every switch;
// - a row the page creates goes as what the switch holds of it says, asked
//   with its read community when the row's turn comes (created_rows.h,
//   DeliverCreatedRow): whole, only the columns that differ, or nothing; a
//   row the page cannot tell what to write for is withheld, which fails the
//   switch as a refused request does, and the row is named with why;
// - the deletion of a row the person added goes to the switches that took
//   the row from the page, alone (AddedRowDeletion); any other switch is
//   named with why it was not sent: the page wrote nothing of the row
//   there, or the switch did not answer when the row was sent, so it may
//   hold it;
// - where the rows the person added went is kept: the switch took a
//   request of the row (answered without an error), did not answer the
//   row's SET, which may have reached it, held the row alike, so that
//   nothing was sent, or held it otherwise and did not take its request
//   (refused, or not sent); a switch that withheld it or left its question
//   unanswered is in none;
// - a refused request does not stop the others; the first request the
//   switch does not answer (a SET, or a row's question) ends its writing:
//   the rest would each wait the time-out in vain, so a silent switch costs
//   one time-out, and it fails for that alone, with no line naming a row.
// What stays with the caller: the writer (its failures tell whether the
// switch took everything), the progress bar, the save and the status.
//
// Any thread; the requests go out on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/switch_access/created_rows.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"

namespace framework {

// One row withheld from a switch.
struct WithheldRow {
  std::vector<std::string> name;  // the values the page names it by
  Withholding why;

  friend bool operator==(const WithheldRow&, const WithheldRow&) = default;
};

// Why the deletion of a row the person added was not sent to a switch.
enum class NotDeletedWhy : std::uint8_t {
  kNothingWritten,      // the page wrote nothing of the row to the switch
  kUnansweredWhenSent,  // the switch did not answer the row's SET: it may hold it
};

// One row whose deletion a switch was not sent.
struct NotDeletedRow {
  std::vector<std::string> name;  // the values the page names it by
  NotDeletedWhy why = NotDeletedWhy::kNothingWritten;

  friend bool operator==(const NotDeletedRow&, const NotDeletedRow&) = default;
};

// What became of the requests on one switch.
struct SwitchDelivery {
  // False once the switch left a request unanswered: its writing ended
  // there, and nothing below names a row for it (`carried` still holds a
  // SET it left unanswered).
  bool answered = true;
  // The rows withheld from it and the deletions it was not sent, each in
  // the order of the requests.
  std::vector<WithheldRow> withheld;
  std::vector<NotDeletedRow> notDeleted;
  // Where the rows the person added went on this switch: its address, under
  // each row's place.
  CarriedRows carried;

  friend bool operator==(const SwitchDelivery&, const SwitchDelivery&) = default;
};

// Sends `requests` to the writer's switch as the header says; the switch is
// the switch read when `isSwitchRead`, and `readCommunity` asks it what it
// holds of a row. `moved(k)` follows the k-th request, one sent or one not
// for this switch alike; when the writing ends early, `moved` is called
// once more with the number of requests.
[[nodiscard]] SwitchDelivery DeliverRequests(SwitchWriter& writer, std::string_view readCommunity,
                                             bool isSwitchRead,
                                             std::span<const AddressedRequest> requests,
                                             const std::function<void(int sent)>& moved);

}  // namespace framework

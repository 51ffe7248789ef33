#include "acl/switch/profile_apply.h"

#include "acl/models/model_traits.h"
#include "acl/switch/apply_engine.h"
#include "acl/switch/profile_id_use.h"
#include "acl/switch/profile_writers.h"
#include "acl/switch/rows_without_writer.h"

namespace corvane {
namespace {

// Rows of all the lists one switch takes, for the bar: the chunk list
// instead of the offset list for the models that write chunks in access
// mode. (Lists no writer of the model writes still count, so the bar may
// stop short of 100.)
int TotalRows(AclMode mode, std::string_view model, const PendingLists& lists) {
  auto count = [&](ProfileList list) {
    return static_cast<int>(lists[static_cast<std::size_t>(list)].size());
  };
  const bool chunks = UsesChunkForm(mode, model);
  return count(ProfileList::kEthernet) + count(ProfileList::kIpv4) + count(ProfileList::kIpv6) +
         count(chunks ? ProfileList::kChunkPacket : ProfileList::kOffsetPacket);
}

const std::vector<PendingRow>& RowsOf(const PendingLists& lists, ProfileWriter writer) {
  return lists[static_cast<std::size_t>(ListOf(writer))];
}

// The writers as the loop runs them: the CPU bar runs on over every list.
std::vector<PlannedWriter> Planned(AclMode mode, std::span<const ProfileWriter> writers,
                                   const PendingLists& lists) {
  std::vector<PlannedWriter> planned;
  for (const ProfileWriter writer : writers)
    planned.push_back({.rows = RowsOf(lists, writer).size(), .barRunsOn = mode == AclMode::kCpu});
  return planned;
}

// Whether switch `device` may take the profile `row` of `list`: no profile
// table of the mode may hold a row at its ID. Tells the report of a
// profile withheld.
RowAnswer AskProfile(const ApplyTarget& device, std::size_t place, ProfileList list,
                     const PendingRow& row, std::span<const std::string> statusColumns,
                     const ApplyReport& report) {
  // The ID is the row's index: BuildProfileRequest took it as one.
  const std::string& id = row[0];
  const ProfileIdUse use = AskProfileIdUse(device.ip, device.readCommunity, statusColumns, id);
  switch (use) {
    case ProfileIdUse::kFree:
      return RowAnswer::kMayTake;
    case ProfileIdUse::kNoAnswer:
      return RowAnswer::kNoAnswer;
    case ProfileIdUse::kInUse:
    case ProfileIdUse::kUnclear:
      break;
  }
  if (report.onProfileWithheld) {
    report.onProfileWithheld(
        place, list, id,
        use == ProfileIdUse::kInUse ? ProfileWithheld::kIdInUse : ProfileWithheld::kUnclear);
  }
  return RowAnswer::kWithheld;
}

}  // namespace

std::vector<std::string> ApplyProfiles(AclMode mode, std::string_view model,
                                       const PendingLists& lists,
                                       std::span<const ApplyTarget> devices,
                                       const ApplyReport& report) {
  const std::span<const ProfileWriter> writers = ProfileWritersOf(mode, model);
  AclOidTable oids;
  const auto save = SaveConfigurationOf(mode, model);
  const auto extras = AddProfileExtrasOf(mode, model);
  if (writers.empty() || !save || !extras ||
      !LoadAclOids(AclOidPage::kProfileConfirm, mode, model, oids))
    return FailEverySwitch(devices.size(), report);

  const WriterContext context{.model = model, .maxProfileId = extras->maxProfileId};
  const std::vector<std::string> statusColumns = ProfileStatusColumns(mode, model);
  const ApplyPlan plan{
      .writers = Planned(mode, writers, lists),
      .request =
          [&](std::size_t writer, std::size_t row) {
            return BuildProfileRequest(writers[writer], RowsOf(lists, writers[writer])[row], oids,
                                       context);
          },
      .ask =
          [&](const ApplyTarget& device, std::size_t place, std::size_t writer, std::size_t row) {
            return AskProfile(device, place, ListOf(writers[writer]),
                              RowsOf(lists, writers[writer])[row], statusColumns, report);
          },
      .barTotal = TotalRows(mode, model, lists),
      .unwrittenRows =
          HoldsUnwrittenRows(writers, lists, [](ProfileWriter w) { return ListOf(w); }),
      .save = *save,
      .savedStatus = mode == AclMode::kAccess ? kStatusSucceed : kStatusSuccess,
      .unansweredSaveStatus = kStatusNoSaveAnswer,
  };
  return ApplyToSwitches(plan, devices, report);
}

}  // namespace corvane

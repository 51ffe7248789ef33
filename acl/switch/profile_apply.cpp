#include "acl/switch/profile_apply.h"

#include "acl/switch/profile_id_use.h"
#include "acl/switch/unwritten_rows.h"

namespace corvane {
namespace {

using W = ProfileWriter;

struct ModelWriters {
  std::string_view model;
  std::span<const ProfileWriter> access;
  std::span<const ProfileWriter> cpu;
};

constexpr ProfileWriter kAccessKvn4420[] = {W::kEthernet, W::kIpv4Full, W::kIpv6, W::kChunkPacket};
constexpr ProfileWriter kAccessKrt4110[] = {W::kEthernet, W::kIpv4Krt4110, W::kOffsetPacket};
constexpr ProfileWriter kAccessKrt4210[] = {W::kEthernet, W::kIpv4Krt4210, W::kOffsetPacket};
constexpr ProfileWriter kAccessKrt4310[] = {W::kEthernet, W::kIpv4Krt4210, W::kIpv6,
                                            W::kOffsetPacket};
constexpr ProfileWriter kAccessKvn4520[] = {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6};
constexpr ProfileWriter kAccessKvn4620[] = {W::kEthernet, W::kIpv4Kvn4520, W::kIpv6ClassAndFlow,
                                            W::kChunkPacket};
constexpr ProfileWriter kAccessKrt4220[] = {W::kEthernetKrt4220, W::kIpv4Krt4220, W::kIpv6Krt4220,
                                            W::kChunkPacketKrt4220};
// The CPU tables: with an IPv6 table, and without.
constexpr ProfileWriter kCpuWithIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kIpv6ClassAndFlow,
                                          W::kOffsetPacket};
constexpr ProfileWriter kCpuWithoutIpv6[] = {W::kCpuEthernet, W::kCpuIpv4, W::kOffsetPacket};

constexpr ModelWriters kModelWriters[] = {
    {"KVN4420-10", kAccessKvn4420, kCpuWithIpv6}, {"KRT4110", kAccessKrt4110, kCpuWithoutIpv6},
    {"KRT4210", kAccessKrt4210, kCpuWithoutIpv6}, {"KRT4310", kAccessKrt4310, kCpuWithoutIpv6},
    {"KVN4520", kAccessKvn4520, kCpuWithoutIpv6}, {"KVN4620", kAccessKvn4620, kCpuWithIpv6},
    {"KRT4220", kAccessKrt4220, kCpuWithIpv6},
};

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

}  // namespace

std::span<const ProfileWriter> WritersOf(AclMode mode, std::string_view model) {
  for (const ModelWriters& row : kModelWriters) {
    if (row.model == model)
      return mode == AclMode::kAccess ? row.access : row.cpu;
  }
  return {};
}

std::vector<std::string> ApplyProfiles(AclMode mode, std::string_view model,
                                       const PendingLists& lists,
                                       std::span<const ApplyTarget> devices,
                                       const ApplyReport& report) {
  const std::span<const ProfileWriter> writers = WritersOf(mode, model);
  AclOidTable oids;
  const auto save = SaveConfigurationOf(mode, model);
  const auto extras = AddProfileExtrasOf(mode, model);
  const bool known = !writers.empty() && save && extras &&
                     LoadAclOids(AclOidPage::kProfileConfirm, mode, model, oids);
  const std::string_view succeeded = mode == AclMode::kAccess ? kStatusSucceed : kStatusSuccess;

  SwitchStatuses statuses(report);
  if (!known) {
    statuses.AddEach(devices.size(), kStatusFail);
    return statuses.Take();
  }
  const WriterContext context{.model = model, .maxProfileId = extras->maxProfileId};
  const std::vector<std::string> statusColumns = ProfileStatusColumns(mode, model);
  const int total = TotalRows(mode, model, lists);
  const bool unwritten =
      HoldsUnwrittenRows(writers, lists, [](ProfileWriter w) { return ListOf(w); });
  const int deviceCount = static_cast<int>(devices.size());
  // The CPU bar never goes back; the access bar starts again at each writer.
  int rowsDone = 0;
  for (int d = 1; d <= deviceCount; ++d) {
    const ApplyTarget& device = devices[static_cast<std::size_t>(d - 1)];
    framework::SwitchWriter writer(device.ip, device.writeCommunity);
    for (const ProfileWriter profileWriter : writers) {
      const ProfileList list = ListOf(profileWriter);
      const std::vector<PendingRow>& rows = lists[static_cast<std::size_t>(list)];
      const int start = mode == AclMode::kCpu ? rowsDone : 0;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (report.onProgress)
          report.onProgress(((start + static_cast<int>(i) + 1) * d * 100 / total) / deviceCount);
        const auto request = BuildProfileRequest(profileWriter, rows[i], oids, context);
        // A row that cannot be addressed is not sent and fails the switch.
        if (!request) {
          (void)writer.Send(framework::SetRequest{});
          continue;
        }
        // The ID is the row's index: BuildProfileRequest took it as one.
        const std::string& id = rows[i][0];
        const ProfileIdUse use =
            AskProfileIdUse(device.ip, device.readCommunity, statusColumns, id);
        switch (use) {
          case ProfileIdUse::kFree:
            (void)writer.Send(*request);
            break;
          case ProfileIdUse::kInUse:
          case ProfileIdUse::kUnclear:
            (void)writer.CountFailed(framework::SetOutcome::kNotSent);
            if (report.onProfileWithheld) {
              report.onProfileWithheld(static_cast<std::size_t>(d - 1), list, id,
                                       use == ProfileIdUse::kInUse ? ProfileWithheld::kIdInUse
                                                                   : ProfileWithheld::kUnclear);
            }
            break;
          case ProfileIdUse::kNoAnswer:
            (void)writer.CountFailed(framework::SetOutcome::kNoAnswer);
            break;
        }
      }
      if (mode == AclMode::kCpu)
        rowsDone += static_cast<int>(rows.size());
    }
    if (writer.Failed() || unwritten) {
      statuses.Add(kStatusFail);
      continue;
    }
    switch (framework::RequestConfigurationSave(device.ip, device.writeCommunity,
                                                std::string(save->oid), std::string(save->value))) {
      case framework::SaveOutcome::kSaved:
        statuses.Add(succeeded);
        break;
      case framework::SaveOutcome::kRefused:
        statuses.Add(kStatusFail);
        break;
      case framework::SaveOutcome::kNoAnswer:
        statuses.Add(kStatusNoSaveAnswer);
        break;
    }
  }
  return statuses.Take();
}

}  // namespace corvane

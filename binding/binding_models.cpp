#include "binding/binding_models.h"

#include <algorithm>

namespace tessmar {
namespace {

// The binding table's columns.
constexpr std::string_view kIp = "1.3.6.1.4.1.171.12.23.4.1.1.1";
constexpr std::string_view kMac = "1.3.6.1.4.1.171.12.23.4.1.1.2";
constexpr std::string_view kB3 = "1.3.6.1.4.1.171.12.23.4.1.1.3";
constexpr std::string_view kB4 = "1.3.6.1.4.1.171.12.23.4.1.1.4";
constexpr std::string_view kB5 = "1.3.6.1.4.1.171.12.23.4.1.1.5";
constexpr std::string_view kB6 = "1.3.6.1.4.1.171.12.23.4.1.1.6";
// The global binding settings most models share.
constexpr std::string_view kG1 = "1.3.6.1.4.1.171.12.23.1.1.0";
constexpr std::string_view kG2 = "1.3.6.1.4.1.171.12.23.1.2.0";
constexpr std::string_view kG4 = "1.3.6.1.4.1.171.12.23.1.4.0";

constexpr std::string_view kSave = "1.3.6.1.4.1.171.12.1.2.6.0";

constexpr std::string_view kFiveSaves[] = {"Other", "CFG-ID1", "CFG-ID2", "Log", "All"};
constexpr std::string_view kFourSaves[] = {"Other", "CFG", "Log", "All"};
constexpr std::string_view kTwoSaves[] = {"Other", "Save"};

// The columns of the models whose table has every column: IP, MAC, ports
// .4, status .5, mode .6, row state .3.
constexpr BindingModel FullColumns(std::string_view deviceType, int bitmapBytes,
                                   WriteSet writeSet) {
  return {.deviceType = deviceType,
          .ipColumn = kIp,
          .macColumn = kMac,
          .portsColumn = kB4,
          .statusColumn = kB5,
          .modeColumn = kB6,
          .rowStateColumn = kB3,
          .bitmapBytes = bitmapBytes,
          .writeSet = writeSet,
          .fixedPortCount = 0,
          .saveOid = kSave,
          .firstGlobal = kG1,
          .secondGlobal = kG2,
          .second = SecondGlobal::kAclMode,
          .thirdGlobal = {},
          .saveEntries = kFiveSaves,
          .saveSelected = "All",
          .logSaveValue = "4"};
}

constexpr BindingModel WithGlobals(BindingModel model, std::string_view first,
                                   std::string_view second, SecondGlobal kind,
                                   std::string_view third = {}) {
  model.firstGlobal = first;
  model.secondGlobal = second;
  model.second = kind;
  model.thirdGlobal = third;
  return model;
}

constexpr BindingModel Kvn4420() {
  BindingModel model = FullColumns("KVN4420-10", 4, WriteSet::kThreeRecords);
  // No status or mode column: those cells stay empty.
  model.portsColumn = kB4;
  model.statusColumn = {};
  model.modeColumn = {};
  return WithGlobals(model, kG1, kG4, SecondGlobal::kDhcpSnoop);
}

constexpr BindingModel Kvn4520() {
  BindingModel model = FullColumns("KVN4520", 4, WriteSet::kFourRecords);
  // Ports .3, status and row state .4; the mode is .6 here too.
  model.portsColumn = kB3;
  model.statusColumn = kB4;
  model.rowStateColumn = kB4;
  return WithGlobals(model, kG2, kG1, SecondGlobal::kAclMode);
}

constexpr BindingModel Kvn4620() {
  BindingModel model = FullColumns("KVN4620", 8, WriteSet::kThreeRecords);
  model.fixedPortCount = 50;
  model.saveOid = "1.3.6.1.4.1.171.12.1.2.18.4.0";
  model.saveEntries = kFourSaves;
  model.logSaveValue = "3";
  // Its second global is the DHCP snooping state, as on the other models
  // that keep one at this OID.
  return WithGlobals(model, kG1, kG4, SecondGlobal::kDhcpSnoop);
}

constexpr BindingModel Krt4210() {
  BindingModel model = FullColumns("KRT4210", 4, WriteSet::kThreeRecords);
  model.saveEntries = kTwoSaves;
  model.saveSelected = "Save";
  return WithGlobals(model, "1.3.6.1.4.1.171.11.64.1.2.7.5.0", "1.3.6.1.4.1.171.11.64.1.2.7.6.0",
                     SecondGlobal::kAclMode);
}

constexpr BindingModel kModels[] = {
    Kvn4420(),
    Kvn4520(),
    Kvn4620(),
    WithGlobals(FullColumns("KRT4110", 8, WriteSet::kFourRecords), kG1, kG4,
                SecondGlobal::kDhcpSnoop),
    Krt4210(),
    // No write set is known for this model: its binding rows are left alone.
    FullColumns("KRT4310", 4, WriteSet::kNone),
    WithGlobals(FullColumns("KRT4220", 8, WriteSet::kFourRecords), kG1, kG2, SecondGlobal::kAclMode,
                kG4),
};

}  // namespace

std::span<const BindingModel> BindingModels() {
  return kModels;
}

int MostBitmapPorts() {
  int most = 0;
  for (const BindingModel& model : kModels)
    most = std::max(most, model.BitmapPorts());
  return most;
}

}  // namespace tessmar

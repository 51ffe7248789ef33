// The requests that ask a switch to save its configuration, one per kind of
// model: an INTEGER object and the value that asks for the save. The feature
// pages' model tables name these rows instead of spelling out OID and value.
#pragma once

#include <string_view>

namespace framework {

struct SaveRequest {
  std::string_view oid;    // empty: the model has none
  std::string_view value;  // decimal text

  friend bool operator==(const SaveRequest&, const SaveRequest&) = default;
};

// The save-configuration objects: the one most models share and the
// KVN4620's own.
inline constexpr std::string_view kSaveConfigOid = "1.3.6.1.4.1.171.12.1.2.6.0";
inline constexpr std::string_view kSaveConfigOidKvn4620 = "1.3.6.1.4.1.171.12.1.2.18.4.0";

// Most models save with 5.
inline constexpr SaveRequest kSaveStandard = {kSaveConfigOid, "5"};
// The KRT4210 saves with 3.
inline constexpr SaveRequest kSaveKrt4210 = {kSaveConfigOid, "3"};
// The KVN4620 saves through its own object with 4 ...
inline constexpr SaveRequest kSaveKvn4620 = {kSaveConfigOidKvn4620, "4"};
// ... and with 3 from the traffic segmentation page.
inline constexpr SaveRequest kSaveKvn4620Segmentation = {kSaveConfigOidKvn4620, "3"};

}  // namespace framework

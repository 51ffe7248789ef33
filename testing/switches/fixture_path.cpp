/*
 * Builds a model's .oids fixture path under the compile-time fixtures directory.
 */
#include "testing/switches/simulated_switch.h"

namespace testing_switches {

std::string FixturePath(const std::string& model) {
  return std::string(ORVEX_SWITCH_FIXTURES_DIR) + "/" + model + ".oids";
}

}  // namespace testing_switches

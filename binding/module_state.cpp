#include "binding/shared_state.h"

namespace tessmar {

TessmarModuleState& ModuleState() {
  // One per loaded module: each module links its own copy of this library.
  static TessmarModuleState state;
  return state;
}

}  // namespace tessmar

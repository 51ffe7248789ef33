/*
 * Keeps one handle that serves as both the resource and the instance handle; AfxLoadString looks
 * strings up in it, and ResourceScope swaps it in for a scope.
 */
#include "platform/ui/resource_handle.h"

#include "platform/resources/resources.h"

namespace {

HINSTANCE& Current() {
  static HINSTANCE current = nullptr;
  return current;
}

}  // namespace

HINSTANCE AfxGetResourceHandle() {
  return Current();
}

void AfxSetResourceHandle(HINSTANCE instance) {
  Current() = instance;
}

HINSTANCE AfxGetInstanceHandle() {
  return Current();
}

BOOL AfxLoadString(UINT id, std::string& text) {
  auto found = platform::resources::FindString(Current(), id);
  text = found ? *found : std::string();
  return found ? TRUE : FALSE;
}

namespace platform::ui {

// Saving the old handle before setting the new one lets nested scopes restore in reverse order as
// they end.
ResourceScope::ResourceScope(HINSTANCE instance) : previous_(AfxGetResourceHandle()) {
  AfxSetResourceHandle(instance);
}

ResourceScope::~ResourceScope() {
  AfxSetResourceHandle(previous_);
}

}  // namespace platform::ui

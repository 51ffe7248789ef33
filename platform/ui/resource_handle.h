// The current resource module: where dialogs find their templates and
// AfxMessageBox(id) / AfxLoadString its strings. UI thread.
#pragma once

#include <string>

#include "platform/ui/basic_types.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
HINSTANCE AfxGetInstanceHandle();
// String `id` of the current resource module; FALSE (and `text` empty) when missing.
BOOL AfxLoadString(UINT id, std::string& text);

namespace platform::ui {
// Makes `instance` the current resource module for its lifetime (a plug-in
// command sets its own module before it builds its pages).
class ResourceScope {
 public:
  explicit ResourceScope(HINSTANCE instance);
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE previous_;
};
}  // namespace platform::ui

/*
 * Keeps a process-wide list of modules, each holding its name and its parsed script, guarded by
 * one mutex. A module's handle is the address of its heap entry. Entries are never removed, so
 * handles and the pointers handed out into a script stay valid. Lookups scan the list under the
 * lock and return pointers used after the lock is released; the scripts are not modified after
 * registration. LoadStringA builds on FindString to copy a string into a caller's buffer.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::resources {
namespace {

struct Module {
  std::string name;
  ResourceScript script;
};

struct Registry {
  std::mutex mutex;
  std::vector<std::unique_ptr<Module>> modules;  // never shrinks: handles stay valid
};

// A function-local static, built on first use; the language makes that first construction
// thread-safe.
Registry& Modules() {
  static Registry registry;
  return registry;
}

// A handle is the address of the module's entry; it is only ever compared
// and looked up, never dereferenced by callers.
HINSTANCE HandleOf(const Module* module) {
  return reinterpret_cast<HINSTANCE>(const_cast<Module*>(module));
}

// The lock covers only the scan; the result stays usable afterwards because entries are never
// removed.
const Module* Find(HINSTANCE instance) {
  auto& registry = Modules();
  std::lock_guard lock(registry.mutex);
  for (const auto& module : registry.modules) {
    if (HandleOf(module.get()) == instance)
      return module.get();
  }
  return nullptr;
}

}  // namespace

HINSTANCE RegisterResourceModule(std::string_view moduleName, std::string_view script) {
  auto& registry = Modules();
  std::lock_guard lock(registry.mutex);
  // A name already registered returns its first handle, and the new script is not parsed. The
  // parse below runs under the lock, so concurrent registrations of one name parse once.
  for (const auto& module : registry.modules) {
    if (module->name == moduleName)
      return HandleOf(module.get());
  }
  ParseError error;
  auto parsed = ParseResourceScript(script, error);
  if (!parsed) {
    // %.*s with the length is used because a string_view need not end in a zero byte.
    std::fprintf(stderr, "resources of %.*s, line %d: %s\n", static_cast<int>(moduleName.size()),
                 moduleName.data(), error.line, error.message.c_str());
    return nullptr;
  }
  // unique_ptr keeps each Module at a fixed address when the vector grows, which the handles
  // depend on.
  registry.modules.push_back(
      std::make_unique<Module>(Module{std::string(moduleName), std::move(*parsed)}));
  return HandleOf(registry.modules.back().get());
}

const ResourceScript* FindResources(HINSTANCE instance) {
  const Module* module = Find(instance);
  return module ? &module->script : nullptr;
}

std::string ModuleName(HINSTANCE instance) {
  const Module* module = Find(instance);
  return module ? module->name : std::string();
}

std::optional<std::string> FindString(HINSTANCE instance, UINT id) {
  const ResourceScript* script = FindResources(instance);
  if (!script)
    return std::nullopt;
  const auto it = script->strings.strings.find(id);
  if (it == script->strings.strings.end())
    return std::nullopt;
  return it->second;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id) {
  const ResourceScript* script = FindResources(instance);
  if (!script)
    return nullptr;
  const auto it = script->dialogs.find(id);
  return it == script->dialogs.end() ? nullptr : &it->second;
}

}  // namespace platform::resources

int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size) {
  if (!buffer || size <= 0)
    return 0;
  // The buffer is emptied first, so a failed lookup leaves an empty string rather than old text.
  buffer[0] = '\0';
  const auto text = platform::resources::FindString(instance, id);
  if (!text)
    return 0;
  // Truncates to fit: a 10-byte text with size 5 copies 4 bytes, adds the zero and returns 4.
  const std::size_t copied = std::min(text->size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text->data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

/*
 * Serves a ConsoleData to plug-ins through three class objects registered with COM while a
 * ConsoleServicesHost lives. The host creates a shared State and publishes it as g_current. Each
 * component object takes a reference to whichever State is current when the object is created, so
 * an object can outlive its host without dangling. Components read the data under the State's
 * mutex. RegisterPlugIn and DeviceListService also record their calls, which the host hands back
 * as copies. RegisterPlugIn persists each announcement in the registry, and RegisteredPlugIns
 * reads those entries back.
 */
#include "console/services/console_services.h"

#include <functional>

#include "platform/com/activation.h"
#include "platform/com/module.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"

namespace console {

// Shared by the host and every component object it served. The mutex guards the other three
// members.
struct ConsoleServicesHost::State {
  std::mutex mutex;
  ConsoleData data;
  std::vector<Announcement> announcements;
  std::vector<DeviceListRequest> deviceListRequests;
};

namespace {

using platform::com::ComPtr;
using State = ConsoleServicesHost::State;

// The console's own objects count against this module.
platform::com::ComModule& ConsoleModule() {
  // A function-local static, so the module exists before the first class object is handed out,
  // regardless of static initialisation order.
  static platform::com::ComModule module;
  return module;
}

// The state the components of this process serve; set while a host lives.
std::mutex g_currentMutex;
// Null while no host lives. A component created then holds null state and answers E_UNEXPECTED.
std::shared_ptr<State> g_current;

// Copies the pointer under the lock, so the caller keeps the State alive even if the host ends
// right after.
std::shared_ptr<State> CurrentState() {
  std::lock_guard lock(g_currentMutex);
  return g_current;
}

// Sets *document to null first, so a failed creation leaves the caller with null rather than a
// stale pointer.
HRESULT DocumentFromText(const std::string& text, IXMLDOMDocument** document) {
  if (!document)
    return E_POINTER;
  *document = nullptr;
  ComPtr<IXMLDOMDocument> created;
  if (const HRESULT hr = platform::xml::CreateDocument(created.Put()); FAILED(hr))
    return hr;
  BOOL ok = FALSE;
  // A document that does not parse is handed out empty, as the console
  // hands out what it has.
  (void)created->loadXML(text, &ok);
  *document = created.Detach();
  return S_OK;
}

void RememberPlugIn(const CLSID& clsid, LONG kind) {
  // Announcing the same CLSID again opens the existing subkey and overwrites Kind. The registry
  // therefore holds one entry per class, while the in-memory list keeps every call.
  const std::string path = std::string(kPlugInsKey) + "\\" + platform::com::FormatGuid(clsid);
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const DWORD value = static_cast<DWORD>(kind);
  // The announcement is kept in memory too: a settings file that cannot be
  // written costs only the command's listing.
  (void)RegSetValueExA(key, "Kind", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
  RegCloseKey(key);
}

// One console component: a single interface over the served state.
template <class Interface>
class ConsoleComponent : public Interface, public platform::com::ModuleObject {
 public:
  // Binds the State at construction. Update changes are seen, but a later host's State is not seen
  // by objects already made.
  explicit ConsoleComponent(platform::com::ComModule& module)
      : ModuleObject(module), state_(CurrentState()) {}
  // Only the component's own interface is offered to QueryInterfaceFrom.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return platform::com::QueryInterfaceFrom(
        riid, object, {{&InterfaceId<Interface>::value, static_cast<Interface*>(this)}});
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }

 protected:
  std::shared_ptr<State> state_;
};

class ConsoleServicesObject final : public ConsoleComponent<IConsoleServices> {
 public:
  using ConsoleComponent::ConsoleComponent;

  // Records the call in memory before the registry, and returns S_OK even when the registry write
  // fails.
  HRESULT RegisterPlugIn(const CLSID* clsid, LONG kind) override {
    if (!clsid)
      return E_POINTER;
    if (!state_)
      return E_UNEXPECTED;
    {
      std::lock_guard lock(state_->mutex);
      state_->announcements.push_back({*clsid, kind});
    }
    RememberPlugIn(*clsid, kind);
    return S_OK;
  }
  HRESULT GetCurrentId(LONG* id) override {
    if (!id)
      return E_POINTER;
    if (!state_)
      return E_UNEXPECTED;
    std::lock_guard lock(state_->mutex);
    *id = state_->data.currentId;
    return S_OK;
  }
  // An unknown status gets a generated text. Status 7 with no [ErrorTexts] entry yields "Map error
  // 7.".
  HRESULT GetErrorText(LONG status, std::string* text) override {
    if (!text)
      return E_POINTER;
    if (!state_)
      return E_UNEXPECTED;
    std::lock_guard lock(state_->mutex);
    const auto it = state_->data.errorTexts.find(status);
    *text = it != state_->data.errorTexts.end() ? it->second
                                                : "Map error " + std::to_string(status) + ".";
    return S_OK;
  }
  // With no selection, *ip is left untouched so the caller's text survives; *found reports which
  // case applied.
  HRESULT GetSelectedDeviceIp(std::string* ip, LONG* found) override {
    if (!ip || !found)
      return E_POINTER;
    if (!state_)
      return E_UNEXPECTED;
    std::lock_guard lock(state_->mutex);
    *found = state_->data.selectedDeviceIp ? 1 : 0;
    if (state_->data.selectedDeviceIp)
      *ip = *state_->data.selectedDeviceIp;
    return S_OK;
  }
};

class MapServiceObject final : public ConsoleComponent<IMapService> {
 public:
  using ConsoleComponent::ConsoleComponent;

  // Ignores the context id, so every id gets the same map text. The text is copied under the lock
  // and parsed outside it, so parsing does not hold other calls back.
  HRESULT GetMapXml(IXMLDOMDocument** document, LONG) override {
    if (!state_)
      return E_UNEXPECTED;
    std::string text;
    {
      std::lock_guard lock(state_->mutex);
      text = state_->data.mapXml;
    }
    return DocumentFromText(text, document);
  }
  HRESULT GetStatus(LONG* status) override {
    if (!status)
      return E_POINTER;
    if (!state_)
      return E_UNEXPECTED;
    std::lock_guard lock(state_->mutex);
    *status = state_->data.mapStatus;
    return S_OK;
  }
};

class DeviceListServiceObject final : public ConsoleComponent<IDeviceListService> {
 public:
  using ConsoleComponent::ConsoleComponent;

  HRESULT QuerySubmapDevices(LONG submapId, IXMLDOMDocument** document) override {
    return Serve("QuerySubmapDevices", submapId, document);
  }
  HRESULT GetSubmapDevices(LONG submapId, IXMLDOMDocument** document) override {
    return Serve("GetSubmapDevices", submapId, document);
  }

 private:
  // A submap without devices gets an empty device list.
  HRESULT Serve(const char* method, LONG submapId, IXMLDOMDocument** document) {
    // Both public methods log the call before the lookup, so requests for unknown submap ids are
    // recorded too.
    if (!state_)
      return E_UNEXPECTED;
    std::string text = "<DEVICELIST/>";
    {
      std::lock_guard lock(state_->mutex);
      state_->deviceListRequests.push_back({method, submapId});
      const auto it = state_->data.deviceLists.find(submapId);
      if (it != state_->data.deviceLists.end())
        text = it->second;
    }
    return DocumentFromText(text, document);
  }
};

// Parallel to kContexts: entry i is registered with kContexts[i].
const platform::com::ObjectMapEntry kObjectMap[] = {
    {&CLSID_ConsoleServices, &platform::com::CreateModuleObject<ConsoleServicesObject>},
    {&CLSID_MapService, &platform::com::CreateModuleObject<MapServiceObject>},
    {&CLSID_DeviceListService, &platform::com::CreateModuleObject<DeviceListServiceObject>},
};
constexpr DWORD kContexts[] = {kConsoleServicesContext, kMapServiceContext,
                               kDeviceListServiceContext};

}  // namespace

// Publishes the State before registering, so the first object created already finds it. A second
// host replaces g_current for objects created after it.
ConsoleServicesHost::ConsoleServicesHost(ConsoleData data) : state_(std::make_shared<State>()) {
  state_->data = std::move(data);
  {
    std::lock_guard lock(g_currentMutex);
    g_current = state_;
  }
  registered_ = true;
  // A class that fails to get a factory or to register gets no cookie. Registered() then reports
  // false, while the other classes stay registered.
  for (std::size_t i = 0; i < std::size(kObjectMap); ++i) {
    ComPtr<IClassFactory> factory;
    DWORD cookie = 0;
    if (FAILED(platform::com::GetClassObject(ConsoleModule(), kObjectMap, *kObjectMap[i].clsid,
                                             IID_IClassFactory, factory.PutVoid())) ||
        FAILED(CoRegisterClassObject(*kObjectMap[i].clsid, factory.Get(), kContexts[i],
                                     REGCLS_MULTIPLEUSE, &cookie))) {
      registered_ = false;
      continue;
    }
    cookies_.push_back(cookie);
  }
}

// Revokes only the classes that registered. g_current is cleared only if it still points here, so
// a newer host's State is kept.
ConsoleServicesHost::~ConsoleServicesHost() {
  for (DWORD cookie : cookies_)
    (void)CoRevokeClassObject(cookie);
  std::lock_guard lock(g_currentMutex);
  if (g_current == state_)
    g_current.reset();
}

// Runs the change under the State mutex, so a component call sees the data wholly before or wholly
// after it. The callback must not call a component of this host, which would lock the same mutex
// again.
void ConsoleServicesHost::Update(const std::function<void(ConsoleData&)>& change) {
  std::lock_guard lock(state_->mutex);
  change(state_->data);
}

// A copy taken under the lock, so the caller reads a snapshot while plug-ins keep announcing.
std::vector<Announcement> ConsoleServicesHost::Announcements() const {
  std::lock_guard lock(state_->mutex);
  return state_->announcements;
}

std::vector<DeviceListRequest> ConsoleServicesHost::DeviceListRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->deviceListRequests;
}

// Enumerates subkey names under kPlugInsKey and drops any that ParseGuid rejects. A missing key
// yields an empty list, and enumeration stops at the first index that fails.
std::vector<CLSID> RegisteredPlugIns() {
  std::vector<CLSID> clsids;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPlugInsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return clsids;
  }
  for (DWORD index = 0;; ++index) {
    char name[128] = {};
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    if (const auto clsid = platform::com::ParseGuid(name))
      clsids.push_back(*clsid);
  }
  RegCloseKey(key);
  return clsids;
}

}  // namespace console

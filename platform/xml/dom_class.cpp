// The document's class object and its registration in this process.
#include <mutex>

#include "platform/com/activation.h"
#include "platform/xml/dom.h"

namespace platform::xml {
namespace {

class DocumentClassFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return com::QueryInterfaceFrom(riid, object, {{&IID_IClassFactory, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    com::ComPtr<IXMLDOMDocument> document;
    if (const HRESULT hr = CreateDocument(document.Put()); FAILED(hr)) return hr;
    return document->QueryInterface(riid, object);
  }
  // The library is not unloaded while the process runs: nothing to lock.
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  ~DocumentClassFactory() = default;

  com::RefCount refs_;
};

struct Registration {
  std::mutex mutex;
  DWORD cookie = 0;  // 0: not registered
};

Registration& TheRegistration() {
  static Registration registration;
  return registration;
}

}  // namespace

HRESULT RegisterDomClass() {
  auto& registration = TheRegistration();
  std::lock_guard lock(registration.mutex);
  if (registration.cookie != 0) return S_OK;
  // Owned by its reference count; the process's class table holds it.
  com::ComPtr<IClassFactory> factory(new DocumentClassFactory());
  return CoRegisterClassObject(CLSID_DOMDocument40, factory.Get(), CLSCTX_INPROC_SERVER,
                               REGCLS_MULTIPLEUSE, &registration.cookie);
}

HRESULT RevokeDomClass() {
  auto& registration = TheRegistration();
  std::lock_guard lock(registration.mutex);
  if (registration.cookie == 0) return CO_E_OBJNOTREG;
  const HRESULT hr = CoRevokeClassObject(registration.cookie);
  registration.cookie = 0;
  return hr;
}

}  // namespace platform::xml

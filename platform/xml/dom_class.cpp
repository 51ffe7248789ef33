// The document's class object and its registration in this process.
#include <mutex>

#include "platform/com/activation.h"
#include "platform/com/module.h"
#include "platform/xml/dom.h"

namespace platform::xml {
namespace {

// Documents are not counted against a module: the library stays loaded
// while the process runs.
com::ComModule& XmlModule() {
  // A single module for the process, created on first use.
  static com::ComModule module;
  return module;
}

HRESULT CreateDocumentObject(com::ComModule&, REFIID riid, void** object) {
  com::ComPtr<IXMLDOMDocument> document;
  // The document's own reference is dropped when the ComPtr goes out of scope, so the caller holds
  // only the one QueryInterface adds; a refused riid leaves the count at zero and the document is
  // deleted.
  if (const HRESULT hr = CreateDocument(document.Put()); FAILED(hr))
    return hr;
  return document->QueryInterface(riid, object);
}

const com::ObjectMapEntry kObjectMap[] = {{&CLSID_DOMDocument40, &CreateDocumentObject}};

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
  // A second call while registered succeeds without registering again.
  if (registration.cookie != 0)
    return S_OK;
  com::ComPtr<IClassFactory> factory;
  if (const HRESULT hr = com::GetClassObject(XmlModule(), kObjectMap, CLSID_DOMDocument40,
                                             IID_IClassFactory, factory.PutVoid());
      FAILED(hr))
    return hr;
  // COM keeps its own reference to the factory while it is registered; the local ComPtr releases
  // this one on return.
  return CoRegisterClassObject(CLSID_DOMDocument40, factory.Get(), CLSCTX_INPROC_SERVER,
                               REGCLS_MULTIPLEUSE, &registration.cookie);
}

HRESULT RevokeDomClass() {
  auto& registration = TheRegistration();
  std::lock_guard lock(registration.mutex);
  if (registration.cookie == 0)
    return CO_E_OBJNOTREG;
  const HRESULT hr = CoRevokeClassObject(registration.cookie);
  // Cleared even when revoking fails, so a later RegisterDomClass tries afresh.
  registration.cookie = 0;
  return hr;
}

}  // namespace platform::xml

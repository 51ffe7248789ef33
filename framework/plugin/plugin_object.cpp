#include "framework/plugin/plugin_object.h"

#include "framework/plugin/plugin_module.h"

namespace framework {
namespace {

// The getters of IConsolePlugIn: E_POINTER and no write for a null out
// pointer, otherwise the value and E_NOTIMPL, the console's normal result.
template <class T>
HRESULT NullTest(T* out, T value) {
  if (!out)
    return E_POINTER;
  *out = value;
  return E_NOTIMPL;
}

HRESULT NullTestNoWrite(const LONG* out) {
  return out ? E_NOTIMPL : E_POINTER;
}

// Dispatch glue: arguments arrive in declaration order.
LONG* OutLong(const VARIANT& v) {
  return v.vt == (VT_BYREF | VT_I4) ? v.plVal : nullptr;
}

const platform::com::DispatchMember<IOpenedSubmapDual> kDualMembers[] = {
    {"OpenedSubmapID", kDispidOpenedSubmapID, 1,
     [](IOpenedSubmapDual& self, const VARIANT* args, VARIANT*) {
       return args[0].vt == VT_I4 ? self.OpenedSubmapID(args[0].lVal) : DISP_E_TYPEMISMATCH;
     }},
};

const platform::com::DispatchMember<IConsolePlugIn> kConsoleMembers[] = {
    {"GetMenuPathId", console::dispid::kGetMenuPathId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetMenuPathId(OutLong(a[0]));
     }},
    {"GetMenuTextId", console::dispid::kGetMenuTextId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetMenuTextId(OutLong(a[0]));
     }},
    {"GetDescriptionId", console::dispid::kGetDescriptionId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetDescriptionId(OutLong(a[0]));
     }},
    {"Execute", console::dispid::kExecute, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.Execute(a[0].vt == VT_I4 ? a[0].lVal : 0);
     }},
    {"GetToolbarMenuTextId", console::dispid::kGetToolbarMenuTextId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetToolbarMenuTextId(OutLong(a[0]));
     }},
    {"GetToolbarNameId", console::dispid::kGetToolbarNameId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetToolbarNameId(OutLong(a[0]));
     }},
};

class DualPart : public platform::com::DispatchImpl<IOpenedSubmapDual, kDualMembers> {};
class ConsolePart : public platform::com::DispatchImpl<IConsolePlugIn, kConsoleMembers> {};

class PlugInObject final : public DualPart, public ConsolePart, public platform::com::ModuleObject {
 public:
  explicit PlugInObject(platform::com::ComModule& module) : ModuleObject(module) {}

  // IUnknown: the dual interface, IDispatch (the dual interface again), then
  // IConsolePlugIn, in that order.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return platform::com::QueryInterfaceFrom(
        riid, object,
        {{&ThisPlugIn().dualIid, static_cast<IOpenedSubmapDual*>(this)},
         {&IID_IDispatch, static_cast<IOpenedSubmapDual*>(this)},
         {&IID_IConsolePlugIn, static_cast<IConsolePlugIn*>(this)}});
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }

  // The dual interface. No check of the value: the console's id is taken as
  // it comes, -1 meaning no submap.
  HRESULT OpenedSubmapID(LONG lSubmapID) override {
    g_lOpenedSubmapID = lSubmapID;
    return E_NOTIMPL;
  }

  // IConsolePlugIn.
  HRESULT GetResourceInstance(HINSTANCE* instance) override {
    return NullTest(instance, PlugInResourceInstance());
  }
  HRESULT GetMenuPathId(LONG* id) override { return NullTest(id, ThisPlugIn().menuPathId); }
  HRESULT GetMenuTextId(LONG* id) override { return NullTest(id, ThisPlugIn().menuTextId); }
  HRESULT GetDescriptionId(LONG* id) override { return NullTest(id, ThisPlugIn().descriptionId); }
  HRESULT Reserved1(LONG, LONG* out) override { return NullTestNoWrite(out); }
  HRESULT Reserved2(LONG, LONG, LONG* out) override { return NullTestNoWrite(out); }
  HRESULT Execute(LONG) override {
    if (const auto run = ThisPlugIn().runCommand)
      run();
    return E_NOTIMPL;
  }
  // The feature plug-ins have no toolbar: both toolbar getters write nothing.
  HRESULT GetToolbarMenuTextId(LONG* id) override { return NullTestNoWrite(id); }
  HRESULT GetToolbarNameId(LONG* id) override { return NullTestNoWrite(id); }
};

}  // namespace

HRESULT CreatePlugInObject(platform::com::ComModule& module, REFIID riid, void** object) {
  return platform::com::CreateModuleObject<PlugInObject>(module, riid, object);
}

}  // namespace framework

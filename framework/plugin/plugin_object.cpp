/*
 * Builds the COM object for one of a module's class rows and answers the console through it.
 * CreatePlugInObject picks the object type from the row's opensSubmap flag. Each object then
 * serves the row's dual interface, IConsolePlugIn and, when the row sets answersAux,
 * IConsolePlugInAux. The getters hand back the row's ids through the helpers below, and the
 * dispatch tables route IDispatch::Invoke by dispatch id to the same virtual methods. The only
 * state objects share is g_lOpenedSubmapID. Each object keeps a reference to its row and lives as
 * long as its reference count.
 */
#include "framework/plugin/plugin_object.h"

#include <array>

#include "framework/plugin/plugin_module.h"

namespace framework {
namespace {

// The getters of IConsolePlugIn: E_POINTER and no write for a null out
// pointer, otherwise the value and E_NOTIMPL, the console's normal result.
template <class T>
HRESULT NullTest(T* out, T value) {
  // A null out pointer is refused before anything is written, so the caller's variable keeps its
  // old value.
  if (!out)
    return E_POINTER;
  *out = value;
  // Success is also E_NOTIMPL, so a caller learns the id from the written value, not from
  // SUCCEEDED.
  return E_NOTIMPL;
}

// The pointer is checked but never written through; the toolbar getters and the reserved calls use
// this when they have nothing to give.
HRESULT NullTestNoWrite(const LONG* out) {
  return out ? E_NOTIMPL : E_POINTER;
}

// A getter whose id the class may not have: without one it writes nothing.
HRESULT OptionalId(LONG* out, const std::optional<LONG>& id) {
  // A row with toolbarMenuTextId 103 writes 103. A row without one leaves *out untouched, but
  // still answers E_POINTER for a null pointer.
  return id ? NullTest(out, *id) : NullTestNoWrite(out);
}

// Only kCheckOutPointer looks at the pointer. Any other setting answers E_NOTIMPL at once, even
// for a null out pointer.
HRESULT Reserved(const PlugInClass& plugInClass, const LONG* out) {
  return plugInClass.reservedCalls == ReservedCalls::kCheckOutPointer ? NullTestNoWrite(out)
                                                                      : E_NOTIMPL;
}

// Dispatch glue: arguments arrive in declaration order.
LONG* OutLong(const VARIANT& v) {
  // Only a by-reference VT_I4 yields a pointer. Any other variant becomes nullptr, which the
  // getter then answers with E_POINTER rather than a type error.
  return v.vt == (VT_BYREF | VT_I4) ? v.plVal : nullptr;
}
LONG InLong(const VARIANT& v) {
  // A wrong variant type reads as 0, so Execute and AuxReserved still run, with 0 as the number.
  return v.vt == VT_I4 ? v.lVal : 0;
}

// Each entry gives a name, a dispatch id, an argument count and a thunk. Unlike the console's
// thunks, this one refuses a wrong type with DISP_E_TYPEMISMATCH instead of passing on a default.
const platform::com::DispatchMember<IOpenedSubmapDual> kOpenedSubmapMembers[] = {
    {"OpenedSubmapID", kDispidOpenedSubmapID, 1,
     [](IOpenedSubmapDual& self, const VARIANT* args, VARIANT*) {
       return args[0].vt == VT_I4 ? self.OpenedSubmapID(args[0].lVal) : DISP_E_TYPEMISMATCH;
     }},
};
// An empty table, so GetIDsOfNames finds no name at all on a class without OpenedSubmapID.
constexpr std::array<platform::com::DispatchMember<IPlugInDual>, 0> kNoMembers{};

// GetResourceInstance, Reserved1 and Reserved2 have no entry, so they can be reached only through
// the vtable, not through Invoke.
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
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) { return self.Execute(InLong(a[0])); }},
    {"GetToolbarMenuTextId", console::dispid::kGetToolbarMenuTextId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetToolbarMenuTextId(OutLong(a[0]));
     }},
    {"GetToolbarNameId", console::dispid::kGetToolbarNameId, 1,
     [](IConsolePlugIn& self, const VARIANT* a, VARIANT*) {
       return self.GetToolbarNameId(OutLong(a[0]));
     }},
};

// Both numbers are read with InLong, so each one becomes 0 when its variant is not VT_I4.
const platform::com::DispatchMember<IConsolePlugInAux> kAuxMembers[] = {
    {"AuxReserved", console::dispid::kAuxReserved, 2,
     [](IConsolePlugInAux& self, const VARIANT* a, VARIANT*) {
       return self.AuxReserved(InLong(a[0]), InLong(a[1]));
     }},
};

// The dual interface of a class with OpenedSubmapID.
class OpenedSubmapDualPart
    : public platform::com::DispatchImpl<IOpenedSubmapDual, kOpenedSubmapMembers> {
 public:
  // No check of the value: the console's id is taken as it comes, -1 meaning
  // no submap.
  HRESULT OpenedSubmapID(LONG lSubmapID) override {
    // This value is module-wide: every object writes the same variable, the last call wins, and
    // the value outlives the object that wrote it.
    g_lOpenedSubmapID = lSubmapID;
    return E_NOTIMPL;
  }
};
// The dual interface of a class without a method of its own.
class PlainDualPart : public platform::com::DispatchImpl<IPlugInDual, kNoMembers> {};

// These parts only attach the dispatch tables; the methods the tables call are overridden in
// PlugInObject.
class ConsolePart : public platform::com::DispatchImpl<IConsolePlugIn, kConsoleMembers> {};
class AuxPart : public platform::com::DispatchImpl<IConsolePlugInAux, kAuxMembers> {};

// Each base is its own subobject with its own vtable, so the casts in QueryInterface give
// different pointers. The IDispatch pointer and the dual-interface pointer are the same one.
template <class DualPart>
class PlugInObject final : public DualPart,
                           public ConsolePart,
                           public AuxPart,
                           public platform::com::ModuleObject {
 public:
  // Only a reference to the row is kept, so the row must outlive the object.
  PlugInObject(platform::com::ComModule& module, const PlugInClass& plugInClass)
      : ModuleObject(module), class_(plugInClass) {}

  // IUnknown: the dual interface, IDispatch (the dual interface again),
  // IConsolePlugIn, then IConsolePlugInAux when the class answers it, in that
  // order.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // The same cast works for both dual parts, because IOpenedSubmapDual derives from IPlugInDual.
    IPlugInDual* dual = static_cast<DualPart*>(this);
    auto* console = static_cast<IConsolePlugIn*>(this);
    // The two lists differ only by the IConsolePlugInAux entry; leaving it out is what refuses
    // that interface.
    if (class_.answersAux) {
      return platform::com::QueryInterfaceFrom(
          riid, object,
          {{&class_.dualIid, dual},
           {&IID_IDispatch, dual},
           {&IID_IConsolePlugIn, console},
           {&IID_IConsolePlugInAux, static_cast<IConsolePlugInAux*>(this)}});
    }
    return platform::com::QueryInterfaceFrom(
        riid, object,
        {{&class_.dualIid, dual}, {&IID_IDispatch, dual}, {&IID_IConsolePlugIn, console}});
  }
  // As the final overrider, this serves AddRef and Release for every IUnknown base, so the count
  // is the same whichever interface pointer is used.
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }

  // IConsolePlugIn.
  HRESULT GetResourceInstance(HINSTANCE* instance) override {
    return NullTest(instance, PlugInResourceInstance());
  }
  HRESULT GetMenuPathId(LONG* id) override { return NullTest(id, class_.menuPathId); }
  HRESULT GetMenuTextId(LONG* id) override { return NullTest(id, class_.menuTextId); }
  HRESULT GetDescriptionId(LONG* id) override { return NullTest(id, class_.descriptionId); }
  // The input numbers are ignored; only the out pointer matters, and only as Reserved allows.
  HRESULT Reserved1(LONG, LONG* out) override { return Reserved(class_, out); }
  HRESULT Reserved2(LONG, LONG, LONG* out) override { return Reserved(class_, out); }
  HRESULT Execute(LONG) override {
    // A row without a command runs nothing and still answers E_NOTIMPL. The LONG argument is never
    // read.
    if (const auto run = class_.runCommand)
      run();
    return E_NOTIMPL;
  }
  HRESULT GetToolbarMenuTextId(LONG* id) override {
    return OptionalId(id, class_.toolbarMenuTextId);
  }
  HRESULT GetToolbarNameId(LONG* id) override { return OptionalId(id, class_.toolbarNameId); }

  // IConsolePlugInAux: nothing to do with the console's numbers.
  HRESULT AuxReserved(LONG, LONG) override { return E_NOTIMPL; }

 private:
  // A reference rather than a copy: the getters read the row each time they are called.
  const PlugInClass& class_;
};

// Refuses a null out pointer before allocating anything. It clears *object first, so a failed
// QueryInterface leaves it null.
template <class Object>
HRESULT Create(const PlugInClass& plugInClass, platform::com::ComModule& module, REFIID riid,
               void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  auto* created = new Object(module, plugInClass);  // owned by its reference count from here on
  // The count goes 0 to 1 here and to 2 on a successful QueryInterface. Release then leaves 1,
  // held by the caller. On failure, Release drops the count to 0 and the object goes away.
  created->AddRef();
  const HRESULT hr = created->QueryInterface(riid, object);
  created->Release();
  return hr;
}

}  // namespace

// Both object types answer the same getters; opensSubmap only decides whether the dual interface
// carries OpenedSubmapID.
HRESULT CreatePlugInObject(const PlugInClass& plugInClass, platform::com::ComModule& module,
                           REFIID riid, void** object) {
  return plugInClass.opensSubmap
             ? Create<PlugInObject<OpenedSubmapDualPart>>(plugInClass, module, riid, object)
             : Create<PlugInObject<PlainDualPart>>(plugInClass, module, riid, object);
}

}  // namespace framework

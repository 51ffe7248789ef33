// The COM tests' object: two dispatch interfaces with a table each, counted
// by its module.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/module.h"

namespace platform::com::fixtures {

// An object with two dispatch interfaces, each with its own table, as the
// plug-in objects have.
struct IFirst : IDispatch {
  virtual HRESULT Set(LONG value) = 0;
};
struct ISecond : IDispatch {
  virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
};
inline constexpr IID kFirst = MakeGuid("{11111111-2222-3333-4444-555555555555}");
inline constexpr IID kSecond = MakeGuid("{11111111-2222-3333-4444-666666666666}");

inline const DispatchMember<IFirst> kFirstTable[] = {
    {"Set", 1, 1, [](IFirst& self, const VARIANT* a, VARIANT*) { return self.Set(a[0].lVal); }}};
inline const DispatchMember<ISecond> kSecondTable[] = {
    {"Add", 7, 2, [](ISecond& self, const VARIANT* a, VARIANT* r) {
       return self.Add(a[0].lVal, a[1].lVal, r ? &r->lVal : nullptr);
     }}};

class TwoFaces final : public DispatchImpl<IFirst, kFirstTable>,
                       public DispatchImpl<ISecond, kSecondTable>,
                       public ModuleObject {
 public:
  explicit TwoFaces(ComModule& m) : ModuleObject(m) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return QueryInterfaceFrom(riid, object,
                              {{&kFirst, static_cast<IFirst*>(this)},
                               {&IID_IDispatch, static_cast<IFirst*>(this)},
                               {&kSecond, static_cast<ISecond*>(this)}});
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }
  HRESULT Set(LONG value) override {
    last = value;
    return S_OK;
  }
  HRESULT Add(LONG a, LONG b, LONG* sum) override {
    if (!sum)
      return E_POINTER;
    *sum = a - b;  // order matters: arguments must arrive in declaration order
    return S_OK;
  }
  LONG last = 0;
};

}  // namespace platform::com::fixtures

// IDispatch with small per-interface dispatch tables (no type libraries at run
// time): names map to dispatch ids case-insensitively, Invoke calls the
// member by id with its arguments in declaration order.
#pragma once

#include <array>
#include <string_view>

#include "platform/com/unknown.h"

using DISPID = LONG;
using VARTYPE = unsigned short;

inline constexpr IID IID_IDispatch =
    platform::com::MakeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr DISPID DISPID_UNKNOWN = -1;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_I4 = 3,
  VT_UNKNOWN = 13,
  VT_BYREF = 0x4000,
};

enum : WORD {
  DISPATCH_METHOD = 1,
  DISPATCH_PROPERTYGET = 2,
  DISPATCH_PROPERTYPUT = 4,
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    LONG lVal;
    LONG* plVal;
    IUnknown* punkVal;
  };
  VARIANT() : lVal(0) {}
};

// Arguments arrive in reverse order, as the platform passes them.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

struct ITypeInfo;
struct EXCEPINFO;

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, const char* const* names, UINT count, LCID locale,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;
};

template <>
struct InterfaceId<IDispatch> {
  static constexpr const IID& value = IID_IDispatch;
};

namespace platform::com {

// One member of a dispatch table. `call` receives the arguments in
// declaration order (already reversed from DISPPARAMS).
template <class Interface>
struct DispatchMember {
  std::string_view name;
  DISPID id;
  UINT argumentCount;
  HRESULT (*call)(Interface& self, const VARIANT* arguments, VARIANT* result);
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// IDispatch for `Interface` driven by `Table`, a static array of
// DispatchMember<Interface>. Derive the object from DispatchImpl<I, T> for each
// dispatch interface it carries; each keeps its own table.
template <class Interface, const auto& Table>
class DispatchImpl : public Interface {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count)
      return E_POINTER;
    *count = 0;  // no type information at run time
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info)
      *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, const char* const* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids)
      return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      // Only the first name is a member; further names would be its
      // parameters, which these tables do not name.
      if (i == 0) {
        for (const auto& member : Table) {
          if (names[0] && EqualsIgnoreCase(member.name, names[0]))
            ids[0] = member.id;
        }
      }
      if (ids[i] == DISPID_UNKNOWN)
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    for (const auto& member : Table) {
      if (member.id != id)
        continue;
      const UINT given = params ? params->cArgs : 0;
      if (given != member.argumentCount)
        return DISP_E_BADPARAMCOUNT;
      std::array<VARIANT, 8> ordered{};
      if (given > ordered.size())
        return DISP_E_BADPARAMCOUNT;
      for (UINT i = 0; i < given; ++i)
        ordered[i] = params->rgvarg[given - 1 - i];
      return member.call(*this, ordered.data(), result);
    }
    return DISP_E_MEMBERNOTFOUND;
  }
};

}  // namespace platform::com

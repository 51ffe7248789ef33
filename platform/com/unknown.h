// IUnknown, IClassFactory and ComPtr: the object model every plug-in, console
// service and document speaks.
//
// Contract: interface pointers are reference counted. A method that hands out
// an interface pointer has added a reference for the caller; the caller
// releases it (ComPtr does so on scope exit). Objects delete themselves when
// their count reaches zero; nobody calls delete on an interface.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

inline constexpr IID IID_IUnknown =
    platform::com::MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID IID_IClassFactory =
    platform::com::MakeGuid("{00000001-0000-0000-C000-000000000046}");

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

// Every interface names its IID through this trait so that ComPtr::As and
// QueryInterface helpers need no IID argument.
template <class Interface>
struct InterfaceId;
template <>
struct InterfaceId<IUnknown> {
  static constexpr const IID& value = IID_IUnknown;
};
template <>
struct InterfaceId<IClassFactory> {
  static constexpr const IID& value = IID_IClassFactory;
};

namespace platform::com {

// Owning interface pointer.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference on `p`.
  explicit ComPtr(T* p) : p_(p) {
    if (p_)
      p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Adopts a reference the caller already owns.
  static ComPtr Adopt(T* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // Releases what is held and gives the address to fill, for out parameters.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // Gives up ownership without releasing.
  [[nodiscard]] T* Detach() { return std::exchange(p_, nullptr); }

  void Reset() {
    if (T* p = std::exchange(p_, nullptr))
      p->Release();
  }

  template <class U>
  HRESULT As(ComPtr<U>& out) const {
    if (!p_)
      return E_POINTER;
    return p_->QueryInterface(InterfaceId<U>::value, out.PutVoid());
  }

 private:
  T* p_ = nullptr;
};

// Interface table entry for QueryInterfaceFrom.
struct InterfaceEntry {
  const IID* iid;
  IUnknown* pointer;
};

// QueryInterface over a table: the first entry whose IID matches answers,
// with a reference added. IUnknown answers with the first entry's pointer.
template <std::size_t N>
HRESULT QueryInterfaceFrom(REFIID riid, void** object, const InterfaceEntry (&table)[N]) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  for (const auto& entry : table) {
    if (*entry.iid == riid) {
      entry.pointer->AddRef();
      *object = entry.pointer;
      return S_OK;
    }
  }
  if (riid == IID_IUnknown && N > 0) {
    table[0].pointer->AddRef();
    *object = table[0].pointer;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// Thread-safe reference count for objects that implement IUnknown. Starts at 0:
// the creator's first QueryInterface or AddRef takes the first reference.
class RefCount {
 public:
  ULONG Add() { return ++count_; }
  ULONG Drop() { return --count_; }
  ULONG Value() const { return count_.load(); }

 private:
  std::atomic<ULONG> count_{0};
};

}  // namespace platform::com

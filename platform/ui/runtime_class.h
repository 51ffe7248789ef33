// Run-time class information: the class name, its base and (for dynamic
// creation) a factory, as the pages and sheets carry it.
//
//   class CMyPage : public CPropertyPage { DECLARE_DYNCREATE(CMyPage) ... };
//   IMPLEMENT_DYNCREATE(CMyPage, CPropertyPage)        // in the .cpp
//   page.IsKindOf(RUNTIME_CLASS(CPropertyPage))        // true
#pragma once

#include "platform/base/types.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  const CRuntimeClass* m_pBaseClass = nullptr;
  // Null unless the class was declared with DECLARE_DYNCREATE. The caller owns
  // the object it returns.
  CObject* (*m_pfnCreateObject)() = nullptr;

  [[nodiscard]] bool IsDerivedFrom(const CRuntimeClass* base) const;
  // A new object of the class (the caller owns it) or null without a factory.
  [[nodiscard]] CObject* CreateObject() const;
};

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  static const CRuntimeClass* GetThisClass();
  virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
  [[nodiscard]] bool IsKindOf(const CRuntimeClass* type) const {
    return GetRuntimeClass()->IsDerivedFrom(type);
  }
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

#define DECLARE_DYNAMIC(theClass)                           \
 public:                                                    \
  static const ::CRuntimeClass* GetThisClass();             \
  const ::CRuntimeClass* GetRuntimeClass() const override { \
    return GetThisClass();                                  \
  }

#define DECLARE_DYNCREATE(theClass) DECLARE_DYNAMIC(theClass)

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                        \
  const ::CRuntimeClass* theClass::GetThisClass() {                                   \
    static const ::CRuntimeClass info{#theClass, baseClass::GetThisClass(), nullptr}; \
    return &info;                                                                     \
  }

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                    \
  const ::CRuntimeClass* theClass::GetThisClass() {                                 \
    static const ::CRuntimeClass info{#theClass, baseClass::GetThisClass(),         \
                                      []() -> ::CObject* { return new theClass; }}; \
    return &info;                                                                   \
  }

/*
 * Walks base links, so a class counts as derived from itself and its ancestors, and gives CObject
 * a record whose null base ends each walk.
 */
#include "platform/ui/runtime_class.h"

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* type = this; type; type = type->m_pBaseClass) {
    if (type == base)
      return true;
  }
  return false;
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CObject::GetThisClass() {
  static const CRuntimeClass info{"CObject", nullptr, nullptr};
  return &info;
}

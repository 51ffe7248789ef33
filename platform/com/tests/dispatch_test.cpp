// Late binding through IDispatch: names, ids and arguments per interface.
#include "platform/com/dispatch.h"

#include <gtest/gtest.h>

#include "platform/com/tests/two_faces.h"

namespace platform::com {
namespace {

using platform::com::fixtures::ISecond;
using platform::com::fixtures::kFirst;
using platform::com::fixtures::kSecond;
using platform::com::fixtures::TwoFaces;

TEST(Dispatch, EachInterfaceUsesItsOwnTable) {
  ComModule module;
  ComPtr<IDispatch> first;
  ASSERT_EQ(CreateModuleObject<TwoFaces>(module, IID_IDispatch, first.PutVoid()), S_OK);
  ComPtr<IUnknown> second;
  ASSERT_EQ(first->QueryInterface(kSecond, second.PutVoid()), S_OK);
  auto* secondDispatch = static_cast<ISecond*>(second.Get());

  const char* names[] = {"set"};
  DISPID id = 0;
  // Lowercase "set" finds "Set", so lookup here ignores case.
  EXPECT_EQ(first->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  // ISecond's table lacks "Set"; the failed lookup writes DISPID_UNKNOWN into id.
  EXPECT_EQ(secondDispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  // DISPPARAMS hold arguments last-first.
  VARIANT args[2];
  args[0].vt = VT_I4, args[0].lVal = 3;   // b
  args[1].vt = VT_I4, args[1].lVal = 10;  // a
  DISPPARAMS params{args, nullptr, 2, 0};
  VARIANT result;
  EXPECT_EQ(
      secondDispatch->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      S_OK);
  // 10 - 3 = 7 shows the thunk gets a as a[0]; without reversing rgvarg it would see 3 - 10 = -7.
  EXPECT_EQ(result.lVal, 7);
  // DISPID 7 is only in ISecond's table, so the IFirst face answers DISP_E_MEMBERNOTFOUND.
  EXPECT_EQ(first->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  DISPPARAMS one{args, nullptr, 1, 0};
  // Add's entry declares two arguments, so passing one is refused.
  EXPECT_EQ(
      secondDispatch->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &one, &result, nullptr, nullptr),
      DISP_E_BADPARAMCOUNT);
  // Set takes args[0], value 3, and ignores the result pointer, so null is fine.
  EXPECT_EQ(first->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr), S_OK);
}

}  // namespace
}  // namespace platform::com

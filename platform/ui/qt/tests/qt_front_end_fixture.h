// What the tests of the Qt front end, driven through real widget events,
// share: the fixture (the test module's resources in scope, the Qt front end
// installed, its error reports failing the test) and the look-up of a
// control's widget in the top modal window.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/tests/ui_test_module.h"

namespace platform::ui::qt::tests {

class QtFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override { scope_.emplace(platform::ui::tests::TestModule()); }
  void TearDown() override {
    for (const std::string& error : frontEnd_.Errors())
      ADD_FAILURE() << error;
  }
  std::optional<ResourceScope> scope_;
  QtFrontEnd frontEnd_;
};

// The widget of control `id` in the top modal window as a `T`; null when
// there is none.
template <class T>
T* Find(int id) {
  return FindControl<T>(id);
}

}  // namespace platform::ui::qt::tests

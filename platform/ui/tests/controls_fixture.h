// The fixture of the control tests: the controls dialog created (not run)
// from the test module, under the scripted front end, its record empty.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/testing/scripted_front_end.h"
#include "platform/ui/tests/controls_dialog.h"

namespace platform::ui::tests {

class ControlsDialogTest : public ::testing::Test {
 protected:
  ControlsDialogTest() : scope_(TestModule()) {
    EXPECT_TRUE(dialog_.Create(kControlsDialog));
    dialog_.events.clear();
  }

  ScriptedFrontEnd ui_;
  ResourceScope scope_;
  ControlsDialog dialog_;
};

}  // namespace platform::ui::tests

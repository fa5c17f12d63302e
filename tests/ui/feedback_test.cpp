// "Invalid Key" and the version flash.
#include "ui/feedback.h"

#include <string>

#include "platform/headless.h"
#include "screen_fixture.h"
#include "ui/keyboard.h"

namespace {

using FeedbackTest = ColourScreen;

// The flash leaves its cells blank but in the alert colour. It also puts the status row back to 4,
// so a row set by the caller serves for one message only.
TEST_F(FeedbackTest, InvalidKeyOnTheStatusRowThenBackToFour) {
  Ui.statusRow = 22;
  uint32_t before = HeadlessTime();
  InvalidKey();
  EXPECT_GE(HeadlessTime() - before, 20u);
  EXPECT_EQ(HeadlessText(22, 41, 11), "           ");
  EXPECT_EQ(HeadlessAttr(22, 41), AttrAlert());
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(Ui.statusRow, 4);
}

TEST_F(FeedbackTest, VersionFlashShowsThenRestores) {
  std::string shown;
  uint8_t attr = 0;
  // The version is gone once the call returns, so it is caught during the wait.
  HeadlessOnWait([&](uint32_t) {
    shown = HeadlessText(4, 41, 9);
    attr = HeadlessAttr(4, 41);
  });
  ShowVersionFlash();
  HeadlessOnWait(nullptr);
  EXPECT_EQ(shown, "R02.00.00");
  EXPECT_EQ(attr, AttrFlash());
  EXPECT_EQ(HeadlessText(4, 41, 9), std::string(9, ' '));
}

// Without memory the flash is skipped with no wait, yet the status row still returns to 4.
TEST_F(FeedbackTest, VersionFlashWithoutMemoryShowsNothing) {
  SetAllocationFailureHook([](long) { return true; });
  Ui.statusRow = 7;
  uint32_t before = HeadlessTime();
  ShowVersionFlash();
  EXPECT_EQ(HeadlessTime(), before);
  EXPECT_EQ(Ui.statusRow, 4);
}

}  // namespace

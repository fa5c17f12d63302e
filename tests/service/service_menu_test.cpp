// The Service menu screen's drawing.
#include "service/service_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/code_screen/screen_recorder.h"

namespace {

using ServiceMenuScreenTest = EditorScreenTest;

TEST_F(ServiceMenuScreenTest, LinesCaptionsAndHint) {
  DrawServiceMenu();
  const struct {
    int row, col;
    const char* text;
    bool title;
  } cases[] = {
      {4, 1, "Main:Service;", false},
      {8, 10, "F1   - HELP", false},
      {9, 10, "F2  ", false},
      {10, 10, "F3   - ADJUST HARDWARE TUNED VALUES", false},
      {12, 10, "F5   - TEST MODE", false},
      {16, 10, "F9   - SET CHIRP MODE", false},
      {17, 10, "F10  - EXIT to Main", false},
      {23, 16, "HARDWARE", true},
      {24, 48, "GOOD MSGS", true},
      {24, 60, "ON", true},
      {24, 73, "TO MAIN", true},
      {1, 41, "Select key F1 - F10", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeadlessText(c.row, c.col, static_cast<int>(strlen(c.text))), c.text) << c.text;
    if (c.title) {
      EXPECT_EQ(HeadlessAttr(c.row, c.col), AttrTitle()) << c.text;
    }
  }
  EXPECT_EQ(HeadlessAttr(4, 1), AttrBreadcrumb());
  EXPECT_EQ(HeadlessAttr(1, 41), AttrHint());
  EXPECT_EQ(HeadlessAttr(8, 10), AttrNormal());
}

}  // namespace

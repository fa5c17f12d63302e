// The BIOS video services over the cell buffer.
#include "platform/video.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace {

// The tests drive the BIOS calls or write straight into the cell buffer, then read the result back
// through the headless accessors, which look at the same screen. Starting the headless backend
// before each test gives the state they count on: cells in attribute 07h and no beeps counted yet.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessStart(); }
};

// A cell and the cursor are disturbed first, so that the checks show the mode change itself
// restoring them.
TEST_F(VideoTest, SetVideoModeClearsToBlanksInAttributeSeven) {
  VideoMemory()[100] = 'X';
  VideoMemory()[101] = 0x1E;
  BiosSetCursorPos(5, 5);
  BiosSetVideoMode(7);
  EXPECT_EQ(BiosGetVideoMode(), 7);
  for (int i = 0; i < kScreenBytes; i += 2) {
    ASSERT_EQ(VideoMemory()[i], ' ');
    ASSERT_EQ(VideoMemory()[i + 1], 0x07);
  }
  int row = -1, col = -1;
  BiosGetCursorPos(&row, &col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
}

TEST_F(VideoTest, CellsLieRowByRowAtOneHundredSixtyBytesARow) {
  VideoMemory()[3 * 160 + 7 * 2] = 'Q';
  VideoMemory()[3 * 160 + 7 * 2 + 1] = 0x4F;
  EXPECT_EQ(HeadlessChar(3, 7), 'Q');
  EXPECT_EQ(HeadlessAttr(3, 7), 0x4F);
}

TEST_F(VideoTest, CursorShapeWithBitFiveHidesTheCursor) {
  BiosSetCursorShape(6, 7);
  EXPECT_TRUE(HeadlessCursorVisible());
  BiosSetCursorShape(0x20, 0);
  EXPECT_FALSE(HeadlessCursorVisible());
  BiosSetCursorShape(0x26, 7);
  EXPECT_FALSE(HeadlessCursorVisible());
}

TEST_F(VideoTest, ClearWindowBlanksOnlyTheRectangle) {
  // Both corners are inclusive: rows 2 to 4 and columns 3 to 10 change, while row 1, column 11 and
  // row 5 keep 07h.
  BiosClearWindow(2, 3, 4, 10, 0x1A);
  EXPECT_EQ(HeadlessAttr(2, 3), 0x1A);
  EXPECT_EQ(HeadlessAttr(4, 10), 0x1A);
  EXPECT_EQ(HeadlessAttr(1, 3), 0x07);
  EXPECT_EQ(HeadlessAttr(2, 11), 0x07);
  EXPECT_EQ(HeadlessAttr(5, 5), 0x07);
  BiosClearWindow(0, 0, 30, 100, 0x70);  // clipped to the screen like the BIOS
  EXPECT_EQ(HeadlessAttr(24, 79), 0x70);
}

TEST_F(VideoTest, TeletypeWritesAtTheCursorAndActsOnControls) {
  BiosClearWindow(0, 0, 24, 79, 0x1A);
  BiosSetCursorPos(2, 0);
  // The backspace only moves left, so C replaces B and the cursor ends at column 2; the bell beeps
  // without taking a cell.
  BiosTeletype("Warning!!!\r\nAB\bC\a");
  EXPECT_EQ(HeadlessText(2, 0, 10), "Warning!!!");
  EXPECT_EQ(HeadlessAttr(2, 0), 0x07);
  EXPECT_EQ(HeadlessText(3, 0, 2), "AC");
  EXPECT_EQ(HeadlessBeeps(), 1);
  int row, col;
  BiosGetCursorPos(&row, &col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 2);
}

TEST_F(VideoTest, TeletypeScrollsAtTheBottomAndWrapsAtTheRightEdge) {
  BiosSetCursorPos(0, 0);
  BiosTeletype("top line");
  BiosSetCursorPos(24, 78);
  // x and y fill columns 78 and 79. The wrap then scrolls the screen up one row, leaving z at the
  // start of row 24.
  BiosTeletype("xyz");
  EXPECT_EQ(HeadlessText(23, 78, 2), "xy");
  EXPECT_EQ(HeadlessChar(24, 0), 'z');
  EXPECT_EQ(HeadlessRow(0).substr(0, 8), "        ") << "the top line scrolled away";
  // A line feed alone keeps the column, so the cursor stays at 1 while the screen scrolls again.
  BiosTeletype("\n");
  EXPECT_EQ(HeadlessText(22, 78, 2), "xy");
  int row, col;
  BiosGetCursorPos(&row, &col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 1);
}

}  // namespace

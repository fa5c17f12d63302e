// Cells, regions, boxes, frames and attribute roles on the headless screen.
#include <cstring>
#include <vector>

#include "screen_fixture.h"

namespace {

// Exercises the screen primitives by writing cells through PutChar, PutText, DrawBox and the frame
// routines, then reading them back through HeadlessChar, HeadlessAttr and HeadlessText. The
// fixtures reset the program data and restart the headless screen before each test, so a test sees
// only the cells and colours it sets itself. The size and allocation tests need no screen and use
// plain TEST. Region rows and columns are inclusive at both ends throughout.
struct RegionCase {
  int top, left, bottom, right, bytes;
};

TEST(RegionBytesTest, SizesAndInvertedRectangles) {
  // The size is rows times columns times 2, one byte for the character and one for the attribute:
  // 10,20 to 15,60 is 6 * 41 * 2 = 492. An edge inverted by even one row or column gives -1, not
  // 0.
  const RegionCase cases[] = {
      {0, 0, 24, 79, 4000}, {10, 20, 15, 60, 492}, {5, 5, 5, 5, 2},
      {6, 0, 5, 10, -1},    {0, 10, 0, 9, -1},     {11, 23, 15, 57, 350},
  };
  for (const RegionCase& c : cases) {
    EXPECT_EQ(RegionBytes(c.top, c.left, c.bottom, c.right), c.bytes)
        << c.top << "," << c.left << "," << c.bottom << "," << c.right;
  }
}

TEST(AllocateBlockTest, InvertedRegionGivesNoBlock) {
  // RegionBytes passes -1 on here, so a caller may hand its result straight to AllocateBlock and
  // test only for null.
  EXPECT_EQ(AllocateBlock(RegionBytes(6, 0, 5, 10)), nullptr);
  EXPECT_EQ(AllocateBlock(0), nullptr);
}

using ScreenTest = ColourScreen;

TEST_F(ScreenTest, SaveBlanksAndRestoreBringsBackCellsExactly) {
  // Character and attribute follow different formulas, so cells put back in the wrong place show
  // up: one row down and one column left repeats the letter but changes the attribute by 2. The
  // largest attribute, 24 * 3 + 79 = 151, still fits a byte.
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      PutChar(row, col, static_cast<char>('A' + (row + col) % 26),
              static_cast<uint8_t>(row * 3 + col));
    }
  }
  std::vector<uint8_t> buffer(RegionBytes(3, 10, 7, 30));
  // Saving also clears the region, to blanks with attribute 0. The buffer must hold 5 * 21 * 2 =
  // 210 bytes.
  SaveRegion(3, 10, 7, 30, buffer.data());
  for (int row = 3; row <= 7; ++row) {
    for (int col = 10; col <= 30; ++col) {
      ASSERT_EQ(HeadlessChar(row, col), ' ');
      ASSERT_EQ(HeadlessAttr(row, col), 0);
    }
  }
  EXPECT_EQ(HeadlessChar(2, 10), static_cast<char>('A' + 12 % 26));  // outside untouched
  // Puts other characters and attributes over the cleared area, so the restore has to overwrite
  // both.
  DrawBox(3, 10, 7, 30, 0x4E);
  RestoreRegion(3, 10, 7, 30, buffer.data());
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      ASSERT_EQ(HeadlessChar(row, col), static_cast<char>('A' + (row + col) % 26));
      ASSERT_EQ(HeadlessAttr(row, col), static_cast<uint8_t>(row * 3 + col));
    }
  }
}

TEST_F(ScreenTest, PutTextContinuesOnTheNextRow) {
  // Only columns 78 and 79 are left on row 3, so C, D and E land in columns 0 to 2 of row 4.
  PutText(3, 78, "ABCDE", 0x1F);
  EXPECT_EQ(HeadlessText(3, 78, 2), "AB");
  EXPECT_EQ(HeadlessText(4, 0, 3), "CDE");
  EXPECT_EQ(HeadlessChar(4, 3), ' ');
  EXPECT_EQ(HeadlessAttr(4, 2), 0x1F);
}

TEST_F(ScreenTest, PutTextStopsAtTheEndOfTheScreen) {
  PutText(24, 77, "WXYZ!", 0x07);  // must not write past the last cell
  EXPECT_EQ(HeadlessText(24, 77, 3), "WXY");
  // Text running off the last row must not wrap round to the top either.
  EXPECT_EQ(HeadlessChar(0, 0), ' ');
}

TEST_F(ScreenTest, DrawBoxCornersSidesAndInterior) {
  // The text covers columns 12 to 15, three interior cells and one on the right side, so the box
  // must blank the one and overdraw the other.
  PutText(6, 12, "xxxx", 0x07);
  DrawBox(5, 10, 8, 15, 0x60);
  // The cast matters where char is signed: 0xC9 would read back negative and never equal 201.
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(5, 10)), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(5, 15)), 0xBB);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(8, 10)), 0xC8);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(8, 15)), 0xBC);
  for (int col = 11; col <= 14; ++col) {
    EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(5, col)), 0xCD);
    EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(8, col)), 0xCD);
  }
  for (int row = 6; row <= 7; ++row) {
    EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(row, 10)), 0xBA);
    EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(row, 15)), 0xBA);
    EXPECT_EQ(HeadlessText(row, 11, 4), "    ");
  }
  for (int row = 5; row <= 8; ++row) {
    for (int col = 10; col <= 15; ++col) EXPECT_EQ(HeadlessAttr(row, col), 0x60);
  }
  EXPECT_EQ(HeadlessAttr(4, 10), 0x07);  // outside the box untouched
}

TEST_F(ScreenTest, DrawBoxOfTwoRowsHasNoInterior) {
  // Row 4 lies directly under the box; a fill that ran at least once even without interior rows
  // would damage nearby cells.
  PutText(4, 0, "keep this line", 0x07);
  DrawBox(2, 0, 3, 5, 0x70);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(2, 0)), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(3, 0)), 0xC8);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(3, 3)), 0xCD);
  EXPECT_EQ(HeadlessText(4, 0, 14), "keep this line");
}

TEST_F(ScreenTest, RecolorRegionKeepsCharacters) {
  PutText(10, 5, "LINE", 0x1A);
  RecolorRegion(10, 5, 10, 8, 0x4F);
  EXPECT_EQ(HeadlessText(10, 5, 4), "LINE");
  for (int col = 5; col <= 8; ++col) EXPECT_EQ(HeadlessAttr(10, col), 0x4F);
  uint8_t attr = 0;
  EXPECT_EQ(ReadCell(10, 6, &attr), 'I');
  EXPECT_EQ(attr, 0x4F);
}

TEST_F(ScreenTest, MainFrameLayout) {
  DrawMainFrame();
  // Row 5 divides the frame and column 39 splits only the part above it, hence the junctions at
  // 0,39 and 5,39 and the blank at 6,39. Row 22 is already outside the frame.
  const struct {
    int row, col;
    uint8_t ch;
  } cells[] = {{0, 0, 0xC9},  {0, 79, 0xBB},  {21, 0, 0xD3}, {21, 79, 0xBD}, {5, 0, 0xCC},
               {5, 79, 0xB9}, {0, 39, 0xCB},  {5, 39, 0xCA}, {1, 39, 0xBA},  {4, 0, 0xBA},
               {6, 0, 0xBA},  {20, 79, 0xBA}, {0, 1, 0xCD},  {5, 78, 0xCD},  {21, 40, 0xC4},
               {6, 39, ' '},  {22, 0, ' '}};
  for (const auto& c : cells) {
    EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(c.row, c.col)), c.ch) << c.row << "," << c.col;
  }
  EXPECT_EQ(HeadlessAttr(0, 0), 0x1A);  // frame: background 1, outline 10
  EXPECT_EQ(HeadlessText(1, 1, 35), "TELVORAN Pager Programming Software");
  EXPECT_EQ(HeadlessText(2, 1, 26), "Tessaraline Q7            ");
  EXPECT_EQ(HeadlessText(22, 75, 3), "F10");
  EXPECT_EQ(HeadlessText(22, 51, 2), "F7");
  EXPECT_EQ(HeadlessText(23, 1, 4), "HELP");
  EXPECT_EQ(HeadlessText(23, 75, 4), "EXIT");
  EXPECT_EQ(HeadlessAttr(10, 10), 0x1A);  // cleared in the normal role
}

TEST_F(ScreenTest, TallFrameLayout) {
  // Compared with the main frame, the dividing row moves up from 5 to 4 and the bottom edge down
  // from 21 to 23, which leaves one row for the key hints.
  DrawTallFrame();
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(23, 0)), 0xD3);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(4, 39)), 0xCA);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(22, 79)), 0xBA);
  EXPECT_EQ(HeadlessText(24, 2, 9), "F1 - HELP");
  EXPECT_EQ(HeadlessText(24, 67, 10), "F10 - EXIT");
}

TEST_F(ScreenTest, ColourRolesFollowTheScheme) {
  // The high digit shows which background a role takes, 2 for the screen or 5 for popups, and the
  // low digit which colour: AttrFrame is 8 on 2, so 0x28.
  Ui.colors = ColorScheme{1, 2, 3, 4, 5, 6, 7, 8, 2, 5};
  EXPECT_EQ(AttrNormal(), 0x21);
  EXPECT_EQ(AttrFrame(), 0x28);
  EXPECT_EQ(AttrTitle(), 0x22);
  EXPECT_EQ(AttrBreadcrumb(), 0x24);
  EXPECT_EQ(AttrHint(), 0x27);
  EXPECT_EQ(AttrAlert(), 0x23);
  EXPECT_EQ(AttrEditing(), 0x56);
  EXPECT_EQ(AttrMessageBox(), 0x53);
  EXPECT_EQ(AttrAlarmBox(), 0x53);
  EXPECT_EQ(AttrFlash(), 0x56);
  EXPECT_EQ(AttrCaption(), 0x55);
  EXPECT_EQ(AttrPopupText(), 0x51);
  EXPECT_EQ(AttrListValue(), 0x21);
  EXPECT_EQ(AttrPopupValue(), 0x51);
}

using MonoScreenTest = MonoScreen;

TEST_F(MonoScreenTest, OnlyTheReverseRolesDifferWhateverTheScheme) {
  // Roles that look alike in colour can part here: AttrMessageBox and AttrAlarmBox are both 0x53
  // there, but only the message box is reversed in monochrome.
  Ui.colors = ColorScheme{1, 2, 3, 4, 5, 6, 7, 8, 2, 5};
  for (uint8_t attr : {AttrNormal(), AttrFrame(), AttrTitle(), AttrBreadcrumb(), AttrHint(),
                       AttrAlert(), AttrAlarmBox(), AttrFlash(), AttrPopupText()}) {
    EXPECT_EQ(attr, 0x07);
  }
  EXPECT_EQ(AttrEditing(), 0x70);
  EXPECT_EQ(AttrMessageBox(), 0x70);
  EXPECT_EQ(AttrCaption(), 0x70);  // the editors' key captions
  EXPECT_EQ(AttrListValue(), 0x70);
  EXPECT_EQ(AttrPopupValue(), 0x70);
}

TEST_F(MonoScreenTest, DefaultColoursAreAllSeven) {
  // The defaults depend on the video mode, so StartScreen sets Ui.videoMode before it calls
  // SetDefaultColors.
  const ColorScheme& c = Ui.colors;
  for (uint16_t v : {c.text, c.heading, c.warning, c.status, c.spare, c.highlight, c.help,
                     c.outline, c.background, c.popup}) {
    EXPECT_EQ(v, 7);
  }
}

}  // namespace

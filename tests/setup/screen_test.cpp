// The installer's screen routines: the framed screen, regions, boxes and the fixed colours.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "setup/setup_screen.h"

namespace {

// HeadlessStart has to come first, as SetupStartScreen starts on the display it sets up. Mode 3 is
// the colour text mode, so the attributes expected below are the colour ones.
struct SetupScreen : ::testing::Test {
  void SetUp() override {
    HeadlessStart(3);
    SetupStartScreen();
  }
  void TearDown() override { HeadlessStop(); }
};

// The cast matters where char is signed: the corner glyph 201 would otherwise read as -55 and
// never match the table.
uint8_t Char(int row, int col) {
  return static_cast<uint8_t>(HeadlessChar(row, col));
}

TEST_F(SetupScreen, FramedScreen) {
  SetupDrawFramedScreen();
  const struct {
    int row, col;
    uint8_t ch;
  } cells[] = {
      {0, 0, 201},  {0, 79, 187},  {0, 39, 203}, {0, 1, 205},   {0, 78, 205},
      {1, 0, 186},  {4, 39, 186},  {1, 79, 186}, {5, 0, 204},   {5, 79, 185},
      {5, 39, 202}, {5, 40, 205},  {6, 39, ' '}, {23, 0, 186},  {23, 79, 186},
      {24, 0, 211}, {24, 79, 189}, {24, 1, 196}, {24, 78, 196},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(Char(c.row, c.col), c.ch) << c.row << "," << c.col;
    // The blank at 6,39 shows that the middle upright ends at its joint in row 5. It is no frame
    // cell, so the frame attribute is not asked of it.
    if (c.ch != ' ') {
      EXPECT_EQ(HeadlessAttr(c.row, c.col), 30) << c.row << "," << c.col;
    }
  }
  EXPECT_EQ(HeadlessText(1, 1, 35), "TELVORAN Pager Programming Software");
  EXPECT_EQ(HeadlessText(2, 1, 30), "TessaralineTM Q7 Setup Program");
  EXPECT_EQ(HeadlessAttr(1, 1), 23);
  EXPECT_EQ(HeadlessAttr(12, 40), 23);
}

TEST_F(SetupScreen, MonochromeColours) {
  // This restarts the display that SetUp opened in mode 3. SetupStartScreen must run again, or the
  // colours picked for mode 3 would be the ones read.
  HeadlessStart(7);
  SetupStartScreen();
  EXPECT_EQ(SetupAttrNormal(), 7);
  EXPECT_EQ(SetupAttrFrame(), 7);
  EXPECT_EQ(SetupAttrEditing(), 112);
  EXPECT_EQ(SetupAttrKeyLine(), 112);
  EXPECT_EQ(SetupAttrPopup(), 7);
}

TEST_F(SetupScreen, RegionsSaveBlankAndRestore) {
  // Both corners belong to the region: columns 20 to 60 are 41, rows 10 to 15 are 6, and a cell
  // takes a character and an attribute byte, which gives 492.
  EXPECT_EQ(SetupRegionBytes(10, 20, 15, 60), 41 * 6 * 2);
  EXPECT_EQ(SetupRegionBytes(0, 0, 24, 79), 4000);
  EXPECT_EQ(SetupRegionBytes(5, 5, 4, 5), -1);
  EXPECT_EQ(SetupRegionBytes(5, 5, 5, 4), -1);

  SetupPutText(3, 4, "ABC", 0x1E);
  // Two rows of three cells at two bytes each make 12. The region ends at column 5, so A and B are
  // blanked while C, in column 6, stays.
  uint8_t saved[2 * 3 * 2];
  SetupSaveRegion(3, 3, 4, 5, saved);
  EXPECT_EQ(HeadlessText(3, 3, 4), "   C");
  EXPECT_EQ(HeadlessAttr(3, 4), 0);
  SetupRestoreRegion(3, 3, 4, 5, saved);
  EXPECT_EQ(HeadlessText(3, 4, 3), "ABC");
  EXPECT_EQ(HeadlessAttr(3, 4), 0x1E);
}

TEST_F(SetupScreen, BoxIsFilledInsideADoubleLine) {
  SetupPutText(11, 30, "XXXX", 23);
  SetupDrawBox(10, 20, 15, 60, 52);
  EXPECT_EQ(Char(10, 20), 201);
  EXPECT_EQ(Char(10, 60), 187);
  EXPECT_EQ(Char(15, 20), 200);
  EXPECT_EQ(Char(15, 60), 188);
  EXPECT_EQ(Char(10, 40), 205);
  EXPECT_EQ(Char(12, 20), 186);
  EXPECT_EQ(HeadlessText(11, 30, 4), "    ");
  EXPECT_EQ(HeadlessAttr(11, 30), 52);
}

TEST_F(SetupScreen, TextPastTheLastCellIsDropped) {
  // Columns 77 to 79 are the last three cells of the last row, so D, E and F have no cell to go
  // to.
  SetupPutText(24, 77, "ABCDEF", 23);
  EXPECT_EQ(HeadlessText(24, 77, 3), "ABC");
}

}  // namespace

// The presenter: what bytes reach the terminal for a full redraw, for one changed cell, for
// attribute changes and the cursor, on 16-colour, 8-colour, monochrome and non-Unicode terminals.
#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {

// The fixture holds one terminal description, one presenter state and one cell buffer for the
// length of a test, so each Present returns just the bytes that the changes since the previous
// call cost. Most tests throw away a first full draw, change a few cells and compare the next
// output byte for byte. The state remembers the attributes and cursor position left on the
// terminal, so the steps of a test depend on their order. The last two tests leave the fixture
// aside, for terminfo lookups and for capture through the platform layer.
class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caps = AnsiTerminalCaps(16);
    for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
      cells[i * 2] = ' ';
      cells[i * 2 + 1] = 0x07;
    }
  }
  // A cell is two bytes, character then attribute: row 10, column 5 starts at byte (10 * 80 + 5) *
  // 2 = 1610. Nothing checks the range, so row and col must lie on the screen.
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    cells[(row * kScreenCols + col) * 2] = ch;
    cells[(row * kScreenCols + col) * 2 + 1] = attr;
  }
  void PutText(int row, int col, const char* text, uint8_t attr) {
    for (; *text; ++text, ++col) Put(row, col, static_cast<uint8_t>(*text), attr);
  }
  std::string Present(int cursorRow = 0, int cursorCol = 0, bool visible = false) {
    std::string out;
    PresentScreen(caps, state, cells, cursorRow, cursorCol, visible, out);
    return out;
  }
  // A screen like the program's menus: a double-line frame, coloured text on blue.
  void DrawFrameScreen() {
    // Only the attributes change here; the characters stay the blanks that SetUp stored.
    for (int i = 0; i < kScreenRows * kScreenCols; ++i) cells[i * 2 + 1] = 0x1A;
    for (int c = 1; c < 79; ++c) {
      Put(0, c, 0xCD, 0x1A);
      Put(5, c, 0xCD, 0x1A);
      Put(21, c, 0xC4, 0x1A);
    }
    for (int r = 1; r < 21; ++r) {
      Put(r, 0, 0xBA, 0x1A);
      Put(r, 79, 0xBA, 0x1A);
    }
    Put(0, 0, 0xC9, 0x1A);
    Put(0, 79, 0xBB, 0x1A);
    PutText(1, 1, "TELVORAN Pager Programming Software", 0x1A);
    PutText(1, 41, "Select a function key", 0x1A);
    PutText(4, 1, "Main;", 0x1A);
    PutText(8, 10, "F3  Read Pager", 0x1F);
    PutText(22, 2, "F1      F2      F3", 0x1A);
  }
  TerminalCaps caps;
  PresenterState state;
  uint8_t cells[kScreenBytes];
};

TEST_F(PresenterTest, FirstPresentDrawsEverythingThenNothingWhileUnchanged) {
  std::string full = Present();
  // Searching backwards from position 0 can match only at the very start, so the result is 0 or
  // npos.
  EXPECT_EQ(full.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << "starts with reset and clear";
  // 25 rows of 80 cells at one byte or more each: the blanks are written out too, although the
  // screen was just cleared.
  EXPECT_GE(full.size(), 2000u);
  EXPECT_EQ(Present(), "");
}

TEST_F(PresenterTest, OneChangedCellIsOneMoveAndOneCharacter) {
  Present();
  Put(10, 5, 'X', 0x07);
  // The terminal counts from 1, so row 10, column 5 is addressed as 11;6.
  EXPECT_EQ(Present(), "\x1b[11;6HX");
  Put(10, 6, 'Y', 0x07);  // the cursor is already there
  EXPECT_EQ(Present(), "Y");
}

TEST_F(PresenterTest, AttributesAreSetOnlyWhenTheyChange) {
  Present();
  Put(3, 0, 'A', 0x1E);  // yellow on blue
  // The colour bits run in opposite order: in 1Eh the background 1 (blue) becomes 44, and the
  // foreground Eh, bright plus 6, becomes 90 + 3 = 93.
  EXPECT_EQ(Present(), "\x1b[4;1H\x1b[93m\x1b[44mA");
  Put(3, 1, 'B', 0x1E);
  EXPECT_EQ(Present(), "B");
  Put(3, 2, 'C', 0x9E);  // blink bit: shown as the plain background
  EXPECT_EQ(Present(), "C");
}

TEST_F(PresenterTest, ShortGapsAreWrittenOverInsteadOfMovedAcross) {
  Present();
  Put(10, 5, 'X', 0x07);
  Put(10, 7, 'Y', 0x07);
  // The unchanged blank at column 6 is sent again: one byte, where a cursor move takes at least
  // three.
  EXPECT_EQ(Present(), "\x1b[11;6HX Y");
  Put(10, 20, 'Z', 0x07);
  // Y left the cursor at column 8, so column 20 is 12 to the right.
  EXPECT_EQ(Present(), "\x1b[12CZ") << "moving right is shorter than addressing the cell";
  Put(11, 0, 'W', 0x07);
  EXPECT_EQ(Present(), "\x1b[12;1HW");
}

TEST_F(PresenterTest, HardwareCursorIsShownWhereTheProgramPutsIt) {
  Present();
  EXPECT_EQ(Present(12, 33, true), "\x1b[13;34H\x1b[?25h");
  EXPECT_EQ(Present(12, 33, true), "");
  EXPECT_EQ(Present(12, 33, false), "\x1b[?25l");
  // The cursor is already hidden from the call before, so there is nothing to send.
  EXPECT_EQ(Present(30, 0, true), "") << "off the screen counts as hidden";
}

TEST_F(PresenterTest, TypingInAFieldCostsFewBytes) {
  DrawFrameScreen();
  std::string full = Present(13, 35, true);
  EXPECT_LT(full.size(), 12u * 1024);
  Put(13, 35, 'A', 0x6F);
  std::string key = Present(13, 36, true);
  EXPECT_LT(key.size(), 64u);
  EXPECT_NE(key.find('A'), std::string::npos);
}

TEST_F(PresenterTest, BoxCharactersAreUtf8) {
  Present();
  Put(0, 0, 0xC9, 0x07);
  // C9h is the double-line upper left corner of code page 437, U+2554, which takes three bytes in
  // UTF-8.
  EXPECT_EQ(Present(), "\x1b[1;1H\xe2\x95\x94");
}

TEST_F(PresenterTest, WithoutUnicodeBoxesUseTheLineDrawingSet) {
  caps.utf8 = false;
  Present();
  Put(0, 0, 0xC9, 0x07);
  Put(0, 1, 'A', 0x07);
  Put(0, 2, 0x82, 0x07);  // e acute: plain e
  // ESC ( 0 selects the line-drawing set, where l is the upper left corner. ESC ( B must come back
  // before the text, or lower-case letters would show as line pieces.
  EXPECT_EQ(Present(), "\x1b[1;1H\x1b(0l\x1b(BAe");
}

TEST_F(PresenterTest, EightColourTerminalsShowBrightColoursInBold) {
  caps = AnsiTerminalCaps(8);
  Present();
  Put(1, 0, 'A', 0x1E);
  EXPECT_EQ(Present(), "\x1b[2;1H\x1b[1m\x1b[33m\x1b[44mA");
  Put(1, 1, 'B', 0x17);  // bold off needs a reset, then the colours again
  // The reset drops the background as well, so 44 is sent again although both cells are on blue.
  EXPECT_EQ(Present(), "\x1b[0m\x1b[37m\x1b[44mB");
}

TEST_F(PresenterTest, MonochromeShowsNormalReverseAndBold) {
  caps = AnsiTerminalCaps(0);
  EXPECT_EQ(ColorStyleOf(caps), ColorStyle::kMonochrome);
  Present();
  Put(2, 0, 'R', 0x70);
  EXPECT_EQ(Present(), "\x1b[3;1H\x1b[7mR");
  Put(2, 1, 'N', 0x07);
  EXPECT_EQ(Present(), "\x1b[0mN");
  Put(2, 2, 'B', 0x0F);
  EXPECT_EQ(Present(), "\x1b[1mB");
  Put(2, 3, 'H', 0x00);  // black on black stays invisible
  // The H is replaced by a blank, and the reset first ends the bold left by the B.
  EXPECT_EQ(Present(), "\x1b[0m ");
}

TEST_F(PresenterTest, TooSmallTerminalAsksToBeEnlargedThenRedrawsAll) {
  Present();
  state.rows = 24;
  state.cols = 70;
  // The size is set by hand here, so the test invalidates the state after each change to get a
  // fresh full draw.
  PresenterInvalidate(state);
  std::string ask = Present();
  EXPECT_NE(ask.find("VANTIC needs a terminal of at least 80 x 25;"), std::string::npos);
  EXPECT_NE(ask.find("this one is 70 x 24. Please enlarge it."), std::string::npos);
  Put(0, 0, 'X', 0x07);
  EXPECT_EQ(Present(), "") << "nothing is drawn while too small";
  state.rows = 25;
  state.cols = 80;
  PresenterInvalidate(state);
  std::string all = Present();
  EXPECT_GE(all.size(), 2000u);
  EXPECT_NE(all.find("\x1b[H\x1b[2J"), std::string::npos);
}

TEST_F(PresenterTest, LargerTerminalsShowTheScreenAtTheTopLeft) {
  state.rows = 50;
  state.cols = 132;
  Present();
  Put(24, 79, 'Z', 0x07);
  // Row 24, column 79 goes to 25;80, with no offset for centring on the larger window.
  EXPECT_EQ(Present(), "\x1b[25;80HZ");
}

TEST(TerminalCaps, TerminfoDescribesXterm) {
  TerminalCaps caps;
  if (!TerminalCapsFromTerminfo("xterm-256color", &caps)) GTEST_SKIP() << "no terminfo entry";
  EXPECT_EQ(ColorStyleOf(caps), ColorStyle::kSixteen);
  EXPECT_FALSE(caps.cup.empty());
  EXPECT_FALSE(TerminalCapsFromTerminfo("no-such-terminal-type", &caps));
  if (TerminalCapsFromTerminfo("vt100", &caps)) {
    EXPECT_EQ(caps.cup.find("$<"), std::string::npos) << "padding is for tputs, not the terminal";
    EXPECT_EQ(ColorStyleOf(caps), ColorStyle::kMonochrome);
  }
}

TEST(PresenterCapture, HeadlessScreensCanBeCapturedAndCounted) {
  HeadlessStart();
  // Bit 5 hides the cursor, which keeps cursor sequences out of the exact comparison below.
  BiosSetCursorShape(0x20, 0);
  PlatformCaptureTerminal(nullptr);
  uint64_t before = PlatformTerminalBytesWritten();
  PlatformPresent();
  std::string full = PlatformTakeCapturedOutput();
  EXPECT_GE(full.size(), 2000u);
  EXPECT_EQ(PlatformTerminalBytesWritten() - before, full.size());
  VideoMemory()[0] = 'Q';
  HeadlessPushKey('x');
  // The handler runs inside BiosReadKey and takes only what was written since the last take: the
  // one changed cell.
  HeadlessOnKey([](int) { EXPECT_EQ(PlatformTakeCapturedOutput(), "\x1b[1;1HQ"); });
  EXPECT_EQ(BiosReadKey(), 'x');  // waiting for a key presents first
  PlatformEndCapture();
}

}  // namespace

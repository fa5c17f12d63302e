// The text screen: the cell buffer and the BIOS video services over it.
#include "platform/video.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/cell_scripts.h"
#include "platform/speaker.h"

namespace {

// Row by row, character then attribute: row 1, column 2 starts at byte (80 + 2) * 2 = 164. The
// bytes are zero, not blanks, until something fills them.
uint8_t gCells[kScreenBytes];
int gMode = 3;
int gCursorRow = 0, gCursorCol = 0;
int gShapeStart = 6, gShapeEnd = 7;

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kNormalAttr = 0x07;
constexpr int kHiddenBit = 0x20;

// All four bounds are inclusive and unchecked, so callers must keep them on the screen.
void FillBlanks(int top, int left, int bottom, int right, uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      gCells[(r * kScreenCols + c) * 2] = kBlank;
      gCells[(r * kScreenCols + c) * 2 + 1] = attr;
    }
}

// One line up, a blank line in attribute 7 at the bottom.
void ScrollUp() {
  // Source and destination overlap, hence memmove: rows 1..24 move onto rows 0..23.
  std::memmove(gCells, gCells + kScreenCols * 2, (kScreenRows - 1) * kScreenCols * 2);
  ClearAllCellScripts();
  FillBlanks(kScreenRows - 1, 0, kScreenRows - 1, kScreenCols - 1, kNormalAttr);
}

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

uint8_t* VideoMemory() {
  return gCells;
}

int BiosGetVideoMode() {
  return gMode;
}

// Also homes the cursor and resets its shape, which makes a hidden cursor visible again.
void BiosSetVideoMode(int mode) {
  gMode = mode;
  FillBlanks(0, 0, kScreenRows - 1, kScreenCols - 1, kNormalAttr);
  ClearAllCellScripts();
  gCursorRow = gCursorCol = 0;
  gShapeStart = mode == 7 ? 11 : 6;
  gShapeEnd = mode == 7 ? 12 : 7;
}

// The position is stored as given; BiosTeletype clamps it when it writes.
void BiosSetCursorPos(int row, int col) {
  gCursorRow = row;
  gCursorCol = col;
}

void BiosGetCursorPos(int* row, int* col) {
  if (row) *row = gCursorRow;
  if (col) *col = gCursorCol;
}

void BiosSetCursorShape(int startLine, int endLine) {
  gShapeStart = startLine;
  gShapeEnd = endLine;
}

void BiosClearWindow(int top, int left, int bottom, int right, uint8_t attr) {
  top = Clamp(top, 0, kScreenRows - 1);
  bottom = Clamp(bottom, 0, kScreenRows - 1);
  left = Clamp(left, 0, kScreenCols - 1);
  right = Clamp(right, 0, kScreenCols - 1);
  // Clamping cannot put swapped bounds in order, so such a window clears nothing.
  if (top > bottom || left > right) return;
  FillBlanks(top, left, bottom, right, attr);
  ClearCellScripts(top, left, bottom, right);
}

void BiosTeletype(const char* text) {
  if (text == nullptr) return;
  int row = Clamp(gCursorRow, 0, kScreenRows - 1);
  int col = Clamp(gCursorCol, 0, kScreenCols - 1);
  // Leaves the column alone, so a line feed without a carriage return continues below in the same
  // column.
  auto newLine = [&] {
    if (++row >= kScreenRows) {
      ScrollUp();
      row = kScreenRows - 1;
    }
  };
  auto put = [&](uint8_t ch) {
    gCells[(row * kScreenCols + col) * 2] = ch;
    gCells[(row * kScreenCols + col) * 2 + 1] = kNormalAttr;
    // The wrap happens as soon as column 79 is written, so a character in the last cell of row 24
    // scrolls the screen at once.
    if (++col >= kScreenCols) {
      col = 0;
      newLine();
    }
  };
  for (const char* p = text; *p; ++p) {
    auto ch = static_cast<uint8_t>(*p);
    switch (ch) {
      case '\r':
        col = 0;
        break;
      case '\n':
        newLine();
        break;
      case '\a':
        PlatformBeep();
        break;
      case '\b':
        // Only moves the cursor: the character stays, and column 0 does not go back to the
        // previous row.
        if (col > 0) --col;
        break;
      case '\t':
        // Writes at least one blank: from column 8 it runs to 16, and from 78 it writes two, wraps
        // to column 0 and stops there.
        do put(' ');
        while (col % 8 != 0);
        break;
      default:
        put(ch);
        break;
    }
  }
  gCursorRow = row;
  gCursorCol = col;
}

void PlatformPresent() {
  TerminalPresent();
}

// Unlike BiosGetCursorPos, this needs all three pointers. Only the start line decides visibility:
// 6 shows the cursor, 26h hides it.
void VideoCursor(int* row, int* col, bool* visible) {
  *row = gCursorRow;
  *col = gCursorCol;
  *visible = (gShapeStart & kHiddenBit) == 0;
}

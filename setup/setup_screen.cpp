// The installer's screen and keyboard routines over the platform's video buffer and keyboard.
#include "setup/setup_screen.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

constexpr int kMonochromeMode = 7;
// Set by SetupStartScreen; until then the colour display's attributes are returned.
bool gMonochrome = false;

// An attribute holds the background in its high four bits and the foreground in its low four: 23
// is 1 * 16 + 7, white on blue, and 52 is 3 * 16 + 4, red on cyan.
constexpr uint8_t kNormal = 23;   // white on blue
constexpr uint8_t kFrame = 30;    // yellow on blue
constexpr uint8_t kEditing = 52;  // red on cyan
constexpr uint8_t kKeyLine = 71;  // white on red
constexpr uint8_t kMonoNormal = 7;
constexpr uint8_t kMonoHighlight = 112;

// Line-drawing codes of the PC character set. The foot pieces join a single bottom line to the
// double side lines.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kVertical = 186, kHorizontal = 205;
constexpr uint8_t kFootLeft = 211, kFootRight = 189, kFootLine = 196;
constexpr uint8_t kTeeLeft = 204, kTeeRight = 185, kTeeDown = 203, kTeeUp = 202;

constexpr int kDividerRow = 5;
constexpr int kDividerCol = 39;

// The byte offset of a cell, or -1 outside the buffer.
int CellOffset(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return -1;
  // Each cell takes two bytes, the character and then its attribute. With 80 columns, row 2,
  // column 5 is at (2 * 80 + 5) * 2 = 330.
  return (row * kScreenCols + col) * 2;
}

void WriteCell(int offset, uint8_t ch, uint8_t attr) {
  // The cell writes of this file pass through this test, so callers may hand on the -1 of
  // CellOffset unchecked. Testing offset + 1 makes sure the attribute byte fits too.
  if (offset < 0 || offset + 1 >= kScreenBytes) return;
  uint8_t* video = VideoMemory();
  video[offset] = ch;
  video[offset + 1] = attr;
}

void PutFrameChar(int row, int col, uint8_t ch) {
  // Codes above 127 may turn negative as char; SetupPutChar casts them back to the same byte.
  SetupPutChar(row, col, static_cast<char>(ch), SetupAttrFrame());
}

}  // namespace

void SetupStartScreen() {
  gMonochrome = BiosGetVideoMode() == kMonochromeMode;
}

bool SetupMonochrome() {
  return gMonochrome;
}

uint8_t SetupAttrNormal() {
  return gMonochrome ? kMonoNormal : kNormal;
}
uint8_t SetupAttrFrame() {
  return gMonochrome ? kMonoNormal : kFrame;
}
uint8_t SetupAttrEditing() {
  return gMonochrome ? kMonoHighlight : kEditing;
}
uint8_t SetupAttrKeyLine() {
  return gMonochrome ? kMonoHighlight : kKeyLine;
}
uint8_t SetupAttrPopup() {
  return gMonochrome ? kMonoNormal : kEditing;
}

void SetupPutText(int row, int col, const char* text, uint8_t attr) {
  if (text == nullptr || row < 0 || col < 0) return;
  // Column is not limited to the row, which is what makes long text run on: with 80 columns,
  // column 80 of row 1 gives the offset of row 2, column 0.
  int offset = (row * kScreenCols + col) * 2;
  for (const char* p = text; *p != '\0' && offset < kScreenBytes; ++p, offset += 2) {
    WriteCell(offset, static_cast<uint8_t>(*p), attr);
  }
}

void SetupPutChar(int row, int col, char ch, uint8_t attr) {
  WriteCell(CellOffset(row, col), static_cast<uint8_t>(ch), attr);
}

int SetupRegionBytes(int top, int left, int bottom, int right) {
  if (bottom < top || right < left) return -1;
  // Rows 10 to 11 and columns 20 to 29 need 10 * 2 * 2 = 40 bytes.
  return (right - left + 1) * (bottom - top + 1) * 2;
}

// The buffer must hold SetupRegionBytes of the same corners. Cells are stored row by row, and
// SetupRestoreRegion reads them back in that order, so it must be given the same rectangle.
void SetupSaveRegion(int top, int left, int bottom, int right, uint8_t* buffer) {
  if (buffer == nullptr) return;
  uint8_t* video = VideoMemory();
  int k = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col, k += 2) {
      int offset = CellOffset(row, col);
      // A cell off the screen still takes its two bytes, which keeps k in step with the restore.
      // Each cell is read before it is blanked.
      buffer[k] = offset >= 0 ? video[offset] : ' ';
      buffer[k + 1] = offset >= 0 ? video[offset + 1] : 0;
      WriteCell(offset, ' ', 0);
    }
  }
}

void SetupRestoreRegion(int top, int left, int bottom, int right, const uint8_t* buffer) {
  if (buffer == nullptr) return;
  int k = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col, k += 2) {
      WriteCell(CellOffset(row, col), buffer[k], buffer[k + 1]);
    }
  }
}

void SetupDrawBox(int top, int left, int bottom, int right, uint8_t attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      const bool edgeRow = row == top || row == bottom;
      const bool edgeCol = col == left || col == right;
      uint8_t ch = ' ';
      if (edgeRow && edgeCol) {
        ch = row == top ? (col == left ? kTopLeft : kTopRight)
                        : (col == left ? kBottomLeft : kBottomRight);
      } else if (edgeRow) {
        ch = kHorizontal;
      } else if (edgeCol) {
        ch = kVertical;
      }
      SetupPutChar(row, col, static_cast<char>(ch), attr);
    }
  }
}

void SetupClearWindow(int top, int left, int bottom, int right, uint8_t attr) {
  BiosClearWindow(top, left, bottom, right, attr);
}

void SetupDrawFramedScreen() {
  const int last = kScreenCols - 1;
  const int foot = kScreenRows - 1;
  SetupClearWindow(0, 0, foot, last, SetupAttrNormal());
  // The plain lines come first; the corners and junctions below then overwrite the cells where
  // lines meet.
  for (int col = 1; col < last; ++col) {
    PutFrameChar(0, col, kHorizontal);
    PutFrameChar(kDividerRow, col, kHorizontal);
    PutFrameChar(foot, col, kFootLine);
  }
  for (int row = 1; row < foot; ++row) {
    PutFrameChar(row, 0, kVertical);
    PutFrameChar(row, last, kVertical);
  }
  // Splits the band above the divider row in two: the program's name stands on the left, and the
  // form's hint at column 41 on the right.
  for (int row = 1; row < kDividerRow; ++row) PutFrameChar(row, kDividerCol, kVertical);
  PutFrameChar(0, 0, kTopLeft);
  PutFrameChar(0, last, kTopRight);
  PutFrameChar(0, kDividerCol, kTeeDown);
  PutFrameChar(kDividerRow, 0, kTeeLeft);
  PutFrameChar(kDividerRow, last, kTeeRight);
  PutFrameChar(kDividerRow, kDividerCol, kTeeUp);
  PutFrameChar(foot, 0, kFootLeft);
  PutFrameChar(foot, last, kFootRight);
  SetupPutText(1, 1, "TELVORAN Pager Programming Software", SetupAttrNormal());
  SetupPutText(2, 1, "TessaralineTM Q7 Setup Program", SetupAttrNormal());
}

void SetupGetCursorPos(int* row, int* col) {
  BiosGetCursorPos(row, col);
}

void SetupSetCursorPos(int row, int col) {
  BiosSetCursorPos(row, col);
}

void SetupShowCursor(bool visible) {
  // An underline cursor, or start scan line 20h, which hides it.
  if (!visible) {
    BiosSetCursorShape(0x20, 0);
  } else if (gMonochrome) {
    // The underline sits at the bottom of the character cell, which is taller on a monochrome
    // display than the 8 scan lines assumed for colour.
    BiosSetCursorShape(11, 12);
  } else {
    BiosSetCursorShape(6, 7);
  }
}

int SetupGetKey() {
  return BiosReadKey();
}

void SetupBell() {
  PlatformBeep();
}

void SetupClearConsole() {
  constexpr uint8_t kConsoleAttr = 7;  // what DOS writes its output in
  SetupClearWindow(0, 0, kScreenRows - 1, kScreenCols - 1, kConsoleAttr);
  // Console output goes to the cursor's position, so clearing alone would not bring it to the top.
  SetupSetCursorPos(0, 0);
}

void SetupPrint(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Longer output is cut at 511 characters, and the text is terminated either way.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // DOS writes a line end as CR LF.
  std::string console;
  for (const char* p = text; *p != '\0'; ++p) {
    // The BIOS moves straight down on a line feed; without the carriage return the next line would
    // start in the column where this one ended.
    if (*p == '\n') console += '\r';
    console += *p;
  }
  BiosTeletype(console.c_str());
}

// The display test pattern dialog: how many bytes, the grid of up to 120 pattern bytes, and
// their sending.
#include <cstring>

#include "link/transactions.h"
#include "service/test_mode.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

uint8_t DisplayPatternBuffer[kDisplayPatternBytes];

namespace {

constexpr int kTop = 11, kLeft = 27, kBottom = 20, kRight = 76;
constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";

constexpr const char* kInstructions[] = {
    "Enter number of bytes (Hex) to be downloaded.",
    "To EXIT display test pattern, enter 00.",
    "Number of bytes must be multiple of 120 (78H)",
    "Example: 01,02,03,04,05,06,07,08,0A,0C,0F,11,",
    "14,18,1E,28,3C,78.",
};
constexpr int kInstructionRow = 13;
constexpr int kTextCol = 30;

// The grid: eight rows of fifteen cells from row 12, three columns a cell.
constexpr int kGridRow = 12;
constexpr int kGridRows = 8;
constexpr int kCellsPerRow = 15;

int CellRow(int cell) {
  return (cell - 1) / kCellsPerRow + kGridRow;
}
int CellCol(int cell) {
  return ((cell - 1) % kCellsPerRow) * 3 + kTextCol;
}

// Two hexadecimal digits as typed; a missing digit reads as 0.
uint8_t HexByte(const char* digits) {
  const int high = HexDigitValue(digits[0]);
  const int low = digits[0] != '\0' ? HexDigitValue(digits[1]) : 0;
  return static_cast<uint8_t>(high * 16 + low);
}

// The count field; Esc leaves the count at 0, which ends the display test.
void EditCount() {
  char count[3] = "  ";
  const int key = EditText(17, 57, count, kHexDigits, 2, true, true, true);
  if (key != kKeyEsc) DisplayPatternBuffer[0] = HexByte(count);
}

// Every cell of the grid can be edited whatever the count; only the counted bytes are sent.
void EditGrid() {
  for (int row = 0; row < kGridRows; ++row) {
    PutText(kGridRow + row, kTextCol, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ",
            AttrPopupText());
  }
  int cell = 1;
  for (;;) {
    uint8_t& byte = DisplayPatternBuffer[cell];
    char digits[3] = {NibbleToHex(byte >> 4), NibbleToHex(byte & 0x0F), '\0'};
    const int key = EditText(CellRow(cell), CellCol(cell), digits, kHexDigits, 2, true, true, true);
    if (key != kKeyEsc) byte = HexByte(digits);
    switch (key) {
      case kKeyTab:
      case kKeyEnter:
      case kKeyDown:
        cell = cell == kDisplayPatternCells ? 1 : cell + 1;
        break;
      case kKeyShiftTab:
      case kKeyUp:
        cell = cell == 1 ? kDisplayPatternCells : cell - 1;
        break;
      case kKeyHome:
        cell = 1;
        break;
      case kKeyEnd:
        cell = kDisplayPatternCells;
        break;
      case kKeyEsc:
      case kKeyF3:
      case kKeyF10:
        return;
      default:
        break;
    }
  }
}

}  // namespace

int DisplayPatternDialog() {
  SetCursorShape(kCursorNormal);
  memset(DisplayPatternBuffer, 0, sizeof DisplayPatternBuffer);
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) {
    // Without the dialog the test cannot go on: the count 00 (the zeroed buffer) ends it in the
    // pager too, which would otherwise take the next test command as a count.
    ShowMessage(kMsgOutOfMemory);
    SetCursorShape(kCursorHidden);
    SendDisplayPattern(DisplayPatternBuffer);
    return 1;
  }
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  const uint8_t attr = AttrPopupText();
  DrawBox(kTop, kLeft, kBottom, kRight, attr);
  for (int line = 0; line < 5; ++line) {
    PutText(kInstructionRow + line, kTextCol, kInstructions[line], attr);
  }
  EditCount();
  const int n = static_cast<int8_t>(DisplayPatternBuffer[0]);
  int result = 0;
  if (n >= 0 && n <= kDisplayPatternCells) {
    if (n == 0) {
      result = 1;  // the count 00 alone ends the pager's display test
    } else {
      EditGrid();
    }
    DisplayPatternBuffer[n + 1] = 0;
    SendDisplayPattern(DisplayPatternBuffer);
  }
  SetCursorShape(kCursorHidden);
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
  return result;
}

// Cell output straight into the video buffer, regions, boxes, frames and attribute roles.
#include "ui/screen.h"

#include <cstring>

#include "platform/cell_scripts.h"
#include "platform/video.h"
#include "ui/ui_state.h"

namespace {

// A cell takes two bytes, the character first and its attribute after it.
constexpr int kRowBytes = kScreenCols * 2;

// The byte offset of a cell, or -1 when the cell lies outside the buffer.
int CellOffset(int row, int col) {
  // Only the buffer as a whole is checked, not the column: col equal to kScreenCols names the
  // first cell of the next row, so callers clip columns themselves.
  int offset = row * kRowBytes + col * 2;
  if (offset < 0 || offset + 1 >= kScreenBytes) return -1;
  return offset;
}

void WriteCell(int offset, uint8_t ch, uint8_t attr) {
  // The range is tested again here so that callers can pass on the -1 of CellOffset, and because
  // PutText works out its offsets itself.
  if (offset < 0 || offset + 1 >= kScreenBytes) return;
  uint8_t* video = VideoMemory();
  video[offset] = ch;
  video[offset + 1] = attr;
}

// Goes by the mode recorded in Ui, so that has to be set before attributes or cursor shapes are
// chosen.
bool Monochrome() {
  return Ui.videoMode == kMonochromeMode;
}

// The background goes in the high four bits and the foreground in the low four: 1 and 14 give
// 0x1E. The masks keep a larger value from spilling into the other half.
uint8_t Compose(int back, int fore) {
  return static_cast<uint8_t>(((back & 0x0F) << 4) | (fore & 0x0F));
}

// Roles that keep attribute 7 on a monochrome display.
uint8_t PlainRole(int back, int fore) {
  return Monochrome() ? 0x07 : Compose(back, fore);
}
// Roles shown in reverse video on a monochrome display.
uint8_t ReverseRole(int back, int fore) {
  return Monochrome() ? 0x70 : Compose(back, fore);
}

// Code page 437 line-drawing characters; this set makes the double-line box.
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kVertical = 0xBA, kHorizontal = 0xCD, kThinHorizontal = 0xC4;
// The two foot corners join a double vertical to the thin horizontal line.
constexpr uint8_t kFootLeft = 0xD3, kFootRight = 0xBD, kTeeLeft = 0xCC, kTeeRight = 0xB9;
constexpr uint8_t kTeeDown = 0xCB, kTeeUp = 0xCA;

// The frame shared by both screen layouts: the title box divider at row `divider`, the foot
// line at row `foot`.
void DrawFrame(int divider, int foot) {
  // The whole screen is cleared, so callers draw their titles and key legends after this call.
  ClearWindow(0, 0, 24, 79, AttrNormal());
  uint8_t a = AttrFrame();
  auto put = [&](int row, int col, uint8_t c) { PutChar(row, col, static_cast<char>(c), a); };
  put(0, 0, kTopLeft);
  put(0, 79, kTopRight);
  put(foot, 0, kFootLeft);
  put(foot, 79, kFootRight);
  put(divider, 0, kTeeLeft);
  put(divider, 79, kTeeRight);
  // The tees at column 39 hold the vertical that splits the title box into two halves. Below the
  // divider there is no middle line.
  put(0, 39, kTeeDown);
  put(divider, 39, kTeeUp);
  for (int row = 1; row < divider; ++row) {
    put(row, 0, kVertical);
    put(row, 39, kVertical);
    put(row, 79, kVertical);
  }
  for (int row = divider + 1; row < foot; ++row) {
    put(row, 0, kVertical);
    put(row, 79, kVertical);
  }
  for (int col = 1; col <= 78; ++col) {
    // Column 39 is skipped to keep the tees drawn above. The foot line has none and runs straight
    // through.
    if (col != 39) {
      put(0, col, kHorizontal);
      put(divider, col, kHorizontal);
    }
    put(foot, col, kThinHorizontal);
  }
}

}  // namespace

int GetVideoMode() {
  return BiosGetVideoMode();
}
void SetVideoMode(int mode) {
  BiosSetVideoMode(mode);
}
void SetCursorPos(int row, int col) {
  BiosSetCursorPos(row, col);
}
void GetCursorPos(int* row, int* col) {
  BiosGetCursorPos(row, col);
}

void SetCursorShape(int shape) {
  if (shape == kCursorHidden) {
    // Bit 5 of the start line (0x20) switches the text cursor off.
    BiosSetCursorShape(0x20, 0);
  } else if (Monochrome()) {
    // Monochrome text has taller character cells, so the underline cursor sits on lower scan lines
    // than the 6 and 7 used for colour.
    BiosSetCursorShape(11, 12);
  } else {
    BiosSetCursorShape(6, 7);
  }
}

void PutText(int row, int col, const char* text, uint8_t attr) {
  if (text == nullptr) return;
  // Text may start before the buffer: "ABCD" at row 0, column -2 loses "AB" in WriteCell and shows
  // "CD" from column 0. Text that passes the right edge continues on the next row.
  int offset = row * kRowBytes + col * 2;
  for (const char* p = text; *p != '\0'; ++p, offset += 2) {
    if (offset >= kScreenBytes) break;
    WriteCell(offset, static_cast<uint8_t>(*p), attr);
  }
}

void PutNormal(int row, int col, const char* text) {
  PutText(row, col, text, AttrNormal());
}

void PutChar(int row, int col, char ch, uint8_t attr) {
  int offset = CellOffset(row, col);
  WriteCell(offset, static_cast<uint8_t>(ch), attr);
}

void MarkTextScript(int row, int col, int count, int script) {
  // Values outside the range become kTextPc before the cast. The test relies on kTextPc being the
  // lowest script number and kTextLatinCyrillic the highest.
  if (script < kTextPc || script > kTextLatinCyrillic) script = kTextPc;
  MarkCellScript(row, col, count, static_cast<CellScript>(script));
}

char ReadCell(int row, int col, uint8_t* attr) {
  // Reading a cell also moves the cursor to it and leaves it there, so RecolorRegion moves the
  // cursor too. A cell outside the buffer reads as a blank with attribute 0.
  BiosSetCursorPos(row, col);
  int offset = CellOffset(row, col);
  if (offset < 0) {
    if (attr != nullptr) *attr = 0;
    return ' ';
  }
  const uint8_t* video = VideoMemory();
  if (attr != nullptr) *attr = video[offset + 1];
  return static_cast<char>(video[offset]);
}

void RecolorRegion(int top, int left, int bottom, int right, uint8_t attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      uint8_t old = 0;
      char ch = ReadCell(row, col, &old);
      PutChar(row, col, ch, attr);
    }
  }
}

int RegionBytes(int top, int left, int bottom, int right) {
  // AllocateBlock turns this -1 into nullptr, so an inverted region ends as a failed allocation.
  if (bottom < top || right < left) return -1;
  return (bottom - top + 1) * (right - left + 1) * 2;
}

// The buffer needs RegionBytes of the same bounds. Besides copying, this blanks each cell with
// attribute 0, so the region is dark until something is drawn there.
void SaveRegion(int top, int left, int bottom, int right, uint8_t* buffer) {
  if (buffer == nullptr) return;
  uint8_t* video = VideoMemory();
  int k = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      int offset = CellOffset(row, col);
      if (offset >= 0) {
        buffer[k] = video[offset];
        buffer[k + 1] = video[offset + 1];
        video[offset] = ' ';
        video[offset + 1] = 0;
      } else {
        // Cells outside the buffer still take their two bytes, which keeps the later cells in step
        // with RestoreRegion.
        buffer[k] = ' ';
        buffer[k + 1] = 0;
      }
      k += 2;
    }
  }
}

// Reads the cells row by row in the order SaveRegion stored them, so the bounds must be the same.
// Cells outside the buffer are dropped by WriteCell.
void RestoreRegion(int top, int left, int bottom, int right, const uint8_t* buffer) {
  if (buffer == nullptr) return;
  int k = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      WriteCell(CellOffset(row, col), buffer[k], buffer[k + 1]);
      k += 2;
    }
  }
}

void DrawBox(int top, int left, int bottom, int right, uint8_t attr) {
  for (int row = top + 1; row < bottom; ++row) {
    PutChar(row, left, static_cast<char>(kVertical), attr);
    // The inside is filled with blanks, so text goes in after the box.
    for (int col = left + 1; col < right; ++col) PutChar(row, col, ' ', attr);
    PutChar(row, right, static_cast<char>(kVertical), attr);
  }
  for (int col = left + 1; col < right; ++col) {
    PutChar(top, col, static_cast<char>(kHorizontal), attr);
    PutChar(bottom, col, static_cast<char>(kHorizontal), attr);
  }
  PutChar(top, left, static_cast<char>(kTopLeft), attr);
  PutChar(top, right, static_cast<char>(kTopRight), attr);
  PutChar(bottom, left, static_cast<char>(kBottomLeft), attr);
  PutChar(bottom, right, static_cast<char>(kBottomRight), attr);
}

void ClearWindow(int top, int left, int bottom, int right, uint8_t attr) {
  BiosClearWindow(top, left, bottom, right, attr);
}

void DrawMainFrame() {
  // Row 5 closes the title box and row 21 the body, which leaves rows 22 and 23 for the key
  // legend.
  DrawFrame(5, 21);
  uint8_t title = AttrTitle();
  PutText(1, 1, kProgramTitle, title);
  char product[26];
  memset(product, ' ', 25);
  product[25] = '\0';
  // Copied without its terminator, so the blanks behind it stay and the text is 25 characters
  // wide. The name must not be longer than that.
  memcpy(product, kProductName, strlen(kProductName));
  PutText(2, 1, product, title);
  struct Legend {
    int col;
    const char* text;
  };
  static constexpr Legend kLegend[] = {{2, "F1"},  {10, "F2"}, {18, "F3"}, {26, "F4"}, {34, "F5"},
                                       {42, "F6"}, {51, "F7"}, {60, "F8"}, {67, "F9"}, {75, "F10"}};
  for (const Legend& key : kLegend) PutText(22, key.col, key.text, title);
  PutText(23, 1, "HELP", title);
  PutText(23, 75, "EXIT", title);
}

void DrawTallFrame() {
  // The body here has rows 5 to 22, 18 against the 15 of the main frame, with the legend squeezed
  // into row 24.
  DrawFrame(4, 23);
  uint8_t title = AttrTitle();
  PutText(24, 2, "F1", title);
  PutText(24, 5, "- HELP", title);
  PutText(24, 67, "F10", title);
  PutText(24, 71, "- EXIT", title);
}

// The roles read Ui on each call, so a new colour scheme affects what is drawn next, not the cells
// already on the screen.
uint8_t AttrNormal() {
  return PlainRole(Ui.colors.background, Ui.colors.text);
}
uint8_t AttrFrame() {
  return PlainRole(Ui.colors.background, Ui.colors.outline);
}
uint8_t AttrTitle() {
  return PlainRole(Ui.colors.background, Ui.colors.heading);
}
uint8_t AttrBreadcrumb() {
  return PlainRole(Ui.colors.background, Ui.colors.status);
}
uint8_t AttrHint() {
  return PlainRole(Ui.colors.background, Ui.colors.help);
}
uint8_t AttrAlert() {
  return PlainRole(Ui.colors.background, Ui.colors.warning);
}
uint8_t AttrEditing() {
  return ReverseRole(Ui.colors.popup, Ui.colors.highlight);
}
uint8_t AttrMessageBox() {
  return ReverseRole(Ui.colors.popup, Ui.colors.warning);
}
uint8_t AttrAlarmBox() {
  return PlainRole(Ui.colors.popup, Ui.colors.warning);
}
uint8_t AttrFlash() {
  return PlainRole(Ui.colors.popup, Ui.colors.highlight);
}
uint8_t AttrCaption() {
  return ReverseRole(Ui.colors.popup, Ui.colors.spare);
}
uint8_t AttrPopupValue() {
  return ReverseRole(Ui.colors.popup, Ui.colors.text);
}
uint8_t AttrPopupText() {
  return PlainRole(Ui.colors.popup, Ui.colors.text);
}
uint8_t AttrListValue() {
  return ReverseRole(Ui.colors.background, Ui.colors.text);
}
// On a monochrome display fore is ignored and the result is 0x07.
uint8_t AttrOnBackground(int fore) {
  return PlainRole(Ui.colors.background, fore);
}

void SetDefaultColors() {
  if (Monochrome()) {
    ColorScheme mono;
    // Equal text and background colours do not hide text here, because the roles return 0x07 or
    // 0x70 on a monochrome display without using the scheme.
    mono.text = mono.heading = mono.warning = mono.status = mono.spare = 7;
    mono.highlight = mono.help = mono.outline = mono.background = mono.popup = 7;
    Ui.colors = mono;
  } else {
    Ui.colors = ColorScheme{};
  }
}

// "Invalid Key" and the version flash on the status cell.
#include "ui/feedback.h"

#include <cstring>

#include "platform/speaker.h"
#include "ui/memory.h"
#include "ui/screen.h"
#include "ui/timers.h"
#include "ui/ui_state.h"

void Beep() {
  PlatformBeep();
}

// The cells are blanked, not restored: what stood under the text is lost.
void FlashAlert(int row, int col, const char* text, float hundredths) {
  const uint8_t attr = AttrAlert();
  PutText(row, col, text, attr);
  Beep();
  DelayHundredths(hundredths);
  for (int k = 0; text[k] != '\0'; ++k) PutChar(row, col + k, ' ', attr);
}

// Ui.statusRow holds for one message: a caller that wants another row sets it before each call,
// since it goes back to row 4 here.
void InvalidKey() {
  FlashAlert(Ui.statusRow, kStatusCol, "Invalid Key", 20);
  Ui.statusRow = kDefaultStatusRow;
}

namespace {

// Text over the status cell for a while, then the cell as it was.
void OverStatusCell(const char* text, uint8_t attr, float hundredths) {
  int row = Ui.statusRow;
  // Inclusive last column: the nine characters of "R02.00.00" end at 41 + 9 - 1 = 49.
  int last = kStatusCol + static_cast<int>(strlen(text)) - 1;
  uint8_t* saved = AllocateBlock(RegionBytes(row, kStatusCol, row, last));
  // Without memory for the saved cells the text and its delay are skipped, but the status row is
  // still reset below.
  if (saved != nullptr) {
    SaveRegion(row, kStatusCol, row, last, saved);
    PutText(row, kStatusCol, text, attr);
    DelayHundredths(hundredths);
    RestoreRegion(row, kStatusCol, row, last, saved);
    FreeBlock(saved);
  }
  Ui.statusRow = kDefaultStatusRow;
}

}  // namespace

void ShowVersionFlash() {
  OverStatusCell(kProgramVersion, AttrFlash(), 100);
}

// The beep comes first, so it sounds even when the text cannot be shown.
void FlashStatus(const char* text, float hundredths) {
  Beep();
  OverStatusCell(text, AttrAlert(), hundredths);
}

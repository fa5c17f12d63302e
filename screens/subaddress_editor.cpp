// The subaddress editor: the slots of one source's list in a box over the model features
// screen, with the room left and used on the header rows.
#include "screens/subaddress_editor.h"

#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "screens/editor_frame.h"
#include "screens/screen_settings.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Edits one source's list of two-character subaddresses in a pop-up grid, and reads or sets the
// same list as plain text. SubaddressEditor passes a copy of one slot at a time to
// SubaddressSlotEditor, writes the result back, and lets the key that ended the slot choose the
// next step. The characters thus change in the shared configuration during the edit, while the
// stored count stays at its starting value until the end. Setting from text checks the whole text
// before it changes the list.
constexpr int kTop = 5, kLeft = 4, kBottom = 22, kRight = 75;
constexpr int kFullCapacity = 128;  // the most entries the pager takes in all
constexpr int kFewSlots = 8;        // fewer slots than a column of the grid: warn
constexpr int kGridRow = 10;
constexpr int kGroupWidth = 17;
constexpr char kEmpty = static_cast<char>(kSubaddressEmpty);
constexpr char kDelete = 0x7F;

// The slot characters of list position k (1..32).
char* SlotChars(int source, int slot) {
  // Slots lie three bytes apart, starting at s[1]: slot 2 is at s[4] and slot 32 at s[94]. Callers
  // here use two bytes from that point and leave the third alone.
  return Shared.config.SourceSubaddresses[source].s + 3 * slot - 2;
}

int SlotRow(int slot) {
  return kGridRow + (slot - 1) % 8;
}
int SlotCol(int slot) {
  // Slots run down eight rows, then on to the next group: slot 11 is at row 10 + 10 % 8 = 12,
  // column 18 + 17 = 35.
  return 18 + kGroupWidth * ((slot - 1) / 8);
}

void PutNumber(int row, int col, int value, uint8_t attr) {
  char text[16];
  // The fixed width of three lets a shorter number wipe out a longer one, as when 100 drops to 99.
  snprintf(text, sizeof text, "%3d", value);
  PutText(row, col, text, attr);
}

void DrawCounters(int available, int used) {
  PutNumber(1, 25, available, AttrPopupText());
  PutNumber(2, 20, used, AttrPopupText());
}

void DrawBoxAndCaptions(int available, int used) {
  const uint8_t box = AttrPopupText();
  DrawBox(kTop, kLeft, kBottom, kRight, box);
  PutText(1, 1, "Available SubAddresses:        ", box);
  PutText(2, 1, "SubAddresses Used:             ", box);
  DrawCounters(available, used);
  PutText(6, 26, "SuperMaildrop SubAddresses", box);
  char line[71];
  memset(line, '-', 70);
  line[70] = '\0';
  PutText(8, 5, line, box);
  PutText(19, 5, line, box);
  const uint8_t caption = AttrCaption();
  PutText(20, 11, "BACKSP", caption);
  PutText(21, 7, "Delete SubAddr", caption);
  PutChar(20, 25, 0x18, caption);  // up arrow
  PutText(21, 25, "Up", caption);
  PutChar(20, 33, 0x19, caption);  // down arrow
  PutText(21, 32, "Down", caption);
  PutText(20, 43, "ESC", caption);
  PutText(21, 42, "Abort", caption);
  PutText(20, 54, "F6", caption);
  PutText(21, 51, "Clear All", caption);
  PutText(20, 65, "F10", caption);
  PutText(21, 65, "Done", caption);
}

void DrawGridLabels(int slots) {
  for (int k = 1; k <= slots; ++k) {
    const int group = (k - 1) / 8;
    char number[4];
    snprintf(number, sizeof number, "%d", k);
    PutText(SlotRow(k), 8 + kGroupWidth * group, "SubAddr", AttrPopupText());
    PutText(SlotRow(k), 15 + kGroupWidth * group, number, AttrPopupText());
    PutText(SlotRow(k), 17 + kGroupWidth * group, ":", AttrPopupText());
  }
}

void DrawSlotValues(int source, int slots) {
  for (int k = 1; k <= slots; ++k) {
    DrawSubaddressSlot(SlotRow(k), SlotCol(k), SlotChars(source, k), AttrPopupValue());
  }
}

// The warning for a source left with fewer slots than a column of the grid.
void WarnFewSlots(int used, int capacity) {
  if (used >= capacity) {
    ShowMessage(kMsgSubaddressMaximum);
  } else {
    // A capacity below the full 128 means that memory sets the limit, so the message speaks of
    // memory.
    ShowMessage(capacity == kFullCapacity ? kMsgSubaddressesNearlyUsed : kMsgSubaddressMemoryLow);
  }
}

// Shows one character of a slot in its two cells; first is the slot's first character.
void DrawSlotChar(int row, int col, char ch, bool first, uint8_t attr) {
  char cells[3] = {' ', ' ', '\0'};
  if (ch == ' ') {
    cells[0] = 'S';
    cells[1] = 'P';
  } else if (ch == kDelete) {
    cells[0] = 'D';
    cells[1] = 'L';
  } else if (ch != kEmpty) {
    // A plain first character goes in the right cell and a second one in the left, so the pair
    // stands together: "2!" shows as " 2! ". SP and DL need both cells, so "A" and a blank show as
    // " ASP".
    cells[first ? 1 : 0] = ch;
  }
  PutText(row, col, cells, attr);
}

// The slots the editor offers the source: its own and the room left, 32 at most (none when
// there is no room).
int OfferedSlots(int source) {
  const int available = SubaddressCapacity() - UsedSubaddresses();
  const int own = Shared.config.SourceSubaddressCount[source];
  // With 10 slots of its own and room for 5 more, a source is offered 15; with 30 and 20 the limit
  // of 32 applies. When the total is already over capacity, it keeps its own slots but gets no
  // more.
  const int slots = available < 0 ? own : own + available;
  return slots > kSubaddressSlots ? kSubaddressSlots : slots;
}

// A character the slot editor takes.
bool SlotCharacter(int ch) {
  // Takes an int so that key codes too large for a char are compared whole. DEL (7Fh) is itself a
  // valid character.
  return ch >= ' ' && ch <= kDelete;
}

}  // namespace

void SubaddressListText(int source, char* text, int size) {
  int n = 0;
  const int count = Shared.config.SourceSubaddressCount[source];
  // The size test keeps a byte for the terminator: all 32 slots need 65 bytes, and with 64 the
  // text ends after slot 31. As the terminator is always written, size must be at least 1.
  for (int k = 1; k <= count && k <= kSubaddressSlots && n + 2 < size; ++k) {
    text[n++] = SlotChars(source, k)[0];
    text[n++] = SlotChars(source, k)[1];
  }
  text[n] = '\0';
}

int SetSubaddressListText(int source, const char* text) {
  PagerConfig& c = Shared.config;
  const int n = static_cast<int>(strlen(text));
  // Two characters make a slot, so an odd length is refused. An empty text passes and clears the
  // list.
  if (n % 2 != 0 || n / 2 > OfferedSlots(source)) return kSettingNotAllowed;
  for (int i = 0; i < n; ++i) {
    if (!SlotCharacter(static_cast<unsigned char>(text[i]))) return kSettingNotAllowed;
  }
  // Cleared first, so that a shorter list leaves no old slots behind it.
  ClearSubaddressList(c.SourceSubaddresses[source]);
  for (int k = 1; k <= n / 2; ++k) memcpy(SlotChars(source, k), text + 2 * (k - 1), 2);
  c.SourceSubaddressCount[source] = static_cast<int16_t>(FilledSlots(source, n / 2));
  return 0;
}

void DrawSubaddressSlot(int row, int col, const char slot[2], uint8_t attr) {
  DrawSlotChar(row, col, slot[0], true, attr);
  DrawSlotChar(row, col + 2, slot[1], false, attr);
}

int SubaddressSlotEditor(int row, int col, char slot[2]) {
  SetCursorShape(kCursorNormal);
  DrawSubaddressSlot(row, col, slot, AttrEditing());
  int at = 0;  // 0: the first character, 1: the second
  int key;
  for (;;) {
    // The cursor stands on one of the two middle cells, where plain characters are drawn.
    SetCursorPos(row, col + 1 + at);
    key = GetKey();
    // Del enters the DEL character rather than ending the slot, so it is taken before the test for
    // extended keys below.
    if (SlotCharacter(key) || key == kKeyDel) {
      slot[at] = key == kKeyDel ? kDelete : static_cast<char>(key);
      DrawSubaddressSlot(row, col, slot, AttrEditing());
      // The cursor then stays on the second character, so further typing replaces that one.
      at = 1;
      continue;
    }
    if (key == kKeyBackspace) {
      slot[0] = slot[1] = kEmpty;
      DrawSubaddressSlot(row, col, slot, AttrEditing());
      at = 0;
      continue;
    }
    // Left on the first character, like Right on the second, is not used up here: it ends the
    // slot, and the caller moves to a neighbour.
    if (key == kKeyLeft && at == 1) {
      at = 0;
      continue;
    }
    if (key == kKeyRight && at == 0) {
      at = 1;
      continue;
    }
    if (key == kKeyTab || key == kKeyEnter || key == kKeyEsc || key >= kFirstExtendedKey) break;
    Beep();  // control characters and bytes of 80h and up
  }
  // A slot is either full or empty: a lone character is dropped, whichever key ended the edit.
  if (slot[0] == kEmpty || slot[1] == kEmpty) slot[0] = slot[1] = kEmpty;
  DrawSubaddressSlot(row, col, slot, AttrNormal());
  SetCursorShape(kCursorHidden);
  return key;
}

void SubaddressEditor(int source) {
  PagerConfig& c = Shared.config;
  const int capacity = SubaddressCapacity();
  const int used = UsedSubaddresses();
  const int available = capacity - used;

  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  // Must come before the box is drawn. The region covers rows 5 to 22, so the counters and hints
  // on rows 1 and 2 are not put back by RestoreRegion.
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  DrawBoxAndCaptions(available, used);

  int slots;
  if (available < 0) {
    ShowMessage(kMsgSubaddressOverlap);
    slots = c.SourceSubaddressCount[source];
  } else {
    // The same rule as in OfferedSlots; change both together, or the editor and
    // SetSubaddressListText will accept lists of different lengths.
    slots = c.SourceSubaddressCount[source] + available;
  }
  if (slots > kSubaddressSlots) slots = kSubaddressSlots;

  if (slots <= 0) {
    ShowMessage(capacity == kFullCapacity ? kMsgSubaddressMaximum : kMsgSubaddressMemoryOut);
  } else {
    DrawGridLabels(slots);
    if (slots < kFewSlots) WarnFewSlots(used, capacity);
    DrawSlotValues(source, slots);
    PutText(1, 41, "Enter ASCII - Valid Range: SP - DEL", AttrHint());
    PutText(2, 41, "     Example - 2!                  ", AttrHint());
    // Taken before the first edit, so that Esc can undo everything, a Clear All with F6 included.
    const FixedText<kSubaddressListWidth> kept = c.SourceSubaddresses[source];

    int k = 1;
    for (;;) {
      char slot[2];
      memcpy(slot, SlotChars(source, k), 2);
      const int key = SubaddressSlotEditor(SlotRow(k), SlotCol(k), slot);
      memcpy(SlotChars(source, k), slot, 2);
      bool done = false;
      switch (key) {
        case kKeyTab:
        case kKeyEnter:
        case kKeyRight:
        case kKeyDown:
          // Wraps from the last slot to the first: with 5 slots, 2 goes to 3 and 5 to 1.
          k = k % slots + 1;
          break;
        case kKeyShiftTab:
        case kKeyUp:
        case kKeyLeft:
          k = k == 1 ? slots : k - 1;
          break;
        case kKeyHome:
          k = 1;
          break;
        case kKeyEnd:
          k = slots;
          break;
        case kKeyF6:
          ClearSubaddressList(c.SourceSubaddresses[source]);
          DrawSlotValues(source, slots);
          k = 1;
          break;
        case kKeyEsc:
          c.SourceSubaddresses[source] = kept;
          done = true;
          break;
        case kKeyF10:
          done = true;
          break;
        case kKeyAltV:
          Ui.statusRow = kTallFrameStatusRow;
          ShowVersionFlash();
          break;
        default:
          AnswerCommonKey(key, "SUBADDRESS.HLP");  // F1; other keys do nothing
          break;
      }
      if (done) {
        // After Esc the kept list is already back in place, so the count is taken from the
        // restored slots.
        c.SourceSubaddressCount[source] = static_cast<int16_t>(FilledSlots(source, slots));
        break;
      }
      // The stored count is still the one from the start, so delta is the net change: from 3
      // filled slots to 5 gives 2, which moves 10 available and 20 used to 8 and 22.
      const int delta = FilledSlots(source, slots) - c.SourceSubaddressCount[source];
      DrawCounters(available - delta, used + delta);
    }
  }
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
}

// The installer's text field editor and choice field.
#include "setup/setup_fields.h"

#include <cstring>

#include "setup/setup_screen.h"
#include "ui/keyboard.h"

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kLastByte = 255;

// Removes the character at index at, closing the gap with the blank-padded rest.
void DeleteAt(char* buffer, int width, int at) {
  // The count is zero when at is the last position, so there only the blank is stored. In a field
  // of 5 holding ABCDE, deleting at 1 moves 3 bytes and leaves ACDE and a blank.
  memmove(buffer + at, buffer + at + 1, static_cast<size_t>(width - at - 1));
  buffer[width - 1] = ' ';
}

char UpperCased(int ch) {
  return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
}

}  // namespace

void SetupDrawField(int row, int col, const char* buffer, int width, uint8_t attr, bool masked) {
  bool ended = false;  // a shorter text shows blanks after its end
  for (int k = 0; k < width; ++k) {
    // Once the end is seen the flag stays set and stops further reads of buffer, so bytes behind
    // the terminator are never shown.
    ended = ended || buffer[k] == '\0';
    const char ch = ended ? ' ' : buffer[k];
    SetupPutChar(row, col + k, masked && ch != ' ' ? '.' : ch, attr);
  }
}

int SetupEditText(int row, int col, char* buffer, int width, const char* allowed, bool masked) {
  if (width < 1) return kKeyEnter;
  if (allowed == nullptr) allowed = "";
  // The scan stops at width, so a text that fills the field needs no terminator. Padding makes
  // each position editable, and the caller gets the blanks back with the text.
  const int length = static_cast<int>(strnlen(buffer, static_cast<size_t>(width)));
  for (int k = length; k < width; ++k) buffer[k] = ' ';
  buffer[width] = '\0';

  SetupShowCursor(true);
  int at = 0;
  int key = 0;
  for (;;) {
    SetupDrawField(row, col, buffer, width, SetupAttrEditing(), masked);
    SetupSetCursorPos(row, col + at);
    key = SetupGetKey();
    if (key == kKeyBackspace) {
      // The cursor steps back first, so the character to its left goes.
      if (at > 0) DeleteAt(buffer, width, --at);
    } else if (key == kKeyDel) {
      DeleteAt(buffer, width, at);
    } else if (key == kKeyLeft) {
      if (at > 0) --at;
    } else if (key == kKeyRight) {
      if (at < width - 1) ++at;
    } else if (key >= kFirstPrintable && key <= kLastPrintable) {
      // The set is tested with the key as typed, before upper-casing, so a set of letters must
      // list both cases.
      if (allowed[0] == '\0' || strchr(allowed, key) != nullptr) {
        buffer[at] = UpperCased(key);
        if (at < width - 1) ++at;
      } else {
        SetupBell();
      }
    } else if (key > kLastPrintable && key <= kLastByte && key != 127) {
      SetupBell();  // a character no DOS name or password takes
    } else {
      break;
    }
  }
  SetupDrawField(row, col, buffer, width, SetupAttrNormal(), masked);
  SetupShowCursor(false);
  return key;
}

int SetupPickChoice(int row, int col, const char* const* choices, int count, int* index) {
  if (count < 1) return kKeyEnter;
  if (*index < 0 || *index >= count) *index = 0;
  SetupPutText(row, col, choices[*index], SetupAttrEditing());
  // One key per call: Space is returned like the others, and the caller calls again to step
  // further.
  const int key = SetupGetKey();
  if (key == kKeySpace) {
    *index = (*index + 1) % count;
    SetupPutText(row, col, choices[*index], SetupAttrEditing());
  }
  return key;
}

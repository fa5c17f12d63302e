// The field editors: free text with an allowed-character set, a cycling choice list and the
// fixed-point digit field.
#include "ui/editors.h"

#include <cstdio>
#include <cstring>

#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Stored in place of an ordinary blank typed into a Thai prompt. It counts as a spacing character
// in IsThaiSpacing.
constexpr uint8_t kThaiBlank = 0xA0;
// IsThaiSpacing does not count this byte, so running LimitThaiSpacing again over text already
// limited changes nothing.
constexpr uint8_t kThaiFiller = 0xA3;

// The character shown for a stored one: itself, or "." for a non-blank when echo is off.
char Shown(char ch, bool echo) {
  return echo || ch == ' ' ? ch : '.';
}

// A Thai character that takes a column of its own on the pager display.
bool IsThaiSpacing(uint8_t b) {
  if (b <= 0x9E) return true;
  if (b >= 0xA0 && b <= 0xD3) return b != 0xA3 && b != 0xA5 && b != 0xC6 && b != 0xD1;
  if (b >= 0xE0 && b <= 0xE6) return b != 0xE5;
  return false;
}

// The pager type 34 shows at most 14 spacing characters of a Thai prompt: from the 15th on,
// every byte becomes the non-spacing filler.
void LimitThaiSpacing(char* buffer, int width) {
  int spacing = 0;
  bool replacing = false;
  for (int i = 0; i < width; ++i) {
    if (!replacing && IsThaiSpacing(static_cast<uint8_t>(buffer[i]))) {
      // The 15th spacing character sets the flag and is itself overwritten just below. The flag
      // then stays set, so later non-spacing marks go too. Blanks used as padding count as
      // spacing: 16 plain letters in a field of 16 keep 14 and get A3h in the last two places.
      replacing = ++spacing > kThaiSpacingLimit;
    }
    if (replacing) buffer[i] = static_cast<char>(kThaiFiller);
  }
}

bool InAllowedSet(const char* allowed, int ch, bool upcase) {
  // strchr would match the set's own terminator for 0, so that value is refused first.
  if (ch == 0) return false;
  if (strchr(allowed, ch) != nullptr) return true;
  // With upcase, a set listing only capitals also accepts small letters: "c" passes because "C" is
  // in the set, and EditText then stores "C".
  if (upcase && ch >= 'a' && ch <= 'z') return strchr(allowed, ch - 'a' + 'A') != nullptr;
  return false;
}

char UpperCased(int ch) {
  return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
}

bool IsDigitChar(int ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

int EditText(int row, int col, char* buffer, const char* allowed, int width, bool upcase, bool echo,
             bool editKeys) {
  if (width < 1) return kKeyEnter;
  if (allowed == nullptr) allowed = "";
  const PromptTextMode mode = Ui.promptText;
  const bool promptMode = mode.on;
  const int language = mode.language;
  SetCursorShape(kCursorNormal);
  uint8_t edit = AttrEditing();

  // Terminated first because TrimRight and strlen need a string. n then holds the text length
  // without trailing blanks, and padding back to width gives every column a character to show and
  // to shift.
  buffer[width] = '\0';
  TrimRight(buffer);
  int n = static_cast<int>(strlen(buffer));
  PadRight(buffer, width);
  for (int k = 0; k < width; ++k) PutChar(row, col + k, Shown(buffer[k], echo), edit);

  const int script = mode.script;
  int i = 0;
  int key = 0;
  bool done = false;
  while (!done) {
    // Marked on every pass, so that cells redrawn by the previous key carry the script again
    // before the next wait.
    if (script != kTextPc) MarkTextScript(row, col, width, script);
    SetCursorPos(row, col + i);
    key = GetKey();
    if (key == kKeyBackspace && editKeys) {
      if (i > 0) {
        // Removes the character left of the cursor by shifting the rest down. "ABCD" with the
        // cursor on "C" (i = 2, n = 4): n becomes 3, "C" and "D" move left, column 3 is blanked
        // and i becomes 1, leaving "ACD".
        n = n - 1 < 0 ? 0 : n - 1;
        for (int j = i; j <= n && j < width; ++j) {
          buffer[j - 1] = buffer[j];
          PutChar(row, col + j - 1, Shown(buffer[j - 1], echo), edit);
        }
        if (n < width) {
          buffer[n] = ' ';
          PutChar(row, col + n, ' ', edit);
        }
        --i;
      }
      continue;
    }
    if (key == kKeyDel && editKeys) {
      // Del removes the character under the cursor and leaves i alone. n never falls below i, so
      // pressing it past the end of the text only writes a blank.
      n = n - 1 < i ? i : n - 1;
      for (int j = i + 1; j <= n && j < width; ++j) {
        buffer[j - 1] = buffer[j];
        PutChar(row, col + j - 1, Shown(buffer[j - 1], echo), edit);
      }
      if (n < width) {
        buffer[n] = ' ';
        PutChar(row, col + n, ' ', edit);
      }
      continue;
    }
    switch (key) {
      case kKeyTab:
      case kKeyEnter:
      case kKeyEsc:
      case kKeyUp:
      case kKeyDown:
        done = true;
        continue;
      case kKeyLeft:
        // Left in the first column ends editing and returns the key, so the caller can act on it.
        if (--i < 0) {
          i = 0;
          done = true;
        }
        continue;
      case kKeyRight:
        // Right stops just after the text and ends editing only when the field is full: with width
        // 10 and n = 4 it halts at column 4, with n = 10 a press at column 9 leaves the field.
        i = i + 1 < n ? i + 1 : n;
        if (i > width - 1) {
          i = width - 1;
          done = true;
        }
        continue;
      default:
        break;
    }
    // Function keys and other extended keys are not handled here; they end editing and go back to
    // the caller with the text kept.
    if (key >= kFirstExtendedKey || key <= 0) {
      done = true;
      continue;
    }
    // A character key.
    if (!promptMode && allowed[0] != '\0' && !InAllowedSet(allowed, key, upcase)) {
      if (IsAlnumChar(key) || IsPunctChar(key)) {
        InvalidKey();
        continue;
      }
      done = true;  // a control character, a byte of 128 and up, or the blank
      continue;
    }
    if ((key >= 0x80 || !IsPrintableChar(key)) && language != kThaiPromptLanguage) {
      Beep();
      continue;
    }
    int stored = upcase ? UpperCased(key) : key;
    if (promptMode && language == kThaiPromptLanguage && key == ' ') stored = kThaiBlank;
    if (promptMode && language == kIdeographicPromptLanguage) {
      bool refused = key == ' ';
      // The first column of each pair has a narrower range than the second: "I" is refused at
      // column 0 but taken at column 1, while "H" is taken at both.
      if (i % 2 == 0 && (key == '-' || key == '.' || key == '/' || key >= 'I')) refused = true;
      if (refused) {
        InvalidKey();
        continue;
      }
    }
    buffer[i] = static_cast<char>(stored);
    // Overtyping raises n as well, so n can run ahead of the visible text; since the field is
    // blank-padded, a later delete then merely shifts blanks.
    n = n + 1 < width ? n + 1 : width;
    PutChar(row, col + i, echo ? buffer[i] : '.', edit);
    // The cursor stays in the last column, where each further character replaces the one before.
    if (i < width - 1) ++i;
  }

  if (promptMode && language == kThaiPromptLanguage && mode.limitThaiSpacing) {
    LimitThaiSpacing(buffer, width);
  }
  buffer[width] = '\0';
  // Without echo the dots stay on the screen and the text itself is never drawn.
  if (echo) PutText(row, col, buffer, AttrNormal());
  if (script != kTextPc) MarkTextScript(row, col, width, script);
  TrimRight(buffer);
  SetCursorShape(kCursorHidden);
  return key;
}

int PickChoice(int row, int col, char* text, const char* const* choices, int count, int* index) {
  if (count < 1) return kKeyEnter;
  int found = -1;
  if (text[0] != '\0') {
    for (int k = 0; k < count && found < 0; ++k) {
      // The first choice that contains text is taken, so a part of a choice is enough to find it
      // and the order of choices decides between several matches.
      if (strstr(choices[k], text) != nullptr) found = k;
    }
  }
  if (found < 0) {
    found = 0;
    strcpy(text, choices[0]);
  }
  int current = found;
  PutText(row, col, text, AttrEditing());
  int key = GetKey();
  if (key == kKeySpace) {
    current = (current + 1) % count;
    strcpy(text, choices[current]);
  } else if (key == kKeyAltB) {
    current = current == 0 ? count - 1 : current - 1;
    strcpy(text, choices[current]);
    // Reported as Space so that callers see one key for a changed value; FormNavigate accepts
    // Space quietly but would answer Alt-B with "Invalid Key".
    key = kKeySpace;
  }
  *index = current;
  PutText(row, col, text, AttrNormal());
  return key;
}

const char* ChoiceAt(const char* const* choices, int count, int index) {
  return choices[index >= 0 && index < count ? index : 0];
}

int PickChoiceIndex(int row, int col, const char* const* choices, int count, int16_t* value) {
  if (count < 1) return kKeyEnter;
  // Room for 31 characters and the NUL. PickChoice copies a newly picked choice in here without
  // checking its length, so the limit holds for every choice in the list.
  char text[32];
  snprintf(text, sizeof text, "%s", ChoiceAt(choices, count, *value));
  int index = 0;
  const int key = PickChoice(row, col, text, choices, count, &index);
  *value = static_cast<int16_t>(index);
  return key;
}

int EditFixedPoint(int row, int col, int width, char* buffer) {
  constexpr int kPoint = 3;
  if (width < 1) return kKeyEnter;
  SetCursorShape(kCursorNormal);
  buffer[width] = '\0';
  PadRight(buffer, width);
  uint8_t edit = AttrEditing();
  PutText(row, col, buffer, edit);
  // Steps over the point: from column 2 the cursor lands on 4, so typing 1525800 into a field of 8
  // gives "152.5800". It stops at the last column.
  auto forward = [&](int i) {
    if (i < width - 1) ++i;
    if (i == kPoint && kPoint < width - 1) ++i;
    return i;
  };
  int i = 0;
  int key = 0;
  for (;;) {
    SetCursorPos(row, col + i);
    key = GetKey();
    if (key == kKeyEnter || key == kKeyEsc || key == kKeyUp || key == kKeyDown) break;
    if (key == kKeyLeft) {
      if (i > 0) --i;
      // Moving left from column 4 reaches the point and goes on to column 2.
      if (i == kPoint) --i;
      continue;
    }
    if (key == kKeyRight) {
      i = forward(i);
      continue;
    }
    if (key >= kFirstExtendedKey || key <= 0) break;
    if (IsDigitChar(key)) {
      buffer[i] = static_cast<char>(key);
      PutChar(row, col + i, buffer[i], edit);
      i = forward(i);
      continue;
    }
    if (key < 0x80 && IsPrintableChar(key)) {
      Beep();
      continue;
    }
    break;  // a control character (Tab, Backspace) or a byte of 128 and up
  }
  buffer[width] = '\0';
  // The point is written again on leaving, so a field that came in blank has it too. The text is
  // not trimmed; unfilled columns stay blank.
  if (width > kPoint) buffer[kPoint] = '.';
  PutText(row, col, buffer, AttrNormal());
  SetCursorShape(kCursorHidden);
  return key;
}

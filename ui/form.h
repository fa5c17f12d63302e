// The navigation shared by every form screen: Tab, Enter and Down go to the next field (from
// the last back to the first), Shift-Tab and Up to the previous one, Home and End to the first
// and last, Space stays (a choice was cycled), Alt-V flashes the version, Esc and F10 leave,
// F1 asks for the field's help topic; any other key gives "Invalid Key" and stays.
//
// A screen runs its own loop: its hint, the field's editor, its own extra keys, then
// FormNavigate with the key that ended the editor.
#pragma once

struct FormFields {
  int first;  // the first field (Home)
  int last;   // the last field number
  // Fields that do not apply at the moment are skipped (nullptr: every field applies).
  bool (*applies)(int field);
  // A screen whose fields follow rules of their own gives its moves here: the field after and
  // before field, wrapping round (nullptr: the next and previous field number that applies).
  int (*next)(int field) = nullptr;
  int (*previous)(int field) = nullptr;
};

constexpr int kFormStay = 0;   // the field did not change
constexpr int kFormMoved = 1;  // *field now names another field
constexpr int kFormLeave = 2;  // Esc or F10: hand the key back to the caller
constexpr int kFormHelp = 3;   // F1: the caller shows the topic of *field

// The keys that move between fields: Tab, Enter, Down, Shift-Tab, Up, Home and End.
bool FormMovingKey(int key);

// Applies the shared navigation to key; updates *field. Returns kFormStay, kFormMoved,
// kFormLeave or kFormHelp.
int FormNavigate(const FormFields& form, int key, int* field);

// The next and previous field that applies, wrapping round.
int FormNextField(const FormFields& form, int field);
int FormPreviousField(const FormFields& form, int field);
// Home and End: the first field that applies, and the one before it in wrapping order.
int FormFirstField(const FormFields& form);
int FormLastField(const FormFields& form);

// Writes a field's hint at (1, 41) in the hint role, padded over the hint box's width.
void ShowHint(const char* hint);

// The navigation shared by every form screen: Tab, Enter and Down go to the next field (from
// the last back to the first), Shift-Tab and Up to the previous one, Home and End to the first
// and last, Space stays (a choice was cycled), Alt-V flashes the version, F1 shows the field's
// help topic, Esc and F10 leave; any other key gives "Invalid Key" and stays.
//
// A screen runs its own loop: ShowHint, the field's editor, its own extra keys, then
// FormNavigate with the key that ended the editor.
#pragma once

struct FormFields {
  int first;  // index of the first field
  int last;   // index of the last field
  // Fields that do not apply at the moment are skipped (nullptr: every field applies).
  bool (*applies)(int field);
  // Help topic of a field, or nullptr for none (nullptr: no help on this screen).
  const char* (*helpTopic)(int field);
};

constexpr int kFormStay = 0;   // the field did not change
constexpr int kFormMoved = 1;  // *field now names another field
constexpr int kFormLeave = 2;  // Esc or F10: hand the key back to the caller

// Applies the shared navigation to key; updates *field. Returns kFormStay, kFormMoved or
// kFormLeave.
int FormNavigate(const FormFields& form, int key, int* field);

// The next and previous field that applies, wrapping round.
int FormNextField(const FormFields& form, int field);
int FormPreviousField(const FormFields& form, int field);

// Writes a field's hint at (1, 41) in the hint role, padded over the hint box's width.
void ShowHint(const char* hint);

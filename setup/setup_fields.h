// The installer's field editors: a one-line text field and a space-bar choice field.
#pragma once
#include <cstdint>

// Edits the text of a field of width characters at (row, col): buffer holds at least
// width + 1 bytes and is kept blank-padded. A printable character is taken when allowed is
// empty or contains it; it is upper-cased, stored at the cursor and the cursor moves on (up to
// the last position); one outside the set sounds the bell. Backspace deletes left of the
// cursor, Del at it, Left and Right move inside the field. Every other key ends editing and is
// returned; the field is then drawn again in the normal colour and the cursor hidden. A masked
// field shows "." for each character other than a blank.
int SetupEditText(int row, int col, char* buffer, int width, const char* allowed,
                  bool masked = false);
// Draws a field's text, masked as the editor shows it.
void SetupDrawField(int row, int col, const char* buffer, int width, uint8_t attr, bool masked);

// Shows choices[*index] highlighted at (row, col) (the first choice when *index is not one of
// the first count), reads one key, and on Space moves *index on to the next choice, wrapping
// after count. Returns the key.
int SetupPickChoice(int row, int col, const char* const* choices, int count, int* index);

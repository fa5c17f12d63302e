// Choice values of the configuration screens: an index into a fixed list of texts, shown as its
// text and cycled with PickChoice.
#pragma once
#include <cstdint>

#include "ui/editors.h"  // kNoYes

// The text of index in list; an index outside 0..count-1 shows the first text.
const char* ChoiceText(const char* const* list, int count, int index);
// Writes the text of index at (row, col) in the normal role.
void PutChoice(int row, int col, const char* const* list, int count, int index);
// One PickChoice turn over *value at (row, col); a value outside the list starts from the first
// choice. Returns the key.
int EditChoice(int row, int col, const char* const* list, int count, int16_t* value);

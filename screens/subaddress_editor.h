// The subaddress editor of the model features screen: a pop-up over the screen with the slots of
// one source's subaddress list, and the editor of one two-character slot.
#pragma once
#include <cstdint>

// Edits the subaddress list of source (0..15) in the slots the prompt area leaves room for; F10
// keeps the edits, Esc puts the list back as it was. Sets the source's SourceSubaddressCount to
// the filled slots kept.
void SubaddressEditor(int source);

// Edits the two characters of a slot (0x1A = empty) shown in the four cells from (row, col).
// Returns the key that ended the edit; a slot left with one character comes back empty.
int SubaddressSlotEditor(int row, int col, char slot[2]);

// Shows a slot in its four cells: a blank as "SP", 0x7F as "DL", an empty position as blanks,
// the first character right and the second left in their two cells (" 2! " for "2!").
void DrawSubaddressSlot(int row, int col, const char slot[2], uint8_t attr);

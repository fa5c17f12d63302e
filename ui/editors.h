// The in-place field editors of the form screens and the full-screen entry screen.
#pragma once
#include <cstdint>

// Edits buffer (at least width + 1 bytes) in place at (row, col). allowed: the characters
// accepted (nullptr or "" = every printable character); upcase stores letters upper-cased;
// echo off shows every typed character as "."; editKeys enables Backspace and Del. The buffer
// comes back trimmed of trailing blanks. Returns the key that ended editing.
int EditText(int row, int col, char* buffer, const char* allowed, int width, bool upcase, bool echo,
             bool editKeys);
// What EditText makes of text typed into an empty field of width (with the same rules, the
// prompt-text mode in force included): the stored bytes into out (width + 1 bytes, trailing
// blanks trimmed). False when the editor would not take one of its characters.
bool TypeText(const char* text, int width, const char* allowed, bool upcase, char* out);

// Handles one key for a field whose value is one of count fixed strings. text (big enough for
// the longest choice) shows the value; *index receives its position. Space moves to the next
// choice, Alt-B to the previous one (and is returned as Space). Returns the key.
int PickChoice(int row, int col, char* text, const char* const* choices, int count, int* index);
// PickChoice for a value held as its index into choices (each at most 31 characters): the
// choice at *value is shown (the first one when *value is outside the list) and the index
// picked is stored back.
int PickChoiceIndex(int row, int col, const char* const* choices, int count, int16_t* value);
// The list of every Yes/No field: 0 "No ", 1 "Yes".
inline constexpr const char* kNoYes[2] = {"No ", "Yes"};

// The choice at index, or the first one when index is outside the list.
const char* ChoiceAt(const char* const* choices, int count, int index);

// Edits a digit field of the given width with a fixed decimal point at position 3 ("152.5800").
// buffer holds width + 1 bytes. Returns the key that ended editing.
int EditFixedPoint(int row, int col, int width, char* buffer);

// The characters a password may hold: letters (stored upper-cased), digits and the blank.
constexpr const char* kPasswordCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

constexpr int kEntryPassword = 0;
constexpr int kEntrySerialNumber = 1;
constexpr int kEntryWidth = 10;
// Full-screen entry of a 10-character password (kind 0) or serial number (kind 1) into buffer
// (at least 11 bytes; it comes back blank-padded to 10). With restore the screen underneath is
// put back. Returns the key that ended the entry, or -14 when the screen could not be saved.
int EntryScreen(int kind, char* buffer, bool echo, bool restore);

// Language numbers that change the editor's rules in prompt-text mode (Ui.promptText).
constexpr int kThaiPromptLanguage = 17;
constexpr int kIdeographicPromptLanguage = 19;
constexpr int kThaiSpacingLimit = 14;  // spacing characters kept; the rest become A3h

// Short feedback on the status cell (row Ui.statusRow, column 41).
#pragma once

// Flashes "Invalid Key" on the status cell and beeps.
void InvalidKey();
// Shows the program version on the status cell for one second.
void ShowVersionFlash();
// Shows text (up to 39 characters) in the status cell in the alert colours with a beep for the
// time given, then puts back what the cell held.
void FlashStatus(const char* text, float hundredths);
// Beeps once.
void Beep();
// Shows text at (row, col) in the alert role, beeps, waits hundredths of a second and blanks
// the text's columns again in the same role.
void FlashAlert(int row, int col, const char* text, float hundredths);

constexpr const char* kProgramVersion = "R02.00.00";
constexpr int kStatusCol = 41;
constexpr int kDefaultStatusRow = 4;

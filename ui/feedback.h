// Short feedback on the status cell (row Ui.statusRow, column 41).
#pragma once

// Flashes "Invalid Key" on the status cell and beeps.
void InvalidKey();
// Shows the program version on the status cell for one second.
void ShowVersionFlash();
// Beeps once.
void Beep();

constexpr const char* kProgramVersion = "R02.00.00";
constexpr int kStatusCol = 41;
constexpr int kDefaultStatusRow = 4;

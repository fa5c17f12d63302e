// VANTIC.FIL: the program's settings file in the current directory, one field a line.
#pragma once

// Reads VANTIC.FIL into Settings and Ui.colors; 0, or -38 when it cannot be opened.
int LoadSettings();
// Writes Settings and Ui.colors to VANTIC.FIL; 0, or -13 when it cannot be written.
// The old file stays whole until the new one is complete on disk.
int SaveSettings();
// Sets Ui.colors from a colour line of 9 two-digit hex values, or the defaults for the
// video mode when the line is not exactly 18 characters long.
void ParseColorLine(const char* line);

// 0 when the archive directory of Settings.archivePath can be opened for listing, else -51
// (missing, not a directory, a drive that is not ready, or no path at all).
int CheckArchivePath();

// The name of the settings file.
constexpr const char* kSettingsFileName = "VANTIC.FIL";

// The setup screens of the Main menu's F9: the Setup menu, the communication setup and the
// colour configuration. They edit Settings and Ui.colors in memory, where the changes hold for
// the rest of the run; F8 writes them to VANTIC.FIL after a confirmation.
#pragma once

// The Setup menu. On a monochrome display the communication setup runs at once instead. Returns
// when the user leaves the menu or after one of its screens ended.
void SetupMenu();
void DrawSetupMenu();

// The communication setup: archive directory, software password, the pager's serial port and
// its line, the printer port. Returns the key that left it (Esc or F10), or -14 when the
// screen underneath could not be saved; the screen underneath is put back.
int CommSetupScreen();
void DrawCommSetupScreen();

// The colour configuration (colour displays): each change shows at once. Returns the key that
// left it (Esc or F10); the caller draws its own screen again.
int ColorSetupScreen();
// Draws the colour screen in the colours in force.
void DrawColorSetupScreen();

// Asks with message -98 and on F8 writes the settings; a failed write shows -13 and keeps the
// edited values in memory. Returns 0 when written, -13 when the write failed, -17 when the user
// did not confirm.
int SaveSettingsDialog();

// The serial ports the port lists offer: the number the machine has, or all four names when
// it reports none.
int OfferedSerialPorts();

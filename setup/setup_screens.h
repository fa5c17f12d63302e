// The installer's screens and boxes: the title, the wrong-drive error, the advice, the
// diskette prompt, the invalid-drive box and the critical-error box.
#pragma once
#include "setup/install_record.h"

void ShowSetupTitle();  // waits for any key
// The error screen for an installer started from a drive other than A or B; waits for a key.
void ShowWrongDriveScreen();
// The advice about backup copies; returns the key that ended it (Esc ends the run).
int ShowAdviceScreen();
// Asks for the distribution diskette in the source drive, over a saved copy of the screen and
// the cursor; returns Esc or the key that continues.
int ShowDiskettePrompt(const InstallRecord& record);
// The "not a valid drive" box for a destination letter; waits for a key.
void ShowInvalidDriveBox(char letter);

// The critical-error handler: DOS calls it with the error code and AX of a failing call.
int SetupCriticalError(int errorCode, int ax);

// The installer's run from the title screen to the completion message.
#pragma once

// Runs the installer started as programName, its own DOS name ("A:\SETUP"; "" when no drive
// holds it). The user's screen and cursor come back on every way out. Returns kSetupInstalled,
// kSetupStopped (nothing installed) or kSetupFailed (the installation could not be finished;
// the user has been told what failed).
int RunSetup(const char* programName);

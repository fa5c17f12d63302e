// The program's start, main loop and shutdown.
#pragma once

// The whole program from taking over the screen to giving it back; returns the 16-bit status
// whose low byte is the exit status.
int VanticMain();

// 0 (go on) or -11 / -12 (the machine was refused and the user did not answer Y).
int CheckDosAndMemory();
// 0 accepted, -1 wrong password, 27 Esc at the prompt.
int CheckSoftwarePassword();
// The DOS critical-error handler: 0 ignore, 1 retry, 3 fail the call.
int CriticalErrorHandler(int errorCode, int ax);
// The title screen; waits for one key.
void ShowTitleScreen();

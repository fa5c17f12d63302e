// Which backend the platform runs on: the real terminal, or the headless one of the tests.
#pragma once

// Takes over the terminal (ncursesw). The user's terminal comes back exactly as it was at
// PlatformEndTerminal, and also on Ctrl-C, a kill signal or a crash.
// Returns false (with a message on stderr) when standard input/output is not a terminal.
bool PlatformStartTerminal();
void PlatformEndTerminal();

#include <cstdint>
#include <string>

// Bytes the presenter has written so far (to the terminal, or to the capture below).
uint64_t PlatformTerminalBytesWritten();

// Runs the presenter into memory instead of a terminal, for benchmarks and tests: terminal type
// term (a terminfo name; nullptr or unknown = a built-in ANSI terminal with 16 colours) of
// rows x cols. Works with any backend (headless included): every present and every wait then
// draws into the capture. The next present draws the whole screen.
void PlatformCaptureTerminal(const char* term, int rows = 25, int cols = 80);
// The bytes captured since the last call.
std::string PlatformTakeCapturedOutput();
void PlatformEndCapture();

// Runs a command line through /bin/sh with the terminal handed to it (normal modes, the user's
// screen) while it runs; afterwards the program's screen is drawn again. Returns the command's
// exit status, or -1 when it could not be run.
int PlatformRunCommand(const char* command);

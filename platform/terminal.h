// Which backend the platform runs on: the real terminal, or the headless one of the tests.
#pragma once

// Takes over the terminal (ncursesw). The user's terminal comes back exactly as it was at
// PlatformEndTerminal, and also on Ctrl-C, a kill signal or a crash.
// Returns false (with a message on stderr) when standard input/output is not a terminal.
bool PlatformStartTerminal();
void PlatformEndTerminal();

// What the terminal's signal handlers need of the printers.
#pragma once

// Async-signal-safe: sends SIGTERM to the process group of every print command still running,
// so that none outlives a program ended by a signal.
void PrinterEndCommandsFromSignal();

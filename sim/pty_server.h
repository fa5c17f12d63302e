// Serving the simulator on a pseudo-terminal: the PC side opens the slave device like a serial
// port; every byte it writes goes to the simulator, and the simulator's bytes are written back
// when they fall due. One poll() loop, sleeping until the next byte is due.
#pragma once
#include <string>

#include "sim/pager_sim.h"

struct PtyServer {
  int master = -1;
  int slave = -1;  // held open so that the PC can close and reopen the port at will
  std::string path;
};

// Creates the pseudo-terminal in raw mode. False with the reason on failure.
bool PtyOpen(PtyServer* pty, std::string* error);
void PtyClose(PtyServer* pty);

// Microseconds on the monotonic clock.
SimTime PtyNow();

// The line settings the PC has set on the pseudo-terminal. It keeps the bit rate and the stop
// bits a port is opened with; the kernel always reports 8 data bits without parity on it.
// False when they cannot be read.
bool PtyLineSettings(const PtyServer* pty, SimLineSettings* line);

// Runs until SIGTERM or SIGINT or, with exitOnEof, the end of standard input. Returns 0, or 1
// when the pseudo-terminal failed.
int PtyServe(PtyServer* pty, PagerSim* sim, bool exitOnEof);

// The ports command: the serial devices of the machine and the COM names mapped to them,
// whether this user can open each, who holds it, what answers on it (--probe), and the mapping
// of a COM name to a device (--assign).
#pragma once
#include "tool/command_table.h"

// Exit status: 0; with --probe, 1 when a port probed has no pager, 2 when a device named
// cannot be opened; 2 on a bad COM name or device to assign, or a settings file not written.
int PortsCommand(const Arguments& arguments);

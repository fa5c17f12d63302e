// SETUP: installs the VANTIC programming software from its distribution.
#include <string>

#include "platform/dos.h"
#include "platform/terminal.h"
#include "setup/setup_run.h"

int main() {
  // The distribution stands in the diskette drive: unless the user has said where drives A
  // and B are, drive A is the directory that holds this program.
  if (!DosDriveMapped(0) && !DosDriveMapped(1)) DosMapDriveToProgram(0);
  if (!PlatformStartTerminal()) return 1;
  const int status = RunSetup(DosProgramName().c_str());
  PlatformEndTerminal();
  return status;
}

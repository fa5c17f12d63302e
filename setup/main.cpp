// SETUP: installs the VANTIC programming software from its distribution.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/terminal.h"
#include "setup/setup_run.h"

namespace {

constexpr const char* kUsage =
    "Usage: vantic-setup [--help | --version]\n"
    "Installs VANTIC, the programming software for Tessaraline Q7 pagers: asks on a full\n"
    "screen for the destination drive (C: is the home folder), the program and archive\n"
    "directories, the serial port of the interface box, the printer port and a software\n"
    "password, then copies the programs and the help file into the program directory and\n"
    "writes its first VANTIC.FIL there. F10 installs, Esc leaves without installing.\n"
    "\n"
    "It installs from the folder that holds it. Before it writes anything it names the host\n"
    "folder of a directory that exists, and checks that every file has its place.\n"
    "\n"
    "Environment:\n"
    "  VANTIC_DRIVE_A..VANTIC_DRIVE_Z  host folder of a drive letter (C: the home folder)\n"
    "\n"
    "Exit status: 0 installed, 1 ended without installing, 2 the installation failed.\n"
    "See vantic-setup(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
      puts("vantic-setup R02.00.00");
      return 0;
    }
    fprintf(stderr, "vantic-setup: unknown argument '%s'\n%s", argv[1], kUsage);
    return 2;
  }
  // The distribution stands in the diskette drive: unless the user has said where drives A
  // and B are, drive A is the directory that holds this program.
  if (!DosDriveMapped(0) && !DosDriveMapped(1)) DosMapDriveToProgram(0);
  if (!PlatformStartTerminal()) return 1;
  const int status = RunSetup(DosProgramName().c_str());
  PlatformEndTerminal();
  return status;
}

// VANTIC: programming software for the Tessaraline Q7 pagers.
#include <cstdio>
#include <cstring>

#include "platform/terminal.h"
#include "shell/startup.h"
#include "ui/feedback.h"

namespace {

constexpr const char* kUsage =
    "Usage: vantic [--help | --version]\n"
    "VANTIC programs Tessaraline Q7 POCSAG pagers through their programming interface box on a\n"
    "serial port: it reads a pager's configuration, edits it on full-screen forms, programs one\n"
    "pager or a run of pagers, keeps configurations in archive files and services the pager.\n"
    "\n"
    "Run it without arguments in a terminal of at least 80 x 25 columns and rows. It reads its\n"
    "settings from VANTIC.FIL in the working directory (serial port, bit rate, archive folder,\n"
    "printer, colours) and its help from VANTIC.HLP there.\n"
    "\n"
    "Where to start:\n"
    "  vantic-setup            install into a program folder and write the first VANTIC.FIL\n"
    "  vantic-demo             a ready demo against the pager simulator, in a scratch folder\n"
    "                          (in the source tree: bash scripts/demo.sh builds and runs it)\n"
    "\n"
    "Leave from any screen: Esc or F10 back to the Main menu, then F10 F10.\n"
    "\n"
    "Environment:\n"
    "  VANTIC_COM1..VANTIC_COM4      device of serial port COMn (default /dev/ttyS0../dev/ttyS3)\n"
    "  VANTIC_PRN1, VANTIC_PRN2      printer device, file, or |command (default: lp)\n"
    "  VANTIC_DRIVE_A..VANTIC_DRIVE_Z  host folder of a drive letter (C: the home folder)\n"
    "  VANTIC_SPEAKER_WAV            capture the speaker's tones to this WAV file\n"
    "\n"
    "Function keys: Alt-1 .. Alt-9 and Alt-0 also send F1 .. F10.\n"
    "See vantic(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Arguments are dealt with before the terminal is started, so these answers go out as plain text
  // and also work when redirected to a file.
  if (argc > 1) {
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
      printf("vantic %s\n", kProgramVersion);
      return 0;
    }
    // A wrong command line exits with 2, which a script can tell from the 1 of a terminal that
    // could not be started.
    fprintf(stderr, "vantic: unknown argument '%s'\n%s", argv[1], kUsage);
    return 2;
  }
  // When the start fails, the program returns without calling PlatformEndTerminal; only a
  // successful start is paired with it.
  if (!PlatformStartTerminal()) return 1;
  // The status is held in a variable so that the terminal is ended before the process returns.
  const int status = VanticMain();
  PlatformEndTerminal();
  // Only the low eight bits are passed on as the exit code, so a status of -1 becomes 255.
  return status & 0xFF;
}

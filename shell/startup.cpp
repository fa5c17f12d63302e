/*
 * Runs the program from taking over the screen to giving it back. VanticMain saves the user's
 * screen, checks the machine, shows the title, loads the settings, asks for the software password
 * if one is stored and enters the main menu. A step that does not return 0 skips the later ones,
 * but control still reaches the shutdown, which restores the saved screen. The critical-error
 * handler is registered near the start and works on its own, saving and restoring just the region
 * its box covers.
 */
#include "shell/startup.h"

#include <cstdio>
#include <cstring>

#include "help/help.h"
#include "model/pager_config.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "settings/program_settings.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/program_data.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int kMinimumDosVersion = 330;
constexpr int kMinimumMemoryKB = 512;

// The error texts of the critical-error box, by the low byte of the DOS error code.
constexpr const char* kCriticalErrorTexts[16] = {
    "Write Protected Disk", "Unknown Unit",     "Drive Not Ready",
    "Invalid Command",      "Data Error (CRC)", "Bad Request",
    "Head Seek Error",      "Non MS-DOS Disk",  "Sector Not Found",
    "Printer Out Of Paper", "Write Fault",      "Read Fault",
    "General Failure",      "Reserved",         "Reserved",
    "Invalid Disk Change",
};

// The critical-error handler's answers to DOS.
constexpr int kAnswerIgnore = 0;
constexpr int kAnswerRetry = 1;
constexpr int kAnswerFail = 3;

}  // namespace

// When both tests fail the memory code wins, because it is set last. Any answer but Y or y keeps
// the code, and VanticMain then goes straight to its shutdown and returns it.
int CheckDosAndMemory() {
  int result = 0;
  if (DosVersion() < kMinimumDosVersion) result = kMsgInvalidDosVersion;
  if (BiosMemoryKB() < kMinimumMemoryKB) result = kMsgTooLittleMemory;
  if (result == 0) return 0;
  // The screen routines are not set up yet: the question goes to the console.
  BiosTeletype("Warning!!!\r\n\a");
  BiosTeletype(result == kMsgInvalidDosVersion ? "DOS version is not supported.\r\n"
                                               : "Too few RAM in the system.\r\n");
  BiosTeletype("Proceed? [Y/N] ");
  int key = GetKey();
  if (key == 'Y' || key == 'y') result = 0;
  return result;
}

int CriticalErrorHandler(int errorCode, int ax) {
  const int bytes = RegionBytes(10, 20, 15, 60);
  uint8_t* saved = AllocateBlock(bytes);
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return kAnswerIgnore;
  }
  SaveRegion(10, 20, 15, 60, saved);
  DrawBox(10, 20, 15, 60, AttrAlarmBox());
  int answer;
  // DOS sets the top bit of ax for an error that is not a disk error, so there is no drive to
  // name. Otherwise the low byte counts drives from 0: 0 is A, 2 is C.
  if (ax & 0x8000) {
    PutText(12, 30, "External Device Error", AttrAlarmBox());
    PutText(14, 30, "Press any key to exit", AttrAlarmBox());
    GetKey();
    answer = kAnswerFail;
  } else {
    char line[64];
    // The mask keeps the index inside the 16 texts: code 2 gives "Drive Not Ready".
    snprintf(line, sizeof line, "ERROR: %s on drive %c:", kCriticalErrorTexts[errorCode & 0x0F],
             'A' + (ax & 0xFF));
    PutText(12, 22, line, AttrAlarmBox());
    PutText(14, 29, "A)bort, R)etry, I)gnore ", AttrAlarmBox());
    int key = GetKey();
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    answer = key == 'I' ? kAnswerIgnore : key == 'R' ? kAnswerRetry : kAnswerFail;
  }
  RestoreRegion(10, 20, 15, 60, saved);
  FreeBlock(saved);
  return answer;
}

void ShowTitleScreen() {
  ClearWindow(0, 0, 24, 79, AttrNormal());
  const uint8_t title = AttrTitle();
  PutText(6, 33, "TELVORAN INC.", title);
  PutText(13, 26, "Pager Programming Software", title);
  PutText(14, 38, "for", title);
  PutText(15, 30, "TessaralineTM Q7", title);
  PutText(18, 15, "VERSION", title);
  PutText(18, 23, kProgramVersion, title);
  PutText(18, 53, "27 JUN 1997", title);
  PutText(21, 27, "Press Any Key To Continue", title);
  PutText(23, 13, "Copyright (C) 1997 Telvoran Inc.  Licensed for use with Q7 pagers.", title);
  GetKey();
}

// Loops only for help: F1 shows the help text and asks again. Other negative results go back to
// VanticMain, which shows them as message codes.
int CheckSoftwarePassword() {
  for (;;) {
    char entry[16];
    const int key = EntryScreen(0, entry, false, false);
    if (key == kKeyEsc) return 27;
    if (key == kKeyF1) {
      ShowHelp("SWPASSWD.HLP");
      continue;
    }
    if (key < 0) return key;
    entry[10] = '\0';
    // The entry and the stored password are both padded to 10, so a shorter password matches
    // whether or not blanks were typed after it.
    PadRight(entry, 10);
    char stored[16];
    snprintf(stored, sizeof stored, "%s", Settings.softwarePassword.s);
    PadRight(stored, 10);
    if (strcmp(entry, stored) == 0) return 0;
    TriesLeft = kTriesNotShown;
    return -1;
  }
}

int VanticMain() {
  Shared.SubaddressSpaceExceeded = 0;
  DosSetCriticalErrorHandler(CriticalErrorHandler);
  InstallProgramHooks();
  Ui.videoMode = GetVideoMode();
  int startRow = 0;
  int startCol = 0;
  GetCursorPos(&startRow, &startCol);

  uint8_t* userScreen = AllocateBlock(RegionBytes(0, 0, 24, 79));
  // The screen has not been cleared yet and the cursor is unchanged, so this early return can
  // leave out the shutdown.
  if (userScreen == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return kMsgOutOfMemory;
  }
  SaveRegion(0, 0, 24, 79, userScreen);
  ClearWindow(0, 0, 24, 79, AttrNormal());
  SetCursorShape(kCursorHidden);

  int result = CheckDosAndMemory();
  if (result == 0) {
    Ui.serialPortCount = BiosSerialPortCount();
    SetDefaultColors();
    ShowTitleScreen();
    result = LoadSettings();
    // An empty or all-blank password means no prompt: for three blanks strspn and strlen both give
    // 3, and 3 < 3 is false.
    if (result == 0 &&
        strspn(Settings.softwarePassword.s, " ") < strlen(Settings.softwarePassword.s)) {
      result = CheckSoftwarePassword();
    }
    if (result == 0) {
      Shared.identity.PagerType = kNoPagerType;
      // No status is taken from the menu, so a normal run returns 0.
      RunMainMenu();
    } else if (result != 27) {
      ShowMessage(result);
    }
  }

  // Shutdown: the user's screen and cursor come back as they were. A cursor that was on the
  // top row stays there.
  SetVideoMode(Ui.videoMode);
  SetCursorShape(kCursorNormal);
  RestoreRegion(0, 0, 24, 79, userScreen);
  FreeBlock(userScreen);
  SetCursorPos(startRow > 0 ? startRow - 1 : 0, startCol);
  return result;
}

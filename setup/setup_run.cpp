// The installer's run: its screens and steps in order, and the user's screen given back.
#include "setup/setup_run.h"

#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "platform/video.h"
#include "setup/install_record.h"
#include "setup/install_steps.h"
#include "setup/setup_form.h"
#include "setup/setup_screen.h"
#include "setup/setup_screens.h"
#include "ui/keyboard.h"

namespace {

// The installer must run from a diskette drive, A or B, that holds it; the distribution is the
// directory it was started from ("A:" or "A:\DIST").
bool FindDistribution(const char* programName, int* drive, char* directory, int size) {
  // The length test comes first, so that an empty or one-character name is refused before
  // programName[1] is read.
  if (programName == nullptr || strlen(programName) < 3 || programName[1] != ':') return false;
  const char* lastSeparator = strrchr(programName, '\\');
  if (lastSeparator == nullptr) return false;
  *drive = programName[0] - 'A';
  // Only capital letters pass: 'A' gives 0 and 'B' gives 1, while 'a' gives 32 and is refused.
  if (*drive != 0 && *drive != 1) return false;
  if (!DosFileExists(programName)) return false;
  // The cut falls on the last backslash and drops it: "A:\SETUP" gives length 2 and "A:",
  // "A:\DIST\SETUP" gives 7 and "A:\DIST".
  const int length = static_cast<int>(lastSeparator - programName);
  if (length + 1 > size) return false;
  memcpy(directory, programName, static_cast<size_t>(length));
  directory[length] = '\0';
  return true;
}

// Each step runs only while result is still kSetupInstalled, so the first refusal or failure
// decides what is returned. InstallFiles must stay last, because the checks before it create no
// directory and copy no file.
int Install(const InstallRecord& record, const char* sourceDirectory) {
  // What the installation does is told line by line, on a screen of its own.
  SetupClearConsole();
  int result = CheckFreeSpace(record);
  if (result == kSetupInstalled) result = ConfirmInstallDirectories(record);
  if (result == kSetupInstalled) result = CheckInstallTargets(record, sourceDirectory);
  InstallMade made;
  if (result == kSetupInstalled) result = InstallFiles(record, sourceDirectory, &made);
  // When CheckInstallTargets failed, made is still empty and nothing is removed. A stopped run
  // never reached InstallFiles, so it needs no removal.
  if (result == kSetupFailed) RemoveMade(made);
  if (result == kSetupInstalled) {
    SetupPrint("\nThe Pager Programming Software setup is complete.\n");
    SetupPrint("Press any key to continue.%c%c\n", '\a', '\a');
    SetupGetKey();
  } else if (result == kSetupFailed) {
    SetupPrint("\nThe Pager Programming Software is not installed.\n");
    SetupPrint("Press any key to continue.%c\n", '\a');
    SetupGetKey();
  }
  return result;
}

int RunSteps(const char* programName) {
  ShowSetupTitle();
  InstallRecord record;
  char sourceDirectory[kPathSize];
  if (!FindDistribution(programName, &record.sourceDrive, sourceDirectory,
                        sizeof sourceDirectory)) {
    ShowWrongDriveScreen();
    return kSetupStopped;
  }
  // A drive that cannot be asked does not end the run here; the record then carries
  // kSourceNotReady.
  record.disketteKind = DisketteKind(record.sourceDrive);
  if (ShowAdviceScreen() == kKeyEsc) return kSetupStopped;
  SetInstallDefaults(&record);
  if (RunInstallForm(&record) == kKeyEsc) return kSetupStopped;
  if (ShowDiskettePrompt(record) == kKeyEsc) return kSetupStopped;
  return Install(record, sourceDirectory);
}

}  // namespace

int RunSetup(const char* programName) {
  // RunSteps may return early from several places; since it is called once between saving and
  // restoring, each of them gives the screen, cursor and error handler back.
  static uint8_t userScreen[kScreenBytes];
  // Set before RunSteps, whose first checks already access the diskette drive.
  DosSetCriticalErrorHandler(SetupCriticalError);
  SetupStartScreen();
  int row = 0, col = 0;
  SetupGetCursorPos(&row, &col);
  SetupSaveRegion(0, 0, kScreenRows - 1, kScreenCols - 1, userScreen);
  SetupShowCursor(false);

  const int result = RunSteps(programName);

  SetupShowCursor(true);
  SetupRestoreRegion(0, 0, kScreenRows - 1, kScreenCols - 1, userScreen);
  SetupSetCursorPos(row, col);
  DosSetCriticalErrorHandler(nullptr);
  return result;
}

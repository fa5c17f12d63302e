// The installer's screens other than the install form, and its critical-error box.
#include "setup/setup_screens.h"

#include <cstdint>
#include <cstdio>

#include "platform/video.h"
#include "setup/setup_screen.h"
#include "ui/keyboard.h"

namespace {

// The pop-up boxes: the invalid-drive box and the critical-error box.
constexpr int kBoxTop = 10, kBoxLeft = 20, kBoxBottom = 15, kBoxRight = 60;
// 41 columns by 6 rows by 2 bytes is 492, just what SetupSaveRegion stores for this box. It is
// derived from the corners, so moving or resizing the box keeps the buffers right.
constexpr int kBoxBytes = (kBoxRight - kBoxLeft + 1) * (kBoxBottom - kBoxTop + 1) * 2;

// The critical-error box's answers to DOS.
constexpr int kAnswerIgnore = 0;
constexpr int kAnswerRetry = 1;
constexpr int kAnswerFail = 3;

// Indexed by the low four bits of the DOS error code, so the order is fixed and the two reserved
// entries must stay to keep the last text at 15.
constexpr const char* kCriticalErrorTexts[16] = {
    "Write Protected Disk", "Unknown Unit",     "Drive Not Ready",
    "Invalid Command",      "Data Error (CRC)", "Bad Request",
    "Head Seek Error",      "Non MS-DOS Disk",  "Sector Not Found",
    "Printer Out Of Paper", "Write Fault",      "Read Fault",
    "General Failure",      "Reserved",         "Reserved",
    "Invalid Disk Change",
};

void Text(int row, int col, const char* text) {
  SetupPutText(row, col, text, SetupAttrNormal());
}

int UpperKey(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

void ShowSetupTitle() {
  SetupClearWindow(0, 0, kScreenRows - 1, kScreenCols - 1, SetupAttrNormal());
  Text(8, 31, "TELVORAN INC.");
  Text(16, 11, "TessaralineTM Q7 Programming Software Setup Program");
  Text(20, 12, "Version");
  Text(20, 20, "R02.00.00");
  Text(20, 50, "27-Jun-1997");
  Text(22, 25, "Press Any Key To Continue");
  Text(24, 12, "Copyright (C) 1997 Telvoran Inc.  All rights reserved.");
  // The key only paces the run; its value is dropped, so Esc does not leave the installer here.
  SetupGetKey();
}

void ShowWrongDriveScreen() {
  SetupDrawFramedScreen();
  SetupBell();
  Text(10, 36, "ERROR!!");
  Text(12, 5, "You must run SETUP from the floppy disk drive on which SETUP is located.");
  Text(14, 28, "Press any key to abort.");
  SetupGetKey();
}

int ShowAdviceScreen() {
  SetupDrawFramedScreen();
  Text(7, 4, "If your computer only has two floppy disk drives OR if you plan to");
  Text(8, 4, "run the TessaralineTM Q7 Programming Software from a removable");
  Text(9, 4, "diskette, you should follow these steps:");
  Text(11, 12, "1. Exit this program.");
  Text(12, 12, "2. Make backup copies of the distribution diskettes");
  Text(13, 15, "using DISKCOPY.");
  Text(14, 12, "3. Rerun SETUP.");
  Text(16, 4, "If you are installing this Pager Programming Software on");
  Text(17, 4, "a hard disk OR you have already made backup copies of your floppy");
  Text(18, 4, "diskettes, press ENTER to continue the installation.");
  Text(20, 4, "Press the ESCAPE key if you need to make backup copies of your diskettes.");
  Text(22, 4, "Press the ENTER key if you are ready to continue the installation.");
  // The key goes back as read. RunSteps ends the run on Esc and takes any other key as a wish to
  // continue.
  return SetupGetKey();
}

int ShowDiskettePrompt(const InstallRecord& record) {
  // Holds the whole screen, so it is static rather than on the stack. A nested call would
  // overwrite it.
  static uint8_t saved[kScreenBytes];
  int row = 0, col = 0;
  SetupGetCursorPos(&row, &col);
  // Saving also blanks the screen, so it must come before the first drawing, and the restore at
  // the end is needed on every way out.
  SetupSaveRegion(0, 0, kScreenRows - 1, kScreenCols - 1, saved);
  char drive[3] = {static_cast<char>('A' + record.sourceDrive), ':', '\0'};
  int key = 0;
  do {
    SetupDrawFramedScreen();
    if (record.disketteKind == kSingleDiskette) {
      Text(8, 16, "Insert the Telvoran TessaralineTM Q7 Programming");
      Text(9, 16, "Software disk into source drive");
      // The column follows from the text before it: 31 characters from column 16 end at 46, which
      // leaves one blank before the drive. Changing the text means moving the drive.
      Text(9, 48, drive);
    } else if (record.disketteKind == kFirstOfSet) {
      Text(8, 12, "Insert the Telvoran TessaralineTM Q7 Programming");
      Text(9, 10, "Software disk #1 into source drive");
      Text(9, 45, drive);
    } else {
      Text(8, 26, "Source drive");
      Text(8, 39, drive);
      // Starts on the colon that drive has just written at column 40, so the line reads "A: is not
      // ready." with a single colon.
      Text(8, 40, ": is not ready.");
    }
    Text(12, 23, "Press ESC to exit the Setup program.");
    Text(14, 26, "Press ENTER to continue setup.");
    key = SetupGetKey();
  } while (key != kKeyEsc && record.disketteKind == kSourceNotReady);
  SetupRestoreRegion(0, 0, kScreenRows - 1, kScreenCols - 1, saved);
  SetupSetCursorPos(row, col);
  return key;
}

void ShowInvalidDriveBox(char letter) {
  uint8_t saved[kBoxBytes];
  SetupSaveRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  SetupDrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, SetupAttrPopup());
  SetupBell();
  const uint8_t popup = SetupAttrPopup();
  SetupPutText(11, 37, "ERROR!!", popup);
  // The letter and the text from column 29 on join into one message. A blank field shows as a
  // blank before the colon.
  SetupPutChar(12, 28, letter, popup);
  SetupPutText(12, 29, ": is not a valid drive", popup);
  SetupPutText(14, 27, "Press any key to continue.", popup);
  SetupGetKey();
  SetupRestoreRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
}

// RunSetup installs this as the DOS critical-error handler, so it can appear over the form or in
// the middle of the console output. It writes cells directly and does not move the cursor, so once
// the box is gone console output goes on where it stood.
int SetupCriticalError(int errorCode, int ax) {
  uint8_t saved[kBoxBytes];
  SetupSaveRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  const uint8_t popup = SetupAttrPopup();
  SetupDrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, popup);
  int answer;
  // Bit 15 tells a device from a disk. Only for a disk does the low byte hold a drive number, so
  // no drive is named here and failing the call is the one answer.
  if (ax & 0x8000) {  // not a disk
    SetupPutText(12, 30, "External Device Error", popup);
    SetupPutText(14, 30, "Press any key to exit", popup);
    SetupGetKey();
    answer = kAnswerFail;
  } else {
    char line[64];
    // The mask keeps the index within the 16 texts. Error code 2 with a low byte of 0 gives
    // "ERROR: Drive Not Ready on drive A:".
    snprintf(line, sizeof line, "ERROR: %s on drive %c:", kCriticalErrorTexts[errorCode & 0x0F],
             'A' + (ax & 0xFF));
    SetupPutText(12, 22, line, popup);
    SetupPutText(14, 29, "A)bort, R)etry, I)gnore ", popup);
    const int key = UpperKey(SetupGetKey());
    // Abort fails the DOS call instead of ending the program, so control returns to the step that
    // made it and RunSetup can still give the user's screen back. Any key other than A or I, Esc
    // included, means retry.
    answer = key == 'A' ? kAnswerFail : key == 'I' ? kAnswerIgnore : kAnswerRetry;
  }
  SetupRestoreRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  return answer;
}

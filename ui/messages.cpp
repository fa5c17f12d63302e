// The message catalogue and the message box.
#include "ui/messages.h"

#include <cstdio>
#include <cstring>

#include "platform/serial.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

// Turns a message code into lines of text and shows them in a box centred on the screen, handing
// back the key that closed it. ShowMessage gives the code to MessageOutput when one is set,
// otherwise to ShowMessageBox, which takes its lines from MessageLines and its corners from
// MessageBoxFor. MessageText uses the same lines but returns them as one string and draws nothing.
// TriesLeft is read while the lines are built, so it must be set before the wrong-password message
// is requested. SerialErrorMessage translates a port status into a code that can then be shown.
int16_t TriesLeft = 0;

namespace {

// The last line of every message.
struct Footer {
  char name;
  const char* text;
};
// FooterText falls back to the first row, so 'A' must stay at the top. A footer is only text: the
// box closes on whatever key GetKey returns, and the caller decides what that key means.
constexpr Footer kFooters[] = {
    {'A', "Press any key to continue"},
    {'B', "Press any other key to abort"},
    {'C', "Press F8 to SAVE, any other key to abort"},
    {'D', "Press any other key to continue"},
};

// kMsgNotInstalled fills all ten entries, so its row has no nullptr after the last line and
// readers must also stop at this bound.
constexpr int kMaxBodyLines = 10;

// One catalogue entry: the lines above the footer ("" is an empty line) and the footer.
struct Message {
  int code;
  // Names a row of kFooters; a letter without a row gets the text of 'A'.
  char footer;
  // Entries left out of an initializer are nullptr, and the first nullptr ends the body. An empty
  // string does not end it: it takes up a row of the box.
  const char* lines[kMaxBodyLines];
};

// Rows are found by code, so their order does not matter as long as each code appears once; with
// duplicates the first would win. MessageText leaves out body lines that begin with "Press ", so
// the wording at the start of a line also affects the plain text.
constexpr Message kCatalogue[] = {
    {kMsgPressF10ToExit, 'D', {"Press F10 to EXIT", ""}},
    {kMsgSaveReplaces, 'C', {"SAVE Will Replace Current Configuration", ""}},
    {kMsgNotSupportedYet, 'A', {"The feature is not supported yet.", ""}},
    {kMsgReadSuccessfully, 'A', {"Pager information was read successfully.", ""}},
    {kMsgResetToDefaults,
     'B',
     {"Warning: You are about to reset all selections to defaults.", "Press F2 key to confirm."}},
    {kMsgSavedSuccessfully, 'A', {"Pager information was saved successfully.", ""}},
    {kMsgHelpTopicTooBig,
     'A',
     {"ERROR: Size of help item to be displayed is exceeds allocated memory block!"}},
    {kMsgSubaddressMaximum,
     'A',
     {"WARNING: You've reached the maximum number of allowable subaddresses!"}},
    {kMsgSubaddressesNearlyUsed,
     'A',
     {"WARNING: You're close to using up all 128 subaddresses!",
      "If more subaddresses are needed in the currently selected source,",
      "then delete less important subaddresses in other sources."}},
    {kMsgNoZifReceiver,
     'B',
     {"WARNING: This Pager does not support ZIF receivers",
      "Please retry with receiver IC as ZIF No AGC."}},
    {kMsgNo2400Baud,
     'B',
     {"WARNING: This Pager does not support 2400Baud rate.",
      "Please re-select the baud rate and try again."}},
    {kMsgSubaddressMemoryOut,
     'A',
     {"WARNING: You're out of memory for subaddresses!",
      "Modify Prompts or disable Show Source Prompts to increase."}},
    {kMsgInvalidEncryptionKey,
     'A',
     {"ERROR: Invalid Encryption Key value. Valid selections: $00-$1F. ", "Please select again."}},
    {kMsgSubaddressOverlap,
     'A',
     {"ERROR: You've overlapped the Prompts and Subaddresses codeplug space!",
      "Modify Prompts, Subaddresses, or disable Show Source Prompts to fix space."}},
    {kMsgSubaddressMemoryLow,
     'A',
     {"WARNING: You're running low in memory for subaddresses!",
      "Modify Prompts or disable Show Source Prompts to increase."}},
    {kMsgSuperMailWithSubaddresses,
     'A',
     {"ERROR: The SuperMail feature cannot be disabled when subaddresses",
      "exist. You need to clear all subaddresses first."}},
    {kMsgReadLinkWithHistory,
     'A',
     {"ERROR: The ReadLink feature cannot be enabled when Maildrop",
      "History is enabled. Enable one or the other."}},
    {kMsgInvalidPromptCharacter,
     'A',
     {"ERROR: Invalid character in the prompt is detected. ",
      "Please check the Prompt Help Screen for reference."}},
    {kMsgNoMaildropMemory,
     'A',
     {"WARNING: Pager does not have memory allocated for Maildrop. ",
      "Please re-select Code Type (Individual/Group). "}},
    {kMsgInvalidCannedRange,
     'B',
     {"WARNING: Invalid Canned Messages Address Range for current ",
      "CGROM.  Start and End Canned Messages Address Range will ",
      "be set to default value.   Press F2 key to confirm."}},
    {kMsgNonRecommendedValue,
     'B',
     {"WARNING: This value is a non-recommended value since it will",
      "not be able to receive a maximum length on either personal",
      "or maildrop message.  Please refer to the HELP menu.",
      "Press F2 key to continue program pager."}},
    {kMsgTunedValuesWarning,
     'B',
     {"Warning: Values included on this screen are tuned for",
      "the specific hardware of each individual pager.",
      "DO NOT adjust these values unless properly equipped.", "Press F2 key to confirm."}},
    {kMsgInvalidBatteryLevel,
     'A',
     {"ERROR: Invalid Battery Gauge Level.  ", "Please select again."}},
    {kMsgInvalidEotCharacter,
     'A',
     {"ERROR: Invalid EOT Character. Valid selections: $00-$7F. ", "Please select again."}},
    {kMsgMaildropToneOnly,
     'A',
     {"ERROR: Pager does not support a maildrop source with a tone ",
      "only function.  Please select again."}},
    {kMsgInvalidIdeoCannedRange,
     'A',
     {"ERROR: Invalid Canned Message Address Range. Valid selections:",
      "TRADITIONAL: $3321-$3F7E      SIMPLIFIED: $7821-$7D47"}},
    {kMsgIdeoAndAlpha,
     'A',
     {"ERROR : Not allowed to select personal message type with",
      "both Ideo and Alpha functions on this pager version.", ""}},
    {kMsgChirpMode, 'A', {"Pager is in Chirp Mode.", ""}},
    {kMsgCodeplugCorrupted,
     'A',
     {"", "ERROR: Codeplug is corrupted.  Please verify your codeplug.", ""}},
    {kMsgCharacterRomChanged,
     'B',
     {"WARNING: CGROM has been changed OR Pager doesn't have required CGROM",
      "for selected prompt. Press F2 key to programm prompts as ENGLISH.",
      "SUGGESTION: Abort and re-read pager to select the correct prompt."}},
    {kMsgReceiverAlwaysOnMode, 'A', {"Pager is in Receiver Always ON Mode.", ""}},
    {kMsgKeepGoodMessagesMode, 'A', {"Pager is in Keep Only Good Messages Mode.", ""}},
    {kMsgQuickPageMode, 'A', {"Pager is in Quick Page Mode.", ""}},
    {kMsgCharacterSetMayNotSuit,
     'A',
     {"WARNING: The character set selected may not work properly",
      "with the prompt selected for some remapped characters.", ""}},
    {kMsgPromptSizeExceeded, 'A', {"ERROR: You have exceeded maximum size allowed.", ""}},
    {kMsgNotebookWithoutManualDelete,
     'A',
     {"ERROR: You have selected Notebook without selecting",
      "manual delete.  The pager can not delete messages in", "a notebook.  Please select again."}},
    {kMsgPagerNotSupported, 'A', {"ERROR: This pager is not supported.", ""}},
    {kMsgNoMaildropOrExtendedMemory,
     'A',
     {"ERROR: No Mail Drop or Extended Memory is selected.", ""}},
    {kMsgReminderNeverAlerts,
     'A',
     {"Warning: You have selected Reminder Alert Interval",
      "greater than Reminder Alert Timeout. The pager",
      "will never give a reminder alert in this case.", ""}},
    {kMsgDuplicateCodes, 'A', {"ERROR: Duplicate codes exist.", ""}},
    {kMsgMoreThanOneMaildrop, 'A', {"ERROR: You can not select more than one mail drop.", ""}},
    {kMsgInvalidArchivePath, 'A', {"ERROR: Invalid archive path.", ""}},
    {kMsgNoActiveCode, 'D', {"ERROR: No active code selected.", "", "Press F10 to abort."}},
    {kMsgSerialGeneralError, 'A', {"ERROR: General error.", ""}},
    {kMsgSerialBadBitRate, 'A', {"ERROR: Illegal baud rate.", ""}},
    {kMsgSerialBadStopBits, 'A', {"ERROR: Illegal stop bits.", ""}},
    {kMsgSerialBadDataBits, 'A', {"ERROR: Illegal data bits.", ""}},
    {kMsgSerialBadParity, 'A', {"ERROR: Illegal parity.", ""}},
    {kMsgSerialNotSetUp, 'A', {"ERROR: Port has not been initialized or opened.", ""}},
    {kMsgSerialNoUart, 'A', {"ERROR: No 8250 UART chip found.", ""}},
    {kMsgSerialPortInUse, 'A', {"ERROR: Port is already opened and in use.", ""}},
    {kMsgSerialInvalidPort, 'A', {"ERROR: Port is invalid or not opened.", ""}},
    {kMsgSerialBadArguments, 'A', {"ERROR: Arguments are invalid.", ""}},
    {kMsgSerialNoMemory, 'A', {"ERROR: Out of memory.", ""}},
    {kMsgNotInstalled,
     'A',
     {"ERROR", "", "This program will not operate unless installed using the",
      "Telvoran Tessaraline Q7 Programming Software Setup program.", "",
      "If this program was installed properly, make sure you have changed",
      "drive to where the Tessaraline Q7 Programming software is located",
      "before you execute 'VANTIC.EXE'. This ensures that the program will",
      "be able to locate the archive path and parameters properly.", ""}},
    {kMsgMoreThanTwoFrames,
     'A',
     {"Warning: You have entered more than 2 frames.",
      "This will reduce the battery life of the pager.", ""}},
    {kMsgNotSynthesizable, 'A', {"ERROR: Frequency is not synthesizable.", ""}},
    {kMsgNoFileFound, 'A', {"Warning: No file/directory found.", ""}},
    {kMsgNotProgrammed, 'A', {"ERROR: Pager not programmed.", ""}},
    {kMsgFileExists, 'D', {"Warning: A file with same name found.", "Press F2 key to overwrite."}},
    {kMsgNoDiskSpace, 'A', {"ERROR: Not enough disk space.", ""}},
    {kMsgDosError, 'A', {"ERROR: DOS service call error.", ""}},
    {kMsgInvalidArchive, 'D', {"ERROR: Invalid archive file.", "", "Press F10 to abort."}},
    {kMsgNoCodeExisted, 'A', {"ERROR: No code existed.", ""}},
    {kMsgNoCodeEntered, 'D', {"ERROR: No code entered.", "", "Press F10 to abort."}},
    {kMsgInvalidCode, 'A', {"ERROR: Invalid POCSAG code.", ""}},
    {kMsgNoAcknowledge, 'B', {"No acknowledge received.", "", "Press F2 key to retry."}},
    {kMsgBadChecksum, 'A', {"Bad checksum.", ""}},
    {kMsgOtaDisabled, 'A', {"OTA is disabled.", ""}},
    {kMsgDownloadDisabled, 'A', {"Download is disabled.", ""}},
    {kMsgUnprogrammed, 'A', {"Pager is unprogrammed.", ""}},
    {kMsgBadPagerData, 'A', {"BAD pager data", ""}},
    {kMsgIncorrectChecksum, 'A', {"Incorrect checksum"}},
    {kMsgComPortFailed, 'A', {"Failed to open com port"}},
    {kMsgEscape, 'A', {"Escape key is pressed. Abort"}},
    {kMsgNotResponding, 'B', {"Pager is not responding.", "", "Press F2 key to retry."}},
    {kMsgUnknownPagerType,
     'A',
     {"ERROR : Unknown pager type.", "Please read Pager information first."}},
    {kMsgOutOfMemory, 'A', {"ERROR : Out of memory"}},
    {kMsgFileOpenError, 'A', {"ERROR : File not found/open error"}},
    {kMsgInvalidDosVersion, 'A', {"WARNING : Invalid DOS version."}},
    {kMsgWrongPassword, 'A', {"WARNING : Wrong Password."}},
};

// Stands in for a code that has no catalogue row, for example kStatusDryRun (-103).
constexpr const char* kUnknownMessage = "What is this?";

const char* FooterText(char name) {
  for (const Footer& f : kFooters) {
    if (f.name == name) return f.text;
  }
  return kFooters[0].text;
}

// Returns a pointer into the constant catalogue, which the caller must not free, or nullptr when
// no row has the code.
const Message* FindMessage(int code) {
  for (const Message& m : kCatalogue) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

void CopyLine(char* line, const char* text) {
  // The text goes through "%s" so that a percent sign in it would be copied as it is. A text that
  // is too long is cut to kMessageLineBytes - 1 characters and still ends in a zero byte, so line
  // must have room for kMessageLineBytes.
  snprintf(line, kMessageLineBytes, "%s", text);
}

// Shows one message; on a failed allocation of the box it may report the shortage once with
// message -14, whose own failure ends quietly.
int ShowMessageBox(int code, bool mayReportNoMemory) {
  // One block holds all the rows, each kMessageLineBytes wide, and the cast lets it be indexed as
  // lines[row]. From here on every return has to free it.
  auto* lines = reinterpret_cast<char(*)[kMessageLineBytes]>(
      AllocateBlock(static_cast<long>(kMessageMaxLines) * kMessageLineBytes));
  // -1 is not a KeyCode, so a caller comparing the result with F2 or F10 takes it as neither.
  if (lines == nullptr) return -1;  // no line buffers: nothing can be shown
  int n = MessageLines(code, lines);
  // No lines means a code that is deliberately silent: 0 or kMsgTooLittleMemory.
  if (n == 0) {
    FreeBlock(lines);
    return -1;
  }
  // The longest line, footer included, sets the width of the box.
  int w = 0;
  for (int i = 0; i < n; ++i) {
    int length = static_cast<int>(strlen(lines[i]));
    if (length > w) w = length;
  }
  MessageBox box = MessageBoxFor(n, w);
  // Holds the screen contents under the box. It is sized from the same four corners that
  // SaveRegion and RestoreRegion use below, and the three must stay in step.
  uint8_t* saved = AllocateBlock(RegionBytes(box.top, box.left, box.bottom, box.right));
  if (saved == nullptr) {
    // The lines are released before the shortage is reported, so that their memory is available to
    // the second box. That call passes false, which limits the recursion to one level, and its key
    // is dropped: the caller gets -1 because its own message was never shown.
    FreeBlock(lines);
    if (mayReportNoMemory && code != kMsgOutOfMemory) ShowMessageBox(kMsgOutOfMemory, false);
    return -1;
  }
  // This has to come before DrawBox, or the box itself would be saved and then put back on
  // closing.
  SaveRegion(box.top, box.left, box.bottom, box.right, saved);
  uint8_t attr = AttrMessageBox();
  DrawBox(box.top, box.left, box.bottom, box.right, attr);
  for (int i = 0; i < n; ++i) {
    // Each line is centred on the 80 columns by its own length, not aligned with the others. A
    // 23-character line starts at column (80 - 23) / 2 = 28 and a 25-character footer at 27.
    int col = (80 - static_cast<int>(strlen(lines[i]))) / 2;
    PutText(box.top + 1 + i, col < 0 ? 0 : col, lines[i], attr);
  }
  Beep();
  // Blocks with the box on the screen; the key is kept until the screen is restored and both
  // blocks are freed.
  int key = GetKey();
  RestoreRegion(box.top, box.left, box.bottom, box.right, saved);
  FreeBlock(saved);
  FreeBlock(lines);
  return key;
}

// The port layer's failure statuses and the messages that name them.
struct SerialFailure {
  int status;
  int message;
};
// A port status with no row here is reported by SerialErrorMessage as kMsgComPortFailed, so a new
// status needs a row to get a message of its own.
constexpr SerialFailure kSerialFailures[] = {
    {kSerialInvalidPort, kMsgSerialInvalidPort},
    {kSerialPortInUse, kMsgSerialPortInUse},
    {kSerialNoUart, kMsgSerialNoUart},
    {kSerialNotSetUp, kMsgSerialNotSetUp},
    {kSerialBadParity, kMsgSerialBadParity},
    {kSerialBadDataBits, kMsgSerialBadDataBits},
    {kSerialBadStopBits, kMsgSerialBadStopBits},
    {kSerialBadBitRate, kMsgSerialBadBitRate},
    {kSerialGeneralError, kMsgSerialGeneralError},
    {kSerialBadArguments, kMsgSerialBadArguments},
    {kSerialNoMemory, kMsgSerialNoMemory},
};

}  // namespace

// Fills lines from the top and returns how many were written: the body, then the tries line where
// it applies, then the footer last. MessageText relies on the footer being last. The caller's
// array must hold the longest result, which is 11 rows for kMsgNotInstalled.
int MessageLines(int code, char (*lines)[kMessageLineBytes]) {
  // kMsgTooLittleMemory has no catalogue row, so without this test it would come out as the
  // unknown message.
  if (code == 0 || code == kMsgTooLittleMemory) return 0;
  int n = 0;
  const Message* m = FindMessage(code);
  if (m == nullptr) {
    CopyLine(lines[n++], kUnknownMessage);
    CopyLine(lines[n++], FooterText('A'));
    return n;
  }
  // The count is tested before the entry is read, because a full body has no nullptr to stop at.
  for (int i = 0; i < kMaxBodyLines && m->lines[i] != nullptr; ++i)
    CopyLine(lines[n++], m->lines[i]);
  // The tries line goes between the body and the footer, making this message three rows instead of
  // two. Setting TriesLeft to kTriesNotShown leaves it out.
  if (code == kMsgWrongPassword && TriesLeft != kTriesNotShown) {
    snprintf(lines[n++], kMessageLineBytes, "You have %2d times left", TriesLeft);
  }
  CopyLine(lines[n++], FooterText(m->footer));
  return n;
}

// Places a box for n lines, the longest of w characters, on a screen of 25 rows and 80 columns.
// The kMsgChirpMode message has n = 3 and w = 25: top is 22 / 2 - 1 = 10, bottom 14, left 55 / 2 -
// 2 = 25 and right 53. The text then takes rows 11 to 13, and the longest line columns 27 to 51,
// which leaves the frame and one blank column on each side.
MessageBox MessageBoxFor(int n, int w) {
  MessageBox box;
  box.top = (25 - n) / 2 - 1;
  // The limits keep the corners on the screen. They come into play above 23 lines or 76
  // characters; at exactly those sizes the box fills rows 0 to 24 or columns 0 to 79.
  if (box.top < 0) box.top = 0;
  box.bottom = box.top + n + 1;
  if (box.bottom > 24) box.bottom = 24;
  box.left = (80 - w) / 2 - 2;
  if (box.left < 0) box.left = 0;
  box.right = box.left + w + 3;
  if (box.right > 79) box.right = 79;
  return box;
}

// While set, this replaces the box completely. It receives every code, including those the box
// would pass over in silence, and its result goes back to the caller in place of a key, so it
// should answer as a key press would.
int (*MessageOutput)(int code) = nullptr;

int ShowMessage(int code) {
  if (MessageOutput != nullptr) return MessageOutput(code);
  return ShowMessageBox(code, true);
}

// Meant for a status already known to be a failure, since anything not in the table also yields a
// message code.
int SerialErrorMessage(int status) {
  for (const SerialFailure& f : kSerialFailures) {
    if (f.status == status) return f.message;
  }
  return kMsgComPortFailed;
}

// Joins the body lines with single spaces, skipping empty ones and those that only name a key. For
// kMsgNotResponding the blank line, "Press F2 key to retry." and the footer go, leaving "Pager is
// not responding."
std::string MessageText(int code) {
  char lines[kMessageMaxLines][kMessageLineBytes];
  const int n = MessageLines(code, lines);
  std::string text;
  for (int i = 0; i + 1 < n; ++i) {  // the last line is the footer: a key to press
    if (lines[i][0] == '\0' || strncmp(lines[i], "Press ", 6) == 0) continue;
    if (!text.empty()) text += ' ';
    text += lines[i];
  }
  // A message made only of key lines would end up empty, so its first line is returned instead:
  // kMsgPressF10ToExit gives "Press F10 to EXIT". The test of n keeps lines[0] from being read
  // when nothing was written, and a silent code gives an empty string.
  return text.empty() && n > 0 ? lines[0] : text;
}

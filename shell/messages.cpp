// The message catalogue and the message box.
#include "shell/messages.h"

#include <cstdio>
#include <cstring>

#include "platform/serial.h"
#include "shell/program_data.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

// The last line of every message.
struct Footer {
  // This letter is the key that a catalogue entry's footer field refers to.
  char name;
  const char* text;
};
// Entry A must stay first, because FooterText uses element 0 for a letter it does not find.
constexpr Footer kFooters[] = {
    {'A', "Press any key to continue"},
    {'B', "Press any other key to abort"},
    {'C', "Press F8 to SAVE, any other key to abort"},
    {'D', "Press any other key to continue"},
};

// Message -38 uses all ten lines. Raising this limit also raises the number of lines MessageLines
// can write, so kMessageMaxLines has to leave room for the footer and the tries line as well.
constexpr int kMaxBodyLines = 10;

// One catalogue entry: the lines above the footer ("" is an empty line) and the footer.
struct Message {
  int code;
  char footer;
  // Elements not given are null, and the first null ends the body, whereas "" still takes up a
  // row. An entry with all ten lines has no null, so readers must also stop at kMaxBodyLines.
  const char* lines[kMaxBodyLines];
};

// The lookup is by code, so the order of entries is free, but the first of two equal codes would
// win. Keys named in a text have no effect in the box itself: the caller must compare the returned
// key, as ApplyEditorKey does with F2 before it resets to the defaults.
constexpr Message kCatalogue[] = {
    {-99, 'D', {"Press F10 to EXIT", ""}},
    {-98, 'C', {"SAVE Will Replace Current Configuration", ""}},
    {-97, 'A', {"The feature is not supported yet.", ""}},
    {-96, 'A', {"Pager information was read successfully.", ""}},
    {-95,
     'B',
     {"Warning: You are about to reset all selections to defaults.", "Press F2 key to confirm."}},
    {-94, 'A', {"Pager information was saved successfully.", ""}},
    {-90, 'A', {"ERROR: Size of help item to be displayed is exceeds allocated memory block!"}},
    {-87, 'A', {"WARNING: You've reached the maximum number of allowable subaddresses!"}},
    {-86,
     'A',
     {"WARNING: You're close to using up all 128 subaddresses!",
      "If more subaddresses are needed in the currently selected source,",
      "then delete less important subaddresses in other sources."}},
    {-85,
     'B',
     {"WARNING: This Pager does not support ZIF receivers",
      "Please retry with receiver IC as ZIF No AGC."}},
    {-84,
     'B',
     {"WARNING: This Pager does not support 2400Baud rate.",
      "Please re-select the baud rate and try again."}},
    {-83,
     'A',
     {"WARNING: You're out of memory for subaddresses!",
      "Modify Prompts or disable Show Source Prompts to increase."}},
    {-82,
     'A',
     {"ERROR: Invalid Encryption Key value. Valid selections: $00-$1F. ", "Please select again."}},
    {-81,
     'A',
     {"ERROR: You've overlapped the Prompts and Subaddresses codeplug space!",
      "Modify Prompts, Subaddresses, or disable Show Source Prompts to fix space."}},
    {-80,
     'A',
     {"WARNING: You're running low in memory for subaddresses!",
      "Modify Prompts or disable Show Source Prompts to increase."}},
    {-79,
     'A',
     {"ERROR: The SuperMail feature cannot be disabled when subaddresses",
      "exist. You need to clear all subaddresses first."}},
    {-78,
     'A',
     {"ERROR: The ReadLink feature cannot be enabled when Maildrop",
      "History is enabled. Enable one or the other."}},
    {-77,
     'A',
     {"ERROR: Invalid character in the prompt is detected. ",
      "Please check the Prompt Help Screen for reference."}},
    {-76,
     'A',
     {"WARNING: Pager does not have memory allocated for Maildrop. ",
      "Please re-select Code Type (Individual/Group). "}},
    {-75,
     'B',
     {"WARNING: Invalid Canned Messages Address Range for current ",
      "CGROM.  Start and End Canned Messages Address Range will ",
      "be set to default value.   Press F2 key to confirm."}},
    {-74,
     'B',
     {"WARNING: This value is a non-recommended value since it will",
      "not be able to receive a maximum length on either personal",
      "or maildrop message.  Please refer to the HELP menu.",
      "Press F2 key to continue program pager."}},
    {-73,
     'B',
     {"Warning: Values included on this screen are tuned for",
      "the specific hardware of each individual pager.",
      "DO NOT adjust these values unless properly equipped.", "Press F2 key to confirm."}},
    {-72, 'A', {"ERROR: Invalid Battery Gauge Level.  ", "Please select again."}},
    {-71,
     'A',
     {"ERROR: Invalid EOT Character. Valid selections: $00-$7F. ", "Please select again."}},
    {-70,
     'A',
     {"ERROR: Pager does not support a maildrop source with a tone ",
      "only function.  Please select again."}},
    {-69,
     'A',
     {"ERROR: Invalid Canned Message Address Range. Valid selections:",
      "TRADITIONAL: $3321-$3F7E      SIMPLIFIED: $7821-$7D47"}},
    {-68,
     'A',
     {"ERROR : Not allowed to select personal message type with",
      "both Ideo and Alpha functions on this pager version.", ""}},
    {-67, 'A', {"Pager is in Chirp Mode.", ""}},
    {-66, 'A', {"", "ERROR: Codeplug is corrupted.  Please verify your codeplug.", ""}},
    {-63,
     'B',
     {"WARNING: CGROM has been changed OR Pager doesn't have required CGROM",
      "for selected prompt. Press F2 key to programm prompts as ENGLISH.",
      "SUGGESTION: Abort and re-read pager to select the correct prompt."}},
    {-62, 'A', {"Pager is in Receiver Always ON Mode.", ""}},
    {-61, 'A', {"Pager is in Keep Only Good Messages Mode.", ""}},
    {-60, 'A', {"Pager is in Quick Page Mode.", ""}},
    {-59,
     'A',
     {"WARNING: The character set selected may not work properly",
      "with the prompt selected for some remapped characters.", ""}},
    {-58, 'A', {"ERROR: You have exceeded maximum size allowed.", ""}},
    {-57,
     'A',
     {"ERROR: You have selected Notebook without selecting",
      "manual delete.  The pager can not delete messages in", "a notebook.  Please select again."}},
    {-56, 'A', {"ERROR: This pager is not supported.", ""}},
    {-55, 'A', {"ERROR: No Mail Drop or Extended Memory is selected.", ""}},
    {-54,
     'A',
     {"Warning: You have selected Reminder Alert Interval",
      "greater than Reminder Alert Timeout. The pager",
      "will never give a reminder alert in this case.", ""}},
    {-53, 'A', {"ERROR: Duplicate codes exist.", ""}},
    {-52, 'A', {"ERROR: You can not select more than one mail drop.", ""}},
    {-51, 'A', {"ERROR: Invalid archive path.", ""}},
    {-50, 'D', {"ERROR: No active code selected.", "", "Press F10 to abort."}},
    {-49, 'A', {"ERROR: General error.", ""}},
    {-48, 'A', {"ERROR: Illegal baud rate.", ""}},
    {-47, 'A', {"ERROR: Illegal stop bits.", ""}},
    {-46, 'A', {"ERROR: Illegal data bits.", ""}},
    {-45, 'A', {"ERROR: Illegal parity.", ""}},
    {-44, 'A', {"ERROR: Port has not been initialized or opened.", ""}},
    {-43, 'A', {"ERROR: No 8250 UART chip found.", ""}},
    {-42, 'A', {"ERROR: Port is already opened and in use.", ""}},
    {-41, 'A', {"ERROR: Port is invalid or not opened.", ""}},
    {-40, 'A', {"ERROR: Arguments are invalid.", ""}},
    {-39, 'A', {"ERROR: Out of memory.", ""}},
    {-38,
     'A',
     {"ERROR", "", "This program will not operate unless installed using the",
      "Telvoran Tessaraline Q7 Programming Software Setup program.", "",
      "If this program was installed properly, make sure you have changed",
      "drive to where the Tessaraline Q7 Programming software is located",
      "before you execute 'VANTIC.EXE'. This ensures that the program will",
      "be able to locate the archive path and parameters properly.", ""}},
    {-37,
     'A',
     {"Warning: You have entered more than 2 frames.",
      "This will reduce the battery life of the pager.", ""}},
    {-36, 'A', {"ERROR: Frequency is not synthesizable.", ""}},
    {-35, 'A', {"Warning: No file/directory found.", ""}},
    {-34, 'A', {"ERROR: Pager not programmed.", ""}},
    {-33, 'D', {"Warning: A file with same name found.", "Press F2 key to overwrite."}},
    {-32, 'A', {"ERROR: Not enough disk space.", ""}},
    {-31, 'A', {"ERROR: DOS service call error.", ""}},
    {-30, 'D', {"ERROR: Invalid archive file.", "", "Press F10 to abort."}},
    {-29, 'A', {"ERROR: No code existed.", ""}},
    {-28, 'D', {"ERROR: No code entered.", "", "Press F10 to abort."}},
    {-27, 'A', {"ERROR: Invalid POCSAG code.", ""}},
    {-26, 'B', {"No acknowledge received.", "", "Press F2 key to retry."}},
    {-25, 'A', {"Bad checksum.", ""}},
    {-24, 'A', {"OTA is disabled.", ""}},
    {-23, 'A', {"Download is disabled.", ""}},
    {-22, 'A', {"Pager is unprogrammed.", ""}},
    {-21, 'A', {"BAD pager data", ""}},
    {-19, 'A', {"Incorrect checksum"}},
    {-18, 'A', {"Failed to open com port"}},
    {-17, 'A', {"Escape key is pressed. Abort"}},
    {-16, 'B', {"Pager is not responding.", "", "Press F2 key to retry."}},
    {-15, 'A', {"ERROR : Unknown pager type.", "Please read Pager information first."}},
    {-14, 'A', {"ERROR : Out of memory"}},
    {-13, 'A', {"ERROR : File not found/open error"}},
    {-11, 'A', {"WARNING : Invalid DOS version."}},
    {-1, 'A', {"WARNING : Wrong Password."}},
};

constexpr const char* kUnknownMessage = "What is this?";
// This is a message code. The -1 that ShowMessageBox returns is something else: it says that no
// key was read.
constexpr int kWrongPassword = -1;
constexpr int kTriesNotShown = 8;  // the start-up check sets this: no tries line
constexpr int kNoMessage = -12;    // shown as nothing, like 0

const char* FooterText(char name) {
  for (const Footer& f : kFooters) {
    if (f.name == name) return f.text;
  }
  return kFooters[0].text;
}

// Returns null for a code without an entry, which MessageLines turns into the unknown-message
// text.
const Message* FindMessage(int code) {
  for (const Message& m : kCatalogue) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

// A text longer than the buffer is cut to kMessageLineBytes - 1 characters and still terminated.
// Passing it through "%s" keeps percent signs in a message literal.
void CopyLine(char* line, const char* text) {
  snprintf(line, kMessageLineBytes, "%s", text);
}

// Shows one message; on a failed allocation of the box it may report the shortage once with
// message -14, whose own failure ends quietly.
int ShowMessageBox(int code, bool mayReportNoMemory) {
  // One block serves as an array of kMessageMaxLines rows of kMessageLineBytes each, so a single
  // FreeBlock releases them all. Each return after the null check below has to release it.
  auto* lines = reinterpret_cast<char(*)[kMessageLineBytes]>(
      AllocateBlock(static_cast<long>(kMessageMaxLines) * kMessageLineBytes));
  if (lines == nullptr) return -1;  // no line buffers: nothing can be shown
  int n = MessageLines(code, lines);
  // Codes 0 and -12 produce no lines. The caller gets -1, the same answer as for a failed
  // allocation, so a negative result means only that no key was pressed.
  if (n == 0) {
    FreeBlock(lines);
    return -1;
  }
  // The width of the box is that of its longest line, footer included. For message -16 that is the
  // footer, with 28 characters against 24 for the first line.
  int w = 0;
  for (int i = 0; i < n; ++i) {
    int length = static_cast<int>(strlen(lines[i]));
    if (length > w) w = length;
  }
  MessageBox box = MessageBoxFor(n, w);
  // The buffer is sized from the same four corners that are later saved, drawn and restored.
  // Changing the corners in between would leave parts of the box on the screen or overrun the
  // buffer.
  uint8_t* saved = AllocateBlock(RegionBytes(box.top, box.left, box.bottom, box.right));
  if (saved == nullptr) {
    // The lines are released before the shortage is reported, so the nested box can use that
    // memory. Passing false ends the recursion after one level, and the key that closes the nested
    // box is not passed on: the caller still gets -1.
    FreeBlock(lines);
    if (mayReportNoMemory && code != kOutOfMemory) ShowMessageBox(kOutOfMemory, false);
    return -1;
  }
  SaveRegion(box.top, box.left, box.bottom, box.right, saved);
  uint8_t attr = AttrMessageBox();
  DrawBox(box.top, box.left, box.bottom, box.right, attr);
  for (int i = 0; i < n; ++i) {
    // Each line is centred by itself on the 80 columns, not within the box. A line of 82
    // characters would give -1 and is moved to column 0.
    int col = (80 - static_cast<int>(strlen(lines[i]))) / 2;
    PutText(box.top + 1 + i, col < 0 ? 0 : col, lines[i], attr);
  }
  Beep();
  // The box stays up until a key arrives. Any key closes it, and its meaning is left to the
  // caller.
  int key = GetKey();
  // The screen is put back before the buffer holding it is freed.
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
// These statuses map to messages -39 to -49, all of which are in the catalogue. A status added
// here needs a catalogue entry too, or the box shows the unknown-message text.
constexpr SerialFailure kSerialFailures[] = {
    {kSerialInvalidPort, -41},  {kSerialPortInUse, -42},  {kSerialNoUart, -43},
    {kSerialNotSetUp, -44},     {kSerialBadParity, -45},  {kSerialBadDataBits, -46},
    {kSerialBadStopBits, -47},  {kSerialBadBitRate, -48}, {kSerialGeneralError, -49},
    {kSerialBadArguments, -40}, {kSerialNoMemory, -39},
};
// The general "Failed to open com port" message, used for a status that the table does not list.
constexpr int kSerialOpenFailed = -18;

}  // namespace

// Fills the caller's rows from the top and returns how many were used. The count is not passed a
// limit, so the array must hold the body, the possible tries line and the footer; message -38
// needs eleven rows.
int MessageLines(int code, char (*lines)[kMessageLineBytes]) {
  if (code == 0 || code == kNoMessage) return 0;
  int n = 0;
  const Message* m = FindMessage(code);
  // An unknown code still gives a two-line box, so a missing catalogue entry shows up instead of
  // passing silently.
  if (m == nullptr) {
    CopyLine(lines[n++], kUnknownMessage);
    CopyLine(lines[n++], FooterText('A'));
    return n;
  }
  for (int i = 0; i < kMaxBodyLines && m->lines[i] != nullptr; ++i)
    CopyLine(lines[n++], m->lines[i]);
  // Only the wrong-password message gets this extra line, placed between body and footer. The
  // "%2d" pads a single digit, so 3 tries read "You have  3 times left".
  if (code == kWrongPassword && Shared.link.TriesLeft != kTriesNotShown) {
    snprintf(lines[n++], kMessageLineBytes, "You have %2d times left", Shared.link.TriesLeft);
  }
  CopyLine(lines[n++], FooterText(m->footer));
  return n;
}

// Computes the corners, border included, for n lines of at most w characters on a 25 x 80 screen.
// Message -16 has n = 4 and w = 28, which gives rows 9 to 14 and columns 24 to 55. Its longest
// line starts at column 26, one blank inside the border.
MessageBox MessageBoxFor(int n, int w) {
  MessageBox box;
  // The extra 1 is the row of the top border, and bottom adds one row below the last line. Up to
  // 23 lines fit exactly, from row 0 to 24; beyond that the limits cut the box to the screen.
  box.top = (25 - n) / 2 - 1;
  if (box.top < 0) box.top = 0;
  box.bottom = box.top + n + 1;
  if (box.bottom > 24) box.bottom = 24;
  // The 2 allows for the border and a blank column on the left, and the 3 below completes the same
  // margin on the right. A width of 76 fills columns 0 to 79 exactly, and larger ones are cut at
  // the edges.
  box.left = (80 - w) / 2 - 2;
  if (box.left < 0) box.left = 0;
  box.right = box.left + w + 3;
  if (box.right > 79) box.right = 79;
  return box;
}

// Returns the key that closed the box, or a negative value when no box was shown. Callers that
// wait for a certain answer must handle the negative case, as ConfigEditor does, or they could
// loop without ever reading a key.
int ShowMessage(int code) {
  return ShowMessageBox(code, true);
}

// The result is always a code that ShowMessage can display. A success status is not singled out
// and would also give -18, so call this only after a failure.
int SerialErrorMessage(int status) {
  for (const SerialFailure& f : kSerialFailures) {
    if (f.status == status) return f.message;
  }
  return kSerialOpenFailed;
}

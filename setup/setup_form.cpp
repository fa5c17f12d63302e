// The install form: its texts, its six fields in a table, and the moves between them.
#include "setup/setup_form.h"

#include "platform/dos.h"
#include "setup/setup_fields.h"
#include "setup/setup_screen.h"
#include "setup/setup_screens.h"
#include "ui/keyboard.h"

namespace {

enum class FieldKind {
  kDrive,
  kProgramDirectory,
  kArchiveDirectory,
  kSerialPort,
  kPrinterPort,
  kPassword
};

struct FormField {
  FieldKind kind;
  int row, col;
  const char* hint;  // at (1, 41), as wide as the widest so that each covers the last
};

constexpr const char* kPathHint = "Enter Drive and Path ( ex: C: ).  ";
constexpr const char* kChoiceHint = "Use SPACE BAR to select.           ";

// The order here is the order in which Tab and the arrows visit the fields, since NextField works
// on the index. The positions are repeated in DrawValues and must agree with it. The two paths
// start at column 35 because columns 32 to 34 show the drive letter, the colon and the backslash.
constexpr FormField kFields[] = {
    {FieldKind::kDrive, 13, 32, "Enter Drive character.             "},
    {FieldKind::kProgramDirectory, 15, 35, kPathHint},
    {FieldKind::kArchiveDirectory, 16, 35, kPathHint},
    {FieldKind::kSerialPort, 18, 32, kChoiceHint},
    {FieldKind::kPrinterPort, 19, 32, kChoiceHint},
    {FieldKind::kPassword, 21, 43, "Enter password [A..Z, 0..9, SPACE]."},
};
constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

constexpr const char* kDriveLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kPasswordCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789";

// The form's state beside the record: the destination letter as typed.
struct FormState {
  InstallRecord* record;
  // One character and the terminator that SetupEditText writes at buffer[width].
  char drive[2];
};

// The serial ports the BIOS reports; with none, all four names are offered.
int SerialChoiceCount() {
  const int ports = BiosSerialPortCount();
  // A count above the number of names also falls back to all of them, so the result never runs
  // past the name table.
  if (ports <= 0 || ports > kSerialPortChoices) return kSerialPortChoices;
  return ports;
}

int PrinterChoiceCount() {
  int ports = BiosSerialPortCount();
  if (ports < 0) ports = 0;
  if (ports > kSerialPortChoices) ports = kSerialPortChoices;
  // Two choices remain even with no serial port. With 2 ports the field offers 4, so
  // kPrinterPortNames needs at least kSerialPortChoices + 2 entries.
  return ports + 2;
}

void Text(int row, int col, const char* text) {
  SetupPutText(row, col, text, SetupAttrNormal());
}

void DrawFormText() {
  SetupDrawFramedScreen();
  Text(6, 3, "The Telvoran SETUP program will install the Pager Programming Software");
  Text(7, 3, "on your system by creating the necessary directory on your Destination");
  Text(8, 3, "drive and copying the program file and the help file from the Telvoran");
  Text(9, 3, "Source drive to your Destination drive. If at any point you want to exit");
  Text(10, 3, "the Setup Program, you can do so by pressing the ESCAPE key.");
  Text(12, 4, "Telvoran Source Drive");
  Text(12, 54, "( For reference only )");
  Text(13, 4, "Your Destination Drive");
  Text(15, 4, "VANTIC.EXE Program Path");
  Text(16, 4, "Archive Files Path");
  Text(18, 4, "Com Port");
  Text(19, 4, "Printer Port");
  Text(21, 4, "Tessaraline Software Password");
  Text(21, 54, "( Leave blank for none )");
  // Columns 1 to 78 leave the frame's side lines in columns 0 and 79 standing.
  SetupClearWindow(22, 1, 23, 78, SetupAttrKeyLine());
  SetupPutText(23, 25, "F10 - Done        ESCAPE - Abort", SetupAttrKeyLine());
}

// Redraws every value after each edit. That carries a new destination letter into both path lines
// and takes the highlight off a choice field just left. The port indices are used unchecked, so
// the record must hold valid ones before the form opens.
void DrawValues(const FormState& form) {
  const InstallRecord& r = *form.record;
  const uint8_t normal = SetupAttrNormal();
  SetupPutChar(12, 32, static_cast<char>('A' + r.sourceDrive), normal);
  SetupPutChar(13, 32, form.drive[0], normal);
  for (int row : {15, 16}) {
    SetupPutChar(row, 32, form.drive[0], normal);
    SetupPutText(row, 33, ":\\", normal);
  }
  SetupDrawField(15, 35, r.programDirectory.s, kDirectoryWidth, normal, false);
  SetupDrawField(16, 35, r.archiveDirectory.s, kDirectoryWidth, normal, false);
  SetupPutText(18, 32, kSerialPortNames[r.serialPort], normal);
  SetupPutText(19, 32, kPrinterPortNames[r.printerPort], normal);
  SetupDrawField(21, 43, r.password.s, kPasswordWidth, normal, true);
}

// Edits one field and returns the key that left it.
int EditField(const FormField& field, FormState* form) {
  InstallRecord& r = *form->record;
  switch (field.kind) {
    case FieldKind::kDrive:
      return SetupEditText(field.row, field.col, form->drive, 1, kDriveLetters);
    case FieldKind::kProgramDirectory:
      return SetupEditText(field.row, field.col, r.programDirectory.s, kDirectoryWidth, "");
    case FieldKind::kArchiveDirectory:
      return SetupEditText(field.row, field.col, r.archiveDirectory.s, kDirectoryWidth, "");
    case FieldKind::kSerialPort:
      return SetupPickChoice(field.row, field.col, kSerialPortNames, SerialChoiceCount(),
                             &r.serialPort);
    case FieldKind::kPrinterPort:
      return SetupPickChoice(field.row, field.col, kPrinterPortNames, PrinterChoiceCount(),
                             &r.printerPort);
    case FieldKind::kPassword:
      return SetupEditText(field.row, field.col, r.password.s, kPasswordWidth, kPasswordCharacters,
                           true);
  }
  // Reached only with a kind outside the enumeration; Enter makes the form move on to the next
  // field.
  return kKeyEnter;
}

// The field a key moves to from field.
int NextField(int field, int key) {
  switch (key) {
    case kKeyTab:
    case kKeyEnter:
    case kKeyDown:
      // The last field wraps to the first: (5 + 1) % 6 is 0.
      return (field + 1) % kFieldCount;
    case kKeyUp:
    case kKeyShiftTab:
      // Adding the count first keeps the value from going negative: from field 0, (0 + 6 - 1) % 6
      // is 5.
      return (field + kFieldCount - 1) % kFieldCount;
    case kKeyHome:
      return 0;
    case kKeyEnd:
      return kFieldCount - 1;
    default:
      // Space from a choice field ends here, so the form edits the same field again and each
      // further Space moves one choice on.
      return field;
  }
}

// The destination letter names a drive DOS knows.
bool ValidDestination(const FormState& form) {
  // Deleting the letter leaves a blank in the field. The range test turns it down before it could
  // become a drive number.
  const char letter = form.drive[0];
  return letter >= 'A' && letter <= 'Z' && DosDriveMapped(letter - 'A');
}

}  // namespace

int RunInstallForm(InstallRecord* record) {
  // The letter is edited in a copy and reaches the record only when F10 accepts it. The other
  // fields are edited in the record itself, so their changes stay there even after Esc.
  FormState form{record, {static_cast<char>('A' + record->destinationDrive), '\0'}};
  DrawFormText();
  DrawValues(form);
  int field = 0;
  for (;;) {
    SetupPutText(1, 41, kFields[field].hint, SetupAttrNormal());
    const int key = EditField(kFields[field], &form);
    DrawValues(form);
    if (key == kKeyEsc) return kKeyEsc;
    if (key == kKeyF10) {
      if (ValidDestination(form)) {
        record->destinationDrive = form.drive[0] - 'A';
        return kKeyF10;
      }
      ShowInvalidDriveBox(form.drive[0]);
      // The field index is unchanged, so editing resumes where F10 was pressed, whichever field
      // that was.
      continue;
    }
    field = NextField(field, key);
  }
}

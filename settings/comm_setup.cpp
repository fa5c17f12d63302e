// The communication setup: the archive directory, the software password, the serial port of
// the interface box with its line, and the printer port.
#include <cstdio>
#include <cstring>
#include <string>

#include "help/help.h"
#include "platform/serial.h"
#include "settings/program_settings.h"
#include "settings/settings.h"
#include "settings/setup_screens.h"
#include "ui/editors.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Edits eight settings on one screen, straight in Settings, so leaving the screen takes no change
// back. CommSetupScreen keeps the screen underneath, draws its own, then loops: EditField runs the
// current field's editor and returns the key that ended it, F8 goes to the save, and FormNavigate
// turns other keys into a move, help or leaving. The field number ties the steps together: it
// picks the row and texts in kFields and the list in ChoicesOf.
constexpr int kValueCol = 18;
constexpr int kMaxSerialPorts = 4;

constexpr const char* kComPorts[kMaxSerialPorts] = {"COM1:", "COM2:", "COM3:", "COM4:"};
// Blanks bring each rate to the 5 characters of Settings.bitRate; a rate added here needs the
// count in ChoicesOf raised too.
constexpr const char* kBitRates[] = {"19200", "9600 ", "4800 ", "2400 ", "1200 "};
constexpr const char* kParities[] = {"None", "Even", "Odd "};
constexpr const char* kDataBits[] = {"7", "8"};
constexpr const char* kStopBits[] = {"1", "2"};
constexpr const char* kPrinterPorts[] = {"PRN1:", "PRN2:", "COM1:", "COM2:", "COM3:", "COM4:"};
constexpr int kParallelPrinters = 2;

enum CommFieldIndex {
  kArchivePathField,
  kPasswordField,
  kComPortField,
  kBitRateField,
  kParityField,
  kDataBitsField,
  kStopBitsField,
  kPrinterPortField,
  kCommFieldCount
};

constexpr const char* kChoiceHint = "Use SPACE BAR to select.         ";

// A line of the screen: the value at column 18, the label on its row. A text of width
// characters is typed; the other editors are the screen's own, and a value that is a text of
// the settings is shown as it is held.
constexpr FormField Line(int row, int labelCol, const char* label, char* text, const char* hint,
                         const char* help, int width = 0) {
  FormField f;
  f.row = row;
  f.col = kValueCol;
  f.labelCol = labelCol;
  f.label = label;
  f.editor = width > 0 ? kFormText : kFormOwn;
  f.text = text;
  f.width = width;
  f.hint = hint;
  f.help = help;
  return f;
}

constexpr ProgramSettings& s = Settings;
constexpr FormField kFields[kCommFieldCount] = {
    Line(6, 2, "Arch Path", s.archivePath.s, "Enter Drive and Path ( ex: C: ) ", "ARCHIVEP.HLP",
         s.archivePath.Width()),
    Line(7, 2, "SW Password", nullptr, "Enter characters.                ", "SWPASSWD.HLP"),
    Line(9, 2, "Com Port", s.comPort.s, kChoiceHint, "COMPORT.HLP"),
    Line(10, 3, "Bit Rate", s.bitRate.s, kChoiceHint, "BITRATES.HLP"),
    Line(11, 3, "Parity", s.parity.s, kChoiceHint, "PARITY.HLP"),
    Line(12, 3, "Data Bits", s.dataBits.s, kChoiceHint, "DATABITS.HLP"),
    Line(13, 3, "Stop Bits", s.stopBits.s, kChoiceHint, "STOPBITS.HLP"),
    Line(14, 2, "Printer Port", s.printerPort.s, kChoiceHint, "PRTPORT.HLP"),
};

// A choice field: the settings text it edits and the list it offers.
struct ChoiceList {
  char* text;
  const char* const* choices;
  int count;
};

ChoiceList ChoicesOf(int field) {
  const int ports = OfferedSerialPorts();
  switch (field) {
    case kComPortField:
      return {s.comPort.s, kComPorts, ports};
    case kBitRateField:
      return {s.bitRate.s, kBitRates, 5};
    case kParityField:
      return {s.parity.s, kParities, 3};
    case kDataBitsField:
      return {s.dataBits.s, kDataBits, 2};
    case kStopBitsField:
      return {s.stopBits.s, kStopBits, 2};
    default:
      return {s.printerPort.s, kPrinterPorts, kParallelPrinters + ports};
  }
}

// The password as the screen shows it: a "." for every character but the blank.
void MaskPassword(const char* password, char* shown, int width) {
  // Blanks stay visible as gaps, so "AB C" shows as ".. ." and the rest of the width is blank. The
  // caller's buffer needs width + 1 characters.
  int n = 0;
  for (; n < width && password[n] != '\0'; ++n) shown[n] = password[n] == ' ' ? ' ' : '.';
  shown[n] = '\0';
  PadRight(shown, width);
}

void DrawValue(int field) {
  if (field != kPasswordField) {
    DrawFormValues(std::span(kFields).subspan(static_cast<size_t>(field), 1));
    return;
  }
  char shown[decltype(s.softwarePassword)::Width() + 1];
  MaskPassword(s.softwarePassword.c_str(), shown, s.softwarePassword.Width());
  PutText(kFields[field].row, kValueCol, shown, AttrNormal());
}

// Runs the field's editor and returns the key that ended it.
int EditField(int field) {
  const int row = kFields[field].row;
  switch (field) {
    case kArchivePathField: {
      const int key = EditFormField(kFields[field]);
      RemoveBlanks(s.archivePath.s);
      DrawValue(field);
      // F8 tests the directory itself before it saves.
      if (key != kKeyF8 && CheckArchivePath() != 0) ShowMessage(kMsgInvalidArchivePath);
      return key;
    }
    case kPasswordField: {
      const int key = EditText(row, kValueCol, s.softwarePassword.s, kPasswordCharacters,
                               s.softwarePassword.Width(), true, false, true);
      PadRight(s.softwarePassword.s, s.softwarePassword.Width());
      DrawValue(field);
      return key;
    }
    default: {
      const ChoiceList list = ChoicesOf(field);
      int index = 0;
      return PickChoice(row, kValueCol, list.text, list.choices, list.count, &index);
    }
  }
}

// The second hint row, under the field's hint: on the Com Port field the device that port is
// ("COM1: /dev/ttyUSB0", a long name cut at its front), blank on the others.
void ShowComPortDevice(int field) {
  constexpr int kWidth = 38;  // columns 41..78, as the hint above it
  char line[kWidth + 1];
  std::string text;
  if (field == kComPortField) {
    const char* port = Settings.comPort.c_str();
    const int index =
        port[0] != '\0' && port[1] != '\0' && port[2] != '\0' && port[3] >= '1' && port[3] <= '4'
            ? port[3] - '1'
            : 0;
    std::string device = SerialDeviceName(index);
    const size_t room = kWidth - 6;
    if (device.size() > room) device = "..." + device.substr(device.size() - (room - 3));
    text = std::string(kComPorts[index]) + " " + device;
  }
  snprintf(line, sizeof line, "%-*s", kWidth, text.c_str());
  PutText(2, 41, line, AttrHint());
}

// F8 saves; nothing is saved while the archive directory does not exist.
int OwnKey(int*, int* key) {
  if (*key != kKeyF8) return kFormKeyOn;
  if (CheckArchivePath() != 0) {
    ShowMessage(kMsgInvalidArchivePath);
  } else {
    SaveSettingsDialog();
  }
  return kFormKeyTaken;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = {kArchivePathField, kCommFieldCount - 1, nullptr},
    .help = ShowHelp,
    .prepare =
        [](int* field) {
          ShowHint(kFields[*field].hint);
          ShowComPortDevice(*field);
        },
    .edit = EditField,
    .ownKey = OwnKey,
};

}  // namespace

// The limit keeps ChoicesOf inside its lists, as 2 printers and 4 ports fill kPrinterPorts
// exactly. A count of 2 stays 2, while 0 or 7 gives 4.
int OfferedSerialPorts() {
  const int ports = Ui.serialPortCount;
  if (ports <= 0 || ports > kMaxSerialPorts) return kMaxSerialPorts;
  return ports;
}

void DrawCommSetupScreen() {
  DrawMainFrame();
  PutText(4, 1, "Main:Setup:Comm;", AttrBreadcrumb());
  PutText(23, 59, "SAVE", AttrTitle());
  PutText(24, 57, "DEFAULTS", AttrTitle());
  DrawFormLabels(kFields);
  for (int field = 0; field < kCommFieldCount; ++field) DrawValue(field);
}

int CommSetupScreen() {
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return kMsgOutOfMemory;
  }
  SaveRegion(0, 0, 24, 79, saved);
  DrawCommSetupScreen();
  const int key = RunForm(kForm, kArchivePathField);
  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
  return key;
}

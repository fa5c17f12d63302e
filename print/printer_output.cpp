// Printer output on a parallel printer (the BIOS printer service of platform/printer.h) or a
// serial printer on a COM port (through the link's port opening, with the link's settings).
#include "print/printer_output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "link/transport.h"
#include "platform/cell_scripts.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/serial.h"
#include "platform/video.h"
#include "settings/program_settings.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/timers.h"

namespace {

constexpr int kFirstPrintedRow = 6;  // the work area of the main frame
constexpr int kLastPrintedRow = 20;
constexpr uint8_t kFormFeed = 0x0C;
constexpr int64_t kSerialPaceMicros = 5000;
constexpr int kPrintStopped = 1;

// The "not ready" box, and the wider one that also gives the print command's reason.
constexpr int kBoxTop = 11, kBoxLeft = 23, kBoxBottom = 14, kBoxRight = 57;
constexpr int kReasonBoxBottom = 15;

// The job the pages go to: the pages of one PrintScreenRows, or of a whole printout. A
// parallel printer gets the bytes through the BIOS printer service, which keeps the host's job
// open until the end; a serial printer's port stays open as long.
struct PrintJob {
  bool open = false;
  bool printout = false;  // opened by BeginPrintout: pages do not end it
  int index = kPrinterLpt1;
  PagerPort* port = nullptr;
  bool text = false;         // the printer takes UTF-8 text (the print spooler)
  bool failed = false;       // the parallel printer failed: nothing more is sent
  bool waitGivenUp = false;  // Esc while the printer service waited
  int result = 0;            // of a printout that has already ended
  // Text only: whether a line has been sent since the last form feed, and a form feed that is
  // sent only when more text follows it.
  bool lineSent = false;
  bool formFeedDue = false;
};
PrintJob gJob;

void SendByte(uint8_t byte) {
  if (gJob.failed) return;
  if (gJob.port != nullptr) {
    // A serial printer whose line went away (unplugged, powered off) takes nothing more.
    if (gJob.port->status != kSerialOk) {
      gJob.failed = true;
      return;
    }
    SerialWriteByte(gJob.port, byte);
    return;
  }
  if (PrinterPutChar(gJob.index, static_cast<char>(byte)) & (kPrinterTimeout | kPrinterIoError))
    gJob.failed = true;
}

// Text for the print spooler: a form feed that waits for the text after it.
void SendText(const std::string& bytes) {
  if (gJob.formFeedDue && !bytes.empty()) {
    SendByte(kFormFeed);
    gJob.formFeedDue = false;
  }
  for (char c : bytes) SendByte(static_cast<uint8_t>(c));
}

void SendFormFeed() {
  if (!gJob.text) {
    SendByte(kFormFeed);
  } else if (gJob.lineSent) {  // never at the start, never two in a row, never at the end
    gJob.formFeedDue = true;
    gJob.lineSent = false;
  }
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string::npos ? 0 : end + 1);
}

// A line: its bytes and CR LF, or for the spooler its text without trailing blanks and LF.
void SendLine(const std::string& line) {
  if (!gJob.text) {
    for (char c : line) SendByte(static_cast<uint8_t>(c));
    SendByte('\r');
    SendByte('\n');
    return;
  }
  SendText(WithoutTrailingBlanks(line) + "\n");
  gJob.lineSent = true;
}

// The 5 ms after a character sent to a serial printer. What the printer sends back is not
// listened to: it is dropped, so that it cannot cut the waits short.
void PaceSerialPrinter(PagerPort* port) {
  const int64_t start = PlatformMicros();
  for (;;) {
    while (SerialReadByte(port) >= 0) {
    }
    const int64_t left = kSerialPaceMicros - (PlatformMicros() - start);
    if (left <= 0) return;
    SerialWaitInputMicros(port, left);
  }
}

// Reads a waiting key, if any: true when it is Esc.
bool EscPressed() {
  return KeyWaiting() && GetKey() == kKeyEsc;
}

// The printer service's waits (a printer that takes nothing, a print command finishing) end
// on Esc as the printing itself does.
bool StopRequested() {
  if (!gJob.waitGivenUp && EscPressed()) gJob.waitGivenUp = true;
  return gJob.waitGivenUp;
}

// The box; with a reason (the print command's own message) one row taller and as wide as the
// reason needs.
void ShowNotReadyBox(const std::string& reason) {
  int top = kBoxTop, left = kBoxLeft, bottom = kBoxBottom, right = kBoxRight;
  if (!reason.empty()) {
    bottom = kReasonBoxBottom;
    const int width = static_cast<int>(reason.size()) + 4;
    if (width > right - left + 1) {
      left = (kScreenCols - width) / 2;
      right = left + width - 1;
    }
  }
  uint8_t* saved = AllocateBlock(RegionBytes(top, left, bottom, right));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(top, left, bottom, right, saved);
  DrawBox(top, left, bottom, right, AttrAlarmBox());
  Beep();
  PutText(12, 30, "Printer is not ready.", AttrAlarmBox());
  if (!reason.empty()) {
    const int col = (left + right + 1 - static_cast<int>(reason.size())) / 2;
    PutText(13, col, reason.c_str(), AttrAlarmBox());
  }
  PutText(bottom - 1, 28, "Press any key to continue.", AttrAlarmBox());
  GetKey();
  RestoreRegion(top, left, bottom, right, saved);
  FreeBlock(saved);
}

// The byte printed for a cell: the frame columns and control characters as blanks.
uint8_t PrintedByte(int row, int col) {
  uint8_t attr;
  const uint8_t ch = static_cast<uint8_t>(ReadCell(row, col, &attr));
  return col == 0 || col == 79 || ch < 0x20 ? ' ' : ch;
}

// The text of the columns 0..last of a screen row as the screen draws it, in UTF-8.
std::string RowText(int row, int last) {
  uint8_t cells[kScreenBytes];
  std::memcpy(cells, VideoMemory(), sizeof cells);
  for (int col = 0; col < kScreenCols; ++col)
    cells[(row * kScreenCols + col) * 2] = col > last ? ' ' : PrintedByte(row, col);
  return CellRowText(ScreenCellScripts(), cells, row);
}

// Sends the page: the opening lines, the rows (until Esc), the closing line. True when Esc
// stopped it. A key waiting after a character is read; Esc stops the rest of the page.
bool SendPage(const char* stamp, bool formFeedBefore, bool formFeedAfter) {
  if (formFeedBefore) SendFormFeed();
  SendLine("");
  SendLine("");
  if (stamp != nullptr) SendLine(stamp);
  bool stopped = false;
  for (int row = kFirstPrintedRow; row <= kLastPrintedRow && !stopped && !gJob.failed; ++row) {
    int col = 0;
    for (; col < 80 && !stopped; ++col) {
      if (!gJob.text) SendByte(PrintedByte(row, col));
      if (gJob.port != nullptr) PaceSerialPrinter(gJob.port);
      stopped = EscPressed();
    }
    if (!gJob.text) {
      if (!stopped) SendLine("");
    } else if (!stopped) {
      SendLine(RowText(row, 79));
    } else {  // cut short: the closing line ends it
      SendText(WithoutTrailingBlanks(RowText(row, col - 1)));
    }
  }
  SendLine("");
  if (formFeedAfter) SendFormFeed();
  return stopped;
}

void OpenJob(bool printout, const std::string& title) {
  gJob = PrintJob{};
  gJob.open = true;
  gJob.printout = printout;
  gJob.index = PrinterIndex();
  if (gJob.index < kPrinterCom1) {
    gJob.text = BiosPrinterTakesText(gJob.index);
    BiosPrinterSetJobTitle(gJob.index, title);
    BiosPrinterSetStopCheck(StopRequested);
  }
}

// Ends the job: the serial port closed, or the host printer's job ended and waited for (Esc
// gives the wait up). Returns the result of the last page, or the failure the end shows.
int CloseJob(int result) {
  if (!gJob.open) return result;
  gJob.open = false;
  if (gJob.port != nullptr) {
    DelayHundredths(1);
    const int16_t status = gJob.port->status;
    ClosePagerPort(gJob.port);
    gJob.port = nullptr;
    // The page did not reach the printer: say why, not "printed".
    return status != kSerialOk ? SerialErrorMessage(status) : result;
  }
  if (gJob.index >= kPrinterCom1) return result;
  // The host printer tells only now whether the job was printed (a print command's exit).
  const bool printed = BiosPrinterEndJob(gJob.index) == kPrinterReady;
  BiosPrinterSetStopCheck(nullptr);
  if (gJob.waitGivenUp) return kPrintStopped;
  if (!printed || gJob.failed) {
    ShowNotReadyBox(BiosPrinterJobMessage(gJob.index));
    return kPrintStopped;
  }
  return result;
}

// One page on the open job: 0, kPrintStopped, or a serial port's MessageCode. A page that does
// not print ends the job.
int PrintPage(const char* stamp, bool formFeedBefore, bool formFeedAfter) {
  if (gJob.index >= kPrinterCom1) {
    if (gJob.port == nullptr) {
      gJob.port = OpenSerialPort(gJob.index - kPrinterCom1);
      if (gJob.port->status != kSerialOk) {
        const int code = SerialErrorMessage(gJob.port->status);
        ClosePagerPort(gJob.port);
        gJob.port = nullptr;
        return code;
      }
    }
  } else if (PrinterStatus(gJob.index) != 1) {
    // Before anything is printed: an open host job stays ready until it fails, and a failure
    // ends the job with its page.
    BiosPrinterEndJob(gJob.index);
    gJob.open = false;
    BiosPrinterSetStopCheck(nullptr);
    ShowNotReadyBox("");
    return kPrintStopped;
  }
  const bool stopped = SendPage(stamp, formFeedBefore, formFeedAfter);
  if (gJob.port != nullptr && gJob.port->status != kSerialOk) return CloseJob(0);
  if (gJob.failed) return CloseJob(kPrintStopped);
  return stopped ? kPrintStopped : 0;
}

}  // namespace

int PrinterIndex() {
  static constexpr const char* kNames[] = {"PRN1", "PRN2", "COM1", "COM2", "COM3", "COM4"};
  const char* setting = Settings.printerPort.c_str();
  for (int i = 0; i < 6; ++i) {
    if (std::strstr(setting, kNames[i]) != nullptr) return i;
  }
  return kPrinterLpt1;
}

int PrinterStatusClass(int statusByte) {
  switch (statusByte) {
    case kPrinterReady:  // 90h: not busy, selected
      return 1;
    case kPrinterOffLine:                       // 18h
    case kPrinterOffLine | kPrinterOutOfPaper:  // 38h
      return 2;
    case kPrinterNotBusy | kPrinterAcknowledge | kPrinterOffLine:  // D8h
      return 3;
    default:
      return -1;
  }
}

int PrinterStatus(int index) {
  return PrinterStatusClass(BiosPrinterStatus(index));
}

int PrinterPutChar(int index, char ch) {
  return BiosPrinterPutChar(index, static_cast<uint8_t>(ch));
}

void DateTimeStamp(char* buffer) {
  DosDateTime t = DosGetDateTime();
  char text[64];
  std::snprintf(text, sizeof text, "%2d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  std::memcpy(buffer, text, kDateTimeStampBytes - 1);
  buffer[kDateTimeStampBytes - 1] = 0;
}

int PrintScreenRows(bool header, bool formFeedBefore, bool formFeedAfter) {
  char stamp[kDateTimeStampBytes] = "";
  if (header) DateTimeStamp(stamp);
  int cursorRow, cursorCol;
  GetCursorPos(&cursorRow, &cursorCol);
  if (gJob.printout && !gJob.open) return gJob.result;  // the printout has already ended
  const bool alone = !gJob.open;
  if (alone) OpenJob(false, "");
  int result = PrintPage(header ? stamp : nullptr, formFeedBefore, formFeedAfter);
  if (alone || result != 0) result = CloseJob(result);
  if (gJob.printout && !gJob.open) gJob.result = result;
  SetCursorPos(cursorRow, cursorCol);
  return result;
}

void BeginPrintout(const std::string& title) {
  CloseJob(0);
  OpenJob(true, title);
}

int EndPrintout() {
  const bool printout = gJob.printout;
  const int result = gJob.open ? CloseJob(0) : gJob.result;
  gJob = PrintJob{};
  return printout ? result : 0;
}

// Printer output on a parallel printer (the BIOS printer service of platform/printer.h) or a
// serial printer on a COM port (through the link's port opening, with the link's settings).
#include "print/printer_output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "link/transport.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/serial.h"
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

// The "not ready" box.
constexpr int kBoxTop = 11, kBoxLeft = 23, kBoxBottom = 14, kBoxRight = 57;

// Where the bytes of a page go: a parallel printer, or an open serial port.
struct PrintSink {
  int index = kPrinterLpt1;
  PagerPort* port = nullptr;
  bool failed = false;  // the parallel printer failed: nothing more is sent
};

void Send(PrintSink& sink, uint8_t byte) {
  if (sink.failed) return;
  if (sink.port != nullptr) {
    // A serial printer whose line went away (unplugged, powered off) takes nothing more.
    if (sink.port->status != kSerialOk) {
      sink.failed = true;
      return;
    }
    SerialWriteByte(sink.port, byte);
    return;
  }
  if (PrinterPutChar(sink.index, static_cast<char>(byte)) & (kPrinterTimeout | kPrinterIoError))
    sink.failed = true;
}

void SendLineEnd(PrintSink& sink) {
  Send(sink, '\r');
  Send(sink, '\n');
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

void ShowNotReadyBox() {
  uint8_t* saved = AllocateBlock(RegionBytes(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  DrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, AttrAlarmBox());
  Beep();
  PutText(12, 30, "Printer is not ready.", AttrAlarmBox());
  PutText(13, 28, "Press any key to continue.", AttrAlarmBox());
  GetKey();
  RestoreRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  FreeBlock(saved);
}

// Sends the page: the opening lines, the rows (until Esc), the closing line. True when Esc
// stopped it.
bool SendPage(PrintSink& sink, const char* stamp, bool formFeedBefore, bool formFeedAfter) {
  if (formFeedBefore) Send(sink, kFormFeed);
  SendLineEnd(sink);
  SendLineEnd(sink);
  if (stamp != nullptr) {
    for (const char* c = stamp; *c != 0; ++c) Send(sink, static_cast<uint8_t>(*c));
    SendLineEnd(sink);
  }
  bool stopped = false;
  for (int row = kFirstPrintedRow; row <= kLastPrintedRow && !stopped && !sink.failed; ++row) {
    for (int col = 0; col < 80 && !stopped; ++col) {
      uint8_t attr;
      uint8_t ch = static_cast<uint8_t>(ReadCell(row, col, &attr));
      if (col == 0 || col == 79 || ch < 0x20) ch = ' ';
      Send(sink, ch);
      if (sink.port != nullptr) PaceSerialPrinter(sink.port);
      stopped = EscPressed();
    }
    if (!stopped) SendLineEnd(sink);
  }
  SendLineEnd(sink);
  if (formFeedAfter) Send(sink, kFormFeed);
  return stopped;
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
  PrintSink sink;
  sink.index = PrinterIndex();
  if (sink.index >= kPrinterCom1) {
    sink.port = OpenSerialPort(sink.index - kPrinterCom1);
    if (sink.port->status != kSerialOk) {
      int code = SerialErrorMessage(sink.port->status);
      ClosePagerPort(sink.port);
      return code;
    }
  } else if (PrinterStatus(sink.index) != 1) {
    ShowNotReadyBox();
    SetCursorPos(cursorRow, cursorCol);
    return kPrintStopped;
  }
  bool stopped = SendPage(sink, header ? stamp : nullptr, formFeedBefore, formFeedAfter);
  if (sink.port != nullptr) {
    DelayHundredths(1);
    const int16_t status = sink.port->status;
    ClosePagerPort(sink.port);
    if (status != kSerialOk) {  // the page did not reach the printer: say why, not "printed"
      SetCursorPos(cursorRow, cursorCol);
      return SerialErrorMessage(status);
    }
  } else {
    // The host printer tells only now whether the page was printed (a print command's exit).
    if (BiosPrinterEndJob(sink.index) != kPrinterReady) sink.failed = true;
    if (sink.failed) ShowNotReadyBox();
  }
  SetCursorPos(cursorRow, cursorCol);
  return stopped || sink.failed ? kPrintStopped : 0;
}

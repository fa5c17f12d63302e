// The Corvane pager's exchange as a walk over the steps below, from the probe to the second
// trailer byte, each step followed by the one it names.
#include "link/second_model_exchange.h"

#include <cstring>

#include "help/help.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/password.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timers.h"

const uint8_t SecondModelCommand[kSecondModelCommandBytes] = {0x43, 0x50, 0x50, 0x90};

const uint8_t SecondModelLoader[kSecondModelLoaderBytes] = {
    0x9C, 0x1A, 0x01, 0xBD, 0x29, 0xCD, 0x00, 0xC3, 0xA6, 0xAA, 0xCD, 0x01,
    0x74, 0x0B, 0x10, 0xFD, 0xBE, 0x11, 0xDC, 0x00, 0x65, 0xCC, 0x01, 0x00,  //   0..23
    0xCC, 0x01, 0x2A, 0xCC, 0x01, 0x24, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
    0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0x14,  //  24..47
    0x3F, 0x76, 0x3F, 0x77, 0xAE, 0x6C, 0xBF, 0x78, 0xBD, 0x26, 0xA6, 0x60,
    0xB7, 0x76, 0xA6, 0x93, 0xB7, 0x78, 0xBD, 0x26, 0x3F, 0x76, 0xBD, 0x23,  //  48..71
    0xA1, 0x93, 0x27, 0x04, 0xA6, 0x20, 0x20, 0x02, 0xA6, 0x08, 0x81, 0xA6,
    0x00, 0xB7, 0x75, 0xA6, 0x69, 0xB7, 0x76, 0xA6, 0xA0, 0xB7, 0x77, 0xA6,  //  72..95
    0x14, 0xB7, 0x7F, 0xBD, 0x3B, 0x3F, 0x04, 0x1F, 0x01, 0xB6, 0x00, 0x1E,
    0x01, 0x3A, 0x04, 0xCD, 0x01, 0x74, 0x81, 0xA6, 0x25, 0xBD, 0x38, 0xA4,  //  96..119
    0xE0, 0x4C, 0xB7, 0x6F, 0xAD, 0x05, 0xA6, 0x25, 0xBD, 0x32, 0x81, 0xBD,
    0x29, 0xA6, 0xAE, 0xBD, 0x44, 0xA6, 0xA5, 0xBD, 0x44, 0xA6, 0x80, 0xB7,  // 120..143
    0x73, 0xA6, 0x11, 0xBD, 0x2F, 0xA6, 0xCC, 0xAD, 0x05, 0xAD, 0x03, 0x4A,
    0x26, 0xF9, 0x81, 0x00, 0xCD, 0x00, 0x80, 0xCD, 0x01, 0x74, 0xCD, 0x00,  // 144..167
    0xA3, 0x3F, 0x7E, 0x3F, 0x7D, 0xBD, 0x29, 0xB6, 0x7E, 0xBD, 0x38, 0xAD,
    0x5F, 0xBB, 0x7D, 0xB7, 0x7D, 0x3C, 0x7E, 0x26, 0xF0, 0xB6, 0x7D, 0xAD,  // 168..191
    0x53, 0xCC, 0x00, 0x53, 0xCE, 0x3F, 0xFF, 0xDC, 0x02, 0x00, 0x3F, 0x7D,
    0x3F, 0x77, 0x3F, 0x76, 0xBD, 0x29, 0xB6, 0x78, 0xAD, 0x3E, 0xAD, 0x42,  // 192..215
    0xB7, 0x78, 0xBD, 0x26, 0xBD, 0x23, 0xBB, 0x7D, 0xB7, 0x7D, 0x3C, 0x77,
    0x26, 0xEA, 0xB6, 0x78, 0xAD, 0x2A, 0xAD, 0x2E, 0xB1, 0x7D, 0x26, 0x1D,  // 216..239
    0xA6, 0xAA, 0xAD, 0x20, 0xCD, 0x00, 0xD3, 0x3F, 0x77, 0x3F, 0x7E, 0xBD,
    0x29, 0xBD, 0x23, 0xB7, 0x6F, 0xB6, 0x7E, 0xBD, 0x32, 0x3C, 0x77, 0x3C,  // 240..263
    0x7E, 0x26, 0xF0, 0x20, 0x04, 0xA6, 0xEE, 0xAD, 0x03, 0xCC, 0x00, 0x53,
    0x0F, 0x10, 0xFD, 0xB7, 0x11, 0x81, 0x0B, 0x10, 0xFD, 0xB6, 0x11, 0x81,  // 264..287
};

const LineSettings SecondModelLine = {9600, 'N', 8, 1};

namespace {

constexpr uint8_t kAcceptedAnswers[] = {18, 19, 20, 50, 51, 52, 97, 113};
constexpr uint8_t kPatchedAnswer = 18;  // its processor takes the loader with two bytes swapped
constexpr int kPatchFirst = 103;
constexpr int kPatchSecond = 107;

constexpr long kDeadline = 500;
constexpr long kReplyDeadline = 1000;
constexpr long kLoaderDeadline = 1000;
constexpr long kDataDeadline = 5000;  // the loader reading out the pager's memory
constexpr float kAfterCommand = 100;
constexpr float kAfterPassword = 100;

constexpr uint8_t kPasswordAccepted = 0xBB;
constexpr uint8_t kLoaderRunning = 0xAA;
constexpr uint8_t kStartByte = 0x00;
constexpr uint8_t kClosingByte = 0x06;

enum SecondModelStep {
  Probe,
  Command,
  Reply,
  Password,
  SendPassword,
  Verdict,
  Loader,
  LoaderAcknowledge,
  Start,
  Data,
  FirstTrailer,
  SecondTrailer,
  Finished,
};

// What the running exchange keeps between its steps.
struct Exchange {
  PagerPort* port;
  SecondModelRead& read;
  uint8_t loader[kSecondModelLoaderBytes];
  SecondModelStep next;  // the step after the one running; a step may change it
};

int16_t Send(Exchange& x, const uint8_t* bytes, int count, long deadline) {
  uint16_t sum = 0;  // nothing here is checksummed
  return SendBytes(x.port, bytes, count, deadline, false, sum);
}

// ---- The steps ----

int16_t RunProbe(Exchange& x) {
  DrainInput(x.port);
  int16_t status = ProbePager(x.port, kProbeByte, x.read.answer);
  if (status != 0) return status;
  if (!SecondModelAnswerAccepted(x.read.answer)) return kMsgPagerNotSupported;
  SecondModelLoaderFor(x.read.answer, x.loader);
  return 0;
}

int16_t RunCommand(Exchange& x) {
  int16_t status = Send(x, SecondModelCommand, kSecondModelCommandBytes, kDeadline);
  if (status != 0) return status;
  DelayHundredths(kAfterCommand);
  return 0;
}

// The reply tells whether the pager is programmed and whether it wants its password; the rest
// of its 21 bytes means nothing to the read.
int16_t RunReply(Exchange& x) {
  uint8_t reply[kSecondModelReplyBytes + 1];
  int16_t status = ReceiveBytes(x.port, reply, kSecondModelReplyBytes, kReplyDeadline);
  if (status != 0) return status;
  switch (reply[0]) {
    case 'B':
      return kMsgUnprogrammed;
    case 'D':
      return kMsgDownloadDisabled;
    case 'P':
      x.next = x.read.passwordEntered ? SendPassword : Password;
      return 0;
    default:
      x.next = Verdict;
      return 0;
  }
}

// Asks the password; the pager is then woken again and asked again, and its next "P" reply
// gets the password. F1 shows the topic and asks again the same way.
int16_t RunPassword(Exchange& x) {
  char typed[kEntryWidth + 1];
  memset(typed, ' ', kEntryWidth);
  typed[kEntryWidth] = '\0';
  const int key = EntryScreen(kEntryPassword, typed, false, true);
  if (key == kKeyEsc) return kMsgEscape;
  if (key == kMsgOutOfMemory) return kMsgOutOfMemory;  // nothing could be typed
  if (key == kKeyF1) {
    ShowHelp("DNLDPSWD.HLP");
    return 0;
  }
  PadRight(typed, kEntryWidth);
  char scrambled[kEntryWidth + 1];
  ScramblePassword(typed, scrambled);
  memcpy(x.read.password, scrambled, kSecondModelPasswordBytes);
  memset(typed, 0, sizeof typed);  // the clear text goes no further
  x.read.passwordEntered = true;
  DelayHundredths(kAfterPassword);
  return 0;
}

int16_t RunSendPassword(Exchange& x) {
  return Send(x, x.read.password, kSecondModelPasswordBytes, kDeadline);
}

// A refused password ends the read with the pager's tries left in the box: the verdict byte is
// how many tries it has used of its eight.
int16_t RunVerdict(Exchange& x) {
  uint8_t verdict[2];
  int16_t status = ReceiveBytes(x.port, verdict, 1, kDeadline);
  if (status != 0 || verdict[0] == kPasswordAccepted) return status;
  const uint8_t attr = AttrEditing();
  DrawBox(kSecondModelBoxTop, kSecondModelBoxLeft, kSecondModelBoxBottom, kSecondModelBoxRight,
          attr);
  PutText(12, 31, "Password error..", attr);
  PutText(13, 28, "You have ", attr);
  PutChar(13, 37, static_cast<char>(0x30 + 8 - verdict[0]), attr);
  PutText(13, 39, "time(s) left", attr);
  PutText(14, 27, "Press any key to continue", attr);
  GetKey();
  x.next = Finished;
  return 0;
}

int16_t RunLoader(Exchange& x) {
  int16_t status = Send(x, x.loader, kSecondModelLoaderBytes, kLoaderDeadline);
  x.read.loaderSent = true;  // some of it may have reached the pager: it is told to close
  return status;
}

// A pager that does not run the loader ends the read without a message.
int16_t RunLoaderAcknowledge(Exchange& x) {
  uint8_t ack[2];
  int16_t status = ReceiveBytes(x.port, ack, 1, kDeadline);
  if (status == 0 && ack[0] != kLoaderRunning) x.next = Finished;
  return status;
}

int16_t RunStart(Exchange& x) {
  SerialWriteByte(x.port, kStartByte);
  return 0;
}

// The memory goes to a buffer of its own and replaces the read's data only when whole: after a
// retry from the probe, a memory cut short must not spoil the one already received.
int16_t RunData(Exchange& x) {
  uint8_t received[kSecondModelDataBytes + 1];
  int16_t status = ReceiveBytes(x.port, received, kSecondModelDataBytes, kDataDeadline);
  if (status == 0) memcpy(x.read.data, received, sizeof received);
  return status;
}

// The trailer bytes mean nothing to the read; the memory before them is whole whatever
// happens to them.
int16_t RunFirstTrailer(Exchange& x) {
  uint8_t trailer[2];
  int16_t status = ReceiveBytes(x.port, trailer, 1, kDeadline);
  x.read.dataReceived = true;
  return status;
}

int16_t RunSecondTrailer(Exchange& x) {
  uint8_t trailer[2];
  return ReceiveBytes(x.port, trailer, 1, kDeadline);
}

struct StepEntry {
  SecondModelStep step;
  int16_t (*run)(Exchange&);
  SecondModelStep next;  // unless the step names another
};

constexpr StepEntry kSteps[] = {
    {Probe, RunProbe, Command},
    {Command, RunCommand, Reply},
    {Reply, RunReply, Verdict},
    {Password, RunPassword, Probe},
    {SendPassword, RunSendPassword, Verdict},
    {Verdict, RunVerdict, Loader},
    {Loader, RunLoader, LoaderAcknowledge},
    {LoaderAcknowledge, RunLoaderAcknowledge, Start},
    {Start, RunStart, Data},
    {Data, RunData, FirstTrailer},
    {FirstTrailer, RunFirstTrailer, SecondTrailer},
    {SecondTrailer, RunSecondTrailer, Finished},
};

const StepEntry& EntryFor(SecondModelStep step) {
  for (const StepEntry& e : kSteps) {
    if (e.step == step) return e;
  }
  return kSteps[0];
}

}  // namespace

bool SecondModelAnswerAccepted(uint8_t answer) {
  for (uint8_t a : kAcceptedAnswers) {
    if (a == answer) return true;
  }
  return false;
}

void SecondModelLoaderFor(uint8_t answer, uint8_t loader[kSecondModelLoaderBytes]) {
  memcpy(loader, SecondModelLoader, kSecondModelLoaderBytes);
  if (answer == kPatchedAnswer) {
    loader[kPatchFirst] = 0x1E;
    loader[kPatchSecond] = 0x1F;
  }
}

int16_t SecondModelExchange(SecondModelRead& read) {
  int16_t failure = 0;
  PagerPort* port = OpenPagerPortOrShow(&failure, &SecondModelLine);
  if (port == nullptr) return failure;
  Exchange x{port, read, {}, Probe};
  SecondModelLoaderFor(0, x.loader);
  int16_t status = 0;
  SecondModelStep step = Probe;
  while (step != Finished) {
    const StepEntry& entry = EntryFor(step);
    x.next = entry.next;
    status = entry.run(x);
    if (status != 0) {
      int key = ShowMessage(status);
      if (status == kMsgNotResponding && key == kKeyF2) {
        port = ReopenIfLineLost(port, &failure, &SecondModelLine);
        if (port == nullptr) return failure;
        x.port = port;
        step = Probe;  // the password and the flags keep their values
        continue;
      }
      break;
    }
    step = x.next;
  }
  if (read.loaderSent) {
    DelayHundredths(1);
    SerialWriteByte(port, kClosingByte);
  }
  DelayHundredths(1);
  ClosePagerPort(port);
  return status;
}

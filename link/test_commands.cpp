// The two exchanges of test mode that are not transactions: one test command byte with its
// reply, and the display test pattern.
#include <cstring>

#include "link/transactions.h"
#include "link/transport.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/timers.h"

namespace {

constexpr long kDeadline = 500;
constexpr uint8_t kNak = 0x15;

// How each kind of test command is answered, and the box shown while the pager works.
struct ReplyKind {
  int kind;
  int length;  // '.' included
  long deadline;
  const char* text;  // nullptr: no box
  int textCol;
};
constexpr ReplyKind kReplyKinds[] = {
    {1, 2, 240000, "Calculating CGROM checksum.", 27},
    {2, 2, 10000, "Calculating uP checksum.", 28},
    {4, 2, 20000, "Performing External RAM Test.", 26},
    {6, 2, kDeadline, nullptr, 0},
    {16, 3, kDeadline, nullptr, 0},
};
constexpr ReplyKind kOtherReplyKind = {0, 1, kDeadline, nullptr, 0};

const ReplyKind& ReplyKindFor(int kind) {
  for (const ReplyKind& k : kReplyKinds) {
    if (k.kind == kind) return k;
  }
  return kOtherReplyKind;
}

// The "please wait" box.
constexpr int kBoxTop = 11, kBoxLeft = 24, kBoxBottom = 15, kBoxRight = 56;

void DrawWaitBox(const ReplyKind& k, uint8_t* saved) {
  SaveRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  uint8_t attr = AttrMessageBox();
  DrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, attr);
  PutText(12, k.textCol, k.text, attr);
  PutText(14, 34, "Please wait...", attr);
}

// The port of an exchange; a failed open has been shown and its code is in *failure.
PagerPort* OpenExchangePort(int* failure) {
  int16_t code = 0;
  PagerPort* port = OpenPagerPortOrShow(&code);
  *failure = code;
  return port;
}

void CloseExchangePort(PagerPort* port) {
  DelayHundredths(1);
  ClosePagerPort(port);
}

// After F2 in a failure's box: the port to try again on (opened afresh when its line failed),
// or nullptr with *result the open failure, shown.
PagerPort* PortForRetry(PagerPort* port, int* result) {
  int16_t code = 0;
  port = ReopenIfLineLost(port, &code);
  *result = code;
  return port;
}

// Sends count bytes, waits delay hundredths and receives a one-byte reply. A failure is shown,
// and F2 in its box sends again. True when the reply came; otherwise *key is the key that closed
// the failure's box, or the failure of opening the port again (port is then nullptr).
bool ExchangeForReply(PagerPort*& port, const uint8_t* bytes, int count, int delay, uint8_t* reply,
                      int* key) {
  uint16_t sum = 0;
  for (;;) {
    SendBytes(port, bytes, count, kDeadline, true, sum);
    DelayHundredths(delay);
    const int16_t status = ReceiveBytes(port, reply, 1, kDeadline);
    if (status == 0) return true;
    const int closedWith = ShowMessage(status);
    if (closedWith != kKeyF2) {
      *key = closedWith;
      return false;
    }
    port = PortForRetry(port, key);
    if (port == nullptr) return false;
  }
}

}  // namespace

int SendTestCommand(uint8_t command, uint8_t* reply, int replyKind) {
  const ReplyKind& k = ReplyKindFor(replyKind);
  int failure;
  PagerPort* port = OpenExchangePort(&failure);
  if (port == nullptr) return failure;
  uint8_t* saved = nullptr;
  if (k.text != nullptr) {
    saved = AllocateBlock(RegionBytes(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight));
    if (saved == nullptr) {
      ClosePagerPort(port);
      return kMsgOutOfMemory;
    }
  }
  bool boxShown = false;
  int result = 0;
  for (;;) {
    reply[0] = command;
    reply[1] = reply[2] = reply[3] = 0;
    uint16_t sum = 0;
    SendBytes(port, &command, 1, kDeadline, true, sum);  // a lost echo shows in the reply
    if (saved != nullptr && !boxShown) {
      DrawWaitBox(k, saved);
      boxShown = true;
    }
    DelayHundredths(100);
    int16_t status = ReceiveBytes(port, reply, k.length, k.deadline);
    if (status != 0) {
      int key = ShowMessage(status);
      if (key == kKeyF2) {
        port = PortForRetry(port, &result);
        if (port != nullptr) continue;
        break;
      }
      result = key;
      break;
    }
    if (reply[0] != '.') ShowMessage(kMsgNoAcknowledge);
    break;
  }
  CloseExchangePort(port);
  if (boxShown) RestoreRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  FreeBlock(saved);
  return result;
}

int SendDisplayPattern(const uint8_t* buffer) {
  int failure;
  PagerPort* port = OpenExchangePort(&failure);
  if (port == nullptr) return failure;
  int n = static_cast<int8_t>(buffer[0]);
  int result = 0;
  uint8_t reply[2];
  // First the count, acknowledged with '.'. A failure the user did not retry ends the exchange:
  // the pager that did not take the count would read the pattern as commands.
  if (!ExchangeForReply(port, buffer, 1, 100, reply, &result)) {
    CloseExchangePort(port);
    return result;
  }
  if (reply[0] != '.') ShowMessage(kMsgNoAcknowledge);
  if (n > 0) {
    // Then the pattern with its checksum; the type-32 pager takes the pattern alone.
    uint8_t block[129];
    unsigned total = 0;
    for (int i = 0; i < n; ++i) {
      block[i] = buffer[1 + i];
      total += buffer[1 + i];
    }
    int count = n;
    if (CurrentPagerModel().patternChecksum) block[count++] = static_cast<uint8_t>(total & 0xFF);
    if (ExchangeForReply(port, block, count, 200, reply, &result) && reply[0] != '.' &&
        reply[0] != kNak) {
      ShowMessage(kMsgNoAcknowledge);
    }
  }
  CloseExchangePort(port);
  return result;
}

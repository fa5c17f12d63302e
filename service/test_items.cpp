// What each test item sends and how its result is shown, with the annunciator and receiver-line
// lists that keep sending sub-commands until their EXIT choice.
#include <cstdio>
#include <cstring>

#include "link/transactions.h"
#include "platform/video.h"
#include "service/test_mode.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// The reply of an exchange: '.', up to two data bytes and a zero.
struct Reply {
  uint8_t bytes[4];
};

// Sends a test command byte and reads its reply. The reply is set up as the exchange sets it
// before sending, so that a port that could not be opened leaves the zero data bytes of a
// failed exchange. A "please wait" box that could not get memory is said here; the exchange's
// other failures have been shown by it.
int Exchange(int command, int replyKind, Reply* reply) {
  reply->bytes[0] = static_cast<uint8_t>(command);
  reply->bytes[1] = reply->bytes[2] = reply->bytes[3] = 0;
  const int status = SendTestCommand(static_cast<uint8_t>(command), reply->bytes, replyKind);
  if (status == kMsgOutOfMemory) ShowMessage(kMsgOutOfMemory);
  return status;
}

bool Acknowledged(int status, const Reply& reply) {
  return status == 0 && reply.bytes[0] == '.';
}

// A result the pager's answer prints on the console at (row, col).
void ConsoleAt(int row, int col, const char* text) {
  SetCursorPos(row, col);
  BiosTeletype(text);
}

void ConsoleBell() {
  BiosTeletype("\a");
}

// ---- The lists of the annunciator and receiver-line tests ----

constexpr const char* kAnnunciatorTexts[] = {
    "ALL     ON ", "ALARM   OFF", "ALARM   ON ", "SPEAKER OFF", "SPEAKER ON ",
    "ON      OFF", "ON      ON ", "AUTO-ON OFF", "AUTO-ON ON ", "EXIT       ",
};
constexpr const char* kReceiverLineTexts[] = {
    "Set All LOW  ", "ACLK         ", "A0           ", "ACLK, A0     ", "A1           ",
    "ACLK, A1     ", "A0,A1        ", "ACLK, A0, A1 ", "A2           ", "ACLK, A2     ",
    "A0, A2       ", "ACLK, A0, A2 ", "A1, A2       ", "ACLK, A1, A2 ", "A0, A1, A2   ",
    "ACLK,A0,A1,A2", "    EXIT     ",
};

// Annunciator choice 0 lights them all (FF); the others are 60 hexadecimal onwards.
int AnnunciatorByte(int index) {
  return index == 0 ? 0xFF : 0x5F + index;
}
// A receiver-line choice is the set of lines itself: bit 0 ACLK, bit 1 A0, bit 2 A1, bit 3 A2.
int ReceiverLineByte(int index) {
  return index;
}

struct SubCommandList {
  int row, col;
  const char* const* texts;
  int count;
  int (*byteOf)(int index);
  int replyKind;
};

constexpr SubCommandList kAnnunciatorList = {9, 27, kAnnunciatorTexts, 10, AnnunciatorByte, 3};
constexpr SubCommandList kReceiverLineList = {6, 65, kReceiverLineTexts, 17, ReceiverLineByte, 15};

// The list starts at its first choice; F3 sends the choice, its last choice (EXIT) ends the
// list, every other one beeps and the list stays open. Space and Alt-B step through it; other
// keys change nothing.
void RunSubCommandList(const SubCommandList& list) {
  char text[16];
  strcpy(text, list.texts[0]);
  int index = 0;
  for (;;) {
    if (PickChoice(list.row, list.col, text, list.texts, list.count, &index) != kKeyF3) continue;
    Reply reply;
    Exchange(list.byteOf(index), list.replyKind, &reply);
    if (index == list.count - 1) return;
    ConsoleBell();
  }
}

// ---- The key test ----

struct KeyName {
  int reply;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {0, "NONE         "},  {1, "FUNCTION KEY "},  {4, "READ KEY     "},   {16, "LEFT KEY     "},
    {32, "RIGHT KEY    "}, {64, "DOWN KEY     "}, {128, "UP KEY       "},
};

const char* KeyTestName(int reply) {
  for (const KeyName& k : kKeyNames) {
    if (k.reply == reply) return k.name;
  }
  return "MULTIPLE KEYS";
}

// ---- The items with a result ----

constexpr int kCgromChecksumItem = 1;
constexpr int kProgramChecksumItem = 2;
constexpr int kAnnunciatorItem = 3;
constexpr int kRamTestItem = 4;
constexpr int kDisplayPatternItem = 5;
constexpr int kKeyTestItem = 6;
constexpr int kReceiverLinesItem = 15;
constexpr int kCgromIdItem = 16;

void ShowCgromChecksum(const Reply& reply) {
  char text[16];
  if (reply.bytes[1] == 0) {
    strcpy(text, "NO CGROM");
  } else {
    snprintf(text, sizeof text, "%.2X      ", reply.bytes[1]);
  }
  ConsoleAt(7, 27, text);
}

// A character-ROM id of one of the known ROM families is two characters; any other is two bytes
// in hexadecimal.
void ShowCgromId(const Reply& reply) {
  const uint8_t first = reply.bytes[1];
  const uint8_t second = reply.bytes[2];
  char text[16];
  if (first == 'P' || first == 'T' || first == 'V' || first == 'K') {
    snprintf(text, sizeof text, "%c%c  ", first, second != 0 ? second : ' ');
  } else {
    snprintf(text, sizeof text, "%.2X%.2X", first, second);
  }
  ConsoleAt(7, 69, text);
}

int RunItem(int item) {
  Reply reply;
  switch (item) {
    case kExitTestItem:
    case kStandbyTestItem:
      Exchange(item, item, &reply);
      return kLeaveTestMode;
    case kCgromChecksumItem: {
      const int status = Exchange(item, item, &reply);
      ShowCgromChecksum(reply);
      return status;
    }
    case kProgramChecksumItem: {
      const int status = Exchange(item, item, &reply);
      char text[8];
      snprintf(text, sizeof text, "%.2X", reply.bytes[1]);
      ConsoleAt(8, 27, text);
      return status;
    }
    case kAnnunciatorItem:
    case kReceiverLinesItem: {
      const int status = Exchange(item, item, &reply);
      if (Acknowledged(status, reply)) {
        RunSubCommandList(item == kAnnunciatorItem ? kAnnunciatorList : kReceiverLineList);
      }
      return status;
    }
    case kRamTestItem: {  // one character; nothing when the pager answered 0
      const int status = Exchange(item, item, &reply);
      PutText(10, 27, reinterpret_cast<const char*>(&reply.bytes[1]), AttrNormal());
      return status;
    }
    case kDisplayPatternItem: {
      const int status = Exchange(item, item, &reply);
      if (!Acknowledged(status, reply)) return status;
      while (DisplayPatternDialog() == 0) {
      }
      return 0;
    }
    case kKeyTestItem: {
      const int status = Exchange(item, item, &reply);
      PutText(12, 27, KeyTestName(reply.bytes[1]), AttrNormal());
      return status;
    }
    case kCgromIdItem: {
      const int status = Exchange(item, item, &reply);
      ShowCgromId(reply);
      return status;
    }
    default:  // the switches: vibrator, alert, backlight, display, the ROM and RAM tests
      return Exchange(item, item, &reply);
  }
}

}  // namespace

int ExecuteTestItem(int row, int col) {
  const int item = TestItemAt(row, col);
  int result = 0;
  if (item >= 0 && item < kTestItems) result = RunItem(item);
  ConsoleBell();
  return result;
}

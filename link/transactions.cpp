// The transaction step machine: every transaction is a walk over the steps below, from the
// probe (Wake) to its end, each step followed by the one its transition picks.
#include "link/transactions.h"

#include <cstring>

#include "link/link_state.h"
#include "link/transport.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "platform/clock.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/text.h"
#include "ui/timers.h"

PasswordDialog DownloadPasswordDialog = nullptr;

namespace {

constexpr long kDeadline = 500;             // every send and receive unless a step says otherwise
constexpr long kImageDeadline = 9000;       // the 768-byte image, either way
constexpr long kCompletionDeadline = 5000;  // the pager writing its memory
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
constexpr uint8_t kPasswordAccepted = 0xBB;

// The command packet of each transaction type.
struct CommandPacket {
  int16_t type;
  uint8_t bytes[8];
};
constexpr CommandPacket kPackets[] = {
    {EnterTestMode, {0x00, 0x09, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {QuickPage, {0x00, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {ReadPager, {0x46, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {ProgramPager, {0x18, 0x0F, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {ReceiverAlwaysOn, {0x00, 0x0B, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {KeepGoodMessages, {0x00, 0x08, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {AccessQuery, {0x01, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {ChirpMode, {0x00, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}},
    {SetPagerClock, {0x00, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x05}},
};

// The service-mode switches answer their packet with 06 and then show which mode is on.
struct ModeSwitch {
  int16_t type;
  int16_t message;
};
constexpr ModeSwitch kModeSwitches[] = {
    {QuickPage, kMsgQuickPageMode},
    {ReceiverAlwaysOn, kMsgReceiverAlwaysOnMode},
    {KeepGoodMessages, kMsgKeepGoodMessagesMode},
    {ChirpMode, kMsgChirpMode},
};

bool IsTestModeType(int16_t type) {
  return type == EnterTestMode || type == QuickPage || type == ReceiverAlwaysOn ||
         type == KeepGoodMessages || type == ChirpMode;
}

enum TransactionStep {
  Wake,
  CheckType,
  SendCommand,
  ReadAccessReply,
  ReadLanguage,
  ReadMemorySize,
  ReadIdentity,
  ReadSerial,
  ReadStatus,
  SendPassword,
  ReadPasswordVerdict,
  ReadImage,
  WriteImage,
  SendClock,
  SendChecksum,
  ReadChecksumVerdict,
  ReadCompletion,
  Finished,
};

// What a running transaction keeps between its steps.
struct Transaction {
  PagerPort* port;
  int16_t type;        // the transaction's own type
  uint8_t answer;      // the pager's answer to the probe
  uint8_t packet[8];   // the packet of the effective type
  uint8_t statusByte;  // the last status byte
  bool passwordJustAsked;
  uint16_t runningSum;  // of the last image or clock send
};

// The access query goes first until the pager has answered it in this operation.
int16_t EffectiveType(const Transaction& t) {
  return Link.AccessReply == 0 ? static_cast<int16_t>(AccessQuery) : t.type;
}

int16_t Receive(Transaction& t, uint8_t* buffer, int count, long deadline = kDeadline,
                LinkProgressHook progress = nullptr) {
  return ReceiveBytes(t.port, buffer, count, deadline, progress);
}

int16_t Send(Transaction& t, const uint8_t* bytes, int count, long deadline = kDeadline,
             LinkProgressHook progress = nullptr) {
  return SendBytes(t.port, bytes, count, deadline, true, t.runningSum, progress);
}

void BuildPacket(Transaction& t) {
  int16_t type = EffectiveType(t);
  for (const CommandPacket& p : kPackets) {
    if (p.type == type) memcpy(t.packet, p.bytes, sizeof t.packet);
  }
  if (type == ReadPager && Link.ExtendedRead == 1) t.packet[0] = 'f';
  if (type == ProgramPager) {
    t.packet[1] = CurrentPagerModel().programByte;
  }
}

// The user's download password, before any of it is sent: 0, or the status that stops the
// transaction.
int16_t AskPassword() {
  if (DownloadPasswordDialog == nullptr) return kMsgEscape;
  return DownloadPasswordDialog();
}

// ---- The steps ----

int16_t RunWake(Transaction& t) {
  DrainInput(t.port);
  return ProbePager(t.port, kProbeByte, t.answer);
}

int16_t RunCheckType(Transaction& t) {
  if (IsTestModeType(t.type)) {
    Link.AccessReply = 'N';
    Link.PasswordEntered = 1;
  } else {
    Shared.identity.PagerType = t.answer;
    if (!KnownPagerType(t.answer) && t.type != SetPagerClock) return kMsgUnknownPagerType;
  }
  BuildPacket(t);
  return 0;
}

int16_t RunSendCommand(Transaction& t) {
  int16_t status = Send(t, t.packet, sizeof t.packet);
  if (status != 0) return status;
  DelayHundredths(5);
  if (t.type == EnterTestMode) {
    uint8_t reply[2];
    DelayHundredths(100);
    status = Receive(t, reply, 1);
    if (status != 0) return status;
    return reply[0] == '.' ? 0 : kMsgNoAcknowledge;
  }
  for (const ModeSwitch& m : kModeSwitches) {
    if (m.type != t.type) continue;
    uint8_t reply[2];
    DelayHundredths(100);
    status = Receive(t, reply, 1);
    if (status != 0) return status;
    if (reply[0] != kAck) return kMsgNotResponding;
    ShowMessage(m.message);
  }
  return 0;
}

int16_t RunReadAccessReply(Transaction& t) {
  uint8_t reply[2];
  int16_t status = Receive(t, reply, 1);
  if (status != 0) return status;
  LinkState& link = Link;
  if (reply[0] == 'Y' && link.PasswordEntered == 0) {
    status = AskPassword();
    if (status != 0) return status;
    link.PasswordEntered = 1;
  } else if (reply[0] == 'U') {
    link.ExtendedRead = 1;
  }
  link.AccessReply = reply[0];
  DelayHundredths(10);
  t.passwordJustAsked = true;
  return 0;
}

int16_t RunReadLanguage(Transaction& t) {
  uint8_t reply[3];
  int16_t status = Receive(t, reply, 2);
  if (status != 0) return status;
  ApplyLanguageReply(reply);
  return 0;
}

int16_t RunReadMemorySize(Transaction& t) {
  uint8_t reply[2];
  int16_t status = Receive(t, reply, 1);
  if (status != 0) return status;
  Shared.identity.MemorySizeK = reply[0];
  Shared.identity.LargeMemory = reply[0] >= 32;
  return 0;
}

int16_t RunReadIdentity(Transaction& t) {
  uint8_t record[16];
  int16_t status = Receive(t, record, 15);
  if (status != 0) return status;
  ApplyIdentityRecord(record, t.answer);
  return 0;
}

int16_t RunReadSerial(Transaction& t) {
  uint8_t block[21];
  int16_t status = Receive(t, block, 20);
  if (status != 0) return status;
  FixedText<10>& serial = Shared.config.SerialNumber;
  memcpy(serial.s, block, 10);
  serial.s[10] = '\0';
  return 0;
}

int16_t RunReadStatus(Transaction& t) {
  uint8_t reply[2];
  int16_t status = Receive(t, reply, 1);
  if (status != 0) return status;
  t.statusByte = reply[0];
  PagerIdentity& id = Shared.identity;
  switch (reply[0]) {
    case 'B':
      return kMsgBadPagerData;
    case 'D':
      id.PagerType = kNoPagerType;
      return kMsgDownloadDisabled;
    case 'N':
    case 'O':
    case 'Y':
      id.FactoryImage = false;
      return 0;
    case 'U':
      if (t.type != ReadPager) return 0;
      id.FactoryImage = true;
      return kMsgUnprogrammed;
    default:
      return 0;
  }
}

int16_t RunSendPassword(Transaction& t) {
  LinkState& link = Link;
  if (t.type == ReadPager && link.PasswordEntered == 0) {
    const int16_t status = AskPassword();
    if (status != 0) return status;
    link.PasswordEntered = 1;
    t.passwordJustAsked = true;
    return 0;
  }
  t.passwordJustAsked = false;
  return Send(t, link.TransactionPassword, sizeof link.TransactionPassword);
}

int16_t RunReadPasswordVerdict(Transaction& t) {
  DelayHundredths(10);
  uint8_t reply[2];
  int16_t status = Receive(t, reply, 1);
  if (status != 0) return status;
  TriesLeft = kTriesNotShown;
  if (reply[0] != kPasswordAccepted && t.type != SetPagerClock) {
    TriesLeft = reply[0] & 7;
    return kMsgWrongPassword;
  }
  return 0;
}

// The receive ends its bytes with a zero, one byte past the image: it goes to a buffer with room
// for it, and only a whole image replaces the one in memory.
int16_t RunReadImage(Transaction& t) {
  uint8_t received[kImageBytes + 1];
  int16_t status = Receive(t, received, kImageBytes, kImageDeadline, Link.progress);
  if (status == 0) memcpy(Shared.image.bytes, received, kImageBytes);
  return status;
}

int16_t RunWriteImage(Transaction& t) {
  return Send(t, Shared.image.bytes, kImageBytes, kImageDeadline, Link.progress);
}

int16_t RunSendClock(Transaction& t) {
  DosDateTime now = DosGetDateTime();
  uint8_t clock[5] = {
      static_cast<uint8_t>(now.hour),       static_cast<uint8_t>(now.minute),
      static_cast<uint8_t>(now.day),        static_cast<uint8_t>(now.month),
      static_cast<uint8_t>(now.year % 100),
  };
  return Send(t, clock, sizeof clock);
}

int16_t RunSendChecksum(Transaction& t) {
  uint8_t sum = static_cast<uint8_t>(t.runningSum & 0xFF);
  uint16_t ignored = 0;
  return SendBytes(t.port, &sum, 1, kDeadline, true, ignored);
}

int16_t RunReadChecksumVerdict(Transaction& t) {
  uint8_t reply[2];
  int16_t status = Receive(t, reply, 1);
  if (status != 0) return status;
  return reply[0] == kNak ? kMsgBadChecksum : 0;
}

int16_t RunReadCompletion(Transaction& t) {
  uint8_t reply[2];
  return Receive(t, reply, 1, kCompletionDeadline);  // its value says nothing we use
}

// ---- Transitions, evaluated after the step has run ----

TransactionStep AfterSendCommand(const Transaction& t) {
  if (IsTestModeType(t.type)) return Finished;
  switch (EffectiveType(t)) {
    case ProgramPager:
    case SetPagerClock:
      return ReadStatus;
    case AccessQuery:
      return ReadAccessReply;
    default:
      return ReadLanguage;
  }
}
// Once the pager has answered the access query, the transaction starts over with its own
// command packet: its status byte, the password and its verdict follow that packet, never the
// query. (Reading a verdict straight after the query would leave the pager without its command
// and, on a program, send the image to a pager that was never told to take one.) Only a pager
// whose answer keeps the query pending goes on to the verdict, so the walk cannot loop.
TransactionStep AfterReadAccessReply(const Transaction& t) {
  return EffectiveType(t) == AccessQuery ? ReadPasswordVerdict : Wake;
}
TransactionStep AfterReadLanguage(const Transaction&) {
  return Link.ExtendedRead == 1 ? ReadMemorySize : ReadIdentity;
}
TransactionStep AfterReadStatus(const Transaction& t) {
  return t.statusByte == 'Y' ? SendPassword : ReadPasswordVerdict;
}
TransactionStep AfterSendPassword(const Transaction& t) {
  return EffectiveType(t) == ReadPager && t.passwordJustAsked ? Wake : ReadPasswordVerdict;
}
TransactionStep AfterReadPasswordVerdict(const Transaction& t) {
  switch (EffectiveType(t)) {
    case ProgramPager:
      return WriteImage;
    case SetPagerClock:
      return SendClock;
    default:
      return ReadImage;
  }
}

struct StepEntry {
  TransactionStep step;
  int16_t (*run)(Transaction&);
  TransactionStep next;                         // when there is no rule
  TransactionStep (*rule)(const Transaction&);  // the conditional next step
};

constexpr StepEntry kSteps[] = {
    {Wake, RunWake, CheckType, nullptr},
    {CheckType, RunCheckType, SendCommand, nullptr},
    {SendCommand, RunSendCommand, Finished, AfterSendCommand},
    {ReadAccessReply, RunReadAccessReply, Finished, AfterReadAccessReply},
    {ReadLanguage, RunReadLanguage, Finished, AfterReadLanguage},
    {ReadMemorySize, RunReadMemorySize, ReadIdentity, nullptr},
    {ReadIdentity, RunReadIdentity, ReadSerial, nullptr},
    {ReadSerial, RunReadSerial, ReadStatus, nullptr},
    {ReadStatus, RunReadStatus, Finished, AfterReadStatus},
    {SendPassword, RunSendPassword, Finished, AfterSendPassword},
    {ReadPasswordVerdict, RunReadPasswordVerdict, Finished, AfterReadPasswordVerdict},
    {ReadImage, RunReadImage, Finished, nullptr},
    {WriteImage, RunWriteImage, SendChecksum, nullptr},
    {SendClock, RunSendClock, SendChecksum, nullptr},
    {SendChecksum, RunSendChecksum, ReadChecksumVerdict, nullptr},
    {ReadChecksumVerdict, RunReadChecksumVerdict, ReadCompletion, nullptr},
    {ReadCompletion, RunReadCompletion, Finished, nullptr},
};

const StepEntry& EntryFor(TransactionStep step) {
  for (const StepEntry& e : kSteps) {
    if (e.step == step) return e;
  }
  return kSteps[0];
}

bool Contains(const uint8_t* text, int length, const char* code) {
  int n = static_cast<int>(strlen(code));
  for (int i = 0; i + n <= length; ++i) {
    if (memcmp(text + i, code, n) == 0) return true;
  }
  return false;
}

}  // namespace

void ApplyLanguageReply(const uint8_t reply[2]) {
  PagerIdentity& id = Shared.identity;
  id.PreviousPagerLanguage = id.PagerLanguage;
  uint16_t language = 0;
  switch (reply[0]) {
    case 'T':
      if (reply[1] == '1' || reply[1] == '2') {
        language = 3;
      } else {
        language = 1;
        id.DefaultCannedStart.Set("3321");
        id.DefaultCannedEnd.Set("3F7E");
      }
      break;
    case 'P':
      language = 2;
      id.DefaultCannedStart.Set("7821");
      id.DefaultCannedEnd.Set("7D47");
      break;
    case 'K':
      language = 4;
      break;
    case 'H':
      language = 3;
      break;
    default:
      break;
  }
  id.PagerLanguage = language;
}

void ApplyIdentityRecord(const uint8_t record[15], uint8_t typeAnswer) {
  PagerIdentity& id = Shared.identity;
  id.ConfigPagerType = typeAnswer;
  memcpy(id.RevisionText.s, record + 9, 6);
  id.RevisionText.s[6] = '\0';
  id.FirmwareRevision = static_cast<uint16_t>(10 * HexDigitValue(static_cast<char>(record[11])) +
                                              HexDigitValue(static_cast<char>(record[12])));
  for (int i = 0; i < kFirmwareFeatureCount; ++i) {
    id.FirmwareFeatures[i] = Contains(record + 9, 6, FirmwareFeatureCodes[i]);
  }
}

int16_t PagerTransaction(int16_t type) {
  int16_t failure = 0;
  PagerPort* port = OpenPagerPortOrShow(&failure);
  if (port == nullptr) return failure;
  Transaction t{};
  t.port = port;
  t.type = type;
  int16_t status = 0;
  TransactionStep step = Wake;
  while (step != Finished) {
    const StepEntry& entry = EntryFor(step);
    status = entry.run(t);
    if (status != 0) {
      int key = ShowMessage(status);
      if (status == kMsgNotResponding && key == kKeyF2) {
        port = ReopenIfLineLost(port, &failure);
        if (port == nullptr) return failure;
        t.port = port;
        step = Wake;  // everything learnt so far stays valid
        continue;
      }
      break;
    }
    step = entry.rule != nullptr ? entry.rule(t) : entry.next;
  }
  DelayHundredths(1);
  ClosePagerPort(port);
  return status;
}

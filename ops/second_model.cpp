// The Corvane read: the box, the exchange, and the Corvane memory turned into the
// configuration. Byte numbers below count from 0 in the 258 bytes the loader sends back.
#include "ops/second_model.h"

#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "ops/pager_record.h"
#include "ops/sha256.h"
#include "platform/record_file.h"
#include "ui/codes.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr int kFrameByte = 3;          // low nibble: frame of codes A, B; high nibble: C, D
constexpr int kFirstCodeByte = 4;      // four bytes a code, A..D
constexpr int kFunctionsAB = 25;       // 25..28: A in the low nibbles, B in the high ones
constexpr int kFunctionsCD = 29;       // 29..32: C low, D high
constexpr int kPriorityAB = 85;        // b3..b0 A, b7..b4 B; function 1 in the lowest bit
constexpr int kPriorityCD = 86;        // C, D
constexpr int kCodingByte = 33;        // b1 POCSAG 2400, else b7 POCSAG 1200
constexpr int kGroupBits = 35;         // b3..b0: the code's bit set for Mail Drop, clear for Group
constexpr int kKindBits = 37;          // b5..b2: equal to the code's bit above: Individual
constexpr int kLanguageByte = 1;       // "P" or "T": the Chinese character ROM
constexpr int kCharacterSetByte = 52;  // 52..65: the national character set

constexpr uint8_t kDeafAnswer = 20;   // the only pager with POCSAG 2400 and the deaf mode
constexpr uint8_t kPlainAnswer = 50;  // shows no source, time stamp or slot number

constexpr int kCoding512 = 0;
constexpr int kCoding1200 = 1;
constexpr int kCoding2400 = 2;
constexpr int16_t kIndividual = 0;
constexpr int16_t kGroup = 1;
constexpr int16_t kMailDrop = 2;
constexpr char kNoCode[] = "       ";
constexpr char kNoCodeFunctions[] = "TNAA";

// Which pagers a flag bit is read for.
enum AnswerRule {
  kEveryPager,
  kNotPlain,  // 0 on the pager answering 50
  kDeafOnly,  // 0 on every pager but the one answering 20
};

// The options that are one bit of the memory each.
struct FlagBit {
  int byte;
  int bit;
  int16_t PagerConfig::*field;
  AnswerRule rule;
};
constexpr FlagBit kFlagBits[] = {
    {34, 5, &PagerConfig::ShowSource, kNotPlain},
    {34, 3, &PagerConfig::ShowTimeStamp, kNotPlain},
    {34, 1, &PagerConfig::DeleteSlotNumber, kNotPlain},
    {34, 4, &PagerConfig::AutoOnOff, kEveryPager},
    {34, 2, &PagerConfig::InternationalDate, kEveryPager},
    {35, 7, &PagerConfig::DisableAllAlerts, kEveryPager},
    {37, 6, &PagerConfig::OperatingMode, kDeafOnly},  // 1 Deaf, 0 Standard
};

bool RuleHolds(AnswerRule rule, uint8_t answer) {
  switch (rule) {
    case kNotPlain:
      return answer != kPlainAnswer;
    case kDeafOnly:
      return answer == kDeafAnswer;
    default:
      return true;
  }
}

bool Bit(uint8_t byte, int bit) {
  return ((byte >> bit) & 1) != 0;
}

// The Corvane's function nibbles: one bit each.
char FunctionLetter(int nibble) {
  switch (nibble) {
    case 1:
      return 'T';
    case 2:
      return 'N';
    case 4:
      return 'I';
    case 8:
      return 'A';
    default:
      return 'X';
  }
}

// Code k (0 = A): four bytes of the codeword as the Q7's image keeps its first three; all zero
// is no code.
void ParseCode(const uint8_t* d, int k, FixedText<7>& code) {
  char hex[9];
  BytesToHex(d + kFirstCodeByte + 4 * k, 4, hex);
  if (strcmp(hex, "00000000") == 0) {
    code.Set(kNoCode);
    return;
  }
  const int frame = k < 2 ? d[kFrameByte] & 0x0F : d[kFrameByte] >> 4;
  hex[6] = '\0';
  char text[8];
  CodeFromImageHex(hex, frame, text);
  code.Set(text);
}

// The nibble of function i (0 = function 1) of code k: A and C in the low nibbles, B and D in
// the high ones.
int FunctionNibble(const uint8_t* d, int k, int i) {
  const uint8_t byte = d[(k < 2 ? kFunctionsAB : kFunctionsCD) + i];
  return k % 2 == 0 ? byte & 0x0F : byte >> 4;
}

void ParseFunctions(const uint8_t* d, int k, bool hasCode, FixedText<4>& functions) {
  if (!hasCode) {
    functions.Set(kNoCodeFunctions);
    return;
  }
  for (int i = 0; i < 4; ++i) functions.s[i] = FunctionLetter(FunctionNibble(d, k, i));
  functions.s[4] = '\0';
}

void ParsePriority(const uint8_t* d, int k, FixedText<4>& priority) {
  const uint8_t byte = d[k < 2 ? kPriorityAB : kPriorityCD];
  const int nibble = k % 2 == 0 ? byte & 0x0F : byte >> 4;
  for (int i = 0; i < 4; ++i) priority.s[i] = Bit(static_cast<uint8_t>(nibble), i) ? 'Y' : 'N';
  priority.s[4] = '\0';
}

int16_t ParseCodeType(const uint8_t* d, int k, bool hasCode) {
  if (!hasCode) return kIndividual;
  const bool kind = Bit(static_cast<uint8_t>(d[kKindBits] >> 2), k);
  const bool group = Bit(d[kGroupBits], k);
  if (kind == group) return kIndividual;
  return group ? kMailDrop : kGroup;
}

int16_t ParseCodingFormat(uint8_t byte, uint8_t answer) {
  if (Bit(byte, 1)) return answer == kDeafAnswer ? kCoding2400 : kCoding512;
  return Bit(byte, 7) ? kCoding1200 : kCoding512;
}

// With no pager's configuration in memory (nothing read or retrieved yet) there is no image for
// the Corvane's values to be saved in: they get the factory image of a pager of unknown type,
// whose type byte an archive reads back. A pager's image in memory is left as it is.
void GiveImageWhenNoPager() {
  PagerIdentity& id = Shared.identity;
  if (id.PagerType != kNoPagerType) return;
  Shared.image = FactoryImageFor(id.PagerType);
  id.ConfigPagerType = Shared.image.bytes[1];
}

}  // namespace

void ParseSecondModelData(const uint8_t* d, uint8_t answer) {
  SetDefaults();
  PagerConfig& c = Shared.config;
  for (int k = 0; k < 4; ++k) {
    ParseCode(d, k, c.Code[k]);
    const bool hasCode = !(c.Code[k] == kNoCode);
    ParseFunctions(d, k, hasCode, c.CodeFunctions[k]);
    ParsePriority(d, k, c.CodePriority[k]);
    c.CodeType[k] = ParseCodeType(d, k, hasCode);
  }
  c.CodingFormat = ParseCodingFormat(d[kCodingByte], answer);
  for (const FlagBit& f : kFlagBits) {
    c.*f.field = RuleHolds(f.rule, answer) && Bit(d[f.byte], f.bit) ? 1 : 0;
  }
  const uint8_t rom = d[kLanguageByte];
  Shared.identity.PagerLanguage = rom == 'P' || rom == 'T' ? kLanguageTraditionalChinese : 0;
  c.InternationalCharacterSet = static_cast<int16_t>(CharacterSetRow(d + kCharacterSetByte));
}

int ReadSecondModel() {
  OperationRecord record = {"corvane-read", RecordMillisNow()};
  const int top = kSecondModelBoxTop, left = kSecondModelBoxLeft;
  const int bottom = kSecondModelBoxBottom, right = kSecondModelBoxRight;
  uint8_t* saved = AllocateBlock(RegionBytes(top, left, bottom, right));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return kMsgOutOfMemory;
  }
  SaveRegion(top, left, bottom, right, saved);
  const uint8_t attr = AttrEditing();
  DrawBox(top, left, bottom, right, attr);
  PutText(12, 28, "Reading Corvane pager.", attr);
  PutText(14, 33, "Please wait...", attr);

  SecondModelRead read;
  const int status = SecondModelExchange(read);
  if (read.dataReceived) {
    // The line is cleared first: the new text is shorter than the one it replaces.
    char blank[kSecondModelBoxRight - kSecondModelBoxLeft];
    memset(blank, ' ', sizeof blank - 1);
    blank[sizeof blank - 1] = '\0';
    PutText(12, left + 1, blank, attr);
    PutText(12, 31, "Parsing data....", attr);
    GiveImageWhenNoPager();
    ParseSecondModelData(read.data, read.answer);
    record.beforeHash = Sha256Hex(read.data, kSecondModelDataBytes);
  }
  record.status = status;
  LogOperation(record);
  memset(read.password, 0, sizeof read.password);
  RestoreRegion(top, left, bottom, right, saved);
  FreeBlock(saved);
  return status;
}

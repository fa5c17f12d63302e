#include "model/image_layout.h"

#include <cstring>

#include "model/pager_models.h"
#include "ui/password.h"
#include "ui/text.h"

using C = PagerConfig;

namespace {

constexpr LayoutField Number(int byte, int shift, int width, int16_t C::*field) {
  return {static_cast<int16_t>(byte),
          static_cast<uint8_t>(shift),
          static_cast<uint8_t>(width),
          FieldCoding::kNumber,
          LayoutTypes::kEvery,
          LayoutWrite::kBothWays,
          field};
}
constexpr LayoutField Flag(int byte, int bit, int16_t C::*field) {
  LayoutField f = Number(byte, bit, 1, field);
  f.coding = FieldCoding::kFlag;
  return f;
}
constexpr LayoutField NotFlag(int byte, int bit, int16_t C::*field) {
  LayoutField f = Number(byte, bit, 1, field);
  f.coding = FieldCoding::kNotFlag;
  return f;
}
constexpr LayoutField Coded(int byte, int shift, int width, int16_t C::*field,
                            const CodedValues& values) {
  LayoutField f = Number(byte, shift, width, field);
  f.coding = FieldCoding::kCoded;
  f.coded = &values;
  return f;
}
constexpr LayoutField Coding(FieldCoding coding, int byte, int shift, int width,
                             int16_t C::*field) {
  LayoutField f = Number(byte, shift, width, field);
  f.coding = coding;
  return f;
}
constexpr LayoutField Constant(int byte, int shift, int width, int value) {
  LayoutField f = Number(byte, shift, width, nullptr);
  f.coding = FieldCoding::kConstant;
  f.write = LayoutWrite::kWrittenOnly;
  f.constant = static_cast<uint8_t>(value);
  return f;
}
constexpr LayoutField Text(FieldCoding coding, int byte, FixedText<10> C::*field) {
  LayoutField f = Number(byte, 0, 10, nullptr);
  f.coding = coding;
  f.text = field;
  return f;
}
constexpr LayoutField Hex(int byte, FixedText<2> C::*field) {
  LayoutField f = Number(byte, 0, 8, nullptr);
  f.coding = FieldCoding::kHexByte;
  f.hex = field;
  return f;
}
constexpr LayoutField YesNo(int byte, int shift, FixedText<4> (C::*field)[4], int code) {
  LayoutField f = Number(byte, shift, 4, nullptr);
  f.coding = FieldCoding::kYesNoNibble;
  f.letters = field;
  f.index = static_cast<uint8_t>(code);
  return f;
}

constexpr uint8_t kReminderValues[] = {0, 15, 23, 30, 38, 75, 113, 225};
constexpr uint8_t kOutOfRangeValues[] = {0, 4, 8, 15, 23, 30, 38, 45, 75, 113};
constexpr uint8_t kLockoutValues[] = {0, 1, 2, 4, 8, 12, 15, 23, 30, 38};
constexpr uint8_t kReadTimeoutValues[] = {2, 4, 8, 38};
constexpr uint8_t kScrollValues[] = {4, 8, 16, 24, 32, 48, 64, 80, 240};
constexpr uint8_t kCodingFormatValues[] = {0, 1, 2};  // 512, 1200, 2400 bit/s
constexpr uint8_t kSecurityValues[] = {0, 3};
constexpr uint8_t kReceiverModeValues[] = {16, 8, 4, 2, 1};  // one-hot
constexpr uint8_t kMenuValues[] = {1, 2, 3};
constexpr uint8_t kIdeoValues[] = {0, 1, 3};

constexpr CodedValues kReminder = {kReminderValues, 8, 0, 0};
constexpr CodedValues kOutOfRange = {kOutOfRangeValues, 10, 0, 0};
constexpr CodedValues kLockout = {kLockoutValues, 10, 0, 0};
constexpr CodedValues kReadTimeout = {kReadTimeoutValues, 4, 1, 1};
constexpr CodedValues kScroll = {kScrollValues, 9, 4, 4};
constexpr CodedValues kCodingFormat = {kCodingFormatValues, 3, 2, 0};
constexpr CodedValues kSecurity = {kSecurityValues, 2, 1, 0};
constexpr CodedValues kReceiverMode = {kReceiverModeValues, 5, 2, 2};
constexpr CodedValues kMenu = {kMenuValues, 3, 0, 0};
constexpr CodedValues kIdeo = {kIdeoValues, 3, 2, 0};

using FC = FieldCoding;
using LT = LayoutTypes;
using LW = LayoutWrite;

}  // namespace

// clang-format off
const LayoutField kLayoutFields[] = {
    NotFlag(0, 7, &C::OtaProgramming),
    Constant(0, 0, 7, 0),
    Text(FC::kPassword, 8, &C::PersonalOtaPassword),
    Flag(18, 4, &C::StopDecodeOnMissSync),  // b6, b5, b3 kept
    Constant(18, 7, 1, 0),
    Constant(18, 0, 3, 0),
    // 19 b3: the data inversion, whose sense follows the receiver IC (a rule); b7..b4 kept.
    Flag(19, 2, &C::ReceiverType).Written(LW::kWrittenOnly),  // read back as a crystal's
    Coded(19, 0, 2, &C::CodingFormat, kCodingFormat),
    Constant(20, 0, 8, 0x22),
    Constant(21, 0, 8, 0x19),
    Constant(22, 0, 8, 0xAA),
    // 23..43: the code slots and their functions (a rule); 44..63: the receiver timing.
    // 64..66: type 32 has none of them, and its patch slot writes them 0.
    Hex(64, &C::EndOfMessageCharacter),
    Number(65, 4, 4, &C::BatteryGaugeLevelHigh),
    Number(65, 0, 4, &C::BatteryGaugeLevelMed),
    Number(66, 4, 4, &C::BatteryGaugeLevelLow),
    Constant(66, 0, 4, 0),
    // 73..80: the frequency of a crystal receiver (a rule).
    YesNo(81, 0, &C::CodePriority, 2),
    YesNo(81, 4, &C::CodePriority, 3),
    YesNo(82, 0, &C::CodePriority, 0),
    YesNo(82, 4, &C::CodePriority, 1),
    Text(FC::kPassword, 83, &C::DownloadPassword),
    Text(FC::kPlainText, 93, &C::SerialNumber).Written(LW::kFactoryImage),
    Text(FC::kPlainText, 103, &C::InventoryControlNumber),
    Coding(FC::kLanguage, 113, 2, 6, &C::InternationalPrompt),
    Constant(113, 1, 1, 0),
    Flag(113, 0, &C::SilentOtaProgramming),
    Coded(114, 0, 2, &C::DownloadSecurityLevel, kSecurity),
    Constant(114, 2, 6, 0),
    Number(115, 0, 3, &C::ReceiverTuning),
    Constant(115, 3, 5, 0),
    Number(116, 0, 2, &C::ReceiverIcType),  // other bits kept
    Flag(116, 5, &C::HighBand).Written(LW::kWrittenOnly),
    Flag(117, 7, &C::FourteenBitDecoding),  // b6, b5 kept
    Coded(117, 0, 5, &C::ReceiverMode, kReceiverMode),
    Flag(118, 7, &C::MaildropMessageNotebook),
    Flag(118, 6, &C::PersonalMessageNotebook),
    Flag(118, 5, &C::PrintEnabled),
    Flag(118, 4, &C::IndividualMessageAlarm),
    Flag(118, 3, &C::DeleteAll),
    NotFlag(118, 2, &C::DisableAllAlerts),
    NotFlag(118, 1, &C::OperatingMode),  // set = Standard (0)
    Flag(118, 0, &C::AllowOff),
    Flag(119, 7, &C::ManualDelete),
    Flag(119, 6, &C::MessageLocking),
    Flag(119, 5, &C::RealTimeClock),
    Flag(119, 4, &C::AutoOnOff),
    Flag(119, 3, &C::RealTimeClock).Written(LW::kWrittenOnly),  // a copy
    Flag(119, 2, &C::UserChangeableAlertMode),
    Flag(119, 1, &C::UserSelectableAlerts),
    Flag(119, 0, &C::EnableMaildropAlert),
    Coded(120, 6, 2, &C::FunctionMenuDisplay, kMenu),
    NotFlag(120, 5, &C::MessagePreview),
    Flag(120, 4, &C::ErroredDataIndication),
    Flag(120, 3, &C::DeleteSlotNumber),
    Flag(120, 2, &C::TruncatedMessageIndicator),
    Flag(120, 1, &C::MessageContinueIndicator),
    Flag(120, 0, &C::AsciiDefault),
    Flag(121, 7, &C::InternationalDate),
    Flag(121, 6, &C::ShowTimeStamp),
    Flag(121, 5, &C::AutoAlarmTurnOn),
    Coded(121, 3, 2, &C::IdeoNumericCannedMsgs, kIdeo),
    Constant(121, 2, 1, 0),
    Flag(121, 1, &C::IdeographicPrompts),
    Flag(121, 0, &C::ShowSource),
    // 122 b3..b0 and 123 b3..b0: the code types (a rule); 122 b7 kept; 123 b7: the memory size.
    Flag(122, 6, &C::RetainBetterMaildropMsg),
    Flag(122, 5, &C::RetainErroredNonNumMsg),
    Flag(122, 4, &C::RetainErroredNumericMsg),
    Flag(123, 6, &C::SourceIndependentDuplication),
    Flag(123, 5, &C::DuplicateMessageDetection),
    Flag(123, 4, &C::MemoryRetention),
    Flag(124, 7, &C::Function4RepeatPeriod),
    Flag(124, 6, &C::Vibrator),
    Flag(124, 5, &C::Function4TonePulse),
    Flag(124, 4, &C::AutoOnOffAlert),
    Flag(124, 3, &C::OutOfRangeAlert),
    Flag(124, 2, &C::LowBatteryAlert),
    Flag(124, 1, &C::AlertDuration),
    Flag(124, 0, &C::ManualAlertReset),
    Constant(125, 7, 1, 0).On(LT::kNot32),  // b0 kept
    Flag(125, 6, &C::ReceiveMessagesWhileOff).On(LT::kNot32),
    Flag(125, 5, &C::ShowMemoryFullPrompt).On(LT::kNot32),
    Flag(125, 4, &C::EnableBatteryGauge).On(LT::kNot32),
    Flag(125, 3, &C::AlarmAlwaysAudible).On(LT::kNot32),
    Flag(125, 2, &C::KeyClick).On(LT::kNot32),
    NotFlag(125, 1, &C::AutoBacklight).On(LT::kNot32),
    Coded(126, 0, 8, &C::ReminderAlertInterval, kReminder),
    Coded(127, 0, 8, &C::ReminderAlertTimeout, kReminder),
    Coded(128, 0, 8, &C::OutOfRangeTime, kOutOfRange),
    Coded(129, 0, 8, &C::SequentialLockoutPeriod, kLockout),
    Coded(130, 0, 8, &C::ReadTimeout, kReadTimeout),
    Coded(131, 0, 8, &C::AutomaticScrollTime, kScroll),
    Number(132, 0, 8, &C::MessageMemoryByte).On(LT::kNot32),
    Number(133, 0, 4, &C::AlertFrequency),
    Constant(133, 4, 4, 0),
    // 134..149: the pleasing alert notes; 150..170: the bytes of the character sets and the
    // character ROM (rules).
    Number(168, 0, 2, &C::SourceCharSetMode).On(LT::kSourceCharSets),  // b7..b4 kept
    Flag(168, 2, &C::SourceSpecificCharSetsEnabled).On(LT::kSourceCharSets),
    // 172 on the other types: the LCD contrast (a rule).
    Number(172, 0, 4, &C::LcdControl).On(LT::kOnly32),  // b7..b5 kept
    NotFlag(172, 4, &C::AutoBacklight).On(LT::kOnly32),
    Number(173, 0, 4, &C::PeriodicLowBatteryCheck),  // b7..b4 kept
    Coding(FC::kClockStep, 174, 0, 8, &C::ClockSecondAdjustment),
    // 175..185, 202..217, 220: the model features, the per-source features and the
    // subaddresses (rules); 186: the ROM code.
    Flag(185, 0, &C::FirstUnreadMessage).On(LT::kModelFeatures),
    Number(201, 0, 8, &C::MemoryPartition).On(LT::kNot32).Written(LW::kFactoryImage),
    YesNo(218, 0, &C::MaildropHistory, 2).On(LT::kModelFeatures),
    YesNo(218, 4, &C::MaildropHistory, 3).On(LT::kModelFeatures),
    YesNo(219, 0, &C::MaildropHistory, 0).On(LT::kModelFeatures),
    YesNo(219, 4, &C::MaildropHistory, 1).On(LT::kModelFeatures),
    Text(FC::kPassword, 221, &C::GroupOtaPassword).On(LT::kNot32),
    // 236..745: the prompt area and the subaddress lists; 746..767: the patch slot.
};
// clang-format on
const int kLayoutFieldCount = sizeof(kLayoutFields) / sizeof(kLayoutFields[0]);

std::string ImageText(const uint8_t* image, FixedText<10> PagerConfig::*field) {
  for (int i = 0; i < kLayoutFieldCount; ++i) {
    const LayoutField& f = kLayoutFields[i];
    if (f.text != field) continue;
    return std::string(reinterpret_cast<const char*>(image + f.byte), f.width);
  }
  return "";
}

bool LayoutHolds(LayoutTypes types, uint16_t pagerType) {
  switch (types) {
    case LayoutTypes::kEvery:
      return true;
    case LayoutTypes::kNot32:
      return pagerType != kPagerType32;
    case LayoutTypes::kOnly32:
      return pagerType == kPagerType32;
    case LayoutTypes::kModelFeatures:
      return PagerModelFor(pagerType).modelFeatures;
    case LayoutTypes::kSourceCharSets:
      return PagerModelFor(pagerType).sourceCharSets;
  }
  return false;
}

void PutPaddedText(uint8_t* out, const char* text, int width) {
  const int n = static_cast<int>(strnlen(text, static_cast<size_t>(width)));
  memcpy(out, text, static_cast<size_t>(n));
  memset(out + n, ' ', static_cast<size_t>(width - n));
}

void CopyImageText(const uint8_t* bytes, int n, char* out) {
  memcpy(out, bytes, static_cast<size_t>(n));
  out[n] = '\0';
}

void HexOfByte(uint8_t byte, FixedText<2>& field) {
  BytesToHex(&byte, 1, field.s);
}

uint8_t HexPairValue(const char* two) {
  return static_cast<uint8_t>(HexDigitValue(two[0]) * 16 + HexDigitValue(two[1]));
}

namespace {

int16_t CodedIndex(const CodedValues& coded, int stored) {
  for (int i = 0; i < coded.count; ++i)
    if (coded.values[i] == stored) return static_cast<int16_t>(i);
  return coded.readAs;
}

uint8_t CodedValue(const CodedValues& coded, int16_t index) {
  if (index < 0 || index >= coded.count) return coded.values[coded.writeAs];
  return coded.values[index];
}

int Bits(const uint8_t* b, const LayoutField& f) {
  return (b[f.byte] >> f.shift) & ((1 << f.width) - 1);
}

void PutBits(uint8_t* b, const LayoutField& f, int value) {
  const int mask = ((1 << f.width) - 1) << f.shift;
  b[f.byte] = static_cast<uint8_t>((b[f.byte] & ~mask) | ((value << f.shift) & mask));
}

// The bits of a nibble for four Y/N letters, function 1 in the lowest bit.
int YesNoBits(const FixedText<4>& field) {
  int v = 0;
  for (int k = 0; k < 4; ++k)
    if (field.s[k] == 'Y') v |= 1 << k;
  return v;
}

void YesNoLetters(int nibble, FixedText<4>& field) {
  for (int k = 0; k < 4; ++k) field.s[k] = ((nibble >> k) & 1) ? 'Y' : 'N';
  field.s[4] = '\0';
}

void WriteField(uint8_t* b, const LayoutField& f, const PagerConfig& c) {
  switch (f.coding) {
    case FieldCoding::kNumber:
      PutBits(b, f, c.*f.number);
      break;
    case FieldCoding::kFlag:
      PutBits(b, f, c.*f.number != 0);
      break;
    case FieldCoding::kNotFlag:
      PutBits(b, f, c.*f.number == 0);
      break;
    case FieldCoding::kCoded:
      PutBits(b, f, CodedValue(*f.coded, c.*f.number));
      break;
    case FieldCoding::kLanguage: {
      const int16_t index = c.*f.number;
      PutBits(b, f, index >= 0 && index < 23 ? kPromptLanguageCodes[index] : 0);
      break;
    }
    case FieldCoding::kClockStep: {
      const int step = c.*f.number;
      PutBits(b, f, step <= 8 ? step : 8 - step);
      break;
    }
    case FieldCoding::kConstant:
      PutBits(b, f, f.constant);
      break;
    case FieldCoding::kHexByte:
      b[f.byte] = HexPairValue((c.*f.hex).s);
      break;
    case FieldCoding::kYesNoNibble:
      PutBits(b, f, YesNoBits((c.*f.letters)[f.index]));
      break;
    case FieldCoding::kPassword: {
      char clear[11];
      PutPaddedText(reinterpret_cast<uint8_t*>(clear), (c.*f.text).c_str(), 10);
      clear[10] = '\0';
      char scrambled[11];
      ScramblePassword(clear, scrambled);
      memcpy(b + f.byte, scrambled, 10);
      break;
    }
    case FieldCoding::kPlainText:
      PutPaddedText(b + f.byte, (c.*f.text).c_str(), f.width);
      break;
  }
}

void ReadField(const uint8_t* b, const LayoutField& f, PagerConfig& c) {
  switch (f.coding) {
    case FieldCoding::kNumber:
    case FieldCoding::kFlag:
      c.*f.number = static_cast<int16_t>(Bits(b, f));
      break;
    case FieldCoding::kNotFlag:
      c.*f.number = Bits(b, f) == 0;
      break;
    case FieldCoding::kCoded:
      c.*f.number = CodedIndex(*f.coded, Bits(b, f));
      break;
    case FieldCoding::kLanguage:
      c.*f.number = PromptLanguageFromCode(Bits(b, f));
      break;
    case FieldCoding::kClockStep: {
      const int v = b[f.byte];
      int step = v <= 8 ? v : ((~v) & 0x0F) + 9;
      if (step > 16) step = 16;
      c.*f.number = static_cast<int16_t>(step);
      break;
    }
    case FieldCoding::kConstant:
      break;
    case FieldCoding::kHexByte:
      HexOfByte(b[f.byte], c.*f.hex);
      break;
    case FieldCoding::kYesNoNibble:
      YesNoLetters(Bits(b, f), (c.*f.letters)[f.index]);
      break;
    case FieldCoding::kPassword: {
      char scrambled[11];
      CopyImageText(b + f.byte, 10, scrambled);
      char clear[11];
      UnscramblePassword(scrambled, clear);
      (c.*f.text).Set(clear);
      break;
    }
    case FieldCoding::kPlainText:
      CopyImageText(b + f.byte, f.width, (c.*f.text).s);
      break;
  }
}

}  // namespace

void WriteLayoutFields(uint8_t* image, const PagerIdentity& id, const PagerConfig& config) {
  for (int i = 0; i < kLayoutFieldCount; ++i) {
    const LayoutField& f = kLayoutFields[i];
    if (!LayoutHolds(f.types, id.PagerType)) continue;
    if (f.write == LayoutWrite::kFactoryImage && !id.FactoryImage) continue;
    WriteField(image, f, config);
  }
}

void ReadLayoutFields(const uint8_t* image, const PagerIdentity& id, PagerConfig& config) {
  for (int i = 0; i < kLayoutFieldCount; ++i) {
    const LayoutField& f = kLayoutFields[i];
    if (f.write == LayoutWrite::kWrittenOnly || !LayoutHolds(f.types, id.PagerType)) continue;
    ReadField(image, f, config);
  }
}

const uint8_t kPromptLanguageCodes[23] = {0, 2, 19, 3,  6,  11, 10, 7,  16, 5,  15, 4,
                                          8, 9, 12, 13, 14, 18, 0,  17, 20, 21, 22};

// Inverts the table by search: code 19 gives index 2. The result is always a valid index, 0..22.
int16_t PromptLanguageFromCode(int code) {
  // Tested first because the table has no code 1; index 19 itself maps to 17, so the older code is
  // not reproduced.
  if (code == 1) return 19;  // an older code of the Korean prompts
  for (int i = 0; i < 23; ++i)
    if (i != 18 && kPromptLanguageCodes[i] == code) return static_cast<int16_t>(i);
  // Codes found nowhere in the table, such as 23, also end here.
  return 0;  // Hebrew shares code 0 with English and reads back as English
}

// Types 32, 33 and 34 have the same run lengths for prompts 0..17 apart from type 34's own.
const PromptRun kFixedRuns32[kPromptCount32] = {
    {236, 10}, {246, 10}, {256, 10}, {266, 10}, {276, 10}, {286, 10}, {296, 10}, {306, 10},
    {316, 10}, {326, 10}, {336, 10}, {346, 10}, {356, 10}, {366, 10},  // 13: the time prompt
    {376, 10}, {386, 10}, {396, 10}, {406, 10},                        // 14..17
    {416, 8},  {424, 8},  {432, 8},  {440, 8},  {448, 8},  {456, 8},  {464, 8},  {472, 8},
    {480, 8},  {488, 8},  {496, 8},  {504, 8},  {512, 8},  {520, 8},  {528, 8},  {536, 8},
    {544, 14},                                   // 34 Pager Disable
    {558, 14},                                   // 35 Power Up
    {572, 10}, {582, 10}, {592, 10}, {602, 10},  // 36..39
    {612, 6},  {618, 6},                         // 40, 41
    {624, 10}, {634, 10},                        // 42, 43
    {644, 10}, {654, 10}, {664, 10},             // 44..46
};

// Runs are contiguous, each starting where the one before ends (416 + 14 = 430), so changing a
// length means moving every later start.
const PromptRun kFixedRuns33[kPromptCountOther] = {
    {236, 10}, {246, 10}, {256, 10}, {266, 10}, {276, 10}, {286, 10}, {296, 10}, {306, 10},
    {316, 10}, {326, 10}, {336, 10}, {346, 10}, {356, 10}, {366, 10}, {376, 10}, {386, 10},
    {396, 10}, {406, 10},                        // 14..17
    {416, 14},                                   // 18 Pager Disable
    {430, 14},                                   // 19 Power Up
    {444, 10}, {454, 10}, {464, 10}, {474, 10},  // 20..23
    {484, 6},  {490, 6},                         // 24, 25
    {496, 10}, {506, 10}, {516, 10}, {526, 10},  // 26..29
    {536, 8},  {544, 8},  {552, 8},  {560, 8},  {568, 8},  {576, 8},  {584, 8},  {592, 8},
    {600, 8},  {608, 8},  {616, 8},  {624, 8},  {632, 8},  {640, 8},  {648, 8},  {656, 8},
};

// Lengths differ from type 33 before prompt 30, but both tables place the sixteen source runs at
// 536..663.
const PromptRun kFixedRuns34[kPromptCountOther] = {
    {236, 8},  {244, 10}, {254, 10}, {264, 10}, {274, 8},  {282, 8},  {290, 12}, {302, 12},
    {314, 10}, {324, 8},  {332, 10}, {342, 10}, {352, 10}, {362, 10}, {372, 10}, {382, 10},
    {392, 10}, {402, 10},                        // 14..17
    {412, 12},                                   // 18 Pager Disable
    {424, 16},                                   // 19 Power Up
    {440, 8},  {448, 10}, {458, 10}, {468, 10},  // 20..23
    {478, 6},  {484, 6},                         // 24, 25
    {490, 10}, {500, 18}, {518, 8},  {526, 10},  // 26..29
    {536, 8},  {544, 8},  {552, 8},  {560, 8},  {568, 8},  {576, 8},  {584, 8},  {592, 8},
    {600, 8},  {608, 8},  {616, 8},  {624, 8},  {632, 8},  {640, 8},  {648, 8},  {656, 8},
};

// The returned pointer carries no length: the caller must keep the prompt number below 47 for type
// 32 and below 46 otherwise.
const PromptRun* FixedRunsFor(uint16_t pagerType) {
  if (pagerType == kPagerType32) return kFixedRuns32;
  if (pagerType == kPagerType33) return kFixedRuns33;
  return kFixedRuns34;
}

int PagerDisablePrompt(uint16_t pagerType) {
  return pagerType == kPagerType32 ? 34 : 18;
}
int PowerUpPrompt(uint16_t pagerType) {
  return pagerType == kPagerType32 ? 35 : 19;
}
// Type 32 numbers its sources 18..33, ahead of Pager Disable; the others put them last, at 30..45.
// Number 18 therefore means a source on one and Pager Disable on the rest.
int FirstSourcePrompt(uint16_t pagerType) {
  return pagerType == kPagerType32 ? 18 : 30;
}

bool FixedSourcePromptsStored(uint16_t pagerType, const PagerConfig& config) {
  const bool enhanced = PagerModelFor(pagerType).modelFeatures && config.EnhancedFeatures;
  return !enhanced || config.ShowSource;
}

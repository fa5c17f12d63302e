// Shared set-up of the model tests: a fresh program data area for one pager type, and a text
// form of the configuration record so that two records compare field by field.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/model.h"
#include "shell/program_data.h"

// Every test works on the one global `Shared`, which the accessors expose by pointer or reference,
// so what a test sets through them is what the encoder and decoder work with. A test calls Prepare
// before anything else. Calling it again, as the loops over pager types do, starts from a fresh
// state and drops what the test had set.
class ModelTest : public ::testing::Test {
 protected:
  // A pager of the type as read: its factory image, then the defaults.
  void Prepare(uint16_t type, uint16_t language = 0) {
    // The reset has to come first, or it would wipe the identity filled in below. SetDefaults
    // takes no arguments and runs last, when type, language and image are already in `Shared`.
    ResetProgramData();
    PagerIdentity& id = Shared.identity;
    id.PagerType = type;
    id.PagerLanguage = language;
    id.MemorySizeK = 32;
    id.LargeMemory = true;
    id.ConfiguredForType = type;
    // False although the bytes come from FactoryImageFor: the fixture poses as a pager that has
    // been read.
    id.FactoryImage = false;
    id.FirmwareRevision = 2;
    Shared.image = FactoryImageFor(type);
    SetDefaults();
  }
  uint8_t* image() { return Shared.image.bytes; }
  PagerConfig& config() { return Shared.config; }
  PagerIdentity& identity() { return Shared.identity; }
};

// One line per field: "Name=value". Texts show their bytes up to the terminator, raw lists
// every byte.
inline std::string DescribeConfig(const PagerConfig& c) {
  std::string out;
  // One scratch buffer serves all the lambdas, so its content has to be appended to `out` before
  // the next snprintf.
  char line[512];
  auto num = [&](const char* name, int v) {
    snprintf(line, sizeof line, "%s=%d\n", name, v);
    out += line;
  };
  auto text = [&](const char* name, const char* s) {
    out += name;
    out += "=[";
    // The unsigned view matters for bytes from 0x80 up: a signed char would widen to a negative
    // int, and 0xA1 would print as FFFFFFA1 instead of A1.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
      // Control characters are escaped too, so a line feed in a text shows as \x0A and each field
      // stays on one line of the result.
      if (*p >= 0x20 && *p < 0x7F) {
        out += static_cast<char>(*p);
      } else {
        snprintf(line, sizeof line, "\\x%02X", *p);
        out += line;
      }
    }
    out += "]\n";
  };
  // Unlike `text`, this does not stop at a zero byte. The caller gives the length in bytes,
  // whatever the element type.
  auto raw = [&](const char* name, const void* bytes, int n) {
    out += name;
    out += "=";
    for (int i = 0; i < n; ++i) {
      snprintf(line, sizeof line, "%02X", static_cast<const uint8_t*>(bytes)[i]);
      out += line;
    }
    out += "\n";
  };
// `#f` makes the label from the member name, so the two cannot drift apart. A field newly added to
// PagerConfig stays out of comparisons until it gets a line below. The macros are undefined at the
// end because names as short as N and T would break templates in files that include this header.
#define N(f) num(#f, c.f)
#define T(f) text(#f, c.f.c_str())
// The label is copied out of `line` because `num` formats into that same buffer; passing `line`
// itself would make snprintf read and write overlapping memory.
#define NA(f, n)                                  \
  for (int i = 0; i < (n); ++i) {                 \
    snprintf(line, sizeof line, "%s[%d]", #f, i); \
    std::string name = line;                      \
    num(name.c_str(), c.f[i]);                    \
  }
#define TA(f, n)                                  \
  for (int i = 0; i < (n); ++i) {                 \
    snprintf(line, sizeof line, "%s[%d]", #f, i); \
    std::string name = line;                      \
    text(name.c_str(), c.f[i].c_str());           \
  }
  T(SerialNumber);
  T(InventoryControlNumber);
  N(OperatingMode);
  N(CodingFormat);
  N(ReceiverType);
  N(ReceiverIcType);
  T(Frequency);
  TA(Code, 4);
  TA(CodeFunctions, 4);
  TA(CodePriority, 4);
  NA(CodeType, 4);
  TA(MaildropHistory, 4);
  N(MemoryPartition);
  N(SequentialCodeIncrement);
  N(ReceiverTuning);
  N(FrameMask);
  N(DisableAllAlerts);
  N(AlertFrequency);
  N(AlertDuration);
  N(UserChangeableAlertMode);
  N(UserSelectableAlerts);
  N(ProgrammablePleasingAlert);
  raw("PleasingAlertNotes", c.PleasingAlertNotes, 16);
  N(ReminderAlertInterval);
  N(ReminderAlertTimeout);
  N(EnableMaildropAlert);
  N(ManualAlertReset);
  N(RealTimeClock);
  N(InternationalDate);
  N(ShowTimeStamp);
  N(IndividualMessageAlarm);
  N(LowBatteryAlert);
  N(KeyClick);
  N(AlarmAlwaysAudible);
  N(AutoAlarmTurnOn);
  N(AutoOnOff);
  N(AutoOnOffAlert);
  N(OutOfRangeAlert);
  N(OutOfRangeTime);
  N(Vibrator);
  N(Function4RepeatPeriod);
  N(Function4TonePulse);
  N(DownloadSecurityLevel);
  T(DownloadPassword);
  T(PersonalOtaPassword);
  T(GroupOtaPassword);
  N(OtaProgramming);
  N(SilentOtaProgramming);
  N(DataInversion);
  N(RetainErroredNumericMsg);
  N(RetainErroredNonNumMsg);
  N(RetainBetterMaildropMsg);
  N(PersonalMessageNotebook);
  N(MaildropMessageNotebook);
  N(DuplicateMessageDetection);
  N(SourceIndependentDuplication);
  N(TruncatedMessageIndicator);
  N(ErroredDataIndication);
  N(MessageContinueIndicator);
  N(DeleteSlotNumber);
  N(StopDecodeOnMissSync);
  N(AllowOff);
  N(ManualDelete);
  N(MessageLocking);
  N(MemoryRetention);
  N(DeleteAll);
  N(MessagePreview);
  N(AutoBacklight);
  N(FourteenBitDecoding);
  N(AsciiDefault);
  N(RegularCannedMessages);
  N(SequentialLockoutPeriod);
  N(ReadTimeout);
  N(AutomaticScrollTime);
  N(FunctionMenuDisplay);
  N(IdeoNumericCannedMsgs);
  N(LcdControl);
  T(EndOfMessageCharacter);
  T(CannedMsgsStartAddress);
  T(CannedMsgsEndAddress);
  N(EnableBatteryGauge);
  N(PrintEnabled);
  N(ShowMemoryFullPrompt);
  N(ReceiveMessagesWhileOff);
  N(BatteryGaugeLevelHigh);
  N(BatteryGaugeLevelMed);
  N(BatteryGaugeLevelLow);
  N(PeriodicLowBatteryCheck);
  N(InternationalPrompt);
  N(InternationalCharacterSet);
  N(ShowSource);
  N(IdeographicPrompts);
  N(LatinPrompts);
  N(SourceSpecificCharSetsEnabled);
  N(SourceCharSetMode);
  NA(SourceCharSet, kSourceCount);
  N(AuxiliaryInternationalCharacterSet);
  TA(PromptText, kPromptSlots);
  NA(PromptIsDefault, kPromptSlots);
  T(KoreanPowerUpPrompt);
  T(KoreanStatusPrompt);
  raw("KoreanData", c.KoreanData, kKoreanDataBytes);
  N(EnhancedFeatures);
  N(FirstUnreadMessage);
  TA(EncryptionKey, 4);
  NA(SourceCmdDecode, kSourceCount);
  NA(SourceSuperMail, kSourceCount);
  NA(SourceRdLink, kSourceCount);
  NA(SourceTimeDate, kSourceCount);
  NA(SourceSubaddressCount, kSourceCount);
  // The bytes sit in a member of each element, so neither array macro fits and the label, such as
  // SourceSubaddresses[2], is built by hand.
  for (int s = 0; s < kSourceCount; ++s) {
    snprintf(line, sizeof line, "SourceSubaddresses[%d]", s);
    std::string name = line;
    raw(name.c_str(), c.SourceSubaddresses[s].s, kSubaddressListWidth);
  }
  N(ClockSecondAdjustment);
  T(LcdContrastAdjustment);
  N(ReceiverMode);
  N(MessageMemoryByte);
#undef N
#undef T
#undef NA
#undef TA
  return out;
}

// The rules of the message-handling features: conditions, canned messages, dependent values
// and the checks of the Features and More Features screens.
#include "model/feature_rules.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "model/code_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ui/message_codes.h"

namespace {

// List indexes of the values the rules name.
constexpr int16_t kReadTimeout16Sec = 0;
// These are positions in the list, not seconds: index 7 stands for 10 seconds and 8 for 30.
constexpr int16_t kScrollTime10Sec = 7;
constexpr int16_t kScrollTime30Sec = 8;
constexpr int16_t kMenuIcons = 1;
constexpr int16_t kLockoutNone = 0;
constexpr int16_t kIdeoCannedTwoDigits = 1;
constexpr int16_t kIdeoCannedExtended = 2;

struct CannedRange {
  // Both ends belong to the range, as the comparisons in CannedRangeValid show.
  long low;
  long high;
};
constexpr CannedRange kTraditionalRange = {0x3321, 0x3F7E};
constexpr CannedRange kSimplifiedRange = {0x7821, 0x7D47};

PagerConfig& Config() {
  return Shared.config;
}
uint16_t Language() {
  return Shared.identity.PagerLanguage;
}

// The value of a text of exactly `digits` hexadecimal digits, or -1 when it is not that.
long HexValue(const char* text, int digits) {
  // The length and digit tests are needed because strtol alone would accept a short text, a sign
  // or leading blanks.
  if (static_cast<int>(strlen(text)) != digits) return -1;
  for (int i = 0; i < digits; ++i) {
    // The cast keeps a character with its high bit set from reaching isxdigit as a negative
    // number, which is undefined.
    if (!isxdigit(static_cast<unsigned char>(text[i]))) return -1;
  }
  return strtol(text, nullptr, 16);
}

bool ThaiIdeographicPrompts() {
  return Language() == kLanguageThai && Config().IdeographicPrompts != 0;
}

void SetCannedAddresses(const char* start, const char* end) {
  Config().CannedMsgsStartAddress.Set(start);
  Config().CannedMsgsEndAddress.Set(end);
}

}  // namespace

// ---- Conditions ----

bool HasCannedMessageFirmware() {
  const PagerIdentity& id = Shared.identity;
  return HasFeature(id, kR0101) || HasFeature(id, kR0102) || HasFeature(id, kR0104);
}

bool HasCannedRange() {
  return Language() == kLanguageTraditionalChinese || Language() == kLanguageSimplifiedChinese;
}

bool MemoryFullPromptApplies() {
  return HasPersonalCode() && !ThaiIdeographicPrompts();
}

bool ReceiveWhileOffShown() {
  return CurrentPagerModel().receiveWhileOff || Config().EnhancedFeatures != 0;
}

// ---- Canned messages ----

bool CannedRangeValid() {
  // Any language other than Traditional Chinese gets the simplified range, so callers should test
  // HasCannedRange first, as CheckFeatures does.
  const CannedRange& range =
      Language() == kLanguageTraditionalChinese ? kTraditionalRange : kSimplifiedRange;
  const long start = HexValue(Config().CannedMsgsStartAddress.c_str(), 4);
  const long end = HexValue(Config().CannedMsgsEndAddress.c_str(), 4);
  // Malformed text gives -1 from HexValue and is refused here.
  if (start < 0 || end < 0) return false;
  // The two ends may be equal. For Traditional Chinese "3321" to "3F7E" passes, but the same two
  // swapped fail on the order test.
  return start >= range.low && start <= range.high && end >= range.low && end <= range.high &&
         end >= start;
}

void UseBuiltInCannedRange() {
  SetCannedAddresses(Shared.identity.DefaultCannedStart.c_str(),
                     Shared.identity.DefaultCannedEnd.c_str());
}

void ApplyCannedAdjustment() {
  if (Language() == kLanguageLatin || !HasPersonalCode() || !HasCannedMessageFirmware()) return;
  PagerConfig& c = Config();
  const bool ideo = HasPersonalFunction('I');
  const bool numeric = HasPersonalFunction('N');
  const bool alpha = HasPersonalFunction('A');
  // Simplified Chinese is always raised to the extended set here. Traditional Chinese only moves
  // from 0 to two digits, so a choice of the extended set is kept.
  if (ideo && numeric) {
    if (Language() == kLanguageSimplifiedChinese) {
      c.IdeoNumericCannedMsgs = kIdeoCannedExtended;
    } else if (Language() == kLanguageTraditionalChinese && c.IdeoNumericCannedMsgs == 0) {
      c.IdeoNumericCannedMsgs = kIdeoCannedTwoDigits;
    }
  }
  if (alpha && numeric && !ideo) c.IdeoNumericCannedMsgs = 0;
}

// ---- Dependent values ----

void ApplyFeatureDependencies() {
  PagerConfig& c = Config();
  // A 16-second read timeout does not go with a 30-second scroll time, so the scroll time is
  // lowered to 10 seconds and the timeout stays.
  if (c.ReadTimeout == kReadTimeout16Sec && c.AutomaticScrollTime == kScrollTime30Sec) {
    c.AutomaticScrollTime = kScrollTime10Sec;
  }
  if (ThaiIdeographicPrompts()) c.FunctionMenuDisplay = kMenuIcons;
  if (!c.RetainErroredNonNumMsg) c.RetainBetterMaildropMsg = 1;
  // The automatic switching settings depend on AllowOff and are cleared with it; turning AllowOff
  // on again does not bring them back.
  if (!c.AllowOff) {
    c.AutoAlarmTurnOn = 0;
    c.AutoOnOff = 0;
    c.AutoOnOffAlert = 0;
  }
  if (!c.ManualDelete) c.DeleteAll = 0;
}

// ---- Checks ----

int CheckFeatures() {
  PagerConfig& c = Config();
  // Values are corrected on the way and 0 means accepted. An early return with a message code
  // leaves the corrections made so far in the record.
  if (!c.DuplicateMessageDetection) {
    c.SourceIndependentDuplication = 0;
    c.SequentialLockoutPeriod = kLockoutNone;
  }
  // Clearing the maildrop notebook before the ManualDelete test keeps a setting that does not
  // apply from causing an error.
  if (!HasMaildropCode() && !CurrentPagerModel().maildropFeaturesAlways) {
    c.MaildropMessageNotebook = 0;
    c.RetainBetterMaildropMsg = 0;
  }
  if ((c.PersonalMessageNotebook || c.MaildropMessageNotebook) && !c.ManualDelete) {
    return kMsgNotebookWithoutManualDelete;
  }
  if (!HasNumericFunction()) c.RetainErroredNumericMsg = 0;
  // This may switch to the extended set, so it must run before the canned range tests below.
  ApplyCannedAdjustment();
  // The comparison is on text, which matches numeric order for two uppercase hexadecimal digits:
  // "7F" passes and "80" is refused.
  if (!CurrentPagerModel().lcdControl && strcmp(c.EndOfMessageCharacter.c_str(), "7F") > 0) {
    return kMsgInvalidEotCharacter;
  }
  if (!HasCannedRange()) return 0;
  // The extended set brings its own range, so the entered addresses are replaced and not checked.
  if (c.IdeoNumericCannedMsgs == kIdeoCannedExtended) {
    c.RegularCannedMessages = 1;
    UseBuiltInCannedRange();
    return 0;
  }
  if (!c.RegularCannedMessages) {
    // With regular canned messages off the addresses have no use; zeroing them means a bad entry
    // left behind is not reported.
    SetCannedAddresses("0000", "0000");
    return 0;
  }
  return CannedRangeValid() ? 0 : kMsgInvalidIdeoCannedRange;
}

int CheckMoreFeatures() {
  PagerConfig& c = Config();
  // With the gauge off the levels are reset instead of checked, so a bad set cannot block the
  // screen and valid levels are ready when it is turned on. With it on, equal levels are refused
  // too.
  if (!c.EnableBatteryGauge) {
    SetDefaultBatteryLevels(c);
  } else if (c.BatteryGaugeLevelMed >= c.BatteryGaugeLevelHigh ||
             c.BatteryGaugeLevelLow >= c.BatteryGaugeLevelHigh ||
             c.BatteryGaugeLevelLow >= c.BatteryGaugeLevelMed) {
    return kMsgInvalidBatteryLevel;
  }
  if (!MemoryFullPromptApplies()) c.ShowMemoryFullPrompt = 0;
  return 0;
}

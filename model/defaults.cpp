// The default configuration ("SET to Defaults", and the starting point of every read, retrieve
// and second-model read) and the smaller set of defaults applied when a configuration made for
// type 32 goes into another pager type.
#include <cstring>

#include "model/default_prompts.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "settings/program_settings.h"

namespace {

// The factory passwords shipped with the program, used when the settings do not name them.
constexpr const char kShippedDownloadPassword[] = "MARIGOLD  ";
// Both shipped passwords are exactly ten characters, the width of the FixedText<10> settings they
// stand in for; the shorter one carries trailing blanks.
constexpr const char kShippedOtaPassword[] = "MARIGOLDRF";

bool IsBlank(const char* text) {
  for (; *text; ++text) {
    if (*text != ' ') return false;
  }
  return true;
}

// A default password from the settings, or the shipped one when the settings hold none.
const char* DefaultPassword(const FixedText<10>& setting, const char* shipped) {
  // Only an empty or wholly blank setting falls back. The result can point into the setting
  // itself, so use it before Settings changes.
  return IsBlank(setting.c_str()) ? shipped : setting.c_str();
}

int16_t DefaultMemoryPartition() {
  // MemorySizeK must be set before this runs: 32 gives partition 10, 8 gives 5.
  return Shared.identity.MemorySizeK > 31 ? 10 : 5;
}

// The battery gauge, on with its three levels, and the periodic low-battery check.
void SetBatteryGaugeDefaults(PagerConfig& c) {
  c.EnableBatteryGauge = 1;
  SetDefaultBatteryLevels(c);
  c.PeriodicLowBatteryCheck = 12;
}

void SetCodeDefaults(PagerConfig& c) {
  for (int k = 0; k < 4; ++k) {
    c.Code[k].Set("       ");
    c.CodeFunctions[k].Set("TNAA");
    c.CodePriority[k].Set("NNNN");
    c.MaildropHistory[k].Set("NNNN");
    c.CodeType[k] = 0;
  }
  // Has to follow the loop, which blanks every slot; it leaves the default configuration with one
  // active Individual code.
  c.Code[0].Set("1234567");
}

void SetPromptDefaults(PagerConfig& c) {
  c.InternationalPrompt = 0;
  c.InternationalCharacterSet = 0;
  c.IdeographicPrompts = 0;
  c.SourceCharSetMode = 0;
  c.SourceSpecificCharSetsEnabled = 0;
  c.AuxiliaryInternationalCharacterSet = 0;
  for (int16_t& set : c.SourceCharSet) set = 0;
  c.LatinPrompts = 1;
  // The argument repeats the InternationalPrompt value stored above; change both together, or the
  // texts and the setting no longer agree.
  LoadDefaultPrompts(0);
}

void SetPasswordDefaults(PagerConfig& c) {
  const ProgramSettings& s = Settings;
  c.DownloadSecurityLevel = 0;
  c.OtaProgramming = 0;
  c.SilentOtaProgramming = 0;
  c.DataInversion = 0;
  c.DownloadPassword.Set(DefaultPassword(s.defaultDownloadPassword, kShippedDownloadPassword));
  c.PersonalOtaPassword.Set(DefaultPassword(s.defaultOtaPassword, kShippedOtaPassword));
  c.GroupOtaPassword.Set(DefaultPassword(s.defaultOtaPassword, kShippedOtaPassword));
}

void SetAlertDefaults(PagerConfig& c) {
  c.DisableAllAlerts = 0;
  c.AlertFrequency = 1;
  c.AlertDuration = 1;
  c.UserChangeableAlertMode = 1;
  c.UserSelectableAlerts = 1;
  // The flag and the notes go together: the decoder turns the flag on as soon as one of the
  // sixteen notes differs from kDefaultPleasingNote.
  c.ProgrammablePleasingAlert = 0;
  memset(c.PleasingAlertNotes, kDefaultPleasingNote, sizeof c.PleasingAlertNotes);
  // These are choice indexes, and 0 would mean None; without an interval ApplyAlertDependencies
  // would clear the timeout as well.
  c.ReminderAlertInterval = 1;
  c.ReminderAlertTimeout = 7;
  c.EnableMaildropAlert = 1;
  c.ManualAlertReset = 0;
  c.LowBatteryAlert = 0;
  c.RealTimeClock = 1;
  c.InternationalDate = 0;
  c.ShowTimeStamp = 1;
  c.IndividualMessageAlarm = 1;
  c.AutoAlarmTurnOn = 1;
  c.AutoOnOff = 1;
  c.AutoOnOffAlert = 0;
  c.OutOfRangeTime = 0;
  c.OutOfRangeAlert = 0;
  c.Vibrator = 1;
  c.Function4TonePulse = 1;
  c.Function4RepeatPeriod = 1;
  c.AlarmAlwaysAudible = 1;
  c.KeyClick = 0;
}

void SetSourceDefaults(PagerConfig& c) {
  for (int s = 0; s < kSourceCount; ++s) {
    c.SourceSubaddressCount[s] = 0;
    c.SourceCmdDecode[s] = 0;
    c.SourceRdLink[s] = 0;
    c.SourceTimeDate[s] = 0;
    ClearSubaddressList(c.SourceSubaddresses[s]);
  }
}

void SetFeatureDefaults(PagerConfig& c) {
  const bool notebook = CurrentPagerModel().maildropNotebook;
  c.RetainErroredNumericMsg = 0;
  c.RetainErroredNonNumMsg = 1;
  c.RetainBetterMaildropMsg = 1;
  c.PersonalMessageNotebook = 1;
  c.MaildropMessageNotebook = notebook ? 1 : 0;
  c.DuplicateMessageDetection = 1;
  c.SourceIndependentDuplication = 0;
  c.SequentialLockoutPeriod = 0;
  c.TruncatedMessageIndicator = 0;
  c.ErroredDataIndication = 1;
  c.MessageContinueIndicator = 1;
  c.DeleteSlotNumber = 0;
  c.ShowSource = 0;
  c.ReadTimeout = 1;
  c.AutomaticScrollTime = 4;
  c.AllowOff = 1;
  // SetPromptDefaults has to run first, because this choice reads its settings. As it stores 0 in
  // both, SetDefaults ends up with 2 here; the Korean overlay then sets 0 itself.
  if (c.InternationalPrompt == 17) {
    c.FunctionMenuDisplay = 1;
  } else {
    c.FunctionMenuDisplay = c.IdeographicPrompts ? 0 : 2;
  }
  c.ManualDelete = 1;
  c.MessageLocking = 1;
  c.MemoryRetention = 1;
  c.DeleteAll = 1;
  c.FourteenBitDecoding = 0;
  c.IdeoNumericCannedMsgs = 0;
  c.PrintEnabled = 0;
  c.MessagePreview = 1;
  // Kept in the identity, not the configuration, and derived from the size with the same threshold
  // as DefaultMemoryPartition: 32 gives true, 8 gives false.
  Shared.identity.LargeMemory = Shared.identity.MemorySizeK > 31;
  c.AutoBacklight = 1;
  c.OperatingMode = 0;
  c.LcdControl = 9;
  c.MessageMemoryByte = 50;
  c.EndOfMessageCharacter.Set("04");
  c.ShowMemoryFullPrompt = 1;
  SetBatteryGaugeDefaults(c);
  c.ReceiveMessagesWhileOff = 0;
  c.AsciiDefault = 0;
  c.RegularCannedMessages = 0;
  c.CannedMsgsStartAddress.Set("0000");
  c.CannedMsgsEndAddress.Set("0000");
  c.StopDecodeOnMissSync = 0;
}

// The Korean model's own defaults, laid over the common ones.
void SetKoreanRomDefaults(PagerConfig& c) {
  c.CodingFormat = 1;
  c.ReceiverIcType = 0;
  c.Frequency.Set("327.5250");
  c.Code[0].Set("1106798");
  c.CodeFunctions[0].Set("NIII");
  // Code B is set up as the fixed maildrop source: type 2 is Mail Drop, with the "IIII" functions
  // ClearCodeSlot gives that slot.
  c.Code[1].Set("2000008");
  c.CodeFunctions[1].Set("IIII");
  c.CodeType[1] = 2;
  c.CodeFunctions[2].Set("NIII");
  c.CodeFunctions[3].Set("NIII");
  c.InternationalPrompt = 19;
  c.IdeographicPrompts = 1;
  c.LatinPrompts = 0;
  c.FunctionMenuDisplay = 0;
  c.FourteenBitDecoding = 0;
  c.IdeoNumericCannedMsgs = 1;
  c.RegularCannedMessages = 1;
  c.KeyClick = 1;
  c.OutOfRangeTime = 7;
  c.RetainErroredNumericMsg = 1;
  c.TruncatedMessageIndicator = 1;
  c.OtaProgramming = 1;
  c.ReceiveMessagesWhileOff = 1;
  memset(c.KoreanData, 0, sizeof c.KoreanData);
  LoadKoreanDefaultPrompts();
}

}  // namespace

void SetDefaultBatteryLevels(PagerConfig& c) {
  c.BatteryGaugeLevelHigh = 9;  // "1.34v"
  c.BatteryGaugeLevelMed = 8;   // "1.29v"
  c.BatteryGaugeLevelLow = 7;   // "1.24v"
}

// The identity has to be filled in first: PagerType picks the contrast and the Korean overlay,
// MemorySizeK the partition, and FactoryImage whether the enhanced features are cleared. The
// record is overwritten in place, so a field not set here keeps its old value.
void SetDefaults() {
  PagerConfig& c = Shared.config;
  const uint16_t type = Shared.identity.PagerType;

  c.InventoryControlNumber.Set("1234567890");
  c.CodingFormat = 0;
  c.ReceiverType = 0;
  c.ReceiverIcType = 2;
  c.DataInversion = 0;
  c.Frequency.Set("152.5800");
  SetCodeDefaults(c);
  SetPromptDefaults(c);
  SetPasswordDefaults(c);
  SetAlertDefaults(c);
  SetSourceDefaults(c);
  SetFeatureDefaults(c);

  c.LcdContrastAdjustment.Set(PagerModelFor(type).lcdContrast);
  c.MemoryPartition = DefaultMemoryPartition();
  if (Shared.identity.FactoryImage) c.EnhancedFeatures = 0;
  c.FirstUnreadMessage = 0;
  Shared.SubaddressSpaceExceeded = 0;
  for (FixedText<2>& key : c.EncryptionKey) key.Set("00");

  // Comes last because it overrides code, prompt, alert and feature values that the common steps
  // have just stored.
  if (PagerModelFor(type).koreanPrompts) SetKoreanRomDefaults(c);
}

// PagerType must already be the target type while the prompts still have type 32's numbering; a
// second call would renumber them again. Codes, frequency and passwords are not touched here.
void ApplyTypeDefaults() {
  PagerConfig& c = Shared.config;
  const uint16_t type = Shared.identity.PagerType;

  // The prompts keep their texts under the numbers the target type uses for them.
  RenumberType32Prompts();
  // Prompt 13 is "Set Time" in the older numbering (now 29) and "Set Time & Alarm" in the
  // newer; the Korean prompts have no prompt 13.
  if (!PagerModelFor(type).koreanPrompts) {
    const int16_t language = c.InternationalPrompt;
    if (c.LatinPrompts || (language >= 15 && language <= 17)) {
      // Slot 13 can be overwritten now, since the renumbering has already moved its old text to
      // 29.
      DefaultPromptText(language, 13, c.PromptText[13]);
      c.PromptIsDefault[13] = 0;
    }
  }
  c.AlarmAlwaysAudible = 1;
  c.KeyClick = 0;
  c.EndOfMessageCharacter.Set("04");
  SetBatteryGaugeDefaults(c);
  c.PrintEnabled = 0;
  c.MessagePreview = 1;
  c.ShowMemoryFullPrompt = 1;
  // One value for every target type, where SetDefaults takes the model's own lcdContrast.
  c.LcdContrastAdjustment.Set("162");
  c.MemoryPartition = DefaultMemoryPartition();
  c.StopDecodeOnMissSync = 0;
}

/*
 * Maps configuration fields to codeplug image bits and bytes through constant tables, with small
 * lookups for what a plain row cannot express. A stored byte is searched for to give its index,
 * and an index picks the byte to store, so both directions read the same rows. Unlisted bytes and
 * out-of-range indexes fall back to a listed entry instead of failing. For the fixed prompt
 * layout, the pager type selects both the prompt numbering and the run table, so a prompt number
 * is valid only with the type it was obtained for.
 */
#include "model/image_layout.h"

using C = PagerConfig;

// Only one-bit fields belong here. The gaps hold other data that a walk over this table does not
// cover: 119 b3 is the copy of RealTimeClock, 120 b7..b6 the function menu display, 121 b4..b3 the
// canned numeric choice. Inverted example: 118 b2 set reads as DisableAllAlerts 0.
const ImageFlag kImageFlags[] = {
    {118, 7, &C::MaildropMessageNotebook, false},
    {118, 6, &C::PersonalMessageNotebook, false},
    {118, 5, &C::PrintEnabled, false},
    {118, 4, &C::IndividualMessageAlarm, false},
    {118, 3, &C::DeleteAll, false},
    {118, 2, &C::DisableAllAlerts, true},
    {118, 1, &C::OperatingMode, true},  // set = Standard (0)
    {118, 0, &C::AllowOff, false},
    {119, 7, &C::ManualDelete, false},
    {119, 6, &C::MessageLocking, false},
    {119, 5, &C::RealTimeClock, false},
    {119, 4, &C::AutoOnOff, false},
    {119, 2, &C::UserChangeableAlertMode, false},
    {119, 1, &C::UserSelectableAlerts, false},
    {119, 0, &C::EnableMaildropAlert, false},
    {120, 5, &C::MessagePreview, true},
    {120, 4, &C::ErroredDataIndication, false},
    {120, 3, &C::DeleteSlotNumber, false},
    {120, 2, &C::TruncatedMessageIndicator, false},
    {120, 1, &C::MessageContinueIndicator, false},
    {120, 0, &C::AsciiDefault, false},
    {121, 7, &C::InternationalDate, false},
    {121, 6, &C::ShowTimeStamp, false},
    {121, 5, &C::AutoAlarmTurnOn, false},
    {121, 0, &C::ShowSource, false},
    {122, 6, &C::RetainBetterMaildropMsg, false},
    {122, 5, &C::RetainErroredNonNumMsg, false},
    {122, 4, &C::RetainErroredNumericMsg, false},
    {123, 6, &C::SourceIndependentDuplication, false},
    {123, 5, &C::DuplicateMessageDetection, false},
    {123, 4, &C::MemoryRetention, false},
    {124, 7, &C::Function4RepeatPeriod, false},
    {124, 6, &C::Vibrator, false},
    {124, 5, &C::Function4TonePulse, false},
    {124, 4, &C::AutoOnOffAlert, false},
    {124, 3, &C::OutOfRangeAlert, false},
    {124, 2, &C::LowBatteryAlert, false},
    {124, 1, &C::AlertDuration, false},
    {124, 0, &C::ManualAlertReset, false},
};
// Computed here because the header declares the array without a bound, so sizeof would not compile
// elsewhere.
const int kImageFlagCount = sizeof(kImageFlags) / sizeof(kImageFlags[0]);

// Separate from the first table because type 32 keeps AutoBacklight at 172 b4 instead.
const ImageFlag kImageFlags125[] = {
    {125, 6, &C::ReceiveMessagesWhileOff, false},
    {125, 5, &C::ShowMemoryFullPrompt, false},
    {125, 4, &C::EnableBatteryGauge, false},
    {125, 3, &C::AlarmAlwaysAudible, false},
    {125, 2, &C::KeyClick, false},
    {125, 1, &C::AutoBacklight, true},
};
const int kImageFlag125Count = sizeof(kImageFlags125) / sizeof(kImageFlags125[0]);

// In these five lists the position is the index the configuration holds, so reordering or
// inserting a value changes the meaning of existing settings.
static const uint8_t kReminderValues[] = {0, 15, 23, 30, 38, 75, 113, 225};
static const uint8_t kOutOfRangeValues[] = {0, 4, 8, 15, 23, 30, 38, 45, 75, 113};
static const uint8_t kLockoutValues[] = {0, 1, 2, 4, 8, 12, 15, 23, 30, 38};
static const uint8_t kReadTimeoutValues[] = {2, 4, 8, 38};
static const uint8_t kScrollValues[] = {4, 8, 16, 24, 32, 48, 64, 80, 240};

// The count must match the length of its list, since both lookups trust it as the bound, and the
// fallback must be below the count, since CodedValue indexes with it unchecked. The last two lists
// have no 0, so a zero byte there reads as the fallback: index 1 (byte 4) for ReadTimeout, index 4
// (byte 32) for AutomaticScrollTime.
const CodedByte kCodedBytes[] = {
    {126, &C::ReminderAlertInterval, kReminderValues, 8, 0},
    {127, &C::ReminderAlertTimeout, kReminderValues, 8, 0},
    {128, &C::OutOfRangeTime, kOutOfRangeValues, 10, 0},
    {129, &C::SequentialLockoutPeriod, kLockoutValues, 10, 0},
    {130, &C::ReadTimeout, kReadTimeoutValues, 4, 1},
    {131, &C::AutomaticScrollTime, kScrollValues, 9, 4},
};
const int kCodedByteCount = sizeof(kCodedBytes) / sizeof(kCodedBytes[0]);

// Matches exactly, never to the nearest value: a scroll byte of 20 gives index 4, which CodedValue
// turns into 32, so an unlisted byte does not survive a round trip.
int16_t CodedIndex(const CodedByte& coded, uint8_t stored) {
  for (int i = 0; i < coded.count; ++i)
    if (coded.values[i] == stored) return static_cast<int16_t>(i);
  return coded.fallback;
}

uint8_t CodedValue(const CodedByte& coded, int16_t index) {
  // Guards the array read against a bad field value: scroll index 9 stores values[4], which is 32.
  if (index < 0 || index >= coded.count) return coded.values[coded.fallback];
  return coded.values[index];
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
  // Types 32 and 35 count as not enhanced whatever the configuration says, so a leftover
  // EnhancedFeatures value cannot drop their source prompts.
  const bool enhanced =
      pagerType != kPagerType32 && pagerType != kPagerType35 && config.EnhancedFeatures;
  // With the sources stored, bytes 664..745 remain, 82 bytes or 41 two-byte subaddresses; without
  // them the room starts at 536, 210 bytes or 105.
  return !enhanced || config.ShowSource;
}

// The Alert screen: the tone, the reminder and out-of-range alerts, the real-time clock's
// features, the vibrator and the Function 4 tone. Fields that do not apply are passed over and
// the values that stop applying are cleared; field 6 opens the pleasing-alert editor.
#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "screens/choice_field.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/pleasing_alert_editor.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

constexpr EditorFrame kAlertFrame = {
    "Main:Alert;",
    kCaptionCode | kCaptionPrompt | kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
        kLeavePgUp | kLeavePgDn};

namespace {

// ---- Choice lists ----

constexpr const char* kAlertFrequencies[] = {"3.84 KHz", "3.2 KHz ", "3.0 KHz ",
                                             "2.5 KHz ", "1.37 KHz", "1.24 KHz"};
constexpr const char* kAlertDurations[] = {"2 sec ", "12 sec"};
constexpr const char* kPleasingAlerts[] = {"Default", "Custom "};
constexpr const char* kReminderTimes[] = {"None     ", "2 min    ", "3.07 min ", "4 min    ",
                                          "5.07 min ", "10 min   ", "15.07 min", "30 min   "};
constexpr const char* kOutOfRangeTimes[] = {"None     ", "32 sec   ", "64 sec   ", "2 min    ",
                                            "3.07 min ", "4 min    ", "5.07 min ", "6 min    ",
                                            "10 min   ", "15.07 min"};
constexpr const char* kRepeatPeriods[] = {"1 sec ", "2 sec "};
constexpr const char* kTonePulses[] = {"1/16 sec", "1/8 sec "};

template <int N>
constexpr int Count(const char* const (&)[N]) {
  return N;
}

// ---- Conditions ----

const PagerConfig& Config() {
  return Shared.config;
}
bool AlertsOn() {
  return Config().DisableAllAlerts == 0;
}
bool NotDeaf() {
  return Config().OperatingMode != 1;
}
bool ClockOn() {
  return Config().RealTimeClock != 0;
}
bool HasKeyClick() {
  return CurrentPagerModel().keyClick;
}

bool Always() {
  return true;
}
bool Never() {
  return false;
}
bool AlertsOnNotDeaf() {
  return AlertsOn() && NotDeaf();
}
bool PleasingAlertApplies() {
  return AlertsOnNotDeaf() && Config().UserSelectableAlerts != 0;
}
bool ReminderTimeoutApplies() {
  return AlertsOn() && Config().ReminderAlertInterval != kReminderNone;
}
bool MaildropAlertApplies() {
  return AlertsOn() && HasMaildropCode();
}
bool KeyClickApplies() {
  return AlertsOnNotDeaf() && HasKeyClick();
}
bool AlarmAudibleApplies() {
  return NotDeaf() && HasKeyClick() && ClockOn();
}
bool IndividualAlarmApplies() {
  return ClockOn() && HasPersonalCode();
}
bool AutoOnApplies() {
  return ClockOn() && Config().AllowOff != 0;
}
bool AutoOnOffAlertApplies() {
  return AutoOnApplies() && Config().AutoOnOff != 0 && AlertsOn();
}
bool OutOfRangeAlertApplies() {
  return AlertsOn() && Config().OutOfRangeTime != kOutOfRangeNone;
}
bool VibratorApplies() {
  return AlertsOnNotDeaf() && Config().UserChangeableAlertMode != 0;
}

// ---- The field table ----

struct AlertField {
  int16_t PagerConfig::*value;
  const char* const* choices;
  int count;
  const char* label;
  const char* help;
  bool (*available)();
};

constexpr int kFieldCount = 26;
constexpr int kPleasingField = 6;
constexpr int kKeyClickField = 12;
constexpr int kAlarmAudibleField = 13;
constexpr int kClockCopyField = 17;
constexpr int kIndividualAlarmField = 18;
constexpr int kFirstRightField = 14;

using C = PagerConfig;
const AlertField kFields[kFieldCount + 1] = {
    {},
    {&C::DisableAllAlerts, kNoYes, 2, "Disable All Alerts", "NOALERTS.HLP", Always},
    {&C::AlertFrequency, kAlertFrequencies, Count(kAlertFrequencies), "Alert Frequency",
     "ALRTFREQ.HLP", AlertsOnNotDeaf},
    {&C::AlertDuration, kAlertDurations, Count(kAlertDurations), "Alert Duration", "ALRTDURA.HLP",
     AlertsOn},
    {&C::UserChangeableAlertMode, kNoYes, 2, "User Changeable Alert Mode", "ALRTMODE.HLP",
     AlertsOnNotDeaf},
    {&C::UserSelectableAlerts, kNoYes, 2, "User Selectable Alerts", "ALRTSELT.HLP",
     AlertsOnNotDeaf},
    {&C::ProgrammablePleasingAlert, kPleasingAlerts, Count(kPleasingAlerts),
     "Programmable Pleasing Alert", "ALRTPGM.HLP", PleasingAlertApplies},
    {&C::ReminderAlertInterval, kReminderTimes, Count(kReminderTimes), "Reminder Alert Interval",
     "ALRTRMIV.HLP", AlertsOn},
    {&C::ReminderAlertTimeout, kReminderTimes, Count(kReminderTimes), "Reminder Alert Timeout",
     "ALRTRMTO.HLP", ReminderTimeoutApplies},
    {&C::EnableMaildropAlert, kNoYes, 2, "Enable MailDrop Alert", "ALRTMD.HLP",
     MaildropAlertApplies},
    {&C::ManualAlertReset, kNoYes, 2, "Manual Alert Reset", "MANRESET.HLP", AlertsOnNotDeaf},
    {&C::LowBatteryAlert, kNoYes, 2, "Low Battery Alert", "BATTALRT.HLP", AlertsOn},
    {&C::KeyClick, kNoYes, 2, "Key Click", "KEYCHIRP.HLP", KeyClickApplies},
    {&C::AlarmAlwaysAudible, kNoYes, 2, "Alarm Always Audible", "ALARMAUDIBLE.HLP",
     AlarmAudibleApplies},
    {&C::RealTimeClock, kNoYes, 2, "Real Time Clock", "RTC.HLP", Always},
    {&C::InternationalDate, kNoYes, 2, "Internat'l Date (DD/MM/YY)", "INTLDATE.HLP", ClockOn},
    {&C::ShowTimeStamp, kNoYes, 2, "Show Time Stamp", "TIMESTMP.HLP", ClockOn},
    {&C::RealTimeClock, kNoYes, 2, nullptr, nullptr, Never},  // the clock copy
    {&C::IndividualMessageAlarm, kNoYes, 2, "Individual Message Alarm", "INDMSGALM.HLP",
     IndividualAlarmApplies},
    {&C::AutoAlarmTurnOn, kNoYes, 2, "Auto Alarm Turn On", "AUTOALON.HLP", AutoOnApplies},
    {&C::AutoOnOff, kNoYes, 2, "Auto On/Off", "AUTONOFF.HLP", AutoOnApplies},
    {&C::AutoOnOffAlert, kNoYes, 2, "Auto On/Off Alert", "ALRTONOF.HLP", AutoOnOffAlertApplies},
    {&C::OutOfRangeTime, kOutOfRangeTimes, Count(kOutOfRangeTimes), "Out Of Range Time",
     "OUTRANGE.HLP", Always},
    {&C::OutOfRangeAlert, kNoYes, 2, "Out Of Range Alert", "OORALRT.HLP", OutOfRangeAlertApplies},
    {&C::Vibrator, kNoYes, 2, "Vibrator", "VIBRATOR.HLP", VibratorApplies},
    {&C::Function4RepeatPeriod, kRepeatPeriods, Count(kRepeatPeriods), "Function 4 Repeat Period",
     "STD4REPEAT.HLP", AlertsOnNotDeaf},
    {&C::Function4TonePulse, kTonePulses, Count(kTonePulses), "Function 4 Tone Pulse",
     "STD4PULSE.HLP", AlertsOnNotDeaf},
};

bool FieldApplies(int field) {
  return kFields[field].available();
}

// Next and previous wrap round; Home is field 1, which always applies; End is the last field
// that applies (22, 23 or 26 as the alerts and the operating mode have it).
constexpr FormFields kForm = {1, kFieldCount, FieldApplies};

int ValueRow(int field) {
  return field < kFirstRightField ? field + 5 : field - 8;
}
int ValueCol(int field) {
  return field < kFirstRightField ? 31 : 70;
}
int LabelCol(int field) {
  return field < kFirstRightField ? 3 : 43;
}

// The fields whose label and value are on the screen.
bool FieldShown(int field) {
  if (field == kClockCopyField) return false;
  if (field == kIndividualAlarmField) return HasPersonalCode();
  if (field == kKeyClickField || field == kAlarmAudibleField) return HasKeyClick();
  return true;
}

int16_t& Value(int field) {
  return Shared.config.*kFields[field].value;
}

const char* ValueText(int field) {
  const AlertField& f = kFields[field];
  return ChoiceAt(f.choices, f.count, Value(field));
}

// ---- Drawing ----

void DrawValues() {
  for (int f = 1; f <= kFieldCount; ++f) {
    if (FieldShown(f)) PutText(ValueRow(f), ValueCol(f), ValueText(f), AttrNormal());
  }
}

void DrawLabels() {
  DrawEditorFrame(kAlertFrame);
  for (int f = 1; f <= kFieldCount; ++f) {
    if (FieldShown(f)) PutText(ValueRow(f), LabelCol(f), kFields[f].label, AttrNormal());
  }
}

// ---- Keys ----

bool PleasingAlertCustom() {
  return Config().UserSelectableAlerts != 0 && Config().ProgrammablePleasingAlert == 1;
}

// The values that stop applying are cleared and shown as they now are.
void ClearDependentValues() {
  ApplyAlertDependencies();
  DrawValues();
}

int EditField(int field) {
  const AlertField& f = kFields[field];
  return PickChoiceIndex(ValueRow(field), ValueCol(field), f.choices, f.count, &Value(field));
}

// The checks and clearing of a leaving key, then the key the editor is handed.
int Leave(int key) {
  if (key != kKeyF9 && ReminderNeverAlerts()) ShowMessage(kMsgReminderNeverAlerts);
  ClearDependentValues();
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

}  // namespace

void DescribeAlertScreen(ScreenSettingList& list) {
  list.breadcrumb = kAlertFrame.breadcrumb;
  for (int f = 1; f <= kFieldCount; ++f) {
    if (f == kClockCopyField) continue;
    const AlertField& a = kFields[f];
    AddChoiceSetting(list, a.label, ValueRow(f), ValueCol(f), a.choices, a.count, &Value(f),
                     FieldShown(f));
  }
  DescribePleasingAlertNotes(list, Config().ProgrammablePleasingAlert == 1);
}

void DrawAlertScreen() {
  DrawLabels();
  DrawValues();
}

int RunAlertScreen() {
  DrawAlertScreen();
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  int field = 1;
  for (;;) {
    const int16_t before = Value(field);
    const int key = EditField(field);
    if (field == kPleasingField && key == kKeySpace && before != Value(field) &&
        PleasingAlertCustom()) {
      PleasingAlertEditor();
    }
    if (key == kKeySpace) continue;
    if (AnswerCommonKey(key, kFields[field].help)) continue;
    if (EditorLeavingKey(kAlertFrame, key)) return Leave(key);
    if (!FormMovingKey(key)) {
      InvalidKey();
      continue;
    }
    ClearDependentValues();
    FormNavigate(kForm, key, &field);
    if (field == kPleasingField && PleasingAlertCustom()) PleasingAlertEditor();
  }
}

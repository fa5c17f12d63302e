// The Alert screen: the tone, the reminder and out-of-range alerts, the real-time clock's
// features, the vibrator and the Function 4 tone. Fields that do not apply are passed over and
// the values that stop applying are cleared; field 6 opens the pleasing-alert editor.
#include "help/help.h"
#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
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

namespace {

// The form asks EditorLeavingKey about this table, DrawLabels draws from it, and
// DescribeAlertScreen takes its breadcrumb, so a key added here changes behaviour as well as
// looks. F9 is in the leaving set, which means it passes through Leave like the others.
constexpr EditorFrame kAlertFrame = {
    "Main:Alert;",
    kCaptionCode | kCaptionPrompt | kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
        kLeavePgUp | kLeavePgDn};

// ---- Choice lists ----

constexpr const char* kAlertFrequencies[] = {"3.84 KHz", "3.2 KHz ", "3.0 KHz ",
                                             "2.5 KHz ", "1.37 KHz", "1.24 KHz"};
// The texts of a list are padded to one width, here six characters, so that drawing a short choice
// wipes out the tail of a longer one.
constexpr const char* kAlertDurations[] = {"2 sec ", "12 sec"};
constexpr const char* kPleasingAlerts[] = {"Default", "Custom "};
// Serves both the interval and the timeout. The configuration holds the position in the list, so
// 3.07 min is stored as 2, and reordering the texts would change the meaning of stored values.
constexpr const char* kReminderTimes[] = {"None     ", "2 min    ", "3.07 min ", "4 min    ",
                                          "5.07 min ", "10 min   ", "15.07 min", "30 min   "};
// Not interchangeable with kReminderTimes: 2 min is index 3 here but index 1 there.
constexpr const char* kOutOfRangeTimes[] = {"None     ", "32 sec   ", "64 sec   ", "2 min    ",
                                            "3.07 min ", "4 min    ", "5.07 min ", "6 min    ",
                                            "10 min   ", "15.07 min"};
constexpr const char* kRepeatPeriods[] = {"1 sec ", "2 sec "};
constexpr const char* kTonePulses[] = {"1/16 sec", "1/8 sec "};

// ---- Conditions ----

PagerConfig& Config() {
  return Shared.config;
}
// The configuration holds the opposite sense, so zero means that alerts sound.
bool AlertsOn() {
  return Config().DisableAllAlerts == 0;
}
// Mode 1 is the Deaf entry of the Code screen's operating modes, so a change made there decides
// which fields apply here.
bool NotDeaf() {
  return Config().OperatingMode != 1;
}
bool ClockOn() {
  return Config().RealTimeClock != 0;
}
// Serves fields 12 and 13 twice: as their shown test, which hides them on models without the
// feature, and inside their available tests.
bool HasKeyClick() {
  return CurrentPagerModel().keyClick;
}

bool AlertsOnNotDeaf() {
  return AlertsOn() && NotDeaf();
}
// Repeats field 5's own condition before looking at its value, because a Yes left there counts for
// nothing while alerts are off or the pager is deaf.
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
// Does not look at DisableAllAlerts: the alarm setting still applies when the ordinary alerts are
// off.
bool AlarmAudibleApplies() {
  return NotDeaf() && HasKeyClick() && ClockOn();
}
bool IndividualAlarmApplies() {
  return ClockOn() && HasPersonalCode();
}
bool AutoOnApplies() {
  return ClockOn() && Config().AllowOff != 0;
}
// The end of a chain: the clock must run, AllowOff must be set, Auto On/Off must be Yes and alerts
// must be on. AllowOff is not a field of this screen.
bool AutoOnOffAlertApplies() {
  return AutoOnApplies() && Config().AutoOnOff != 0 && AlertsOn();
}
bool OutOfRangeAlertApplies() {
  return AlertsOn() && Config().OutOfRangeTime != kOutOfRangeNone;
}
bool VibratorApplies() {
  return AlertsOnNotDeaf() && Config().UserChangeableAlertMode != 0;
}

// Field 17 has no available condition, so this shown test is what keeps it hidden.
bool Never() {
  return false;
}

// ---- The field table ----

constexpr int kPleasingField = 6;
// Entry 0 of the table stays empty so that a field's number is also its index, which gives 27
// entries for 26 fields.
constexpr int kLastField = 26;

// Fields 1..13 on rows 6..18 at the left, 14..26 on rows 6..18 at the right.
constexpr FormField Left(int field, const char* label, const char* const* choices, int count,
                         int16_t* value, const char* help, bool (*available)(),
                         bool (*shown)() = nullptr) {
  // The row follows from the number: field 1 gives 1 + 5 = row 6, field 13 gives row 18.
  FormField f;
  f.row = field + 5;
  f.col = 31;
  f.labelCol = 3;
  f.label = label;
  f.choices = choices;
  f.count = count;
  f.value = value;
  f.help = help;
  f.shown = shown;
  f.available = available;
  return f;
}
constexpr FormField Right(int field, const char* label, const char* const* choices, int count,
                          int16_t* value, const char* help, bool (*available)(),
                          bool (*shown)() = nullptr) {
  // Starts from a left-hand field and then overwrites its place: field 14 would land on row 19,
  // and 14 - 8 puts it on row 6 of the right column.
  FormField f = Left(field, label, choices, count, value, help, available, shown);
  f.row = field - 8;
  f.col = 70;
  f.labelCol = 43;
  return f;
}

// Takes the array by reference, so the length comes from the list itself and a bare pointer does
// not compile.
template <int N>
constexpr int Count(const char* const (&)[N]) {
  return N;
}

// The table stores addresses inside the live configuration, so an edit takes effect there at once
// and there is no separate copy to commit or discard.
constexpr PagerConfig& c = Shared.config;
// The number given to Left or Right sets only the place on the screen, while lookups use the
// position in this array. The two must agree, so inserting a field means renumbering those after
// it and kPleasingField. A null available condition means that the field applies in any state.
constexpr FormField kFields[kLastField + 1] = {
    {},
    Left(1, "Disable All Alerts", kNoYes, 2, &c.DisableAllAlerts, "NOALERTS.HLP", nullptr),
    Left(2, "Alert Frequency", kAlertFrequencies, Count(kAlertFrequencies), &c.AlertFrequency,
         "ALRTFREQ.HLP", AlertsOnNotDeaf),
    Left(3, "Alert Duration", kAlertDurations, Count(kAlertDurations), &c.AlertDuration,
         "ALRTDURA.HLP", AlertsOn),
    Left(4, "User Changeable Alert Mode", kNoYes, 2, &c.UserChangeableAlertMode, "ALRTMODE.HLP",
         AlertsOnNotDeaf),
    Left(5, "User Selectable Alerts", kNoYes, 2, &c.UserSelectableAlerts, "ALRTSELT.HLP",
         AlertsOnNotDeaf),
    Left(6, "Programmable Pleasing Alert", kPleasingAlerts, Count(kPleasingAlerts),
         &c.ProgrammablePleasingAlert, "ALRTPGM.HLP", PleasingAlertApplies),
    Left(7, "Reminder Alert Interval", kReminderTimes, Count(kReminderTimes),
         &c.ReminderAlertInterval, "ALRTRMIV.HLP", AlertsOn),
    Left(8, "Reminder Alert Timeout", kReminderTimes, Count(kReminderTimes),
         &c.ReminderAlertTimeout, "ALRTRMTO.HLP", ReminderTimeoutApplies),
    Left(9, "Enable MailDrop Alert", kNoYes, 2, &c.EnableMaildropAlert, "ALRTMD.HLP",
         MaildropAlertApplies),
    Left(10, "Manual Alert Reset", kNoYes, 2, &c.ManualAlertReset, "MANRESET.HLP", AlertsOnNotDeaf),
    Left(11, "Low Battery Alert", kNoYes, 2, &c.LowBatteryAlert, "BATTALRT.HLP", AlertsOn),
    Left(12, "Key Click", kNoYes, 2, &c.KeyClick, "KEYCHIRP.HLP", KeyClickApplies, HasKeyClick),
    Left(13, "Alarm Always Audible", kNoYes, 2, &c.AlarmAlwaysAudible, "ALARMAUDIBLE.HLP",
         AlarmAudibleApplies, HasKeyClick),
    Right(14, "Real Time Clock", kNoYes, 2, &c.RealTimeClock, "RTC.HLP", nullptr),
    Right(15, "Internat'l Date (DD/MM/YY)", kNoYes, 2, &c.InternationalDate, "INTLDATE.HLP",
          ClockOn),
    Right(16, "Show Time Stamp", kNoYes, 2, &c.ShowTimeStamp, "TIMESTMP.HLP", ClockOn),
    // A copy of the clock, neither shown nor visited.
    Right(17, nullptr, kNoYes, 2, &c.RealTimeClock, nullptr, nullptr, Never),
    Right(18, "Individual Message Alarm", kNoYes, 2, &c.IndividualMessageAlarm, "INDMSGALM.HLP",
          IndividualAlarmApplies, HasPersonalCode),
    Right(19, "Auto Alarm Turn On", kNoYes, 2, &c.AutoAlarmTurnOn, "AUTOALON.HLP", AutoOnApplies),
    Right(20, "Auto On/Off", kNoYes, 2, &c.AutoOnOff, "AUTONOFF.HLP", AutoOnApplies),
    Right(21, "Auto On/Off Alert", kNoYes, 2, &c.AutoOnOffAlert, "ALRTONOF.HLP",
          AutoOnOffAlertApplies),
    Right(22, "Out Of Range Time", kOutOfRangeTimes, Count(kOutOfRangeTimes), &c.OutOfRangeTime,
          "OUTRANGE.HLP", nullptr),
    Right(23, "Out Of Range Alert", kNoYes, 2, &c.OutOfRangeAlert, "OORALRT.HLP",
          OutOfRangeAlertApplies),
    Right(24, "Vibrator", kNoYes, 2, &c.Vibrator, "VIBRATOR.HLP", VibratorApplies),
    Right(25, "Function 4 Repeat Period", kRepeatPeriods, Count(kRepeatPeriods),
          &c.Function4RepeatPeriod, "STD4REPEAT.HLP", AlertsOnNotDeaf),
    Right(26, "Function 4 Tone Pulse", kTonePulses, Count(kTonePulses), &c.Function4TonePulse,
          "STD4PULSE.HLP", AlertsOnNotDeaf),
};

// ---- Drawing ----

void DrawValues() {
  DrawFormValues(kFields);
}

void DrawLabels() {
  DrawEditorFrame(kAlertFrame);
  DrawFormLabels(kFields);
}

// ---- Keys ----

bool PleasingAlertCustom() {
  // Index 1 is Custom in kPleasingAlerts. The choice counts only while the user may select alerts.
  return Config().UserSelectableAlerts != 0 && Config().ProgrammablePleasingAlert == 1;
}

// The values that stop applying are cleared and shown as they now are.
void ClearDependentValues() {
  // The clearing comes first; drawn the other way round, the screen would keep showing values that
  // are already gone.
  ApplyAlertDependencies();
  DrawValues();
}

// Choosing the custom pleasing alert opens its editor.
int EditField(int field) {
  // The old value is kept because a space alone does not prove a change. Going from Default to
  // Custom opens the editor; going back to Default does not.
  const int16_t before = *kFields[field].value;
  const int key = EditFormField(kFields[field]);
  if (field == kPleasingField && key == kKeySpace && before != *kFields[field].value &&
      PleasingAlertCustom()) {
    PleasingAlertEditor();
  }
  return key;
}

// The checks and clearing of a leaving key, then the key the editor is handed.
int Leave(int*, int key) {
  // A warning only: the screen is still left. It is tested before the clearing below, on the
  // values as the user set them, and F9 skips it.
  if (key != kKeyF9 && ReminderNeverAlerts()) ShowMessage(kMsgReminderNeverAlerts);
  ClearDependentValues();
  // For F2 the caller receives whatever key ProgramFromScreen returns, not F2 itself.
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

// Lets the navigation skip a field: with the reminder interval at None, moving on from field 7
// passes over field 8.
bool FieldApplies(int field) {
  return FormFieldAvailable(kFields[field]);
}

// Next and previous wrap round; Home is field 1, which always applies; End is the last field
// that applies (22, 23 or 26 as the alerts and the operating mode have it). Arriving at the
// custom pleasing alert opens its editor.
constexpr FormFields kMoves = {1, kLastField, FieldApplies};

int Move(int field, int key) {
  // Done before the move so that the next field is chosen from the cleared values.
  ClearDependentValues();
  // Changes the local copy of the field number, which is then returned as the new position.
  FormNavigate(kMoves, key, &field);
  if (field == kPleasingField && PleasingAlertCustom()) PleasingAlertEditor();
  return field;
}

// RunForm drives the screen through these hooks: leaving decides whether a key ends the screen,
// leave does the work of going, and move handles navigation. The lambda captures nothing, so it
// converts to a plain function pointer and the table can be constant.
constexpr Form kForm = {
    .fields = kFields,
    .moves = kMoves,
    .help = ShowHelp,
    .edit = EditField,
    .leaving = [](int key) { return EditorLeavingKey(kAlertFrame, key); },
    .leave = Leave,
    .move = Move,
};

}  // namespace

// Uses the same field table as the form, so a field added there is described here as well.
void DescribeAlertScreen(ScreenSettingList& list) {
  list.breadcrumb = kAlertFrame.breadcrumb;
  AddFormSettings(list, kFields);
  DescribePleasingAlertNotes(list, Config().ProgrammablePleasingAlert == 1);
}

// Needs no keyboard and writes no key hints, which lets the printout use it as a page.
void DrawAlertScreen() {
  DrawLabels();
  DrawValues();
}

// The hints are added here, after the shared drawing, so they do not appear on the printed page.
// Field 1 has no condition and is therefore a valid start.
int RunAlertScreen() {
  DrawAlertScreen();
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  return RunForm(kForm, 1);
}

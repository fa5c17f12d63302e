// The rules among the alert settings and the over-the-air programming settings.
#include "model/alert_rules.h"

#include <cstring>

#include "model/code_rules.h"
#include "model/pager_config.h"

namespace {

// Resets, in the shared configuration, the settings whose basis has been switched off.
// ApplyAlertDependencies works from the broad switches down to single pairs, so a value cleared
// early, such as UserSelectableAlerts, also sets off the later rule that depends on it.
// ApplyOtaRule reads the codes through HasAlphaOrIdeoFunction, so the codes must be up to date
// before it runs.
PagerConfig& Config() {
  return Shared.config;
}

}  // namespace

void ResetPleasingAlert() {
  PagerConfig& c = Config();
  memset(c.PleasingAlertNotes, kDefaultPleasingNote, sizeof c.PleasingAlertNotes);
  c.ProgrammablePleasingAlert = 0;
}

void ApplyAlertDependencies() {
  PagerConfig& c = Config();
  // The clock copy is RealTimeClock itself: both are stored from the one field.
  if (c.RealTimeClock == 0) {
    c.InternationalDate = 0;
    c.ShowTimeStamp = 0;
    c.IndividualMessageAlarm = 0;
    c.AutoAlarmTurnOn = 0;
    c.AutoOnOff = 0;
    c.AutoOnOffAlert = 0;
    c.AlarmAlwaysAudible = 0;
  }
  if (c.DisableAllAlerts != 0) {
    c.UserChangeableAlertMode = 0;
    c.UserSelectableAlerts = 0;
    ResetPleasingAlert();
    c.EnableMaildropAlert = 0;
    c.ManualAlertReset = 0;
    c.AutoOnOffAlert = 0;
    c.OutOfRangeAlert = 0;
    c.Vibrator = 0;
    c.LowBatteryAlert = 0;
    c.SilentOtaProgramming = 0;
    c.KeyClick = 0;
  }
  if (c.ReminderAlertInterval == kReminderNone) c.ReminderAlertTimeout = kReminderNone;
  if (c.RealTimeClock == 0) {
    c.LowBatteryAlert = 0;
    c.IndividualMessageAlarm = 0;
    c.AutoAlarmTurnOn = 0;
  }
  // Must follow the clock rule: with the clock off, AutoOnOff is already 0 here.
  if (c.AutoOnOff == 0) c.AutoOnOffAlert = 0;
  if (c.OutOfRangeTime == kOutOfRangeNone) c.OutOfRangeAlert = 0;
  if (c.UserSelectableAlerts == 0) ResetPleasingAlert();
  if (c.Function4RepeatPeriod == 0) c.Function4TonePulse = 0;
}

bool ReminderNeverAlerts() {
  const PagerConfig& c = Config();
  // Compares choice indexes, not times: interval 3 with timeout 2 gives true, while timeout 3 or 0
  // gives false.
  return c.ReminderAlertTimeout > kReminderNone && c.ReminderAlertTimeout < c.ReminderAlertInterval;
}

void ApplyOtaRule() {
  PagerConfig& c = Config();
  if (!HasAlphaOrIdeoFunction()) c.OtaProgramming = 0;
  // Comes second so that programming switched off just above takes silent programming with it.
  if (c.OtaProgramming == 0) c.SilentOtaProgramming = 0;
}

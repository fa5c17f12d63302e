// The rules among the alert settings of Shared.config (values that stop applying when the value
// they depend on is switched off, the pleasing-alert melody) and the over-the-air programming
// settings that follow the codes. Nothing here shows anything.
#pragma once

// The choice indexes the rules compare.
constexpr int kReminderNone = 0;  // ReminderAlertInterval, ReminderAlertTimeout "None"
constexpr int kOutOfRangeNone = 0;

// The pager's own pleasing alert: sixteen default notes, "Default" chosen.
void ResetPleasingAlert();

// Clears the alert values that no longer apply, in this order: the clock's features when the
// clock is off; every alert value when all alerts are disabled (the melody reset, and silent
// over-the-air programming off); the reminder timeout without an interval; the clock copy's
// features; the auto on/off alert without auto on/off; the out-of-range alert without its
// time; the melody without user-selectable alerts; the tone pulse of the one-second repeat.
void ApplyAlertDependencies();

// The reminder timeout is set but shorter than the interval: the pager never reminds
// (kMsgReminderNeverAlerts).
bool ReminderNeverAlerts();

// Over-the-air programming needs a code with an alpha or ideographic function; silent
// over-the-air programming needs over-the-air programming.
void ApplyOtaRule();

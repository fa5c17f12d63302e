// The rules of the message-handling features of Shared.config (the Features and More Features
// screens): the conditions the codes and the pager set, the canned-message range of the
// ideographic character ROMs, the values that stop applying, and the checks made before either
// screen is left. Nothing here shows anything: a check returns its MessageCode and the caller
// shows it.
#pragma once

// ---- Conditions ----
// The pager reported one of the canned-message firmware features "R0101", "R0102", "R0104".
bool HasCannedMessageFirmware();
// The pager's character ROM has a canned-message range: Traditional or Simplified Chinese.
bool HasCannedRange();
// "Show Memory Full Prompt" applies: a personal code, and not Thai ideographic prompts.
bool MemoryFullPromptApplies();
// "Receive Messages While Off" exists: on the types that always have it, or with the model
// features.
bool ReceiveWhileOffShown();

// ---- Canned messages ----
// The canned-message addresses, each four hexadecimal digits, lie in the character ROM's range
// (3321..3F7E for Traditional Chinese, 7821..7D47 otherwise) and the end is not below the start.
bool CannedRangeValid();
// The addresses become the character ROM's whole range, as the pager's read set it.
void UseBuiltInCannedRange();
// The canned numeric messages that the personal codes' functions call for, on a pager with a
// character ROM and the canned-message firmware: ideographic with numeric functions take the
// extended ones on Simplified Chinese and the two-digit ones on Traditional Chinese (when none
// were chosen); alpha with numeric and no ideographic functions take none.
void ApplyCannedAdjustment();

// ---- Dependent values ----
// The rules that follow every move on the Features screen: the 30-second scroll time does not
// go with the shortest read time-out, Thai ideographic prompts show the function menu as icons,
// without errored non-numeric messages the better maildrop message is kept, a pager that cannot
// be switched off has no automatic on/off, and without manual delete there is no delete all.
void ApplyFeatureDependencies();

// ---- Checks ----
// The Features check, with its adjustments, in order: 0 when the screen may be left, else
// kMsgNotebookWithoutManualDelete, kMsgInvalidEotCharacter (the end-of-message character's two
// hexadecimal digits are above 7F) or kMsgInvalidIdeoCannedRange.
int CheckFeatures();
// The More Features check: the gauge off takes the default levels; with the gauge on the
// levels must fall from High to Med to Low (kMsgInvalidBatteryLevel); the memory-full prompt
// is cleared where it does not apply. 0 when the screen may be left.
int CheckMoreFeatures();

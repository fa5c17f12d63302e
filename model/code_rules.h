// The rules of the four paging codes A..D of Shared.config: the checks that the Code screen,
// the editor and the program flows make over them, the code number rules, and the code and
// inventory-number advance of sequential programming. Nothing here shows anything: a check
// returns its MessageCode and the caller shows it.
#pragma once
#include <cstdint>

#include "model/leaving_checks.h"
#include "model/pager_config.h"

// Code types (CodeType values).
constexpr int16_t kCodeIndividual = 0;
constexpr int16_t kCodeGroup = 1;
constexpr int16_t kCodeMailDrop = 2;

constexpr int kCodeSlots = 4;
constexpr long kLowestCode = 8;
constexpr long kHighestCode = 2097143;

// ---- Checks over the four codes ----
// The code of slot (0..3) is blank.
bool CodeBlank(int slot);
// Some code is not blank.
bool AnyCodeEntered();
// Some non-blank code has a function other than "X" (inactive).
bool AnyActiveCode();
// Some non-blank code is Individual or Group.
bool HasPersonalCode();
// Some non-blank code is a Mail Drop code.
bool HasMaildropCode();
// Some non-blank code has an "N" (numeric) function.
bool HasNumericFunction();
// Some non-blank code has a function that is neither "N" (numeric), "T" (tone) nor "X"
// (inactive): an alpha or ideographic function, which over-the-air programming needs.
bool HasAlphaOrIdeoFunction();
// Some non-blank code is an Individual code.
bool HasIndividualCode();
// The functions of slot's code hold the letter.
bool CodeHasFunction(int slot, char letter);
// Some non-blank Individual or Group code has the function letter ("A", "N", "I").
bool HasPersonalFunction(char letter);
// Slot is the fixed maildrop source of its pager type (code B of type 35): always a Mail Drop
// code with priority "NNNN" and functions "I" or "X" only.
bool FixedMaildropSlot(int slot);

// ---- Code numbers ----
// True when a seven-character code text (blanks allowed) is acceptable: blank, or a number of
// at least 8, outside 2007664..2007671 and 2045056..2045063, and at most 2097143.
bool CodeTextValid(const char* text);
// Pads the code to seven characters and checks it; a valid number is rewritten with leading
// zeros ("123" -> "0000123"), a blank code becomes seven spaces. Returns false (code kept as
// typed) when it is not valid.
bool NormalizeCode(char* code);
// Checks the codes A..D in order and then that the non-blank ones differ: kMsgInvalidCode for
// the first invalid code, kMsgDuplicateCodes for duplicates, 0 when all is well (the codes are
// then written with leading zeros).
int CheckCodes();
// Empties code slot (0..3): seven spaces, the empty-code functions, priority "NNNN", type
// Individual (Mail Drop for the fixed maildrop source).
void ClearCodeSlot(int slot);

// ---- Leaving the Code screen ----
// The checks and adjustments made when the Code screen is left, in order: without a personal
// code the personal features go, a deaf pager takes its alerts, the codes are checked
// (kMsgInvalidCode, kMsgDuplicateCodes), Mail Drop codes lose their priorities and other codes
// their maildrop history, codes in more than two frames are a warning (kMsgMoreThanTwoFrames), a
// Mail Drop code with a tone function (kMsgMaildropToneOnly), ideographic with alpha functions
// (kMsgIdeoAndAlpha, with the canned numeric messages the functions call for), without numeric
// functions no errored numeric messages, and Mail Drop codes with no maildrop memory
// (kMsgNoMaildropMemory). Each problem goes to report; returns the blocking problem at which
// report stopped, or 0. (The receiver tuning that follows the frequency is the screen's.)
int CodeScreenLeavingChecks(LeavingProblem report);

// ---- Operating mode ----
// A deaf pager has no maildrop alert, no user-changeable or user-selectable alerts and no
// pleasing alert of its own, and alerts when out of range.
void ApplyDeafModeAlerts();

// ---- Sequential programming ----
// Adds SequentialCodeIncrement to every non-blank Individual code; Group and Mail Drop codes
// stay. Call after a pager of the run was programmed.
void AdvanceSequentialCodes();
// Advances InventoryControlNumber to the next pager's number (see code_rules.cpp for the rule).
void AdvanceInventoryNumber();
// The same rule over any ten-character number (a run's serial numbers count up this way too).
void AdvanceNumberText(FixedText<10>& number);

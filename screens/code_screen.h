// The Code screen ("Main:Code;"): serial and inventory numbers, operating mode, coding format,
// receiver, frequency, and the four paging codes A..D with their functions, priorities, code
// types and maildrop history. Also the code checks the other screens and the program flows use.
#pragma once
#include <cstdint>

// Runs the screen until a leaving key passes the checks; returns that key (F-keys, PgDn, Esc)
// for the configuration editor to dispatch.
int RunCodeScreen();

// ---- Checks over the four codes of Shared.config ----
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
// Some non-blank code is an Individual code.
bool HasIndividualCode();

// ---- Code rules ----
// Code types (CodeType values).
constexpr int16_t kCodeIndividual = 0;
constexpr int16_t kCodeGroup = 1;
constexpr int16_t kCodeMailDrop = 2;

constexpr long kLowestCode = 8;
constexpr long kHighestCode = 2097143;

// True when a seven-character code text (blanks allowed) is acceptable: blank, or a number of
// at least 8, outside 2007664..2007671 and 2045056..2045063, and at most 2097143.
bool CodeTextValid(const char* text);
// Pads the code to seven characters and checks it; a valid number is rewritten with leading
// zeros ("123" -> "0000123"), a blank code becomes seven spaces. Returns false (code kept as
// typed) when it is not valid.
bool NormalizeCode(char* code);
// Checks the codes A..D in order and then that the non-blank ones differ. Shows -27 for the
// first invalid code or -53 for duplicates and returns that code; 0 when all is well (the codes
// are then written with leading zeros).
int ValidateCodes();
// Empties code slot (0..3): seven spaces, the empty-code functions, priority "NNNN", type
// Individual (Mail Drop for code B on type 35).
void ClearCodeSlot(int slot);

// ---- Sequential programming ----
// Adds SequentialCodeIncrement to every non-blank Individual code; Group and Mail Drop codes
// stay. Call after a pager of the run was programmed.
void AdvanceSequentialCodes();
// Advances InventoryControlNumber to the next pager's number (see code_screen.cpp for the rule).
void AdvanceInventoryNumber();

// ---- For the program flow while the Code screen runs it ----
// 1 while the Code screen runs a program operation (its F2); the program flow then calls
// RedrawCodeScreenIdentity after the serial number or the memory partition changed.
extern int16_t CodeScreenProgramming;
// Draws the Serial No. value (not in sequential mode) and, on types other than 32, the two
// memory partition sizes.
void RedrawCodeScreenIdentity();

// The spur calculation is slow without a maths coprocessor; the screen then shows a box while
// it runs. This platform always has one; tests can pretend otherwise.
void SetCoprocessorPresent(bool present);

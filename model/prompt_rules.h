// The rules of the prompt language, the character sets and the prompt memory over
// Shared.config: what the prompt screens, the character-set screen and the printout apply when
// a value changes or a screen is left. Nothing here shows anything: a check returns its
// MessageCode and the caller shows it.
#pragma once
#include <cstdint>

#include "model/pager_config.h"

// The prompt languages (InternationalPrompt), in the order of the language list.
enum PromptLanguage : int16_t {
  kPromptEnglish = 0,
  kPromptGerman = 1,
  kPromptGermanSwiss = 2,
  kPromptFrench = 3,
  kPromptSwedish = 4,
  kPromptDanish = 5,
  kPromptNorwegian = 6,
  kPromptEuropeanPortuguese = 7,
  kPromptLatinAmericanPortuguese = 8,
  kPromptEuropeanSpanish = 9,
  kPromptLatinAmericanSpanish = 10,
  kPromptItalian = 11,
  kPromptFinnish = 12,
  kPromptDutch = 13,
  kPromptMalay = 14,
  kPromptTraditionalChinese = 15,  // also the sixteenth entry of the list, which follows the ROM
  kPromptSimplifiedChinese = 16,
  kPromptThai = 17,
  kPromptHebrew = 18,
  kPromptKorean = 19,
  kPromptRussian = 20,
  kPromptRussianLatinCyrillic = 21,
  kPromptUkrainian = 22,
};
constexpr int16_t kLastLatinListLanguage = kPromptMalay;  // the first fifteen are offered always
constexpr int16_t kSixteenthLanguage = kPromptTraditionalChinese;

// The national character sets (InternationalCharacterSet, rows of CharacterSetTable).
enum NationalCharacterSet : int16_t {
  kCharSetUS = 0,
  kCharSetSwiss = 1,
  kCharSetGerman = 2,
  kCharSetFrench = 3,
  kCharSetItalian = 4,
  kCharSetSpanish = 5,
  kCharSetPortuguese = 6,
  kCharSetSwedish = 7,
  kCharSetNorwegian = 8,  // shown as "Danish/Norwegian" on the pager type with per-source sets
  kCharSetDanish = 9,
  kCharSetUK = 10,
};
constexpr int kNationalCharacterSets = 11;

// The character set of a source (SourceCharSet) and the mode the prompt language gives the
// sources (SourceCharSetMode), on the pager type with per-source character sets.
enum SourceCharacterSet : int16_t {
  kSourceSetUSEnglish = 0,
  kSourceSetRussian = 1,
  kSourceSetLatinCyrillic = 2,
  kSourceSetNational = 3,
};

// Chinese, Thai and Korean prompts are raw character bytes at fixed places in the prompt area.
bool IsIdeographicLanguage(int language);

// ---- The language choice ----

// The language the list offers for a stored one: on types without per-source character sets a
// language past the fifteenth becomes the sixteenth entry.
int16_t ListedPromptLanguage(int16_t language);
// Stores a language picked from the list (an index of the 23-entry list). The sixteenth entry
// becomes the language of the pager's character ROM (Simplified Chinese, or Thai, which turns
// Show Source off). When the language differs from before: the prompt form follows it, every
// prompt gets the language's built-in text, and on the type with per-source character sets the
// national set becomes the language's own. Returns true when the language changed.
bool SetPromptLanguage(int16_t picked, int16_t before);
// The national set that goes with a language on the type with per-source character sets
// (-1: the language keeps the set it has).
int16_t NaturalCharacterSet(int16_t language);
// kMsgCharacterSetMayNotSuit when a Latin language of a type without per-source sets is paired
// with a national set that does not suit it, else 0.
int CheckCharacterSetSuitsLanguage();

// ---- The other values of the Prompts screen ----

// Sets Show Source; turned on with Latin prompts on an enhanced pager, the sixteen source
// prompts get the language's built-in source texts.
void SetShowSource(int16_t value);
// The type with per-source character sets: the mode of the sources from the language and the
// national set, and while the per-source sets are off, every source in that mode and the
// auxiliary set "Swiss". No effect on other types.
void ApplySourceCharSetMode();
// Type 35: the Korean language, no source prompts, no packed table.
void ApplyKoreanPromptForm();
// kMsgInvalidPromptCharacter when a Korean prompt has a character that cannot start a two-byte
// character at an even position, else 0.
int CheckKoreanPrompts();
// What leaving the Prompts screen does to the function menu: the Thai ROM shows icons only;
// ideographic prompts cannot show both prompts and icons.
void ApplyPromptLeavingRules();

// ---- The prompt memory ----

// Bytes of the prompt area the custom prompts may take: 473 on a pager with "R0102", else 509.
int PromptMemoryCapacity();
// Bytes the packed prompt table of the current texts takes.
int PromptMemoryUsed();
// kMsgPromptSizeExceeded when Latin prompts take more than the capacity, else 0 (always 0 for
// ideographic prompts, which have places of their own).
int CheckPromptMemory();

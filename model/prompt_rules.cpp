// The prompt language, character-set and prompt-memory rules.
#include "model/prompt_rules.h"

#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ui/editors.h"
#include "ui/message_codes.h"

// Two headers number these languages separately; the build stops if one is renumbered without the
// other.
static_assert(kPromptThai == kThaiPromptLanguage);
static_assert(kPromptKorean == kIdeographicPromptLanguage);

namespace {

PagerConfig& Config() {
  return Shared.config;
}

bool HasSourceCharSets() {
  return CurrentPagerModel().sourceCharSets;
}

// The national sets that suit each Latin language; the rest suit none.
struct SuitableSets {
  int16_t language;
  int16_t sets[4];
  // Unfilled places in sets are 0, which is also kCharSetUS, so only this count tells which
  // entries are real.
  int count;
};
constexpr SuitableSets kSuitable[] = {
    {kPromptEnglish, {kCharSetUS, kCharSetUK}, 2},
    {kPromptMalay, {kCharSetUS, kCharSetUK}, 2},
    {kPromptGerman, {kCharSetGerman}, 1},
    {kPromptGermanSwiss, {kCharSetSwiss}, 1},
    {kPromptFrench, {kCharSetFrench}, 1},
    {kPromptSwedish, {kCharSetSwedish}, 1},
    {kPromptFinnish, {kCharSetSwedish}, 1},
    {kPromptDanish, {kCharSetNorwegian, kCharSetDanish}, 2},
    {kPromptNorwegian, {kCharSetNorwegian, kCharSetDanish}, 2},
    {kPromptEuropeanPortuguese, {kCharSetPortuguese}, 1},
    {kPromptLatinAmericanPortuguese, {kCharSetPortuguese}, 1},
    {kPromptEuropeanSpanish, {kCharSetSpanish}, 1},
    {kPromptLatinAmericanSpanish, {kCharSetSpanish}, 1},
    {kPromptItalian, {kCharSetItalian}, 1},
    {kPromptDutch, {kCharSetUS, kCharSetUK, kCharSetNorwegian, kCharSetDanish}, 4},
};

// A Korean prompt character that cannot be the first byte of a two-byte character.
bool BadKoreanLead(unsigned char ch) {
  // 'H' (72) may lead, 'I' (73) may not; bytes from 128 up pass.
  return ch == '-' || ch == '.' || ch == '/' || (ch >= 'I' && ch <= 127);
}

// The first byte of each two-byte character: positions 0, 2, .., 16 of the text.
template <int W>
bool KoreanPromptSound(const FixedText<W>& prompt) {
  const int length = prompt.Length();
  // Second bytes are not tested: "A-" passes and "-A" fails. An odd-length text has its last
  // character tested as a lead byte, and an empty text is sound.
  for (int i = 0; i < length && i < W - 1; i += 2) {
    if (BadKoreanLead(static_cast<unsigned char>(prompt.s[i]))) return false;
  }
  return true;
}

}  // namespace

bool IsIdeographicLanguage(int language) {
  return language == kPromptTraditionalChinese || language == kPromptSimplifiedChinese ||
         language == kPromptThai || language == kPromptKorean;
}

int16_t ListedPromptLanguage(int16_t language) {
  // On type 33 a stored Korean (19) is listed as entry 15; type 36 keeps 19.
  if (!HasSourceCharSets() && language > kLastLatinListLanguage) return kSixteenthLanguage;
  return language;
}

int16_t NaturalCharacterSet(int16_t language) {
  switch (language) {
    case kPromptEnglish:
    case kPromptMalay:
      return kCharSetUS;
    case kPromptGerman:
    case kPromptGermanSwiss:
    case kPromptDutch:
      return kCharSetGerman;
    case kPromptFrench:
      return kCharSetFrench;
    case kPromptSwedish:
    case kPromptFinnish:
      return kCharSetSwedish;
    case kPromptDanish:
    case kPromptNorwegian:
      return kCharSetNorwegian;
    case kPromptEuropeanPortuguese:
    case kPromptLatinAmericanPortuguese:
      return kCharSetPortuguese;
    case kPromptEuropeanSpanish:
    case kPromptLatinAmericanSpanish:
      return kCharSetSpanish;
    case kPromptItalian:
      return kCharSetItalian;
    default:
      return -1;
  }
}

// The ROM substitution comes first, so before is compared with the language really stored. With a
// Thai ROM, picking entry 15 when before is 17 gives 17 again: the function returns false and
// edited prompts survive.
bool SetPromptLanguage(int16_t picked, int16_t before) {
  PagerConfig& c = Config();
  const uint16_t rom = Shared.identity.PagerLanguage;
  int16_t language = picked;
  // Later entries are replaced as well: with this ROM a picked 19 becomes 16.
  if (rom == kLanguageSimplifiedChinese && language >= kSixteenthLanguage) {
    language = kPromptSimplifiedChinese;
  } else if (rom == kLanguageThai && language >= kSixteenthLanguage) {
    language = kPromptThai;
    c.ShowSource = 0;
  }
  c.InternationalPrompt = language;
  c.IdeographicPrompts = IsIdeographicLanguage(language) ? 1 : 0;
  // Everything below overwrites prompt texts or settings, so it must run only on a real change.
  if (language == before) return false;
  c.LatinPrompts = c.IdeographicPrompts ? 0 : 1;
  LoadDefaultPrompts(language);
  if (HasSourceCharSets()) {
    const int16_t set = NaturalCharacterSet(language);
    // A negative result means no set belongs to the language, so the current one stays.
    if (set >= 0) c.InternationalCharacterSet = set;
  }
  return true;
}

int CheckCharacterSetSuitsLanguage() {
  const PagerConfig& c = Config();
  if (HasSourceCharSets() || !c.LatinPrompts) return 0;
  for (const SuitableSets& row : kSuitable) {
    if (row.language != c.InternationalPrompt) continue;
    for (int k = 0; k < row.count; ++k) {
      if (row.sets[k] == c.InternationalCharacterSet) return 0;
    }
    break;
  }
  // Also reached by a language without a row, such as Hebrew, while Latin prompts are on.
  return kMsgCharacterSetMayNotSuit;
}

void SetShowSource(int16_t value) {
  PagerConfig& c = Config();
  // Must be worked out before the new value is stored. Only a step from 0 to 1 loads the texts, so
  // setting 1 again keeps edited source prompts.
  const bool turnedOn = c.ShowSource == 0 && value == 1;
  c.ShowSource = value;
  if (turnedOn && c.LatinPrompts == 1 && c.EnhancedFeatures) {
    LoadDefaultSourcePrompts(c.InternationalPrompt);
  }
}

// Reads the national set, which SetPromptLanguage may change, so it has to run after that. The
// mode matters beyond the sources: on type 36 PromptAlphabetFor picks the packing alphabet from
// it, so a stale mode would encode prompts with the wrong character table.
void ApplySourceCharSetMode() {
  if (!HasSourceCharSets()) return;
  PagerConfig& c = Config();
  if (c.InternationalPrompt == kPromptRussian) {
    c.SourceCharSetMode = kSourceSetRussian;
  } else if (c.InternationalPrompt == kPromptRussianLatinCyrillic ||
             c.InternationalPrompt == kPromptUkrainian) {
    c.SourceCharSetMode = kSourceSetLatinCyrillic;
  } else {
    c.SourceCharSetMode =
        c.InternationalCharacterSet == kCharSetUS ? kSourceSetUSEnglish : kSourceSetNational;
  }
  // The mode above is updated even when the sets are enabled; only the individual source choices
  // are left alone.
  if (c.SourceSpecificCharSetsEnabled) return;
  for (int16_t& set : c.SourceCharSet) set = c.SourceCharSetMode;
  c.AuxiliaryInternationalCharacterSet = kCharSetSwiss;
}

void ApplyKoreanPromptForm() {
  PagerConfig& c = Config();
  c.ShowSource = 0;
  // With this at 0, CheckPromptMemory and CheckCharacterSetSuitsLanguage both return 0.
  c.LatinPrompts = 0;
  c.InternationalPrompt = kPromptKorean;
}

int CheckKoreanPrompts() {
  const PagerConfig& c = Config();
  if (!KoreanPromptSound(c.KoreanPowerUpPrompt) || !KoreanPromptSound(c.KoreanStatusPrompt)) {
    return kMsgInvalidPromptCharacter;
  }
  return 0;
}

void ApplyPromptLeavingRules() {
  PagerConfig& c = Config();
  // Thai must be tested first: it normally counts as ideographic too, and the second branch would
  // turn Both into Prompts instead of Icons.
  if (c.InternationalPrompt == kPromptThai) {
    c.FunctionMenuDisplay = 1;  // Icons
  } else if (c.IdeographicPrompts && c.FunctionMenuDisplay == 2) {
    c.FunctionMenuDisplay = 0;  // Prompts, for Both
  }
}

int PromptMemoryCapacity() {
  // The 36 bytes between the two match WritePackedPrompts, which ends the area at 709 instead of
  // 745 on a type 32 pager with this feature.
  return HasFeature(Shared.identity, kR0102) ? 473 : 509;
}

int PromptMemoryUsed() {
  // Packs all stored prompts into a scratch buffer on each call, leaving the image untouched. A
  // built-in record takes 8 bits and a custom one 6 + 6n, so ten characters take 66 bits; the
  // total is rounded up to whole bytes.
  return PackedPromptBytes();
}

int CheckPromptMemory() {
  if (Config().LatinPrompts != 1) return 0;
  // A table of exactly the capacity fits. WritePackedPrompts cuts a table that overruns the area
  // instead of failing, so the last prompts would be lost if this message were ignored.
  return PromptMemoryUsed() > PromptMemoryCapacity() ? kMsgPromptSizeExceeded : 0;
}

// The Prompts screen ("Main:Prompts;"): the prompt language, the national character set, Show
// Source, the per-source character sets of type 36, and the Power Up, Pager Disable and sixteen
// source prompts (type 35: its two Korean prompts). The rules of the values are in
// model/prompt_rules.h.
#include <cstdio>
#include <cstring>

#include "help/help.h"
#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "model/prompt_rules.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/prompt_shared.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr EditorFrame kPromptsFrame = {"Main:Prompts;",
                                       kCaptionCode | kCaptionMorePrompts | kCaptionAlert |
                                           kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
                                       kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 |
                                           kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
                                           kLeavePgUp | kLeavePgDn};

// Fields: 1 language, 2 character set, 3 Show Source, 4 per-source sets (type 36), 5 Power
// Up, 6 Pager Disable (type 35: the two Korean prompts), 7..22 sources 1..16.
constexpr int kLanguageField = 1;
constexpr int kCharSetField = 2;
constexpr int kShowSourceField = 3;
constexpr int kSourceSetsField = 4;
constexpr int kPowerUpField = 5;
constexpr int kPagerDisableField = 6;
constexpr int kFirstSourceField = 7;
constexpr int kLastField = 22;

constexpr int kLatinWidth = kPromptWidth;
constexpr int kIdeographicSourceWidth = 8;
constexpr const char* kChoiceHint = "Use SPACE BAR to select.";
constexpr const char* kTextHint = "Enter characters.       ";
constexpr const char* kNoChoiceHint = "                        ";

PagerConfig& Config() {
  return Shared.config;
}
uint16_t Type() {
  return Shared.identity.PagerType;
}
bool Korean() {
  return CurrentPagerModel().koreanPrompts;
}
bool PerSourceSets() {
  return CurrentPagerModel().sourceCharSets;
}
bool Latin() {
  return Config().LatinPrompts == 1;
}
bool Thai() {
  return Config().InternationalPrompt == kPromptThai;
}

// ---- Where the fields are ----

int FieldRow(int field) {
  switch (field) {
    case kLanguageField:
      return 6;
    case kCharSetField:
      return 7;
    case kShowSourceField:
      return 8;
    case kSourceSetsField:
      return 9;
    default:
      return field <= 14 ? field + 6 : field - 2;
  }
}

int FieldCol(int field) {
  if (field <= kShowSourceField) return 33;
  if (field == kSourceSetsField) return 44;
  const bool right = field > 14;
  if (Latin()) return right ? 59 : 19;
  return right ? 65 : 23;
}

int PromptOfField(int field) {
  if (field == kPowerUpField) return PowerUpPrompt(Type());
  if (field == kPagerDisableField) return PagerDisablePrompt(Type());
  return FirstSourcePrompt(Type()) + field - kFirstSourceField;
}

// The length a prompt field takes.
int FieldWidth(int field) {
  if (Korean()) return kKoreanPromptWidth;
  if (Latin()) return kLatinWidth;
  const bool fitted = CurrentPagerModel().fittedIdeographicPrompts;
  if (field == kPowerUpField) return fitted ? 16 : 14;
  if (field == kPagerDisableField) return fitted ? 12 : 14;
  return kIdeographicSourceWidth;
}

// ---- The type-36 character-set lists ----

// A list entry: a national set, or the Russian or Latin/Cyrillic set (stored as "US").
constexpr int16_t kRussianEntry = -1;
constexpr int16_t kLatinCyrillicEntry = -2;

struct LanguageSets {
  int16_t language;
  int16_t sets[4];
  int count;
};
constexpr LanguageSets kLanguageSets[] = {
    {kPromptEnglish, {kCharSetUS, kCharSetUK}, 2},
    {kPromptMalay, {kCharSetUS, kCharSetUK}, 2},
    {kPromptGerman, {kCharSetGerman}, 1},
    {kPromptGermanSwiss, {kCharSetGerman, kCharSetSwiss}, 2},
    {kPromptFrench, {kCharSetFrench}, 1},
    {kPromptSwedish, {kCharSetSwedish}, 1},
    {kPromptFinnish, {kCharSetSwedish}, 1},
    {kPromptDanish, {kCharSetNorwegian}, 1},
    {kPromptNorwegian, {kCharSetNorwegian}, 1},
    {kPromptEuropeanPortuguese, {kCharSetPortuguese}, 1},
    {kPromptLatinAmericanPortuguese, {kCharSetPortuguese}, 1},
    {kPromptEuropeanSpanish, {kCharSetSpanish}, 1},
    {kPromptLatinAmericanSpanish, {kCharSetSpanish}, 1},
    {kPromptItalian, {kCharSetItalian}, 1},
    {kPromptDutch, {kCharSetGerman, kCharSetUS, kCharSetUK, kCharSetNorwegian}, 4},
    {kPromptRussian, {kRussianEntry}, 1},
    {kPromptRussianLatinCyrillic, {kLatinCyrillicEntry}, 1},
    {kPromptUkrainian, {kLatinCyrillicEntry}, 1},
};

// The character sets field 2 offers: the language's own on type 36, else the eleven national
// sets. Returns how many.
int CharSetChoices(int16_t* sets) {
  if (PerSourceSets()) {
    for (const LanguageSets& row : kLanguageSets) {
      if (row.language != Config().InternationalPrompt) continue;
      for (int k = 0; k < row.count; ++k) sets[k] = row.sets[k];
      return row.count;
    }
  }
  for (int16_t k = 0; k < kNationalCharacterSets; ++k) sets[k] = k;
  return kNationalCharacterSets;
}

const char* CharSetEntryName(int16_t entry) {
  if (entry == kRussianEntry) return SourceSetName(kSourceSetRussian);
  if (entry == kLatinCyrillicEntry) return SourceSetName(kSourceSetLatinCyrillic);
  return NationalSetName(entry);
}

// The name field 2 shows.
const char* CharSetShown() {
  const int16_t language = Config().InternationalPrompt;
  if (PerSourceSets() && language == kPromptRussian) return CharSetEntryName(kRussianEntry);
  if (PerSourceSets() &&
      (language == kPromptRussianLatinCyrillic || language == kPromptUkrainian)) {
    return CharSetEntryName(kLatinCyrillicEntry);
  }
  return NationalSetName(Config().InternationalCharacterSet);
}

// ---- Drawing ----

void DrawLabels() {
  DrawEditorFrame(kPromptsFrame);
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  PutNormal(6, 4, "International Prompt");
  PutNormal(11, 1, "Power Up               ");
  if (Korean()) {
    PutNormal(12, 1, "Status With No Msg");
    return;
  }
  PutNormal(7, 4, "International Character Set");
  PutNormal(8, 4, "Show Source");
  if (PerSourceSets()) PutNormal(9, 4, "Source Specific Character Sets Enabled");
  PutNormal(12, 1, "Pager Disable    ");
  char label[24];
  for (int s = 1; s <= kSourceCount; ++s) {
    if (s <= 8) {
      snprintf(label, sizeof label, "Source <%d> Prompt", s);
      PutNormal(12 + s, 1, label);
    } else {
      snprintf(label, sizeof label, s == 9 ? "Source <%d>  Prompt" : "Source <%d> Prompt", s);
      PutNormal(4 + s, 40, label);
    }
  }
}

void DrawSourceSetsCaption() {
  const bool on = Config().SourceSpecificCharSetsEnabled != 0;
  PutText(23, 50, on ? "SRC" : "   ", AttrTitle());
  PutText(24, 49, on ? "SPEC" : "    ", AttrTitle());
}

void DrawPromptValue(int field) {
  PutPromptText(FieldRow(field), FieldCol(field), Config().PromptText[PromptOfField(field)].c_str(),
                FieldWidth(field));
}

void DrawValues() {
  PagerConfig& c = Config();
  if (Korean()) {
    ApplyKoreanPromptForm();
    PutNormal(6, 33, "Korean             ");
    PutPromptText(11, 23, c.KoreanPowerUpPrompt.c_str(), kKoreanPromptWidth);
    PutPromptText(12, 23, c.KoreanStatusPrompt.c_str(), kKoreanPromptWidth);
    return;
  }
  PutNormal(6, 33, LanguageName(c.InternationalPrompt));
  ApplySourceCharSetMode();
  PutNormal(7, 33, CharSetShown());
  PutNormal(8, 33, kNoYes[c.ShowSource == 1 ? 1 : 0]);
  if (PerSourceSets()) {
    PutNormal(9, 44, kNoYes[c.SourceSpecificCharSetsEnabled ? 1 : 0]);
    DrawSourceSetsCaption();
  }
  const bool sources = c.ShowSource == 1 && (Latin() || !Thai());
  if (Latin()) {
    for (int f = kPowerUpField; f <= kLastField; ++f) {
      CenterText(c.PromptText[PromptOfField(f)].s, kLatinWidth);
    }
  }
  DrawPromptValue(kPowerUpField);
  DrawPromptValue(kPagerDisableField);
  for (int f = kFirstSourceField; f <= kLastField; ++f) {
    if (sources) {
      DrawPromptValue(f);
    } else {
      PutPromptText(FieldRow(f), FieldCol(f), "", FieldWidth(f));
    }
  }
}

void ShowFieldHint(int field) {
  if (field >= kPowerUpField) {
    ShowHint(kTextHint);
    return;
  }
  int16_t sets[kNationalCharacterSets];
  if (field == kCharSetField && PerSourceSets() && CharSetChoices(sets) == 1) {
    ShowHint(kNoChoiceHint);
    return;
  }
  ShowHint(kChoiceHint);
}

// ---- Navigation ----

int NextField(int field) {
  if (Korean()) return field == kPowerUpField ? kPagerDisableField : kPowerUpField;
  int f = field == kShowSourceField && !PerSourceSets() ? kPowerUpField : field + 1;
  if (f > kLastField) f = kLanguageField;
  if (f == kShowSourceField && Thai()) f = kPowerUpField;
  if (f == kFirstSourceField && Config().ShowSource != 1) f = kLanguageField;
  return f;
}

int PreviousField(int field) {
  if (Korean()) return field == kPagerDisableField ? kPowerUpField : kPagerDisableField;
  int f = field == kPowerUpField && !PerSourceSets() ? kShowSourceField : field - 1;
  if (f < kLanguageField) f = Config().ShowSource == 1 ? kLastField : kPagerDisableField;
  if (f == kShowSourceField && Thai()) f = kCharSetField;
  return f;
}

// ---- The fields ----

int PickYesNo(int field, int16_t* value) {
  char text[4];
  strcpy(text, kNoYes[*value == 1 ? 1 : 0]);
  int index = 0;
  const int key = PickChoice(FieldRow(field), FieldCol(field), text, kNoYes, 2, &index);
  *value = static_cast<int16_t>(index);
  return key;
}

// The languages the list offers, and their names. Returns how many.
int OfferedLanguages(int16_t* languages, const char** names) {
  int count = 0;
  for (int16_t l = 0; l <= kLastLatinListLanguage; ++l) languages[count++] = l;
  if (PerSourceSets()) {
    languages[count++] = kPromptRussian;
    languages[count++] = kPromptRussianLatinCyrillic;
    languages[count++] = kPromptUkrainian;
  } else if (Shared.identity.PagerLanguage != kLanguageLatin) {
    languages[count++] = kSixteenthLanguage;
  }
  for (int k = 0; k < count; ++k) names[k] = LanguageName(languages[k]);
  return count;
}

// The character sets field 2 offers, and their names. Returns how many.
int OfferedCharSets(int16_t* sets, const char** names) {
  const int count = CharSetChoices(sets);
  for (int k = 0; k < count; ++k) names[k] = CharSetEntryName(sets[k]);
  return count;
}

// Stores a set picked from the list.
void TakeCharSet(int16_t set) {
  Config().InternationalCharacterSet = set < 0 ? int16_t{kCharSetUS} : set;
}

// A prompt edited on the screen: a Latin text that holds the marker is the pager's built-in one.
void NotePromptDefault(int n) {
  PagerConfig& c = Config();
  if (Latin()) c.PromptIsDefault[n] = strstr(c.PromptText[n].c_str(), "DEFAULT") != nullptr;
}

int EditLanguage() {
  PagerConfig& c = Config();
  const int16_t before = c.InternationalPrompt;
  c.InternationalPrompt = ListedPromptLanguage(before);
  int16_t languages[kPromptLanguages];
  const char* names[kPromptLanguages];
  const int count = OfferedLanguages(languages, names);
  char text[kLanguageNameWidth + 1];
  strcpy(text, LanguageName(c.InternationalPrompt));
  int index = 0;
  const int key = PickChoice(6, 33, text, names, count, &index);
  SetPromptLanguage(languages[index], before);
  if (key != kKeySpace) {
    const int status = CheckCharacterSetSuitsLanguage();
    if (status != 0) ShowMessage(status);
  }
  return key;
}

int EditCharSet() {
  int16_t sets[kNationalCharacterSets];
  const char* names[kNationalCharacterSets];
  const int count = OfferedCharSets(sets, names);
  char text[kCharSetNameWidth + 1];
  strcpy(text, CharSetShown());
  int index = 0;
  const int key = PickChoice(7, 33, text, names, count, &index);
  TakeCharSet(sets[index]);
  return key;
}

template <int W>
int EditPrompt(int field, FixedText<W>& text) {
  return EditText(FieldRow(field), FieldCol(field), text.s, PromptAllowedCharacters(),
                  FieldWidth(field), PromptUpcase(), true, true);
}

int EditField(int field) {
  PagerConfig& c = Config();
  switch (field) {
    case kLanguageField:
      return EditLanguage();
    case kCharSetField:
      return EditCharSet();
    case kShowSourceField: {
      int16_t value = c.ShowSource;
      const int key = PickYesNo(field, &value);
      SetShowSource(value);
      return key;
    }
    case kSourceSetsField:
      return PickYesNo(field, &c.SourceSpecificCharSetsEnabled);
    default:
      break;
  }
  if (Korean()) {
    return EditPrompt(field, field == kPowerUpField ? c.KoreanPowerUpPrompt : c.KoreanStatusPrompt);
  }
  const int n = PromptOfField(field);
  const int key = EditPrompt(field, c.PromptText[n]);
  NotePromptDefault(n);
  return key;
}

// ---- Leaving ----

// The keys that leave the screen; F4 does not where the pager type has no More Prompts screen.
bool LeavingKey(int key) {
  if (key == kKeyF4 && !CurrentPagerModel().morePrompts) return false;
  return EditorLeavingKey(kPromptsFrame, key);
}

// The checks before the screen is left with key. False when the screen must stay.
bool MayLeave(int key) {
  if (key == kKeyF9) return true;
  if (Korean()) {
    const int status = CheckKoreanPrompts();
    if (status != 0) ShowMessage(status);  // a warning: the screen is left all the same
  }
  return PromptMemoryGauge(false) == 1;
}

// ---- The settings as text ----

// The lists of the last description.
int16_t gLanguages[kPromptLanguages];
const char* gLanguageNames[kPromptLanguages];
int16_t gCharSets[kNationalCharacterSets];
const char* gCharSetNames[kNationalCharacterSets];

template <int W>
bool TakePrompt(int field, FixedText<W>& prompt, const char* text) {
  char typed[kSettingValueBytes];
  StartPromptTextMode();
  const bool taken =
      TypeText(text, FieldWidth(field), PromptAllowedCharacters(), PromptUpcase(), typed);
  StopPromptTextMode();
  if (taken) prompt.Set(typed);
  return taken;
}

int SetPromptsValue(int field, const char* text, int choice) {
  PagerConfig& c = Config();
  switch (field) {
    case kLanguageField: {
      const int16_t before = c.InternationalPrompt;
      c.InternationalPrompt = ListedPromptLanguage(before);
      SetPromptLanguage(gLanguages[choice], before);
      return 0;
    }
    case kCharSetField:
      TakeCharSet(gCharSets[choice]);
      return 0;
    case kShowSourceField:
      SetShowSource(static_cast<int16_t>(choice));
      return 0;
    default:
      break;
  }
  if (Korean()) {
    FixedText<kKoreanPromptWidth>& prompt =
        field == kPowerUpField ? c.KoreanPowerUpPrompt : c.KoreanStatusPrompt;
    return TakePrompt(field, prompt, text) ? 0 : kSettingNotAllowed;
  }
  const int n = PromptOfField(field);
  if (!TakePrompt(field, c.PromptText[n], text)) return kSettingNotAllowed;
  NotePromptDefault(n);
  return 0;
}

void AddPrompt(ScreenSettingList& list, const char* name, int field, bool shown) {
  ScreenSetting& s =
      AddTextSetting(list, name, FieldRow(field), FieldCol(field), FieldWidth(field), shown,
                     SetPromptsValue, field, "the characters of the prompt's language");
  s.centred = Latin();
}

}  // namespace

void DescribePromptsScreen(ScreenSettingList& list) {
  PagerConfig& c = Config();
  list.breadcrumb = kPromptsFrame.breadcrumb;
  if (Korean()) {
    AddSetting(list, "International Prompt", 6, 33, kLanguageNameWidth, true);
    AddPrompt(list, "Power Up", kPowerUpField, true);
    AddPrompt(list, "Status With No Msg", kPagerDisableField, true);
    return;
  }
  const bool shown = ShowDanishNorwegian(PerSourceSets());
  const int languages = OfferedLanguages(gLanguages, gLanguageNames);
  ScreenSetting& language = AddChoiceSetting(list, "International Prompt", 6, 33, gLanguageNames,
                                             languages, nullptr, true);
  language.set = SetPromptsValue;
  language.id = kLanguageField;
  const int sets = OfferedCharSets(gCharSets, gCharSetNames);
  ScreenSetting& charSet = AddChoiceSetting(list, "International Character Set", 7, 33,
                                            gCharSetNames, sets, nullptr, true);
  charSet.set = SetPromptsValue;
  charSet.id = kCharSetField;
  ScreenSetting& showSource =
      AddChoiceSetting(list, "Show Source", 8, 33, kNoYes, 2, nullptr, true);
  showSource.set = SetPromptsValue;
  showSource.id = kShowSourceField;
  if (PerSourceSets()) {
    AddChoiceSetting(list, "Source Specific Character Sets Enabled", 9, 44, kNoYes, 2,
                     &c.SourceSpecificCharSetsEnabled, true);
  }
  AddPrompt(list, "Power Up", kPowerUpField, true);
  AddPrompt(list, "Pager Disable", kPagerDisableField, true);
  const bool sources = c.ShowSource == 1 && (Latin() || !Thai());
  char name[kSettingNameWidth + 1];
  for (int f = kFirstSourceField; f <= kLastField; ++f) {
    snprintf(name, sizeof name, "Source <%d> Prompt", f - kFirstSourceField + 1);
    AddPrompt(list, name, f, sources);
  }
  ShowDanishNorwegian(shown);
}

void DrawPromptsScreen() {
  const bool shown = ShowDanishNorwegian(PerSourceSets());
  DrawLabels();
  DrawValues();
  ShowDanishNorwegian(shown);
}

namespace {

// The labels go up again before the next turn; and the screen's Norwegian as it was before.
bool gRelabel = true;
bool gShown = false;

// The labels go up again when the prompts change to English or to an ideographic form.
int EditAndNote(int field) {
  const int16_t language = Config().InternationalPrompt;
  const int key = EditField(field);
  const int16_t now = Config().InternationalPrompt;
  if (now != language && (now == kPromptEnglish || IsIdeographicLanguage(now))) gRelabel = true;
  return key;
}

int Leave(int*, int key) {
  if (!MayLeave(key)) return kFormKeyTaken;
  ApplyPromptLeavingRules();
  ShowDanishNorwegian(gShown);
  return LeavePromptScreenWith(key);
}

constexpr Form kForm = {
    .moves = {kLanguageField, kLastField, nullptr, NextField, PreviousField},
    .help = ShowHelp,
    .prepare =
        [](int* field) {
          if (gRelabel) DrawLabels();
          gRelabel = false;
          DrawValues();
          ShowFieldHint(*field);
          PromptMemoryGauge(true);
          StartPromptTextMode();
        },
    .edit = EditAndNote,
    .leaving = LeavingKey,
    .leave = Leave,
    .topic = [](int) { return PerSourceSets() ? "CUSTPMP1.HLP" : "CUSTPMPT.HLP"; },
};

}  // namespace

int RunPromptsScreen() {
  gShown = ShowDanishNorwegian(PerSourceSets());
  gRelabel = true;
  Form form = kForm;
  form.moves.first = Korean() ? kPowerUpField : kLanguageField;
  return RunForm(form, form.moves.first);
}

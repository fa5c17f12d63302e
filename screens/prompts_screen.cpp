// The Prompts screen ("Main:Prompts;"): the prompt language, the national character set, Show
// Source, the per-source character sets of type 36, and the Power Up, Pager Disable and sixteen
// source prompts (type 35: its two Korean prompts). The rules of the values are in
// model/prompt_rules.h.
#include <cstdio>
#include <cstring>
#include <span>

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

// Runs the prompts form on Shared.config and describes the same fields as settings.
// RunPromptsScreen redraws the values, starts prompt-text mode, lets EditField change one field in
// place, and then acts on the key: stay, move through NextField and PreviousField, or leave once
// MayLeave agrees. Field numbers tie this together: FieldRow, FieldCol and FieldWidth place a
// field, and PromptOfField finds its text in PromptText. The Korean type branches off early, with
// two prompts of its own. DrawValues does more than draw: it centres Latin prompts in the
// configuration itself.
constexpr EditorFrame kPromptsFrame = {"Main:Prompts;",
                                       kCaptionCode | kCaptionMorePrompts | kCaptionAlert |
                                           kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
                                       kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 |
                                           kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
                                           kLeavePgUp | kLeavePgDn};

namespace {

// Fields: 1 language, 2 character set, 3 Show Source, 4 per-source sets (type 36), 5 Power
// Up, 6 Pager Disable (type 35: the two Korean prompts), 7..22 sources 1..16.
constexpr int kLanguageField = 1;
constexpr int kCharSetField = 2;
constexpr int kShowSourceField = 3;
constexpr int kSourceSetsField = 4;
constexpr int kPowerUpField = 5;
constexpr int kPagerDisableField = 6;
constexpr int kFirstSourceField = 7;
// Sixteen sources from field 7 on: 7 + 16 - 1 = 22.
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
      // Fields 5 to 14 fill rows 11 to 20 on the left, and 15 to 22 start again at row 13 on the
      // right: field 15 gives 13, field 22 gives 20. DrawLabels places its source labels on the
      // same rows with sums of its own.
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
  // Sources are consecutive in PromptText: field 7 is the first source prompt and field 22 lies 15
  // entries after it. The Korean type is handled before this is called, as its prompts are kept
  // outside PromptText.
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
// Both marks are negative so that they cannot be mistaken for a national set, 0 to 10; TakeCharSet
// knows them by their sign.
constexpr int16_t kLatinCyrillicEntry = -2;

// The count tells how many of the four sets are in use; the remaining ones are zero and must not
// be read as entries.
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
  // The caller's array needs room for all the national sets. With per-source sets, a language
  // found in the table gives its own list, four entries for Dutch; one that is not there falls
  // through to the full eleven.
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

// ---- The fields ----

bool SourcesShown() {
  return Config().ShowSource == 1 && (Latin() || !Thai());
}

FormField Place(int field, int labelCol, const char* label, const char* hint) {
  FormField f;
  f.row = FieldRow(field);
  f.col = FieldCol(field);
  f.labelCol = labelCol;
  f.label = label;
  f.hint = hint;
  f.editor = kFormOwn;
  return f;
}

FormField Prompt(int field, const char* label, char* text) {
  FormField f = Place(field, 1, label, kTextHint);
  f.editor = kFormText;
  f.text = text;
  f.width = FieldWidth(field);
  f.allowed = PromptAllowedCharacters();
  f.upcase = PromptUpcase();
  f.put = PutPromptText;
  f.takes = "the characters of the prompt's language";
  return f;
}

// The fields of the pager and the prompts in memory: the Korean prompts alone, or the language
// and character sets, the two prompts, and the source prompts (blank while sources are not
// shown).
std::span<const FormField> Fields() {
  static FormField fields[kLastField + 1];
  static char labels[kSourceCount][24];
  PagerConfig& c = Config();
  for (FormField& f : fields) f = FormField{};
  fields[kLanguageField] = Place(kLanguageField, 4, "International Prompt", kChoiceHint);
  if (Korean()) {
    fields[kPowerUpField] =
        Prompt(kPowerUpField, "Power Up               ", c.KoreanPowerUpPrompt.s);
    fields[kPagerDisableField] =
        Prompt(kPagerDisableField, "Status With No Msg", c.KoreanStatusPrompt.s);
    return fields;
  }
  int16_t sets[kNationalCharacterSets];
  const bool oneSet = PerSourceSets() && CharSetChoices(sets) == 1;
  fields[kCharSetField] =
      Place(kCharSetField, 4, "International Character Set", oneSet ? kNoChoiceHint : kChoiceHint);
  fields[kShowSourceField] = Place(kShowSourceField, 4, "Show Source", kChoiceHint);
  fields[kShowSourceField].choices = kNoYes;
  fields[kShowSourceField].count = 2;
  fields[kShowSourceField].value = &c.ShowSource;
  if (PerSourceSets()) {
    fields[kSourceSetsField] = FormChoice(FieldRow(kSourceSetsField), FieldCol(kSourceSetsField), 4,
                                          "Source Specific Character Sets Enabled", kNoYes,
                                          &c.SourceSpecificCharSetsEnabled, nullptr);
    fields[kSourceSetsField].hint = kChoiceHint;
  }
  for (int f = kPowerUpField; f <= kLastField; ++f) {
    const char* label = f == kPowerUpField ? "Power Up               " : "Pager Disable    ";
    const int source = f - kFirstSourceField + 1;
    if (f >= kFirstSourceField) {
      label = labels[source - 1];
      snprintf(labels[source - 1], sizeof labels[0],
               source == 9 ? "Source <%d>  Prompt" : "Source <%d> Prompt", source);
    }
    fields[f] = Prompt(f, label, c.PromptText[PromptOfField(f)].s);
    if (f >= kFirstSourceField) {
      fields[f].labelCol = source <= 8 ? 1 : 40;
      fields[f].shown = SourcesShown;
      fields[f].off = " ";
    }
  }
  return fields;
}

// ---- Drawing ----

void DrawLabels() {
  DrawEditorFrame(kPromptsFrame);
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  DrawFormLabels(Fields());
}

void DrawSourceSetsCaption() {
  // Blanks of the same length take the caption off again when the setting goes to No.
  const bool on = Config().SourceSpecificCharSetsEnabled != 0;
  PutText(23, 50, on ? "SRC" : "   ", AttrTitle());
  PutText(24, 49, on ? "SPEC" : "    ", AttrTitle());
}

// The language and the character set are drawn by name; the Latin prompts are centred first.
void DrawValues() {
  PagerConfig& c = Config();
  if (Korean()) {
    ApplyKoreanPromptForm();
    PutNormal(6, 33, "Korean             ");
  } else {
    PutNormal(6, 33, LanguageName(c.InternationalPrompt));
    ApplySourceCharSetMode();
    PutNormal(7, 33, CharSetShown());
    if (Latin()) {
      for (int f = kPowerUpField; f <= kLastField; ++f) {
        CenterText(c.PromptText[PromptOfField(f)].s, kLatinWidth);
      }
    }
  }
  DrawFormValues(Fields());
  if (PerSourceSets() && !Korean()) DrawSourceSetsCaption();
}

// ---- Navigation ----

int NextField(int field) {
  // The Korean form has two fields, so forward and back both swap them.
  if (Korean()) return field == kPowerUpField ? kPagerDisableField : kPowerUpField;
  int f = field == kShowSourceField && !PerSourceSets() ? kPowerUpField : field + 1;
  if (f > kLastField) f = kLanguageField;
  // Thai has no Show Source step: from field 2 the cursor goes straight to 5.
  if (f == kShowSourceField && Thai()) f = kPowerUpField;
  // With Show Source off, Pager Disable is the last stop and field 6 wraps to 1.
  if (f == kFirstSourceField && Config().ShowSource != 1) f = kLanguageField;
  return f;
}

int PreviousField(int field) {
  if (Korean()) return field == kPagerDisableField ? kPowerUpField : kPagerDisableField;
  int f = field == kPowerUpField && !PerSourceSets() ? kShowSourceField : field - 1;
  // Backwards from field 1 means the last field in use: 22 with source prompts, otherwise 6.
  if (f < kLanguageField) f = Config().ShowSource == 1 ? kLastField : kPagerDisableField;
  if (f == kShowSourceField && Thai()) f = kCharSetField;
  return f;
}

// ---- The fields ----

// The languages the list offers, and their names. Returns how many.
int OfferedLanguages(int16_t* languages, const char** names) {
  int count = 0;
  // Both arrays need room for kPromptLanguages entries. The languages common to the types come
  // first; a type with per-source sets adds three more, and another type adds the one language of
  // its character ROM unless that is Latin.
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
  // The Russian and Latin/Cyrillic marks are not storable sets, so they become US; CharSetShown
  // recovers the name from the language.
  Config().InternationalCharacterSet = set < 0 ? int16_t{kCharSetUS} : set;
}

// A prompt edited on the screen: a Latin text that holds the marker is the pager's built-in one.
void NotePromptDefault(int n) {
  PagerConfig& c = Config();
  // Any text containing "DEFAULT" counts, not just an exact match. Ideographic prompts leave the
  // flag as it was.
  if (Latin()) c.PromptIsDefault[n] = strstr(c.PromptText[n].c_str(), "DEFAULT") != nullptr;
}

int EditLanguage() {
  PagerConfig& c = Config();
  const int16_t before = c.InternationalPrompt;
  // The picker starts from the current language as the list offers it, so the listed form goes in
  // first; before keeps the real old value for SetPromptLanguage.
  c.InternationalPrompt = ListedPromptLanguage(before);
  int16_t languages[kPromptLanguages];
  const char* names[kPromptLanguages];
  const int count = OfferedLanguages(languages, names);
  char text[kLanguageNameWidth + 1];
  strcpy(text, LanguageName(c.InternationalPrompt));
  int index = 0;
  const int key = PickChoice(6, 33, text, names, count, &index);
  SetPromptLanguage(languages[index], before);
  // Space means the list is still being stepped through, so the check waits for another key. The
  // message is a warning: the key is returned all the same.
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

int EditField(int field) {
  PagerConfig& c = Config();
  switch (field) {
    case kLanguageField:
      return EditLanguage();
    case kCharSetField:
      return EditCharSet();
    case kShowSourceField: {
      int16_t value = c.ShowSource;
      FormField f = Fields()[field];
      f.value = &value;
      const int key = EditFormField(f);
      SetShowSource(value);
      return key;
    }
    default:
      break;
  }
  const int key = EditFormField(Fields()[field]);
  if (field >= kPowerUpField && !Korean()) NotePromptDefault(PromptOfField(field));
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
  // F9 skips both checks, so it leaves even when the prompts overflow their memory.
  if (key == kKeyF9) return true;
  if (Korean()) {
    const int status = CheckKoreanPrompts();
    if (status != 0) ShowMessage(status);  // a warning: the screen is left all the same
  }
  // No message here: when this keeps the screen open, the next pass of RunPromptsScreen calls the
  // gauge with its message on.
  return PromptMemoryGauge(false) == 1;
}

// ---- The settings as text ----

// The lists of the last description.
int16_t gLanguages[kPromptLanguages];
// Kept between calls because SetPromptsValue gets a list index and looks it up in these arrays. An
// index belongs to the latest DescribePromptsScreen, which refills them.
const char* gLanguageNames[kPromptLanguages];
int16_t gCharSets[kNationalCharacterSets];
const char* gCharSetNames[kNationalCharacterSets];

template <int W>
bool TakePrompt(int field, FixedText<W>& prompt, const char* text) {
  char typed[kSettingValueBytes];
  StartPromptTextMode();
  const bool taken =
      TypeText(text, Fields()[field].width, PromptAllowedCharacters(), PromptUpcase(), typed);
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

// The language and the character set offer the lists of the pager in memory, Show Source sets
// the sources' rule with it; the Korean language is the pager's own.
void AddPromptsSetting(ScreenSettingList& list, int field) {
  const FormField& f = Fields()[field];
  char name[kSettingNameWidth + 1];
  FormSettingName(f, name);
  if (f.text != nullptr) {
    AddTextSetting(list, name, f.row, f.col, f.width, FormFieldShown(f), SetPromptsValue, field,
                   f.takes)
        .centred = Latin();
    return;
  }
  if (field == kLanguageField && Korean()) {
    AddSetting(list, name, f.row, f.col, kLanguageNameWidth, true);
    return;
  }
  const char* const* choices = kNoYes;
  int count = 2;
  if (field == kLanguageField) {
    count = OfferedLanguages(gLanguages, gLanguageNames);
    choices = gLanguageNames;
  } else if (field == kCharSetField) {
    count = OfferedCharSets(gCharSets, gCharSetNames);
    choices = gCharSetNames;
  }
  ScreenSetting& setting =
      AddChoiceSetting(list, name, f.row, f.col, choices, count, nullptr, true);
  setting.set = SetPromptsValue;
  setting.id = field;
}

}  // namespace

void DescribePromptsScreen(ScreenSettingList& list) {
  list.breadcrumb = kPromptsFrame.breadcrumb;
  const bool shown = ShowDanishNorwegian(PerSourceSets());
  AddFormSettings(list, Fields(), AddPromptsSetting);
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
          ShowHint(Fields()[*field].hint);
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

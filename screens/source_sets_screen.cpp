// The Source Specific Character Sets screen ("Main:SrcSpecificCharSets;") of the pager type
// with per-source character sets: the auxiliary national set and the character set of each of
// the sixteen sources.
#include <cstdio>
#include <cstring>

#include "model/pager_config.h"
#include "model/prompt_rules.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/prompt_shared.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

constexpr EditorFrame kSourceSetsFrame = {
    "Main:SrcSpecificCharSets;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF8 | kLeaveF9 | kLeavePgUp |
        kLeavePgDn};

namespace {

// Field 1 is the auxiliary set; fields 2..17 are sources 1..16.
constexpr int kAuxiliaryField = 1;
constexpr int kFirstSourceField = 2;
constexpr int kLastField = 17;

// The auxiliary sets offered, in their order.
constexpr int16_t kAuxiliarySets[] = {kCharSetSwiss,   kCharSetGerman,    kCharSetFrench,
                                      kCharSetItalian, kCharSetSpanish,   kCharSetPortuguese,
                                      kCharSetSwedish, kCharSetNorwegian, kCharSetUK};
constexpr int kAuxiliaryCount = sizeof kAuxiliarySets / sizeof kAuxiliarySets[0];

PagerConfig& Config() {
  return Shared.config;
}
bool NationalMode() {
  return Config().SourceCharSetMode == kSourceSetNational;
}
int FirstField() {
  return NationalMode() ? kFirstSourceField : kAuxiliaryField;
}

int FieldRow(int field) {
  if (field == kAuxiliaryField) return 6;
  return 11 + (field - kFirstSourceField) % 8;
}
int FieldCol(int field) {
  if (field == kAuxiliaryField) return 43;
  return field - kFirstSourceField < 8 ? 23 : 63;
}

// The national set the fourth source choice stands for.
int16_t NationalSetInUse() {
  const PagerConfig& c = Config();
  return NationalMode() ? c.InternationalCharacterSet : c.AuxiliaryInternationalCharacterSet;
}

// The four choices of a source.
void SourceChoices(const char** names) {
  names[kSourceSetUSEnglish] = SourceSetName(kSourceSetUSEnglish);
  names[kSourceSetRussian] = SourceSetName(kSourceSetRussian);
  names[kSourceSetLatinCyrillic] = SourceSetName(kSourceSetLatinCyrillic);
  names[kSourceSetNational] = NationalSetName(NationalSetInUse());
}

void DrawLabels() {
  DrawEditorFrame(kSourceSetsFrame);
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  if (!NationalMode()) PutNormal(6, 4, "Auxiliary International Character Set");
  char label[24];
  for (int s = 1; s <= kSourceCount; ++s) {
    if (s <= 8) {
      snprintf(label, sizeof label, "Source <%d> Char Set", s);
      PutNormal(10 + s, 1, label);
    } else {
      snprintf(label, sizeof label, s == 9 ? "Source <%d>  Char Set" : "Source <%d> Char Set", s);
      PutNormal(2 + s, 40, label);
    }
  }
}

void DrawValues() {
  PagerConfig& c = Config();
  if (!NationalMode()) {
    if (c.AuxiliaryInternationalCharacterSet == kCharSetUS) {
      c.AuxiliaryInternationalCharacterSet = kCharSetSwiss;
    }
    PutNormal(6, 43, NationalSetName(c.AuxiliaryInternationalCharacterSet));
  } else if (c.InternationalCharacterSet == kCharSetUS) {
    for (int16_t& set : c.SourceCharSet) {
      if (set == kSourceSetNational) set = kSourceSetUSEnglish;
    }
  }
  const char* names[4];
  SourceChoices(names);
  for (int s = 0; s < kSourceCount; ++s) {
    const int set = c.SourceCharSet[s] >= 0 && c.SourceCharSet[s] <= 3 ? c.SourceCharSet[s] : 0;
    const int field = kFirstSourceField + s;
    PutNormal(FieldRow(field), FieldCol(field), names[set]);
  }
}

void AuxiliaryChoices(const char** names) {
  for (int k = 0; k < kAuxiliaryCount; ++k) names[k] = NationalSetName(kAuxiliarySets[k]);
}

int EditAuxiliary() {
  PagerConfig& c = Config();
  const char* names[kAuxiliaryCount];
  AuxiliaryChoices(names);
  char text[kCharSetNameWidth + 1];
  strcpy(text, NationalSetName(c.AuxiliaryInternationalCharacterSet));
  int index = 0;
  const int key = PickChoice(6, 43, text, names, kAuxiliaryCount, &index);
  c.AuxiliaryInternationalCharacterSet = kAuxiliarySets[index];
  return key;
}

int EditSource(int field) {
  int16_t& set = Config().SourceCharSet[field - kFirstSourceField];
  const char* names[4];
  SourceChoices(names);
  char text[kCharSetNameWidth + 1];
  strcpy(text, names[set >= 0 && set <= 3 ? set : 0]);
  int index = 0;
  const int key = PickChoice(FieldRow(field), FieldCol(field), text, names, 4, &index);
  set = static_cast<int16_t>(index);
  return key;
}

int NextField(int field) {
  return field >= kLastField ? FirstField() : field + 1;
}
int PreviousField(int field) {
  return field <= FirstField() ? kLastField : field - 1;
}

// ---- The settings as text ----

// The lists of the last description.
const char* gAuxiliaryNames[kAuxiliaryCount];
const char* gSourceNames[4];

int SetAuxiliary(int, const char*, int choice) {
  Config().AuxiliaryInternationalCharacterSet = kAuxiliarySets[choice];
  return 0;
}

}  // namespace

void DescribeSourceCharSetsScreen(ScreenSettingList& list) {
  PagerConfig& c = Config();
  list.breadcrumb = kSourceSetsFrame.breadcrumb;
  const bool shown = ShowDanishNorwegian(true);
  AuxiliaryChoices(gAuxiliaryNames);
  SourceChoices(gSourceNames);
  ScreenSetting& auxiliary =
      AddChoiceSetting(list, "Auxiliary International Character Set", 6, 43, gAuxiliaryNames,
                       kAuxiliaryCount, nullptr, !NationalMode());
  auxiliary.set = SetAuxiliary;
  char name[kSettingNameWidth + 1];
  for (int s = 0; s < kSourceCount; ++s) {
    const int field = kFirstSourceField + s;
    snprintf(name, sizeof name, "Source <%d> Char Set", s + 1);
    AddChoiceSetting(list, name, FieldRow(field), FieldCol(field), gSourceNames, 4,
                     &c.SourceCharSet[s], true);
  }
  ShowDanishNorwegian(shown);
}

void DrawSourceCharSetsScreen() {
  const bool shown = ShowDanishNorwegian(true);
  DrawLabels();
  DrawValues();
  ShowDanishNorwegian(shown);
}

int RunSourceCharSetsScreen() {
  const bool shown = ShowDanishNorwegian(true);
  const FormFields form = {FirstField(), kLastField, nullptr, NextField, PreviousField};
  DrawLabels();
  int field = form.first;
  for (;;) {
    DrawValues();
    const int key = field == kAuxiliaryField ? EditAuxiliary() : EditSource(field);
    if (key == kKeySpace) continue;
    if (AnswerCommonKey(key, "SRCSPEC.HLP")) continue;
    if (EditorLeavingKey(kSourceSetsFrame, key)) {
      ShowDanishNorwegian(shown);
      return key == kKeyF2 ? ProgramFromScreen() : key;
    }
    if (key == kKeyEnd) {
      if (Config().SourceSpecificCharSetsEnabled) field = kLastField;
      continue;
    }
    if (FormMovingKey(key)) {
      FormNavigate(form, key, &field);
      continue;
    }
    InvalidKey();
  }
}

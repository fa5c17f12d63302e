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

namespace {

// Lets the user choose a character set for each source through a form, and offers the same fields
// as settings that can be set from text. One field table, kFields, serves drawing, editing and
// description. The source fields point at the shared gSourceNames, so SourceChoices must fill it
// before they are drawn or described. Each entry point turns ShowDanishNorwegian on first and has
// the former state put back at its end, the interactive run doing so in Leave.
constexpr EditorFrame kSourceSetsFrame = {
    "Main:SrcSpecificCharSets;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF8 | kLeaveF9 | kLeavePgUp |
        kLeavePgDn};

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
// In national mode the auxiliary field is hidden, so the cursor's round starts at field 2 instead
// of 1.
int FirstField() {
  return NationalMode() ? kFirstSourceField : kAuxiliaryField;
}

// The national set the fourth source choice stands for.
int16_t NationalSetInUse() {
  const PagerConfig& c = Config();
  return NationalMode() ? c.InternationalCharacterSet : c.AuxiliaryInternationalCharacterSet;
}

// The four choices of a source.
void SourceChoices(const char** names) {
  // Each name stands at the index of its own constant, because a source field stores the chosen
  // index as its value. names must have room for four entries.
  names[kSourceSetUSEnglish] = SourceSetName(kSourceSetUSEnglish);
  names[kSourceSetRussian] = SourceSetName(kSourceSetRussian);
  names[kSourceSetLatinCyrillic] = SourceSetName(kSourceSetLatinCyrillic);
  names[kSourceSetNational] = NationalSetName(NationalSetInUse());
}

// The source choices of the last drawing or description.
const char* gSourceNames[4];

// Only the addresses of the names and of the configuration value go into the field, so the table
// can be constant while both change at run time.
constexpr FormField Source(int source, const char* label) {
  FormField f;
  // Eight sources stand in each column: source 8 gets row 18, column 23, and source 9 starts again
  // at row 11, column 63.
  f.row = 11 + (source - 1) % 8;
  f.col = source <= 8 ? 23 : 63;
  f.labelCol = source <= 8 ? 1 : 40;
  f.label = label;
  f.choices = gSourceNames;
  f.count = 4;
  f.value = &Shared.config.SourceCharSet[source - 1];
  f.help = "SRCSPEC.HLP";
  return f;
}

bool AuxiliaryShown() {
  return !NationalMode();
}

constexpr FormField Auxiliary() {
  FormField f;
  f.row = 6;
  f.col = 43;
  f.labelCol = 4;
  f.label = "Auxiliary International Character Set";
  // The configuration holds a set's code here, not an index into a list, so this screen draws,
  // edits and describes the field itself.
  f.editor = kFormOwn;
  f.help = "SRCSPEC.HLP";
  f.shown = AuxiliaryShown;
  return f;
}

// The empty entry 0 makes the index equal the field number, so the order must match
// kAuxiliaryField and kFirstSourceField.
constexpr FormField kFields[kLastField + 1] = {
    {},
    Auxiliary(),
    Source(1, "Source <1> Char Set"),
    Source(2, "Source <2> Char Set"),
    Source(3, "Source <3> Char Set"),
    Source(4, "Source <4> Char Set"),
    Source(5, "Source <5> Char Set"),
    Source(6, "Source <6> Char Set"),
    Source(7, "Source <7> Char Set"),
    Source(8, "Source <8> Char Set"),
    Source(9, "Source <9>  Char Set"),
    Source(10, "Source <10> Char Set"),
    Source(11, "Source <11> Char Set"),
    Source(12, "Source <12> Char Set"),
    Source(13, "Source <13> Char Set"),
    Source(14, "Source <14> Char Set"),
    Source(15, "Source <15> Char Set"),
    Source(16, "Source <16> Char Set"),
};

void DrawLabels() {
  DrawEditorFrame(kSourceSetsFrame);
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  DrawFormLabels(kFields);
}

// Drawing can change the configuration: values that the current mode cannot offer are replaced
// before they are shown.
void DrawValues() {
  PagerConfig& c = Config();
  if (!NationalMode()) {
    // The US set is not among kAuxiliarySets, so the first one offered takes its place.
    if (c.AuxiliaryInternationalCharacterSet == kCharSetUS) {
      c.AuxiliaryInternationalCharacterSet = kCharSetSwiss;
    }
    PutNormal(6, 43, NationalSetName(c.AuxiliaryInternationalCharacterSet));
  } else if (c.InternationalCharacterSet == kCharSetUS) {
    // With the US set as the pager's international set there is no national choice to keep, so
    // sources that used it fall back to US English.
    for (int16_t& set : c.SourceCharSet) {
      if (set == kSourceSetNational) set = kSourceSetUSEnglish;
    }
  }
  // This comes after the replacement above, since the fourth name is taken from the set just
  // corrected.
  SourceChoices(gSourceNames);
  DrawFormValues(kFields);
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
  // The index is turned back into a code whatever key ended the pick. names and kAuxiliarySets
  // must therefore share one order: index 2 stores kCharSetFrench.
  c.AuxiliaryInternationalCharacterSet = kAuxiliarySets[index];
  return key;
}

int NextField(int field) {
  return field >= kLastField ? FirstField() : field + 1;
}
// In national mode field 2 wraps to 17; otherwise it goes back to 1, and 1 wraps to 17.
int PreviousField(int field) {
  return field <= FirstField() ? kLastField : field - 1;
}

// ---- The settings as text ----

// The auxiliary sets of the last description.
const char* gAuxiliaryNames[kAuxiliaryCount];

// choice is used as an index unchecked, so the caller must pass 0 to kAuxiliaryCount - 1.
int SetAuxiliary(int, const char*, int choice) {
  Config().AuxiliaryInternationalCharacterSet = kAuxiliarySets[choice];
  return 0;
}

void DescribeAuxiliary(ScreenSettingList& list, int field) {
  const FormField& f = kFields[field];
  // The value pointer stays null because a plain choice would store the index; SetAuxiliary stores
  // the code instead.
  AddChoiceSetting(list, f.label, f.row, f.col, gAuxiliaryNames, kAuxiliaryCount, nullptr,
                   FormFieldShown(f))
      .set = SetAuxiliary;
}

// The screen's Norwegian as it was before, put back when it is left.
bool gShown = false;

int Leave(int*, int key) {
  // The former state returns before programming starts. On F2 the answer of ProgramFromScreen
  // replaces the key.
  ShowDanishNorwegian(gShown);
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

// End goes to the last source while the per-source sets are enabled, and else stays.
int OwnKey(int* field, int* key) {
  if (*key != kKeyEnd) return kFormKeyOn;
  // When the per-source sets are disabled the field stays, yet the key still counts as handled.
  if (Config().SourceSpecificCharSetsEnabled) *field = kLastField;
  return kFormKeyTaken;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = {kAuxiliaryField, kLastField, nullptr, NextField, PreviousField},
    .help = ShowHelp,
    .prepare = [](int*) { DrawValues(); },
    .edit =
        [](int field) {
          return field == kAuxiliaryField ? EditAuxiliary() : EditFormField(kFields[field]);
        },
    .ownKey = OwnKey,
    .leaving = [](int key) { return EditorLeavingKey(kSourceSetsFrame, key); },
    .leave = Leave,
};

}  // namespace

void DescribeSourceCharSetsScreen(ScreenSettingList& list) {
  list.breadcrumb = kSourceSetsFrame.breadcrumb;
  const bool shown = ShowDanishNorwegian(true);
  // The list keeps pointers to these global arrays, so a later drawing or description also changes
  // the texts an earlier list shows.
  AuxiliaryChoices(gAuxiliaryNames);
  SourceChoices(gSourceNames);
  AddFormSettings(list, kFields, DescribeAuxiliary);
  ShowDanishNorwegian(shown);
}

void DrawSourceCharSetsScreen() {
  const bool shown = ShowDanishNorwegian(true);
  DrawLabels();
  DrawValues();
  ShowDanishNorwegian(shown);
}

int RunSourceCharSetsScreen() {
  gShown = ShowDanishNorwegian(true);
  // A copy is needed because kForm is constant and its first field depends on the mode.
  Form form = kForm;
  form.moves.first = FirstField();
  // Only the labels are drawn here; the form's prepare step draws the values.
  DrawLabels();
  return RunForm(form, form.moves.first);
}

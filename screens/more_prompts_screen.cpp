// The More Prompts screen ("Main:MorePrompts;"): the function-menu prompts, each a custom text
// or the pager's built-in text ("<DEFAULT>", toggled with Alt-R where the language has one).
#include <cstdio>
#include <cstring>
#include <span>

#include "help/help.h"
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
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

constexpr EditorFrame kMorePromptsFrame = {
    "Main:MorePrompts;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeaveF9 | kLeavePgUp | kLeavePgDn};

namespace {

constexpr const char* kDefaultMarker = "<DEFAULT>";

// The layout of field f (1..30), what of it depends on the pager: fields 1..15 are the left
// column (rows 6..20), 16..30 the right one.
struct MorePromptLayout {
  const char* label;      // padded as the screen shows it; nullptr: no label
  int legacyPrompt;       // prompt number in the older numbering (-1: none)
  int prompt;             // prompt number in the newer numbering (-1: none)
  int ideographic;        // length with ideographic prompts
  int ideographicFitted;  // ... where each ideographic prompt has its own length
  bool marked;            // the label is highlighted where the pager type marks labels
  bool inLegacySet;       // the field exists with the older numbering
};
constexpr int kFields = 30;
constexpr MorePromptLayout kLayout[kFields + 1] = {
    {nullptr, -1, -1, 0, 0, false, false},
    {"Set Auto On/Off   ", 0, 0, 10, 8, false, true},
    {"Choose Alert      ", 1, 1, 10, 10, false, true},
    {"Audible Alert     ", 2, 2, 10, 10, false, true},
    {"Silent Alert      ", 3, 3, 10, 10, false, true},
    {"Lock Message      ", 4, 4, 10, 8, false, true},
    {"Unlock Message    ", 5, 5, 10, 8, false, true},
    {"Delete Message    ", 6, 6, 10, 12, false, true},
    {"Delete All Msgs   ", 7, 7, 10, 12, false, true},
    {"Set Time & Alarm  ", 13, 13, 10, 10, false, true},  // "Set Time" in the older numbering
    {"Set Alarm         ", 44, 26, 10, 10, true, true},
    {"Turn Pager Off    ", 15, 15, 10, 10, false, true},
    {"Escape            ", 16, 16, 10, 10, false, true},
    {"Duplicate Msg     ", 17, 17, 10, 10, true, true},
    {"Memory Full       ", 46, 28, 10, 8, false, true},
    {"Set Time        ", -1, 29, 10, 10, true, false},
    {"Standard Alert  ", 36, 20, 10, 8, true, true},
    {"Pleasing Alert  ", 37, 21, 10, 10, true, true},
    {"Chirping Alert  ", 38, 22, 10, 10, false, true},
    {"No Msg Alert    ", 39, 23, 10, 10, false, true},
    {"Maildrop Alert On", 11, 11, 10, 10, false, true},
    {"MailDrop Alert Off", 12, 12, 10, 10, false, true},
    {"On              ", 40, 24, 6, 6, false, true},
    {"Off             ", 41, 25, 6, 6, false, true},
    {nullptr, 42, -1, 0, 0, false, false},  // prompts 42 and 43 of the older numbering: no field
    {nullptr, 43, -1, 0, 0, false, false},
    {"Add to Notebook ", 8, 8, 10, 10, false, true},
    {"Print One Msg   ", 9, 9, 10, 8, false, false},
    {"Print All Msg   ", 10, 10, 10, 10, false, false},
    {"Set Msg Alarm   ", 14, 14, 10, 10, false, true},
    {"Notebook        ", 45, 27, 10, 18, false, true},
};
constexpr const char* kSetTimeLegacyLabel = "Set Time          ";

// The fields a Thai pager shows: the others are its ROM's.
constexpr int kThaiFields[] = {7, 8, 11, 13, 22, 23, 30};

PagerConfig& Config() {
  return Shared.config;
}
uint16_t Type() {
  return Shared.identity.PagerType;
}
const PagerModel& Model() {
  return CurrentPagerModel();
}
bool Legacy() {
  return Model().legacyPromptNumbers;
}
bool Latin() {
  return Config().LatinPrompts == 1;
}
bool Thai() {
  return Config().InternationalPrompt == kPromptThai;
}

bool Exists(int field) {
  if (field < 1 || field > kFields || kLayout[field].label == nullptr) return false;
  return !Legacy() || kLayout[field].inLegacySet;
}

bool ShownForThai(int field) {
  for (int f : kThaiFields) {
    if (f == field) return true;
  }
  return false;
}

int PromptOfField(int field) {
  return Legacy() ? kLayout[field].legacyPrompt : kLayout[field].prompt;
}

int FieldRow(int field) {
  return field <= 15 ? field + 5 : field - 10;
}
int FieldCol(int field) {
  const bool right = field >= 16;
  if (Latin() || Model().fittedIdeographicPrompts) return right ? 58 : 19;
  return right ? 63 : 23;
}
int LatinWidth(int field) {
  return PromptMaxLength(Type(), PromptOfField(field));
}
int FieldWidth(int field) {
  if (Latin()) return LatinWidth(field);
  return Model().fittedIdeographicPrompts ? kLayout[field].ideographicFitted
                                          : kLayout[field].ideographic;
}

// The language has a built-in text for the prompt.
bool HasBuiltIn(int prompt) {
  return DefaultAvailability(Type(), Config().InternationalPrompt, prompt) >= 0;
}

// ---- Drawing ----

uint8_t AttrHighlightedLabel() {
  if (Ui.videoMode == kMonochromeMode) return 0x70;
  // A text attribute holds the background in the high four bits and the foreground in the low
  // four: background 1 with highlight 14 gives 0x1E. The masks keep either colour from spilling
  // into the other half.
  return static_cast<uint8_t>((Ui.colors.background & 0x0F) << 4 | (Ui.colors.highlight & 0x0F));
}

bool LabelHighlighted(int field) {
  if (!Latin()) return false;
  switch (Model().morePromptLabels) {
    case kBuiltInLabels:
      return HasBuiltIn(PromptOfField(field));
    case kMarkedLabels:
      return kLayout[field].marked;
    case kPlainLabels:
      break;
  }
  return false;
}

bool Hidden() {
  return false;
}

// The fields of the pager and the language in memory: the labels shifted where the older
// numbering has ideographic prompts, the fields a Thai pager leaves to its ROM labelled only.
std::span<const FormField> Fields() {
  static FormField fields[kFields + 1];
  const bool shifted = Legacy() && !Latin();
  for (int f = 0; f <= kFields; ++f) {
    FormField& r = fields[f];
    r = FormField{};
    if (!Exists(f)) continue;
    r.row = FieldRow(f);
    r.col = FieldCol(f);
    r.labelCol = f <= 15 ? (shifted ? 4 : 2) : (shifted ? 44 : 40);
    r.label = Legacy() && f == 9 ? kSetTimeLegacyLabel : kLayout[f].label;
    r.labelRole = LabelHighlighted(f) ? AttrHighlightedLabel : nullptr;
    r.editor = kFormText;
    r.text = Config().PromptText[PromptOfField(f)].s;
    r.width = FieldWidth(f);
    r.allowed = PromptAllowedCharacters();
    r.upcase = PromptUpcase();
    r.takes = "the characters of the prompt's language, or <DEFAULT>";
    if (Thai() && !ShownForThai(f)) {
      r.shown = Hidden;
      r.off = "";
    }
  }
  return fields;
}

void DrawLabels() {
  DrawEditorFrame(kMorePromptsFrame);
  DrawFormLabels(Fields());
  PutText(1, 41, "Enter characters.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  if (Latin() && Model().defaultToggleHint) {
    PutText(3, 41, "ALT-R to toggle to <DEFAULT>", AttrHint());
  }
}

// A Latin prompt is centred, and one that is the pager's built-in text shows that text.
void DrawValue(int field, const FormField& f) {
  PagerConfig& c = Config();
  const int n = PromptOfField(field);
  if (!Latin()) {
    PutPromptText(f.row, f.col, f.text, f.width);
    return;
  }
  if (c.PromptIsDefault[n]) {
    FixedText<kPromptWidth> builtIn;
    DefaultPromptText(c.InternationalPrompt, static_cast<int16_t>(n), builtIn);
    CenterText(builtIn.s, f.width);
    PutPromptText(f.row, f.col, builtIn.c_str(), f.width);
    return;
  }
  CenterText(f.text, f.width);
  PutPromptText(f.row, f.col, f.text, f.width);
}

void DrawValues() {
  const std::span<const FormField> fields = Fields();
  for (int f = 1; f <= kFields; ++f) {
    if (fields[f].label != nullptr && FormFieldShown(fields[f])) DrawValue(f, fields[f]);
  }
}

// ---- Navigation ----

int NextField(int field) {
  int f = field;
  do {
    f = f + 1 > kFields ? 1 : f + 1;
    if (f == 24) f = 26;
    if (Legacy() && f == 27) f = 29;
    if (Thai()) {
      if (f == 1) f = 7;
      if (f == 9) f = 11;
      if (f == 12) f = 13;
      if (f == 14) f = 22;
      if (f == 26) f = 30;
    }
  } while (Legacy() && f == 15);  // the older numbering has no field 15: the key moves past it
  return f;
}

int PreviousField(int field) {
  int f = field;
  do {
    f = f - 1 < 1 ? kFields : f - 1;
    if (Legacy() && f == 28) f = 26;
    if (f == 25) f = 23;
    if (Thai()) {
      if (f == 29) f = 23;
      if (f == 21) f = 13;
      if (f == 12) f = 11;
      if (f == 10) f = 8;
      if (f == 6) f = 30;
    }
  } while (Legacy() && f == 15);
  return f;
}

// ---- The field ----

// A prompt as the field's editor leaves it: a Latin text centred, the marker of the built-in
// text noted.
void TakeEditedPrompt(int field) {
  PagerConfig& c = Config();
  const int n = PromptOfField(field);
  if (Latin()) CenterText(c.PromptText[n].s, Fields()[field].width);
  c.PromptIsDefault[n] = strstr(c.PromptText[n].c_str(), kDefaultMarker) != nullptr;
}

int EditField(int field) {
  PagerConfig& c = Config();
  const int n = PromptOfField(field);
  FixedText<kPromptWidth>& text = c.PromptText[n];
  const int key = EditFormField(Fields()[field]);
  if (Latin()) {
    if (key == kKeyAltR && Model().defaultToggle && HasBuiltIn(n)) {
      if (c.PromptIsDefault[n]) {
        DefaultPromptText(c.InternationalPrompt, static_cast<int16_t>(n), text);
      } else {
        text.Set(kDefaultMarker);
      }
    }
  }
  TakeEditedPrompt(field);
  return key;
}

// ---- The settings as text ----

// A prompt that is the pager's built-in text shows as that text on the screen; as a setting it
// is the marker the field holds, which keeps it the pager's own.
void ShowPrompt(int field, char* text, int size) {
  const PagerConfig& c = Config();
  const int n = PromptOfField(field);
  if (Latin() && c.PromptIsDefault[n]) {
    snprintf(text, static_cast<size_t>(size), "%s", kDefaultMarker);
    return;
  }
  const FormField& f = Fields()[field];
  const int width = f.width < size ? f.width : size - 1;
  for (int k = 0; k < width; ++k) {
    uint8_t attr = 0;
    text[k] = ReadCell(f.row, f.col + k, &attr);
  }
  text[width] = '\0';
}

int SetPrompt(int field, const char* text, int) {
  char typed[kSettingValueBytes];
  StartPromptTextMode();
  const bool taken =
      TypeText(text, Fields()[field].width, PromptAllowedCharacters(), PromptUpcase(), typed);
  StopPromptTextMode();
  if (!taken) return kSettingNotAllowed;
  Config().PromptText[PromptOfField(field)].Set(typed);
  TakeEditedPrompt(field);
  return 0;
}

}  // namespace

void DescribeMorePromptsScreen(ScreenSettingList& list) {
  list.breadcrumb = kMorePromptsFrame.breadcrumb;
  AddFormSettings(list, Fields(), [](ScreenSettingList& l, int field) {
    const FormField& f = Fields()[field];
    char name[kSettingNameWidth + 1];
    FormSettingName(f, name);
    ScreenSetting& s = AddTextSetting(l, name, f.row, f.col, f.width, FormFieldShown(f), SetPrompt,
                                      field, f.takes);
    s.centred = Latin();
    s.show = ShowPrompt;
  });
}

void DrawMorePromptsScreen() {
  DrawLabels();
  DrawValues();
}

int RunMorePromptsScreen() {
  static constexpr Form kForm = {
      .moves = {1, kFields, nullptr, NextField, PreviousField},
      .help = ShowHelp,
      .prepare =
          [](int*) {
            DrawValues();
            PromptMemoryGauge(true);
            StartPromptTextMode();
          },
      .edit = EditField,
      // Alt-R toggles the built-in text of a Latin prompt; nothing else.
      .ownKey =
          [](int*, int* key) {
            if (*key != kKeyAltR) return kFormKeyOn;
            if (!Latin()) InvalidKey();
            return kFormKeyTaken;
          },
      .leaving = [](int key) { return EditorLeavingKey(kMorePromptsFrame, key); },
      .leave =
          [](int*, int key) {
            if (key != kKeyF9 && PromptMemoryGauge(false) == 0) return kFormKeyTaken;
            return LeavePromptScreenWith(key);
          },
      .topic =
          [](int) { return CurrentPagerModel().sourceCharSets ? "CUSTPMP1.HLP" : "CUSTPMPT.HLP"; },
  };
  Form form = kForm;
  form.moves.first = Thai() ? 7 : 1;
  DrawLabels();
  return RunForm(form, form.moves.first);
}

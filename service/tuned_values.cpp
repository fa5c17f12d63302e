// The hardware tuned values screen.
#include "service/tuned_values.h"

#include <cstring>

#include "help/help.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "ops/pager_record.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr const char* kClockChoices[] = {"0 ", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8",
                                         "-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8"};
constexpr int kClockChoiceCount = 17;

constexpr const char* kTunedBreadcrumb = "Main:Service:AdjustHardwareTuned;";
constexpr int kClockField = 1;
constexpr int kContrastField = 2;
constexpr int kValueCol = 31;
constexpr int kContrastWidth = 3;
constexpr int kContrastLimit = 256;  // the pager keeps the contrast in one byte

bool ContrastShown() {
  return !CurrentPagerModel().lcdControl;  // else the contrast is the Features screen's LCD control
}

constexpr FormField Tuned(int row, const char* label, const char* hint, const char* help) {
  FormField f;
  f.row = row;
  f.col = kValueCol;
  f.labelCol = 2;
  f.label = label;
  f.hint = hint;
  f.help = help;
  return f;
}

constexpr FormField Clock() {
  FormField f =
      Tuned(6, "Clock Second Adjustment", "Use SPACE BAR to select.       ", "CLOCKSECOND.HLP");
  f.choices = kClockChoices;
  f.count = kClockChoiceCount;
  f.value = &Shared.config.ClockSecondAdjustment;
  return f;
}

constexpr FormField Contrast() {
  FormField f =
      Tuned(7, "LCD Contrast Adjustment", "Enter Decimal value: 0-255   ", "LCDCONTRAST.HLP");
  f.editor = kFormText;
  f.text = Shared.config.LcdContrastAdjustment.s;
  f.width = kContrastWidth;
  f.allowed = "0123456789";
  f.shown = ContrastShown;
  return f;
}

constexpr FormField kFields[] = {{}, Clock(), Contrast()};

// The contrast number fits the pager's byte (or the pager has no contrast to tune).
bool ContrastFits() {
  return !ContrastShown() ||
         DecimalValue(Shared.config.LcdContrastAdjustment.c_str()) < kContrastLimit;
}

// The field's editor; returns the key that ended it.
int EditField(int field) {
  const int key = EditFormField(kFields[field]);
  Shared.config.LcdContrastAdjustment.Terminate();
  return key;
}

// Programs the pager with the configuration, as F2 does on the configuration screens.
void ProgramTunedValues() {
  if (Shared.identity.SequentialMode) {
    ProgramSequentialStep();
  } else {
    Recording.operation = "tuned-values";
    RunPagerOperation(kOperationProgram);
    Recording.operation.clear();
  }
}

int SetContrast(int, const char* text, int) {
  FixedText<kContrastWidth>& contrast = Shared.config.LcdContrastAdjustment;
  char typed[kContrastWidth + 1];
  if (!TypeText(text, kContrastWidth, "0123456789", true, typed)) return kSettingNotAllowed;
  const FixedText<kContrastWidth> before = contrast;
  contrast.Set(typed);
  if (ContrastFits()) return 0;
  contrast = before;
  return kSettingNotAllowed;
}

// Space and F2 refuse a number the pager's byte cannot hold: it would be cut short. F2
// programs the pager once the technician confirmed the warning.
int OwnKey(int*, int* key) {
  if (*key == kKeySpace) {
    if (!ContrastFits()) InvalidKey();
    return kFormKeyTaken;
  }
  if (*key != kKeyF2) return kFormKeyOn;
  if (!ContrastFits()) {
    InvalidKey();
    return kFormKeyTaken;
  }
  if (ShowMessage(kMsgTunedValuesWarning) != kKeyF2) return kFormKeyTaken;
  ProgramTunedValues();
  return *key;
}

// The values when the screen started, put back on ABORT.
int16_t gClockBefore = 0;
FixedText<kContrastWidth> gContrastBefore;

int Abort(int*, int key) {
  Shared.config.ClockSecondAdjustment = gClockBefore;
  Shared.config.LcdContrastAdjustment = gContrastBefore;
  return key;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = {kClockField, kContrastField, [](int f) { return FormFieldAvailable(kFields[f]); }},
    .help = ShowHelp,
    .prepare = [](int* field) { ShowHint(kFields[*field].hint); },
    .edit = EditField,
    .ownKey = OwnKey,
    .leave = Abort,
};

}  // namespace

void DrawHardwareTunedScreen() {
  DrawHardwareTunedLabels();
  DrawFormValues(kFields);
}

void DescribeHardwareTunedScreen(ScreenSettingList& list) {
  list.breadcrumb = kTunedBreadcrumb;
  AddFormSettings(list, kFields, [](ScreenSettingList& l, int field) {
    const FormField& f = kFields[field];
    AddTextSetting(l, f.label, f.row, f.col, f.width, FormFieldShown(f), SetContrast, 0,
                   "a number from 0 to 255");
  });
}

void DrawHardwareTunedLabels() {
  DrawMainFrame();
  PutText(4, 1, kTunedBreadcrumb, AttrBreadcrumb());
  PutText(23, 10, "PGM", AttrTitle());
  PutText(24, 10, "PAGER", AttrTitle());
  PutText(24, 74, "ABORT", AttrTitle());
  DrawFormLabels(kFields);
}

void HardwareTunedValuesScreen() {
  gClockBefore = Shared.config.ClockSecondAdjustment;
  gContrastBefore = Shared.config.LcdContrastAdjustment;
  DrawFormValues(kFields);
  RunForm(kForm, kClockField);
}

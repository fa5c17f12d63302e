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

bool FieldApplies(int field) {
  return field == kClockField || ContrastShown();
}

constexpr FormFields kForm = {kClockField, kContrastField, FieldApplies};

// The contrast number fits the pager's byte (or the pager has no contrast to tune).
bool ContrastFits() {
  return !ContrastShown() ||
         DecimalValue(Shared.config.LcdContrastAdjustment.c_str()) < kContrastLimit;
}

int ClockIndex() {
  const int index = Shared.config.ClockSecondAdjustment;
  return index >= 0 && index < kClockChoiceCount ? index : 0;
}

void ShowContrast() {
  char text[kContrastWidth + 1];
  strcpy(text, Shared.config.LcdContrastAdjustment.c_str());
  PadRight(text, kContrastWidth);
  PutText(7, kValueCol, text, AttrNormal());
}

// The field's editor; returns the key that ended it.
int EditField(int field, char* clockText) {
  PagerConfig& c = Shared.config;
  if (field == kClockField) {
    ShowHint("Use SPACE BAR to select.       ");
    int index = ClockIndex();
    const int key = PickChoice(6, kValueCol, clockText, kClockChoices, kClockChoiceCount, &index);
    c.ClockSecondAdjustment = static_cast<int16_t>(index);
    return key;
  }
  ShowHint("Enter Decimal value: 0-255   ");
  const int key = EditText(7, kValueCol, c.LcdContrastAdjustment.s, "0123456789", kContrastWidth,
                           true, true, true);
  c.LcdContrastAdjustment.Terminate();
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

void DrawTunedValues() {
  PutText(6, kValueCol, kClockChoices[ClockIndex()], AttrNormal());
  if (ContrastShown()) ShowContrast();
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

}  // namespace

void DrawHardwareTunedScreen() {
  DrawHardwareTunedLabels();
  DrawTunedValues();
}

void DescribeHardwareTunedScreen(ScreenSettingList& list) {
  list.breadcrumb = kTunedBreadcrumb;
  AddChoiceSetting(list, "Clock Second Adjustment", 6, kValueCol, kClockChoices, kClockChoiceCount,
                   &Shared.config.ClockSecondAdjustment, true);
  AddTextSetting(list, "LCD Contrast Adjustment", 7, kValueCol, kContrastWidth, ContrastShown(),
                 SetContrast, 0, "a number from 0 to 255");
}

void DrawHardwareTunedLabels() {
  DrawMainFrame();
  PutText(4, 1, kTunedBreadcrumb, AttrBreadcrumb());
  PutText(23, 10, "PGM", AttrTitle());
  PutText(24, 10, "PAGER", AttrTitle());
  PutText(24, 74, "ABORT", AttrTitle());
  PutText(6, 2, "Clock Second Adjustment", AttrNormal());
  if (ContrastShown()) PutText(7, 2, "LCD Contrast Adjustment", AttrNormal());
}

void HardwareTunedValuesScreen() {
  PagerConfig& c = Shared.config;
  const int16_t clockBefore = c.ClockSecondAdjustment;
  const FixedText<3> contrastBefore = c.LcdContrastAdjustment;
  char clockText[3];
  strcpy(clockText, kClockChoices[ClockIndex()]);
  DrawTunedValues();
  int field = kClockField;
  for (;;) {
    const int key = EditField(field, clockText);
    if (key == kKeySpace) {
      if (!ContrastFits()) InvalidKey();
      continue;
    }
    if (key == kKeyF2) {
      // A number the pager's byte cannot hold is refused as on Space: it would be cut short.
      if (!ContrastFits()) {
        InvalidKey();
        continue;
      }
      if (ShowMessage(kMsgTunedValuesWarning) != kKeyF2) continue;
      ProgramTunedValues();
      return;
    }
    switch (FormNavigate(kForm, key, &field)) {
      case kFormHelp:
        ShowHelp(field == kClockField ? "CLOCKSECOND.HLP" : "LCDCONTRAST.HLP");
        break;
      case kFormLeave:  // ABORT: both values as they were
        c.ClockSecondAdjustment = clockBefore;
        c.LcdContrastAdjustment = contrastBefore;
        return;
      default:
        break;
    }
  }
}

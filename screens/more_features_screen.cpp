// The More Features screen ("Main:MoreFeatures;"): the battery gauge and its levels, the
// periodic low-battery check, printing, the memory-full prompt and receiving while off. The
// rules of the values are in model/feature_rules.h.
#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/pager_config.h"
#include "screens/choice_field.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/screen_settings.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

constexpr EditorFrame kMoreFeaturesFrame = {
    "Main:MoreFeatures;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionFeaturesRight | kCaptionDefaultsRight,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeavePgUp | kLeavePgDn};

namespace {

constexpr const char* kLevels[] = {"0.90v", "0.95v", "1.00v", "1.05v", "1.09v", "1.14v",
                                   "1.19v", "1.24v", "1.29v", "1.34v", "1.39v", "1.43v",
                                   "1.48v", "1.53v", "1.58v", "1.63v"};
constexpr const char* kBatteryChecks[] = {
    "None  ", "1 hr  ", "2 hrs ", "3 hrs ", "4 hrs ", "5 hrs ", "6 hrs ", "7 hrs ",
    "8 hrs ", "9 hrs ", "10 hrs", "11 hrs", "12 hrs", "13 hrs", "14 hrs", "15 hrs"};

constexpr int kFirstField = 1;
constexpr int kLastField = 8;
constexpr int kGaugeField = 1;
constexpr int kMemoryFullField = 7;
constexpr int kReceiveWhileOffField = 8;

struct MoreField {
  int16_t PagerConfig::*value;
  const char* const* list;
  int count;
  const char* label;
  const char* help;
};

constexpr MoreField kFields[kLastField + 1] = {
    {nullptr, nullptr, 0, nullptr, nullptr},
    {&PagerConfig::EnableBatteryGauge, kNoYes, 2, "Enable Battery Gauge", "BATTGAUGE.HLP"},
    {&PagerConfig::BatteryGaugeLevelHigh, kLevels, 16, "Battery Gauge Level - High",
     "BATTLEVEL.HLP"},
    {&PagerConfig::BatteryGaugeLevelMed, kLevels, 16, "Battery Gauge Level - Med", "BATTLEVEL.HLP"},
    {&PagerConfig::BatteryGaugeLevelLow, kLevels, 16, "Battery Gauge Level - Low", "BATTLEVEL.HLP"},
    {&PagerConfig::PeriodicLowBatteryCheck, kBatteryChecks, 16, "Periodic Low Battery Check",
     "CHECKBATT.HLP"},
    {&PagerConfig::PrintEnabled, kNoYes, 2, "Print Enabled", "PRINTENA.HLP"},
    {&PagerConfig::ShowMemoryFullPrompt, kNoYes, 2, "Show Memory Full Prompt", "SHOMEMFUL.HLP"},
    {&PagerConfig::ReceiveMessagesWhileOff, kNoYes, 2, "Receive Messages While Off", "SEMIOFF.HLP"},
};

int Row(int field) {
  return field + 5;
}
constexpr int kValueCol = 32;

PagerConfig& Config() {
  return Shared.config;
}

// The label and value of the field are on the screen.
bool FieldShown(int field) {
  if (field == kMemoryFullField) return HasPersonalCode();
  if (field == kReceiveWhileOffField) return ReceiveWhileOffShown();
  return true;
}

// The field can be edited at the moment.
bool FieldApplies(int field) {
  switch (field) {
    case 2:
    case 3:
    case 4:
      return Config().EnableBatteryGauge != 0;
    case kMemoryFullField:
      return MemoryFullPromptApplies();
    case kReceiveWhileOffField:
      return ReceiveWhileOffShown();
    default:
      return true;
  }
}

constexpr FormFields kForm = {kFirstField, kLastField, FieldApplies};

void DrawLabels() {
  DrawEditorFrame(kMoreFeaturesFrame);
  for (int f = kFirstField; f <= kLastField; ++f) {
    if (FieldShown(f)) PutText(Row(f), 4, kFields[f].label, AttrNormal());
  }
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

void DrawValues() {
  PagerConfig& c = Config();
  // Receiving while off keeps the messages in memory: without memory retention it is off.
  if (ReceiveWhileOffShown() && !c.MemoryRetention) c.ReceiveMessagesWhileOff = 0;
  for (int f = kFirstField; f <= kLastField; ++f) {
    const MoreField& m = kFields[f];
    if (FieldShown(f)) PutChoice(Row(f), kValueCol, m.list, m.count, c.*m.value);
  }
}

int EditField(int field) {
  PagerConfig& c = Config();
  const MoreField& m = kFields[field];
  // Receiving while off is offered only with memory retention; otherwise "No " alone.
  const int count = field == kReceiveWhileOffField && !c.MemoryRetention ? 1 : m.count;
  return EditChoice(Row(field), kValueCol, m.list, count, &(c.*m.value));
}

// The More Features check; its message shown. True when the screen may be left.
bool MoreFeaturesChecked() {
  const int code = CheckMoreFeatures();
  if (code == 0) return true;
  ShowMessage(code);
  return false;
}

}  // namespace

void DescribeMoreFeaturesScreen(ScreenSettingList& list) {
  list.breadcrumb = kMoreFeaturesFrame.breadcrumb;
  for (int f = kFirstField; f <= kLastField; ++f) {
    const MoreField& m = kFields[f];
    AddChoiceSetting(list, m.label, Row(f), kValueCol, m.list, m.count, &(Config().*m.value),
                     FieldShown(f));
  }
}

void DrawMoreFeaturesScreen() {
  DrawLabels();
  DrawValues();
}

int RunMoreFeaturesScreen() {
  DrawMoreFeaturesScreen();
  MoreFeaturesChecked();
  int field = kGaugeField;
  for (;;) {
    DrawValues();
    const int key = EditField(field);
    if (key == kKeySpace) {
      if (field == kReceiveWhileOffField && !Config().MemoryRetention) {
        FlashAlert(4, 41, "Enable Memory Retention Option", 50);
      }
      continue;
    }
    if (key == kKeyF9) return key;
    if (AnswerCommonKey(key, kFields[field].help)) continue;
    if (EditorLeavingKey(kMoreFeaturesFrame, key)) {
      if (!MoreFeaturesChecked()) continue;
      return key == kKeyF2 ? ProgramFromScreen() : key;
    }
    if (!FormMovingKey(key)) {
      InvalidKey();
      continue;
    }
    FormNavigate(kForm, key, &field);
  }
}

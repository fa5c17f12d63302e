// The More Features screen ("Main:MoreFeatures;"): the battery gauge and its levels, the
// periodic low-battery check, printing, the memory-full prompt and receiving while off. The
// rules of the values are in model/feature_rules.h.
#include "help/help.h"
#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/pager_config.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// Edits the battery, printing and reception settings held in Shared.config. One table, kFields,
// ties each row to its config member, help topic and conditions, and it drives the labels, the
// values, the editing and the exported setting list. The fields point straight into the config
// with no working copy here, so Leave has nothing to store and only decides whether
// CheckMoreFeatures lets the form end. Memory retention has no field here, yet DrawValues,
// EditField and OwnKey all apply its rule to receiving while off.
constexpr EditorFrame kMoreFeaturesFrame = {
    "Main:MoreFeatures;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionFeaturesRight | kCaptionDefaultsRight,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeavePgUp | kLeavePgDn};

// The config holds the position in this list, not the voltage, so the order must stay: 4 means
// 1.09v. The steps are uneven (1.05 to 1.09, then 1.14), so a voltage can't be computed from its
// position.
constexpr const char* kLevels[] = {"0.90v", "0.95v", "1.00v", "1.05v", "1.09v", "1.14v",
                                   "1.19v", "1.24v", "1.29v", "1.34v", "1.39v", "1.43v",
                                   "1.48v", "1.53v", "1.58v", "1.63v"};
constexpr const char* kBatteryChecks[] = {
    "None  ", "1 hr  ", "2 hrs ", "3 hrs ", "4 hrs ", "5 hrs ", "6 hrs ", "7 hrs ",
    "8 hrs ", "9 hrs ", "10 hrs", "11 hrs", "12 hrs", "13 hrs", "14 hrs", "15 hrs"};

// Field numbers are positions in kFields, whose entry 0 is a placeholder. A field added before the
// last one shifts kReceiveWhileOffField along with kLastField; otherwise the memory retention rule
// would act on the wrong row.
constexpr int kGaugeField = 1;
constexpr int kLastField = 8;
constexpr int kReceiveWhileOffField = 8;
constexpr int kValueCol = 32;

PagerConfig& Config() {
  return Shared.config;
}

bool GaugeOn() {
  return Config().EnableBatteryGauge != 0;
}

// Fields 1..8 on rows 6..13.
constexpr PagerConfig& c = Shared.config;
constexpr FormField kFields[kLastField + 1] = {
    {},
    FormChoice(6, kValueCol, 4, "Enable Battery Gauge", kNoYes, &c.EnableBatteryGauge,
               "BATTGAUGE.HLP"),
    FormChoice(7, kValueCol, 4, "Battery Gauge Level - High", kLevels, &c.BatteryGaugeLevelHigh,
               "BATTLEVEL.HLP", nullptr, GaugeOn),
    FormChoice(8, kValueCol, 4, "Battery Gauge Level - Med", kLevels, &c.BatteryGaugeLevelMed,
               "BATTLEVEL.HLP", nullptr, GaugeOn),
    FormChoice(9, kValueCol, 4, "Battery Gauge Level - Low", kLevels, &c.BatteryGaugeLevelLow,
               "BATTLEVEL.HLP", nullptr, GaugeOn),
    FormChoice(10, kValueCol, 4, "Periodic Low Battery Check", kBatteryChecks,
               &c.PeriodicLowBatteryCheck, "CHECKBATT.HLP"),
    FormChoice(11, kValueCol, 4, "Print Enabled", kNoYes, &c.PrintEnabled, "PRINTENA.HLP"),
    FormChoice(12, kValueCol, 4, "Show Memory Full Prompt", kNoYes, &c.ShowMemoryFullPrompt,
               "SHOMEMFUL.HLP", HasPersonalCode, MemoryFullPromptApplies),
    FormChoice(13, kValueCol, 4, "Receive Messages While Off", kNoYes, &c.ReceiveMessagesWhileOff,
               "SEMIOFF.HLP", ReceiveWhileOffShown),
};

void DrawLabels() {
  DrawEditorFrame(kMoreFeaturesFrame);
  DrawFormLabels(kFields);
  PutText(1, 41, "Use SPACE BAR to select.", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

// Changes the config as well as drawing it, and the correction must come first so that the screen
// shows the corrected value. While the field is not shown, its value is left as it is.
void DrawValues() {
  PagerConfig& config = Config();
  // Receiving while off keeps the messages in memory: without memory retention it is off.
  if (ReceiveWhileOffShown() && !config.MemoryRetention) config.ReceiveMessagesWhileOff = 0;
  DrawFormValues(kFields);
}

// Receiving while off is offered only with memory retention; otherwise "No " alone.
int EditField(int field) {
  // The table is constant, so the limit goes on a copy: with a count of 1 only entry 0 of kNoYes
  // can be chosen.
  FormField f = kFields[field];
  if (field == kReceiveWhileOffField && !Config().MemoryRetention) f.count = 1;
  return EditFormField(f);
}

// The More Features check; its message shown. True when the screen may be left.
bool MoreFeaturesChecked() {
  const int code = CheckMoreFeatures();
  if (code == 0) return true;
  ShowMessage(code);
  return false;
}

int OwnKey(int* field, int* key) {
  if (*key == kKeySpace) {
    // With a single choice Space can't change anything here, so the alert names the option that is
    // needed first.
    if (*field == kReceiveWhileOffField && !Config().MemoryRetention) {
      FlashAlert(4, 41, "Enable Memory Retention Option", 50);
    }
    return kFormKeyTaken;
  }
  return *key == kKeyF9 ? *key : kFormKeyOn;
}

// The check comes before F2 is acted on, so refused values don't reach programming from here;
// kFormKeyTaken keeps the screen open.
int Leave(int*, int key) {
  if (!MoreFeaturesChecked()) return kFormKeyTaken;
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = {kGaugeField, kLastField, [](int f) { return FormFieldAvailable(kFields[f]); }},
    .help = ShowHelp,
    .prepare = [](int*) { DrawValues(); },
    .edit = EditField,
    .ownKey = OwnKey,
    .leaving = [](int key) { return EditorLeavingKey(kMoreFeaturesFrame, key); },
    .leave = Leave,
};

}  // namespace

void DescribeMoreFeaturesScreen(ScreenSettingList& list) {
  list.breadcrumb = kMoreFeaturesFrame.breadcrumb;
  AddFormSettings(list, kFields);
}

void DrawMoreFeaturesScreen() {
  DrawLabels();
  DrawValues();
}

int RunMoreFeaturesScreen() {
  DrawMoreFeaturesScreen();
  // The result is ignored on purpose: on entry a failed check only shows its message, and the
  // screen still opens so that the values can be corrected.
  MoreFeaturesChecked();
  return RunForm(kForm, kGaugeField);
}

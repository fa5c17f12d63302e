// The Password/OTA screen: the pager's download security and its password, over-the-air
// programming and its passwords, and the receiver's data inversion. The passwords are the
// pager's own configuration values, shown and typed in plain text so that the technician can
// record them; they go into the image scrambled.
#include <cstdio>

#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "screens/choice_field.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

constexpr EditorFrame kPasswordFrame = {
    "Main:Password/OTA;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
        kLeavePgUp | kLeavePgDn};

namespace {

constexpr const char* kSecurityLevels[] = {"None    ", "Maximum "};
constexpr int kPasswordWidth = 10;
constexpr const char* kChoiceHint = "Use SPACE BAR to select.";
constexpr const char* kPasswordHint = "Enter password.         ";
constexpr int kValueCol = 30;
constexpr int kLabelCol = 4;

enum PasswordField {
  kSecurityField = 1,
  kDownloadPasswordField = 2,
  kOtaField = 3,
  kSilentOtaField = 4,
  kPersonalOtaField = 5,
  kGroupOtaField = 6,
  kInversionField = 7,
};

struct PasswordFieldRow {
  int row;
  const char* help;
};
constexpr PasswordFieldRow kFields[] = {
    {0, nullptr},         {8, "SECURITY.HLP"}, {9, "DNLDPSWD.HLP"},      {11, "RFPROG.HLP"},
    {12, "RFSILENT.HLP"}, {13, "OTAPSWD.HLP"}, {14, "OTAGROUPPSWD.HLP"}, {16, "INVERSON.HLP"},
};

PagerConfig& Config() {
  return Shared.config;
}
bool GroupOtaShown() {
  return CurrentPagerModel().groupOtaPassword;
}
bool OtaOn() {
  return Config().OtaProgramming != 0;
}
bool SecurityMaximum() {
  return Config().DownloadSecurityLevel != 0;
}
bool PasswordField(int field) {
  return field == kDownloadPasswordField || field == kPersonalOtaField || field == kGroupOtaField;
}

FixedText<kPasswordWidth>& PasswordOf(int field) {
  PagerConfig& c = Config();
  if (field == kDownloadPasswordField) return c.DownloadPassword;
  return field == kPersonalOtaField ? c.PersonalOtaPassword : c.GroupOtaPassword;
}

// Over-the-air programming is off without a code that could take it.
void OtaOff() {
  Config().OtaProgramming = 0;
  Config().SilentOtaProgramming = 0;
}

// ---- Navigation ----

int Next(int field) {
  const int to = field == kInversionField ? kSecurityField : field + 1;
  switch (to) {
    case kOtaField:
      if (!HasAlphaOrIdeoFunction()) {
        OtaOff();
        return kInversionField;
      }
      return to;
    case kSilentOtaField:
      if (!OtaOn()) {
        Config().SilentOtaProgramming = 0;
        return kInversionField;
      }
      return Config().DisableAllAlerts != 0 ? kPersonalOtaField : to;
    case kPersonalOtaField:
      return OtaOn() ? to : kInversionField;
    case kGroupOtaField:
      return OtaOn() && GroupOtaShown() ? to : kInversionField;
    default:
      return to;
  }
}

// Entering an OTA field backwards without a code that could take over-the-air programming
// goes back to the download security.
int BackOverOta(int to) {
  if (!HasAlphaOrIdeoFunction()) {
    OtaOff();
    return SecurityMaximum() ? kDownloadPasswordField : kSecurityField;
  }
  return OtaOn() ? to : kOtaField;
}

int Previous(int field) {
  const int to = field == kSecurityField ? kInversionField : field - 1;
  switch (to) {
    case kGroupOtaField:
      if (!OtaOn()) return kOtaField;
      return GroupOtaShown() ? to : kPersonalOtaField;
    case kPersonalOtaField:
      return BackOverOta(to);
    case kSilentOtaField:
      return Config().DisableAllAlerts != 0 ? kOtaField : BackOverOta(to);
    default:
      return to;
  }
}

// Home goes to the download security level, End to the data inversion.
constexpr FormFields kForm = {kSecurityField, kInversionField, nullptr, Next, Previous};

// ---- Drawing ----

const char* Label(int field) {
  switch (field) {
    case kSecurityField:
      return "Download Security Level";
    case kDownloadPasswordField:
      return "Download Password";
    case kOtaField:
      return "OTA Programming";
    case kSilentOtaField:
      return "Silent OTA Programming";
    case kPersonalOtaField:
      return GroupOtaShown() ? "Personal OTA Password" : "OTA Programming Password";
    case kGroupOtaField:
      return "Group OTA Password";
    default:
      return "Data Inversion";
  }
}

bool FieldShown(int field) {
  return field != kGroupOtaField || GroupOtaShown();
}

void DrawLabels() {
  DrawEditorFrame(kPasswordFrame);
  for (int f = kSecurityField; f <= kInversionField; ++f) {
    if (FieldShown(f)) PutNormal(kFields[f].row, kLabelCol, Label(f));
  }
}

void PutPassword(int field) {
  char shown[kPasswordWidth + 1];
  snprintf(shown, sizeof shown, "%-10s", PasswordOf(field).c_str());
  PutNormal(kFields[field].row, kValueCol, shown);
}

void DrawValues() {
  const PagerConfig& c = Config();
  PutNormal(8, kValueCol, ChoiceAt(kSecurityLevels, 2, c.DownloadSecurityLevel));
  PutPassword(kDownloadPasswordField);
  PutNormal(11, kValueCol, ChoiceAt(kNoYes, 2, c.OtaProgramming));
  PutNormal(12, kValueCol, ChoiceAt(kNoYes, 2, c.SilentOtaProgramming));
  PutPassword(kPersonalOtaField);
  if (GroupOtaShown()) PutPassword(kGroupOtaField);
  PutNormal(16, kValueCol, ChoiceAt(kNoYes, 2, c.DataInversion));
}

// ---- The "Please record your password." box ----

void RecordPasswordBox() {
  constexpr int kTop = 11, kLeft = 22, kBottom = 15, kRight = 58;
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  const uint8_t attr = AttrAlarmBox();
  DrawBox(kTop, kLeft, kBottom, kRight, attr);
  PutText(12, 27, "Please record your password.", attr);
  PutText(14, 28, "Press any key to continue", attr);
  GetKey();
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
}

// ---- Editing ----

int EditField(int field) {
  PagerConfig& c = Config();
  const int row = kFields[field].row;
  switch (field) {
    case kSecurityField:
      return PickChoiceIndex(row, kValueCol, kSecurityLevels, 2, &c.DownloadSecurityLevel);
    case kOtaField:
      return PickChoiceIndex(row, kValueCol, kNoYes, 2, &c.OtaProgramming);
    case kSilentOtaField:
      return PickChoiceIndex(row, kValueCol, kNoYes, 2, &c.SilentOtaProgramming);
    case kInversionField:
      return PickChoiceIndex(row, kValueCol, kNoYes, 2, &c.DataInversion);
    default: {
      const int key = EditText(row, kValueCol, PasswordOf(field).s, kPasswordCharacters,
                               kPasswordWidth, true, true, true);
      if (field == kDownloadPasswordField) DownloadPasswordEdited = 1;
      return key;
    }
  }
}

int Leave(int key) {
  if (SecurityMaximum()) RecordPasswordBox();
  ApplyOtaRule();
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

// ---- The settings as text ----

int SetPassword(int field, const char* text, int) {
  char typed[kPasswordWidth + 1];
  if (!TypeText(text, kPasswordWidth, kPasswordCharacters, true, typed)) {
    return kSettingNotAllowed;
  }
  PasswordOf(field).Set(typed);
  return 0;
}

}  // namespace

void DescribePasswordOtaScreen(ScreenSettingList& list) {
  PagerConfig& c = Config();
  list.breadcrumb = kPasswordFrame.breadcrumb;
  int16_t* choices[] = {nullptr,           &c.DownloadSecurityLevel, nullptr,
                        &c.OtaProgramming, &c.SilentOtaProgramming,  nullptr,
                        nullptr,           &c.DataInversion};
  for (int f = kSecurityField; f <= kInversionField; ++f) {
    const int row = kFields[f].row;
    if (PasswordField(f)) {
      AddTextSetting(list, Label(f), row, kValueCol, kPasswordWidth, FieldShown(f), SetPassword, f,
                     "up to 10 letters, digits and blanks")
          .secret = true;
    } else {
      AddChoiceSetting(list, Label(f), row, kValueCol,
                       f == kSecurityField ? kSecurityLevels : kNoYes, 2, choices[f], true);
    }
  }
}

void DrawPasswordOtaScreen() {
  DrawLabels();
  DrawValues();
}

int RunPasswordOtaScreen() {
  DownloadPasswordEdited = 0;
  DrawLabels();
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  int field = kSecurityField;
  for (;;) {
    DrawValues();
    ShowHint(PasswordField(field) ? kPasswordHint : kChoiceHint);
    const int key = EditField(field);
    if (key == kKeySpace) continue;
    if (AnswerCommonKey(key, kFields[field].help)) continue;
    if (EditorLeavingKey(kPasswordFrame, key)) return Leave(key);
    if (!FormMovingKey(key)) {
      InvalidKey();
      continue;
    }
    const int from = field;
    FormNavigate(kForm, key, &field);
    if (from == kSecurityField && key != kKeyHome && SecurityMaximum()) RecordPasswordBox();
  }
}

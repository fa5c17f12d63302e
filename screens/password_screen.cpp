// The Password/OTA screen: the pager's download security and its password, over-the-air
// programming and its passwords, and the receiver's data inversion. The passwords are the
// pager's own configuration values, shown and typed in plain text so that the technician can
// record them; they go into the image scrambled.
#include <cstdio>

#include "help/help.h"
#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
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

namespace {

// Edits the download and over-the-air passwords and the choices that go with them, directly in
// Shared.config. Next and Previous decide which field can be reached from the pager model, the
// codes and the current choices, and they may switch over-the-air programming off on the way, so
// moving the cursor can change the config. Move wraps that navigation to add the reminder to
// record the password, and Leave repeats the reminder before applying the OTA rule.
// RunPasswordOtaScreen clears DownloadPasswordEdited, and EditField sets it again.
constexpr EditorFrame kPasswordFrame = {
    "Main:Password/OTA;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF7WithSourceSets | kLeaveF8 | kLeaveF9 |
        kLeavePgUp | kLeavePgDn};

// Position 0 is no security and 1 is maximum, which is why SecurityMaximum only tests for a value
// other than 0. The padding to equal length lets one text fully cover the other.
constexpr const char* kSecurityLevels[] = {"None    ", "Maximum "};
constexpr int kPasswordWidth = 10;
// Both hints are 24 characters long, so either one overwrites the other completely when the cursor
// changes between a choice and a password.
constexpr const char* kChoiceHint = "Use SPACE BAR to select.";
constexpr const char* kPasswordHint = "Enter password.         ";
constexpr int kValueCol = 30;
constexpr int kLabelCol = 4;

// The values are positions in kFields and follow the screen from top to bottom. Next and Previous
// add or subtract 1, so the numbers must stay consecutive and in table order.
enum PasswordField {
  kSecurityField = 1,
  kDownloadPasswordField = 2,
  kOtaField = 3,
  kSilentOtaField = 4,
  kPersonalOtaField = 5,
  kGroupOtaField = 6,
  kInversionField = 7,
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

// Meant for the three password fields only: any other number falls through to the group password.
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
  // Takes the following field, wrapping from 7 to 1, then skips what does not apply. With OTA
  // programming off, moving on from field 3 gives 4, which clears the silent option and lands on
  // 7.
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
      // With all alerts disabled the silent option is passed over, but its stored value is not
      // touched.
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
  // With OTA programming off its dependent fields are closed, so the cursor stops at the field
  // that can switch it on.
  return OtaOn() ? to : kOtaField;
}

int Previous(int field) {
  const int to = field == kSecurityField ? kInversionField : field - 1;
  switch (to) {
    // Reached from the data inversion. With OTA programming on, a model without a group password
    // goes from 7 straight to 5.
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
constexpr FormFields kMoves = {kSecurityField, kInversionField, nullptr, Next, Previous};

// ---- The fields ----

const char* PersonalOtaLabel() {
  // The password is called personal only where a group password exists to tell it from.
  return GroupOtaShown() ? "Personal OTA Password" : "OTA Programming Password";
}

constexpr FormField Line(int row, const char* label, const char* help) {
  FormField f;
  f.row = row;
  f.col = kValueCol;
  f.labelCol = kLabelCol;
  f.label = label;
  f.hint = kChoiceHint;
  f.help = help;
  return f;
}
// N comes from the array itself, so the count can't disagree with the list of choices.
template <int N>
constexpr FormField Choice(int row, const char* label, const char* const (&choices)[N],
                           int16_t* value, const char* help) {
  FormField f = Line(row, label, help);
  f.choices = choices;
  f.count = N;
  f.value = value;
  return f;
}
// The field keeps a pointer to the config's own text, so that text must outlive the table. A label
// that depends on the model is passed as labelNow, with label null.
constexpr FormField Password(int row, const char* label, FixedText<kPasswordWidth>& text,
                             const char* help, bool (*shown)() = nullptr,
                             const char* (*labelNow)() = nullptr) {
  FormField f = Line(row, label, help);
  f.editor = kFormText;
  f.text = text.s;
  f.width = kPasswordWidth;
  f.allowed = kPasswordCharacters;
  f.hint = kPasswordHint;
  f.shown = shown;
  f.labelNow = labelNow;
  return f;
}

constexpr PagerConfig& c = Shared.config;
// The entries must stay in the order of PasswordField, after the empty entry 0, because the
// navigation, EditField and PasswordOf go by those numbers.
constexpr FormField kFields[] = {
    {},
    Choice(8, "Download Security Level", kSecurityLevels, &c.DownloadSecurityLevel, "SECURITY.HLP"),
    Password(9, "Download Password", c.DownloadPassword, "DNLDPSWD.HLP"),
    Choice(11, "OTA Programming", kNoYes, &c.OtaProgramming, "RFPROG.HLP"),
    Choice(12, "Silent OTA Programming", kNoYes, &c.SilentOtaProgramming, "RFSILENT.HLP"),
    Password(13, nullptr, c.PersonalOtaPassword, "OTAPSWD.HLP", nullptr, PersonalOtaLabel),
    Password(14, "Group OTA Password", c.GroupOtaPassword, "OTAGROUPPSWD.HLP", GroupOtaShown),
    Choice(16, "Data Inversion", kNoYes, &c.DataInversion, "INVERSON.HLP"),
};

void DrawLabels() {
  DrawEditorFrame(kPasswordFrame);
  DrawFormLabels(kFields);
}

void DrawValues() {
  DrawFormValues(kFields);
}

// ---- The "Please record your password." box ----

void RecordPasswordBox() {
  constexpr int kTop = 11, kLeft = 22, kBottom = 15, kRight = 58;
  // Without memory for the background the box is skipped and an out-of-memory message shown
  // instead; the callers carry on either way.
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  // The region must be saved before the box is drawn and restored with the same four bounds. The
  // key that closes the box is dropped, so it does not also act on the form.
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
  const int key = EditFormField(kFields[field]);
  // Set after each visit to the field, even if the text was not changed.
  if (field == kDownloadPasswordField) DownloadPasswordEdited = 1;
  return key;
}

int Leave(int*, int key) {
  // The reminder depends only on the security level, not on whether a password was edited.
  // ApplyOtaRule must run before F2 starts programming, so that the rule is already in effect by
  // then.
  if (SecurityMaximum()) RecordPasswordBox();
  ApplyOtaRule();
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

// ---- The settings as text ----

int SetPassword(int field, const char* text, int) {
  // One byte more than the width, for the terminator. The text is checked in this buffer first, so
  // a refused one leaves the stored password as it was.
  char typed[kPasswordWidth + 1];
  if (!TypeText(text, kPasswordWidth, kPasswordCharacters, true, typed)) {
    return kSettingNotAllowed;
  }
  PasswordOf(field).Set(typed);
  return 0;
}

// Leaving the download security for another field than the first asks to record the password.
int Move(int field, int key) {
  const int from = field;
  FormNavigate(kMoves, key, &field);
  // Home leads back to the security field itself, so that field is not really left and no reminder
  // is due. FormNavigate overwrites field, hence the copy in from.
  if (from == kSecurityField && key != kKeyHome && SecurityMaximum()) RecordPasswordBox();
  return field;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = kMoves,
    .help = ShowHelp,
    .prepare =
        [](int* field) {
          // All values are redrawn, not just the current one, because navigation may have cleared
          // the OTA choices in other rows.
          DrawValues();
          ShowHint(kFields[*field].hint);
        },
    .edit = EditField,
    .leaving = [](int key) { return EditorLeavingKey(kPasswordFrame, key); },
    .leave = Leave,
    .move = Move,
};

}  // namespace

void DescribePasswordOtaScreen(ScreenSettingList& list) {
  list.breadcrumb = kPasswordFrame.breadcrumb;
  AddFormSettings(list, kFields, [](ScreenSettingList& l, int field) {
    const FormField& f = kFields[field];
    // The field number travels with the setting and comes back to SetPassword, which finds the
    // config text through PasswordOf. The limit of 10 in the description has to match
    // kPasswordWidth.
    AddTextSetting(l, FormFieldLabel(f), f.row, f.col, f.width, FormFieldShown(f), SetPassword,
                   field, "up to 10 letters, digits and blanks")
        .secret = true;
  });
}

void DrawPasswordOtaScreen() {
  DrawLabels();
  DrawValues();
}

int RunPasswordOtaScreen() {
  // Cleared before the form starts, so the flag tells of this visit only. The values are not drawn
  // here because the form's prepare step does it.
  DownloadPasswordEdited = 0;
  DrawLabels();
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  return RunForm(kForm, kSecurityField);
}

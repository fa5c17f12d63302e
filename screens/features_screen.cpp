// The Features screen ("Main:Features;"): error handling, notebooks, duplicate detection,
// reading and scrolling, deletion, the canned messages of the ideographic character ROMs, and
// the end-of-message character (LCD control on the pagers that have it). Many fields apply only
// with certain codes or character ROMs; the moves between the fields skip those and clear what
// no longer applies. The rules of the values are in model/feature_rules.h.
#include <cstdio>

#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "screens/choice_field.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

constexpr EditorFrame kFeaturesFrame = {
    "Main:Features;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionMoreFeatures | kCaptionDefaultsRight,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeavePgUp | kLeavePgDn};

namespace {

// ---- Choice lists ----

constexpr const char* kLockoutPeriods[] = {"None  ", "8 sec ", "16 sec", "32 sec", "64 sec",
                                           "96 sec", "2 min ", "3 min ", "4 min ", "5 min "};
constexpr const char* kReadTimeouts[] = {"16 sec  ", "32 sec  ", "64 sec  ", "5.07 min"};
constexpr const char* kScrollTimes[] = {"1/2 sec", "1 sec  ", "2 sec  ", "3 sec  ", "4 sec  ",
                                        "6 sec  ", "8 sec  ", "10 sec ", "30 sec "};
constexpr const char* kMenuDisplays[] = {"Prompts", "Icons  ", "Both   "};
constexpr const char* kIdeoCanned[] = {"None    ", "2 digits", "Extended"};
constexpr const char* kLcdControls[] = {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ",
                                        " 8 ", " 9 ", "10 ", "11 ", "12 ", "13 ", "14 ", "15 "};
constexpr int kMenuIcons = 1;
constexpr int kMenuBoth = 2;
constexpr int kIdeoTwoDigits = 1;
constexpr int kIdeoExtended = 2;
constexpr int kThaiPrompts = 17;  // InternationalPrompt

// ---- The fields ----

constexpr int kFirstField = 1;
constexpr int kLastField = 29;
constexpr int kDeleteSlotField = 12;
constexpr int kMenuDisplayField = 17;
constexpr int kMessageLockingField = 19;
constexpr int kDecodingField = 22;  // 14-bit decoding, or ASCII default on Thai pagers
constexpr int kIdeoCannedField = 23;
constexpr int kStartAddressField = 25;
constexpr int kEndAddressField = 26;
constexpr int kLastCharacterField = 29;  // LCD control or the end-of-message character

struct FeatureField {
  int16_t PagerConfig::*
      value;  // nullptr: a field whose value depends on the pager (22, 25, 26, 29)
  const char* const* list;
  int count;
  const char* help;
};

constexpr FeatureField kFields[kLastField + 1] = {
    {nullptr, nullptr, 0, nullptr},
    {&PagerConfig::RetainErroredNumericMsg, kNoYes, 2, "RETERRNU.HLP"},
    {&PagerConfig::RetainErroredNonNumMsg, kNoYes, 2, "RETERRAL.HLP"},
    {&PagerConfig::RetainBetterMaildropMsg, kNoYes, 2, "RETERRMD.HLP"},
    {&PagerConfig::PersonalMessageNotebook, kNoYes, 2, "NOTEXT.HLP"},
    {&PagerConfig::MaildropMessageNotebook, kNoYes, 2, "NOTEXT.HLP"},
    {&PagerConfig::DuplicateMessageDetection, kNoYes, 2, "DUPLICAT.HLP"},
    {&PagerConfig::SourceIndependentDuplication, kNoYes, 2, "SCINDPDP.HLP"},
    {&PagerConfig::SequentialLockoutPeriod, kLockoutPeriods, 10, "SEQLOCK.HLP"},
    {&PagerConfig::TruncatedMessageIndicator, kNoYes, 2, "TNCTMSGI.HLP"},
    {&PagerConfig::ErroredDataIndication, kNoYes, 2, "BADDATAI.HLP"},
    {&PagerConfig::MessageContinueIndicator, kNoYes, 2, "MSGCNTI.HLP"},
    {&PagerConfig::DeleteSlotNumber, kNoYes, 2, "DELSLOT.HLP"},
    {&PagerConfig::StopDecodeOnMissSync, kNoYes, 2, "STOPDECODE.HLP"},
    {&PagerConfig::ReadTimeout, kReadTimeouts, 4, "READTIMO.HLP"},
    {&PagerConfig::AutomaticScrollTime, kScrollTimes, 9, "AUTOSCLT.HLP"},
    {&PagerConfig::AllowOff, kNoYes, 2, "ALLOWOFF.HLP"},
    {&PagerConfig::FunctionMenuDisplay, kMenuDisplays, 3, "FCNTMENU.HLP"},
    {&PagerConfig::ManualDelete, kNoYes, 2, "MANDEL.HLP"},
    {&PagerConfig::MessageLocking, kNoYes, 2, "MSGLOCK.HLP"},
    {&PagerConfig::MemoryRetention, kNoYes, 2, "KEEPMEM.HLP"},
    {&PagerConfig::DeleteAll, kNoYes, 2, "MEMCLEAN.HLP"},
    {nullptr, kNoYes, 2, nullptr},
    {&PagerConfig::IdeoNumericCannedMsgs, kIdeoCanned, 3, "IDEOCANN.HLP"},
    {&PagerConfig::RegularCannedMessages, kNoYes, 2, "CANNMSG.HLP"},
    {nullptr, nullptr, 0, "CANNMSG.HLP"},
    {nullptr, nullptr, 0, "CANNMSG.HLP"},
    {&PagerConfig::MessagePreview, kNoYes, 2, "MSGPREVIEW.HLP"},
    {&PagerConfig::AutoBacklight, kNoYes, 2, "AUTOLIGHT.HLP"},
    {nullptr, nullptr, 0, nullptr},
};

int Row(int field) {
  return field <= 15 ? field + 5 : field - 10;
}
int Col(int field) {
  return field <= 15 ? 32 : 70;
}

// ---- Conditions ----

PagerConfig& Config() {
  return Shared.config;
}
uint16_t Language() {
  return Shared.identity.PagerLanguage;
}
bool LcdControl() {
  return CurrentPagerModel().lcdControl;
}
bool NoMaildropNotebook() {
  return !CurrentPagerModel().maildropNotebook;
}
// The character ROM's fields (22..26) exist.
bool CharacterRomFields() {
  return Language() != kLanguageLatin && CurrentPagerModel().cannedFields;
}
// The canned-message range fields and 14-bit decoding: Chinese character ROMs.
bool ChineseFields() {
  return HasCannedRange() && CurrentPagerModel().cannedFields;
}
bool ThaiIdeographicPrompts() {
  return Language() == kLanguageThai && Config().IdeographicPrompts != 0;
}
// Personal alpha and numeric functions without ideographic ones, on canned-message firmware:
// the pager takes no ideographic canned messages.
bool AlphaNumericCanned() {
  return HasCannedMessageFirmware() && HasPersonalFunction('A') && HasPersonalFunction('N') &&
         !HasPersonalFunction('I');
}
bool RetainErrored() {
  return Config().RetainErroredNumericMsg || Config().RetainErroredNonNumMsg;
}

// The value of the field shows, as its label does.
bool ValueShown(int field) {
  switch (field) {
    case 5:
      return !NoMaildropNotebook();
    case kDeleteSlotField:
    case kMessageLockingField:
      return HasPersonalCode();
    case kDecodingField:
    case 24:
      return ChineseFields() || Language() == kLanguageThai;
    case kIdeoCannedField:
      return CharacterRomFields();
    case kStartAddressField:
    case kEndAddressField:
      return ChineseFields();
    default:
      return true;
  }
}

int16_t& DecodingValue() {
  return Language() == kLanguageThai ? Config().AsciiDefault : Config().FourteenBitDecoding;
}

const char* HelpTopic(int field) {
  if (field == kDecodingField) return Language() == kLanguageThai ? "ASCIIDEF.HLP" : "B14DECOD.HLP";
  if (field == kLastCharacterField) return LcdControl() ? "LCDCONTROL.HLP" : "EOTMSG.HLP";
  return kFields[field].help;
}

const char* Hint(int field) {
  if (field == kStartAddressField || field == kEndAddressField) {
    return Language() == kLanguageTraditionalChinese ? "Enter HEX - Valid Range: 3321-3F7E"
                                                     : "Enter HEX - Valid Range: 7821-7D47";
  }
  if (field == kLastCharacterField && !LcdControl()) return "Enter HEX value - Valid Range: 00-7F";
  return "Use SPACE BAR to select.";
}

// ---- Moves ----

void ClearDuplicateDetection() {
  PagerConfig& c = Config();
  c.DuplicateMessageDetection = 0;
  c.SourceIndependentDuplication = 0;
  c.SequentialLockoutPeriod = 0;
}

// Without duplicate detection there is neither source-independent duplication nor a lockout.
void ClearDuplicatesWithoutDetection() {
  if (!Config().DuplicateMessageDetection) ClearDuplicateDetection();
}

void SetCannedAddresses(const char* start, const char* end) {
  Config().CannedMsgsStartAddress.Set(start);
  Config().CannedMsgsEndAddress.Set(end);
}

int NextField(int field) {
  PagerConfig& c = Config();
  const bool personal = HasPersonalCode();
  const bool maildrop = HasMaildropCode();
  const int n = field + 1;
  switch (n) {
    case kLastField + 1:
      return HasNumericFunction() ? 1 : 2;
    case 3:
      if (!maildrop || NoMaildropNotebook()) c.MaildropMessageNotebook = 0;
      if (maildrop && RetainErrored()) return 3;
      if (personal) return 4;
      ClearDuplicateDetection();
      return NoMaildropNotebook() ? 9 : 5;
    case 4:
      if (personal) return 4;
      c.PersonalMessageNotebook = 0;
      return NoMaildropNotebook() ? 9 : 5;
    case 5:
      if (maildrop && !NoMaildropNotebook()) return 5;
      c.MaildropMessageNotebook = 0;
      return personal ? 6 : 10;
    case 6:
      if (personal) return 6;
      ClearDuplicateDetection();
      return 9;
    case 7:
      if (c.DuplicateMessageDetection) return 7;
      ClearDuplicateDetection();
      return 9;
    case kDeleteSlotField:
    case kMessageLockingField:
      return personal ? n : n + 1;
    case kMenuDisplayField:
      if (!ThaiIdeographicPrompts()) return n;
      c.FunctionMenuDisplay = kMenuIcons;
      return n + 1;
    case 21:
      if (c.ManualDelete) return 21;
      return CharacterRomFields() ? 22 : 27;
    case kDecodingField:
      return CharacterRomFields() ? n : 27;
    case kIdeoCannedField:
      return Language() != kLanguageLatin && AlphaNumericCanned() ? 27 : n;
    case 24:
      ApplyCannedAdjustment();
      if (Language() == kLanguageLatin) return 27;
      if (c.IdeoNumericCannedMsgs != kIdeoExtended) return n;
      c.RegularCannedMessages = 1;
      UseBuiltInCannedRange();
      return 27;
    case kStartAddressField:
      if (Language() == kLanguageThai ||
          (Language() != kLanguageLatin && !c.RegularCannedMessages &&
           c.IdeoNumericCannedMsgs != kIdeoExtended)) {
        SetCannedAddresses("0000", "0000");
        return 27;
      }
      if (HasCannedRange() && c.RegularCannedMessages && c.IdeoNumericCannedMsgs == kIdeoExtended) {
        UseBuiltInCannedRange();
      }
      return n;
    default:
      return n;
  }
}

int PreviousRule(int n) {
  PagerConfig& c = Config();
  const bool personal = HasPersonalCode();
  const bool maildrop = HasMaildropCode();
  const int afterDelete = c.ManualDelete ? 21 : 20;
  switch (n) {
    case 1:
      return HasNumericFunction() ? 1 : kLastField;
    case 3:
      if (maildrop && RetainErrored()) return 3;
      c.RetainBetterMaildropMsg = 0;
      c.MaildropMessageNotebook = 0;
      return 2;
    case 4:
      if (personal) return 4;
      return maildrop && RetainErrored() ? 3 : 2;
    case 5: {
      int to = 5;
      if (!maildrop || NoMaildropNotebook()) {
        c.MaildropMessageNotebook = 0;
        to = personal ? 4 : 2;
      }
      ClearDuplicatesWithoutDetection();
      return to;
    }
    case 8:
      if (personal) {
        if (c.DuplicateMessageDetection) return 8;
        ClearDuplicateDetection();
        return 6;
      }
      if (maildrop && RetainErrored()) return NoMaildropNotebook() ? 3 : 5;
      return maildrop && !NoMaildropNotebook() ? 5 : 2;
    case kDeleteSlotField:
    case kMessageLockingField:
      return personal ? n : n - 1;
    case kMenuDisplayField:
      if (!ThaiIdeographicPrompts()) return n;
      c.FunctionMenuDisplay = kMenuIcons;
      return n - 1;
    case 21:
      return c.ManualDelete ? 21 : 20;
    case kDecodingField:
      ApplyCannedAdjustment();
      return n;
    case kIdeoCannedField:
      return Language() == kLanguageLatin ? afterDelete : n;
    case 24:
      return c.IdeoNumericCannedMsgs == kIdeoExtended ? kIdeoCannedField : n;
    case kEndAddressField:
      if (!CharacterRomFields()) return afterDelete;
      if (Language() == kLanguageThai) return 24;
      if (HasCannedRange()) {
        const bool extended = c.IdeoNumericCannedMsgs == kIdeoExtended;
        if (c.RegularCannedMessages && extended) return kIdeoCannedField;
        if (!c.RegularCannedMessages && !extended) return 24;
      }
      return n;
    default:
      return n;
  }
}

int PreviousField(int field) {
  const int n = field > kFirstField ? field - 1 : kLastField;
  int to = PreviousRule(n);
  // The ideographic canned messages do not go with personal alpha and numeric functions.
  const bool canned =
      (to == kIdeoCannedField && Language() != kLanguageLatin) || to == kEndAddressField;
  if (canned && AlphaNumericCanned()) to = kDecodingField;
  return to;
}

// Home goes to field 1 when numeric codes exist, else to field 2; End to field 29.
bool FieldApplies(int field) {
  return field != kFirstField || HasNumericFunction();
}

constexpr FormFields kForm = {kFirstField, kLastField, FieldApplies, NextField, PreviousField};

int StartField() {
  return HasNumericFunction() ? 1 : 2;
}

// ---- Drawing ----

// The label of each field (fields 22, 24 and 29 depend on the pager).
constexpr const char* kLabels[kLastField + 1] = {
    nullptr,
    "Retain Errored Numeric Msg",
    "Retain Errored Non-Num Msg",
    "Retain Better MailDrop Msg",
    "Personal Message Notebook",
    "MailDrop Message Notebook",
    "Duplicate Message Detection",
    "Source Indep'nt Duplication",
    "Sequential Lockout Period",
    "Truncated Message Indicator",
    "Errored Data Indication",
    "Message Continue Indicator",
    "Delete Slot Number",
    "Stop Decode on Miss Sync",
    "Read TimeOut",
    "Automatic Scroll Time",
    "Allow Off",
    "Function Menu Display",
    "Manual Delete",
    "Message Locking",
    "Memory Retention",
    "Delete All",
    nullptr,
    "Ideo Numeric Canned Msgs",
    nullptr,
    "Canned Msgs Start Address",
    "Canned Msgs End Address",
    "Message Preview",
    "Auto Backlight",
    nullptr,
};

const char* Label(int field) {
  const bool thai = Language() == kLanguageThai;
  switch (field) {
    case kDecodingField:
      return thai ? "ASCII Default" : "14-Bit Decoding";
    case 24:
      return thai ? "Regular Thai Canned Msgs" : "Regular Canned Messages";
    case kLastCharacterField:
      return LcdControl() ? "LCD Control" : "End of Message Character";
    default:
      return kLabels[field];
  }
}

int LabelCol(int field) {
  return field <= 15 ? 4 : 44;
}

// A field's label shows with its value.
void DrawLabels() {
  DrawEditorFrame(kFeaturesFrame);
  for (int f = kFirstField; f <= kLastField; ++f) {
    if (ValueShown(f)) PutNormal(Row(f), LabelCol(f), Label(f));
  }
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

template <int W>
void PutHex(int row, int col, const FixedText<W>& text) {
  char shown[W + 1];
  snprintf(shown, sizeof shown, "%-*s", W, text.c_str());
  PutNormal(row, col, shown);
}

void DrawValue(int field) {
  const PagerConfig& c = Config();
  const int row = Row(field);
  const int col = Col(field);
  switch (field) {
    case kDecodingField:
      PutChoice(row, col, kNoYes, 2, DecodingValue());
      return;
    case kStartAddressField:
      PutHex(row, col, c.CannedMsgsStartAddress);
      return;
    case kEndAddressField:
      PutHex(row, col, c.CannedMsgsEndAddress);
      return;
    case kLastCharacterField:
      if (LcdControl()) {
        PutChoice(row, col, kLcdControls, 16, c.LcdControl);
      } else {
        PutHex(row, col, c.EndOfMessageCharacter);
      }
      return;
    default: {
      const FeatureField& f = kFields[field];
      PutChoice(row, col, f.list, f.count, c.*f.value);
    }
  }
}

void DrawValues() {
  for (int f = kFirstField; f <= kLastField; ++f) {
    if (ValueShown(f)) DrawValue(f);
  }
}

// ---- Editors ----

constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";

int EditMenuDisplay() {
  PagerConfig& c = Config();
  const int row = Row(kMenuDisplayField);
  const int col = Col(kMenuDisplayField);
  if (Language() == kLanguageThai && c.InternationalPrompt == kThaiPrompts) {
    // Thai prompts show the menu as icons only.
    c.FunctionMenuDisplay = kMenuIcons;
    int16_t only = 0;
    return EditChoice(row, col, kMenuDisplays + kMenuIcons, 1, &only);
  }
  if (c.IdeographicPrompts) {
    if (c.FunctionMenuDisplay == kMenuBoth) c.FunctionMenuDisplay = 0;
    return EditChoice(row, col, kMenuDisplays, 2, &c.FunctionMenuDisplay);
  }
  return EditChoice(row, col, kMenuDisplays, 3, &c.FunctionMenuDisplay);
}

// Simplified Chinese offers "None    " and "Extended", stored as 0 and 2.
constexpr const char* kSimplifiedCanned[] = {"None    ", "Extended"};

int EditIdeoCanned() {
  PagerConfig& c = Config();
  const int row = Row(kIdeoCannedField);
  const int col = Col(kIdeoCannedField);
  if (Language() == kLanguageSimplifiedChinese) {
    const char* const* kSimplified = kSimplifiedCanned;
    int16_t index = c.IdeoNumericCannedMsgs == kIdeoExtended ? 1 : 0;
    const int key = EditChoice(row, col, kSimplified, 2, &index);
    c.IdeoNumericCannedMsgs = index == 1 ? kIdeoExtended : 0;
    return key;
  }
  const int count = Language() == kLanguageThai ? kIdeoTwoDigits + 1 : 3;
  return EditChoice(row, col, kIdeoCanned, count, &c.IdeoNumericCannedMsgs);
}

template <int W>
int EditHex(int field, FixedText<W>& text, bool editKeys) {
  return EditText(Row(field), Col(field), text.s, kHexDigits, W, true, true, editKeys);
}

// Runs the field's editor and returns the key that ended it. A field without an editor (Delete
// Slot Number and Message Locking without personal codes) applies the last move again.
int EditField(int field, int lastMove) {
  PagerConfig& c = Config();
  const int row = Row(field);
  const int col = Col(field);
  switch (field) {
    case kDeleteSlotField:
    case kMessageLockingField:
      if (!HasPersonalCode()) return lastMove;
      break;
    case kMenuDisplayField:
      return EditMenuDisplay();
    case kDecodingField:
      return EditChoice(row, col, kNoYes, 2, &DecodingValue());
    case kIdeoCannedField:
      return EditIdeoCanned();
    case kStartAddressField:
      return EditHex(field, c.CannedMsgsStartAddress, true);
    case kEndAddressField:
      return EditHex(field, c.CannedMsgsEndAddress, true);
    case kLastCharacterField:
      if (LcdControl()) return EditChoice(row, col, kLcdControls, 16, &c.LcdControl);
      return EditHex(field, c.EndOfMessageCharacter, false);
    default:
      break;
  }
  const FeatureField& f = kFields[field];
  return EditChoice(row, col, f.list, f.count, &(c.*f.value));
}

// The Features check; its message shown. True when the screen may be left.
bool FeaturesChecked() {
  const int code = CheckFeatures();
  if (code == 0) return true;
  ShowMessage(code);
  return false;
}

// ---- The settings as text ----

template <int W>
int SetHex(FixedText<W>& text, const char* typed) {
  char hex[W + 1];
  if (!TypeText(typed, W, kHexDigits, true, hex)) return kSettingNotAllowed;
  text.Set(hex);
  return 0;
}

int SetFeatureValue(int field, const char* text, int choice) {
  PagerConfig& c = Config();
  switch (field) {
    case kMenuDisplayField:
      c.FunctionMenuDisplay = kMenuIcons;  // Thai prompts: the icons alone
      return 0;
    case kIdeoCannedField:
      c.IdeoNumericCannedMsgs = choice == 1 ? kIdeoExtended : 0;  // Simplified Chinese
      return 0;
    case kStartAddressField:
      return SetHex(c.CannedMsgsStartAddress, text);
    case kEndAddressField:
      return SetHex(c.CannedMsgsEndAddress, text);
    default:
      return SetHex(c.EndOfMessageCharacter, text);
  }
}

ScreenSetting& AddFeatureChoice(ScreenSettingList& list, int field, const char* const* choices,
                                int count, int16_t* value) {
  ScreenSetting& s = AddChoiceSetting(list, Label(field), Row(field), Col(field), choices, count,
                                      value, ValueShown(field));
  if (value == nullptr) {
    s.set = SetFeatureValue;
    s.id = field;
  }
  return s;
}

// The hint of the field says what it takes.
void AddFeatureHex(ScreenSettingList& list, int field, int width) {
  AddTextSetting(list, Label(field), Row(field), Col(field), width, ValueShown(field),
                 SetFeatureValue, field, Hint(field));
}

}  // namespace

void DescribeFeaturesScreen(ScreenSettingList& list) {
  PagerConfig& c = Config();
  list.breadcrumb = kFeaturesFrame.breadcrumb;
  const bool thaiMenu = Language() == kLanguageThai && c.InternationalPrompt == kThaiPrompts;
  for (int f = kFirstField; f <= kLastField; ++f) {
    switch (f) {
      case kMenuDisplayField:
        if (thaiMenu) {
          AddFeatureChoice(list, f, kMenuDisplays + kMenuIcons, 1, nullptr);
        } else {
          AddFeatureChoice(list, f, kMenuDisplays, c.IdeographicPrompts ? 2 : 3,
                           &c.FunctionMenuDisplay);
        }
        break;
      case kDecodingField:
        AddFeatureChoice(list, f, kNoYes, 2, &DecodingValue());
        break;
      case kIdeoCannedField:
        if (Language() == kLanguageSimplifiedChinese) {
          AddFeatureChoice(list, f, kSimplifiedCanned, 2, nullptr);
        } else {
          AddFeatureChoice(list, f, kIdeoCanned, Language() == kLanguageThai ? 2 : 3,
                           &c.IdeoNumericCannedMsgs);
        }
        break;
      case kStartAddressField:
      case kEndAddressField:
        AddFeatureHex(list, f, 4);
        break;
      case kLastCharacterField:
        if (LcdControl()) {
          AddFeatureChoice(list, f, kLcdControls, 16, &c.LcdControl);
        } else {
          AddFeatureHex(list, f, 2);
        }
        break;
      default:
        AddFeatureChoice(list, f, kFields[f].list, kFields[f].count, &(c.*kFields[f].value));
        break;
    }
  }
}

void DrawFeaturesScreen() {
  DrawLabels();
  DrawValues();
}

int RunFeaturesScreen() {
  DrawFeaturesScreen();
  FeaturesChecked();
  int field = StartField();
  int lastMove = kKeyDown;
  for (;;) {
    ShowHint(Hint(field));
    DrawValues();
    const int key = EditField(field, lastMove);
    if (key == kKeySpace) continue;
    if (key == kKeyF9) return key;
    if (AnswerCommonKey(key, HelpTopic(field))) continue;
    if (EditorLeavingKey(kFeaturesFrame, key)) {
      ApplyFeatureDependencies();
      if (!FeaturesChecked()) continue;
      return key == kKeyF2 ? ProgramFromScreen() : key;
    }
    if (!FormMovingKey(key)) {
      InvalidKey();
      continue;
    }
    FormNavigate(kForm, key, &field);
    lastMove = key;
    ApplyFeatureDependencies();
  }
}

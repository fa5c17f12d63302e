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
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

constexpr EditorFrame kFeaturesFrame = {
    "Main:Features;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionMoreFeatures | kCaptionDefaultsRight,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeavePgUp | kLeavePgDn};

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

struct Label {
  int row;
  int col;
  const char* text;
};

void Put(int row, int col, const char* text) {
  PutText(row, col, text, AttrNormal());
}

void DrawLabels() {
  constexpr Label kLabels[] = {
      {6, 4, "Retain Errored Numeric Msg"},
      {7, 4, "Retain Errored Non-Num Msg"},
      {8, 4, "Retain Better MailDrop Msg"},
      {9, 4, "Personal Message Notebook"},
      {11, 4, "Duplicate Message Detection"},
      {12, 4, "Source Indep'nt Duplication"},
      {13, 4, "Sequential Lockout Period"},
      {14, 4, "Truncated Message Indicator"},
      {15, 4, "Errored Data Indication"},
      {16, 4, "Message Continue Indicator"},
      {18, 4, "Stop Decode on Miss Sync"},
      {19, 4, "Read TimeOut"},
      {20, 4, "Automatic Scroll Time"},
      {6, 44, "Allow Off"},
      {7, 44, "Function Menu Display"},
      {8, 44, "Manual Delete"},
      {10, 44, "Memory Retention"},
      {11, 44, "Delete All"},
      {17, 44, "Message Preview"},
      {18, 44, "Auto Backlight"},
  };
  DrawEditorFrame(kFeaturesFrame);
  for (const Label& l : kLabels) Put(l.row, l.col, l.text);
  if (!NoMaildropNotebook()) Put(10, 4, "MailDrop Message Notebook");
  if (HasPersonalCode()) {
    Put(17, 4, "Delete Slot Number");
    Put(9, 44, "Message Locking");
  }
  Put(19, 44, LcdControl() ? "LCD Control" : "End of Message Character");
  if (ChineseFields()) {
    Put(12, 44, "14-Bit Decoding");
    Put(14, 44, "Regular Canned Messages");
    Put(15, 44, "Canned Msgs Start Address");
    Put(16, 44, "Canned Msgs End Address");
  }
  if (Language() == kLanguageThai) {
    Put(12, 44, "ASCII Default");
    Put(14, 44, "Regular Thai Canned Msgs");
  }
  if (CharacterRomFields()) Put(13, 44, "Ideo Numeric Canned Msgs");
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

template <int W>
void PutHex(int row, int col, const FixedText<W>& text) {
  char shown[W + 1];
  snprintf(shown, sizeof shown, "%-*s", W, text.c_str());
  Put(row, col, shown);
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

int EditIdeoCanned() {
  PagerConfig& c = Config();
  const int row = Row(kIdeoCannedField);
  const int col = Col(kIdeoCannedField);
  if (Language() == kLanguageSimplifiedChinese) {
    // "None    " and "Extended", stored as 0 and 2.
    constexpr const char* kSimplified[] = {"None    ", "Extended"};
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

}  // namespace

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
    if (EditorCommonKey(key, HelpTopic(field))) continue;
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

// The Features screen ("Main:Features;"): error handling, notebooks, duplicate detection,
// reading and scrolling, deletion, the canned messages of the ideographic character ROMs, and
// the end-of-message character (LCD control on the pagers that have it). Many fields apply only
// with certain codes or character ROMs; the moves between the fields skip those and clear what
// no longer applies. The rules of the values are in model/feature_rules.h.
#include <cstdio>

#include "help/help.h"
#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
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

// Shows and edits 29 numbered fields of Shared.config in two columns. RunFeaturesScreen draws the
// values, runs the current field's editor and handles the key that ended it; moves go through
// kForm to NextField and PreviousField, which pick the field to land on and also reset settings
// that do not apply. ApplyFeatureDependencies runs after a move and again before the leaving
// check, which therefore sees settled values. DescribeFeaturesScreen offers the same fields as a
// list of settings. The field number ties tables, rules and labels together, so a renumbering must
// reach all of them.
constexpr EditorFrame kFeaturesFrame = {
    "Main:Features;",
    kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
        kCaptionMoreFeatures | kCaptionDefaultsRight,
    kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 |
        kLeavePgUp | kLeavePgDn};

// ---- Choice lists ----

constexpr const char* kLockoutPeriods[] = {"None  ", "8 sec ", "16 sec", "32 sec", "64 sec",
                                           "96 sec", "2 min ", "3 min ", "4 min ", "5 min "};
// The entries of a list are padded to one width, so that a shorter choice wipes out a longer one
// drawn before it.
constexpr const char* kReadTimeouts[] = {"16 sec  ", "32 sec  ", "64 sec  ", "5.07 min"};
constexpr const char* kScrollTimes[] = {"1/2 sec", "1 sec  ", "2 sec  ", "3 sec  ", "4 sec  ",
                                        "6 sec  ", "8 sec  ", "10 sec ", "30 sec "};
constexpr const char* kMenuDisplays[] = {"Prompts", "Icons  ", "Both   "};
constexpr const char* kIdeoCanned[] = {"None    ", "2 digits", "Extended"};
constexpr const char* kLcdControls[] = {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ",
                                        " 8 ", " 9 ", "10 ", "11 ", "12 ", "13 ", "14 ", "15 "};
// These are positions in kMenuDisplays and kIdeoCanned and at the same time the values stored in
// the configuration, so reordering a list would change the meaning of stored settings.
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
// Either kind is enough to make field 3, Retain Better MailDrop Msg, reachable when there is a
// maildrop code.
bool RetainErrored() {
  return Config().RetainErroredNumericMsg || Config().RetainErroredNonNumMsg;
}

// The fields whose value and label show with certain pagers and codes.
bool MaildropNotebookShown() {
  return !NoMaildropNotebook();
}
bool DecodingShown() {
  return ChineseFields() || Language() == kLanguageThai;
}

// Returns a reference, so drawing, editing and the settings list all reach the same member, and
// the choice between the two settings of field 22 is made in one place.
int16_t& DecodingValue() {
  return Language() == kLanguageThai ? Config().AsciiDefault : Config().FourteenBitDecoding;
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

// Takes the following number as the candidate n and returns it, or a later field when n does not
// apply. Each case therefore names the field about to be entered, not the one being left. Several
// cases also reset settings on the way, so merely moving down the form can change the
// configuration.
int NextField(int field) {
  PagerConfig& c = Config();
  const bool personal = HasPersonalCode();
  const bool maildrop = HasMaildropCode();
  const int n = field + 1;
  switch (n) {
    case kLastField + 1:
      return HasNumericFunction() ? 1 : 2;
    case 3:
      // Done ahead of the returns below, so the notebook is switched off even when the move ends
      // on field 3 or 4.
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
      // With detection off, fields 7 and 8 have nothing to refine: they are set to 0 and Down from
      // 6 lands on 9.
      if (c.DuplicateMessageDetection) return 7;
      ClearDuplicateDetection();
      return 9;
    case kDeleteSlotField:
    case kMessageLockingField:
      return personal ? n : n + 1;
    case kMenuDisplayField:
      // Ideographic prompts on a Thai pager go with the icon menu alone, so the value is set and
      // the field passed over: Down from 16 gives 18, and PreviousRule turns Up from 18 into 16.
      if (!ThaiIdeographicPrompts()) return n;
      c.FunctionMenuDisplay = kMenuIcons;
      return n + 1;
    case 21:
      // Delete All can be reached only with Manual Delete on. Otherwise Down from 20 goes to 22,
      // or to 27 when the character ROM fields do not exist.
      if (c.ManualDelete) return 21;
      return CharacterRomFields() ? 22 : 27;
    case kDecodingField:
      return CharacterRomFields() ? n : 27;
    case kIdeoCannedField:
      return Language() != kLanguageLatin && AlphaNumericCanned() ? 27 : n;
    case 24:
      // Comes before the tests below so that they see any change it makes to the canned-message
      // settings.
      ApplyCannedAdjustment();
      if (Language() == kLanguageLatin) return 27;
      // Extended brings the regular canned messages and the built-in address range with it.
      // Nothing is left to choose in fields 24 to 26, so Down from 23 goes straight to 27.
      if (c.IdeoNumericCannedMsgs != kIdeoExtended) return n;
      c.RegularCannedMessages = 1;
      UseBuiltInCannedRange();
      return 27;
    case kStartAddressField:
      // No address range applies on Thai pagers, nor with regular messages off and field 23 at
      // None or 2 digits. Both addresses then become 0000 and the move skips to 27, so an old
      // range does not stay behind in hidden or skipped fields.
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

// The upward counterpart of NextField, with n the field just above the current one. It is a
// separate set of rules because a skipped field leads to a different neighbour going up, so a new
// condition in one direction usually needs a partner in the other.
int PreviousRule(int n) {
  PagerConfig& c = Config();
  const bool personal = HasPersonalCode();
  const bool maildrop = HasMaildropCode();
  // Where Up lands when the character ROM fields are passed over: on Delete All while Manual
  // Delete is on, else on Memory Retention.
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
      // Reached by Up from 9. With a personal code and detection off, fields 7 and 8 are cleared
      // and the move ends on 6. Without a personal code the duplicate fields are all passed over,
      // and the move ends on a maildrop field (5 or 3) or, failing that, on 2.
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
      // Reached by Up from 27, so this decides how much of the canned-message block is skipped. A
      // Latin pager with Manual Delete off lands on 20. With a canned range, Regular on and
      // Extended lands on 23, Regular off without Extended on 24, and the other mixtures on 26.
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
  // Up from field 1 wraps to 29 here; the wrap from field 2, needed when there is no numeric
  // function, is made by case 1 of PreviousRule.
  const int n = field > kFirstField ? field - 1 : kLastField;
  int to = PreviousRule(n);
  // The ideographic canned messages do not go with personal alpha and numeric functions.
  const bool canned =
      (to == kIdeoCannedField && Language() != kLanguageLatin) || to == kEndAddressField;
  // Tested on the result rather than on n, because different rules can end on 23 or 26. A move
  // from 27 that would stop on 26 stops on 22 instead, which matches the jump from 22 to 27 in
  // NextField.
  if (canned && AlphaNumericCanned()) to = kDecodingField;
  return to;
}

// Home goes to field 1 when numeric codes exist, else to field 2; End to field 29.
bool FieldApplies(int field) {
  return field != kFirstField || HasNumericFunction();
}

constexpr FormFields kMoves = {kFirstField, kLastField, FieldApplies, NextField, PreviousField};

int StartField() {
  return HasNumericFunction() ? 1 : 2;
}

// ---- Editors ----

constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";
// ---- The fields ----

const char* DecodingLabel() {
  return Language() == kLanguageThai ? "ASCII Default" : "14-Bit Decoding";
}
const char* RegularCannedLabel() {
  return Language() == kLanguageThai ? "Regular Thai Canned Msgs" : "Regular Canned Messages";
}
const char* LastCharacterLabel() {
  return LcdControl() ? "LCD Control" : "End of Message Character";
}

// Fields 1..15 on rows 6..20 at the left, 16..29 on rows 6..19 at the right.
constexpr FormField Feature(int field, const char* label, const char* const* choices, int count,
                            int16_t* value, const char* help, bool (*shown)() = nullptr) {
  FormField f;
  f.row = field <= 15 ? field + 5 : field - 10;
  f.col = field <= 15 ? 32 : 70;
  f.labelCol = field <= 15 ? 4 : 44;
  f.label = label;
  f.choices = choices;
  f.count = count;
  f.value = value;
  f.help = help;
  f.shown = shown;
  return f;
}
// A field with an editor of the screen's own; its label may depend on the pager.
constexpr FormField Own(FormField f, const char* (*labelNow)() = nullptr) {
  f.editor = kFormOwn;
  f.labelNow = labelNow;
  return f;
}
constexpr FormField Labelled(FormField f, const char* (*labelNow)()) {
  f.labelNow = labelNow;
  return f;
}
constexpr FormField Hex(FormField f, char* text, int width) {
  f.editor = kFormText;
  f.text = text;
  f.width = width;
  f.allowed = kHexDigits;
  return f;
}

constexpr PagerConfig& c = Shared.config;
constexpr FormField kFields[kLastField + 1] = {
    {},
    Feature(1, "Retain Errored Numeric Msg", kNoYes, 2, &c.RetainErroredNumericMsg, "RETERRNU.HLP"),
    Feature(2, "Retain Errored Non-Num Msg", kNoYes, 2, &c.RetainErroredNonNumMsg, "RETERRAL.HLP"),
    Feature(3, "Retain Better MailDrop Msg", kNoYes, 2, &c.RetainBetterMaildropMsg, "RETERRMD.HLP"),
    Feature(4, "Personal Message Notebook", kNoYes, 2, &c.PersonalMessageNotebook, "NOTEXT.HLP"),
    Feature(5, "MailDrop Message Notebook", kNoYes, 2, &c.MaildropMessageNotebook, "NOTEXT.HLP",
            MaildropNotebookShown),
    Feature(6, "Duplicate Message Detection", kNoYes, 2, &c.DuplicateMessageDetection,
            "DUPLICAT.HLP"),
    Feature(7, "Source Indep'nt Duplication", kNoYes, 2, &c.SourceIndependentDuplication,
            "SCINDPDP.HLP"),
    Feature(8, "Sequential Lockout Period", kLockoutPeriods, 10, &c.SequentialLockoutPeriod,
            "SEQLOCK.HLP"),
    Feature(9, "Truncated Message Indicator", kNoYes, 2, &c.TruncatedMessageIndicator,
            "TNCTMSGI.HLP"),
    Feature(10, "Errored Data Indication", kNoYes, 2, &c.ErroredDataIndication, "BADDATAI.HLP"),
    Feature(11, "Message Continue Indicator", kNoYes, 2, &c.MessageContinueIndicator,
            "MSGCNTI.HLP"),
    Feature(12, "Delete Slot Number", kNoYes, 2, &c.DeleteSlotNumber, "DELSLOT.HLP",
            HasPersonalCode),
    Feature(13, "Stop Decode on Miss Sync", kNoYes, 2, &c.StopDecodeOnMissSync, "STOPDECODE.HLP"),
    Feature(14, "Read TimeOut", kReadTimeouts, 4, &c.ReadTimeout, "READTIMO.HLP"),
    Feature(15, "Automatic Scroll Time", kScrollTimes, 9, &c.AutomaticScrollTime, "AUTOSCLT.HLP"),
    Feature(16, "Allow Off", kNoYes, 2, &c.AllowOff, "ALLOWOFF.HLP"),
    Own(Feature(17, "Function Menu Display", kMenuDisplays, 3, &c.FunctionMenuDisplay,
                "FCNTMENU.HLP")),
    Feature(18, "Manual Delete", kNoYes, 2, &c.ManualDelete, "MANDEL.HLP"),
    Feature(19, "Message Locking", kNoYes, 2, &c.MessageLocking, "MSGLOCK.HLP", HasPersonalCode),
    Feature(20, "Memory Retention", kNoYes, 2, &c.MemoryRetention, "KEEPMEM.HLP"),
    Feature(21, "Delete All", kNoYes, 2, &c.DeleteAll, "MEMCLEAN.HLP"),
    // 14-bit decoding, or the ASCII default on Thai pagers
    Own(Feature(22, nullptr, nullptr, 0, nullptr, nullptr, DecodingShown), DecodingLabel),
    Own(Feature(23, "Ideo Numeric Canned Msgs", kIdeoCanned, 3, &c.IdeoNumericCannedMsgs,
                "IDEOCANN.HLP", CharacterRomFields)),
    Labelled(
        Feature(24, nullptr, kNoYes, 2, &c.RegularCannedMessages, "CANNMSG.HLP", DecodingShown),
        RegularCannedLabel),
    Hex(Feature(25, "Canned Msgs Start Address", nullptr, 0, nullptr, "CANNMSG.HLP", ChineseFields),
        c.CannedMsgsStartAddress.s, 4),
    Hex(Feature(26, "Canned Msgs End Address", nullptr, 0, nullptr, "CANNMSG.HLP", ChineseFields),
        c.CannedMsgsEndAddress.s, 4),
    Feature(27, "Message Preview", kNoYes, 2, &c.MessagePreview, "MSGPREVIEW.HLP"),
    Feature(28, "Auto Backlight", kNoYes, 2, &c.AutoBacklight, "AUTOLIGHT.HLP"),
    // LCD control or the end-of-message character
    Own(Feature(29, nullptr, nullptr, 0, nullptr, nullptr), LastCharacterLabel),
};

// Fields 22 and 29 stand for different settings depending on language or pager type, so they are
// answered before the table, where their topic is null.
const char* HelpTopic(int field) {
  if (field == kDecodingField) return Language() == kLanguageThai ? "ASCIIDEF.HLP" : "B14DECOD.HLP";
  if (field == kLastCharacterField) return LcdControl() ? "LCDCONTROL.HLP" : "EOTMSG.HLP";
  return kFields[field].help;
}

// ---- Drawing ----

void DrawLabels() {
  DrawEditorFrame(kFeaturesFrame);
  DrawFormLabels(kFields);
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

template <int W>
void PutHex(int row, int col, const FixedText<W>& text) {
  // One byte more than W for the terminator. The text is padded to W, so an empty or shorter value
  // overwrites the characters already on the screen.
  char shown[W + 1];
  snprintf(shown, sizeof shown, "%-*s", W, text.c_str());
  PutNormal(row, col, shown);
}

void DrawValues() {
  const PagerConfig& config = Config();
  DrawFormValues(kFields);
  const FormField& decoding = kFields[kDecodingField];
  if (FormFieldShown(decoding))
    PutNormal(decoding.row, decoding.col, ChoiceAt(kNoYes, 2, DecodingValue()));
  const FormField& last = kFields[kLastCharacterField];
  if (LcdControl()) {
    PutNormal(last.row, last.col, ChoiceAt(kLcdControls, 16, config.LcdControl));
  } else {
    PutHex(last.row, last.col, config.EndOfMessageCharacter);
  }
}

int EditMenuDisplay() {
  PagerConfig& c = Config();
  const int row = kFields[kMenuDisplayField].row;
  const int col = kFields[kMenuDisplayField].col;
  if (Language() == kLanguageThai && c.InternationalPrompt == kThaiPrompts) {
    // Thai prompts show the menu as icons only.
    c.FunctionMenuDisplay = kMenuIcons;
    int16_t only = 0;
    return PickChoiceIndex(row, col, kMenuDisplays + kMenuIcons, 1, &only);
  }
  if (c.IdeographicPrompts) {
    if (c.FunctionMenuDisplay == kMenuBoth) c.FunctionMenuDisplay = 0;
    return PickChoiceIndex(row, col, kMenuDisplays, 2, &c.FunctionMenuDisplay);
  }
  return PickChoiceIndex(row, col, kMenuDisplays, 3, &c.FunctionMenuDisplay);
}

// Simplified Chinese offers "None    " and "Extended", stored as 0 and 2.
constexpr const char* kSimplifiedCanned[] = {"None    ", "Extended"};

int EditIdeoCanned() {
  PagerConfig& c = Config();
  const int row = kFields[kIdeoCannedField].row;
  const int col = kFields[kIdeoCannedField].col;
  if (Language() == kLanguageSimplifiedChinese) {
    const char* const* kSimplified = kSimplifiedCanned;
    int16_t index = c.IdeoNumericCannedMsgs == kIdeoExtended ? 1 : 0;
    const int key = PickChoiceIndex(row, col, kSimplified, 2, &index);
    c.IdeoNumericCannedMsgs = index == 1 ? kIdeoExtended : 0;
    return key;
  }
  const int count = Language() == kLanguageThai ? kIdeoTwoDigits + 1 : 3;
  return PickChoiceIndex(row, col, kIdeoCanned, count, &c.IdeoNumericCannedMsgs);
}

template <int W>
int EditHex(int field, FixedText<W>& text, bool editKeys) {
  const FormField& f = kFields[field];
  return EditText(f.row, f.col, text.s, kHexDigits, W, true, true, editKeys);
}

// The last move, applied again by a field without an editor.
int gLastMove = kKeyDown;

// Runs the field's editor and returns the key that ended it. A field without an editor (Delete
// Slot Number and Message Locking without personal codes) applies the last move again.
int EditField(int field) {
  PagerConfig& config = Config();
  const FormField& f = kFields[field];
  switch (field) {
    case kDeleteSlotField:
    case kMessageLockingField:
      if (!HasPersonalCode()) return gLastMove;
      break;
    case kMenuDisplayField:
      return EditMenuDisplay();
    case kDecodingField:
      return PickChoiceIndex(f.row, f.col, kNoYes, 2, &DecodingValue());
    case kIdeoCannedField:
      return EditIdeoCanned();
    case kLastCharacterField:
      if (LcdControl()) return PickChoiceIndex(f.row, f.col, kLcdControls, 16, &config.LcdControl);
      return EditHex(field, config.EndOfMessageCharacter, false);
    default:
      break;
  }
  return EditFormField(f);
}

// The Features check; its message shown. True when the screen may be left.
bool FeaturesChecked() {
  // Code 0 means that no problem was found; any other code is also the number of the message to
  // show.
  const int code = CheckFeatures();
  if (code == 0) return true;
  ShowMessage(code);
  return false;
}

// ---- The settings as text ----

template <int W>
int SetHex(FixedText<W>& text, const char* typed) {
  char hex[W + 1];
  // Refused text returns before Set, so the stored value stays as it was.
  if (!TypeText(typed, W, kHexDigits, true, hex)) return kSettingNotAllowed;
  text.Set(hex);
  return 0;
}

// Stores the settings that cannot be written through a plain pointer. The choice fields use choice
// as a list position and the hex fields use text. The default case takes every remaining number as
// the end-of-message character, so a further field routed here needs a case of its own. The result
// is 0, or kSettingNotAllowed for text that is not accepted.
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

// The fields whose setting is not a plain choice.
void DescribeOwn(ScreenSettingList& list, int field) {
  PagerConfig& config = Config();
  const FormField& f = kFields[field];
  const char* label = FormFieldLabel(f);
  const bool shown = FormFieldShown(f);
  switch (field) {
    case kMenuDisplayField:
      if (Language() == kLanguageThai && config.InternationalPrompt == kThaiPrompts) {
        ScreenSetting& s = AddChoiceSetting(list, label, f.row, f.col, kMenuDisplays + kMenuIcons,
                                            1, nullptr, shown);
        s.set = SetFeatureValue;  // the icons alone
        s.id = field;
      } else {
        AddChoiceSetting(list, label, f.row, f.col, kMenuDisplays,
                         config.IdeographicPrompts ? 2 : 3, &config.FunctionMenuDisplay, shown);
      }
      return;
    case kDecodingField:
      AddChoiceSetting(list, label, f.row, f.col, kNoYes, 2, &DecodingValue(), shown);
      return;
    case kIdeoCannedField:
      if (Language() == kLanguageSimplifiedChinese) {
        ScreenSetting& s =
            AddChoiceSetting(list, label, f.row, f.col, kSimplifiedCanned, 2, nullptr, shown);
        s.set = SetFeatureValue;
        s.id = field;
      } else {
        AddChoiceSetting(list, label, f.row, f.col, kIdeoCanned,
                         Language() == kLanguageThai ? 2 : 3, &config.IdeoNumericCannedMsgs, shown);
      }
      return;
    case kLastCharacterField:
      if (LcdControl()) {
        AddChoiceSetting(list, label, f.row, f.col, kLcdControls, 16, &config.LcdControl, shown);
        return;
      }
      break;
    default:
      break;
  }
  // A hexadecimal text: the hint of the field says what it takes.
  AddTextSetting(list, label, f.row, f.col, field == kLastCharacterField ? 2 : f.width, shown,
                 SetFeatureValue, field, Hint(field));
}

int Leave(int*, int key) {
  ApplyFeatureDependencies();
  if (!FeaturesChecked()) return kFormKeyTaken;
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

int Move(int field, int key) {
  FormNavigate(kMoves, key, &field);
  gLastMove = key;
  ApplyFeatureDependencies();
  return field;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = kMoves,
    .help = ShowHelp,
    .prepare =
        [](int* field) {
          ShowHint(Hint(*field));
          DrawValues();
        },
    .edit = EditField,
    .ownKey = [](int*, int* key) { return *key == kKeyF9 ? *key : kFormKeyOn; },
    .leaving = [](int key) { return EditorLeavingKey(kFeaturesFrame, key); },
    .leave = Leave,
    .topic = HelpTopic,
    .move = Move,
};

}  // namespace

void DescribeFeaturesScreen(ScreenSettingList& list) {
  list.breadcrumb = kFeaturesFrame.breadcrumb;
  AddFormSettings(list, kFields, DescribeOwn);
}

void DrawFeaturesScreen() {
  DrawLabels();
  DrawValues();
}

int RunFeaturesScreen() {
  DrawFeaturesScreen();
  FeaturesChecked();
  gLastMove = kKeyDown;
  return RunForm(kForm, StartField());
}

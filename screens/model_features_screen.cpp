// The model features screen of the enhanced pagers: for each of the 16 sources (the function
// positions of codes A..D) command decoding, SuperMail, ReadLink, time/date and the subaddress
// list; the four encryption keys and the first-unread-message option.
//
// Fields are numbered 5s + 1 .. 5s + 5 for source s (the fifth is its subaddress list, which
// the cursor never rests on: passing over it opens the subaddress editor), 81..84 the keys and
// 85 the first unread message. FieldDisabled (model/) tells which of them a source may use.
#include <array>
#include <span>
#include <utility>

#include "help/help.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "screens/screen_settings.h"
#include "screens/subaddress_editor.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

// No key captions; the screen is left with Esc, F10, PgUp and PgDn only.
constexpr EditorFrame kModelFeaturesFrame = {"Main:Tessaraline Q7 Features;  ", 0,
                                             kLeavePgUp | kLeavePgDn};

namespace {

constexpr const char* kTitle = kModelFeaturesFrame.breadcrumb;

constexpr int kFirstField = 1;
constexpr int kFirstKeyField = 81;
constexpr int kFirstUnreadField = 85;
constexpr int kFieldsPerSource = 5;
constexpr int kSubaddressPart = 4;  // the fifth field of a source
constexpr int kSummaryCol = 59;
constexpr int kKeyCols[4] = {28, 31, 34, 37};

constexpr const char* kNone = "     None          ";
constexpr const char* kFlagTopics[4] = {"CMDDECODE.HLP", "SUPERMAIL.HLP", "READLINK.HLP",
                                        "TIMEDATE.HLP"};

PagerConfig& Config() {
  return Shared.config;
}

constexpr int SourceOf(int field) {
  return (field - 1) / kFieldsPerSource;
}
constexpr int PartOf(int field) {
  return (field - 1) % kFieldsPerSource;
}
bool IsSubaddressField(int field) {
  return field >= 1 && field < kFirstKeyField && PartOf(field) == kSubaddressPart;
}
bool Enabled(int field) {
  return FieldDisabled[field] == 0;
}

constexpr int FieldRow(int field) {
  return field < kFirstKeyField ? 6 + SourceOf(field) : 22;
}
constexpr int FieldCol(int field) {
  if (field == kFirstUnreadField) return 67;
  if (field >= kFirstKeyField) return kKeyCols[field - kFirstKeyField];
  return PartOf(field) == kSubaddressPart ? kSummaryCol : 22 + 10 * PartOf(field);
}

// Encryption keys 1..4 share one topic; the subaddress list, which the cursor never rests on,
// has none.
constexpr const char* FieldTopic(int field) {
  if (field >= 1 && field < kFirstKeyField) {
    return PartOf(field) < kSubaddressPart ? kFlagTopics[PartOf(field)] : nullptr;
  }
  if (field < kFirstUnreadField) return "ENCRYPT.HLP";
  return "FIRSTUNREAD.HLP";
}

// ---- The fields ----

// The fields' names as settings: "Source 1 CmdDecode" .. "Source 16 SubAddresses",
// "Encryption Key 1" .. "Encryption Key 4", "First Unread Message".
struct FieldNames {
  char text[kFirstUnreadField + 1][24];
};

constexpr void Append(char* out, int& n, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) out[n++] = *p;
}
constexpr void AppendNumber(char* out, int& n, int number) {
  if (number >= 10) out[n++] = static_cast<char>('0' + number / 10);
  out[n++] = static_cast<char>('0' + number % 10);
}

constexpr FieldNames MakeNames() {
  constexpr const char* kPartNames[kFieldsPerSource] = {"CmdDecode", "SuperMail", "RdLink",
                                                        "Time/Date", "SubAddresses"};
  FieldNames names{};
  for (int field = 1; field <= kFirstUnreadField; ++field) {
    char* out = names.text[field];
    int n = 0;
    if (field < kFirstKeyField) {
      Append(out, n, "Source ");
      AppendNumber(out, n, SourceOf(field) + 1);
      Append(out, n, " ");
      Append(out, n, kPartNames[PartOf(field)]);
    } else if (field < kFirstUnreadField) {
      Append(out, n, "Encryption Key ");
      AppendNumber(out, n, field - kFirstKeyField + 1);
    } else {
      Append(out, n, "First Unread Message");
    }
  }
  return names;
}
constexpr FieldNames kNames = MakeNames();

constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";

template <int F>
bool FieldEnabled() {
  return Enabled(F);
}

// The yes/no value of a source's flag field (parts 0..3).
constexpr int16_t* SourceFlag(int field) {
  PagerConfig& c = Shared.config;
  const int s = SourceOf(field);
  switch (PartOf(field)) {
    case 0:
      return &c.SourceCmdDecode[s];
    case 1:
      return &c.SourceSuperMail[s];
    case 2:
      return &c.SourceRdLink[s];
    default:
      return &c.SourceTimeDate[s];
  }
}

// A source's flags are its yes/no choices (" - " while the source may not use one) and its
// subaddress list the screen's own; then the four keys in hex and the first unread message.
template <int F>
constexpr FormField Field() {
  FormField f;
  if constexpr (F == 0) return f;
  f.row = FieldRow(F);
  f.col = FieldCol(F);
  f.name = kNames.text[F];
  f.help = FieldTopic(F);
  f.choices = kNoYes;
  f.count = 2;
  if constexpr (F < kFirstKeyField) {
    f.shown = FieldEnabled<F>;
    if constexpr (PartOf(F) == kSubaddressPart) {
      f.editor = kFormOwn;
      f.choices = nullptr;
      f.width = kSubaddressSummaryWidth;
    } else {
      f.value = SourceFlag(F);
      f.off = " - ";
    }
  } else if constexpr (F < kFirstUnreadField) {
    f.editor = kFormText;
    f.choices = nullptr;
    f.text = Shared.config.EncryptionKey[F - kFirstKeyField].s;
    f.width = 2;
    f.allowed = kHexDigits;
    f.hint = "Enter HEX - Valid Range: 00-1F";
  } else {
    f.value = &Shared.config.FirstUnreadMessage;
  }
  return f;
}

template <int... F>
constexpr std::array<FormField, sizeof...(F)> MakeFields(std::integer_sequence<int, F...>) {
  return {Field<F>()...};
}
constexpr std::array<FormField, kFirstUnreadField + 1> kFields =
    MakeFields(std::make_integer_sequence<int, kFirstUnreadField + 1>{});

// The sources' fields, and the keys' and the option's.
constexpr std::span<const FormField> kSourceFields(kFields.data(), kFirstKeyField);
constexpr std::span<const FormField> kKeyFields(kFields.data() + kFirstKeyField,
                                                kFields.size() - kFirstKeyField);

// ---- Navigation ----

// The next field that is enabled; passing over an enabled subaddress field opens its editor.
int NextField(int field) {
  int n = field;
  do {
    n = n >= kFirstUnreadField ? kFirstField : n + 1;
    if (IsSubaddressField(n)) {
      if (Enabled(n)) SubaddressEditor(SourceOf(n));
      ++n;
    }
  } while (!Enabled(n));
  return n;
}

// The previous field that is enabled; from field 1 back to the first unread message, passing
// source 16's subaddress field on the way from key 1.
int PreviousField(int field) {
  constexpr int kPastLast = kFirstUnreadField + 1;
  int n = field;
  do {
    n = n <= kFirstField ? kPastLast : n - 1;
    if (IsSubaddressField(n)) {
      if (Enabled(n)) SubaddressEditor(SourceOf(n));
      --n;
    }
  } while (n != kPastLast && !Enabled(n));
  return n == kPastLast ? kFirstUnreadField : n;
}

constexpr FormFields kMoves = {kFirstField, kFirstUnreadField, Enabled, NextField, PreviousField};

// ---- Drawing ----

char FunctionLetter(int source) {
  const char letter = Config().CodeFunctions[source / 4].s[source % 4];
  return letter == '\0' ? ' ' : letter;
}

void DrawHeader() {
  PutText(1, 1, kTitle, AttrBreadcrumb());
  PutText(2, 1, "                                 ", AttrBreadcrumb());
  PutText(1, 1, kTitle, AttrBreadcrumb());
  PutText(1, 41, "Use SPACE BAR to select.              ", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.            ", AttrHint());
}

void DrawSubaddresses(int s) {
  const int field = kFieldsPerSource * s + kFieldsPerSource;
  if (Enabled(field) && Config().SourceSubaddressCount[s] != 0) {
    FixedText<kSubaddressSummaryWidth> summary;
    SubaddressSummary(s, Config().SourceSubaddressCount[s], summary);
    PutNormal(FieldRow(field), kSummaryCol, summary.c_str());
  } else {
    PutNormal(FieldRow(field), kSummaryCol, kNone);
  }
}

// Checks the four keys (each bad one is reported and set to "00"). Returns the field of the
// last bad key, or 0 when all were good.
int CheckKeys() {
  int bad = 0;
  for (int k = 0; k < 4; ++k) {
    const int code = CheckEncryptionKey(Config().EncryptionKey[k]);
    if (code != 0) {
      ShowMessage(code);
      bad = kFirstKeyField + k;
    }
  }
  return bad;
}

// The values of every field; with checkKeys the keys are checked before they are shown.
void DrawValues(bool checkKeys) {
  DrawFormValues(kSourceFields);
  for (int s = 0; s < kSourceCount; ++s) DrawSubaddresses(s);
  if (checkKeys) CheckKeys();
  DrawFormValues(kKeyFields);
}

// ---- Editing ----

int EditField(int field) {
  const FormField& f = kFields[field];
  if (f.editor != kFormText) return EditFormField(f);
  PutText(1, 41, f.hint, AttrHint());
  Ui.statusRow = kTallFrameStatusRow;  // "Invalid Key" of a letter that is not hex
  const int key = EditFormField(f);
  Ui.statusRow = kDefaultStatusRow;
  return key;
}

bool EditableField(int field) {
  if (field >= kFirstKeyField) return field <= kFirstUnreadField;
  return field >= kFirstField && !IsSubaddressField(field) && Enabled(field);
}

}  // namespace

void DrawModelFeaturesLabels() {
  DrawTallFrame();
  PutText(1, 1, kTitle, AttrTitle());
  constexpr const char* kSourceLabels[kSourceCount] = {
      "1  Code A", "2  Code A", "3  Code A", "4__Code A", "5  Code B", "6  Code B",
      "7  Code B", "8__Code B", "9  Code C", "10 Code C", "11 Code C", "12_Code C",
      "13 Code D", "14 Code D", "15 Code D", "16_Code D"};
  PutNormal(5, 3, "Source");
  PutNormal(5, 12, "Funct");
  for (int s = 0; s < kSourceCount; ++s) {
    PutNormal(6 + s, 2, kSourceLabels[s]);
    PutChar(6 + s, 14, FunctionLetter(s), AttrNormal());
  }
  PutNormal(5, 19, "CmdDecode");
  PutNormal(5, 30, "SuperMail");
  PutNormal(5, 41, "RdLink");
  PutNormal(5, 49, "Time/Date");
  PutNormal(5, 62, "SubAddresses");
  PutNormal(22, 5, "Encryption Keys 1->4:");
  PutNormal(22, 45, "First Unread Message:");
}

namespace {

// ---- The settings as text ----

void ShowSubaddresses(int field, char* text, int size) {
  SubaddressListText(SourceOf(field), text, size);
}

int SetModelFeature(int field, const char* text, int) {
  if (IsSubaddressField(field)) return SetSubaddressListText(SourceOf(field), text);
  FixedText<2>& key = Config().EncryptionKey[field - kFirstKeyField];
  char typed[3];
  if (!TypeText(text, 2, kHexDigits, true, typed)) return kSettingNotAllowed;
  const FixedText<2> before = key;
  key.Set(typed);
  const int code = CheckEncryptionKey(key);
  if (code != 0) key = before;
  return code;
}

}  // namespace

void DescribeModelFeaturesScreen(ScreenSettingList& list) {
  list.breadcrumb = kTitle;
  ApplySourceRules(1);
  AddFormSettings(list, kFields, [](ScreenSettingList& l, int field) {
    const FormField& f = kFields[field];
    char name[kSettingNameWidth + 1];
    FormSettingName(f, name);
    if (f.editor == kFormText) {
      AddTextSetting(l, name, f.row, f.col, f.width, true, SetModelFeature, field,
                     "two hexadecimal digits, 00 to 1F");
      return;
    }
    AddTextSetting(l, name, f.row, f.col, f.width, FormFieldShown(f), SetModelFeature, field,
                   "two characters (blank to DEL) a subaddress, in as many as the prompt "
                   "area leaves room for, 32 at most")
        .show = ShowSubaddresses;
  });
}

void DrawModelFeaturesScreen() {
  DrawModelFeaturesLabels();
  DrawHeader();
  ApplySourceRules(1);
  DrawValues(false);
}

namespace {

// The first turn applies the source rules quietly.
int16_t gQuiet = 1;

void Prepare(int* field) {
  DrawHeader();
  ApplySourceRules(gQuiet);
  gQuiet = 0;
  DrawValues(true);
  if (!EditableField(*field)) *field = FormFirstField(kMoves);
}

// Right and Left move as Tab and Shift-Tab; the version flash and "Invalid Key" show on the
// tall frame's status row.
int OwnKey(int*, int* key) {
  switch (*key) {
    case kKeyAltV:
      Ui.statusRow = kTallFrameStatusRow;
      return kFormKeyOn;
    case kKeyRight:
      *key = kKeyTab;
      return kFormKeyOn;
    case kKeyLeft:
      *key = kKeyShiftTab;
      return kFormKeyOn;
    case kKeySpace:
      Ui.statusRow = kDefaultStatusRow;
      return kFormKeyTaken;
    default:
      break;
  }
  if (FormMovingKey(*key) || *key == kKeyF1 || EditorLeavingKey(kModelFeaturesFrame, *key))
    return kFormKeyOn;
  Ui.statusRow = kTallFrameStatusRow;
  InvalidKey();
  Ui.statusRow = kDefaultStatusRow;
  return kFormKeyTaken;
}

// A key typed and left at once is checked here too: the screen stays on it.
int Leave(int* field, int key) {
  if (const int bad = CheckKeys(); bad != 0) {
    DrawFormValues(kKeyFields);
    *field = bad;
    return kFormKeyTaken;
  }
  return key;
}

int Move(int field, int key) {
  FormNavigate(kMoves, key, &field);
  Ui.statusRow = kDefaultStatusRow;
  return field;
}

constexpr Form kForm = {
    .fields = kFields,
    .moves = kMoves,
    .help = ShowHelp,
    .prepare = Prepare,
    .edit = EditField,
    .ownKey = OwnKey,
    .leaving = [](int key) { return EditorLeavingKey(kModelFeaturesFrame, key); },
    .leave = Leave,
    .move = Move,
};

}  // namespace

int ModelFeaturesScreen() {
  DrawModelFeaturesLabels();
  // SuperMail is not kept in the pager: a source has it while it has subaddresses.
  for (int16_t& superMail : Config().SourceSuperMail) superMail = 0;
  const int capacity = SubaddressCapacity();
  ApplySourceRules(1);
  const int field = FormFirstField(kMoves);
  if (capacity - UsedSubaddresses() < 0) ShowMessage(kMsgSubaddressOverlap);
  gQuiet = 1;
  return RunForm(kForm, field);
}

// The Code screen: identity, receiver and the four paging codes, and the checks made when the
// screen is left.
#include "screens/code_screen.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "freq/config_tuning.h"
#include "freq/frequency_text.h"
#include "help/help.h"
#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/model.h"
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

bool gCoprocessorPresent = true;

constexpr int kSlots = kCodeSlots;
constexpr int kCodeWidth = 7;
constexpr int kFunctionWidth = 4;

constexpr EditorFrame kCodeFrame = {
    "Main:Code;",
    kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 | kLeavePgDn};

// ---- The field table ----

enum FieldEditor { kNoEditor, kTextEditor, kChoiceEditor, kFrequencyEditor };

struct CodeField {
  int row;
  int col;
  FieldEditor editor;
  const char* hint;
  const char* help;
};

constexpr int kSlotCol[kSlots] = {32, 44, 56, 68};
constexpr int kFieldCount = 27;
constexpr int kFirstField = 1;

// Rows and columns of the slot fields are those of code A; ColumnOf moves them to the slot.
constexpr CodeField kFields[kFieldCount] = {
    {6, 32, kNoEditor, "Enter serial number.     ", nullptr},              // 0 serial no.
    {7, 32, kTextEditor, "Enter characters.        ", "INVNCTRL.HLP"},     // 1 inventory no.
    {9, 32, kChoiceEditor, "Use SPACE BAR to select. ", "CODEFMT.HLP"},    // 2 coding format
    {10, 32, kChoiceEditor, "Use SPACE BAR to select. ", "SYN.HLP"},       // 3 receiver type
    {11, 32, kFrequencyEditor, "Enter digits.            ", "FREQ.HLP"},   // 4 frequency
    {14, 32, kTextEditor, "Enter pager code.        ", "CODE.HLP"},        // 5 code A
    {17, 32, kTextEditor, "Enter characters.        ", "FUNCTION.HLP"},    // 6 functions A
    {18, 32, kTextEditor, "Enter Y or N.            ", "PRIORITY.HLP"},    // 7 priority A
    {19, 32, kChoiceEditor, "Use SPACE BAR to select. ", "CODETYPE.HLP"},  // 8 code type A
    {14, 44, kTextEditor, "Enter pager code.        ", "CODE.HLP"},        // 9 code B
    {17, 44, kTextEditor, "Enter characters.        ", "FUNCTION.HLP"},    // 10
    {18, 44, kTextEditor, "Enter Y or N.            ", "PRIORITY.HLP"},    // 11
    {19, 44, kChoiceEditor, "Use SPACE BAR to select. ", "CODETYPE.HLP"},  // 12
    {14, 56, kTextEditor, "Enter pager code.        ", "CODE.HLP"},        // 13 code C
    {17, 56, kTextEditor, "Enter characters.        ", "FUNCTION.HLP"},    // 14
    {18, 56, kTextEditor, "Enter Y or N.            ", "PRIORITY.HLP"},    // 15
    {19, 56, kChoiceEditor, "Use SPACE BAR to select. ", "CODETYPE.HLP"},  // 16
    {14, 68, kTextEditor, "Enter pager code.        ", "CODE.HLP"},        // 17 code D
    {17, 68, kTextEditor, "Enter characters.        ", "FUNCTION.HLP"},    // 18
    {18, 68, kTextEditor, "Enter Y or N.            ", "PRIORITY.HLP"},    // 19
    {19, 68, kChoiceEditor, "Use SPACE BAR to select. ", "CODETYPE.HLP"},  // 20
    {8, 32, kChoiceEditor, "Use SPACE BAR to select. ", "DEAFPAGER.HLP"},  // 21 operating mode
    {10, 62, kChoiceEditor, "Use SPACE BAR to select. ", "RCVRIC.HLP"},    // 22 receiver IC
    {20, 32, kTextEditor, "Enter Y or N.            ", "HISTORY.HLP"},     // 23 history A
    {20, 44, kTextEditor, "Enter Y or N.            ", "HISTORY.HLP"},     // 24 history B
    {20, 56, kTextEditor, "Enter Y or N.            ", "HISTORY.HLP"},     // 25 history C
    {20, 68, kTextEditor, "Enter Y or N.            ", "HISTORY.HLP"},     // 26 history D
};

constexpr int kInventoryField = 1;
constexpr int kCodingFormatField = 2;
constexpr int kReceiverTypeField = 3;
constexpr int kFrequencyField = 4;
constexpr int kOperatingModeField = 21;
constexpr int kReceiverIcField = 22;
constexpr int kFirstSlotField = 5;
constexpr int kFirstHistoryField = 23;

// The four fields of a slot (5 + 4s ..) and its history field (23 + s).
enum SlotPart { kCodePart = 0, kFunctionsPart = 1, kPriorityPart = 2, kTypePart = 3, kHistoryPart };

int SlotField(int slot, int part) {
  return part == kHistoryPart ? kFirstHistoryField + slot : kFirstSlotField + 4 * slot + part;
}
bool IsSlotField(int field) {
  return field >= kFirstSlotField && (field < kOperatingModeField || field >= kFirstHistoryField);
}
int SlotOf(int field) {
  return field >= kFirstHistoryField ? field - kFirstHistoryField : (field - kFirstSlotField) / 4;
}
int PartOf(int field) {
  return field >= kFirstHistoryField ? kHistoryPart : (field - kFirstSlotField) % 4;
}

// ---- Choice lists ----

constexpr const char* kOperatingModes[] = {"Standard", "Deaf    "};
constexpr const char* kCodingFormats[] = {"POCSAG 512 ", "POCSAG 1200", "POCSAG 2400"};
constexpr const char* kReceiverTypes[] = {"Crystal    ", "Synthesized"};
constexpr const char* kReceiverIcTypes[] = {"Solvantix 1", "  Quenta   ", "Solvantix 2",
                                            "    ZIF    "};
constexpr const char* kCodeTypes[] = {"Individual", "Group     ", "Mail Drop "};

// ---- Small helpers over the configuration ----

PagerConfig& Config() {
  return Shared.config;
}
bool Blank(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}

// Maildrop History shows on the pager types that have it; a Mail Drop code of a large-memory
// pager takes it.
bool HistoryShown() {
  return CurrentPagerModel().maildropHistory;
}

bool HistoryApplies(int slot) {
  return !CodeBlank(slot) && Config().CodeType[slot] == kCodeMailDrop &&
         Shared.identity.LargeMemory && HistoryShown();
}

// Pads a per-function string to four characters with fill.
template <int W>
void PadLetters(FixedText<W>& text, char fill) {
  int n = text.Length();
  for (int k = n; k < W; ++k) text.s[k] = fill;
  text.Terminate();
}

// ---- Navigation ----

// The fields the navigation keys visit, in order. Backward moves use a head in which the
// receiver IC comes before the frequency.
int FieldSequence(int* out, bool backward) {
  int n = 0;
  out[n++] = kInventoryField;
  out[n++] = kOperatingModeField;
  out[n++] = kCodingFormatField;
  out[n++] = kReceiverTypeField;
  if (backward) {
    out[n++] = kReceiverIcField;
    out[n++] = kFrequencyField;
  } else {
    out[n++] = kFrequencyField;
    out[n++] = kReceiverIcField;
  }
  for (int s = 0; s < kSlots; ++s) {
    out[n++] = SlotField(s, kCodePart);
    if (CodeBlank(s)) continue;
    out[n++] = SlotField(s, kFunctionsPart);
    if (!FixedMaildropSlot(s)) {
      out[n++] = SlotField(s, kPriorityPart);
      out[n++] = SlotField(s, kTypePart);
    }
    if (HistoryApplies(s)) out[n++] = SlotField(s, kHistoryPart);
  }
  return n;
}

int MoveField(int field, int step) {
  int seq[kFieldCount];
  int n = FieldSequence(seq, step < 0);
  int at = -1;
  for (int k = 0; k < n; ++k) {
    if (seq[k] == field) at = k;
  }
  if (at < 0) return kFirstField;
  return seq[(at + step + n) % n];
}

int NextField(int field) {
  return MoveField(field, +1);
}
int PreviousField(int field) {
  return MoveField(field, -1);
}

// Home goes to the inventory number; End to the field before it in the backward order, the
// last field of slot D.
constexpr FormFields kMoves = {kFirstField, kFieldCount - 1, nullptr, NextField, PreviousField};

// ---- Drawing ----

int CodeTypeRow() {
  return CurrentPagerModel().codeTypeRow;
}

struct Label {
  int row;
  int col;
  const char* text;
};

void DrawLabels() {
  const bool sequential = Shared.identity.SequentialMode;
  DrawEditorFrame(kCodeFrame);
  if (!sequential) PutNormal(6, 4, "Serial No.");
  constexpr Label kLabels[] = {
      {7, 4, "Inventory Control No."},
      {8, 4, "Operating Mode"},
      {9, 4, "Coding Format/Baud Rate"},
      {10, 4, "Receiver Type"},
      {10, 48, "Rcvr IC Type"},
      {11, 4, "Frequency"},
      {13, 32, "Code A      Code B      Code C      Code D"},
      {16, 32, "1234        1234        1234        1234"},
      {17, 4, "Functions"},
      {18, 4, "Priority   Y,N"},
  };
  for (const Label& l : kLabels) PutNormal(l.row, l.col, l.text);
  PutNormal(17, 15, Shared.identity.PagerLanguage != 0 ? "T,N,A,I,X" : "T,N,A,X");
  PutNormal(CodeTypeRow(), 4, "Code Type");
  if (HistoryShown()) PutNormal(20, 4, "Maildrop History  Y,N");
  if (CurrentPagerModel().memoryPartition) {
    PutNormal(6, 48, "Total Personal Memory [     ]");
    PutNormal(7, 48, "Total Maildrop Memory [     ]");
  }
  if (sequential) {
    PutNormal(13, 2, "Sequential Code Increment [ ]");
    PutNormal(14, 2, "(ALT-H to change)");
  }
}

int FieldRow(int field) {
  if (IsSlotField(field) && PartOf(field) == kTypePart) return CodeTypeRow();
  return kFields[field].row;
}

// A per-function string shown with "." for every inactive function; those positions are set
// to "N".
template <int W>
void ShowLetters(int row, int col, FixedText<W>& letters, int slot) {
  char shown[W + 1];
  PadLetters(letters, 'N');
  PadLetters(Config().CodeFunctions[slot], 'X');
  const char* functions = Config().CodeFunctions[slot].c_str();
  for (int k = 0; k < W; ++k) {
    if (functions[k] == 'X') letters.s[k] = 'N';
    shown[k] = functions[k] == 'X' ? '.' : letters.s[k];
  }
  shown[W] = '\0';
  PutNormal(row, col, shown);
}

void DrawSlot(int slot) {
  PagerConfig& c = Config();
  const int col = kSlotCol[slot];
  if (CodeBlank(slot)) {
    PutNormal(14, col, "None   ");
    PutNormal(17, col, "    ");
    PutNormal(18, col, "    ");
    PutNormal(CodeTypeRow(), col, "          ");
    if (HistoryShown()) PutNormal(20, col, "    ");
    return;
  }
  PutNormal(14, col, c.Code[slot].c_str());
  PadLetters(c.CodeFunctions[slot], 'X');
  PutNormal(17, col, c.CodeFunctions[slot].c_str());
  ShowLetters(18, col, c.CodePriority[slot], slot);
  int type = c.CodeType[slot];
  if (type < 0 || type > 2) type = 0;
  PutNormal(CodeTypeRow(), col, kCodeTypes[type]);
  if (HistoryShown()) {
    if (HistoryApplies(slot)) {
      ShowLetters(20, col, c.MaildropHistory[slot], slot);
    } else {
      PutNormal(20, col, "    ");
    }
  }
}

void PutPadded(int row, int col, const char* text, int width) {
  char line[16];
  snprintf(line, sizeof line, "%-*s", width, text);
  PutNormal(row, col, line);
}

void DrawIncrement() {
  if (!Shared.identity.SequentialMode) return;
  char digit[2] = {static_cast<char>('0' + Config().SequentialCodeIncrement), '\0'};
  PutNormal(13, 29, digit);
}

void DrawValues() {
  PagerConfig& c = Config();
  RedrawCodeScreenIdentity();
  PutPadded(7, 32, c.InventoryControlNumber.c_str(), 10);
  PutNormal(8, 32, ChoiceAt(kOperatingModes, 2, c.OperatingMode));
  PutNormal(9, 32, ChoiceAt(kCodingFormats, 3, c.CodingFormat));
  PutNormal(10, 32, ChoiceAt(kReceiverTypes, 2, c.ReceiverType));
  PutNormal(10, 62, ChoiceAt(kReceiverIcTypes, 4, c.ReceiverIcType));
  PutPadded(11, 32, c.Frequency.c_str(), 8);
  for (int s = 0; s < kSlots; ++s) DrawSlot(s);
  DrawIncrement();
}

void ShowFieldHints(int field) {
  constexpr const char* kBlankHint = "                                      ";
  PutText(2, 41, "PgDn to other menu.", AttrHint());
  PutText(3, 41, kBlankHint, AttrHint());
  PutText(4, 41, kBlankHint, AttrHint());
  const char* hint = kFields[field].hint;
  if (IsSlotField(field)) {
    int part = PartOf(field);
    if (part == kCodePart) {
      PutText(4, 41, "Press SPACE BAR to reset.", AttrHint());
    } else if (part == kFunctionsPart) {
      PutText(3, 41, "T=Tone | A=Alpha | N=Numeric", AttrHint());
      PutText(4, 41, "X=Inactive ", AttrHint());
      if (Shared.identity.PagerLanguage != 0) PutText(4, 54, "| I=Ideo", AttrHint());
    } else if (part == kPriorityPart && !CurrentPagerModel().priorityHint) {
      hint = "";
    }
  }
  ShowHint(hint);
}

// ---- Field editors ----

int EditCodeChoice(int field, const char* const* list, int count, int16_t* value) {
  return PickChoiceIndex(FieldRow(field), kFields[field].col, list, count, value);
}

// Takes a per-function Y/N string as typed: "Y" where typed says so and the function is active,
// "N" everywhere else.
template <int W>
void TakeLetters(FixedText<W>& letters, const char* typed, int slot) {
  const char* functions = Config().CodeFunctions[slot].c_str();
  const int n = static_cast<int>(strlen(typed));
  for (int k = 0; k < W; ++k) {
    const char ch = k < n ? typed[k] : 'N';
    letters.s[k] = (ch == 'Y' && functions[k] != 'X') ? 'Y' : 'N';
  }
  letters.Terminate();
}

// Edits a per-function Y/N string through a copy that shows "." for the inactive functions.
template <int W>
int EditLetters(int field, FixedText<W>& letters, int slot) {
  char work[W + 1];
  PadLetters(letters, 'N');
  PadLetters(Config().CodeFunctions[slot], 'X');
  const char* functions = Config().CodeFunctions[slot].c_str();
  for (int k = 0; k < W; ++k) work[k] = functions[k] == 'X' ? '.' : letters.s[k];
  work[W] = '\0';
  int key = EditText(FieldRow(field), kFields[field].col, work, "YyNn", W, true, true, false);
  TakeLetters(letters, work, slot);
  ShowLetters(FieldRow(field), kFields[field].col, letters, slot);
  return key;
}

const char* FunctionLetters(int slot) {
  if (FixedMaildropSlot(slot)) return "IiXx";
  return Shared.identity.PagerLanguage != 0 ? "TtNnAaIiXx" : "TtNnAaXx";
}

int EditSlotField(int field) {
  PagerConfig& c = Config();
  const int slot = SlotOf(field);
  const int col = kFields[field].col;
  switch (PartOf(field)) {
    case kCodePart:
      return EditText(14, col, c.Code[slot].s, "0123456789", kCodeWidth, true, true, true);
    case kFunctionsPart: {
      int key = EditText(17, col, c.CodeFunctions[slot].s, FunctionLetters(slot), kFunctionWidth,
                         true, true, false);
      PadLetters(c.CodeFunctions[slot], 'X');
      DrawSlot(slot);
      return key;
    }
    case kPriorityPart:
      return EditLetters(field, c.CodePriority[slot], slot);
    case kTypePart: {
      return EditCodeChoice(field, kCodeTypes, CurrentPagerModel().codeTypes, &c.CodeType[slot]);
    }
    default:
      return EditLetters(field, c.MaildropHistory[slot], slot);
  }
}

int EditField(int field) {
  PagerConfig& c = Config();
  if (IsSlotField(field)) return EditSlotField(field);
  switch (field) {
    case kInventoryField:
      return EditText(7, 32, c.InventoryControlNumber.s, "", 10, true, true, true);
    case kOperatingModeField:
      return EditCodeChoice(field, kOperatingModes, 2, &c.OperatingMode);
    case kCodingFormatField: {
      const bool no2400 =
          HasFeature(Shared.identity, kR0301) || HasFeature(Shared.identity, kR0400);
      return EditCodeChoice(field, kCodingFormats, no2400 ? 2 : 3, &c.CodingFormat);
    }
    case kReceiverTypeField: {
      // The receiver type is the pager's own: the field shows it and offers no other.
      const int type = c.ReceiverType == 1 ? 1 : 0;
      int16_t index = 0;
      int key = EditCodeChoice(field, kReceiverTypes + type, 1, &index);
      c.ReceiverType = static_cast<int16_t>(type);
      return key;
    }
    case kReceiverIcField:
      return EditCodeChoice(field, kReceiverIcTypes, CurrentPagerModel().receiverIcTypes,
                            &c.ReceiverIcType);
    case kFrequencyField:
      return EditFixedPoint(11, 32, 8, c.Frequency.s);
    default:
      return kKeyEnter;
  }
}

// ---- Leaving ----

// Recomputes the receiver tuning, with the "please wait" box while the slow calculation runs.
void RecomputeReceiverTuning() {
  PagerConfig& c = Config();
  const bool slow = !gCoprocessorPresent && FrequencyTextHz(c.Frequency.c_str()) < 900.0e6;
  uint8_t* saved = nullptr;
  if (slow) {
    saved = AllocateBlock(RegionBytes(10, 20, 13, 60));
    if (saved == nullptr) {
      ShowMessage(kMsgOutOfMemory);
      return;
    }
    SaveRegion(10, 20, 13, 60, saved);
    DrawBox(10, 20, 13, 60, AttrMessageBox());
    PutText(11, 25, "Calculating the spur frequency.", AttrMessageBox());
    PutText(12, 33, "Please wait...", AttrMessageBox());
    Beep();
  }
  RetuneReceiver();
  if (slow) {
    PutText(12, 25, "            Done !!              ", AttrMessageBox());
    PutText(13, 27, "Press any key to continue.", AttrMessageBox());
    GetKey();
    RestoreRegion(10, 20, 13, 60, saved);
    FreeBlock(saved);
  }
}

// The checks and adjustments made when the screen is left, then the receiver tuning that follows
// the frequency. False when the screen must stay.
bool LeaveChecks() {
  if (CodeScreenLeavingChecks(ShowLeavingProblem) != 0) return false;
  if (ReceiverTuningDue()) RecomputeReceiverTuning();
  return true;
}

void PrepareValues() {
  PagerConfig& c = Config();
  if (Blank(c.Frequency.c_str())) c.Frequency.Set("000.0000");
  if (c.SequentialCodeIncrement < 1 || c.SequentialCodeIncrement > 8) {
    c.SequentialCodeIncrement = 1;
  }
  if (FixedMaildropSlot(1)) {
    c.CodeType[1] = kCodeMailDrop;
    c.CodePriority[1].Set("NNNN");
  }
}

// ---- The settings as text ----

constexpr const char* kSlotNames[kSlots] = {"Code A", "Code B", "Code C", "Code D"};

// A frequency as the field holds it: three digits, the point, four digits.
bool FrequencyForm(const char* text) {
  if (strlen(text) != 8) return false;
  for (int k = 0; k < 8; ++k) {
    if (k == 3 ? text[k] != '.' : !isdigit(static_cast<unsigned char>(text[k]))) return false;
  }
  return true;
}

// A text as the field's editor takes it (letters upper-cased). False when it refuses it.
template <int W>
bool TakeTyped(FixedText<W>& field, const char* text, const char* allowed) {
  char typed[W + 1];
  if (!TypeText(text, W, allowed, true, typed)) return false;
  field.Set(typed);
  return true;
}

int SetSlotValue(int field, const char* text) {
  PagerConfig& c = Config();
  const int slot = SlotOf(field);
  switch (PartOf(field)) {
    case kCodePart: {
      if (strcasecmp(text, "None") == 0) {
        ClearCodeSlot(slot);
        return 0;
      }
      if (strlen(text) > kCodeWidth || !TextTakes(text, "0123456789")) return kSettingNotAllowed;
      char code[kCodeWidth + 1];
      snprintf(code, sizeof code, "%s", text);
      if (!NormalizeCode(code)) return kMsgInvalidCode;
      c.Code[slot].Set(code);
      return 0;
    }
    case kFunctionsPart:
      if (!TakeTyped(c.CodeFunctions[slot], text, FunctionLetters(slot))) {
        return kSettingNotAllowed;
      }
      PadLetters(c.CodeFunctions[slot], 'X');
      return 0;
    default: {
      // The editor shows an inactive function as "."; it stays "N".
      char letters[kFunctionWidth + 1];
      snprintf(letters, sizeof letters, "%s", text);
      for (char* p = letters; *p != '\0'; ++p) {
        if (*p == '.') *p = 'N';
      }
      FixedText<kFunctionWidth> typed;
      if (strlen(text) > kFunctionWidth || !TakeTyped(typed, letters, "YyNn")) {
        return kSettingNotAllowed;
      }
      TakeLetters(PartOf(field) == kPriorityPart ? c.CodePriority[slot] : c.MaildropHistory[slot],
                  typed.c_str(), slot);
      return 0;
    }
  }
}

int SetCodeValue(int field, const char* text, int) {
  PagerConfig& c = Config();
  if (IsSlotField(field)) return SetSlotValue(field, text);
  switch (field) {
    case kInventoryField:
      return TakeTyped(c.InventoryControlNumber, text, "") ? 0 : kSettingNotAllowed;
    case kFrequencyField:
      if (!FrequencyForm(text)) return kSettingNotAllowed;
      c.Frequency.Set(text);
      return CheckFrequencyField();
    default:
      return 0;  // the receiver type: the pager's own, the only one offered
  }
}

void AddCodeText(ScreenSettingList& list, const char* name, int field, int width, bool shown,
                 const char* allowed) {
  AddTextSetting(list, name, FieldRow(field), kFields[field].col, width, shown, SetCodeValue, field,
                 allowed);
}

void DescribeSlot(ScreenSettingList& list, int slot) {
  PagerConfig& c = Config();
  const bool entered = !CodeBlank(slot);
  const bool fixed = FixedMaildropSlot(slot);
  char name[kSettingNameWidth + 1];
  AddCodeText(list, kSlotNames[slot], SlotField(slot, kCodePart), kCodeWidth, true,
              "seven digits (a code from 0000008 to 2097143) or None");
  snprintf(name, sizeof name, "%s Functions", kSlotNames[slot]);
  AddCodeText(list, name, SlotField(slot, kFunctionsPart), kFunctionWidth, entered,
              Shared.identity.PagerLanguage != 0 ? "four of T, N, A, I, X" : "four of T, N, A, X");
  if (fixed) list.items[list.count - 1].allowed = "four of I, X";
  snprintf(name, sizeof name, "%s Priority", kSlotNames[slot]);
  AddCodeText(list, name, SlotField(slot, kPriorityPart), kFunctionWidth, entered,
              "four of Y, N (. for an inactive function)");
  if (fixed) list.items[list.count - 1].set = nullptr;
  snprintf(name, sizeof name, "%s Code Type", kSlotNames[slot]);
  const int typeField = SlotField(slot, kTypePart);
  AddChoiceSetting(list, name, FieldRow(typeField), kFields[typeField].col, kCodeTypes,
                   CurrentPagerModel().codeTypes, fixed ? nullptr : &c.CodeType[slot], entered);
  snprintf(name, sizeof name, "%s Maildrop History", kSlotNames[slot]);
  AddCodeText(list, name, SlotField(slot, kHistoryPart), kFunctionWidth,
              HistoryShown() && HistoryApplies(slot), "four of Y, N (. for an inactive function)");
}

}  // namespace

// ---- The screen ----

void DescribeCodeScreen(ScreenSettingList& list) {
  PagerConfig& c = Config();
  list.breadcrumb = kCodeFrame.breadcrumb;
  const bool partition = CurrentPagerModel().memoryPartition;
  AddSetting(list, "Serial No.", 6, 32, 10, !Shared.identity.SequentialMode).text = true;
  AddSetting(list, "Total Personal Memory", 6, 71, 5, partition);
  AddSetting(list, "Total Maildrop Memory", 7, 71, 5, partition);
  AddCodeText(list, "Inventory Control No.", kInventoryField, 10, true, "up to 10 characters");
  AddChoiceSetting(list, "Operating Mode", 8, 32, kOperatingModes, 2, &c.OperatingMode, true);
  const bool no2400 = HasFeature(Shared.identity, kR0301) || HasFeature(Shared.identity, kR0400);
  AddChoiceSetting(list, "Coding Format/Baud Rate", 9, 32, kCodingFormats, no2400 ? 2 : 3,
                   &c.CodingFormat, true);
  ScreenSetting& receiver =
      AddChoiceSetting(list, "Receiver Type", 10, 32,
                       kReceiverTypes + (c.ReceiverType == 1 ? 1 : 0), 1, nullptr, true);
  receiver.set = SetCodeValue;
  receiver.id = kReceiverTypeField;
  AddCodeText(list, "Frequency", kFrequencyField, 8, true, "a frequency in MHz as 123.4567");
  AddChoiceSetting(list, "Rcvr IC Type", 10, 62, kReceiverIcTypes,
                   CurrentPagerModel().receiverIcTypes, &c.ReceiverIcType, true);
  for (int s = 0; s < kSlots; ++s) DescribeSlot(list, s);
}

void RedrawCodeScreenIdentity() {
  if (!Shared.identity.SequentialMode) PutPadded(6, 32, Config().SerialNumber.c_str(), 10);
  if (CurrentPagerModel().memoryPartition) {
    const MemoryPartitionRow& row =
        MemoryPartitionLookup(Shared.identity.MemorySizeK, Config().MemoryPartition);
    PutPadded(6, 71, row.personal, 5);
    PutPadded(7, 71, row.maildrop, 5);
  }
}

void DrawCodeScreen() {
  DrawLabels();
  DrawValues();
}

void SetCoprocessorPresent(bool present) {
  gCoprocessorPresent = present;
}

namespace {

bool IsCodeField(int field) {
  return IsSlotField(field) && PartOf(field) == kCodePart;
}

// Space resets a code; Alt-H steps the sequential code increment; F9 leaves at once.
int OwnKey(int* field, int* key) {
  switch (*key) {
    case kKeySpace:
      if (IsCodeField(*field)) {
        ClearCodeSlot(SlotOf(*field));
        DrawSlot(SlotOf(*field));
      }
      return kFormKeyTaken;
    case kKeyF9:
      return *key;
    case kKeyAltH: {
      PagerConfig& c = Config();
      c.SequentialCodeIncrement = static_cast<int16_t>(c.SequentialCodeIncrement % 8 + 1);
      DrawIncrement();
      return kFormKeyTaken;
    }
    default:
      return kFormKeyOn;
  }
}

// The checks of the field being left. False when the screen stays on it.
bool FieldLeft(int field) {
  if (IsCodeField(field)) {
    if (!NormalizeCode(Config().Code[SlotOf(field)].s)) {
      ShowMessage(kMsgInvalidCode);
      return false;
    }
    DrawSlot(SlotOf(field));
  } else if (field == kFrequencyField && CheckFrequencyField() != 0) {
    ShowMessage(kMsgNotSynthesizable);
    return false;
  } else if (IsSlotField(field)) {
    DrawSlot(SlotOf(field));
  }
  return true;
}

// F2 programs; in a sequential run the screen stays for the next pager.
int Leave(int* field, int key) {
  if (!FieldLeft(*field)) return kFormKeyTaken;
  const bool pass = LeaveChecks();
  DrawValues();
  if (!pass) return kFormKeyTaken;
  if (key == kKeyF2 && ProgramFromScreen(RedrawCodeScreenIdentity) == kKeyF3) {
    DrawCodeScreen();
    return kFormKeyTaken;
  }
  return key;
}

int Move(int field, int key) {
  if (FieldLeft(field)) FormNavigate(kMoves, key, &field);
  return field;
}

constexpr Form kForm = {
    .moves = kMoves,
    .help = ShowHelp,
    .prepare = [](int* field) { ShowFieldHints(*field); },
    .edit = EditField,
    .ownKey = OwnKey,
    .leaving = [](int key) { return EditorLeavingKey(kCodeFrame, key); },
    .leave = Leave,
    .topic = [](int field) { return kFields[field].help; },
    .move = Move,
};

}  // namespace

int RunCodeScreen() {
  PrepareValues();
  DrawCodeScreen();
  return RunForm(kForm, kFirstField);
}

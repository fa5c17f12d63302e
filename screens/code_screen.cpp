// The Code screen: identity, receiver and the four paging codes, the code rules checked when the
// screen is left, and the code and inventory-number advance of sequential programming.
#include "screens/code_screen.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "freq/config_tuning.h"
#include "freq/frequency_text.h"
#include "freq/synthesizer_check.h"
#include "help/help.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "ops/pager_operations.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

int16_t CodeScreenProgramming = 0;

namespace {

bool gCoprocessorPresent = true;

constexpr int kSlots = 4;
constexpr int kCodeWidth = 7;
constexpr int kFunctionWidth = 4;

// Messages of the code rules.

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

constexpr int kSerialField = 0;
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
uint16_t Type() {
  return Shared.identity.PagerType;
}

bool Blank(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}

bool CodeBlank(int slot) {
  return Blank(Config().Code[slot].c_str());
}

// Code B of the Korean-ROM model is its maildrop source: always a Mail Drop code with priority
// "NNNN", functions only "I" or "X".
bool FixedMaildropSlot(int slot) {
  return Type() == kPagerType35 && slot == 1;
}

bool HistoryApplies(int slot) {
  return !CodeBlank(slot) && Config().CodeType[slot] == kCodeMailDrop &&
         Shared.identity.LargeMemory && Type() != kPagerType32 && Type() != kPagerType35;
}

bool HistoryShown() {
  return Type() != kPagerType32 && Type() != kPagerType35;
}

bool SourceSetsOffered() {
  return Type() == kPagerType36 && Config().SourceSpecificCharSetsEnabled != 0;
}

bool HasFunction(int slot, char letter) {
  return strchr(Config().CodeFunctions[slot].c_str(), letter) != nullptr;
}

// Pads a per-function string to four characters with fill.
template <int W>
void PadLetters(FixedText<W>& text, char fill) {
  int n = text.Length();
  for (int k = n; k < W; ++k) text.s[k] = fill;
  text.Terminate();
}

long CodeValue(const char* text) {
  return strtol(text, nullptr, 10);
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

int LastField() {
  int seq[kFieldCount];
  int n = FieldSequence(seq, false);
  return seq[n - 1];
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

void DrawCaptions() {
  uint8_t title = AttrTitle();
  PutText(23, 10, "PGM", title);
  if (Shared.identity.SequentialMode) {
    PutText(24, 6, "SEQUENTIAL", title);
  } else {
    PutText(24, 9, "PAGER", title);
  }
  PutText(23, 24, "PROMPT", title);
  PutText(23, 33, "ALERT", title);
  PutText(23, 40, "PASSWD", title);
  PutText(24, 41, "OTA", title);
  if (SourceSetsOffered()) {
    PutText(23, 50, "SRC", title);
    PutText(24, 49, "SPEC", title);
  }
  PutText(23, 56, "FEATURES", title);
  PutText(23, 66, "SET TO", title);
  PutText(24, 65, "DEFAULTS", title);
}

void DrawLabels() {
  const bool sequential = Shared.identity.SequentialMode;
  const uint16_t type = Type();
  DrawMainFrame();
  PutText(4, 1, "Main:Code;", AttrBreadcrumb());
  DrawCaptions();
  if (!sequential) Put(6, 4, "Serial No.");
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
  for (const Label& l : kLabels) Put(l.row, l.col, l.text);
  Put(17, 15, Shared.identity.PagerLanguage != 0 ? "T,N,A,I,X" : "T,N,A,X");
  Put(type == kPagerType32 ? 20 : 19, 4, "Code Type");
  if (HistoryShown()) Put(20, 4, "Maildrop History  Y,N");
  if (type != kPagerType32) {
    Put(6, 48, "Total Personal Memory [     ]");
    Put(7, 48, "Total Maildrop Memory [     ]");
  }
  if (sequential) {
    Put(13, 2, "Sequential Code Increment [ ]");
    Put(14, 2, "(ALT-H to change)");
  }
}

int CodeTypeRow() {
  return Type() == kPagerType32 ? 20 : 19;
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
  Put(row, col, shown);
}

void DrawSlot(int slot) {
  PagerConfig& c = Config();
  const int col = kSlotCol[slot];
  if (CodeBlank(slot)) {
    Put(14, col, "None   ");
    Put(17, col, "    ");
    Put(18, col, "    ");
    Put(CodeTypeRow(), col, "          ");
    if (HistoryShown()) Put(20, col, "    ");
    return;
  }
  Put(14, col, c.Code[slot].c_str());
  PadLetters(c.CodeFunctions[slot], 'X');
  Put(17, col, c.CodeFunctions[slot].c_str());
  ShowLetters(18, col, c.CodePriority[slot], slot);
  int type = c.CodeType[slot];
  if (type < 0 || type > 2) type = 0;
  Put(CodeTypeRow(), col, kCodeTypes[type]);
  if (HistoryShown()) {
    if (HistoryApplies(slot)) {
      ShowLetters(20, col, c.MaildropHistory[slot], slot);
    } else {
      Put(20, col, "    ");
    }
  }
}

const char* ChoiceText(const char* const* list, int count, int index) {
  return list[index >= 0 && index < count ? index : 0];
}

void PutPadded(int row, int col, const char* text, int width) {
  char line[16];
  snprintf(line, sizeof line, "%-*s", width, text);
  Put(row, col, line);
}

void DrawIncrement() {
  if (!Shared.identity.SequentialMode) return;
  char digit[2] = {static_cast<char>('0' + Config().SequentialCodeIncrement), '\0'};
  Put(13, 29, digit);
}

void DrawValues() {
  PagerConfig& c = Config();
  RedrawCodeScreenIdentity();
  PutPadded(7, 32, c.InventoryControlNumber.c_str(), 10);
  Put(8, 32, ChoiceText(kOperatingModes, 2, c.OperatingMode));
  Put(9, 32, ChoiceText(kCodingFormats, 3, c.CodingFormat));
  Put(10, 32, ChoiceText(kReceiverTypes, 2, c.ReceiverType));
  Put(10, 62, ChoiceText(kReceiverIcTypes, 4, c.ReceiverIcType));
  PutPadded(11, 32, c.Frequency.c_str(), 8);
  for (int s = 0; s < kSlots; ++s) DrawSlot(s);
  DrawIncrement();
}

void DrawScreen() {
  DrawLabels();
  DrawValues();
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
    } else if (part == kPriorityPart && Type() == kPagerType35) {
      hint = "";
    }
  }
  ShowHint(hint);
}

// ---- Field editors ----

int EditChoice(int field, const char* const* list, int count, int16_t* value) {
  char text[16];
  strcpy(text, ChoiceText(list, count, *value));
  int index = 0;
  int key = PickChoice(FieldRow(field), kFields[field].col, text, list, count, &index);
  *value = static_cast<int16_t>(index);
  return key;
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
  for (int k = 0; k < W; ++k) {
    char ch = k < static_cast<int>(strlen(work)) ? work[k] : 'N';
    letters.s[k] = (ch == 'Y' && functions[k] != 'X') ? 'Y' : 'N';
  }
  letters.Terminate();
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
      const int count = Type() == kPagerType35 ? 2 : 3;
      int key = EditChoice(field, kCodeTypes, count, &c.CodeType[slot]);
      return key;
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
      return EditChoice(field, kOperatingModes, 2, &c.OperatingMode);
    case kCodingFormatField: {
      const bool no2400 =
          HasFeature(Shared.identity, kR0301) || HasFeature(Shared.identity, kR0400);
      return EditChoice(field, kCodingFormats, no2400 ? 2 : 3, &c.CodingFormat);
    }
    case kReceiverTypeField: {
      // The receiver type is the pager's own: the field shows it and offers no other.
      const int type = c.ReceiverType == 1 ? 1 : 0;
      int16_t index = 0;
      int key = EditChoice(field, kReceiverTypes + type, 1, &index);
      c.ReceiverType = static_cast<int16_t>(type);
      return key;
    }
    case kReceiverIcField:
      return EditChoice(field, kReceiverIcTypes, Type() == kPagerType32 ? 3 : 4, &c.ReceiverIcType);
    case kFrequencyField:
      return EditFixedPoint(11, 32, 8, c.Frequency.s);
    default:
      return kKeyEnter;
  }
}

// ---- Leaving ----

bool LeavingKey(int key) {
  switch (key) {
    case kKeyEsc:
    case kKeyF2:
    case kKeyF4:
    case kKeyF5:
    case kKeyF6:
    case kKeyF8:
    case kKeyF10:
    case kKeyPgDn:
      return true;
    case kKeyF7:
      return SourceSetsOffered();
    default:
      return false;
  }
}

bool MovingKey(int key) {
  switch (key) {
    case kKeyEnter:
    case kKeyTab:
    case kKeyDown:
    case kKeyUp:
    case kKeyShiftTab:
    case kKeyHome:
    case kKeyEnd:
      return true;
    default:
      return false;
  }
}

int NextFieldFor(int field, int key) {
  switch (key) {
    case kKeyHome:
      return kFirstField;
    case kKeyEnd:
      return LastField();
    case kKeyUp:
    case kKeyShiftTab:
      return MoveField(field, -1);
    default:
      return MoveField(field, +1);
  }
}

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
  c.ReceiverTuningRecompute = 1;
  c.DecodedFrequency = c.Frequency;
  c.DecodedReceiverType = c.ReceiverType;
  c.DecodedReceiverIcType = c.ReceiverIcType;
  UpdateReceiverTuning();
  if (slow) {
    PutText(12, 25, "            Done !!              ", AttrMessageBox());
    PutText(13, 27, "Press any key to continue.", AttrMessageBox());
    GetKey();
    RestoreRegion(10, 20, 13, 60, saved);
    FreeBlock(saved);
  }
}

bool ReceiverChanged() {
  const PagerConfig& c = Config();
  return strcmp(c.Frequency.c_str(), c.DecodedFrequency.c_str()) != 0 ||
         c.ReceiverType != c.DecodedReceiverType || c.ReceiverIcType != c.DecodedReceiverIcType;
}

int DistinctFrames() {
  unsigned mask = 0;
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s)) mask |= 1u << (CodeValue(Config().Code[s].c_str()) % 8);
  }
  int n = 0;
  for (; mask != 0; mask &= mask - 1) ++n;
  return n;
}

// The ideographic-versus-alpha rule of the ideographic pager versions; also picks the canned
// numeric messages that go with the functions. False when the screen must stay.
bool CheckIdeographicFunctions() {
  const PagerIdentity& id = Shared.identity;
  if (id.PagerLanguage == 0) return true;
  if (!HasFeature(id, kR0101) && !HasFeature(id, kR0102) && !HasFeature(id, kR0104)) return true;
  bool ideo = false, alpha = false, numeric = false;
  for (int s = 0; s < kSlots; ++s) {
    if (CodeBlank(s) || Config().CodeType[s] == kCodeMailDrop) continue;
    ideo = ideo || HasFunction(s, 'I');
    alpha = alpha || HasFunction(s, 'A');
    numeric = numeric || HasFunction(s, 'N');
  }
  if (ideo && alpha) {
    ShowMessage(kMsgIdeoAndAlpha);
    return false;
  }
  if (ideo && numeric) {
    Config().IdeoNumericCannedMsgs = id.PagerLanguage == kLanguageTraditionalChinese ? 1 : 2;
  } else if (alpha && numeric) {
    Config().IdeoNumericCannedMsgs = 0;
  }
  return true;
}

bool NoMaildropMemory() {
  const uint16_t memory = Shared.identity.MemorySizeK;
  const int16_t partition = Config().MemoryPartition;
  return (memory == 32 && partition == 32) || (memory == 8 && partition == 8);
}

// The checks and adjustments made when the screen is left, in order. False when the screen
// must stay.
bool LeaveChecks() {
  PagerConfig& c = Config();
  if (!HasPersonalCode()) {
    c.DuplicateMessageDetection = 0;
    c.PersonalMessageNotebook = 0;
    c.SourceIndependentDuplication = 0;
    c.SequentialLockoutPeriod = 0;
  }
  if (c.OperatingMode == 1) {  // Deaf
    c.EnableMaildropAlert = 0;
    c.OutOfRangeAlert = 1;
    c.UserChangeableAlertMode = 0;
    c.UserSelectableAlerts = 0;
    c.ProgrammablePleasingAlert = 0;
    memset(c.PleasingAlertNotes, 0xE9, sizeof c.PleasingAlertNotes);
  }
  if (ValidateCodes() != 0) return false;
  if (AnyCodeEntered() && AnyActiveCode() && ReceiverChanged()) RecomputeReceiverTuning();
  for (int s = 0; s < kSlots; ++s) {
    if (c.CodeType[s] == kCodeMailDrop) {
      c.CodePriority[s].Set("NNNN");
    } else if (Type() != kPagerType32 && Type() != kPagerType35) {
      c.MaildropHistory[s].Set("NNNN");
    }
  }
  if (DistinctFrames() >= 3) ShowMessage(kMsgMoreThanTwoFrames);
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s) && c.CodeType[s] == kCodeMailDrop && HasFunction(s, 'T')) {
      ShowMessage(kMsgMaildropToneOnly);
      return false;
    }
  }
  if (!CheckIdeographicFunctions()) return false;
  if (!HasNumericFunction()) c.RetainErroredNumericMsg = 0;
  if (Type() != kPagerType32 && HasMaildropCode() && NoMaildropMemory()) {
    ShowMessage(kMsgNoMaildropMemory);
    return false;
  }
  return true;
}

// F2: programs the pager in the interface box; a sequential run stays on the screen.
void ProgramFromCodeScreen() {
  CodeScreenProgramming = 1;
  if (Shared.identity.SequentialMode) {
    ProgramSequentialStep();
  } else {
    RunPagerOperation(kOperationProgram);
  }
  CodeScreenProgramming = 0;
}

void PrepareValues() {
  PagerConfig& c = Config();
  if (Blank(c.Frequency.c_str())) c.Frequency.Set("000.0000");
  if (c.SequentialCodeIncrement < 1 || c.SequentialCodeIncrement > 8) {
    c.SequentialCodeIncrement = 1;
  }
  if (Type() == kPagerType35) {
    c.CodeType[1] = kCodeMailDrop;
    c.CodePriority[1].Set("NNNN");
  }
}

}  // namespace

// ---- Checks ----

bool AnyCodeEntered() {
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s)) return true;
  }
  return false;
}

bool AnyActiveCode() {
  for (int s = 0; s < kSlots; ++s) {
    if (CodeBlank(s)) continue;
    const FixedText<4>& f = Config().CodeFunctions[s];
    for (int k = 0; k < f.Length(); ++k) {
      if (f.s[k] != 'X' && f.s[k] != ' ') return true;
    }
  }
  return false;
}

bool HasPersonalCode() {
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] != kCodeMailDrop) return true;
  }
  return false;
}

bool HasMaildropCode() {
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] == kCodeMailDrop) return true;
  }
  return false;
}

bool HasNumericFunction() {
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s) && HasFunction(s, 'N')) return true;
  }
  return false;
}

bool HasIndividualCode() {
  for (int s = 0; s < kSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] == kCodeIndividual) return true;
  }
  return false;
}

// ---- Code rules ----

bool CodeTextValid(const char* text) {
  char work[kCodeWidth + 1];
  snprintf(work, sizeof work, "%-7s", text);
  if (Blank(work)) return true;
  // Digits, then trailing blanks only.
  int n = 0;
  while (n < kCodeWidth && isdigit(static_cast<unsigned char>(work[n]))) ++n;
  if (n == 0) return false;
  for (int k = n; k < kCodeWidth; ++k) {
    if (work[k] != ' ') return false;
  }
  const long value = CodeValue(work);
  if (value < kLowestCode || value > kHighestCode) return false;
  if (value >= 2007664 && value <= 2007671) return false;
  if (value >= 2045056 && value <= 2045063) return false;
  return true;
}

bool NormalizeCode(char* code) {
  char work[kCodeWidth + 1];
  snprintf(work, sizeof work, "%-7s", code);
  if (Blank(work)) {
    memcpy(code, work, kCodeWidth + 1);
    return true;
  }
  if (!CodeTextValid(work)) return false;
  snprintf(code, kCodeWidth + 1, "%07ld", CodeValue(work));
  return true;
}

int ValidateCodes() {
  PagerConfig& c = Config();
  for (int s = 0; s < kSlots; ++s) {
    if (!NormalizeCode(c.Code[s].s)) {
      ShowMessage(kMsgInvalidCode);
      return kMsgInvalidCode;
    }
  }
  for (int a = 0; a < kSlots; ++a) {
    for (int b = a + 1; b < kSlots; ++b) {
      if (!CodeBlank(a) && strcmp(c.Code[a].c_str(), c.Code[b].c_str()) == 0) {
        ShowMessage(kMsgDuplicateCodes);
        return kMsgDuplicateCodes;
      }
    }
  }
  return 0;
}

void ClearCodeSlot(int slot) {
  PagerConfig& c = Config();
  c.Code[slot].Set("       ");
  if (Type() == kPagerType35) {
    c.CodeFunctions[slot].Set(slot == 1 ? "IIII" : "NIII");
  } else {
    c.CodeFunctions[slot].Set("TNAA");
  }
  c.CodePriority[slot].Set("NNNN");
  c.CodeType[slot] = FixedMaildropSlot(slot) ? kCodeMailDrop : kCodeIndividual;
}

// ---- Sequential programming ----

void AdvanceSequentialCodes() {
  PagerConfig& c = Config();
  for (int s = 0; s < kSlots; ++s) {
    if (CodeBlank(s) || c.CodeType[s] != kCodeIndividual) continue;
    const long next = CodeValue(c.Code[s].c_str()) + c.SequentialCodeIncrement;
    char text[16];
    snprintf(text, sizeof text, "%07ld", next);
    c.Code[s].Set(text);
  }
}

// The next pager's inventory number. Trailing blanks are dropped; the trailing run of digits
// counts up by one with its width kept by leading zeros ("AB007" -> "AB008"); a number without
// trailing digits gets "1" appended ("LOT" -> "LOT1"). Ten digits: the first is a carry digit
// over a nine-digit counter, and wraps from 9 to 0 ("0999999999" -> "1000000000",
// "9999999999" -> "0000000000").
// A shorter run that runs out of digits grows by one digit while the field has room ("AB99" ->
// "AB100"); in a full field it wraps to zeros ("ABCDEFGH99" -> "ABCDEFGH00"). A full field
// without trailing digits gets the "1" in its last place.
void AdvanceInventoryNumber() {
  constexpr int kWidth = 10;
  FixedText<kWidth>& number = Config().InventoryControlNumber;
  char text[kWidth + 1];
  snprintf(text, sizeof text, "%s", number.c_str());
  int n = static_cast<int>(strlen(text));
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  int start = n;
  while (start > 0 && isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  const int run = n - start;
  char out[32];
  if (run == kWidth) {
    unsigned long counter = strtoul(text + 1, nullptr, 10) + 1;
    int carry = text[0] - '0';
    if (counter > 999999999ul) {
      counter = 0;
      carry = (carry + 1) % 10;
    }
    snprintf(out, sizeof out, "%c%09lu", static_cast<char>('0' + carry), counter);
  } else if (run == 0) {
    if (n < kWidth) {
      snprintf(out, sizeof out, "%s1", text);
    } else {
      text[kWidth - 1] = '1';
      snprintf(out, sizeof out, "%s", text);
    }
  } else {
    unsigned long value = strtoul(text + start, nullptr, 10) + 1;
    int width = run;
    char digits[16];
    snprintf(digits, sizeof digits, "%lu", value);
    if (static_cast<int>(strlen(digits)) > run) {
      if (n < kWidth) {
        width = run + 1;
      } else {
        value = 0;
      }
    }
    text[start] = '\0';
    snprintf(out, sizeof out, "%s%0*lu", text, width, value);
  }
  number.Set(out);
}

// ---- The screen ----

void RedrawCodeScreenIdentity() {
  if (!Shared.identity.SequentialMode) PutPadded(6, 32, Config().SerialNumber.c_str(), 10);
  if (Type() != kPagerType32) {
    const MemoryPartitionRow& row =
        MemoryPartitionLookup(Shared.identity.MemorySizeK, Config().MemoryPartition);
    PutPadded(6, 71, row.personal, 5);
    PutPadded(7, 71, row.maildrop, 5);
  }
}

void SetCoprocessorPresent(bool present) {
  gCoprocessorPresent = present;
}

int RunCodeScreen() {
  PrepareValues();
  DrawScreen();
  int field = kFirstField;
  for (;;) {
    ShowFieldHints(field);
    const int key = EditField(field);
    const bool codeField = IsSlotField(field) && PartOf(field) == kCodePart;
    const int slot = IsSlotField(field) ? SlotOf(field) : 0;
    if (key == kKeySpace) {
      if (codeField) {
        ClearCodeSlot(slot);
        DrawSlot(slot);
      }
      continue;
    }
    if (key == kKeyF9) return key;
    if (key == kKeyAltH) {
      PagerConfig& c = Config();
      c.SequentialCodeIncrement = static_cast<int16_t>(c.SequentialCodeIncrement % 8 + 1);
      DrawIncrement();
      continue;
    }
    if (key == kKeyAltV) {
      ShowVersionFlash();
      continue;
    }
    if (key == kKeyF1) {
      if (kFields[field].help != nullptr) ShowHelp(kFields[field].help);
      continue;
    }
    const bool leaving = LeavingKey(key);
    if (!leaving && !MovingKey(key)) {
      InvalidKey();
      continue;
    }
    // The field being left.
    if (codeField) {
      if (!NormalizeCode(Config().Code[slot].s)) {
        ShowMessage(kMsgInvalidCode);
        continue;
      }
      DrawSlot(slot);
    } else if (field == kFrequencyField && Config().ReceiverType == 1 &&
               CheckConfiguredFrequency() != 0) {
      ShowMessage(kMsgNotSynthesizable);
      continue;
    } else if (IsSlotField(field)) {
      DrawSlot(slot);
    }
    if (!leaving) {
      field = NextFieldFor(field, key);
      continue;
    }
    const bool pass = LeaveChecks();
    DrawValues();
    if (!pass) continue;
    if (key == kKeyF2) {
      ProgramFromCodeScreen();
      if (Shared.identity.SequentialMode) {
        DrawScreen();
        continue;
      }
    }
    return key;
  }
}

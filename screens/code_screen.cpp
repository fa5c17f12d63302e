// The Code screen: identity, receiver and the four paging codes, and the checks made when the
// screen is left.
#include "screens/code_screen.h"

#include <strings.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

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

// F9 is missing from the leaving keys because OwnKey returns it directly, so it never reaches
// Leave and its checks.
constexpr EditorFrame kCodeFrame = {
    "Main:Code;",
    kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
    kLeaveF2 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7WithSourceSets | kLeaveF8 | kLeavePgDn};

namespace {

// Read only by RecomputeReceiverTuning. It starts as true, so the wait box stays away unless
// SetCoprocessorPresent says otherwise.
bool gCoprocessorPresent = true;

constexpr int kSlots = kCodeSlots;
constexpr int kCodeWidth = 7;
constexpr int kFunctionWidth = 4;

// ---- Choice lists ----

constexpr const char* kOperatingModes[] = {"Standard", "Deaf    "};
// The configuration stores the index, and a field may offer only the first few entries. 2400 is
// last so that offering two choices drops just that one.
constexpr const char* kCodingFormats[] = {"POCSAG 512 ", "POCSAG 1200", "POCSAG 2400"};
constexpr const char* kReceiverTypes[] = {"Crystal    ", "Synthesized"};
constexpr const char* kReceiverIcTypes[] = {"Solvantix 1", "  Quenta   ", "Solvantix 2",
                                            "    ZIF    "};
// The positions are the stored code types that HistoryApplies compares with kCodeMailDrop, so the
// order must stay in step with that constant.
constexpr const char* kCodeTypes[] = {"Individual", "Group     ", "Mail Drop "};

// ---- Small helpers over the configuration ----

PagerConfig& Config() {
  return Shared.config;
}
// An empty text counts as blank too.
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
  // All four conditions must hold. When one fails, FieldSequence skips the history field and
  // DrawSlot blanks its place, but the stored letters are left alone.
  return !CodeBlank(slot) && Config().CodeType[slot] == kCodeMailDrop &&
         Shared.identity.LargeMemory && HistoryShown();
}

// Pads a per-function string to four characters with fill.
template <int W>
void PadLetters(FixedText<W>& text, char fill) {
  // "TN" filled with X becomes "TNXX"; a text that is already full is not changed. The first fill
  // character overwrites the old terminator, hence the Terminate call at the end.
  int n = text.Length();
  for (int k = n; k < W; ++k) text.s[k] = fill;
  text.Terminate();
}

// ---- The fields ----

// The pager's own values first (never edited), then the fields the technician sets, then the
// four slots' code, functions, priority, code type and maildrop history (9 + 5s ..).
enum CodeFieldNumber {
  // These numbers index kFields. The order matters: kHeadFields is the run from kInventoryField up
  // to kFirstSlotField, so a field drawn from its table entry has to stay between those two.
  kSerialField,
  kPersonalMemoryField,
  kMaildropMemoryField,
  kInventoryField,
  kOperatingModeField,
  kCodingFormatField,
  kReceiverTypeField,
  kFrequencyField,
  kReceiverIcField,
  kFirstSlotField,
};
// Must equal the number of SlotPart values, as the field arithmetic below depends on it. With four
// slots there are 9 + 5 * 4 = 29 fields.
constexpr int kSlotFields = 5;
constexpr int kFieldCount = kFirstSlotField + kSlotFields * kSlots;
constexpr int kFirstField = kInventoryField;

enum SlotPart { kCodePart, kFunctionsPart, kPriorityPart, kTypePart, kHistoryPart };

// Slot 2's priority is 9 + 5 * 2 + 2 = 21. Going back, 21 - 9 = 12, and 12 / 5 gives slot 2 while
// 12 % 5 gives part 2.
constexpr int SlotField(int slot, int part) {
  return kFirstSlotField + kSlotFields * slot + part;
}
bool IsSlotField(int field) {
  return field >= kFirstSlotField;
}
// Valid only after IsSlotField. Division truncates toward zero, so the frequency, field 7, would
// pass for slot 0.
int SlotOf(int field) {
  return (field - kFirstSlotField) / kSlotFields;
}
int PartOf(int field) {
  return (field - kFirstSlotField) % kSlotFields;
}

// The row depends on the pager model, so it is asked for at each drawing instead of being fixed in
// the table.
int CodeTypeRow() {
  return CurrentPagerModel().codeTypeRow;
}
bool No2400() {
  return HasFeature(Shared.identity, kR0301) || HasFeature(Shared.identity, kR0400);
}
// A field's shown condition is a function pointer without arguments, so the slot number has to be
// part of the function's type. kEntered and kHistoryOn then pick the right instance by slot.
template <int S>
bool Entered() {
  return !CodeBlank(S);
}
template <int S>
bool HistoryOn() {
  return HistoryShown() && HistoryApplies(S);
}
constexpr bool (*kEntered[kSlots])() = {Entered<0>, Entered<1>, Entered<2>, Entered<3>};
constexpr bool (*kHistoryOn[kSlots])() = {HistoryOn<0>, HistoryOn<1>, HistoryOn<2>, HistoryOn<3>};

// The hints are padded to a common length so that a new one covers the one before it.
constexpr const char* kChoiceHint = "Use SPACE BAR to select. ";
constexpr const char* kLettersHint = "Enter characters.        ";
constexpr const char* kYesNoHint = "Enter Y or N.            ";
constexpr const char* kYesNoTakes = "four of Y, N (. for an inactive function)";
constexpr int kValueCol = 32;
// The columns match the headings that DrawLabels writes from column 32, twelve apart; move both
// together.
constexpr int kSlotCol[kSlots] = {32, 44, 56, 68};

// Fields start as kFormOwn, meaning that this screen edits them itself; Choice and Text then put
// in a standard editor where one will do.
constexpr FormField Place(int row, int col, int labelCol, const char* label, const char* hint,
                          const char* help) {
  FormField f;
  f.row = row;
  f.col = col;
  f.labelCol = labelCol;
  f.label = label;
  f.hint = hint;
  f.help = help;
  f.editor = kFormOwn;
  return f;
}
// The count comes from the array. A null offered means that the whole list can be chosen.
template <int N>
constexpr FormField Choice(FormField f, const char* const (&choices)[N], int16_t* value,
                           int (*offered)() = nullptr) {
  f.editor = kFormChoice;
  f.choices = choices;
  f.count = N;
  f.value = value;
  f.offered = offered;
  return f;
}
constexpr FormField Text(FormField f, char* text, int width, const char* allowed, const char* takes,
                         FormEditor editor = kFormText) {
  f.editor = editor;
  f.text = text;
  f.width = width;
  f.allowed = allowed;
  f.takes = takes;
  return f;
}
// Gives a field a name for the settings list where it has no label, or where the label holds more
// than the name, as the memory sizes with their brackets do.
constexpr FormField Named(FormField f, const char* name, bool (*shown)()) {
  f.name = name;
  f.shown = shown;
  return f;
}

// Columns follow SlotPart, so a new part needs its name in the same position here.
constexpr const char* kSlotNames[kSlots][kSlotFields] = {
    {"Code A", "Code A Functions", "Code A Priority", "Code A Code Type",
     "Code A Maildrop History"},
    {"Code B", "Code B Functions", "Code B Priority", "Code B Code Type",
     "Code B Maildrop History"},
    {"Code C", "Code C Functions", "Code C Priority", "Code C Code Type",
     "Code C Maildrop History"},
    {"Code D", "Code D Functions", "Code D Priority", "Code D Code Type",
     "Code D Maildrop History"},
};

// A slot's fields: the code, its functions and priority as letters a function each, its code
// type on the pager's row, its maildrop history; the slot's own parts are drawn by DrawSlot.
constexpr FormField SlotPlace(int slot, int part) {
  PagerConfig& c = Shared.config;
  const int col = kSlotCol[slot];
  const char* name = kSlotNames[slot][part];
  switch (part) {
    case kCodePart:
      return Named(
          Text(Place(14, col, 0, nullptr, "Enter pager code.        ", "CODE.HLP"), c.Code[slot].s,
               kCodeWidth, "0123456789", "seven digits (a code from 0000008 to 2097143) or None"),
          name, nullptr);
    // The allowed letters depend on the slot and the pager's language, so they are not in the
    // table; EditField and SetSlotValue get them from FunctionLetters.
    case kFunctionsPart:
      return Named(Text(Place(17, col, 0, nullptr, kLettersHint, "FUNCTION.HLP"),
                        c.CodeFunctions[slot].s, kFunctionWidth, nullptr, nullptr, kFormOwn),
                   name, kEntered[slot]);
    case kPriorityPart:
      return Named(Text(Place(18, col, 0, nullptr, kYesNoHint, "PRIORITY.HLP"),
                        c.CodePriority[slot].s, kFunctionWidth, "YyNn", kYesNoTakes, kFormOwn),
                   name, kEntered[slot]);
    case kTypePart: {
      // Row 0 is only a filler: rowNow supplies the real row from the model when the field is
      // used.
      FormField f = Named(Choice(Place(0, col, 0, nullptr, kChoiceHint, "CODETYPE.HLP"), kCodeTypes,
                                 &c.CodeType[slot], [] { return CurrentPagerModel().codeTypes; }),
                          name, kEntered[slot]);
      f.rowNow = CodeTypeRow;
      return f;
    }
    default:
      return Named(Text(Place(20, col, 0, nullptr, kYesNoHint, "HISTORY.HLP"),
                        c.MaildropHistory[slot].s, kFunctionWidth, "YyNn", kYesNoTakes, kFormOwn),
                   name, kHistoryOn[slot]);
  }
}

// Evaluated at compile time. The table can be constant because it holds addresses in
// Shared.config, while the values behind them change.
constexpr std::array<FormField, kFieldCount> MakeFields() {
  PagerConfig& c = Shared.config;
  std::array<FormField, kFieldCount> f{};
  // Has no text or value pointer, because RedrawCodeScreenIdentity writes the number. It is hidden
  // in sequential mode.
  f[kSerialField] =
      Named(Place(6, kValueCol, 4, "Serial No.", "Enter serial number.     ", nullptr), nullptr,
            [] { return !Shared.identity.SequentialMode; });
  // The label starts at column 48 and its bracket falls on column 70, so the five-character size
  // written at 71 lands inside the brackets.
  f[kPersonalMemoryField] =
      Named(Place(6, 71, 48, "Total Personal Memory [     ]", nullptr, nullptr),
            "Total Personal Memory", [] { return CurrentPagerModel().memoryPartition; });
  f[kMaildropMemoryField] =
      Named(Place(7, 71, 48, "Total Maildrop Memory [     ]", nullptr, nullptr),
            "Total Maildrop Memory", [] { return CurrentPagerModel().memoryPartition; });
  f[kInventoryField] =
      Text(Place(7, kValueCol, 4, "Inventory Control No.", kLettersHint, "INVNCTRL.HLP"),
           c.InventoryControlNumber.s, 10, "", "up to 10 characters");
  f[kOperatingModeField] =
      Choice(Place(8, kValueCol, 4, "Operating Mode", kChoiceHint, "DEAFPAGER.HLP"),
             kOperatingModes, &c.OperatingMode);
  f[kCodingFormatField] =
      Choice(Place(9, kValueCol, 4, "Coding Format/Baud Rate", kChoiceHint, "CODEFMT.HLP"),
             kCodingFormats, &c.CodingFormat, [] { return No2400() ? 2 : 3; });
  // The receiver type is the pager's own: the field shows it and offers no other.
  f[kReceiverTypeField] = Choice(Place(10, kValueCol, 4, "Receiver Type", kChoiceHint, "SYN.HLP"),
                                 kReceiverTypes, &c.ReceiverType);
  // Set after Choice, which would otherwise leave the standard choice editor in place and let the
  // user switch types.
  f[kReceiverTypeField].editor = kFormOwn;
  f[kFrequencyField] =
      Text(Place(11, kValueCol, 4, "Frequency", "Enter digits.            ", "FREQ.HLP"),
           c.Frequency.s, 8, nullptr, "a frequency in MHz as 123.4567", kFormOwn);
  f[kReceiverIcField] =
      Choice(Place(10, 62, 48, "Rcvr IC Type", kChoiceHint, "RCVRIC.HLP"), kReceiverIcTypes,
             &c.ReceiverIcType, [] { return CurrentPagerModel().receiverIcTypes; });
  for (int s = 0; s < kSlots; ++s) {
    for (int part = 0; part < kSlotFields; ++part) f[SlotField(s, part)] = SlotPlace(s, part);
  }
  return f;
}
constexpr std::array<FormField, kFieldCount> kFields = MakeFields();
// The fields above the slots, drawn from their rows; the serial number and the memory sizes
// are the identity's (RedrawCodeScreenIdentity).
constexpr std::span<const FormField> kHeadFields(kFields.data() + kInventoryField,
                                                 kFirstSlotField - kInventoryField);

// ---- Navigation ----

// The fields the navigation keys visit, in order. Backward moves use a head in which the
// receiver IC comes before the frequency.
int FieldSequence(int* out, bool backward) {
  // The caller's array must have room for kFieldCount entries. The sequence is rebuilt at each
  // move because the slots' contents decide what is in it.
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
    // A blank slot offers only its code field; the other parts appear once a code is entered.
    if (CodeBlank(s)) continue;
    out[n++] = SlotField(s, kFunctionsPart);
    // The priority and code type of a fixed Mail Drop slot are set by PrepareValues, so the cursor
    // passes them by.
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
  // A field that is not in the current sequence has no neighbours, so the move goes to the
  // inventory number.
  if (at < 0) return kFirstField;
  // Adding n keeps the index from going negative. With four blank slots n is 10, and stepping back
  // from index 0 gives (0 - 1 + 10) % 10 = 9, slot D's code.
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

struct Label {
  int row;
  int col;
  const char* text;
};

void DrawLabels() {
  DrawEditorFrame(kCodeFrame);
  DrawFormLabels(kFields);
  constexpr Label kLabels[] = {
      {13, 32, "Code A      Code B      Code C      Code D"},
      {16, 32, "1234        1234        1234        1234"},
      {17, 4, "Functions"},
      {18, 4, "Priority   Y,N"},
  };
  for (const Label& l : kLabels) PutNormal(l.row, l.col, l.text);
  PutNormal(17, 15, Shared.identity.PagerLanguage != 0 ? "T,N,A,I,X" : "T,N,A,X");
  PutNormal(CodeTypeRow(), 4, "Code Type");
  if (HistoryShown()) PutNormal(20, 4, "Maildrop History  Y,N");
  // The bracket of this label falls on column 28, so DrawIncrement writes its digit at column 29.
  if (Shared.identity.SequentialMode) {
    PutNormal(13, 2, "Sequential Code Increment [ ]");
    PutNormal(14, 2, "(ALT-H to change)");
  }
}

// A per-function string shown with "." for every inactive function; those positions are set
// to "N".
template <int W>
void ShowLetters(int row, int col, FixedText<W>& letters, int slot) {
  char shown[W + 1];
  // Both texts are filled to full width first because the loop reads W characters of each. Drawing
  // therefore also changes the configuration: with functions "TXNA", letters "YYNY" are stored as
  // "YNNY" and shown as "Y.NY".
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

// A blank slot shows "None" and nothing else; an entered one its code, its functions padded
// with "X", its letters and its code type.
void DrawSlot(int slot) {
  PagerConfig& c = Config();
  const int col = kSlotCol[slot];
  // The blanks overwrite what an earlier code left on the screen. The slot's stored functions and
  // letters are not touched here.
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
  // An unknown code type is drawn as Individual, but the stored value stays as it is.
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
  // Holds at most 15 characters. The width only pads and does not cut, so a longer text would run
  // past its field.
  char line[16];
  snprintf(line, sizeof line, "%-*s", width, text);
  PutNormal(row, col, line);
}

void DrawIncrement() {
  if (!Shared.identity.SequentialMode) return;
  // One digit is enough because PrepareValues and Alt-H keep the increment within 1 to 8.
  char digit[2] = {static_cast<char>('0' + Config().SequentialCodeIncrement), '\0'};
  PutNormal(13, 29, digit);
}

void DrawValues() {
  RedrawCodeScreenIdentity();
  DrawFormValues(kHeadFields);
  for (int s = 0; s < kSlots; ++s) DrawSlot(s);
  DrawIncrement();
}

void ShowFieldHints(int field) {
  constexpr const char* kBlankHint = "                                      ";
  PutText(2, 41, "PgDn to other menu.", AttrHint());
  // Rows 3 and 4 are wiped first, since many fields write nothing there and the previous field's
  // hints would remain.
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

// Takes a per-function Y/N string as typed: "Y" where typed says so and the function is active,
// "N" everywhere else.
template <int W>
void TakeLetters(FixedText<W>& letters, const char* typed, int slot) {
  // Anything but an upper-case Y becomes N, including the "." of an inactive function and
  // positions beyond the typed text. With functions "TXNA", "YY" gives "YNNN".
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
  // The user edits this copy, so the "." marks never get into the configuration.
  char work[W + 1];
  PadLetters(letters, 'N');
  PadLetters(Config().CodeFunctions[slot], 'X');
  const char* functions = Config().CodeFunctions[slot].c_str();
  for (int k = 0; k < W; ++k) work[k] = functions[k] == 'X' ? '.' : letters.s[k];
  work[W] = '\0';
  const FormField& f = kFields[field];
  int key = EditText(f.row, f.col, work, f.allowed, W, true, true, false);
  // Stored first and then shown, so the screen displays what was accepted and not what was typed.
  TakeLetters(letters, work, slot);
  ShowLetters(f.row, f.col, letters, slot);
  return key;
}

const char* FunctionLetters(int slot) {
  if (FixedMaildropSlot(slot)) return "IiXx";
  return Shared.identity.PagerLanguage != 0 ? "TtNnAaIiXx" : "TtNnAaXx";
}

int EditField(int field) {
  PagerConfig& c = Config();
  const FormField& f = kFields[field];
  if (field == kReceiverTypeField) {
    // The picker gets a list of one entry starting at the pager's own type, so SPACE has nowhere
    // to go. The returned index is ignored and the type written back, which also turns a value
    // other than 1 into 0.
    const int type = c.ReceiverType == 1 ? 1 : 0;
    int16_t index = 0;
    int key = PickChoiceIndex(f.row, f.col, kReceiverTypes + type, 1, &index);
    c.ReceiverType = static_cast<int16_t>(type);
    return key;
  }
  if (field == kFrequencyField) return EditFixedPoint(f.row, f.col, f.width, f.text);
  if (!IsSlotField(field)) return EditFormField(f);
  const int slot = SlotOf(field);
  switch (PartOf(field)) {
    case kFunctionsPart: {
      int key = EditText(f.row, f.col, f.text, FunctionLetters(slot), f.width, true, true, false);
      // Letters the user left out count as inactive functions. The whole slot is then redrawn
      // because priority and history letters depend on which functions are active.
      PadLetters(c.CodeFunctions[slot], 'X');
      DrawSlot(slot);
      return key;
    }
    case kPriorityPart:
      return EditLetters(field, c.CodePriority[slot], slot);
    case kHistoryPart:
      return EditLetters(field, c.MaildropHistory[slot], slot);
    default:
      return EditFormField(f);
  }
}

// ---- Leaving ----

// Recomputes the receiver tuning, with the "please wait" box while the slow calculation runs.
void RecomputeReceiverTuning() {
  PagerConfig& c = Config();
  // The box appears only without a coprocessor and for frequencies below 900 MHz. The saved region
  // is allocated, restored and freed under this same flag.
  const bool slow = !gCoprocessorPresent && FrequencyTextHz(c.Frequency.c_str()) < 900.0e6;
  uint8_t* saved = nullptr;
  if (slow) {
    saved = AllocateBlock(RegionBytes(10, 20, 13, 60));
    if (saved == nullptr) {
      ShowMessage(kMsgOutOfMemory);
      return;
    }
    // Must come before DrawBox, or the box itself would be saved and put back.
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
    // Holds the finished message until a key is pressed; the key itself is dropped.
    GetKey();
    RestoreRegion(10, 20, 13, 60, saved);
    FreeBlock(saved);
  }
}

// The checks and adjustments made when the screen is left, then the receiver tuning that follows
// the frequency. False when the screen must stay.
bool LeaveChecks() {
  // A nonzero result keeps the user on the screen, and the tuning is then not recomputed. The
  // problem is reported through the callback.
  if (CodeScreenLeavingChecks(ShowLeavingProblem) != 0) return false;
  if (ReceiverTuningDue()) RecomputeReceiverTuning();
  return true;
}

void PrepareValues() {
  PagerConfig& c = Config();
  // Gives the frequency the digits and point of its fixed form, which the field editor works on.
  if (Blank(c.Frequency.c_str())) c.Frequency.Set("000.0000");
  // Brings the increment into the range that the one-digit display and the Alt-H step count on.
  if (c.SequentialCodeIncrement < 1 || c.SequentialCodeIncrement > 8) {
    c.SequentialCodeIncrement = 1;
  }
  // Slot 1 is code B. Since the cursor skips its type and priority when it is fixed, they are set
  // here.
  if (FixedMaildropSlot(1)) {
    c.CodeType[1] = kCodeMailDrop;
    c.CodePriority[1].Set("NNNN");
  }
}

// ---- The settings as text ----

// A frequency as the field holds it: three digits, the point, four digits.
bool FrequencyForm(const char* text) {
  // The length is tested first so that the loop cannot read past the end. "123.4567" passes;
  // "12.34567" fails because its point is at index 2, not 3.
  if (strlen(text) != 8) return false;
  for (int k = 0; k < 8; ++k) {
    if (k == 3 ? text[k] != '.' : !isdigit(static_cast<unsigned char>(text[k]))) return false;
  }
  return true;
}

// A text as the field's editor takes it (letters upper-cased). False when it refuses it.
template <int W>
bool TakeTyped(FixedText<W>& field, const char* text, const char* allowed) {
  // Typed into a local buffer, so a refused text leaves the field as it was.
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
      // The length is checked before the copy; eight digits would otherwise be cut to seven and
      // taken as a different code.
      if (strlen(text) > kCodeWidth || !TextTakes(text, "0123456789")) return kSettingNotAllowed;
      char code[kCodeWidth + 1];
      snprintf(code, sizeof code, "%s", text);
      // Works on the local copy, so an invalid code never replaces the one in the slot.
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
      // Measures the original text, because the copy is already cut: "YNYNY" would look like a
      // valid "YNYN".
      if (strlen(text) > kFunctionWidth || !TakeTyped(typed, letters, "YyNn")) {
        return kSettingNotAllowed;
      }
      // Passing through TakeLetters keeps the same rule as the editor: a Y for an inactive
      // function is stored as N.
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
      // Stored before the check because CheckFrequencyField takes no argument and works on the
      // configuration.
      c.Frequency.Set(text);
      return CheckFrequencyField();
    default:
      return 0;  // the receiver type: the pager's own, the only one offered
  }
}

// The fields that are not plain choices: the pager's own values shown, the receiver type its
// only choice, a text as typed.
void AddCodeSetting(ScreenSettingList& list, int field) {
  const FormField& f = kFields[field];
  char name[kSettingNameWidth + 1];
  FormSettingName(f, name);
  const bool shown = FormFieldShown(f);
  if (field == kSerialField) {
    AddSetting(list, name, f.row, f.col, 10, shown).text = true;
  } else if (field == kPersonalMemoryField || field == kMaildropMemoryField) {
    AddSetting(list, name, f.row, f.col, 5, shown);
  } else if (field == kReceiverTypeField) {
    // The list has one entry, the pager's own type. The setter accepts it and stores nothing.
    ScreenSetting& receiver = AddChoiceSetting(
        list, name, f.row, f.col, kReceiverTypes + (*f.value == 1 ? 1 : 0), 1, nullptr, shown);
    receiver.set = SetCodeValue;
    receiver.id = field;
  } else if (f.text == nullptr) {
    // The code type of the fixed Mail Drop slot is the pager's own.
    AddChoiceSetting(list, name, FormFieldRow(f), f.col, f.choices, FormFieldOffered(f),
                     FixedMaildropSlot(SlotOf(field)) ? nullptr : f.value, shown);
  } else {
    ScreenSetting& text =
        AddTextSetting(list, name, f.row, f.col, f.width, shown, SetCodeValue, field, f.takes);
    // The inventory number and the frequency are complete at this point; the rest adjusts slot
    // fields only.
    if (!IsSlotField(field)) return;
    const bool fixed = FixedMaildropSlot(SlotOf(field));
    if (PartOf(field) == kFunctionsPart) {
      // This wording must follow FunctionLetters, which decides what is really accepted.
      text.allowed = fixed                                ? "four of I, X"
                     : Shared.identity.PagerLanguage != 0 ? "four of T, N, A, I, X"
                                                          : "four of T, N, A, X";
    }
    // Without a setter the priority is shown but cannot be changed, in line with the fixed "NNNN"
    // from PrepareValues.
    if (PartOf(field) == kPriorityPart && fixed) text.set = nullptr;
  }
}

}  // namespace

// ---- The screen ----

void DescribeCodeScreen(ScreenSettingList& list) {
  list.breadcrumb = kCodeFrame.breadcrumb;
  AddFormSettings(list, kFields, AddCodeSetting);
}

// Kept apart from DrawValues because Leave also hands it to ProgramFromScreen, so that the serial
// number and memory sizes can be refreshed without redrawing the rest.
void RedrawCodeScreenIdentity() {
  if (!Shared.identity.SequentialMode) PutPadded(6, 32, Config().SerialNumber.c_str(), 10);
  if (CurrentPagerModel().memoryPartition) {
    const MemoryPartitionRow& row =
        MemoryPartitionLookup(Shared.identity.MemorySizeK, Config().MemoryPartition);
    PutPadded(6, 71, row.personal, 5);
    PutPadded(7, 71, row.maildrop, 5);
  }
}

// Also a page of the printout, which calls it without PrepareValues, so it must cope with values
// that have not been prepared.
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
  // kFormKeyTaken means that the key is used up here, kFormKeyOn lets the form go on with it, and
  // any other result is the key that ends the screen.
  switch (*key) {
    case kKeySpace:
      // On other fields the space is still used up, but nothing is reset.
      if (IsCodeField(*field)) {
        ClearCodeSlot(SlotOf(*field));
        DrawSlot(SlotOf(*field));
      }
      return kFormKeyTaken;
    case kKeyF9:
      return *key;
    case kKeyAltH: {
      PagerConfig& c = Config();
      // The remainder makes it wrap: 3 becomes 4, and 8 becomes 8 % 8 + 1 = 1. Outside sequential
      // mode the value still steps, but DrawIncrement shows nothing.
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
    // Normalizes the stored code in place. The redraw that follows shows its final form and the
    // slot's other parts, or "None" when it is blank.
    if (!NormalizeCode(Config().Code[SlotOf(field)].s)) {
      ShowMessage(kMsgInvalidCode);
      return false;
    }
    DrawSlot(SlotOf(field));
  } else if (field == kFrequencyField && CheckFrequencyField() != 0) {
    ShowMessage(kMsgNotSynthesizable);
    return false;
  } else if (IsSlotField(field)) {
    // The slot is redrawn from the configuration, so a changed code type also updates the maildrop
    // history beside it.
    DrawSlot(SlotOf(field));
  }
  return true;
}

// F2 programs; in a sequential run the screen stays for the next pager.
int Leave(int* field, int key) {
  // The current field is checked before the whole screen, as its code may not be normalized yet.
  if (!FieldLeft(*field)) return kFormKeyTaken;
  const bool pass = LeaveChecks();
  // Redrawn before the result is looked at, because the checks may have adjusted values even when
  // they refuse to let the screen go.
  DrawValues();
  if (!pass) return kFormKeyTaken;
  // F3 coming back from programming is the sign to stay, and the screen is drawn afresh. After any
  // other result, F2 itself is returned.
  if (key == kKeyF2 && ProgramFromScreen(RedrawCodeScreenIdentity) == kKeyF3) {
    DrawCodeScreen();
    return kFormKeyTaken;
  }
  return key;
}

int Move(int field, int key) {
  // When the field is refused its number comes back unchanged, so the cursor stays on it.
  if (FieldLeft(field)) FormNavigate(kMoves, key, &field);
  return field;
}

// Hints are refreshed through prepare for the field about to be edited. OwnKey covers the keys
// with a meaning of their own here, and leaving answers from kCodeFrame.
constexpr Form kForm = {
    .fields = kFields,
    .moves = kMoves,
    .help = ShowHelp,
    .prepare = [](int* field) { ShowFieldHints(*field); },
    .edit = EditField,
    .ownKey = OwnKey,
    .leaving = [](int key) { return EditorLeavingKey(kCodeFrame, key); },
    .leave = Leave,
    .move = Move,
};

}  // namespace

int RunCodeScreen() {
  // Repairs the values before they are drawn, so the first display already shows them in range.
  PrepareValues();
  DrawCodeScreen();
  return RunForm(kForm, kFirstField);
}

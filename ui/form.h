// Forms and menus: a form screen describes its fields once, as data, and one loop runs it; a
// menu is its lines and captions, and one loop answers its keys.
//
// The navigation shared by every form screen: Tab, Enter and Down go to the next field (from
// the last back to the first), Shift-Tab and Up to the previous one, Home and End to the first
// and last, Space stays (a choice was cycled), Alt-V flashes the version, Esc and F10 leave,
// F1 shows the field's help topic; any other key gives "Invalid Key" and stays.
#pragma once
#include <cstdint>
#include <span>

struct FormFields {
  int first;  // the first field (Home)
  int last;   // the last field number
  // Fields that do not apply at the moment are skipped (nullptr: every field applies).
  bool (*applies)(int field);
  // A screen whose fields follow rules of their own gives its moves here: the field after and
  // before field, wrapping round (nullptr: the next and previous field number that applies).
  int (*next)(int field) = nullptr;
  int (*previous)(int field) = nullptr;
};

constexpr int kFormStay = 0;   // the field did not change
constexpr int kFormMoved = 1;  // *field now names another field
constexpr int kFormLeave = 2;  // Esc or F10: hand the key back to the caller
constexpr int kFormHelp = 3;   // F1: the caller shows the topic of *field

// The keys that move between fields: Tab, Enter, Down, Shift-Tab, Up, Home and End.
bool FormMovingKey(int key);

// Applies the shared navigation to key; updates *field. Returns kFormStay, kFormMoved,
// kFormLeave or kFormHelp.
int FormNavigate(const FormFields& form, int key, int* field);

// The next and previous field that applies, wrapping round.
int FormNextField(const FormFields& form, int field);
int FormPreviousField(const FormFields& form, int field);
// Home and End: the first field that applies, and the one before it in wrapping order.
int FormFirstField(const FormFields& form);
int FormLastField(const FormFields& form);

// Writes a field's hint at (1, 41) in the hint role, padded over the hint box's width.
void ShowHint(const char* hint);

// ---- Fields ----

// How a field's value is edited.
enum FormEditor : uint8_t {
  kFormChoice,  // one of choices, its index held in *value (PickChoiceIndex)
  kFormText,    // a typed text of width characters in text (EditText)
  kFormOwn,     // the screen's own editor (Form::edit); a value or text is drawn as above
};

// One field: where its label and value are, what it holds and how it is edited, when it is on
// the screen and when the cursor may rest on it, its hint and its help topic.
struct FormField {
  int row = 0, col = 0;  // the value; the label is on the same row
  int labelCol = 0;
  const char* label = nullptr;          // nullptr: the screen draws its own
  const char* (*labelNow)() = nullptr;  // a label that depends on the pager, instead of label
  FormEditor editor = kFormChoice;
  const char* const* choices = nullptr;
  int count = 0;
  int16_t* value = nullptr;  // a choice's index
  char* text = nullptr;      // a text's buffer: width + 1 bytes
  int width = 0;
  const char* allowed = nullptr;  // the characters a text takes (nullptr or "": any printable)
  const char* hint = nullptr;     // shown at (1, 41) while the field is edited (nullptr: none)
  const char* help = nullptr;     // F1's topic (nullptr: F1 shows nothing)
  bool (*shown)() = nullptr;      // label and value on the screen (nullptr: always)
  bool (*available)() = nullptr;  // the cursor may rest on it (nullptr: while shown)
  // Where the pager in memory decides, and what a screen with column headings instead of
  // labels, or with texts of its own script, needs besides:
  int (*rowNow)() = nullptr;   // a row that depends on the pager, instead of row
  int (*offered)() = nullptr;  // how many of the choices the pager offers (nullptr: count)
  // While the field is not shown, its label stays and this is drawn in the value's place (""
  // draws nothing; nullptr: the label goes too).
  const char* off = nullptr;
  bool upcase = true;                // a text's letters are stored as capitals
  uint8_t (*labelRole)() = nullptr;  // the label's role (nullptr: the normal one)
  // Draws a text padded to width (nullptr: padded in the normal role).
  void (*put)(int row, int col, const char* text, int width) = nullptr;
  const char* name = nullptr;   // the field's name where no label of its own names it
  const char* takes = nullptr;  // what a typed value may be, in words (the settings' note)
};

// A choice field whose label is on its row: the common case, in one line of a table.
template <int N>
constexpr FormField FormChoice(int row, int col, int labelCol, const char* label,
                               const char* const (&choices)[N], int16_t* value, const char* help,
                               bool (*shown)() = nullptr, bool (*available)() = nullptr) {
  FormField f;
  f.row = row;
  f.col = col;
  f.labelCol = labelCol;
  f.label = label;
  f.choices = choices;
  f.count = N;
  f.value = value;
  f.help = help;
  f.shown = shown;
  f.available = available;
  return f;
}

// The field's label (nullptr: none), its name (its label where it has no name of its own),
// its row, and the number of choices it offers.
const char* FormFieldLabel(const FormField& field);
const char* FormFieldName(const FormField& field);
int FormFieldRow(const FormField& field);
int FormFieldOffered(const FormField& field);
// True when the field's label and value are on the screen, and when the cursor may rest on it.
bool FormFieldShown(const FormField& field);
bool FormFieldAvailable(const FormField& field);

// The labels and the values of the fields that are shown, in the normal role: a choice as
// its text, a text padded to its width (or by the field's put); a field that is not shown
// keeps its label and draws its off text where it has one.
void DrawFormLabels(std::span<const FormField> fields);
void DrawFormValues(std::span<const FormField> fields);
// Runs the field's editor (a choice or a text) and returns the key that ended it.
int EditFormField(const FormField& field);

// ---- The form loop ----

// What a screen's own key answer tells the loop.
constexpr int kFormKeyOn = -1000;     // not the screen's key: the loop answers it
constexpr int kFormKeyTaken = -1001;  // answered: the next turn starts

// A form screen: its fields by number and its moves, and the hooks through which it adds its
// own rules to the one loop. Every hook may be nullptr.
struct Form {
  std::span<const FormField> fields;  // by field number (unused numbers: empty entries)
  FormFields moves;
  // The help viewer (help/help.h's ShowHelp).
  int (*help)(const char* topic);
  // Before each turn: the values and hints the screen shows; may change *field.
  void (*prepare)(int* field) = nullptr;
  // The field's editor (nullptr: EditFormField).
  int (*edit)(int field) = nullptr;
  // The screen's own keys, before the loop's: kFormKeyOn (may change *key), kFormKeyTaken, or
  // the result to leave the loop with.
  int (*ownKey)(int* field, int* key) = nullptr;
  // The keys that leave besides Esc and F10.
  bool (*leaving)(int key) = nullptr;
  // The checks of a leaving key: kFormKeyTaken to stay (may change *field), else the result
  // (nullptr: the key).
  int (*leave)(int* field, int key) = nullptr;
  // F1's topic (nullptr: the field's help).
  const char* (*topic)(int field) = nullptr;
  // A moving key: the field it leads to (nullptr: FormNavigate).
  int (*move)(int field, int key) = nullptr;
};

// Runs the form from field: each turn the screen prepares, the field's editor runs, and the key
// that ended it goes to the screen's own keys, then Space (stays), F1, Alt-V, the leaving keys,
// and the moving keys; any other key gives "Invalid Key". Returns the result of the leave.
int RunForm(const Form& form, int field);

// ---- Menus ----

struct MenuText {
  int row;
  int col;
  const char* text;
};

struct Menu {
  const char* breadcrumb;              // at (4, 1)
  std::span<const MenuText> lines;     // the key lines, in the normal role
  std::span<const MenuText> captions;  // the key captions of rows 23 and 24
  const char* hint;                    // at (1, 41)
  const char* help;                    // F1's topic
  const Menu* shared = nullptr;        // lines and captions drawn first, shared with others
  void (*drawMore)() = nullptr;        // what the menu draws besides
};

// Draws the main frame and the menu.
void DrawMenu(const Menu& menu);

// Draws the menu, then hands each key to answer: kFormKeyOn for a key that is not the menu's
// (F1 shows the help, Alt-V the version, any other "Invalid Key"), kFormKeyTaken to wait for
// the next key, anything else to leave with it. With redraw the menu is drawn before every
// key. help is the help viewer.
int RunMenu(const Menu& menu, int (*answer)(int key), int (*help)(const char* topic),
            bool redraw = false);

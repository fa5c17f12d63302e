// The colour configuration: the screen is drawn again after every key, so that each colour
// chosen shows at once in the roles it paints.
#include "help/help.h"
#include "settings/setup_screens.h"
#include "ui/editors.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

constexpr int kColorCount = 16;
constexpr int kBackgroundColorCount = 8;  // background nibbles: Black .. Lite Gray
constexpr const char* kColorNames[kColorCount] = {
    "Black       ", "Blue        ", "Green       ", "Cyan        ", "Red         ", "Magenta     ",
    "Brown       ", "Lite Gray   ", "Dark Gray   ", "Lite Blue   ", "Lite Green  ", "Lite Cyan   ",
    "Lite Red    ", "Lite Magenta", "Yellow      ", "White       ",
};

constexpr int kFirstRow = 9;
constexpr int kLabelCol = 17;
constexpr int kValueCol = 40;

// How a label is painted.
enum LabelPaint {
  kPaintNormal,
  kPaintBreadcrumb,
  kPaintTitle,
  kPaintHint,
  kPaintHighlight,
  kPaintAlert,
  kPaintFrame
};

// The colour numbers are held unsigned; the choice field holds them as its index.
int16_t* ColorIndex(uint16_t& color) {
  return reinterpret_cast<int16_t*>(&color);
}

FormField Color(int field, const char* label, uint16_t& color, int choices) {
  FormField f;
  f.row = kFirstRow + field;
  f.col = kValueCol;
  f.labelCol = kLabelCol;
  f.label = label;
  f.choices = kColorNames;
  f.count = choices;
  f.value = ColorIndex(color);
  f.help = "COLOR.HLP";
  return f;
}

// Fields 0..8, on rows 9..17, and how each label is painted.
ColorScheme& colors = Ui.colors;
const FormField kFields[] = {
    Color(0, "Text", colors.text, kColorCount),
    Color(1, "Status", colors.status, kColorCount),
    Color(2, "Heading", colors.heading, kColorCount),
    Color(3, "Help", colors.help, kColorCount),
    Color(4, "Highlight", colors.highlight, kColorCount),
    Color(5, "Warning Message", colors.warning, kColorCount),
    Color(6, "Screen Outline", colors.outline, kColorCount),
    Color(7, "Background", colors.background, kBackgroundColorCount),
    Color(8, "Popup Background", colors.popup, kBackgroundColorCount),
};
constexpr LabelPaint kPaints[] = {kPaintNormal, kPaintBreadcrumb, kPaintTitle,
                                  kPaintHint,   kPaintHighlight,  kPaintAlert,
                                  kPaintFrame,  kPaintNormal,     kPaintHighlight};
constexpr int kFieldCount = sizeof kPaints / sizeof kPaints[0];
constexpr int kBackgroundField = 7;
constexpr int kPopupField = 8;

uint8_t LabelAttr(LabelPaint paint) {
  switch (paint) {
    case kPaintBreadcrumb:
      return AttrBreadcrumb();
    case kPaintTitle:
      return AttrTitle();
    case kPaintHint:
      return AttrHint();
    case kPaintHighlight:
      return AttrOnBackground(Ui.colors.highlight);
    case kPaintAlert:
      return AttrAlert();
    case kPaintFrame:
      return AttrFrame();
    case kPaintNormal:
      break;
  }
  return AttrNormal();
}

// The colour's name, or "" for a value the field does not offer (the choice then starts at the
// first name).
const char* NameOf(int field) {
  const int value = static_cast<uint16_t>(*kFields[field].value);
  return value < kFields[field].count ? kColorNames[value] : "";
}

// The colours of the foreground fields show in themselves; the background in the text colour,
// the popup background in the highlight colour.
uint8_t ValueAttr(int field) {
  if (field == kBackgroundField) return AttrOnBackground(Ui.colors.text);
  if (field == kPopupField) return AttrOnBackground(Ui.colors.highlight);
  return AttrOnBackground(static_cast<uint16_t>(*kFields[field].value));
}

int OwnKey(int*, int* key) {
  switch (*key) {
    case kKeyF5:
      SetDefaultColors();
      return kFormKeyTaken;
    case kKeyF8:
      SaveSettingsDialog();
      return kFormKeyTaken;
    default:
      return kFormKeyOn;
  }
}

const Form kForm = {
    .fields = kFields,
    .moves = {0, kFieldCount - 1, nullptr},
    .help = ShowHelp,
    .prepare = [](int*) { DrawColorSetupScreen(); },
    .ownKey = OwnKey,
};

}  // namespace

void DrawColorSetupScreen() {
  DrawMainFrame();
  PutText(4, 1, "Main:Setup:Color;", AttrBreadcrumb());
  PutText(23, 32, "SET TO", AttrTitle());
  PutText(24, 31, "DEFAULTS", AttrTitle());
  PutText(23, 59, "SAVE", AttrTitle());
  PutText(24, 56, "SELECTIONS", AttrTitle());
  PutText(1, 41, "Use ARROW keys to move,", AttrHint());
  PutText(2, 41, "    SPACE BAR to select.", AttrHint());
  for (int field = 0; field < kFieldCount; ++field) {
    const FormField& f = kFields[field];
    PutText(f.row, f.labelCol, f.label, LabelAttr(kPaints[field]));
    PutText(f.row, f.col, NameOf(field), ValueAttr(field));
  }
}

int ColorSetupScreen() {
  return RunForm(kForm, 0);
}

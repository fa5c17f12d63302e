// The colour configuration: the screen is drawn again after every key, so that each colour
// chosen shows at once in the roles it paints.
#include <cstring>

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
constexpr int kNameWidth = 12;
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

struct ColorField {
  const char* label;
  uint16_t ColorScheme::*color;
  LabelPaint paint;
  int choices;
};

// Fields 0..8, on rows 9..17.
constexpr ColorField kFields[] = {
    {"Text", &ColorScheme::text, kPaintNormal, kColorCount},
    {"Status", &ColorScheme::status, kPaintBreadcrumb, kColorCount},
    {"Heading", &ColorScheme::heading, kPaintTitle, kColorCount},
    {"Help", &ColorScheme::help, kPaintHint, kColorCount},
    {"Highlight", &ColorScheme::highlight, kPaintHighlight, kColorCount},
    {"Warning Message", &ColorScheme::warning, kPaintAlert, kColorCount},
    {"Screen Outline", &ColorScheme::outline, kPaintFrame, kColorCount},
    {"Background", &ColorScheme::background, kPaintNormal, kBackgroundColorCount},
    {"Popup Background", &ColorScheme::popup, kPaintHighlight, kBackgroundColorCount},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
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
  const int value = Ui.colors.*kFields[field].color;
  return value >= 0 && value < kFields[field].choices ? kColorNames[value] : "";
}

// The colours of the foreground fields show in themselves; the background in the text colour,
// the popup background in the highlight colour.
uint8_t ValueAttr(int field) {
  if (field == kBackgroundField) return AttrOnBackground(Ui.colors.text);
  if (field == kPopupField) return AttrOnBackground(Ui.colors.highlight);
  return AttrOnBackground(Ui.colors.*kFields[field].color);
}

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
    PutText(kFirstRow + field, kLabelCol, kFields[field].label, LabelAttr(kFields[field].paint));
    PutText(kFirstRow + field, kValueCol, NameOf(field), ValueAttr(field));
  }
}

int ColorSetupScreen() {
  const FormFields form = {0, kFieldCount - 1, nullptr};
  int field = 0;
  for (;;) {
    DrawColorSetupScreen();
    char name[kNameWidth + 1];
    strcpy(name, NameOf(field));
    int index = 0;
    const int key =
        PickChoice(kFirstRow + field, kValueCol, name, kColorNames, kFields[field].choices, &index);
    Ui.colors.*kFields[field].color = static_cast<uint16_t>(index);
    switch (key) {
      case kKeyF5:
        SetDefaultColors();
        continue;
      case kKeyF8:
        SaveSettingsDialog();
        continue;
      default:
        break;
    }
    const int step = FormNavigate(form, key, &field);
    if (step == kFormHelp) ShowHelp("COLOR.HLP");
    if (step == kFormLeave) return key;
  }
}

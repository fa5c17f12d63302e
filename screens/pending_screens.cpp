// The configuration screen whose form is not built yet: it shows its frame and title so that the
// editor can be walked through, and hands the moving keys back to the editor. When it gets its
// form, its own file replaces this one.
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

// The model features screen has the tall frame, its title on row 1 and no key captions; it is
// left with Esc, F10, PgUp and PgDn only.
int ModelFeaturesScreen() {
  constexpr const char* kTitle = "Main:Tessaraline Q7 Features;  ";
  constexpr EditorFrame kFrame = {kTitle, 0, kLeavePgUp | kLeavePgDn};
  DrawTallFrame();
  PutText(1, 1, kTitle, AttrTitle());
  PutText(1, 1, kTitle, AttrBreadcrumb());
  PutText(1, 41, "Use SPACE BAR to select.              ", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.            ", AttrHint());
  for (;;) {
    const int key = GetKey();
    // F1 shows the topic of the first field, where the form starts.
    if (EditorCommonKey(key, "CMDDECODE.HLP")) continue;
    if (EditorLeavingKey(kFrame, key)) return key;
    if (key != kKeySpace) InvalidKey();
  }
}

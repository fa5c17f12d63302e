// The frame of the configuration screens.
#include "screens/editor_frame.h"

#include <cstdint>

#include "help/help.h"
#include "model/pager_config.h"
#include "ops/pager_operations.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

// Draws what the configuration screens have in common and decides which keys end a screen. A
// screen passes in its EditorFrame: the caption flags choose what DrawEditorFrame writes on rows
// 23 and 24, and the leave flags are what EditorLeavingKey tests. ProgramFromScreen serves F2 and
// turns the way of programming, sequential or single, into the key that the screen hands back to
// the editor.
int EditorState = kStateCode;

namespace {

void Caption(int row, int col, const char* text) {
  PutText(row, col, text, AttrTitle());
}

}  // namespace

void DrawEditorFrame(const EditorFrame& frame) {
  const unsigned c = frame.captions;
  DrawMainFrame();
  PutText(4, 1, frame.breadcrumb, AttrBreadcrumb());
  Caption(23, 10, "PGM");
  if (Shared.identity.SequentialMode) {
    Caption(24, 6, "SEQUENTIAL");
  } else {
    Caption(24, 9, "PAGER");
  }
  if (c & kCaptionCode) Caption(23, 17, "CODE");
  if (c & kCaptionPrompt) Caption(23, 24, "PROMPT");
  if ((c & kCaptionMorePrompts) && EditorScreenExists(kStateMorePrompts)) {
    Caption(23, 25, "MORE");
    Caption(24, 24, "PROMPTS");
  }
  if (c & kCaptionAlert) Caption(23, 33, "ALERT");
  if (c & kCaptionPassword) {
    Caption(23, 40, "PASSWD");
    Caption(24, 41, "OTA");
  }
  if ((c & kCaptionSourceSets) && EditorScreenExists(kStateSourceSets)) {
    Caption(23, 50, "SRC");
    Caption(24, 49, "SPEC");
  }
  if (c & kCaptionFeatures) Caption(23, 56, "FEATURES");
  if (c & kCaptionFeaturesRight) Caption(23, 57, "FEATURES");
  if ((c & kCaptionMoreFeatures) && EditorScreenExists(kStateMoreFeatures)) {
    Caption(23, 59, "MORE");
    Caption(24, 57, "FEATURES");
  }
  if (c & kCaptionDefaultsRight) {
    Caption(23, 67, "SET TO");
    Caption(24, 66, "DEFAULTS");
  } else {
    Caption(23, 66, "SET TO");
    Caption(24, 65, "DEFAULTS");
  }
}

bool EditorLeavingKey(const EditorFrame& frame, int key) {
  const unsigned leaves = frame.leaves;
  switch (key) {
    case kKeyEsc:
    case kKeyF10:
      return true;
    case kKeyPgUp:
      return (leaves & kLeavePgUp) != 0;
    case kKeyPgDn:
      return (leaves & kLeavePgDn) != 0;
    case kKeyF7:
      if ((leaves & kLeaveF7WithSourceSets) && EditorScreenExists(kStateSourceSets)) return true;
      return (leaves & kLeaveF7) != 0;
    default:
      if (key >= kKeyF2 && key <= kKeyF9) return (leaves & (1u << (key - kKeyF1 + 1))) != 0;
      return false;
  }
}

int ProgramFromScreen(void (*identityChanged)()) {
  ProgramIdentityChanged = identityChanged;
  int key;
  if (Shared.identity.SequentialMode) {
    ProgramSequentialStep();
    key = kKeyF3;
  } else {
    RunPagerOperation(kOperationProgram);
    key = kKeyF2;
  }
  // The hook is dropped once the flow is over, so that a later run cannot redraw a screen that is
  // gone.
  ProgramIdentityChanged = nullptr;
  return key;
}

bool ShowLeavingProblem(int code, bool blocking) {
  ShowMessage(code);
  return !blocking;
}

// The frame that every configuration screen of the editor is built on: the main frame with the
// screen's breadcrumb and the captions of the keys that lead to the other screens, the keys
// that leave the screen, F1 and Alt-V, and F2, which programs the pager from any screen.
//
// A screen declares an EditorFrame, draws it with DrawEditorFrame, and in its key loop hands
// each key that its fields do not take to AnswerCommonKey (help/help.h) and EditorLeavingKey.
#pragma once
#include "help/help.h"  // AnswerCommonKey, which every screen's key loop calls

// The captions of the keys (rows 23 and 24) a screen shows; "PGM" over "PAGER" (or
// "SEQUENTIAL") under F2 and "SET TO" over "DEFAULTS" under F9 are on every screen.
enum EditorCaption : unsigned {
  kCaptionCode = 1u << 0,           // "CODE" under F3
  kCaptionPrompt = 1u << 1,         // "PROMPT" under F4
  kCaptionMorePrompts = 1u << 2,    // "MORE" over "PROMPTS" under F4, on types that have them
  kCaptionAlert = 1u << 3,          // "ALERT" under F5
  kCaptionPassword = 1u << 4,       // "PASSWD" over "OTA" under F6
  kCaptionSourceSets = 1u << 5,     // "SRC" over "SPEC" under F7, when the sets are offered
  kCaptionFeatures = 1u << 6,       // "FEATURES" under F8 at (23, 56)
  kCaptionMoreFeatures = 1u << 7,   // "MORE" over "FEATURES" at (23, 59), on types that have it
  kCaptionFeaturesRight = 1u << 8,  // "FEATURES" at (23, 57)
  kCaptionDefaultsRight = 1u << 9,  // "SET TO" over "DEFAULTS" one column further right
};

// The keys besides Esc and F10 that leave a screen (after the screen's own leaving checks).
enum EditorLeave : unsigned {
  kLeaveF2 = 1u << 2,
  kLeaveF3 = 1u << 3,
  kLeaveF4 = 1u << 4,
  kLeaveF5 = 1u << 5,
  kLeaveF6 = 1u << 6,
  kLeaveF7 = 1u << 7,
  kLeaveF8 = 1u << 8,
  kLeaveF9 = 1u << 9,
  kLeavePgUp = 1u << 11,
  kLeavePgDn = 1u << 12,
  kLeaveF7WithSourceSets = 1u << 13,  // F7 only while the per-source character sets are offered
};

struct EditorFrame {
  const char* breadcrumb;  // at (4, 1), e.g. "Main:Code;"
  unsigned captions;       // EditorCaption flags
  unsigned leaves;         // EditorLeave flags
};

// Draws the main frame, the breadcrumb and the captions.
void DrawEditorFrame(const EditorFrame& frame);

// True when key leaves the screen: Esc, F10 and the keys of frame.leaves.
bool EditorLeavingKey(const EditorFrame& frame, int key);

// F2 on a configuration screen: programs the pager in the interface box. In a sequential run
// it runs the sequential step and returns F3 (the editor then shows the Code screen with the
// advanced codes); otherwise it programs the single pager and returns F2 (the editor is left).
// identityChanged (may be nullptr) redraws what the program flow changed on the screen (the
// serial number, the memory partition) while the flow runs.
int ProgramFromScreen(void (*identityChanged)() = nullptr);

// The report of a screen's leaving checks (model/leaving_checks.h): shows the message; a
// blocking problem stops the checks there.
bool ShowLeavingProblem(int code, bool blocking);

// The configuration screens whose forms are not built yet. Each shows its frame, breadcrumb and
// key captions so that the editor can be walked through, programs the pager on F2 as every
// configuration screen does, and hands the moving keys back to the editor. A screen that gets its
// form replaces its function here with its own file.
#include <cstdint>

#include "help/help.h"
#include "model/pager_config.h"
#include "ops/pager_operations.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Which captions a screen shows beside the common ones (PGM and the moving keys other than its
// own), and where its FEATURES and SET TO captions sit.
enum CaptionSet : unsigned {
  kCode = 1u << 0,
  kPrompt = 1u << 1,
  kMorePrompts = 1u << 2,  // "MORE" over "PROMPTS" (not on type 35)
  kAlert = 1u << 3,
  kPassword = 1u << 4,
  kSource = 1u << 5,         // "SRC" over "SPEC" when the per-source sets are enabled
  kFeatures = 1u << 6,       // "FEATURES" at (23, 56)
  kMoreFeatures = 1u << 7,   // "MORE" over "FEATURES" at (23, 59) (not on type 32)
  kFeaturesRight = 1u << 8,  // "FEATURES" at (23, 57)
  kDefaultsRight = 1u << 9,  // "SET TO" over "DEFAULTS" one column further right
};

// The help topic a screen shows for F1 while it has no fields of its own.
enum HelpTopic { kEditorHelp, kPromptHelp, kSourceSetsHelp };

struct PendingScreen {
  const char* breadcrumb;
  unsigned captions;
  HelpTopic help = kEditorHelp;
};

constexpr PendingScreen kPrompts = {
    "Main:Prompts;", kCode | kMorePrompts | kAlert | kPassword | kSource | kFeatures, kPromptHelp};
constexpr PendingScreen kMorePromptsScreen = {
    "Main:MorePrompts;", kCode | kPrompt | kAlert | kPassword | kSource | kFeatures, kPromptHelp};
constexpr PendingScreen kAlertScreen = {"Main:Alert;",
                                        kCode | kPrompt | kPassword | kSource | kFeatures};
constexpr PendingScreen kPasswordScreen = {"Main:Password/OTA;",
                                           kCode | kPrompt | kAlert | kSource | kFeatures};
constexpr PendingScreen kFeaturesScreen = {"Main:Features;", kCode | kPrompt | kAlert | kPassword |
                                                                 kSource | kMoreFeatures |
                                                                 kDefaultsRight};
constexpr PendingScreen kMoreFeaturesScreen = {
    "Main:MoreFeatures;",
    kCode | kPrompt | kAlert | kPassword | kSource | kFeaturesRight | kDefaultsRight};
constexpr PendingScreen kSourceSetsScreen = {
    "Main:SrcSpecificCharSets;", kCode | kPrompt | kAlert | kPassword | kFeatures, kSourceSetsHelp};

void Caption(int row, int col, const char* text) {
  PutText(row, col, text, AttrTitle());
}

void DrawPending(const PendingScreen& screen) {
  const uint16_t type = Shared.identity.PagerType;
  const unsigned c = screen.captions;
  DrawMainFrame();
  PutText(4, 1, screen.breadcrumb, AttrBreadcrumb());
  Caption(23, 10, "PGM");
  if (Shared.identity.SequentialMode) {
    Caption(24, 6, "SEQUENTIAL");
  } else {
    Caption(24, 9, "PAGER");
  }
  if (c & kCode) Caption(23, 17, "CODE");
  if (c & kPrompt) Caption(23, 24, "PROMPT");
  if ((c & kMorePrompts) && type != kPagerType35) {
    Caption(23, 25, "MORE");
    Caption(24, 24, "PROMPTS");
  }
  if (c & kAlert) Caption(23, 33, "ALERT");
  if (c & kPassword) {
    Caption(23, 40, "PASSWD");
    Caption(24, 41, "OTA");
  }
  if ((c & kSource) && type == kPagerType36 && Shared.config.SourceSpecificCharSetsEnabled != 0) {
    Caption(23, 50, "SRC");
    Caption(24, 49, "SPEC");
  }
  if (c & kFeatures) Caption(23, 56, "FEATURES");
  if (c & kFeaturesRight) Caption(23, 57, "FEATURES");
  if ((c & kMoreFeatures) && type != kPagerType32) {
    Caption(23, 59, "MORE");
    Caption(24, 57, "FEATURES");
  }
  if (c & kDefaultsRight) {
    Caption(23, 67, "SET TO");
    Caption(24, 66, "DEFAULTS");
  } else {
    Caption(23, 66, "SET TO");
    Caption(24, 65, "DEFAULTS");
  }
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
}

bool EditorKey(int key) {
  return key == kKeyPgUp || key == kKeyPgDn || key == kKeyEsc || (key >= kKeyF2 && key <= kKeyF10);
}

void ShowScreenHelp(HelpTopic help) {
  switch (help) {
    case kPromptHelp:
      ShowHelp(Shared.identity.PagerType == kPagerType36 ? "CUSTPMP1.HLP" : "CUSTPMPT.HLP");
      return;
    case kSourceSetsHelp:
      ShowHelp("SRCSPEC.HLP");
      return;
    case kEditorHelp:
      ShowHelp("UPDATE.HLP");
      return;
  }
}

// F2 on a configuration screen programs the pager. A sequential run then shows the codes that
// advanced (F3); a single pager leaves with F2.
int ProgramFromScreen() {
  if (Shared.identity.SequentialMode) {
    ProgramSequentialStep();
    return kKeyF3;
  }
  RunPagerOperation(kOperationProgram);
  return kKeyF2;
}

int RunPending(const PendingScreen& screen) {
  DrawPending(screen);
  for (;;) {
    const int key = GetKey();
    if (key == kKeyF2) return ProgramFromScreen();
    if (EditorKey(key)) return key;
    if (key == kKeyF1) {
      ShowScreenHelp(screen.help);
    } else if (key == kKeyAltV) {
      ShowVersionFlash();
    } else {
      InvalidKey();
    }
  }
}

// The model features screen has the tall frame, its title on row 1 and no key captions; it is
// left with Esc, F10, PgUp and PgDn only.
int RunPendingModelFeatures() {
  constexpr const char* kTitle = "Main:Tessaraline Q7 Features;  ";
  DrawTallFrame();
  PutText(1, 1, kTitle, AttrTitle());
  PutText(1, 1, kTitle, AttrBreadcrumb());
  PutText(1, 41, "Use SPACE BAR to select.              ", AttrHint());
  PutText(2, 41, "PgUp & PgDn to other menu.            ", AttrHint());
  for (;;) {
    const int key = GetKey();
    if (key == kKeyEsc || key == kKeyF10 || key == kKeyPgUp || key == kKeyPgDn) return key;
    if (key == kKeyF1) {
      ShowHelp("CMDDECODE.HLP");  // the topic of the first field, where the form starts
    } else if (key == kKeyAltV) {
      ShowVersionFlash();
    } else if (key != kKeySpace) {
      InvalidKey();
    }
  }
}

}  // namespace

int RunPromptsScreen() {
  return RunPending(kPrompts);
}
int RunMorePromptsScreen() {
  return RunPending(kMorePromptsScreen);
}
int RunAlertScreen() {
  return RunPending(kAlertScreen);
}
int RunPasswordOtaScreen() {
  return RunPending(kPasswordScreen);
}
int RunFeaturesScreen() {
  return RunPending(kFeaturesScreen);
}
int RunMoreFeaturesScreen() {
  return RunPending(kMoreFeaturesScreen);
}
int ModelFeaturesScreen() {
  return RunPendingModelFeatures();
}
int RunSourceCharSetsScreen() {
  return RunPending(kSourceSetsScreen);
}

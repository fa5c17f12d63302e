// The configuration screens whose forms are not built yet. Each shows its frame, breadcrumb and
// key captions so that the editor can be walked through, programs the pager on F2 as every
// configuration screen does, and hands the moving keys back to the editor. A screen that gets its
// form replaces its function here with its own file.
#include "help/help.h"
#include "model/pager_config.h"
#include "screens/editor_frame.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Every moving key goes back to the editor, which decides.
constexpr unsigned kAllKeys = kLeaveF2 | kLeaveF3 | kLeaveF4 | kLeaveF5 | kLeaveF6 | kLeaveF7 |
                              kLeaveF8 | kLeaveF9 | kLeavePgUp | kLeavePgDn;

struct PendingScreen {
  EditorFrame frame;
  const char* (*helpTopic)();  // what F1 shows while the screen has no fields of its own
};

const char* EditorTopic() {
  return "UPDATE.HLP";
}
const char* PromptTopic() {
  return Shared.identity.PagerType == kPagerType36 ? "CUSTPMP1.HLP" : "CUSTPMPT.HLP";
}
const char* SourceSetsTopic() {
  return "SRCSPEC.HLP";
}

constexpr PendingScreen kPrompts = {{"Main:Prompts;",
                                     kCaptionCode | kCaptionMorePrompts | kCaptionAlert |
                                         kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
                                     kAllKeys},
                                    PromptTopic};
constexpr PendingScreen kMorePrompts = {
    {"Main:MorePrompts;",
     kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionSourceSets |
         kCaptionFeatures,
     kAllKeys},
    PromptTopic};
constexpr PendingScreen kAlert = {
    {"Main:Alert;",
     kCaptionCode | kCaptionPrompt | kCaptionPassword | kCaptionSourceSets | kCaptionFeatures,
     kAllKeys},
    EditorTopic};
constexpr PendingScreen kPassword = {
    {"Main:Password/OTA;",
     kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionSourceSets | kCaptionFeatures,
     kAllKeys},
    EditorTopic};
constexpr PendingScreen kSourceSets = {
    {"Main:SrcSpecificCharSets;",
     kCaptionCode | kCaptionPrompt | kCaptionAlert | kCaptionPassword | kCaptionFeatures, kAllKeys},
    SourceSetsTopic};

int RunPending(const PendingScreen& screen) {
  DrawEditorFrame(screen.frame);
  PutText(2, 41, "PgUp & PgDn to other menu.", AttrHint());
  for (;;) {
    const int key = GetKey();
    if (EditorCommonKey(key, screen.helpTopic())) continue;
    if (key == kKeyF2) return ProgramFromScreen();
    if (EditorLeavingKey(screen.frame, key)) return key;
    InvalidKey();
  }
}

}  // namespace

int RunPromptsScreen() {
  return RunPending(kPrompts);
}
int RunMorePromptsScreen() {
  return RunPending(kMorePrompts);
}
int RunAlertScreen() {
  return RunPending(kAlert);
}
int RunPasswordOtaScreen() {
  return RunPending(kPassword);
}
int RunSourceCharSetsScreen() {
  return RunPending(kSourceSets);
}

// The leaving checks and the "has the screen" questions that the table of editor screens names.
#include "screens/editor_screens.h"

#include "freq/config_tuning.h"
#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/prompt_rules.h"
#include "ui/message_codes.h"

namespace {

// A problem of a single check handed to report (none when code is 0), the first blocking one
// kept in first. False when the checks stop there.
bool Found(LeavingProblem report, int code, bool blocking, int& first) {
  if (code == 0) return true;
  if (blocking && first == 0) first = code;
  return report(code, blocking) || !blocking;
}

// The report of the Code screen's own checks, passed on, and whether it stopped them there.
LeavingProblem gCodeReport = nullptr;
bool gCodeChecksStopped = false;

bool PassOnCodeProblem(int code, bool blocking) {
  const bool goOn = gCodeReport(code, blocking);
  gCodeChecksStopped = !goOn;
  return goOn;
}

}  // namespace

int CodeLeavingChecks(LeavingProblem report) {
  gCodeReport = report;
  gCodeChecksStopped = false;
  int first = CodeScreenLeavingChecks(PassOnCodeProblem);
  gCodeReport = nullptr;
  if (!gCodeChecksStopped) Found(report, CheckFrequencyField(), true, first);
  return first;
}

// The screen applies the source rules as it is entered, so it checks the lists they leave; each
// bad key is reported (and set to "00").
int ModelFeaturesLeavingChecks(LeavingProblem report) {
  ApplySourceRules(1);
  int first = 0;
  for (FixedText<2>& key : Shared.config.EncryptionKey) {
    if (!Found(report, CheckEncryptionKey(key), true, first)) return first;
  }
  // The pager cannot be programmed with lists that overlap the prompts.
  const bool overlap = SubaddressCapacity() - UsedSubaddresses() < 0;
  Found(report, overlap ? kMsgSubaddressOverlap : 0, true, first);
  return first;
}

// The two warnings never stop the checks.
int PromptsLeavingChecks(LeavingProblem report) {
  int first = 0;
  if (CurrentPagerModel().koreanPrompts) Found(report, CheckKoreanPrompts(), false, first);
  Found(report, CheckCharacterSetSuitsLanguage(), false, first);
  Found(report, CheckPromptMemory(), true, first);
  return first;
}

int AlertLeavingChecks(LeavingProblem report) {
  int first = 0;
  Found(report, ReminderNeverAlerts() ? kMsgReminderNeverAlerts : 0, false, first);
  return first;
}

int MoreFeaturesLeavingChecks(LeavingProblem report) {
  int first = 0;
  Found(report, CheckMoreFeatures(), true, first);
  return first;
}

bool EveryConfiguration() {
  return true;
}

bool ModelFeaturesOn() {
  return Shared.config.EnhancedFeatures != 0;
}

bool TypeHasMorePrompts() {
  return CurrentPagerModel().morePrompts;
}

bool TypeHasMoreFeatures() {
  return CurrentPagerModel().moreFeatures;
}

const EditorScreen* EditorScreenOf(int state) {
  for (const EditorScreen& screen : kEditorScreens) {
    if (screen.state == state) return &screen;
  }
  return nullptr;
}

bool EditorScreenExists(int state) {
  const EditorScreen* screen = EditorScreenOf(state);
  return screen != nullptr && screen->exists();
}

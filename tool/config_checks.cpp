// The checks of the configuration screens, in the editor's order.
#include "tool/config_checks.h"

#include <cstring>

#include "freq/config_tuning.h"
#include "model/alert_rules.h"
#include "model/code_rules.h"
#include "model/feature_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "model/prompt_rules.h"
#include "screens/editor_screens.h"
#include "tool/tool_screens.h"
#include "ui/message_codes.h"
#include "ui/messages.h"

namespace {

std::vector<CheckProblem>* gProblems = nullptr;
std::string gScreen;

// The report of every leaving check: the problem noted, and the checks go on.
bool Note(int code, bool blocking) {
  gProblems->push_back({gScreen, code, blocking});
  return true;
}

void NoteIf(int code, bool blocking) {
  if (code != 0) Note(code, blocking);
}

void CodeChecks() {
  CodeScreenLeavingChecks(Note);
  NoteIf(CheckFrequencyField(), true);
}

// The keys as the screen checks them when it is left, and the room the prompt area leaves the
// subaddresses (the pager cannot be programmed with lists that overlap the prompts).
void ModelFeatureChecks() {
  for (FixedText<2>& key : Shared.config.EncryptionKey) NoteIf(CheckEncryptionKey(key), true);
  if (SubaddressCapacity() - UsedSubaddresses() < 0) Note(kMsgSubaddressOverlap, true);
}

void PromptChecks() {
  if (CurrentPagerModel().koreanPrompts) NoteIf(CheckKoreanPrompts(), false);
  NoteIf(CheckCharacterSetSuitsLanguage(), false);
  NoteIf(CheckPromptMemory(), true);
}

void AlertChecks() {
  if (ReminderNeverAlerts()) Note(kMsgReminderNeverAlerts, false);
}

void FeatureChecks() {
  FeaturesLeavingChecks(Note);
}

void MoreFeatureChecks() {
  NoteIf(CheckMoreFeatures(), true);
}

// The checks of a screen (its description names it).
struct ScreenChecks {
  void (*describe)(ScreenSettingList&);
  void (*run)();
};

constexpr ScreenChecks kChecks[] = {
    {DescribeCodeScreen, CodeChecks},        {DescribeModelFeaturesScreen, ModelFeatureChecks},
    {DescribePromptsScreen, PromptChecks},   {DescribeAlertScreen, AlertChecks},
    {DescribeFeaturesScreen, FeatureChecks}, {DescribeMoreFeaturesScreen, MoreFeatureChecks},
};

ScreenSettingList gList;

}  // namespace

std::vector<CheckProblem> CheckConfiguration() {
  std::vector<CheckProblem> problems;
  gProblems = &problems;
  for (const ScreenChecks& checks : kChecks) {
    for (int k = 0; k < kToolScreenCount; ++k) {
      const ToolScreen& screen = kToolScreens[k];
      if (screen.describe != checks.describe || !screen.exists()) continue;
      gList = ScreenSettingList{};
      screen.describe(gList);
      gScreen = ScreenName(gList);
      checks.run();
    }
  }
  gProblems = nullptr;
  return problems;
}

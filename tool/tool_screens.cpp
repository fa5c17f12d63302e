// The screens of a configuration's text.
#include "tool/tool_screens.h"

#include <cstring>

#include "model/pager_config.h"
#include "model/pager_models.h"
#include "screens/editor_screens.h"
#include "service/tuned_values.h"
#include "ui/screen.h"

namespace {

bool Always() {
  return true;
}
bool MorePrompts() {
  // Looks up the model at each call, so the answer follows the configuration now in memory; ask
  // again after another one is opened.
  return CurrentPagerModel().morePrompts;
}
bool MoreFeatures() {
  return CurrentPagerModel().moreFeatures;
}
bool ModelFeatures() {
  return Shared.config.EnhancedFeatures != 0;
}

}  // namespace

// Each row ties a screen's drawing and its settings to the test that offers it. Row order is the
// order of the text, and a test must pass before its screen is used.
const ToolScreen kToolScreens[] = {
    {DrawCodeScreen, DescribeCodeScreen, Always},
    {DrawModelFeaturesScreen, DescribeModelFeaturesScreen, ModelFeatures},
    {DrawPromptsScreen, DescribePromptsScreen, Always},
    {DrawMorePromptsScreen, DescribeMorePromptsScreen, MorePrompts},
    {DrawSourceCharSetsScreen, DescribeSourceCharSetsScreen, SourceCharSetsOffered},
    {DrawAlertScreen, DescribeAlertScreen, Always},
    {DrawPasswordOtaScreen, DescribePasswordOtaScreen, Always},
    {DrawFeaturesScreen, DescribeFeaturesScreen, Always},
    {DrawMoreFeaturesScreen, DescribeMoreFeaturesScreen, MoreFeatures},
    {DrawHardwareTunedScreen, DescribeHardwareTunedScreen, Always},
};
const int kToolScreenCount = sizeof kToolScreens / sizeof kToolScreens[0];

void DrawAndDescribe(const ToolScreen& screen, ScreenSettingList& list) {
  ClearWindow(0, 0, 24, 79, AttrNormal());
  screen.draw();
  // Resets the count so that one list can serve screen after screen. The breadcrumb is not cleared
  // here; it changes only if describe sets it.
  list.count = 0;
  screen.describe(list);
}

std::string ScreenName(const ScreenSettingList& list) {
  std::string name = list.breadcrumb != nullptr ? list.breadcrumb : "";
  // Drops the prefix only at the very start, so "Main:Code;" gives "Code" once the loop below has
  // taken off the closing semicolon and blanks in whatever order they stand.
  if (name.rfind("Main:", 0) == 0) name.erase(0, 5);
  while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
  return name;
}

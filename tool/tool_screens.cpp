// The screens of a configuration's text.
#include "tool/tool_screens.h"

#include "service/tuned_values.h"
#include "ui/screen.h"

namespace {

// Evaluated at compile time. The editor's screens keep their own index, so entry k here is
// kEditorScreens[k], and the hardware tuned screen takes the one slot left, index
// kEditorScreenCount.
constexpr std::array<ToolScreen, kToolScreenCount> ToolScreens() {
  std::array<ToolScreen, kToolScreenCount> screens{};
  for (int k = 0; k < kEditorScreenCount; ++k) {
    const EditorScreen& screen = kEditorScreens[k];
    screens[k] = {screen.draw, screen.describe, screen.exists};
  }
  screens[kEditorScreenCount] = {DrawHardwareTunedScreen, DescribeHardwareTunedScreen,
                                 EveryConfiguration};
  return screens;
}

}  // namespace

constexpr std::array<ToolScreen, kToolScreenCount> kToolScreens = ToolScreens();

// The count is set to 0 before describe runs, so settings left by the screen listed before do not
// stay in a reused list.
void DrawAndDescribe(const ToolScreen& screen, ScreenSettingList& list) {
  ClearWindow(0, 0, 24, 79, AttrNormal());
  screen.draw();
  list.count = 0;
  screen.describe(list);
}

std::string ScreenName(const char* breadcrumb) {
  std::string name = breadcrumb != nullptr ? breadcrumb : "";
  // "Main:Code ;" becomes "Code"; a null breadcrumb gives an empty name.
  if (name.rfind("Main:", 0) == 0) name.erase(0, 5);
  while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
  return name;
}

std::string ScreenName(const ScreenSettingList& list) {
  return ScreenName(list.breadcrumb);
}

// The screens whose settings make a configuration's text: the configuration editor's screens
// in its order (screens/editor_screens.h), and the hardware tuned values after them.
#pragma once
#include <array>
#include <string>

#include "screens/editor_screens.h"
#include "screens/screen_settings.h"

struct ToolScreen {
  void (*draw)();                        // draws the screen without running it
  void (*describe)(ScreenSettingList&);  // its settings for the configuration in memory
  bool (*exists)();                      // the pager type and configuration have the screen
};

constexpr int kToolScreenCount = kEditorScreenCount + 1;
extern const std::array<ToolScreen, kToolScreenCount> kToolScreens;

// Draws the screen (into the cell buffer) and lists its settings.
void DrawAndDescribe(const ToolScreen& screen, ScreenSettingList& list);

// The screen's name in a setting's text: its breadcrumb without "Main:" and the closing ";"
// ("Code", "Password/OTA", "Service:AdjustHardwareTuned").
std::string ScreenName(const char* breadcrumb);
std::string ScreenName(const ScreenSettingList& list);

// The screens whose settings make a configuration's text, in the configuration editor's order,
// and the hardware tuned values after them.
#pragma once
#include <string>

#include "screens/screen_settings.h"

struct ToolScreen {
  void (*draw)();                        // draws the screen without running it
  void (*describe)(ScreenSettingList&);  // its settings for the configuration in memory
  bool (*exists)();                      // the pager type and configuration have the screen
};

extern const ToolScreen kToolScreens[];
extern const int kToolScreenCount;

// Draws the screen (into the cell buffer) and lists its settings.
void DrawAndDescribe(const ToolScreen& screen, ScreenSettingList& list);

// The screen's name in a setting's text: its breadcrumb without "Main:" and the closing ";"
// ("Code", "Password/OTA", "Service:AdjustHardwareTuned").
std::string ScreenName(const ScreenSettingList& list);

// The Setup menu, and the confirmation before the settings file is written.
#include "help/help.h"
#include "settings/settings.h"
#include "settings/setup_screens.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

constexpr MenuText kSetupMenuLines[] = {
    {8, 10, "F1   - HELP"},
    {9, 10, "F2"},
    {10, 10, "F3   - Communication Setup"},
    {11, 10, "F4"},
    {12, 10, "F5"},
    {13, 10, "F6"},
    {14, 10, "F7   - Color Configuration"},
    {15, 10, "F8"},
    {16, 10, "F9"},
    {17, 10, "F10  - EXIT"},
};

constexpr MenuText kSetupMenuCaptions[] = {{23, 17, "COMM"}, {23, 49, "COLOR"}};

constexpr Menu kSetupMenu = {"Main:Setup;", kSetupMenuLines, kSetupMenuCaptions,
                             "Select key F1 - F10", "SETUP.HLP"};

// Each of the menu's screens ends the menu.
int AnswerSetupMenu(int key) {
  switch (key) {
    case kKeyF3:
      return CommSetupScreen();
    case kKeyF7:
      return ColorSetupScreen();
    case kKeyEsc:
    case kKeyF10:
      return key;
    default:
      return kFormKeyOn;
  }
}

}  // namespace

void DrawSetupMenu() {
  DrawMenu(kSetupMenu);
}

void SetupMenu() {
  // A monochrome display has no colours to configure: the communication setup is all there is.
  if (Ui.videoMode == kMonochromeMode) {
    CommSetupScreen();
    return;
  }
  RunMenu(kSetupMenu, AnswerSetupMenu, ShowHelp);
}

int SaveSettingsDialog() {
  // Any key but F8 returns before SaveSettings runs, so the file is untouched and the edits stay
  // in memory.
  if (ShowMessage(kMsgSaveReplaces) != kKeyF8) return kMsgEscape;
  const int status = SaveSettings();
  // The status doubles as the message number.
  if (status != 0) ShowMessage(status);
  return status;
}

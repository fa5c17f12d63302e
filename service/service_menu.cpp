// The Service menu screen and its keys.
#include "service/service_menu.h"

#include "help/help.h"
#include "link/transactions.h"
#include "service/test_mode.h"
#include "service/tuned_values.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// Shows a menu of function keys and starts the pager action behind each one. The constant tables
// hold the texts, and AnswerServiceMenu, handed to RunMenu, decides by its return value whether
// the menu stays, handles the key itself or ends.
constexpr MenuText kServiceMenuLines[] = {
    {8, 10, "F1   - HELP"},
    {9, 10, "F2"},
    {10, 10, "F3   - ADJUST HARDWARE TUNED VALUES"},
    {11, 10, "F4"},
    {12, 10, "F5   - TEST MODE"},
    {13, 10, "F6   - QUICK PAGE"},
    {14, 10, "F7   - KEEP ONLY GOOD MESSAGES"},
    {15, 10, "F8   - RECEIVER ALWAYS ON"},
    {16, 10, "F9   - SET CHIRP MODE"},
    {17, 10, "F10  - EXIT to Main"},
};

constexpr MenuText kServiceMenuCaptions[] = {
    {23, 16, "HARDWARE"}, {24, 16, "TUNED"}, {23, 33, "TEST"},  {24, 33, "MODE"},
    {23, 41, "QUICK"},    {24, 41, "PAGE"},  {23, 50, "KEEP"},  {24, 48, "GOOD MSGS"},
    {23, 59, "RCVR"},     {24, 60, "ON"},    {23, 66, "CHIRP"}, {24, 66, "MODE"},
    {24, 73, "TO MAIN"},
};

constexpr Menu kServiceMenu = {"Main:Service;", kServiceMenuLines, kServiceMenuCaptions,
                               "Select key F1 - F10", "SERVICE.HLP"};

int AnswerServiceMenu(int key) {
  switch (key) {
    case kKeyF3:  // the hardware tuned values, once the technician confirmed the warning
      // ShowMessage returns the key that closed the warning; any key but F2 leaves the menu as it
      // was.
      if (ShowMessage(kMsgTunedValuesWarning) == kKeyF2) {
        // The labels must be on the screen before the values are worked on, and the menu is drawn
        // again afterwards because that screen covered it.
        DrawHardwareTunedLabels();
        HardwareTunedValuesScreen();
        DrawServiceMenu();
      }
      return kFormKeyTaken;
    case kKeyF5:
      // RunTestMode redraws this menu itself and shows its own failure message, so its status is
      // not needed here.
      RunTestMode();
      return kFormKeyTaken;
    // The mode transactions show their own confirmation or failure; the menu stays.
    case kKeyF6:
      PagerTransaction(QuickPage);
      return kFormKeyTaken;
    case kKeyF7:
      PagerTransaction(KeepGoodMessages);
      return kFormKeyTaken;
    case kKeyF8:
      PagerTransaction(ReceiverAlwaysOn);
      return kFormKeyTaken;
    case kKeyF9:
      PagerTransaction(ChirpMode);
      return kFormKeyTaken;
    case kKeyEsc:
    case kKeyF10:
      // Handing back the key itself, rather than a form answer, ends the menu.
      return key;
    default:
      return kFormKeyOn;
  }
}

}  // namespace

void DrawServiceMenu() {
  DrawMenu(kServiceMenu);
}

void RunServiceMenu() {
  RunMenu(kServiceMenu, AnswerServiceMenu, ShowHelp);
}

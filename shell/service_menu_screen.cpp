// The Service menu screen.
#include "shell/service_menu_screen.h"

#include "ui/screen.h"

namespace {

// One text with its screen position, counted from 0: row 24 is the bottom line.
struct MenuText {
  int row;
  int col;
  const char* text;
};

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

// Key labels for the foot of the screen, mostly split over rows 23 and 24 so that a pair reads
// downwards, such as HARDWARE over TUNED. F1, F2 and F4 have no entry here.
constexpr MenuText kServiceMenuCaptions[] = {
    {23, 16, "HARDWARE"}, {24, 16, "TUNED"}, {23, 33, "TEST"},  {24, 33, "MODE"},
    {23, 41, "QUICK"},    {24, 41, "PAGE"},  {23, 50, "KEEP"},  {24, 48, "GOOD MSGS"},
    {23, 59, "RCVR"},     {24, 60, "ON"},    {23, 66, "CHIRP"}, {24, 66, "MODE"},
    {24, 73, "TO MAIN"},
};

}  // namespace

void DrawServiceMenu() {
  // The frame goes first because the texts below are written into it.
  DrawMainFrame();
  PutText(4, 1, "Main:Service;", AttrBreadcrumb());
  for (const MenuText& line : kServiceMenuLines) {
    PutText(line.row, line.col, line.text, AttrNormal());
  }
  for (const MenuText& c : kServiceMenuCaptions) PutText(c.row, c.col, c.text, AttrTitle());
  PutText(1, 41, "Select key F1 - F10", AttrHint());
}

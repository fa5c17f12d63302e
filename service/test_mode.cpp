// The test-mode screen: the 21 labels, the highlighted item and its keys.
#include "service/test_mode.h"

#include "help/help.h"
#include "link/transactions.h"
#include "service/service_menu.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

struct TestItem {
  const char* label;
  const char* help;
};

// The index is the item number, which ExecuteTestItem sends as the command byte, so reordering
// entries would put a label on another command.
constexpr TestItem kTestItemTable[kTestItems] = {
    {"Exit Test Mode", "EXITTEST.HLP"},
    {"CGROM Checksum", "CGROMCKSUM.HLP"},
    {"uP Checksum", "UPCKSUM.HLP"},
    {"Annunciator Test", "ANNUNTEST.HLP"},
    {"RAM Test Pattern", "RAMTEST.HLP"},
    {"Display Test Pattern", "DISPPATTERN.HLP"},
    {"Key Test", "KEYTEST.HLP"},
    {"Vibrator Off", "VIBOFF.HLP"},
    {"Vibrator On", "VIBON.HLP"},
    {"Alert Off", "ALERTOFF.HLP"},
    {"Alert On", "ALERTON.HLP"},
    {"Backlight Off", "LIGHTOFF.HLP"},
    {"Backlight On", "LIGHTON.HLP"},
    {"Activate Display", "DISPLAYON.HLP"},
    {"Deactivate Display", "DISPLAYOFF.HLP"},
    {"Receiver Connect Test", "RXCVLINES.HLP"},
    {"Send CGROM ID", "CGROMID.HLP"},
    {"Enable CGROM Test", "ENABLECGROM.HLP"},
    {"Enable RAM Test", "ENABLERAM.HLP"},
    {"Disable CGROM and RAM", "CGROMRAMOFF.HLP"},
    {"Standby Current Test", "STANDBY.HLP"},
};

constexpr int kFirstRow = 6;
constexpr int kLeftCol = 2;
constexpr int kRightCol = 42;
constexpr int kLastLeftItem = 14;
// The longest labels have 21 characters. From column 2 the bar ends at column 23, and from column
// 42 at column 63, short of the results shown from columns 27 and 65 on.
constexpr int kHighlightWidth = 22;

void Highlight(int item, uint8_t attr) {
  const int row = TestItemRow(item);
  const int col = TestItemCol(item);
  RecolorRegion(row, col, row, col + kHighlightWidth - 1, attr);
}

}  // namespace

// Inverse of TestItemRow and TestItemCol: row 8, column 42 gives item 17, and item 17 gives row 8
// again. The result is not range-checked here (row 5 on the left gives -1); ExecuteTestItem does
// that before running an item.
int TestItemAt(int row, int col) {
  return col < 40 ? row - kFirstRow : row + 9;
}
int TestItemRow(int item) {
  return item <= kLastLeftItem ? item + kFirstRow : item - 9;
}
int TestItemCol(int item) {
  return item <= kLastLeftItem ? kLeftCol : kRightCol;
}

void DrawTestModeScreen() {
  DrawMainFrame();
  PutText(4, 1, "Main:Service:TestMode;", AttrBreadcrumb());
  PutText(23, 17, "SEND", AttrTitle());
  PutText(24, 16, "COMMAND", AttrTitle());
  PutText(1, 41, "Use ARROW keys to move cursor.", AttrHint());
  for (int item = 0; item < kTestItems; ++item) {
    PutText(TestItemRow(item), TestItemCol(item), kTestItemTable[item].label, AttrNormal());
  }
}

int RunTestMode() {
  // Nothing is drawn until the pager has accepted, so on failure the caller's menu is still on the
  // screen.
  const int entered = PagerTransaction(EnterTestMode);
  if (entered != 0) return entered;
  DrawTestModeScreen();
  int item = kExitTestItem;
  for (bool inTestMode = true; inTestMode;) {
    Highlight(item, AttrEditing());
    const int key = GetKey();
    switch (key) {
      case kKeyTab:
      case kKeyEnter:
      case kKeyDown:
        Highlight(item, AttrNormal());
        item = (item + 1) % kTestItems;
        break;
      case kKeyShiftTab:
      case kKeyUp:
        Highlight(item, AttrNormal());
        // Adding kTestItems first keeps the dividend from going negative: from item 0, 20 % 21
        // selects item 20, where -1 % 21 would stay -1 and index outside the table.
        item = (item + kTestItems - 1) % kTestItems;
        break;
      case kKeyF3:
        // Items 0 and 20 give kLeaveTestMode even if their exchange fails; any other result, a
        // failure status included, keeps the screen open.
        if (ExecuteTestItem(TestItemRow(item), TestItemCol(item)) == kLeaveTestMode) {
          inTestMode = false;
        }
        break;
      case kKeyEsc:
      case kKeyF10: {  // the pager leaves its test mode whatever the exchange gives
        uint8_t reply[4];
        SendTestCommand(kExitTestItem, reply, kExitTestItem);
        inTestMode = false;
        break;
      }
      default:
        AnswerOtherKey(key, kTestItemTable[item].help);  // F1, Alt-V; any other key is refused
        break;
    }
  }
  DrawServiceMenu();
  return 0;
}

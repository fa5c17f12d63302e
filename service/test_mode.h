// Test mode: a screen of 21 test commands that the pager carries out while it is in its test
// mode, their results, and the three tests that open a loop of their own (the annunciators, the
// display pattern, the receiver lines).
#pragma once
#include <cstdint>

// The test items, numbered 0..20: the number is the command byte sent and the reply kind of the
// exchange. Items 0..14 stand in column 2 on rows 6..20, items 15..20 in column 42 on rows 6..11.
constexpr int kTestItems = 21;
constexpr int kExitTestItem = 0;
constexpr int kStandbyTestItem = 20;

// The item under a cursor, and where an item's label stands.
int TestItemAt(int row, int col);
int TestItemRow(int item);
int TestItemCol(int item);

// What ExecuteTestItem returns when test mode is to be left.
constexpr int kLeaveTestMode = 263;

// Enters test mode (EnterTestMode) and runs its screen until the technician leaves it; the
// Service menu is drawn again afterwards. Returns 0, or the status of a failed EnterTestMode
// (its message shown, the Service menu left as it was).
int RunTestMode();

// Draws the test-mode screen: frame, breadcrumb, captions, hint and the 21 labels.
void DrawTestModeScreen();

// Sends the item under the cursor (row, col) and shows its result. Returns kLeaveTestMode when
// test mode is to be left, otherwise 0 or the key with which a failure message was closed.
int ExecuteTestItem(int row, int col);

// The display test pattern: byte 0 the count n (a signed byte), bytes 1..120 the pattern, and
// byte n + 1 set to 0 before sending. Cleared each time the dialog opens.
constexpr int kDisplayPatternBytes = 122;
constexpr int kDisplayPatternCells = 120;
extern uint8_t DisplayPatternBuffer[kDisplayPatternBytes];

// One pass of the display test pattern: the count, the grid of pattern bytes and the sending.
// Returns 1 when the display test is finished (count 00, Esc on the count, or no memory for the
// dialog) and 0 when the dialog is to be shown again.
int DisplayPatternDialog();

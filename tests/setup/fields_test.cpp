// The installer's text field editor and choice field, driven by scripted keys headless.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "setup/setup_fields.h"
#include "setup/setup_screen.h"
#include "ui/keyboard.h"

namespace {

constexpr int kCtrlA = 1;
// Both cases are listed but no digit and no blank, which is why '1' and ' ' ring the bell in the
// cases that use this set.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct FieldScreen : ::testing::Test {
  void SetUp() override {
    HeadlessStart(3);
    SetupStartScreen();
  }
  void TearDown() override { HeadlessStop(); }
};

// Turns the text into one key per character and appends the tail, which carries keys that have no
// character. The cast keeps bytes above 127 from becoming negative key codes.
std::vector<int> Typed(const char* text, std::vector<int> tail) {
  std::vector<int> keys;
  for (const char* p = text; *p; ++p) keys.push_back(static_cast<unsigned char>(*p));
  keys.insert(keys.end(), tail.begin(), tail.end());
  return keys;
}

struct EditCase {
  const char* name;
  const char* initial;
  const char* allowed;
  // Must leave room for the terminator in the 48-byte buffer of the test that runs the cases.
  int width;
  std::vector<int> keys;
  const char* result;  // the whole field afterwards, blank-padded
  int key;             // the key that ended editing
  int beeps;
};

// Each case ends with the key that stops the editor. In the backspace case two Rights put the
// cursor on C, so backspace removes B and "ABCD" becomes "ACD "; in the del case one Right puts it
// on B, and two Dels remove B and C, leaving "AD  ".
const EditCase kEditCases[] = {
    {"typing overwrites from the start", "VANTIC", "", 8, Typed("PROG", {kKeyEnter}), "PROGIC  ",
     kKeyEnter, 0},
    {"lower case is stored upper case", "", "", 5, Typed("ab;$", {kKeyTab}), "AB;$ ", kKeyTab, 0},
    {"the cursor stops on the last position", "", "", 3, Typed("WXYZ", {kKeyDown}), "WXZ", kKeyDown,
     0},
    {"backspace deletes left of the cursor",
     "ABCD",
     "",
     4,
     {kKeyRight, kKeyRight, kKeyBackspace, kKeyEnter},
     "ACD ",
     kKeyEnter,
     0},
    {"backspace at the first position does nothing",
     "AB",
     "",
     3,
     {kKeyBackspace, kKeyUp},
     "AB ",
     kKeyUp,
     0},
    {"del deletes at the cursor",
     "ABCD",
     "",
     4,
     {kKeyRight, kKeyDel, kKeyDel, kKeyEnter},
     "AD  ",
     kKeyEnter,
     0},
    {"left stays inside the field", "AB", "", 3, Typed("", {kKeyLeft, 'X', kKeyEnter}), "XB ",
     kKeyEnter, 0},
    {"right stays inside the field",
     "",
     "",
     2,
     {kKeyRight, kKeyRight, kKeyRight, 'Q', kKeyEsc},
     " Q",
     kKeyEsc,
     0},
    {"a character outside the set rings and is ignored", "C", kLetters, 1, Typed("1d", {kKeyF10}),
     "D", kKeyF10, 1},
    {"a blank outside the set rings", "", kLetters, 2, Typed(" a", {kKeyEnter}), "A ", kKeyEnter,
     1},
    {"an extended key ends editing", "AB", "", 2, {kKeyHome}, "AB", kKeyHome, 0},
    {"shift-tab ends editing", "AB", "", 2, {kKeyShiftTab}, "AB", kKeyShiftTab, 0},
    {"a control character ends editing", "AB", "", 2, {kCtrlA}, "AB", kCtrlA, 0},
};

TEST_F(FieldScreen, TextEditorKeys) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    HeadlessStart(3);
    char buffer[48];
    snprintf(buffer, sizeof buffer, "%s", c.initial);
    // The whole script is queued before the call, because the editor does not return until it
    // reads a key that ends editing.
    for (int key : c.keys) HeadlessPushKey(key);
    const int beeps = HeadlessBeeps();
    EXPECT_EQ(SetupEditText(4, 10, buffer, c.width, c.allowed), c.key);
    EXPECT_STREQ(buffer, c.result);
    // The screen is compared with the same padded text as the buffer, so the two cannot drift
    // apart, trailing blanks included.
    EXPECT_EQ(HeadlessText(4, 10, c.width), c.result);
    EXPECT_EQ(HeadlessBeeps() - beeps, c.beeps);
    // An empty queue shows that the last key ended editing and not an earlier one.
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

TEST_F(FieldScreen, TextEditorColoursAndCursor) {
  char buffer[8] = "AB";
  bool checked = false;
  // The editing colours are gone once SetupEditText returns, so they are looked at from the hook,
  // while the first key is being read.
  HeadlessOnKey([&](int) {
    if (checked) return;
    checked = true;
    // An attribute is background * 16 + foreground: 3 * 16 + 4 = 52 here, and 1 * 16 + 7 = 23
    // after editing. Columns 5 and 8 are the first and last cells of the four-wide field.
    EXPECT_EQ(HeadlessAttr(3, 5), 52);  // red on cyan while editing
    EXPECT_EQ(HeadlessAttr(3, 8), 52);
    EXPECT_TRUE(HeadlessCursorVisible());
  });
  HeadlessPushKeys({kKeyEnter});
  SetupEditText(3, 5, buffer, 4, "");
  // The hook refers to this test's local variables, so it is removed before they go out of scope.
  HeadlessOnKey(nullptr);
  // Without this the test would also pass if the hook had never run.
  EXPECT_TRUE(checked);
  EXPECT_EQ(HeadlessAttr(3, 5), 23);  // white on blue afterwards
  EXPECT_EQ(HeadlessAttr(3, 8), 23);
  EXPECT_FALSE(HeadlessCursorVisible());
}

TEST_F(FieldScreen, MaskedFieldShowsDotsForCharacters) {
  char buffer[12] = "";
  HeadlessPushKeys({'S', 'e', ' ', '7', kKeyEnter});
  SetupEditText(21, 43, buffer, 10, "", true);
  EXPECT_STREQ(buffer, "SE 7      ");
  // Blanks are not masked: "SE 7" shows as ".. .", while the buffer keeps the real characters in
  // upper case.
  EXPECT_EQ(HeadlessText(21, 43, 10), ".. .      ");
}

TEST_F(FieldScreen, MonochromeEditingIsReverseVideo) {
  // The fixture has started colour mode 3; this starts the screen again in monochrome mode 7.
  // Reverse video is 7 * 16 + 0 = 112, and normal text is 7.
  HeadlessStart(7);
  SetupStartScreen();
  char buffer[4] = "A";
  HeadlessOnKey([](int) { EXPECT_EQ(HeadlessAttr(2, 2), 112); });
  HeadlessPushKeys({kKeyEnter});
  SetupEditText(2, 2, buffer, 1, "");
  HeadlessOnKey(nullptr);
  EXPECT_EQ(HeadlessAttr(2, 2), 7);
}

// The picker returns on each Space instead of looping, so the caller calls it again with the index
// it left. With a count of 2 the index goes 0, 1, 0, 1 and never reaches the last two names.
TEST_F(FieldScreen, ChoiceCyclesOnSpaceAndWraps) {
  const char* names[] = {"COM1:", "COM2:", "COM3:", "COM4:"};
  int index = 0;
  std::vector<int> seen;
  for (int k = 0; k < 3; ++k) {
    HeadlessPushKey(kKeySpace);
    EXPECT_EQ(SetupPickChoice(18, 32, names, 2, &index), kKeySpace);
    seen.push_back(index);
    EXPECT_EQ(HeadlessText(18, 32, 5), names[index]);
    EXPECT_EQ(HeadlessAttr(18, 32), 52);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
  HeadlessPushKey(kKeyTab);
  EXPECT_EQ(SetupPickChoice(18, 32, names, 2, &index), kKeyTab);
  EXPECT_EQ(index, 1);
}

TEST_F(FieldScreen, ChoiceOutsideTheCountShowsTheFirst) {
  const char* names[] = {"PRN1:", "PRN2:", "COM1:", "COM2:"};
  // Index 3 is inside the array but outside the count of 2, so it must fall back to 0 and not show
  // "COM2:". The hook checks this before Enter is handled.
  int index = 3;
  bool shown = false;
  HeadlessOnKey([&](int) { shown = HeadlessText(19, 32, 5) == "PRN1:"; });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(SetupPickChoice(19, 32, names, 2, &index), kKeyEnter);
  HeadlessOnKey(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(index, 0);
}

}  // namespace

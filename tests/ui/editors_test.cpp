// The field editors driven by scripted keys on the headless screen.
#include "ui/editors.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen_fixture.h"
#include "ui/keyboard.h"

namespace {

// Each row of the table is one complete run of EditText: the buffer starts as initial, the keys
// are queued ahead, and the editor must end on the last of them. KeyRules then compares the
// returned key, the buffer, the beeps, the cursor and the finished cells with the row. An empty
// allowed string sets no limit on the characters, while a filled one makes a refused letter flash
// and a blank outside it end the field.
struct EditCase {
  const char* name;
  const char* initial;
  const char* allowed;
  int width;
  bool upcase, echo, editKeys;
  std::vector<int> keys;
  const char* result;  // the buffer afterwards (trimmed)
  int key;             // the key that ended editing
  int invalidKeys;     // "Invalid Key" flashes seen
  int cursorCol;       // column of the cursor when the ending key was read, -1: not checked
};

// Goes through unsigned char so that a byte from 128 up becomes a positive key code; as a signed
// char it would turn negative and match no key.
std::vector<int> Text(const char* text, std::vector<int> tail) {
  std::vector<int> keys;
  for (const char* p = text; *p; ++p) keys.push_back(static_cast<unsigned char>(*p));
  keys.insert(keys.end(), tail.begin(), tail.end());
  return keys;
}

// The first row traced: '1' is stored, 'a' is refused with one beep, '2' is stored, and Enter is
// read with the cursor on column 2, leaving "12". In the overwrite row A to D fill the four cells,
// then E and F both land on the last one, which gives "ABCF".
const EditCase kEditCases[] = {
    {"letter refused by digit set",
     "",
     "0123456789",
     7,
     true,
     true,
     true,
     {'1', 'a', '2', kKeyEnter},
     "12",
     kKeyEnter,
     1,
     2},
    {"blank outside the set ends",
     "",
     "0123456789",
     7,
     true,
     true,
     true,
     {'1', ' '},
     "1",
     32,
     0,
     1},
    {"control character outside the set ends",
     "",
     "0123456789",
     7,
     true,
     true,
     true,
     {'4', 5},
     "4",
     5,
     0,
     -1},
    {"punctuation outside the set flashes",
     "",
     "YyNn",
     4,
     true,
     true,
     false,
     {'-', 'y', kKeyTab},
     "Y",
     kKeyTab,
     1,
     1},
    {"ten characters keep the cursor on the last cell", "", "", 10, false, true, true,
     Text("ABCDEFGHIJ", {kKeyRight}), "ABCDEFGHIJ", kKeyRight, 0, 9},
    {"typing past the end overwrites the last cell", "", "", 4, false, true, true,
     Text("ABCDEF", {kKeyEnter}), "ABCF", kKeyEnter, 0, 3},
    {"left on the first cell leaves",
     "XYZ",
     "",
     5,
     false,
     true,
     true,
     {kKeyLeft},
     "XYZ",
     kKeyLeft,
     0,
     0},
    {"right stops at the entered length",
     "AB",
     "",
     6,
     false,
     true,
     true,
     {kKeyRight, kKeyRight, kKeyRight, 'C', kKeyEsc},
     "ABC",
     kKeyEsc,
     0,
     3},
    {"upcase stores capitals", "", "", 5, true, true, true, Text("ab1", {kKeyDown}), "AB1",
     kKeyDown, 0, -1},
    {"without upcase letters stay", "", "", 5, false, true, true, Text("ab", {kKeyUp}), "ab",
     kKeyUp, 0, -1},
    {"backspace removes the character before the cursor",
     "ABCD",
     "",
     6,
     false,
     true,
     true,
     {kKeyRight, kKeyRight, kKeyBackspace, kKeyEnter},
     "ACD",
     kKeyEnter,
     0,
     1},
    {"backspace on the first cell does nothing",
     "ABCD",
     "",
     6,
     false,
     true,
     true,
     {kKeyBackspace, kKeyEnter},
     "ABCD",
     kKeyEnter,
     0,
     0},
    {"del removes the character under the cursor",
     "ABCD",
     "",
     6,
     false,
     true,
     true,
     {kKeyRight, kKeyDel, kKeyDel, kKeyEnter},
     "AD",
     kKeyEnter,
     0,
     1},
    {"del without edit keys ends",
     "ABCD",
     "",
     6,
     false,
     true,
     false,
     {kKeyDel},
     "ABCD",
     kKeyDel,
     0,
     0},
    {"backspace without edit keys and a set ends",
     "12",
     "0123456789",
     4,
     false,
     true,
     false,
     {kKeyBackspace},
     "12",
     kKeyBackspace,
     0,
     0},
    {"a byte from 128 up is beeped away",
     "",
     "",
     4,
     false,
     true,
     true,
     {0xE4, 'A', kKeyEnter},
     "A",
     kKeyEnter,
     0,
     1},
    {"extended keys end", "AB", "", 4, false, true, true, {kKeyPgDn}, "AB", kKeyPgDn, 0, 0},
    {"function keys end", "AB", "", 4, false, true, true, {kKeyF2}, "AB", kKeyF2, 0, 0},
    {"trailing blanks are trimmed",
     "AB   ",
     "",
     8,
     false,
     true,
     true,
     {kKeyEnter},
     "AB",
     kKeyEnter,
     0,
     0},
    {"an overlong buffer is cut to the width",
     "ABCDEFGH",
     "",
     4,
     false,
     true,
     true,
     {kKeyTab},
     "ABCD",
     kKeyTab,
     0,
     0},
};

class EditTextCases : public ::testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override { StartScreen(3); }
};

// The whole script is queued before EditText is called, because the call returns only once an
// ending key has been read.
TEST_P(EditTextCases, KeyRules) {
  const EditCase& c = GetParam();
  char buffer[32] = {};
  strcpy(buffer, c.initial);
  for (int key : c.keys) HeadlessPushKey(key);
  // left counts the keys still to be read. If the editor ends too early it never reaches zero, and
  // cursorCol keeps its -1 and fails the column check of a row that has one.
  int cursorRow = -1, cursorCol = -1, left = static_cast<int>(c.keys.size());
  // The hook runs as a key is read, before the editor acts on it, so the position seen at the last
  // key is where the keys before it put the cursor. After the call the cursor is already hidden.
  HeadlessOnKey([&](int) {
    if (--left == 0) GetCursorPos(&cursorRow, &cursorCol);
  });
  int beepsBefore = HeadlessBeeps();
  int key = EditText(10, 20, buffer, c.allowed, c.width, c.upcase, c.echo, c.editKeys);
  // The hook holds references to locals of this test, so it has to be removed before they go out
  // of scope.
  HeadlessOnKey(nullptr);
  EXPECT_EQ(key, c.key);
  EXPECT_STREQ(buffer, c.result);
  // An empty queue proves that the last key ended the field and no earlier one did.
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  if (c.cursorCol >= 0) {
    EXPECT_EQ(cursorCol - 20, c.cursorCol);
  }
  // A zero means that the beeps are not compared, not that none were heard.
  if (c.invalidKeys > 0) {
    EXPECT_EQ(HeadlessBeeps() - beepsBefore, c.invalidKeys);
  }
  EXPECT_FALSE(HeadlessCursorVisible());
  // Finished values are shown again in the normal role, blank-padded to the width.
  std::string shown = HeadlessText(10, 20, c.width);
  // "12" in a width of 7 gets five blanks. A row's result must not be longer than its width: the
  // subtraction is unsigned and would wrap to a huge count.
  std::string expected = std::string(c.result) + std::string(c.width - strlen(c.result), ' ');
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(HeadlessAttr(10, 20), AttrNormal());
}

INSTANTIATE_TEST_SUITE_P(EditText, EditTextCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           // Test names in googletest take no blanks or punctuation, so those
                           // become underscores. Two rows whose names differ only in such
                           // characters would collide, and names must be unique.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += (isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                           }
                           return name;
                         });

using EditorTest = ColourScreen;

TEST_F(EditorTest, InvalidKeyFlashesOnTheStatusCell) {
  char buffer[8] = "";
  std::string seen;
  HeadlessPushKeys({'a', kKeyEnter});
  // By the time Enter is read the refusal of 'a' is over, so the hook sees what the flash left
  // behind on its eleven cells.
  HeadlessOnKey([&](int key) {
    if (key == kKeyEnter) seen = HeadlessText(4, 41, 11);
  });
  EditText(10, 20, buffer, "0123456789", 7, true, true, true);
  HeadlessOnKey(nullptr);
  EXPECT_EQ(seen, "           ");  // shown, then blanked before the next key
  EXPECT_EQ(HeadlessBeeps(), 1);
}

// The two steps to the right pass over "AB" and 'C' is added as the third character, so three dots
// and seven blanks fill the width of 10. The buffer still gets the real characters, in capitals.
TEST_F(EditorTest, EchoOffShowsDots) {
  char buffer[11] = "AB";
  HeadlessPushKeys({kKeyRight, kKeyRight, 'C', kKeyEnter});
  std::string during;
  HeadlessOnKey([&](int key) {
    if (key == kKeyEnter) during = HeadlessText(13, 35, 10);
  });
  EditText(13, 35, buffer, "", 10, true, false, true);
  HeadlessOnKey(nullptr);
  EXPECT_EQ(during, "...       ");
  EXPECT_STREQ(buffer, "ABC");
  EXPECT_EQ(HeadlessAttr(13, 35), AttrEditing());  // not rewritten without echo
}

TEST_F(EditorTest, EditingRoleWhileTheFieldRuns) {
  char buffer[8] = "12";
  uint8_t attr = 0;
  bool visible = false;
  HeadlessPushKey(kKeyEnter);
  // Both values have to be taken while the field waits for a key, since the end of editing hides
  // the cursor and puts the cells back in the normal role.
  HeadlessOnKey([&](int) {
    attr = HeadlessAttr(5, 5);
    visible = HeadlessCursorVisible();
  });
  EditText(5, 5, buffer, "", 4, true, true, true);
  HeadlessOnKey(nullptr);
  EXPECT_EQ(attr, AttrEditing());
  EXPECT_TRUE(visible);
}

// ---- prompt-text mode ----

struct PromptTest : ColourScreen {
  // Prompt mode is on at the start of each of these tests; one that needs it off clears the flag
  // itself before it edits.
  void SetUp() override {
    ColourScreen::SetUp();
    Ui.promptText.on = true;
  }
};

// The digit set would refuse 'a' and 'b' in a normal field. Here all three characters are stored
// although none of them is in it.
TEST_F(PromptTest, SetIsNotEnforcedInPromptMode) {
  char buffer[10] = "";
  HeadlessPushText("a-b");
  HeadlessPushKey(kKeyEnter);
  EditText(6, 10, buffer, "0123456789", 8, false, true, true);
  EXPECT_STREQ(buffer, "a-b");
}

// With language 17 a typed blank is stored as A0h, not 20h, and a byte from 128 up goes into the
// buffer unchanged.
TEST_F(PromptTest, ThaiBlankAndHighBytesAreStored) {
  Ui.promptText.language = 17;
  char buffer[10] = "";
  HeadlessPushKeys({'A', ' ', 0xD2, kKeyEnter});
  EditText(6, 10, buffer, "", 8, false, true, true);
  EXPECT_STREQ(buffer, "A\xA0\xD2");
}

// The language alone lets the high byte in: prompt mode is off here, and C1h is still stored,
// unlike E4h in the table above, which sets no language.
TEST_F(PromptTest, ThaiHighBytesAreStoredOutsidePromptModeToo) {
  Ui.promptText.on = false;
  Ui.promptText.language = 17;
  char buffer[10] = "";
  HeadlessPushKeys({0xC1, kKeyEnter});
  EditText(6, 10, buffer, "", 8, false, true, true);
  EXPECT_STREQ(buffer, "\xC1");
}

// Positions count from 0 and a refused key does not advance. The blank, '-', 'I' and 'z' are all
// refused at position 0, which makes the four beeps; then '0' goes to 0, '.' to 1, 'H' to 2 and
// 'I' to 3.
TEST_F(PromptTest, IdeographicRefusals) {
  Ui.promptText.language = 19;
  char buffer[12] = "";
  // Even positions refuse '-', '.', '/' and everything from 'I' up; odd positions take them.
  HeadlessPushKeys({' ', '-', 'I', 'z', '0', '.', 'H', 'I', kKeyEnter});
  int beeps = HeadlessBeeps();
  EditText(6, 10, buffer, "", 10, false, true, true);
  EXPECT_STREQ(buffer, "0.HI");
  EXPECT_EQ(HeadlessBeeps() - beeps, 4);
}

TEST_F(PromptTest, ThaiSpacingLimitOnType34) {
  Ui.promptText.language = 17;
  Ui.promptText.limitThaiSpacing = true;
  char buffer[24] = "";
  // 16 spacing characters with a non-spacing vowel mark (D1h) after the second.
  std::string typed =
      "AB\xD1"
      "CDEFGHIJKLMNOP";
  // The cast hands the mark over as D1h; a signed char would make it a negative key code.
  for (char ch : typed) HeadlessPushKey(static_cast<unsigned char>(ch));
  HeadlessPushKey(kKeyEnter);
  EditText(6, 10, buffer, "", 20, false, true, true);
  // Fourteen spacing characters are kept, A to N, and the mark does not count as one, so 15 bytes
  // remain and O and P are lost. The other five of the 20 cells are filled with A3h. The literal
  // is split after the mark because a hex escape would take the following C, D, E and F as more
  // digits.
  std::string expected =
      "AB\xD1"
      "CDEFGHIJKLMN" +
      std::string(20 - 15, '\xA3');
  EXPECT_EQ(std::string(buffer), expected);
}

// The language stays 17, so only the flag differs: all 16 characters are kept and no A3h filling
// is added.
TEST_F(PromptTest, NoSpacingLimitOnOtherTypes) {
  Ui.promptText.language = 17;
  Ui.promptText.limitThaiSpacing = false;
  char buffer[24] = "";
  HeadlessPushText("ABCDEFGHIJKLMNOP");
  HeadlessPushKey(kKeyEnter);
  EditText(6, 10, buffer, "", 20, false, true, true);
  EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOP");
}

// ---- PickChoice ----

const char* const kParity[] = {"None", "Even", "Odd "};

// One call makes one step and returns, so a caller has to call again to go on. The text is both
// input and output: the second call starts from the "Odd " that the first one wrote and wraps from
// index 2 to 0.
TEST_F(EditorTest, PickChoiceCyclesForward) {
  char text[8] = "Even";
  int index = -1;
  HeadlessPushKey(kKeySpace);
  EXPECT_EQ(PickChoice(7, 30, text, kParity, 3, &index), kKeySpace);
  EXPECT_STREQ(text, "Odd ");
  EXPECT_EQ(index, 2);
  HeadlessPushKey(kKeySpace);
  EXPECT_EQ(PickChoice(7, 30, text, kParity, 3, &index), kKeySpace);
  EXPECT_STREQ(text, "None");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(HeadlessText(7, 30, 4), "None");
  EXPECT_EQ(HeadlessAttr(7, 30), AttrNormal());
}

// Going back from index 0 wraps to the last choice. The key comes back as Space, so a caller needs
// only one case for a changed choice, whichever way it went.
TEST_F(EditorTest, PickChoiceAltBGoesBackAndReportsSpace) {
  char text[8] = "None";
  int index = -1;
  HeadlessPushKey(kKeyAltB);
  EXPECT_EQ(PickChoice(7, 30, text, kParity, 3, &index), kKeySpace);
  EXPECT_STREQ(text, "Odd ");
  EXPECT_EQ(index, 2);
}

// Tab chooses nothing, yet both the text and the index are set: a text that matches no choice is
// replaced by the first one before the field is left.
TEST_F(EditorTest, PickChoiceUnknownTextTakesTheFirstChoice) {
  char text[8] = "Mark";
  int index = -1;
  HeadlessPushKey(kKeyTab);
  EXPECT_EQ(PickChoice(7, 30, text, kParity, 3, &index), kKeyTab);
  EXPECT_STREQ(text, "None");
  EXPECT_EQ(index, 0);
}

// "Odd" lacks the trailing blank of the stored choice "Odd ", so a comparison of whole strings
// would miss it and fall back to index 0.
TEST_F(EditorTest, PickChoiceFindsBySubstring) {
  char text[8] = "Odd";
  int index = -1;
  uint8_t shownAttr = 0;
  HeadlessOnKey([&](int) { shownAttr = HeadlessAttr(7, 30); });
  HeadlessPushKey(kKeyDown);
  EXPECT_EQ(PickChoice(7, 30, text, kParity, 3, &index), kKeyDown);
  HeadlessOnKey(nullptr);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(shownAttr, AttrEditing());
}

// ---- EditFixedPoint ----

TEST_F(EditorTest, FixedPointSkipsThePoint) {
  // Eight characters and the terminator fill the buffer exactly. Typing replaces digits in place:
  // '1' and '5' write what was there and '3' replaces the 2.
  char buffer[9] = "152.5800";
  std::vector<int> columns;
  HeadlessOnKey([&](int) {
    int row = 0, col = 0;
    GetCursorPos(&row, &col);
    // Columns count from the left edge of the field. The fourth key is read at 4, not 3, because
    // the cursor jumps over the point after the third digit.
    columns.push_back(col - 40);
  });
  HeadlessPushKeys({'1', '5', '3', kKeyEnter});
  EXPECT_EQ(EditFixedPoint(8, 40, 8, buffer), kKeyEnter);
  HeadlessOnKey(nullptr);
  EXPECT_STREQ(buffer, "153.5800");
  EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(HeadlessText(8, 40, 8), "153.5800");
  EXPECT_FALSE(HeadlessCursorVisible());
}

// In the first case three steps right go 0, 1, 2, 4, so '9' replaces the first decimal. Left on
// the first cell stays there, where EditText would end. In the last case seven digits fill the
// field as 123.4567, then '8' and '9' both overwrite the last cell, giving 123.4569.
TEST_F(EditorTest, FixedPointArrowsAndEndingKeys) {
  struct Case {
    std::vector<int> keys;
    const char* result;
    int key;
  } cases[] = {
      {{kKeyRight, kKeyRight, kKeyRight, '9', kKeyEsc}, "152.9800", kKeyEsc},
      {{kKeyRight, kKeyRight, kKeyRight, kKeyLeft, '7', kKeyUp}, "157.5800", kKeyUp},
      {{kKeyLeft, '4', kKeyDown}, "452.5800", kKeyDown},
      {{'x', '2', kKeyTab}, "252.5800", kKeyTab},
      {{kKeyBackspace}, "152.5800", kKeyBackspace},
      {{kKeyPgDn}, "152.5800", kKeyPgDn},
      {{'1', '2', '3', '4', '5', '6', '7', '8', '9', kKeyEnter}, "123.4569", kKeyEnter},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh value, and the queue must be empty after it, or a leftover key
    // would be read by the next case.
    char buffer[9] = "152.5800";
    for (int key : c.keys) HeadlessPushKey(key);
    EXPECT_EQ(EditFixedPoint(8, 40, 8, buffer), c.key);
    EXPECT_STREQ(buffer, c.result);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

// The point is forced into position 3 over the second 5, which is lost and not shifted, and blanks
// fill the value up to eight characters.
TEST_F(EditorTest, FixedPointRestoresThePoint) {
  char buffer[9] = "1525";
  HeadlessPushKeys({kKeyEnter});
  EditFixedPoint(8, 40, 8, buffer);
  EXPECT_STREQ(buffer, "152.    ");
}

// ---- EntryScreen ----

TEST_F(EditorTest, PasswordEntryScreenRestoresTheScreen) {
  // This text lies exactly where the password field is drawn, so its return afterwards, colour
  // included, shows that the covered cells were saved.
  PutText(13, 35, "underneath", 0x1E);
  char buffer[11] = "old";
  std::string label, hint, crumb, field;
  // The screen is read at Enter, while the entry is still displayed; after the call these cells
  // hold the old contents again.
  HeadlessOnKey([&](int key) {
    if (key != kKeyEnter) return;
    label = HeadlessText(11, 33, 22);
    hint = HeadlessText(1, 41, 35);  // one column past the hint
    crumb = HeadlessText(4, 1, 9);
    field = HeadlessText(13, 35, 10);
  });
  // The '-' is not stored in a password, so three characters remain. The earlier "old" is gone as
  // well, and the result is padded with blanks to ten characters.
  HeadlessPushKeys({'a', 'b', '-', '1', kKeyEnter});
  EXPECT_EQ(EntryScreen(kEntryPassword, buffer, false, true), kKeyEnter);
  HeadlessOnKey(nullptr);
  EXPECT_EQ(label, "Enter Current Password");
  EXPECT_EQ(hint, "Enter characters. (A..Z, and 0..9) ");
  EXPECT_EQ(crumb, "Password;");
  EXPECT_EQ(field, "...       ");
  EXPECT_STREQ(buffer, "AB1       ");
  EXPECT_EQ(HeadlessText(13, 35, 10), "underneath");
  EXPECT_EQ(HeadlessAttr(13, 35), 0x1E);
}

TEST_F(EditorTest, SerialEntryScreenWithoutRestore) {
  // The buffer starts unset: the entry fills all ten characters and the terminator whatever was
  // there. Esc does not discard the typed text, and '-' is accepted here, unlike in the password.
  char buffer[11];
  HeadlessPushKeys({'s', 'n', '-', '7', kKeyEsc});
  EXPECT_EQ(EntryScreen(kEntrySerialNumber, buffer, true, false), kKeyEsc);
  EXPECT_STREQ(buffer, "SN-7      ");
  EXPECT_EQ(HeadlessText(11, 33, 14), "Enter Serial #");
  EXPECT_EQ(HeadlessText(4, 1, 9), "SerialNo;");
  EXPECT_EQ(HeadlessText(1, 41, 19), "Enter Serial Number");
}

TEST_F(EditorTest, EntryScreenWithoutMemory) {
  // The hook makes every allocation fail. The entry then gives up before it reads a key: it
  // returns -14 in place of one, and Enter is still queued.
  SetAllocationFailureHook([](long) { return true; });
  char buffer[11] = "";
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(EntryScreen(kEntryPassword, buffer, false, true), -14);
  EXPECT_EQ(HeadlessKeysLeft(), 1);
}

}  // namespace

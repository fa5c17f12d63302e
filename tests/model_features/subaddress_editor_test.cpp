// The subaddress editor: the slot editor's keys and display, the grid of slots the room leaves,
// its warnings, the counters, F6, Esc and F10.
#include "screens/subaddress_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_features_fixture.h"
#include "platform/headless.h"
#include "ui/keyboard.h"
#include "ui/memory.h"

namespace {

using Fields = std::vector<std::string>;

// Runs SubaddressSlotEditor alone on a bare two-byte buffer, without the grid or the lists in
// Shared.config. The fixture's SetUp still supplies the display and the key recorder.
struct SlotEditorTest : ModelFeaturesTest {
  // Edits a slot at (10, 18) over the keys; returns the key that ended it.
  int Edit(char slot[2], std::initializer_list<int> script) {
    // The whole script is queued before the call, because the editor keeps reading until a key
    // ends it. The last key in a script therefore has to be one that leaves the slot.
    HeadlessPushKeys(script);
    const int key = SubaddressSlotEditor(10, 18, slot);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
};

TEST_F(SlotEditorTest, KeysAndWhatTheSlotHoldsAfterThem) {
  // An empty slot is two 1Ah bytes, not blanks, since a blank is a legal character. After the
  // second character the cursor stays on it, so 'a', 'b', 'c' gives "ac". Backspace empties both
  // positions, and a slot left with one character goes back to empty. Left and Right move inside
  // the slot first and end the editing only at its edge. The literal "\x7F" "B" is split because
  // the B would otherwise be read as a hex digit.
  const struct {
    const char* what;
    const char* before;
    std::vector<int> keys;
    const char* after;
    int ended;
    int beeps;
  } cases[] = {
      {"two characters", "\x1A\x1A", {'2', '!', kKeyEnter}, "2!", kKeyEnter, 0},
      {"a third overwrites the second", "\x1A\x1A", {'a', 'b', 'c', kKeyTab}, "ac", kKeyTab, 0},
      {"a blank and DEL", "AB", {' ', kKeyDel, kKeyDown}, " \x7F", kKeyDown, 0},
      {"DEL typed as a character",
       "AB",
       {0x7F, kKeyUp},
       "\x7F"
       "B",
       kKeyUp,
       0},
      {"one character only", "\x1A\x1A", {'Q', kKeyEsc}, "\x1A\x1A", kKeyEsc, 0},
      {"backspace empties", "AB", {kKeyBackspace, 'C', 'D', kKeyF10}, "CD", kKeyF10, 0},
      {"backspace then leave", "AB", {kKeyBackspace, kKeyHome}, "\x1A\x1A", kKeyHome, 0},
      {"right, left within the slot",
       "AB",
       {kKeyRight, 'X', kKeyLeft, 'Y', kKeyF6},
       "YX",
       kKeyF6,
       0},
      {"left on the first position", "AB", {kKeyLeft}, "AB", kKeyLeft, 0},
      {"right on the second position", "AB", {kKeyRight, kKeyRight}, "AB", kKeyRight, 0},
      {"control characters and high bytes",
       "AB",
       {1, 0x80, 0xE1, kKeyShiftTab},
       "AB",
       kKeyShiftTab,
       3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Just the two characters are copied, so the buffer has no terminating null. The comparison
    // below passes the length 2 for the same reason.
    char slot[2] = {k.before[0], k.before[1]};
    // HeadlessBeeps is a running count over all cases, so each case checks the difference.
    const int beeps = HeadlessBeeps();
    for (int key : k.keys) HeadlessPushKey(key);
    EXPECT_EQ(SubaddressSlotEditor(10, 18, slot), k.ended);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(std::string(slot, 2), std::string(k.after, 2));
    EXPECT_EQ(HeadlessBeeps() - beeps, k.beeps);
    EXPECT_FALSE(HeadlessCursorVisible());
  }
}

// The first character owns cells 18 and 19 and is set to the right, the second owns 20 and 21 and
// is set to the left. A plain pair such as "2!" thus meets in the middle as " 2! ", while the
// two-letter names SP and DL fill their pair. The cursor stands at 19 or 20, where a plain
// character would appear.
TEST_F(SlotEditorTest, TheFourCellsOfASlotAndTheCursor) {
  char slot[2] = {static_cast<char>(0x1A), static_cast<char>(0x1A)};
  std::vector<uint8_t> attrs;
  std::vector<int> cursor;
  // This replaces the fixture's recorder, so the rows have to be pushed to seen here for SeenText
  // to work.
  HeadlessOnKey([&](int) {
    seen.push_back(ScreenRows());
    attrs.push_back(HeadlessAttr(10, 18));
    int row, col;
    GetCursorPos(&row, &col);
    cursor.push_back(col);
  });
  Edit(slot, {' ', 'A', kKeyLeft, kKeyEnter});
  // Each screen is recorded as a key is read, before that key acts. Screen 1 therefore shows the
  // effect of key 0, the blank.
  EXPECT_EQ(SeenText(0, 10, 18, 4), "    ");  // empty
  EXPECT_EQ(SeenText(1, 10, 18, 4), "SP  ");
  EXPECT_EQ(SeenText(2, 10, 18, 4), "SPA ");
  EXPECT_EQ(cursor, (std::vector<int>{19, 20, 20, 19}));
  EXPECT_EQ(attrs, std::vector<uint8_t>(4, AttrEditing()));
  EXPECT_EQ(HeadlessText(10, 18, 4), "SPA ");
  EXPECT_EQ(HeadlessAttr(10, 18), AttrNormal());  // shown again in the normal role
  DrawSubaddressSlot(11, 18, "2!", AttrNormal());
  EXPECT_EQ(HeadlessText(11, 18, 4), " 2! ");
  DrawSubaddressSlot(11, 18, "\x7F ", AttrNormal());
  EXPECT_EQ(HeadlessText(11, 18, 4), "DLSP");
}

// Runs the whole editor on a source given by its zero-based index. Index 12 is source 13, the
// first one of the Mail Drop code D.
struct SubaddressEditorTest : ModelFeaturesTest {
  void Open(int source, std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    SubaddressEditor(source);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
  // Counts for other sources, so that used adds up to total.
  static void Use(int total) {
    // Spreads the total over sources 5 to 8 with at most 32 each: 40 becomes 32 and 8, 125 becomes
    // 32, 32, 32 and 29. The four hold 128 at most. Their lists stay empty; the counts alone make
    // up the used total.
    for (int s = 0; s < 4 && total > 0; ++s) {
      const int n = total > 32 ? 32 : total;
      Shared.config.SourceSubaddressCount[4 + s] = static_cast<int16_t>(n);
      total -= n;
    }
  }
};

TEST_F(SubaddressEditorTest, BoxCaptionsAndGrid) {
  SetList(12, {"AB", "CD"});
  Open(12, {kKeyF10});
  const auto& s = seen[0];
  // 105 entries of room less the two in the list.
  EXPECT_EQ(s[1].substr(1, 27), "Available SubAddresses: 103");
  EXPECT_EQ(s[2].substr(1, 22), "SubAddresses Used:   2");
  EXPECT_EQ(s[1].substr(41, 35), "Enter ASCII - Valid Range: SP - DEL");
  EXPECT_EQ(s[2].substr(41, 35), "     Example - 2!                  ");
  EXPECT_EQ(static_cast<uint8_t>(s[5][4]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(s[22][75]), 0xBC);
  EXPECT_EQ(s[6].substr(26, 26), "SuperMaildrop SubAddresses");
  EXPECT_EQ(s[8].substr(5, 70), std::string(70, '-'));
  EXPECT_EQ(s[19].substr(5, 70), std::string(70, '-'));
  EXPECT_EQ(s[20].substr(11, 6), "BACKSP");
  EXPECT_EQ(s[21].substr(7, 14), "Delete SubAddr");
  EXPECT_EQ(static_cast<uint8_t>(s[20][25]), 0x18);
  EXPECT_EQ(static_cast<uint8_t>(s[20][33]), 0x19);
  EXPECT_EQ(s[21].substr(25, 2), "Up");
  EXPECT_EQ(s[21].substr(32, 4), "Down");
  EXPECT_EQ(s[20].substr(43, 3), "ESC");
  EXPECT_EQ(s[21].substr(42, 5), "Abort");
  EXPECT_EQ(s[20].substr(54, 2), "F6");
  EXPECT_EQ(s[21].substr(51, 9), "Clear All");
  EXPECT_EQ(s[20].substr(65, 3), "F10");
  EXPECT_EQ(s[21].substr(65, 4), "Done");
  // 32 slots in four groups of eight.
  EXPECT_EQ(s[10].substr(8, 14), "SubAddr1 : AB ");
  EXPECT_EQ(s[11].substr(8, 14), "SubAddr2 : CD ");
  EXPECT_EQ(s[12].substr(8, 14), "SubAddr3 :    ");
  EXPECT_EQ(s[10].substr(25, 14), "SubAddr9 :    ");
  EXPECT_EQ(s[10].substr(42, 14), "SubAddr17:    ");
  EXPECT_EQ(s[17].substr(59, 14), "SubAddr32:    ");
  EXPECT_EQ(at[0], "s1");
}

TEST_F(SubaddressEditorTest, RolesInColourAndOnAMonochromeDisplay) {
  std::vector<uint8_t> attrs;
  // Every run has F10 as its single key, so the hook fires once and leaves exactly six attributes,
  // in the order of the positions below.
  const auto record = [&] {
    attrs.clear();
    HeadlessOnKey([&](int) {
      for (const auto& [row, col] :
           {std::pair{6, 26}, {1, 1}, {20, 11}, {21, 51}, {11, 19}, {10, 19}}) {
        attrs.push_back(HeadlessAttr(row, col));
      }
    });
  };
  // Colour: the box and its labels in popup and text, the captions in popup and spare.
  Ui.colors.spare = 12;
  SetList(12, {"AB", "CD"});
  record();
  Open(12, {kKeyF10});
  EXPECT_EQ(attrs, (std::vector<uint8_t>{0x6A, 0x6A, 0x6C, 0x6C, 0x6A, AttrEditing()}));
  // Monochrome: the box 7, captions and slot values in reverse, as the slot being edited.
  HeadlessStart(kMonochromeMode);
  Ui.videoMode = kMonochromeMode;
  SetDefaultColors();
  // Called again so that attrs starts empty and holds the monochrome readings only.
  record();
  Open(12, {kKeyF10});
  EXPECT_EQ(attrs, (std::vector<uint8_t>{0x07, 0x07, 0x70, 0x70, 0x70, 0x70}));
}

// Up from slot 1 goes to slot 32, and Enter on slot 32 goes on to slot 1. F6 empties the slots but
// leaves the editor open with the cursor on slot 1.
TEST_F(SubaddressEditorTest, SlotsWrapF6ClearsAndTheCountersFollow) {
  SetList(12, {"AB", "CD"});
  Open(12, {kKeyUp, 'X', 'Y', kKeyEnter, kKeyDown, kKeyEnd, kKeyHome, kKeyF6, kKeyShiftTab, 'E',
            'F', kKeyF10});
  const Fields expected = {"s1",  "s32", "s32", "s32", "s1",  "s2",
                           "s32", "s1",  "s1",  "s32", "s32", "s32"};
  EXPECT_EQ(at, expected);
  EXPECT_EQ(SeenText(4, 1, 25, 3), "102");  // XY in slot 32
  EXPECT_EQ(SeenText(4, 2, 20, 3), "  3");
  EXPECT_EQ(SeenText(8, 10, 18, 4), "    ");  // F6 emptied the slots
  EXPECT_EQ(SeenText(8, 11, 18, 4), "    ");
  EXPECT_EQ(SeenText(8, 17, 69, 4), "    ");
  EXPECT_EQ(SeenText(8, 1, 25, 3), "105");
  EXPECT_EQ(SeenText(8, 2, 20, 3), "  0");
  EXPECT_EQ(Shared.config.SourceSubaddressCount[12], 1);
  // The entry stays in slot 32 although the count is 1: the list isn't packed, so a count says
  // nothing about where the entries are.
  EXPECT_EQ(Slot(12, 32), "EF");
  EXPECT_EQ(Slot(12, 1), "\x1A\x1A");
  // The screen under the box is back.
  EXPECT_EQ(HeadlessText(10, 18, 4), "    ");
}

// Esc undoes everything since the editor was opened, including slots already left with Tab and an
// F6.
TEST_F(SubaddressEditorTest, EscPutsTheListBack) {
  SetList(12, {"AB", "CD"});
  Open(12, {'Z', 'Z', kKeyTab, kKeyF6, 'Q', 'Q', kKeyEsc});
  EXPECT_EQ(Shared.config.SourceSubaddressCount[12], 2);
  EXPECT_EQ(Slot(12, 1), "AB");
  EXPECT_EQ(Slot(12, 2), "CD");
  EXPECT_EQ(Slot(12, 3), "\x1A\x1A");
}

// Slot 2 gets "12", slot 3 a lone H that is dropped on leaving, slot 4 is passed and slot 5 gets
// "JK".
TEST_F(SubaddressEditorTest, F10KeepsTheFilledSlotsInOrder) {
  // A gap, a half slot: the count is the filled slots.
  Open(12, {kKeyDown, '1', '2', kKeyDown, 'H', kKeyDown, kKeyDown, 'J', 'K', kKeyF10});
  EXPECT_EQ(Shared.config.SourceSubaddressCount[12], 2);
  EXPECT_EQ(Slot(12, 2), "12");
  EXPECT_EQ(Slot(12, 3), "\x1A\x1A");
  EXPECT_EQ(Slot(12, 5), "JK");
  FixedText<kSubaddressSummaryWidth> summary;
  // The summary skips the empty slots, joins the filled ones with commas and pads with blanks.
  SubaddressSummary(12, 2, summary);
  EXPECT_STREQ(summary.c_str(), "12,JK              ");
}

// The label of slot k as the grid shows it: "SubAddr", the number at column 15 and ":" at 17
// of its group.
std::string SlotLabel(int k) {
  // One-digit numbers get a blank so that each label is ten characters wide, the width compared in
  // the grid below.
  return "SubAddr" + std::to_string(k) + (k < 10 ? " :" : ":");
}

// The grid offers what the other sources leave of the room, up to 32: 41 less 40 gives 1, 128 less
// 125 gives 3. Entries the source already has stay reachable even beyond the room: with 42 used
// elsewhere and 2 of its own, 2 slots are shown.
TEST_F(SubaddressEditorTest, TheRoomDecidesTheSlotsAndTheWarnings) {
  const struct {
    const char* what;
    int16_t latin;       // 1: short packed prompts, room for 128
    int16_t showSource;  // ideographic prompts: 41 with source prompts, 105 without
    int used;            // by the other sources
    int count;           // this source's own
    int slots;           // shown in the grid, 0: the editor closes
    std::vector<const char*> messages;
  } cases[] = {
      {"room for 41: one source gets 32", 0, 1, 0, 0, 32, {}},
      {"room for 41, 40 used", 0, 1, 40, 0, 1, {"WARNING: You're running low in memory"}},
      {"room for 41, all used", 0, 1, 41, 0, 0, {"WARNING: You're out of memory for subaddr"}},
      {"room for 41 used up with this source",
       0,
       1,
       38,
       3,
       3,
       {"WARNING: You've reached the maximum number of allowable subaddresses!"}},
      {"more used than the room",
       0,
       1,
       42,
       2,
       2,
       {"ERROR: You've overlapped the Prompts", "WARNING: You've reached the maximum"}},
      {"room for 128, 125 used", 1, 0, 125, 0, 3, {"WARNING: You're close to using up all 128"}},
      {"room for 128, all used", 1, 0, 128, 0, 0, {"WARNING: You've reached the maximum"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case needs a fresh configuration, and cleared records so that screen m is the one
    // showing message m.
    SetUp();
    seen.clear();
    at.clear();
    PagerConfig& c = Shared.config;
    c.LatinPrompts = k.latin;
    c.IdeographicPrompts = static_cast<int16_t>(!k.latin);
    c.ShowSource = k.showSource;
    if (k.latin) {
      // One-character prompts leave the full room of 128. The ASSERT ends the test if they don't,
      // as the figures for the latin cases would then mean nothing.
      for (int n = 0; n < kPromptSlots; ++n) c.PromptText[n].Set("A");
      ASSERT_EQ(SubaddressCapacity(), 128);
    }
    Use(k.used);
    SetList(12, std::vector<std::string>(static_cast<size_t>(k.count), "AB"));
    // Each message takes one Enter. F10 is queued only when the grid opens, because with no slots
    // the editor returns by itself and the key would be left over.
    for (size_t m = 0; m < k.messages.size(); ++m) HeadlessPushKey(kKeyEnter);
    if (k.slots > 0) HeadlessPushKey(kKeyF10);
    SubaddressEditor(12);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    for (size_t m = 0; m < k.messages.size(); ++m) EXPECT_TRUE(SeenAt(m, k.messages[m]));
    if (k.slots > 0) {
      const auto& grid = seen.back();
      const int last = k.slots;
      EXPECT_EQ(grid[SlotRow(last)].substr(SlotCol(last) - 10, 10), SlotLabel(last));
      if (last < 32) {
        // The cells of the next slot, label and value, must be blank. Slot 32 has no next one.
        EXPECT_EQ(grid[SlotRow(last + 1)].substr(SlotCol(last + 1) - 10, 14), std::string(14, ' '));
      }
      EXPECT_EQ(at.back(), "s1");
    }
    EXPECT_EQ(c.SourceSubaddressCount[12], k.count);
  }
}

TEST_F(SubaddressEditorTest, NoMemoryForTheBox) {
  // Fails just the request whose size matches the box's region, rows 5 to 22 and columns 4 to 75,
  // so that requests of other sizes still succeed.
  SetAllocationFailureHook([](long bytes) { return bytes == RegionBytes(5, 4, 22, 75); });
  SetList(12, {"AB"});
  Open(12, {kKeyEnter});
  EXPECT_TRUE(SeenAt(0, "ERROR : Out of memory"));
  // The editor gives up before it draws the box; Enter closes the message and the list keeps its
  // entry.
  EXPECT_FALSE(SeenAt(0, "SuperMaildrop SubAddresses"));
  EXPECT_EQ(Shared.config.SourceSubaddressCount[12], 1);
}

}  // namespace

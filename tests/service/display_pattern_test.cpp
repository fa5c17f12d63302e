// The display test pattern: the count field, the grid of pattern bytes, and what is sent.
#include "service/test_mode.h"
#include "service_fixture.h"
#include "ui/text.h"

namespace {

class DisplayPatternTest : public ServiceTest {
 protected:
  // A pager of the type, in its display test; the program knows the type from a read.
  void PagerInDisplayTest(uint8_t type = 33) {
    SimConfig config;
    config.type = type;
    PagerInTestMode(config);
    Shared.identity.PagerType = type;
    uint8_t reply[4];
    ASSERT_EQ(SendTestCommand(5, reply, 5), 0);
    DrawTestModeScreen();
    before_ = ScreenText();
    sent_ = device->written.size();
  }
  // What the dialog sent to the pager.
  std::vector<uint8_t> Sent() const { return WrittenSince(sent_); }
  const std::vector<std::vector<uint8_t>>& Patterns() const { return sim->observed().patterns; }
  bool ScreenRestored() const { return ScreenText() == before_ && !HeadlessCursorVisible(); }

 private:
  std::string before_;
  size_t sent_ = 0;
};

TEST_F(DisplayPatternTest, TheDialogShowsItsInstructionsAndCountField) {
  PagerInDisplayTest();
  Keys({kKeyEsc});
  EXPECT_EQ(DisplayPatternDialog(), 1);
  ASSERT_EQ(seen.size(), 1u);
  const ScreenSeen& s = seen[0];
  EXPECT_EQ(s.Text(13, 30, 45), "Enter number of bytes (Hex) to be downloaded.");
  EXPECT_EQ(s.Text(14, 30, 39), "To EXIT display test pattern, enter 00.");
  EXPECT_EQ(s.Text(15, 30, 45), "Number of bytes must be multiple of 120 (78H)");
  EXPECT_EQ(s.Text(16, 30, 45), "Example: 01,02,03,04,05,06,07,08,0A,0C,0F,11,");
  EXPECT_EQ(s.Text(17, 30, 18), "14,18,1E,28,3C,78.");
  EXPECT_EQ(s.Attr(13, 30), AttrPopupText());
  EXPECT_EQ(s.Attr(11, 27), AttrPopupText());
  EXPECT_EQ(s.Attr(17, 57), AttrEditing());
  EXPECT_TRUE(ScreenRestored());
}

// The count field by what is typed: what is sent, and whether the test goes on.
TEST_F(DisplayPatternTest, TheCountDecidesWhatIsSent) {
  const struct {
    const char* name;
    const char* typed;
    int key;                     // ends the count field
    std::vector<uint8_t> count;  // the count byte sent first (none: nothing is sent)
    int result;
    size_t patternBytes;  // bytes of the pattern sent after the count
  } cases[] = {
      {"00 ends the test", "00", kKeyEnter, {0x00}, 1, 0},
      {"empty ends it too", "", kKeyEnter, {0x00}, 1, 0},
      {"Esc ends it whatever is typed", "12", kKeyEsc, {0x00}, 1, 0},
      {"78: all 120 cells", "78", kKeyEnter, {0x78}, 0, 120},
      {"a lone 5 is 50", "5", kKeyEnter, {0x50}, 0, 0x50},
      {"lower-case hex", "0a", kKeyTab, {0x0A}, 0, 10},
      {"79 is too many", "79", kKeyEnter, {}, 0, 0},
      {"FF is negative", "FF", kKeyEnter, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PagerInDisplayTest();
    Type(c.typed);
    Keys({c.key});
    if (!c.count.empty() && c.count[0] != 0) Keys({kKeyF3});  // leaves the grid at once
    EXPECT_EQ(DisplayPatternDialog(), c.result);
    std::vector<uint8_t> sent = Sent();
    if (c.count.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent[0], c.count[0]);
      const size_t checksum = c.patternBytes > 0 ? 1 : 0;
      EXPECT_EQ(sent.size(), 1 + c.patternBytes + checksum);
      EXPECT_EQ(DisplayPatternBuffer[c.count[0] + 1], 0);
    }
    EXPECT_TRUE(ScreenRestored());
    EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
    TearDown();
  }
}

// Count 03 with the grid left by F3: the count, the three bytes and their checksum; the fourth
// cell, edited too, is not sent and byte 4 of the buffer is 0.
TEST_F(DisplayPatternTest, ThreeBytesWithTheirChecksum) {
  PagerInDisplayTest(33);
  Type("03");
  Keys({kKeyEnter});
  Type("81");
  Keys({kKeyEnter});
  Type("42");
  Keys({kKeyTab});
  Type("ff");
  Keys({kKeyDown});
  Type("77");
  Keys({kKeyF3});
  EXPECT_EQ(DisplayPatternDialog(), 0);
  EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x03, 0x81, 0x42, 0xFF, 0xC2}));
  ASSERT_EQ(Patterns().size(), 1u);
  EXPECT_EQ(Patterns()[0], (std::vector<uint8_t>{0x81, 0x42, 0xFF}));
  EXPECT_EQ(DisplayPatternBuffer[0], 3);
  EXPECT_EQ(DisplayPatternBuffer[3], 0xFF);
  EXPECT_EQ(DisplayPatternBuffer[4], 0);
  // The grid replaced the instructions: eight rows of fifteen cells from (12, 30).
  const ScreenSeen& grid = seen[6];  // at the first key of cell 2
  EXPECT_EQ(grid.Text(12, 30, 45), "81 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
  EXPECT_EQ(grid.Text(19, 30, 45), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
  EXPECT_EQ(grid.Attr(12, 33), AttrEditing());
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(DisplayPatternTest, Type32TakesThePatternWithoutChecksum) {
  PagerInDisplayTest(32);
  Type("02");
  Keys({kKeyEnter});
  Type("11");
  Keys({kKeyEnter});
  Type("22");
  Keys({kKeyF3});
  EXPECT_EQ(DisplayPatternDialog(), 0);
  EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x02, 0x11, 0x22}));
  ASSERT_EQ(Patterns().size(), 1u);
  EXPECT_EQ(Patterns()[0], (std::vector<uint8_t>{0x11, 0x22}));
}

// The grid's moves: Up on cell 1 reaches cell 120, Down there cell 1, End cell 120 whatever the
// count, Home cell 1; a key that is no move stays; Esc keeps the cell as it was and leaves.
TEST_F(DisplayPatternTest, GridMovesWrapAround) {
  const struct {
    const char* name;
    std::initializer_list<int> moves;
    int cell;  // where "AB" is typed
  } cases[] = {
      {"Up on cell 1", {kKeyUp}, 120},
      {"Shift-Tab on cell 1", {kKeyShiftTab}, 120},
      {"End", {kKeyEnd}, 120},
      {"Down on cell 120", {kKeyEnd, kKeyDown}, 1},
      {"Home", {kKeyDown, kKeyDown, kKeyHome}, 1},
      {"three on", {kKeyEnter, kKeyTab, kKeyDown}, 4},
      {"another key stays", {kKeyDown, kKeyPgDn, kKeyF1}, 2},
      {"round trip", {kKeyEnd, kKeyUp, kKeyHome, kKeyUp, kKeyDown, kKeyDown}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PagerInDisplayTest();
    Type("02");
    Keys({kKeyEnter});
    Keys(c.moves);
    Type("AB");
    Keys({kKeyF3});
    EXPECT_EQ(DisplayPatternDialog(), 0);
    for (int cell = 1; cell <= kDisplayPatternCells; ++cell) {
      EXPECT_EQ(DisplayPatternBuffer[cell], cell == c.cell ? 0xAB : 0) << cell;
    }
    TearDown();
  }
}

TEST_F(DisplayPatternTest, EscInTheGridKeepsTheCellAndSends) {
  PagerInDisplayTest();
  Type("01");
  Keys({kKeyEnter});
  Type("5A");
  Keys({kKeyEnter});
  Type("99");
  Keys({kKeyUp});
  Type("C");
  Keys({kKeyEsc});
  EXPECT_EQ(DisplayPatternDialog(), 0);
  EXPECT_EQ(DisplayPatternBuffer[1], 0x5A);
  EXPECT_EQ(DisplayPatternBuffer[2], 0);  // n + 1, though 99 was typed there
  EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x01, 0x5A, 0x5A}));
}

// Item 5 opens the dialog again and again, each time zero-filled, until a count of 00; a count
// that is too large only opens it again.
TEST_F(DisplayPatternTest, TheItemRepeatsTheDialogUntilCountZero) {
  PagerInTestMode(SimConfig{});
  Shared.identity.PagerType = 33;
  DrawTestModeScreen();
  Type("01");
  Keys({kKeyEnter});
  Type("10");
  Keys({kKeyF3});
  Type("99");
  Keys({kKeyEnter});
  Type("01");
  Keys({kKeyEnter, kKeyF10});
  Type("00");
  Keys({kKeyEnter});
  EXPECT_EQ(ExecuteTestItem(11, 2), 0);
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{5, 0x01, 0x01, 0x00}));
  EXPECT_EQ(Patterns(), (std::vector<std::vector<uint8_t>>{{0x10}, {0x00}}));
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// Without memory for the dialog the display test ends: the count 00 goes to the pager, which
// would otherwise take the next command as a count, and the screen is not drawn over.
TEST_F(DisplayPatternTest, NoMemoryForTheDialogEndsTheTest) {
  PagerInDisplayTest();
  SetAllocationFailureHook([](long bytes) { return bytes == 10 * 50 * 2; });
  Keys({kKeyEnter});
  EXPECT_EQ(DisplayPatternDialog(), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Has("memory"));
  EXPECT_FALSE(seen[0].Has("Enter number of bytes"));
  EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x00}));
  EXPECT_TRUE(ScreenRestored());
  // The pager is back in test mode proper: the next command is a command.
  SetAllocationFailureHook(nullptr);
  uint8_t reply[4];
  EXPECT_EQ(SendTestCommand(6, reply, 6), 0);
  EXPECT_EQ(Commands().back(), 6);
  EXPECT_TRUE(seen.size() == 1u);
}

}  // namespace

// Test mode: the moving highlight, the items' commands and result fields, the annunciator and
// receiver-line lists, and leaving test mode.
#include "service/test_mode.h"

#include "service/service_menu.h"
#include "service_fixture.h"

namespace {

using TestModeTest = ServiceTest;

// The highlight is 22 cells of the editing role on the item's line.
bool Highlighted(const ScreenSeen& s, int row, int col) {
  for (int c = col; c < col + 22; ++c) {
    if (s.Attr(row, c) != AttrEditing()) return false;
  }
  return s.Attr(row, col + 22) != AttrEditing();
}

TEST_F(TestModeTest, ScreenLabelsAndTheItemPositions) {
  DrawTestModeScreen();
  const struct {
    int item, row, col;
    const char* label;
  } cases[] = {
      {0, 6, 2, "Exit Test Mode"},           {1, 7, 2, "CGROM Checksum"},
      {5, 11, 2, "Display Test Pattern"},    {14, 20, 2, "Deactivate Display"},
      {15, 6, 42, "Receiver Connect Test"},  {16, 7, 42, "Send CGROM ID"},
      {19, 10, 42, "Disable CGROM and RAM"}, {20, 11, 42, "Standby Current Test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(HeadlessText(c.row, c.col, static_cast<int>(strlen(c.label))), c.label);
    EXPECT_EQ(TestItemRow(c.item), c.row);
    EXPECT_EQ(TestItemCol(c.item), c.col);
    EXPECT_EQ(TestItemAt(c.row, c.col), c.item);
  }
  EXPECT_EQ(HeadlessText(4, 1, 22), "Main:Service:TestMode;");
  EXPECT_EQ(HeadlessAttr(4, 1), AttrBreadcrumb());
  EXPECT_EQ(HeadlessText(23, 17, 4), "SEND");
  EXPECT_EQ(HeadlessText(24, 16, 7), "COMMAND");
  EXPECT_EQ(HeadlessAttr(24, 16), AttrTitle());
  EXPECT_EQ(HeadlessText(1, 41, 30), "Use ARROW keys to move cursor.");
  EXPECT_EQ(HeadlessAttr(1, 41), AttrHint());
}

// Up on Exit Test Mode reaches Standby Current Test, Down there comes back; Esc sends the Exit
// Test Mode command and the Service menu returns.
TEST_F(TestModeTest, TheHighlightWrapsAndEscSendsExit) {
  StartPager(SimConfig{});
  Keys({kKeyUp, kKeyDown, kKeyShiftTab, kKeyTab, kKeyEsc});
  EXPECT_EQ(RunTestMode(), 0);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(Highlighted(seen[0], 6, 2));
  EXPECT_TRUE(Highlighted(seen[1], 11, 42));
  EXPECT_EQ(seen[1].Attr(6, 2), AttrNormal());
  EXPECT_TRUE(Highlighted(seen[2], 6, 2));
  EXPECT_EQ(seen[2].Attr(11, 42), AttrNormal());
  EXPECT_TRUE(Highlighted(seen[3], 11, 42));
  EXPECT_TRUE(Highlighted(seen[4], 6, 2));
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x00}));
  EXPECT_FALSE(sim->observed().testMode);
  EXPECT_TRUE(ScreenContains("Main:Service;"));
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// F3 on Standby Current Test sends 14h and leaves, as F3 on Exit Test Mode does with 00; the
// next item down moves with Enter.
TEST_F(TestModeTest, StandbyAndExitLeaveTestMode) {
  const struct {
    std::initializer_list<int> keys;
    uint8_t command;
  } cases[] = {
      {{kKeyUp, kKeyF3}, 0x14},
      {{kKeyF3}, 0x00},
      {{kKeyEnter, kKeyEnter, kKeyUp, kKeyUp, kKeyF10}, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    SetUp();
    StartPager(SimConfig{});
    Keys(c.keys);
    EXPECT_EQ(RunTestMode(), 0);
    EXPECT_EQ(Commands(), (std::vector<uint8_t>{c.command}));
    EXPECT_TRUE(ScreenContains("Main:Service;"));
    EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
    TearDown();
  }
}

TEST_F(TestModeTest, F1ShowsTheItemsTopicAndOtherKeysAreInvalid) {
  HelpFileOfKeys({"EXITTEST.HLP", "CGROMCKSUM.HLP", "RXCVLINES.HLP", "STANDBY.HLP"});
  StartPager(SimConfig{});
  Keys({kKeyF1, kKeyEsc, kKeyDown, kKeyF1, kKeyEsc, kKeyUp, kKeyUp, kKeyF1, kKeyEsc});
  Keys({kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyF1, kKeyEsc, kKeyF2, kKeyEsc});
  const int beeps = HeadlessBeeps();
  EXPECT_EQ(RunTestMode(), 0);
  EXPECT_EQ(TopicsShown(), (std::vector<std::string>{"EXITTEST.HLP", "CGROMCKSUM.HLP",
                                                     "STANDBY.HLP", "RXCVLINES.HLP"}));
  EXPECT_EQ(HeadlessBeeps(), beeps + 1);  // F2: "Invalid Key"
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x00}));
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// A pager that does not acknowledge test mode keeps the Service menu as it was.
TEST_F(TestModeTest, NoAcknowledgeKeepsTheServiceMenu) {
  StartPager(SimConfig{});
  device->onRead = [](int byte, const std::string& packet, int reply) {
    return packet == "EnterTestMode" && reply == 1 ? '?' : byte;
  };
  DrawServiceMenu();
  const std::string before = ScreenText();
  Keys({kKeyEnter});
  EXPECT_EQ(RunTestMode(), kMsgNoAcknowledge);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Has("No acknowledge received."));
  EXPECT_FALSE(seen[0].Has("Main:Service:TestMode;"));
  EXPECT_EQ(ScreenText(), before);
  EXPECT_TRUE(Commands().empty());
}

// ---- The items' results ----

struct ResultCase {
  const char* name;
  void (*configure)(SimConfig*);
  int item;
  int row, col;
  const char* shown;
};

const ResultCase kResultCases[] = {
    {"no CGROM", [](SimConfig* c) { c->cgromChecksum = 0; }, 1, 7, 27, "NO CGROM"},
    {"CGROM 3C", [](SimConfig* c) { c->cgromChecksum = 0x3C; }, 1, 7, 27, "3C      "},
    {"uP A5", [](SimConfig* c) { c->upChecksum = 0xA5; }, 2, 8, 27, "A5"},
    {"uP 0F", [](SimConfig* c) { c->upChecksum = 0x0F; }, 2, 8, 27, "0F"},
    {"RAM P", [](SimConfig* c) { c->ramResult = 'P'; }, 4, 10, 27, "P"},
    {"no key", [](SimConfig* c) { c->keyByte = 0; }, 6, 12, 27, "NONE         "},
    {"function key", [](SimConfig* c) { c->keyByte = 1; }, 6, 12, 27, "FUNCTION KEY "},
    {"read key", [](SimConfig* c) { c->keyByte = 4; }, 6, 12, 27, "READ KEY     "},
    {"left key", [](SimConfig* c) { c->keyByte = 16; }, 6, 12, 27, "LEFT KEY     "},
    {"right key", [](SimConfig* c) { c->keyByte = 32; }, 6, 12, 27, "RIGHT KEY    "},
    {"down key", [](SimConfig* c) { c->keyByte = 64; }, 6, 12, 27, "DOWN KEY     "},
    {"up key", [](SimConfig* c) { c->keyByte = 128; }, 6, 12, 27, "UP KEY       "},
    {"left and right", [](SimConfig* c) { c->keyByte = 48; }, 6, 12, 27, "MULTIPLE KEYS"},
    {"ROM id P1", [](SimConfig* c) { c->cgromId = "P1"; }, 16, 7, 69, "P1  "},
    {"ROM id K7", [](SimConfig* c) { c->cgromId = "K7"; }, 16, 7, 69, "K7  "},
    {"ROM id 12 34", [](SimConfig* c) { c->cgromId = "\x12\x34"; }, 16, 7, 69, "1234"},
    {"ROM id A1", [](SimConfig* c) { c->cgromId = "A1"; }, 16, 7, 69, "4131"},
};

TEST_F(TestModeTest, ResultsShowAtTheirPlacesInTheirFormats) {
  for (const ResultCase& c : kResultCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SimConfig config;
    c.configure(&config);
    PagerInTestMode(config);
    DrawTestModeScreen();
    const int beeps = HeadlessBeeps();
    EXPECT_EQ(ExecuteTestItem(TestItemRow(c.item), TestItemCol(c.item)), 0);
    EXPECT_EQ(HeadlessText(c.row, c.col, static_cast<int>(strlen(c.shown))), c.shown);
    EXPECT_EQ(Commands(), (std::vector<uint8_t>{static_cast<uint8_t>(c.item)}));
    EXPECT_EQ(HeadlessBeeps(), beeps + 1);
    EXPECT_TRUE(seen.empty()) << "no message";
    TearDown();
  }
}

// The switching items send their own number and show nothing.
TEST_F(TestModeTest, SwitchingItemsSendTheirNumber) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  const std::string before = ScreenText();
  std::vector<uint8_t> expected;
  for (int item : {7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19}) {
    EXPECT_EQ(ExecuteTestItem(TestItemRow(item), TestItemCol(item)), 0) << item;
    expected.push_back(static_cast<uint8_t>(item));
  }
  EXPECT_EQ(Commands(), expected);
  EXPECT_EQ(ScreenText(), before);
  EXPECT_TRUE(seen.empty());
}

// A failed exchange has shown its message; the result field is written anyway, from a zero
// data byte, and the key that closed the message is the result.
TEST_F(TestModeTest, AFailedExchangeStillWritesTheResultField) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  device->muted = true;
  Keys({kKeyEnter});
  EXPECT_EQ(ExecuteTestItem(7, 2), kKeyEnter);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Has("Pager is not responding."));
  EXPECT_EQ(HeadlessText(7, 27, 8), "NO CGROM");
}

// Without a port the fields show the zero data bytes of a failed exchange.
TEST_F(TestModeTest, WithoutAPortTheFieldsShowZeroData) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  Settings.comPort.Set("COM4:");
  Keys({kKeyEnter, kKeyEnter});
  EXPECT_NE(ExecuteTestItem(7, 2), 0);
  EXPECT_EQ(HeadlessText(7, 27, 8), "NO CGROM");
  EXPECT_NE(ExecuteTestItem(7, 42), 0);
  EXPECT_EQ(HeadlessText(7, 69, 4), "0000");
  EXPECT_TRUE(Commands().empty());
}

// No memory for the "please wait" box of a long test: nothing is sent, and the technician is
// told.
TEST_F(TestModeTest, NoMemoryForTheWaitBoxIsShown) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  // The box (11, 24)-(15, 56): 5 rows of 33 cells.
  SetAllocationFailureHook([](long bytes) { return bytes == 5 * 33 * 2; });
  Keys({kKeyEnter});
  EXPECT_EQ(ExecuteTestItem(7, 2), kMsgOutOfMemory);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Has("memory"));
  EXPECT_TRUE(Commands().empty());
}

// ---- The annunciator and receiver-line lists ----

TEST_F(TestModeTest, AnnunciatorListSendsItsBytesUntilExit) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  Keys({kKeyF3});                        // ALL ON
  Repeat(kKeySpace, 8);                  // to AUTO-ON ON
  Keys({kKeyF3});                        //
  Keys({kKeyEsc, kKeyF1});               // nothing
  Keys({kKeyAltB, kKeyF3});              // back to AUTO-ON OFF
  Keys({kKeySpace, kKeySpace, kKeyF3});  // EXIT
  const int beeps = HeadlessBeeps();
  EXPECT_EQ(ExecuteTestItem(9, 2), 0);
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{3, 0xFF, 0x67, 0x66, 0x68}));
  EXPECT_EQ(HeadlessText(9, 27, 11), "EXIT       ");
  // One beep for each sub-command but EXIT, one at the end of the item.
  EXPECT_EQ(HeadlessBeeps(), beeps + 4);
  EXPECT_TRUE(seen[0].Has("ALL     ON "));
  EXPECT_EQ(seen[0].Attr(9, 27), AttrEditing());
  EXPECT_TRUE(seen[9].Has("AUTO-ON ON "));
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

TEST_F(TestModeTest, ReceiverLineListSendsTheLineSets) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  Keys({kKeyF3});         // Set All LOW
  Repeat(kKeySpace, 15);  // ACLK,A0,A1,A2
  Keys({kKeyF3});         //
  Repeat(kKeyAltB, 5);    // A0, A2
  Keys({kKeyF3});
  Keys({kKeyHome, kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeyF3});
  EXPECT_EQ(ExecuteTestItem(6, 42), 0);
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{15, 0, 15, 10, 16}));
  EXPECT_EQ(sim->observed().receiverLines, 10);
  EXPECT_EQ(HeadlessText(6, 65, 13), "    EXIT     ");
  EXPECT_TRUE(seen[16].Has("ACLK,A0,A1,A2"));
  EXPECT_TRUE(seen[22].Has("A0, A2       "));
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// The lists do not open when the entering command was not acknowledged.
TEST_F(TestModeTest, ListsNeedTheirCommandAcknowledged) {
  PagerInTestMode(SimConfig{});
  DrawTestModeScreen();
  device->onRead = [](int byte, const std::string&, int) { return byte == '.' ? '?' : byte; };
  for (int item : {3, 5, 15}) {
    seen.clear();
    Keys({kKeyEnter});  // closes "No acknowledge received."
    EXPECT_EQ(ExecuteTestItem(TestItemRow(item), TestItemCol(item)), 0) << item;
    ASSERT_EQ(seen.size(), 1u) << item;
    EXPECT_TRUE(seen[0].Has("No acknowledge received.")) << item;
  }
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

}  // namespace

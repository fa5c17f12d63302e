// The test-mode exchanges: a test command with the reply of its kind and its "please wait" box,
// and the display test pattern with and without its checksum.
#include "link_test_support.h"
#include "ui/memory.h"

namespace {

// Runs SendTestCommand and SendDisplayPattern against the simulated pager and checks the result
// code, the bytes written and what the simulator observed. Each test first puts the pager in test
// mode, and the display tests then send command 5, after which the pager takes a count and a
// pattern instead of commands. Faults come from muting or losing the device, failing allocations,
// or changing bytes as they are read. The keys that close message boxes come from hooks, and the
// boxes shown collect in screens.
class TestCommandTest : public LinkTest {
 protected:
  void EnterTestModeOn(SimConfig config) {
    StartPager(config, PatternImage(config.type));
    ASSERT_EQ(PagerTransaction(EnterTestMode), 0);
    ASSERT_TRUE(sim->observed().testMode);
  }
};

TEST_F(TestCommandTest, RepliesHaveTheLengthOfTheirKind) {
  SimConfig config;
  config.cgromChecksum = 0x3C;
  config.keyByte = 4;
  config.cgromId = "P1";
  EnterTestModeOn(config);
  const struct {
    uint8_t command;
    int kind;
    std::vector<uint8_t> reply;  // '.' and the data, then zeros
  } cases[] = {
      {1, 1, {'.', 0x3C, 0, 0}},    {2, 2, {'.', 0xA5, 0, 0}}, {6, 6, {'.', 4, 0, 0}},
      {16, 16, {'.', 'P', '1', 0}}, {7, 7, {'.', 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Filled with 9 so that the expected zeros prove SendTestCommand wrote all four bytes: kind 7
    // has no data, yet its three bytes after '.' must come back as 0.
    uint8_t reply[4] = {9, 9, 9, 9};
    EXPECT_EQ(SendTestCommand(c.command, reply, c.kind), 0);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 4), c.reply);
  }
  EXPECT_EQ(sim->observed().testCommands, (std::vector<uint8_t>{1, 2, 6, 16, 7}));
}

TEST_F(TestCommandTest, LongTestsShowAPleaseWaitBoxAndRemoveIt) {
  SimConfig config;
  // Three seconds are 300 hundredths on the driven clock, the least time the check below accepts.
  config.longTestTime = 3 * kSimSecond;
  EnterTestModeOn(config);
  const struct {
    uint8_t command;
    const char* text;
    int col;
  } cases[] = {
      {1, "Calculating CGROM checksum.", 27},
      {2, "Calculating uP checksum.", 28},
      {4, "Performing External RAM Test.", 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Row 12 will hold the box's text; comparing it afterwards shows that the box put back what it
    // covered.
    std::string before = HeadlessRow(12);
    std::string shownText, shownWait;
    // The box is gone once SendTestCommand returns, so its text has to be taken while the command
    // waits. Each wait overwrites the strings, which leaves the screen of the last one.
    HeadlessOnWait([&](uint32_t) {
      shownText = HeadlessText(12, c.col, static_cast<int>(strlen(c.text)));
      shownWait = HeadlessText(14, 34, 14);
    });
    uint8_t reply[4];
    uint32_t start = HeadlessTime();
    EXPECT_EQ(SendTestCommand(c.command, reply, c.command), 0);
    EXPECT_GE(HeadlessTime() - start, 300u);  // it waited for the pager's long test
    EXPECT_EQ(shownText, c.text);
    EXPECT_EQ(shownWait, "Please wait...");
    EXPECT_EQ(HeadlessRow(12), before);
    EXPECT_EQ(reply[0], '.');
    // The hook holds references to strings of this loop pass and must be removed before they go
    // out of scope.
    HeadlessOnWait(nullptr);
  }
}

TEST_F(TestCommandTest, NoMemoryForTheBoxSendsNothing) {
  EnterTestModeOn(SimConfig{});
  size_t sent = device->written.size();
  // Set only after test mode is entered, so that the failure falls on the command alone. Command 1
  // is one of those with a box and therefore needs the memory.
  SetAllocationFailureHook([](long) { return true; });
  uint8_t reply[4];
  EXPECT_EQ(SendTestCommand(1, reply, 1), -14);
  SetAllocationFailureHook(nullptr);
  EXPECT_EQ(device->written.size(), sent);
  EXPECT_FALSE(device->inner().isOpen());
}

TEST_F(TestCommandTest, ReplyWithoutAcknowledgeIsShownAndNotRepeated) {
  EnterTestModeOn(SimConfig{});
  // F2 is queued only when the '?' arrives. The same key repeats a command after "Pager is not
  // responding.", but here it just closes the box: the result is 0 and the simulator sees command
  // 30 once.
  device->onRead = [](int byte, const std::string&, int) {
    if (byte == '?') HeadlessPushKey(kKeyF2);  // the pager's "unknown command"
    return byte;
  };
  CaptureScreenAtKeys();
  uint8_t reply[4];
  EXPECT_EQ(SendTestCommand(30, reply, 30), 0);  // the pager does not know command 30
  EXPECT_TRUE(ScreenHas(screens, "No acknowledge received."));
  EXPECT_EQ(screens.size(), 1u);
  EXPECT_EQ(sim->observed().testCommands, (std::vector<uint8_t>{30}));
}

TEST_F(TestCommandTest, PagerNotRespondingIsRepeatedWithF2) {
  EnterTestModeOn(SimConfig{});
  device->muted = true;
  // The line comes back only as the box is answered, so the first attempt must fail and the repeat
  // succeed. The simulator lists command 6 once because the muted attempt never counted.
  KeyForMessage("Pager is not responding.", kKeyF2, [this] { device->muted = false; });
  uint8_t reply[4];
  EXPECT_EQ(SendTestCommand(6, reply, 6), 0);
  EXPECT_EQ(reply[0], '.');
  EXPECT_EQ(sim->observed().testCommands, (std::vector<uint8_t>{6}));
}

// The device goes away (a USB adapter unplugged) as the first byte is sent: F2 opens it afresh,
// for a command and for the display pattern's count.
TEST_F(TestCommandTest, F2AfterTheLineFailedOpensThePortAfresh) {
  EnterTestModeOn(SimConfig{});
  // The plain command has to go first: once command 5 has started the display test, the pager
  // expects patterns.
  for (const bool pattern : {false, true}) {
    SCOPED_TRACE(pattern);
    uint8_t reply[4];
    if (pattern) {
      ASSERT_EQ(SendTestCommand(5, reply, 5), 0);  // the display test
    }
    device->loseOnNextWrite = true;
    device->onGone = [] { HeadlessPushKey(kKeyF2); };
    CaptureScreenAtKeys();
    screens.clear();
    // Counted after command 5, which uses the port too. The two further opens are the one that is
    // lost and the one F2 makes.
    const int opens = device->inner().opens();
    if (pattern) {
      const uint8_t block[] = {2, 0x11, 0x22, 0};
      EXPECT_EQ(SendDisplayPattern(block), 0);
      ASSERT_EQ(sim->observed().patterns.size(), 1u);
      EXPECT_EQ(sim->observed().patterns[0], (std::vector<uint8_t>{0x11, 0x22}));
    } else {
      EXPECT_EQ(SendTestCommand(6, reply, 6), 0);
      EXPECT_EQ(reply[0], '.');
      EXPECT_EQ(sim->observed().testCommands, (std::vector<uint8_t>{6}));
    }
    EXPECT_EQ(device->inner().opens(), opens + 2);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].find("Pager is not responding."), std::string::npos);
  }
}

TEST_F(TestCommandTest, PagerNotRespondingEndsWithTheKeyPressed) {
  EnterTestModeOn(SimConfig{});
  device->muted = true;
  KeyForMessage("Pager is not responding.", kKeyEnter);
  uint8_t reply[4];
  // A key other than F2 gives up, and its code becomes the result in place of 0 or a negative
  // status.
  EXPECT_EQ(SendTestCommand(6, reply, 6), kKeyEnter);
  EXPECT_EQ(screens.size(), 1u);
}

// The display pattern: the count, then the pattern with its checksum, except on type 32.
TEST_F(TestCommandTest, DisplayPatternCarriesAChecksumExceptOnType32) {
  for (uint8_t type : {32, 33}) {
    SCOPED_TRACE(type);
    // Sets the fixture up again so that the second type does not start on what the first left
    // behind.
    SetUp();
    SimConfig config;
    config.type = type;
    EnterTestModeOn(config);
    Shared.identity.PagerType = type;
    uint8_t reply[4];
    ASSERT_EQ(SendTestCommand(5, reply, 5), 0);  // the display test waits for patterns
    const uint8_t pattern[] = {3, 0x81, 0x42, 0xFF, 0};
    size_t before = device->written.size();
    EXPECT_EQ(SendDisplayPattern(pattern), 0);
    std::vector<uint8_t> sent(device->written.begin() + static_cast<long>(before),
                              device->written.end());
    std::vector<uint8_t> expected = {3, 0x81, 0x42, 0xFF};
    // The checksum is the low byte of the sum of the pattern bytes, without the count: 0x81 + 0x42
    // + 0xFF = 0x1C2, sent as 0xC2.
    if (type != 32) expected.push_back((0x81 + 0x42 + 0xFF) & 0xFF);
    EXPECT_EQ(sent, expected);
    ASSERT_EQ(sim->observed().patterns.size(), 1u);
    EXPECT_EQ(sim->observed().patterns[0], (std::vector<uint8_t>{0x81, 0x42, 0xFF}));
  }
}

TEST_F(TestCommandTest, DisplayPatternNakIsNoError) {
  SimConfig config;
  config.type = 32;
  EnterTestModeOn(config);
  Shared.identity.PagerType = 32;
  uint8_t reply[4];
  ASSERT_EQ(SendTestCommand(5, reply, 5), 0);
  size_t sent = device->written.size();
  // Type 32 has no checksum, so the count and two pattern bytes make three written bytes. Only the
  // '.' read at that point becomes a NAK (0x15); the one answering the count comes after a single
  // byte and passes unchanged.
  device->onRead = [this, sent](int byte, const std::string&, int) {
    return device->written.size() == sent + 3 && byte == '.' ? 0x15 : byte;
  };
  CaptureScreenAtKeys();
  const uint8_t pattern[] = {2, 0x11, 0x22, 0};
  EXPECT_EQ(SendDisplayPattern(pattern), 0);
  EXPECT_TRUE(screens.empty());
}

// A count the pager did not answer, closed without F2, ends the exchange: the pattern would be
// taken as commands by a pager that never took the count.
TEST_F(TestCommandTest, DisplayPatternStopsAfterACountThatWasNotRetried) {
  EnterTestModeOn(SimConfig{});
  uint8_t reply[4];
  ASSERT_EQ(SendTestCommand(5, reply, 5), 0);
  device->muted = true;
  KeyForMessage("Pager is not responding.", kKeyEnter);
  size_t before = device->written.size();
  const uint8_t pattern[] = {2, 0x11, 0x22, 0};
  EXPECT_EQ(SendDisplayPattern(pattern), kKeyEnter);
  EXPECT_EQ(screens.size(), 1u);
  // Even while muted the device records what is written, so this shows that the count 2 went out
  // once and no pattern byte followed.
  EXPECT_EQ(std::vector<uint8_t>(device->written.begin() + static_cast<long>(before),
                                 device->written.end()),
            (std::vector<uint8_t>{2}));
  EXPECT_FALSE(device->inner().isOpen());
}

// F2 on the failed count sends it again, and the pattern follows.
TEST_F(TestCommandTest, DisplayPatternCountRetriedWithF2) {
  EnterTestModeOn(SimConfig{});
  uint8_t reply[4];
  ASSERT_EQ(SendTestCommand(5, reply, 5), 0);
  device->muted = true;
  KeyForMessage("Pager is not responding.", kKeyF2, [this] { device->muted = false; });
  const uint8_t pattern[] = {2, 0x11, 0x22, 0};
  EXPECT_EQ(SendDisplayPattern(pattern), 0);
  ASSERT_EQ(sim->observed().patterns.size(), 1u);
  EXPECT_EQ(sim->observed().patterns[0], (std::vector<uint8_t>{0x11, 0x22}));
}

TEST_F(TestCommandTest, DisplayPatternOfCountZeroSendsOnlyTheCount) {
  EnterTestModeOn(SimConfig{});
  uint8_t reply[4];
  ASSERT_EQ(SendTestCommand(5, reply, 5), 0);
  size_t before = device->written.size();
  const uint8_t pattern[] = {0, 0};
  EXPECT_EQ(SendDisplayPattern(pattern), 0);
  // With a count of zero neither a pattern nor a checksum byte follows, and the second 0 of the
  // block stays unsent.
  EXPECT_EQ(device->written.size(), before + 1);
}

}  // namespace

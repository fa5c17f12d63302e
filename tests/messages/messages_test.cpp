// The message catalogue and its box.
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/serial.h"
#include "shell/program_data.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

std::string Screen() {
  std::string all;
  for (int row = 0; row < 25; ++row) all += HeadlessRow(row);
  return all;
}

// The allocation hook is cleared both at the start and at the end, because it outlives the test
// that set it and would make allocations fail in the next one.
struct MessageTest : ::testing::Test {
  void Start(int mode) {
    ResetProgramData();
    HeadlessStart(mode);
    Ui.videoMode = mode;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
  }
  void SetUp() override { Start(3); }
  void TearDown() override { SetAllocationFailureHook(nullptr); }

  // Shows code with one scripted key and records the screen while the box is up.
  int ShowAndCapture(int code, int key = kKeyEnter) {
    // The key is queued before the call, since nothing supplies one while ShowMessage waits for
    // it.
    HeadlessPushKey(key);
    // The copy is made as the key is read, while the box is still up; once ShowMessage returns,
    // the old screen is back.
    HeadlessOnKey([&](int) {
      for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
          during[row][col] = HeadlessChar(row, col);
          attrs[row][col] = HeadlessAttr(row, col);
        }
      }
    });
    int result = ShowMessage(code);
    // The lambda refers to this fixture, so it is taken out before the fixture can go away.
    HeadlessOnKey(nullptr);
    return result;
  }
  // Takes exactly n characters, as the rows carry no terminating zero; col + n must not pass 80,
  // or the text runs on into the next row.
  std::string Text(int row, int col, int n) { return std::string(&during[row][col], n); }

  char during[25][80] = {};
  uint8_t attrs[25][80] = {};
};

std::vector<std::string> Lines(int code) {
  char lines[kMessageMaxLines][kMessageLineBytes];
  int n = MessageLines(code, lines);
  return std::vector<std::string>(lines, lines + n);
}

// Three lines, the widest 31 characters: the box is five rows high (10 to 14) and 35 columns wide
// (22 to 56), which is the text plus a border and one blank column on each side.
TEST_F(MessageTest, ExitQuestionBoxGeometry) {
  PutText(0, 0, "under", 0x1A);
  std::string before = Screen();
  EXPECT_EQ(ShowAndCapture(-99, kKeyF10), kKeyF10);
  EXPECT_EQ(static_cast<uint8_t>(during[10][22]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(during[10][56]), 0xBB);
  EXPECT_EQ(static_cast<uint8_t>(during[14][22]), 0xC8);
  EXPECT_EQ(static_cast<uint8_t>(during[14][56]), 0xBC);
  EXPECT_EQ(during[9][22], ' ');
  EXPECT_EQ(Text(11, 31, 17), "Press F10 to EXIT");  // (80 - 17) / 2 = 31
  EXPECT_EQ(Text(12, 23, 33), std::string(33, ' '));
  EXPECT_EQ(Text(13, 24, 31), "Press any other key to continue");
  EXPECT_EQ(attrs[11][31], 0x6F);  // popup 6, warning 15
  EXPECT_EQ(attrs[10][22], 0x6F);
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(Screen(), before);  // the box is gone
}

// Eleven lines and two border rows make 13, and (25 - 13) / 2 puts the top at row 6.
TEST_F(MessageTest, LongestMessageGeometry) {
  ShowAndCapture(-38);
  MessageBox box = MessageBoxFor(11, 67);  // widest line: 67 characters
  EXPECT_EQ(box.top, 6);
  EXPECT_EQ(box.bottom, 18);
  EXPECT_EQ(static_cast<uint8_t>(during[6][box.left]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(during[18][box.right]), 0xBC);
  EXPECT_EQ(Text(7, 37, 5), "ERROR");
  EXPECT_EQ(Text(17, 27, 25), "Press any key to continue");
  EXPECT_EQ(Lines(-38).size(), 11u);
}

TEST_F(MessageTest, MonochromeBoxIsReverseVideo) {
  Start(kMonochromeMode);
  ShowAndCapture(-16);
  MessageBox box = MessageBoxFor(4, 28);
  EXPECT_EQ(attrs[box.top][box.left], 0x70);
  EXPECT_EQ(attrs[box.top + 1][40], 0x70);
}

// Left is (80 - w) / 2 - 2 and right is left + w + 3, so width 25 gives 25 and 53. Width 79 would
// give -2 and 80, and 24 lines would need 26 rows; both are cut to the edges of the screen.
TEST_F(MessageTest, BoxClampsToTheScreen) {
  const struct {
    int n, w;
    MessageBox box;
  } cases[] = {
      {3, 31, {10, 22, 14, 56}}, {2, 25, {10, 25, 13, 53}}, {2, 75, {10, 0, 13, 78}},
      {2, 79, {10, 0, 13, 79}},  {24, 10, {0, 33, 24, 46}},
  };
  for (const auto& c : cases) {
    MessageBox box = MessageBoxFor(c.n, c.w);
    EXPECT_EQ(box.top, c.box.top) << c.n << " " << c.w;
    EXPECT_EQ(box.left, c.box.left) << c.n << " " << c.w;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.n << " " << c.w;
    EXPECT_EQ(box.right, c.box.right) << c.n << " " << c.w;
  }
}

TEST_F(MessageTest, NoMessageCodesShowNothing) {
  for (int code : {0, -12}) {
    std::string before = Screen();
    HeadlessPushKey(kKeyEnter);
    EXPECT_EQ(ShowMessage(code), -1);
    EXPECT_EQ(HeadlessKeysLeft(), 1);
    EXPECT_EQ(Screen(), before);
    // The restart has to drop the key left in the queue, or the second pass would count two.
    HeadlessStart(3);
  }
  EXPECT_EQ(HeadlessBeeps(), 0);
}

TEST_F(MessageTest, UnknownCodesAskWhatThisIs) {
  for (int code : {5, 1, -100, -2, -10, -20, -64, -65, -88, -89, -91, -92, -93, -32768}) {
    EXPECT_EQ(Lines(code), (std::vector<std::string>{"What is this?", "Press any key to continue"}))
        << code;
  }
}

TEST_F(MessageTest, CataloguedLinesAndFooters) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Lines(-99), (L{"Press F10 to EXIT", "", "Press any other key to continue"}));
  EXPECT_EQ(Lines(-98), (L{"SAVE Will Replace Current Configuration", "",
                           "Press F8 to SAVE, any other key to abort"}));
  EXPECT_EQ(Lines(-16), (L{"Pager is not responding.", "", "Press F2 key to retry.",
                           "Press any other key to abort"}));
  EXPECT_EQ(Lines(-82)[0], "ERROR: Invalid Encryption Key value. Valid selections: $00-$1F. ");
  EXPECT_EQ(Lines(-66), (L{"", "ERROR: Codeplug is corrupted.  Please verify your codeplug.", "",
                           "Press any key to continue"}));
  EXPECT_EQ(Lines(-14), (L{"ERROR : Out of memory", "Press any key to continue"}));
  EXPECT_EQ(Lines(-33).back(), "Press any other key to continue");
  EXPECT_EQ(Lines(-90).size(), 2u);
  // Every code from -99 to -1 is either catalogued or unknown; none is empty.
  for (int code = -99; code <= -1; ++code) {
    // This code yields no box at all, as NoMessageCodesShowNothing checks, so the lower bound of
    // two lines does not apply to it.
    if (code == -12) continue;
    L lines = Lines(code);
    ASSERT_GE(lines.size(), 2u) << code;
    ASSERT_LE(lines.size(), 15u) << code;
    for (const std::string& line : lines) ASSERT_LT(line.size(), 80u) << code;
  }
}

TEST_F(MessageTest, WrongPasswordTriesLine) {
  // With 8 tries left the middle line is absent. Otherwise the number is padded to two places,
  // which gives the double space before 3.
  TriesLeft = 8;
  EXPECT_EQ(Lines(-1),
            (std::vector<std::string>{"WARNING : Wrong Password.", "Press any key to continue"}));
  TriesLeft = 3;
  EXPECT_EQ(Lines(-1),
            (std::vector<std::string>{"WARNING : Wrong Password.", "You have  3 times left",
                                      "Press any key to continue"}));
  TriesLeft = 12;
  EXPECT_EQ(Lines(-1)[1], "You have 12 times left");
  ShowAndCapture(-1);
  EXPECT_EQ(Text(12, 29, 22), "You have 12 times left");
}

TEST_F(MessageTest, ReturnsTheRawKey) {
  // The braces round 'y' make it an int, since a braced list in a range-for needs elements of one
  // type.
  for (int key : {kKeyF2, kKeyF8, kKeyF10, kKeyEsc, int{'y'}}) {
    HeadlessPushKey(key);
    EXPECT_EQ(ShowMessage(-95), key);
  }
}

// At namespace scope so that the hook, a lambda without captures, can read it.
long failSize = 0;

TEST_F(MessageTest, NoMemoryForTheBoxShowsOutOfMemoryInstead) {
  failSize = RegionBytes(10, 22, 14, 56);  // the box of -99
  // Fails just the allocation that saves the screen under the -99 box. The -14 box covers a
  // smaller region (two lines, 25 wide), so its own allocation goes through.
  SetAllocationFailureHook([](long bytes) { return bytes == failSize; });
  std::string before = Screen();
  EXPECT_EQ(ShowAndCapture(-99, kKeyF10), -1);
  EXPECT_EQ(HeadlessKeysLeft(), 0);  // the -14 box took the key
  EXPECT_EQ(Text(11, 29, 21), "ERROR : Out of memory");
  EXPECT_EQ(Screen(), before);
}

TEST_F(MessageTest, NoMemoryAtAllGivesUpQuietly) {
  // Lets the line buffer through and fails the rest: the text of -99 is built, its box fails, and
  // so does the out-of-memory box. The call must then end with -1 and leave the key alone, not try
  // a third box.
  SetAllocationFailureHook(
      [](long bytes) { return bytes != static_cast<long>(kMessageMaxLines) * kMessageLineBytes; });
  std::string before = Screen();
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ShowMessage(-99), -1);
  EXPECT_EQ(ShowMessage(-14), -1);
  EXPECT_EQ(HeadlessKeysLeft(), 1);
  EXPECT_EQ(Screen(), before);
  // Now the line buffer fails too, so ShowMessage has to give up before it has any text.
  SetAllocationFailureHook([](long) { return true; });
  EXPECT_EQ(ShowMessage(-38), -1);
  EXPECT_EQ(HeadlessKeysLeft(), 1);
}

// Statuses without a message of their own, here 0 and -99, share -18 with kSerialEmpty. The -99 in
// this table is a port status, not the exit question.
TEST(SerialErrorMessageTest, PortStatusesToMessages) {
  const struct {
    int status, message;
  } cases[] = {
      {kSerialInvalidPort, -41},
      {kSerialPortInUse, -42},
      {kSerialNoUart, -43},
      {kSerialNotSetUp, -44},
      {kSerialBadParity, -45},
      {kSerialBadDataBits, -46},
      {kSerialBadStopBits, -47},
      {kSerialBadBitRate, -48},
      {kSerialGeneralError, -49},
      {kSerialBadArguments, -40},
      {kSerialNoMemory, -39},
      {kSerialEmpty, -18},
      {-99, -18},
      {0, -18},
  };
  for (const auto& c : cases) EXPECT_EQ(SerialErrorMessage(c.status), c.message) << c.status;
}

}  // namespace

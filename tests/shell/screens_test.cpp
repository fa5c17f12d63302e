// The critical-error box, the title screen, the Main menu's drawing and the user's screen given
// back at shutdown.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "shell/main_menu.h"
#include "shell/program_data.h"
#include "shell/startup.h"
#include "tests/shell/work_dir.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

struct ShellScreenTest : ::testing::Test {
  void SetUp() override {
    unsetenv("VANTIC_DOS_VERSION");
    unsetenv("VANTIC_MEMORY_KB");
    ResetProgramData();
    HeadlessStart();
    Ui.videoMode = 3;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    SetAllocationFailureHook(nullptr);
  }
  std::string Screen() {
    std::string all;
    for (int row = 0; row < 25; ++row) all += HeadlessRow(row);
    return all;
  }
};

struct Placed {
  int row, col;
  const char* text;
};

void ExpectPlaced(const Placed* items, size_t count, uint8_t attr) {
  for (size_t i = 0; i < count; ++i) {
    const Placed& p = items[i];
    const int n = static_cast<int>(std::string(p.text).size());
    EXPECT_EQ(HeadlessText(p.row, p.col, n), p.text) << p.row << "," << p.col;
    EXPECT_EQ(HeadlessAttr(p.row, p.col), attr) << p.text;
  }
}

TEST_F(ShellScreenTest, CriticalErrorDiskErrorsAndAnswers) {
  const struct {
    int errorCode, ax, key;
    const char* line;
    int answer;
  } cases[] = {
      {2, 0x0000, 'i', "ERROR: Drive Not Ready on drive A:", 0},
      {0, 0x0002, 'R', "ERROR: Write Protected Disk on drive C:", 1},
      {12, 0x0001, 'r', "ERROR: General Failure on drive B:", 1},
      {15, 0x0003, 'A', "ERROR: Invalid Disk Change on drive D:", 3},
      {4, 0x0000, kKeyEsc, "ERROR: Data Error (CRC) on drive A:", 3},
      {0x0109, 0x0000, 'I', "ERROR: Printer Out Of Paper on drive A:", 0},  // low byte only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DrawMainFrame();
    const std::string before = Screen();
    std::string line, choices;
    uint8_t corner = 0, frameAttr = 0;
    HeadlessOnKey([&](int) {
      line = HeadlessText(12, 22, static_cast<int>(std::string(c.line).size()));
      choices = HeadlessText(14, 29, 24);
      corner = static_cast<uint8_t>(HeadlessChar(10, 20));
      frameAttr = HeadlessAttr(15, 60);
    });
    HeadlessPushKey(c.key);
    EXPECT_EQ(CriticalErrorHandler(c.errorCode, c.ax), c.answer);
    HeadlessOnKey(nullptr);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(choices, "A)bort, R)etry, I)gnore ");
    EXPECT_EQ(corner, 0xC9);
    EXPECT_EQ(frameAttr, AttrAlarmBox());
    EXPECT_EQ(Screen(), before);
  }
}

TEST_F(ShellScreenTest, CriticalErrorDeviceErrorFailsTheCall) {
  std::string first, second;
  HeadlessOnKey([&](int) {
    first = HeadlessText(12, 30, 21);
    second = HeadlessText(14, 30, 21);
  });
  HeadlessPushKey('i');  // any key: a device error is never ignored
  EXPECT_EQ(CriticalErrorHandler(9, 0x8000), 3);
  EXPECT_EQ(first, "External Device Error");
  EXPECT_EQ(second, "Press any key to exit");
}

TEST_F(ShellScreenTest, CriticalErrorWithoutMemoryIgnores) {
  SetAllocationFailureHook([](long bytes) { return bytes == RegionBytes(10, 20, 15, 60); });
  std::string shown;
  HeadlessOnKey([&](int) { shown = Screen(); });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(CriticalErrorHandler(2, 0), 0);
  EXPECT_NE(shown.find("ERROR : Out of memory"), std::string::npos);
  EXPECT_EQ(shown.find("Drive Not Ready"), std::string::npos);
}

TEST_F(ShellScreenTest, TitleScreenLayout) {
  HeadlessPushKey('x');
  ShowTitleScreen();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Placed kTitle[] = {
      {6, 33, "TELVORAN INC."}, {13, 26, "Pager Programming Software"},
      {14, 38, "for"},          {15, 30, "TessaralineTM Q7"},
      {18, 15, "VERSION"},      {18, 23, "R02.00.00"},
      {18, 53, "27 JUN 1997"},  {21, 27, "Press Any Key To Continue"},
  };
  ExpectPlaced(kTitle, std::size(kTitle), AttrTitle());
  EXPECT_NE(HeadlessRow(23).substr(13).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(0, 0)), ' ');  // no frame
  EXPECT_EQ(HeadlessAttr(0, 0), AttrNormal());
}

TEST_F(ShellScreenTest, MainMenuLayout) {
  DrawMainMenu();
  EXPECT_EQ(HeadlessText(4, 1, 5), "Main;");
  EXPECT_EQ(HeadlessAttr(4, 1), AttrBreadcrumb());
  EXPECT_EQ(HeadlessText(1, 41, 19), "Select key F1 - F10");
  EXPECT_EQ(HeadlessAttr(1, 41), AttrHint());
  const Placed kLines[] = {
      {8, 10, "F1   - HELP"},
      {9, 10, "F2   - SERVICE"},
      {10, 10, "F3   - READ a pager (Pager must be ON and inserted in interface box)"},
      {11, 10, "F4 "},
      {12, 10, "F5   - PROGRAM a single pager"},
      {13, 10, "F6   - PROGRAM sequential pagers"},
      {14, 10, "F7   - READ Corvane pager"},
      {15, 10, "F8   - RETRIEVE a stored pager configuration from disk"},
      {16, 10, "F9   - SETUP computer configuration"},
      {17, 10, "F10  - EXIT pager programming software, return to DOS"},
  };
  ExpectPlaced(kLines, std::size(kLines), AttrNormal());
  const Placed kCaptions[] = {
      {23, 7, "SERVICE"},  {23, 17, "READ"},     {24, 15, "A PAGER"},    {23, 31, "PROGRAM"},
      {24, 31, "SINGLE"},  {23, 40, "PROGRAM"},  {24, 38, "SEQUENTIAL"}, {23, 50, "READ"},
      {24, 49, "CORVANE"}, {23, 57, "RETRIEVE"}, {24, 57, "FROM DISK"},  {23, 67, "SETUP"},
      {24, 74, "TO DOS"},  {23, 1, "HELP"},      {23, 75, "EXIT"},
  };
  ExpectPlaced(kCaptions, std::size(kCaptions), AttrTitle());
}

TEST_F(ShellScreenTest, ShutdownGivesTheUserScreenBack) {
  WorkDir dir;
  dir.Write("VANTIC.FIL", InstallerSettings());
  PutText(0, 0, "C:\\> dir", 0x07);
  PutText(24, 60, "user's last row", 0x1F);
  const std::string before = Screen();
  const uint8_t attr = HeadlessAttr(24, 60);
  bool blankedUnderTitle = false;
  HeadlessOnKey([&](int) {
    if (!blankedUnderTitle) blankedUnderTitle = HeadlessRow(0).find("dir") == std::string::npos;
  });
  HeadlessPushKeys({kKeySpace, kKeyF10, kKeyF10});
  EXPECT_EQ(VanticMain(), 0);
  EXPECT_TRUE(blankedUnderTitle);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(HeadlessAttr(24, 60), attr);
  EXPECT_TRUE(HeadlessCursorVisible());
}

}  // namespace

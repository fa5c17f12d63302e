// "Invalid Key", the version flash and the help-file-missing box.
#include "ui/feedback.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "help/help.h"
#include "platform/headless.h"
#include "screen_fixture.h"
#include "ui/keyboard.h"

namespace {

using FeedbackTest = ColourScreen;

// Runs a test inside a fresh empty working directory.
struct HelpTest : ColourScreen {
  std::string oldDir;
  std::string dir;
  void SetUp() override {
    ColourScreen::SetUp();
    char cwd[4096];
    oldDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    char name[] = "/tmp/vantic_help_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldDir.c_str()), 0);
    std::remove((dir + "/VANTIC.HLP").c_str());
    rmdir(dir.c_str());
    ColourScreen::TearDown();
  }
  void WriteHelpFile(const char* text) {
    FILE* f = fopen("VANTIC.HLP", "wb");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
};

TEST_F(FeedbackTest, InvalidKeyOnTheStatusRowThenBackToFour) {
  Ui.statusRow = 22;
  uint32_t before = HeadlessTime();
  InvalidKey();
  EXPECT_GE(HeadlessTime() - before, 20u);
  EXPECT_EQ(HeadlessText(22, 41, 11), "           ");
  EXPECT_EQ(HeadlessAttr(22, 41), AttrAlert());
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(Ui.statusRow, 4);
}

TEST_F(FeedbackTest, VersionFlashShowsThenRestores) {
  std::string shown;
  uint8_t attr = 0;
  HeadlessOnWait([&](uint32_t) {
    shown = HeadlessText(4, 41, 9);
    attr = HeadlessAttr(4, 41);
  });
  ShowVersionFlash();
  HeadlessOnWait(nullptr);
  EXPECT_EQ(shown, "R02.00.00");
  EXPECT_EQ(attr, AttrFlash());
  EXPECT_EQ(HeadlessText(4, 41, 9), std::string(9, ' '));
}

TEST_F(FeedbackTest, VersionFlashWithoutMemoryShowsNothing) {
  SetAllocationFailureHook([](long) { return true; });
  Ui.statusRow = 7;
  uint32_t before = HeadlessTime();
  ShowVersionFlash();
  EXPECT_EQ(HeadlessTime(), before);
  EXPECT_EQ(Ui.statusRow, 4);
}

TEST_F(HelpTest, MissingHelpFileBox) {
  DrawMainFrame();
  std::string screenBefore;
  for (int row = 0; row < 25; ++row) screenBefore += HeadlessRow(row);
  SetCursorPos(9, 9);
  std::string title, footer;
  uint8_t attr = 0;
  HeadlessOnKey([&](int) {
    title = HeadlessText(12, 29, 22);
    footer = HeadlessText(14, 27, 26);
    attr = HeadlessAttr(15, 57);
  });
  HeadlessPushKey('x');
  EXPECT_EQ(ShowHelp("NOSUCH.HLP"), 'x');
  HeadlessOnKey(nullptr);
  EXPECT_EQ(title, "Help File not found!!!");
  EXPECT_EQ(footer, "Press any key to continue.");
  EXPECT_EQ(attr, AttrHint());
  EXPECT_EQ(HeadlessBeeps(), 1);
  std::string screenAfter;
  for (int row = 0; row < 25; ++row) screenAfter += HeadlessRow(row);
  EXPECT_EQ(screenAfter, screenBefore);
  int row = 0, col = 0;
  GetCursorPos(&row, &col);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 9);
}

TEST_F(HelpTest, TopicMissingFromTheFileGivesTheSameBox) {
  WriteHelpFile(".INDEX CMDDECODE.HLP\nsome text\n");
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ShowHelp("CODE.HLP"), kKeyEnter);  // the key must follow ".INDEX " directly
  EXPECT_EQ(HeadlessBeeps(), 1);
}

TEST_F(HelpTest, NoMemoryForTheBoxShowsOutOfMemory) {
  SetAllocationFailureHook([](long bytes) { return bytes == 350; });
  std::string line;
  HeadlessOnKey([&](int) { line = HeadlessRow(11); });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ShowHelp("MAIN.HLP"), kKeyEnter);
  HeadlessOnKey(nullptr);
  EXPECT_NE(line.find("ERROR : Out of memory"), std::string::npos);
}

}  // namespace

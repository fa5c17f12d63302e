#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "platform/video.h"
#include "shell/main_menu.h"
#include "shell/program_data.h"
#include "tests/shell/work_dir.h"
#include "tests/ui/password_vectors.h"
#include "ui/keyboard.h"
#include "ui/memory.h"

namespace {

bool ScreenHas(const std::string& text) {
  for (int row = 0; row < 25; ++row) {
    if (HeadlessRow(row).find(text) != std::string::npos) return true;
  }
  return false;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VANTIC_DOS_VERSION");
    unsetenv("VANTIC_MEMORY_KB");
    HeadlessStart();
    ResetProgramData();
  }
  void TearDown() override {
    unsetenv("VANTIC_DOS_VERSION");
    unsetenv("VANTIC_MEMORY_KB");
    HeadlessOnKey(nullptr);
  }
  int Run() { return VanticMain() & 0xFF; }
  WorkDir dir;
};

TEST_F(StartupTest, TitleMenuAndExit) {
  dir.Write("VANTIC.FIL", InstallerSettings(kScrambledBlank));
  bool sawTitle = false, sawMenu = false, sawExitBox = false;
  int keys = 0;
  HeadlessOnKey([&](int) {
    ++keys;
    if (keys == 1) sawTitle = ScreenHas("Press Any Key To Continue") && ScreenHas("TELVORAN INC.");
    if (keys == 2) sawMenu = ScreenHas("Main;") && ScreenHas("F9   - SETUP computer configuration");
    if (keys == 3) sawExitBox = ScreenHas("Press F10 to EXIT");
  });
  HeadlessPushKeys({kKeySpace, kKeyEsc, kKeyF10});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(sawTitle);
  EXPECT_TRUE(sawMenu);
  EXPECT_TRUE(sawExitBox);
}

TEST_F(StartupTest, ExitBoxClosedByOtherKeyKeepsMenu) {
  dir.Write("VANTIC.FIL", InstallerSettings());
  bool menuBack = false;
  int keys = 0;
  HeadlessOnKey([&](int) {
    if (++keys == 4) menuBack = ScreenHas("Main;") && !ScreenHas("Press F10 to EXIT");
  });
  HeadlessPushKeys({kKeySpace, kKeyEsc, kKeyEnter, kKeyF10, kKeyF10});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(menuBack);
}

TEST_F(StartupTest, InvalidKeyOnMainMenu) {
  dir.Write("VANTIC.FIL", InstallerSettings());
  HeadlessPushKeys({kKeySpace, kKeyF4, kKeyF10, kKeyF10});
  const int beepsBefore = HeadlessBeeps();
  EXPECT_EQ(Run(), 0);
  EXPECT_GT(HeadlessBeeps(), beepsBefore);
}

TEST_F(StartupTest, MissingSettingsFile) {
  bool sawInstallText = false;
  int keys = 0;
  HeadlessOnKey([&](int) {
    if (++keys == 2) {
      sawInstallText = ScreenHas("This program will not operate unless installed using the");
    }
  });
  HeadlessPushKeys({kKeySpace, kKeySpace});
  EXPECT_EQ(Run(), 218);
  EXPECT_TRUE(sawInstallText);
}

TEST_F(StartupTest, OldDosAnsweredYesGoesOn) {
  setenv("VANTIC_DOS_VERSION", "320", 1);
  dir.Write("VANTIC.FIL", InstallerSettings());
  bool sawQuestion = false;
  int keys = 0;
  HeadlessOnKey([&](int) {
    if (++keys == 1) {
      sawQuestion = ScreenHas("Warning!!!") && ScreenHas("DOS version is not supported.") &&
                    ScreenHas("Proceed? [Y/N] ");
    }
  });
  HeadlessPushKeys({'y', kKeySpace, kKeyF10, kKeyF10});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(sawQuestion);
}

TEST_F(StartupTest, RefusedMachineExitStatus) {
  struct Case {
    const char* dos;
    const char* memory;
    const char* text;
    int status;
  } cases[] = {
      {"320", "640", "DOS version is not supported.", 245},
      {"320", "384", "Too few RAM in the system.", 244},
      {"622", "384", "Too few RAM in the system.", 244},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessStart();
    ResetProgramData();
    setenv("VANTIC_DOS_VERSION", c.dos, 1);
    setenv("VANTIC_MEMORY_KB", c.memory, 1);
    bool sawText = false, sawOther = true;
    HeadlessOnKey([&](int) {
      sawText = ScreenHas(c.text);
      sawOther = ScreenHas(c.status == 245 ? "Too few RAM" : "DOS version is not");
    });
    HeadlessPushKeys({'n'});
    EXPECT_EQ(Run(), c.status);
    EXPECT_TRUE(sawText);
    EXPECT_FALSE(sawOther);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

TEST_F(StartupTest, SoftwarePassword) {
  struct Case {
    const char* typed;
    int endKey;
    int status;
  } cases[] = {
      {"OPEN 42", kKeyEnter, 0},
      {"open 42", kKeyEnter, 0},  // upper-cased as typed
      {"WRONG", kKeyEnter, 255},
      {"", kKeyEsc, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessStart();
    ResetProgramData();
    dir.Write("VANTIC.FIL", InstallerSettings(kScrambledOpen42));
    bool sawPrompt = false, sawWrong = false;
    HeadlessOnKey([&](int) {
      if (ScreenHas("Enter Current Password")) sawPrompt = true;
      if (ScreenHas("WARNING : Wrong Password.")) sawWrong = true;
    });
    HeadlessPushKey(kKeySpace);
    HeadlessPushText(c.typed);
    HeadlessPushKey(c.endKey);
    if (c.status == 0) HeadlessPushKeys({kKeyF10, kKeyF10});
    if (c.status == 255) HeadlessPushKey(kKeySpace);
    EXPECT_EQ(Run(), c.status);
    EXPECT_TRUE(sawPrompt);
    EXPECT_EQ(sawWrong, c.status == 255);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

TEST_F(StartupTest, NoMemoryForTheUserScreen) {
  dir.Write("VANTIC.FIL", InstallerSettings());
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  bool sawOutOfMemory = false;
  HeadlessOnKey([&](int) { sawOutOfMemory = ScreenHas("ERROR : Out of memory"); });
  HeadlessPushKey(kKeySpace);
  EXPECT_EQ(Run(), 242);
  SetAllocationFailureHook(nullptr);
  EXPECT_TRUE(sawOutOfMemory);
  EXPECT_EQ(HeadlessKeysLeft(), 0);  // nothing else ran: no title screen
}

TEST_F(StartupTest, ShutdownCursorRow) {
  dir.Write("VANTIC.FIL", InstallerSettings());
  for (int startRow : {0, 10}) {
    HeadlessStart();
    ResetProgramData();
    BiosSetCursorPos(startRow, 7);
    HeadlessPushKeys({kKeySpace, kKeyF10, kKeyF10});
    EXPECT_EQ(Run(), 0);
    int row, col;
    BiosGetCursorPos(&row, &col);
    EXPECT_EQ(row, startRow == 0 ? 0 : startRow - 1);
    EXPECT_EQ(col, 7);
  }
}

}  // namespace

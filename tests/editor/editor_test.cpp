// The configuration editor run headless: walking the screens, the code check before leaving,
// F9, and the screens and menus it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/config_editor.h"
#include "tests/code_screen/screen_recorder.h"
#include "tests/test_temp.h"
#include "ui/keyboard.h"

namespace {

struct EditorTest : EditorScreenTest {
  void SetUp() override {
    EditorScreenTest::SetUp();
    SetCode(0, "0000100");
  }
  // Runs the editor from state over the scripted keys; every key must be used.
  void Run(int state, std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    EXPECT_EQ(ConfigEditor(state), 0);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
  std::string Breadcrumb(size_t k) const { return k < seen.size() ? seen[k][4].substr(1, 36) : ""; }
};

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST_F(EditorTest, PgDnWalksEveryScreenAndLeavesFromThePrintMenu) {
  Run(2, {kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn,
          kKeyPgDn});
  const std::vector<std::string> expected = {
      "Main:Code;",
      "Main:Prompts;",
      "Main:MorePrompts;",
      "Main:Alert;",
      "Main:Password/OTA;",
      "Main:Features;",
      "Main:MoreFeatures;",
      "Main:Program:          PROGRAM Menu",
      "Main:Program:          SAVE Menu",
      "Main:Program:          PRINT Menu",
  };
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(Trim(Breadcrumb(k)), expected[k]) << k;
}

TEST_F(EditorTest, ModelFeaturesAndSourceSetsScreens) {
  Shared.identity.PagerType = 36;
  Shared.config.EnhancedFeatures = 1;
  Shared.config.SourceSpecificCharSetsEnabled = 1;
  Run(2, {kKeyPgDn, kKeyF10, kKeyF7, kKeyEsc});
  // The model features screen has the tall frame with its title on row 1 and no key captions.
  EXPECT_EQ(seen[1][1].substr(1, 31), "Main:Tessaraline Q7 Features;  ");
  EXPECT_EQ(seen[1][2].substr(41, 26), "PgUp & PgDn to other menu.");
  EXPECT_FALSE(RowsContain({seen[1][23], seen[1][24]}, "PGM"));
  EXPECT_EQ(Trim(Breadcrumb(2)), "Main:Code;");  // F10 there goes back to the codes
  EXPECT_EQ(Trim(Breadcrumb(3)), "Main:SrcSpecificCharSets;");
  EXPECT_TRUE(SeenAt(0, "SRC"));
}

TEST_F(EditorTest, ModelFeaturesScreenTakesOnlyItsOwnKeys) {
  Shared.config.EnhancedFeatures = 1;
  // F2..F9 are not keys of that screen; Space steps a choice there.
  Run(16, {kKeyF2, kKeyF9, kKeySpace, kKeyPgUp, kKeyEsc});
  EXPECT_EQ(HeadlessBeeps(), 2);
  EXPECT_EQ(Trim(Breadcrumb(4)), "Main:Code;");
}

TEST_F(EditorTest, NoCodeEnteredRepeatsUntilF10) {
  SetCode(0, "       ");
  Run(2, {kKeyEsc, kKeyEnter, kKeyF10});
  EXPECT_TRUE(SeenAt(1, "ERROR: No code entered."));
  EXPECT_TRUE(SeenAt(2, "ERROR: No code entered."));  // Enter shows the same box again
}

TEST_F(EditorTest, NoActiveCodeAndEscOverrides) {
  SetCode(0, "0000100", "XXXX");
  Run(0, {kKeyEsc});
  EXPECT_TRUE(SeenAt(0, "ERROR: No active code selected."));
}

TEST_F(EditorTest, AKeyFromTheCheckBoxMovesToItsScreen) {
  SetCode(0, "       ");
  // F3 in the box shows the Code screen; a code typed there lets Esc leave.
  Run(0,
      {kKeyF3, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, '1', '2', '3', kKeyEsc});
  EXPECT_TRUE(SeenAt(0, "ERROR: No code entered."));
  EXPECT_EQ(Trim(Breadcrumb(1)), "Main:Code;");
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000123");
}

TEST_F(EditorTest, ValidCodeLeavesAtOnce) {
  Run(10, {});
  EXPECT_TRUE(seen.empty());
}

TEST_F(EditorTest, CheckBoxThatCannotBeShownGoesBackToTheCodes) {
  SetCode(0, "       ");
  // No memory for the message boxes once: the editor shows the Code screen instead of asking.
  static int failures;
  failures = 0;
  SetAllocationFailureHook([](long bytes) { return bytes < 4000 && failures++ < 2; });
  Run(0, {kKeyF10, kKeyF10});
  EXPECT_EQ(Trim(Breadcrumb(0)), "Main:Code;");
  EXPECT_TRUE(SeenAt(1, "ERROR: No code entered."));
}

TEST_F(EditorTest, F9WithoutF2ChangesNothing) {
  for (int state : {2, 3, 5, 8}) {
    seen.clear();
    Shared.config.InventoryControlNumber.Set("KEEP");
    Run(state, {kKeyF9, kKeyEnter, kKeyEsc});
    EXPECT_TRUE(SeenAt(1, "Warning: You are about to reset all selections to defaults."));
    EXPECT_EQ(Breadcrumb(2), Breadcrumb(0)) << state;  // back on the same screen
    EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "KEEP") << state;
    EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000100") << state;
  }
}

TEST_F(EditorTest, F9WithF2LoadsTheDefaultsAndShowsTheCodes) {
  Shared.config.InventoryControlNumber.Set("KEEP");
  Shared.config.AlertFrequency = 99;
  SetCode(0, "0000100");
  Run(5, {kKeyF9, kKeyF2, kKeyEsc});
  EXPECT_EQ(Trim(Breadcrumb(2)), "Main:Code;");
  EXPECT_NE(Shared.config.AlertFrequency, 99);
  EXPECT_STRNE(Shared.config.Code[0].c_str(), "0000100");  // the default code
}

TEST_F(EditorTest, F7OnTheCorvaneModelIsInvalid) {
  Shared.identity.PagerType = 204;
  Run(11, {kKeyF7, kKeyEsc});
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(Trim(Breadcrumb(1)), "Main:Program:          PROGRAM Menu");
}

TEST_F(EditorTest, PgDnFromThePrintMenuOnType36IsInvalid) {
  Shared.identity.PagerType = 36;
  Run(13, {kKeyPgDn, kKeyEsc});
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(seen[0][2].substr(41, 26), "PgUp to other menu.       ");
}

TEST_F(EditorTest, SequentialPrintMenuReturnsToTheCodes) {
  Shared.identity.SequentialMode = true;
  Run(13, {kKeyPgDn, kKeyEsc});
  EXPECT_EQ(Trim(Breadcrumb(1)), "Main:Code;");
}

// ---- The screens still to come ----

TEST_F(EditorTest, PendingScreensPassTheMovingKeysBack) {
  Run(3, {'x', kKeyAltV, kKeyF1, kKeyEnter, kKeyPgDn, kKeyPgUp, kKeyF6, kKeyEsc});
  EXPECT_EQ(HeadlessBeeps(), 2);  // "Invalid Key" and the missing help file
  EXPECT_TRUE(SeenAt(3, "Help File not found!!!"));
  EXPECT_EQ(Trim(Breadcrumb(4)), "Main:Prompts;");
  EXPECT_EQ(Trim(Breadcrumb(5)), "Main:MorePrompts;");
  EXPECT_EQ(Trim(Breadcrumb(6)), "Main:Prompts;");
  EXPECT_EQ(Trim(Breadcrumb(7)), "Main:Password/OTA;");
}

TEST_F(EditorTest, F2OnAScreenProgramsThePager) {
  SetCode(0, "       ");
  // The program flow refuses first ("existed"), then the editor's check before leaving.
  Run(3, {kKeyF2, kKeyEnter, kKeyF10});
  EXPECT_TRUE(SeenAt(1, "ERROR: No code existed."));
  EXPECT_TRUE(SeenAt(2, "ERROR: No code entered."));
  // In a sequential run the codes are shown after the step.
  seen.clear();
  Shared.identity.SequentialMode = true;
  Run(5, {kKeyF2, kKeyEnter, kKeyEsc, kKeyF10});
  EXPECT_TRUE(SeenAt(1, "ERROR: No code existed."));
  EXPECT_EQ(Trim(Breadcrumb(2)), "Main:Code;");
}

TEST_F(EditorTest, PendingScreenCaptions) {
  const struct {
    int state;
    uint16_t type;
    int row, col;
    const char* caption;
    bool shown;
  } cases[] = {
      {3, 33, 23, 25, "MORE", true},      {3, 35, 23, 25, "MORE", false},
      {3, 33, 23, 17, "CODE", true},      {4, 33, 23, 24, "PROMPT", true},
      {5, 33, 23, 33, "ALERT", false},    {6, 33, 23, 40, "PASSWD", false},
      {8, 33, 23, 59, "MORE", true},      {8, 32, 23, 59, "MORE", false},
      {8, 33, 23, 67, "SET TO", true},    {14, 33, 23, 57, "FEATURES", true},
      {17, 36, 23, 56, "FEATURES", true}, {16, 33, 23, 66, "SET TO", false},
  };
  for (const auto& c : cases) {
    seen.clear();
    Shared.identity.PagerType = c.type;
    Run(c.state, {kKeyEsc});
    const std::string text = c.caption;
    EXPECT_EQ(seen[0][c.row].substr(c.col, text.size()) == text, c.shown)
        << c.state << " " << c.type << " " << c.caption;
  }
}

// ---- The action menus ----

TEST_F(EditorTest, MenuLayouts) {
  const struct {
    int state;
    const char* action;
    const char* caption;
    int row, col;
  } cases[] = {
      {11, "F4   - PROGRAM pager ( Pager must be ON & inserted in interface box )", "PROGRAM", 23,
       24},
      {12, "F4   - SAVE this pager configuration to disk", "TO DISK", 24, 23},
      {13, "F4   - PRINT pager configuration", "CONFIG", 24, 24},
  };
  for (const auto& c : cases) {
    seen.clear();
    Run(c.state, {kKeyEsc});
    const auto& screen = seen[0];
    EXPECT_EQ(screen[11].substr(10, strlen(c.action)), c.action);
    EXPECT_EQ(screen[c.row].substr(c.col, strlen(c.caption)), c.caption);
    EXPECT_EQ(screen[14].substr(10, 30), "F7   - Return to previous menu");
    EXPECT_EQ(screen[17].substr(10, 24), "F10  - EXIT to Main Menu");
    EXPECT_EQ(screen[1].substr(41, 20), "Select key F1 - F10.");
    EXPECT_EQ(screen[2].substr(41, 26), "PgUp & PgDn to other menu.");
    EXPECT_EQ(screen[23].substr(48, 8), "PREVIOUS");
    EXPECT_EQ(screen[24].substr(72, 7), "TO MAIN");
  }
}

TEST_F(EditorTest, PrintPrintsTheConfigurationAndStaysInTheMenu) {
  const std::string dir = MakeTestDirectory("vantic-editor-print");
  const std::string printer = dir + "/printer.out";
  setenv("VANTIC_PRN1", printer.c_str(), 1);
  Settings.printerPort.Set("PRN1:");
  // The keys only the menu asks for: printing looks at waiting keys for Esc.
  HeadlessPushKeysWhenAsked({kKeyF4, kKeyEsc});
  EXPECT_EQ(ConfigEditor(kStatePrintMenu), 0);
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
  unsetenv("VANTIC_PRN1");
  struct stat st;
  EXPECT_EQ(stat(printer.c_str(), &st), 0);
  EXPECT_GT(st.st_size, 0);
  EXPECT_EQ(Trim(Breadcrumb(1)), "Main:Program:          PRINT Menu");
  std::remove(printer.c_str());
  rmdir(dir.c_str());
}

TEST_F(EditorTest, MenuHelpAndInvalidKeys) {
  Run(11, {kKeyF1, kKeyEnter, kKeyF2, kKeyF3, kKeyEsc});
  EXPECT_TRUE(SeenAt(1, "Help File not found!!!"));
  // F2 and F3 are not keys of a menu.
  EXPECT_EQ(Trim(Breadcrumb(3)), "Main:Program:          PROGRAM Menu");
  EXPECT_EQ(Trim(Breadcrumb(4)), "Main:Program:          PROGRAM Menu");
}

}  // namespace

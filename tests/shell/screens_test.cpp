// The critical-error box, the title screen, the Main menu's drawing and the user's screen given
// back at shutdown.
#include <gtest/gtest.h>

#include <cstring>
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

// Each test starts from the same state: no settings taken from the environment, fresh program
// data, colour mode 3 with the default colours, and no hooks. TearDown clears the hooks again
// because the tests' lambdas capture their own locals by reference, and a hook left in place would
// write to dead variables when a later test reads a key.
struct ShellScreenTest : ::testing::Test {
  void SetUp() override {
    unsetenv("VANTIC_DOS_VERSION");
    unsetenv("VANTIC_MEMORY_KB");
    ResetProgramData();
    HeadlessStart();
    Shared.videoMode = 3;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    SetAllocationFailureHook(nullptr);
  }
  // Every plain role in a colour of its own, so that an attribute tells which role drew it:
  // normal 12h, title 13h, breadcrumb 14h, hint 15h, frame 16h.
  void UseDistinctColors() {
    // An attribute is background * 16 + foreground, so heading 3 on background 1 reads 1 * 16 + 3
    // = 13h. The six values must stay different from one another, or two roles could no longer be
    // told apart. Call this before drawing, since the cells keep the attribute they were drawn
    // with.
    Shared.colors.background = 1;
    Shared.colors.text = 2;
    Shared.colors.heading = 3;
    Shared.colors.status = 4;
    Shared.colors.help = 5;
    Shared.colors.outline = 6;
  }
  // Characters only, row after row. Two equal results say nothing about colours, so a test that
  // cares about them has to compare HeadlessAttr as well.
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

// The text's own length decides how many cells are read back, so whatever follows it on the row
// goes unnoticed. The attribute is checked at the first cell only.
void ExpectPlaced(const Placed* items, size_t count, uint8_t attr) {
  for (size_t i = 0; i < count; ++i) {
    const Placed& p = items[i];
    const int n = static_cast<int>(std::string(p.text).size());
    EXPECT_EQ(HeadlessText(p.row, p.col, n), p.text) << p.row << "," << p.col;
    EXPECT_EQ(HeadlessAttr(p.row, p.col), attr) << p.text;
  }
}

TEST_F(ShellScreenTest, CriticalErrorDiskErrorsAndAnswers) {
  // The low byte of errorCode picks the message and the low byte of ax the drive, with 0 for A:
  // and 2 for C:. The answers are 0 to ignore, 1 to retry and 3 to give the call up; Esc counts as
  // A, and letters work in either case. In the last row 0x0109 leaves 9 once the high byte is
  // dropped, which is the printer message.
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
    // The frame gives the box something other than blanks to cover, so that the comparison after
    // the call shows whether the covered cells were put back.
    DrawMainFrame();
    const std::string before = Screen();
    std::string line, choices;
    uint8_t corner = 0, frameAttr = 0;
    // The box exists only while the handler waits for its key and is gone when the call returns.
    // The key hook is the one moment to look at it, so it copies the cells out and the checks
    // follow after the call.
    HeadlessOnKey([&](int) {
      line = HeadlessText(12, 22, static_cast<int>(std::string(c.line).size()));
      choices = HeadlessText(14, 29, 24);
      corner = static_cast<uint8_t>(HeadlessChar(10, 20));
      frameAttr = HeadlessAttr(15, 60);
    });
    // The key must be queued before the call, because the handler reads it before it returns.
    HeadlessPushKey(c.key);
    EXPECT_EQ(CriticalErrorHandler(c.errorCode, c.ax), c.answer);
    HeadlessOnKey(nullptr);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(choices, "A)bort, R)etry, I)gnore ");
    EXPECT_EQ(corner, 0xC9);
    EXPECT_EQ(frameAttr, 0x6F);  // the alarm box: popup 6, warning 15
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
  // Bit 15 of ax marks a device instead of a disk. Code 9 with that bit clear gives the printer
  // message and a choice of answers; with it set the code no longer picks the text, and even 'i'
  // yields 3.
  EXPECT_EQ(CriticalErrorHandler(9, 0x8000), 3);
  EXPECT_EQ(first, "External Device Error");
  EXPECT_EQ(second, "Press any key to exit");
}

TEST_F(ShellScreenTest, CriticalErrorWithoutMemoryIgnores) {
  // Only a request of exactly the size needed to save the screen under the box fails; allocations
  // of other sizes go through. The handler then cannot draw its box, shows the memory message
  // instead and answers 0, which is ignore.
  SetAllocationFailureHook([](long bytes) { return bytes == RegionBytes(10, 20, 15, 60); });
  std::string shown;
  HeadlessOnKey([&](int) { shown = Screen(); });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(CriticalErrorHandler(2, 0), 0);
  EXPECT_NE(shown.find("ERROR : Out of memory"), std::string::npos);
  EXPECT_EQ(shown.find("Drive Not Ready"), std::string::npos);
}

TEST_F(ShellScreenTest, TitleScreenLayout) {
  UseDistinctColors();
  HeadlessPushKey('x');
  ShowTitleScreen();
  // One key was queued and none is left, so the title screen took it. The layout is read after the
  // return, which works because ShowTitleScreen leaves its picture on the display.
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Placed kTitle[] = {
      {6, 33, "TELVORAN INC."}, {13, 26, "Pager Programming Software"},
      {14, 38, "for"},          {15, 30, "TessaralineTM Q7"},
      {18, 15, "VERSION"},      {18, 23, "R02.00.00"},
      {18, 53, "27 JUN 1997"},  {21, 27, "Press Any Key To Continue"},
  };
  ExpectPlaced(kTitle, std::size(kTitle), 0x13);  // title
  // Only the presence of some text from column 13 on is checked here, not its wording.
  EXPECT_NE(HeadlessRow(23).substr(13).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(static_cast<uint8_t>(HeadlessChar(0, 0)), ' ');  // no frame
  EXPECT_EQ(HeadlessAttr(0, 0), 0x12);                       // normal
}

// The whole Main menu screen, cell by cell, as the frame and the menu lay it out. Frame glyphs
// are written with stand-ins: [ ] the top corners, < > the bottom corners (where the single line
// of row 21 meets the uprights), { } the joints at the ends of row 5, * and ^ the joints of the
// middle upright, = the double line, | the upright, _ the single line. Every role has its own
// colour here, so each cell's attribute tells its role: f frame, t title, b breadcrumb, h hint,
// . normal.
TEST_F(ShellScreenTest, MainMenuScreenCellByCell) {
  UseDistinctColors();
  // cellsOf returns 80 characters for a row, so each string here must be exactly 80 long, trailing
  // blanks included. When a menu text moves or changes length, pad its row again and change the
  // same cells in kRoles.
  const char* const kCells[25] = {
      "[======================================*=======================================]",
      "|TELVORAN Pager Programming Software   | Select key F1 - F10                   |",
      "|Tessaraline Q7                        |                                       |",
      "|                                      |                                       |",
      "|Main;                                 |                                       |",
      "{======================================^=======================================}",
      "|                                                                              |",
      "|                                                                              |",
      "|         F1   - HELP                                                          |",
      "|         F2   - SERVICE                                                       |",
      "|         F3   - READ a pager (Pager must be ON and inserted in interface box) |",
      "|         F4                                                                   |",
      "|         F5   - PROGRAM a single pager                                        |",
      "|         F6   - PROGRAM sequential pagers                                     |",
      "|         F7   - READ Corvane pager                                            |",
      "|         F8   - RETRIEVE a stored pager configuration from disk               |",
      "|         F9   - SETUP computer configuration                                  |",
      "|         F10  - EXIT pager programming software, return to DOS                |",
      "|                                                                              |",
      "|                                                                              |",
      "|                                                                              |",
      "<______________________________________________________________________________>",
      "  F1      F2      F3      F4      F5      F6       F7       F8     F9      F10  ",
      " HELP  SERVICE   READ          PROGRAM  PROGRAM   READ   RETRIEVE  SETUP   EXIT ",
      "               A PAGER         SINGLE SEQUENTIAL CORVANE FROM DISK        TO DOS",
  };
  // Blanks inside a drawn text carry that text's role, while blanks between texts are normal.
  // "FROM DISK" in the last row is therefore nine t in a row, but the gaps between the key labels
  // are dots.
  const char* const kRoles[25] = {
      "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
      "fttttttttttttttttttttttttttttttttttt...f.hhhhhhhhhhhhhhhhhhh...................f",
      "fttttttttttttttttttttttttt.............f.......................................f",
      "f......................................f.......................................f",
      "fbbbbb.................................f.......................................f",
      "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "f..............................................................................f",
      "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
      "..tt......tt......tt......tt......tt......tt.......tt.......tt.....tt......ttt..",
      ".tttt..ttttttt...tttt..........ttttttt..ttttttt...tttt...tttttttt..ttttt...tttt.",
      "...............ttttttt.........tttttt.tttttttttt.ttttttt.ttttttttt........tttttt",
  };
  // The screen read back in the same notation, one row at a time, so that a failure shows the
  // row as drawn next to the row expected. A stand-in drawn as itself reads back as "?".
  const struct {
    char standIn;
    uint8_t glyph;
  } kGlyphs[] = {{'[', 0xC9}, {']', 0xBB}, {'<', 0xD3}, {'>', 0xBD}, {'{', 0xCC}, {'}', 0xB9},
                 {'*', 0xCB}, {'^', 0xCA}, {'=', 0xCD}, {'|', 0xBA}, {'_', 0xC4}};
  const struct {
    char role;
    uint8_t attr;
  } kAttrs[] = {
      {'.', 0x12},  // background 1, text 2
      {'t', 0x13},  // heading 3
      {'b', 0x14},  // status 4
      {'h', 0x15},  // help 5
      {'f', 0x16},  // outline 6
  };
  auto cellsOf = [&](int row) {
    std::string text;
    for (int col = 0; col < 80; ++col) {
      const char c = HeadlessChar(row, col);
      char shown = std::strchr("[]<>{}*^=|_", c) != nullptr ? '?' : c;
      for (const auto& g : kGlyphs) {
        if (static_cast<uint8_t>(c) == g.glyph) shown = g.standIn;
      }
      text += shown;
    }
    return text;
  };
  auto rolesOf = [&](int row) {
    std::string roles;
    for (int col = 0; col < 80; ++col) {
      // An attribute outside kAttrs stays "?", which no expected row contains, so a cell drawn in
      // an unexpected colour fails the comparison.
      char shown = '?';
      for (const auto& a : kAttrs) {
        if (HeadlessAttr(row, col) == a.attr) shown = a.role;
      }
      roles += shown;
    }
    return roles;
  };
  DrawMainMenu();
  for (int row = 0; row < 25; ++row) {
    // Characters and roles are compared apart, so a failure tells a misplaced text from a wrong
    // colour.
    EXPECT_EQ(cellsOf(row), kCells[row]) << "row " << row;
    EXPECT_EQ(rolesOf(row), kRoles[row]) << "row " << row;
  }
}

TEST_F(ShellScreenTest, ShutdownGivesTheUserScreenBack) {
  WorkDir dir;
  dir.Write("VANTIC.FIL", InstallerSettings());
  PutText(0, 0, "C:\\> dir", 0x07);
  // A second text in the bottom row, in another attribute, shows that the restore reaches the end
  // of the screen and brings back colours too. Screen() cannot see colours, hence the separate
  // sample of the attribute.
  PutText(24, 60, "user's last row", 0x1F);
  const std::string before = Screen();
  const uint8_t attr = HeadlessAttr(24, 60);
  bool blankedUnderTitle = false;
  HeadlessOnKey([&](int) {
    // The flag latches at the first key read that finds the user's text gone from row 0. Without
    // it, a program that never touched the screen would pass the comparison at the end.
    if (!blankedUnderTitle) blankedUnderTitle = HeadlessRow(0).find("dir") == std::string::npos;
  });
  // VanticMain runs from the title screen to the exit in a single call, so its keys have to be
  // queued up front.
  HeadlessPushKeys({kKeySpace, kKeyF10, kKeyF10});
  EXPECT_EQ(VanticMain(), 0);
  EXPECT_TRUE(blankedUnderTitle);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(HeadlessAttr(24, 60), attr);
  EXPECT_TRUE(HeadlessCursorVisible());
}

}  // namespace

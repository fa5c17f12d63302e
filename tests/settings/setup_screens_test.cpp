// The setup screens, run headless with scripted keys over a settings file in a fresh working
// directory (drive C).
#include "settings/setup_screens.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/headless.h"
#include "settings/program_settings.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/program_data.h"
#include "tests/shell/work_dir.h"
#include "tests/ui/password_vectors.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The installer's settings file (archive C:\VANTIC\ARCHIVE, COM1:, 4800, None, 8, 1, PRN1:),
// whose archive directory exists, loaded; a colour display with two serial ports.
struct SetupScreens : ::testing::Test {
  WorkDir dir;
  std::string original;
  // The screen rows each time the program read a key, and the key.
  std::vector<std::vector<std::string>> seen;
  std::vector<int> keys;

  void SetUp() override {
    ResetProgramData();
    HeadlessStart(3);
    Ui.videoMode = 3;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
    fs::create_directories(dir.path / "VANTIC" / "ARCHIVE");
    original = InstallerSettings(kScrambledBlank);
    dir.Write("VANTIC.FIL", original);
    ASSERT_EQ(LoadSettings(), 0);
    Ui.serialPortCount = 2;
    Record();
  }
  // Records the screen at every key read; extra (may be empty) runs after it with the index of
  // the key.
  void Record(std::function<void(size_t)> extra = nullptr) {
    HeadlessOnKey([this, extra](int key) {
      std::vector<std::string> rows;
      for (int r = 0; r < 25; ++r) rows.push_back(HeadlessRow(r));
      seen.push_back(rows);
      keys.push_back(key);
      if (extra) extra(seen.size() - 1);
    });
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    SetAllocationFailureHook(nullptr);
  }

  void StartMonochrome() {
    HeadlessStart(kMonochromeMode);
    Ui.videoMode = kMonochromeMode;
    SetDefaultColors();
    Record();
  }

  // The text at (row, col) when key number k was read.
  std::string SeenText(size_t k, int row, int col, int length) const {
    return k < seen.size() ? seen[k][row].substr(col, length) : std::string();
  }
  bool SeenAnywhere(size_t k, const std::string& text) const {
    if (k >= seen.size()) return false;
    for (const std::string& row : seen[k]) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool EverSeen(const std::string& text) const {
    for (size_t k = 0; k < seen.size(); ++k) {
      if (SeenAnywhere(k, text)) return true;
    }
    return false;
  }
};

// ---- The Setup menu ----

TEST_F(SetupScreens, MenuShowsItsKeysAndOpensEachScreen) {
  HeadlessPushKeys({kKeyF4, kKeyF3, kKeyEsc});
  const int beeps = HeadlessBeeps();
  SetupMenu();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(SeenText(0, 4, 1, 11), "Main:Setup;");
  EXPECT_EQ(SeenText(0, 10, 10, 26), "F3   - Communication Setup");
  EXPECT_EQ(SeenText(0, 14, 10, 26), "F7   - Color Configuration");
  EXPECT_EQ(SeenText(0, 17, 10, 11), "F10  - EXIT");
  EXPECT_EQ(SeenText(0, 23, 17, 4), "COMM");
  EXPECT_EQ(SeenText(0, 23, 49, 5), "COLOR");
  EXPECT_EQ(SeenText(0, 1, 41, 19), "Select key F1 - F10");
  EXPECT_GT(HeadlessBeeps(), beeps);  // F4 is not a key of the menu
  EXPECT_EQ(SeenText(2, 4, 1, 16), "Main:Setup:Comm;");

  // F7 opens the colour screen; leaving it ends the menu too.
  seen.clear();
  HeadlessPushKeys({kKeyF7, kKeyEsc});
  SetupMenu();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_EQ(SeenText(1, 4, 1, 17), "Main:Setup:Color;");
}

TEST_F(SetupScreens, MonochromeF9OpensTheCommunicationSetup) {
  StartMonochrome();
  // Main menu: F9, the communication setup at once, Esc back to the menu, then leave.
  HeadlessPushKeys({kKeyF9, kKeyEsc, kKeyEsc, kKeyF10});
  RunMainMenu();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(SeenText(1, 4, 1, 16), "Main:Setup:Comm;");
  EXPECT_FALSE(SeenAnywhere(1, "F7   - Color Configuration"));
  EXPECT_EQ(SeenText(2, 4, 1, 5), "Main;");  // back in the Main menu
}

// ---- The communication setup ----

TEST_F(SetupScreens, CommScreenLayoutWithMaskedPassword) {
  Settings.softwarePassword.Set("AB CD     ");
  HeadlessPushKeys({kKeyEsc});
  EXPECT_EQ(CommSetupScreen(), kKeyEsc);
  ASSERT_EQ(seen.size(), 1u);
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {4, 1, "Main:Setup:Comm;"},
      {23, 59, "SAVE"},
      {24, 57, "DEFAULTS"},
      {6, 2, "Arch Path"},
      {7, 2, "SW Password"},
      {9, 2, "Com Port"},
      {10, 3, "Bit Rate"},
      {11, 3, "Parity"},
      {12, 3, "Data Bits"},
      {13, 3, "Stop Bits"},
      {14, 2, "Printer Port"},
      {7, 18, ".. ..     "},
      {9, 18, "COM1:"},
      {10, 18, "4800 "},
      {11, 18, "None"},
      {12, 18, "8"},
      {13, 18, "1"},
      {14, 18, "PRN1:"},
      {6, 18, "C:\\VANTIC\\ARCHIVE"},
      {1, 41, "Enter Drive and Path ( ex: C: ) "},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SeenText(0, c.row, c.col, static_cast<int>(strlen(c.text))), c.text);
  }
  EXPECT_FALSE(SeenAnywhere(0, "AB CD"));
}

TEST_F(SetupScreens, CommScreenPutsBackTheScreenUnderneath) {
  PutText(12, 30, "underneath", AttrAlert());
  HeadlessPushKeys({kKeyF10});
  EXPECT_EQ(CommSetupScreen(), kKeyF10);
  EXPECT_EQ(HeadlessText(12, 30, 10), "underneath");
  EXPECT_EQ(HeadlessAttr(12, 30), AttrAlert());
}

TEST_F(SetupScreens, CommScreenWithoutMemoryShowsOutOfMemory) {
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  HeadlessPushKeys({kKeyEnter});
  EXPECT_EQ(CommSetupScreen(), -14);
  EXPECT_TRUE(EverSeen("ERROR : Out of memory"));
}

// Space on a port field walks its whole list and wraps to the first port again.
TEST_F(SetupScreens, PortListsFollowTheSerialPorts) {
  struct Case {
    int ports;
    std::vector<std::string> com, printer;
  } cases[] = {
      {2, {"COM1:", "COM2:"}, {"PRN1:", "PRN2:", "COM1:", "COM2:"}},
      {1, {"COM1:"}, {"PRN1:", "PRN2:", "COM1:"}},
      {4,
       {"COM1:", "COM2:", "COM3:", "COM4:"},
       {"PRN1:", "PRN2:", "COM1:", "COM2:", "COM3:", "COM4:"}},
      // No port reported: every name is offered.
      {0,
       {"COM1:", "COM2:", "COM3:", "COM4:"},
       {"PRN1:", "PRN2:", "COM1:", "COM2:", "COM3:", "COM4:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ports);
    Ui.serialPortCount = c.ports;
    seen.clear();
    HeadlessPushKeys({kKeyDown, kKeyDown});  // to Com Port
    for (size_t i = 0; i < c.com.size(); ++i) HeadlessPushKey(kKeySpace);
    HeadlessPushKey(kKeyEnd);  // Printer Port
    for (size_t i = 0; i < c.printer.size(); ++i) HeadlessPushKey(kKeySpace);
    HeadlessPushKey(kKeyEsc);
    CommSetupScreen();
    ASSERT_EQ(HeadlessKeysLeft(), 0);
    size_t k = 2;
    std::vector<std::string> com, printer;
    for (size_t i = 0; i <= c.com.size(); ++i) com.push_back(SeenText(k++, 9, 18, 5));
    for (size_t i = 0; i <= c.printer.size(); ++i) printer.push_back(SeenText(k++, 14, 18, 5));
    std::vector<std::string> wantCom = c.com, wantPrinter = c.printer;
    wantCom.push_back(c.com[0]);
    wantPrinter.push_back(c.printer[0]);
    EXPECT_EQ(com, wantCom);
    EXPECT_EQ(printer, wantPrinter);
    EXPECT_STREQ(Settings.comPort.s, "COM1:");
    EXPECT_STREQ(Settings.printerPort.s, "PRN1:");
  }
}

TEST_F(SetupScreens, BitRateWrapsBothWays) {
  struct Case {
    const char* from;
    int key;
    const char* to;
  } cases[] = {
      {"1200 ", kKeySpace, "19200"},
      {"19200", kKeyAltB, "1200 "},
      {"9600 ", kKeySpace, "4800 "},
      {"4800 ", kKeyAltB, "9600 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Settings.bitRate.Set(c.from);
    HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, c.key, kKeyEsc});
    CommSetupScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_STREQ(Settings.bitRate.s, c.to);
  }
}

TEST_F(SetupScreens, FieldMovesWrapAtBothEnds) {
  // Up from the archive path is the printer port; Down from there the archive path again;
  // Home and End; Tab and Shift-Tab.
  HeadlessPushKeys({kKeyUp, kKeyDown, kKeyEnd, kKeyHome, kKeyTab, kKeyShiftTab, kKeyEsc});
  CommSetupScreen();
  ASSERT_EQ(seen.size(), 7u);
  const char* hints[] = {"Enter Drive and Path", "Use SPACE BAR to select.",
                         "Enter Drive and Path", "Use SPACE BAR to select.",
                         "Enter Drive and Path", "Enter characters.",
                         "Enter Drive and Path"};
  for (size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Trimmed(SeenText(k, 1, 41, 38)).rfind(hints[k], 0), 0u);
  }
}

TEST_F(SetupScreens, ArchivePathIsUpperCasedWithoutBlanks) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists);
    fs::remove_all(dir.path / "ARCFILES");
    if (exists) fs::create_directory(dir.path / "ARCFILES");
    Settings.archivePath.Set("");
    seen.clear();
    HeadlessPushText("c:\\ arc files");
    HeadlessPushKeys({kKeyEnter, kKeyEnter, kKeyEsc});  // Enter also closes a message
    CommSetupScreen();
    EXPECT_STREQ(Settings.archivePath.s, "C:\\ARCFILES");
    EXPECT_EQ(EverSeen("ERROR: Invalid archive path."), !exists);
    // The path shown is the one stored.
    const size_t afterEdit = 14;
    EXPECT_EQ(SeenText(afterEdit, 6, 18, 13), "C:\\ARCFILES  ");
  }
}

TEST_F(SetupScreens, PasswordIsTypedMaskedAndStoredPadded) {
  Settings.softwarePassword.Set("SECRET    ");
  HeadlessPushKey(kKeyDown);
  HeadlessPushText("ab 1");
  HeadlessPushKeys({kKeyDel, kKeyDel, kKeyDown, kKeyEsc});
  CommSetupScreen();
  EXPECT_STREQ(Settings.softwarePassword.s, "AB 1      ");
  // The stored value shows a dot for each character but the blank; while typing, every typed
  // key shows as a dot, the blank too.
  EXPECT_EQ(SeenText(1, 7, 18, 10), "......    ");
  EXPECT_EQ(SeenText(5, 7, 18, 10), "......    ");  // "AB 1" typed over "SECR", "ET" left
  EXPECT_EQ(SeenText(8, 7, 18, 10), ".. .      ");
  for (const char* clear : {"SECRET", "AB 1", "ab 1"}) EXPECT_FALSE(EverSeen(clear)) << clear;
}

// ---- Saving ----

TEST_F(SetupScreens, EditedSettingsSavedThroughTheDialogLoadBack) {
  fs::create_directory(dir.path / "ARCFILES");
  Settings.archivePath.Set("");
  HeadlessPushText("c:\\arcfiles");
  HeadlessPushKey(kKeyDown);
  HeadlessPushText("pw 7");
  HeadlessPushKeys({kKeyDown, kKeySpace, kKeyDown,    // COM2:
                    kKeySpace, kKeySpace, kKeyDown,   // 4800 -> 2400 -> 1200
                    kKeySpace, kKeySpace, kKeyDown,   // None -> Even -> Odd
                    kKeyAltB, kKeyDown,               // 8 -> 7
                    kKeySpace, kKeyDown,              // 1 -> 2
                    kKeySpace, kKeySpace, kKeySpace,  // PRN1 -> PRN2 -> COM1 -> COM2
                    kKeyF8, kKeyF8, kKeyEsc});
  EXPECT_EQ(CommSetupScreen(), kKeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_TRUE(EverSeen("SAVE Will Replace Current Configuration"));
  EXPECT_TRUE(EverSeen("Press F8 to SAVE, any other key to abort"));

  const std::vector<std::string> lines = FileLines(dir.Read("VANTIC.FIL"));
  const std::vector<std::string> before = FileLines(original);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "C:\\ARCFILES");
  EXPECT_EQ(lines[1], kScrambledPw7);
  EXPECT_EQ(lines[2], "COM2:");
  EXPECT_EQ(lines[3], "1200");
  EXPECT_EQ(lines[4], "Odd");
  EXPECT_EQ(lines[5], "7");
  EXPECT_EQ(lines[6], "2");
  EXPECT_EQ(lines[22], "COM2:");
  // The lines the screen does not show are written back as they were.
  for (int i = 7; i < 22; ++i) EXPECT_EQ(lines[i], before[i]) << "line " << i + 1;
  EXPECT_EQ(lines[23], before[23]);
  EXPECT_EQ(lines[24], kScrambledMarigold);

  ResetProgramData();
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_EQ(Trimmed(Settings.archivePath.s), "C:\\ARCFILES");
  EXPECT_STREQ(Settings.softwarePassword.s, "PW 7      ");
  EXPECT_STREQ(Settings.comPort.s, "COM2:");
  EXPECT_STREQ(Settings.bitRate.s, "1200 ");
  EXPECT_STREQ(Settings.parity.s, "Odd ");
  EXPECT_STREQ(Settings.dataBits.s, "7");
  EXPECT_STREQ(Settings.stopBits.s, "2");
  EXPECT_STREQ(Settings.printerPort.s, "COM2:");
}

TEST_F(SetupScreens, SaveIsRefusedWhileTheArchiveDirectoryIsMissing) {
  Settings.archivePath.Set("C:\\NOWHERE");
  // F8 on a choice field: -51, the field stays; the file is untouched.
  // (Enter on the path shows -51 first, closed by the second Enter.)
  HeadlessPushKeys({kKeyEnter, kKeyEnter, kKeyDown, kKeySpace, kKeyF8, kKeyEnter, kKeyEsc});
  CommSetupScreen();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_FALSE(EverSeen("SAVE Will Replace"));
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_TRUE(SeenAnywhere(5, "ERROR: Invalid archive path."));
  EXPECT_EQ(Trimmed(SeenText(6, 1, 41, 38)), "Use SPACE BAR to select.");
  EXPECT_EQ(SeenText(6, 9, 18, 5), "COM2:");
  EXPECT_EQ(dir.Read("VANTIC.FIL"), original);
}

TEST_F(SetupScreens, F8OnTheEditedArchivePathAsksOnce) {
  // A path typed and ended with F8: the directory is tested once, by F8.
  Settings.archivePath.Set("");
  HeadlessPushText("c:\\nowhere");
  HeadlessPushKeys({kKeyF8, kKeyEnter, kKeyEsc, kKeyEnter});
  CommSetupScreen();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  int boxes = 0;
  for (size_t k = 0; k < seen.size(); ++k) boxes += SeenAnywhere(k, "Invalid archive path") ? 1 : 0;
  EXPECT_EQ(boxes, 2);  // after F8, and after Esc leaves the edited path
}

TEST_F(SetupScreens, DialogKeysAndWriteFailure) {
  // Any key but F8 saves nothing.
  Settings.bitRate.Set("9600 ");
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(SaveSettingsDialog(), -17);
  EXPECT_EQ(dir.Read("VANTIC.FIL"), original);

  // A file that cannot be written (a full disk): -13 is shown and the edited values stay in
  // memory.
  DosSetStepHook([](const char* step, const std::string&) {
    return std::string(step) == "create" ? ENOSPC : 0;
  });
  seen.clear();
  HeadlessPushKeys({kKeyF8, kKeyEnter});
  EXPECT_EQ(SaveSettingsDialog(), -13);
  DosSetStepHook(nullptr);
  EXPECT_TRUE(SeenAnywhere(1, "ERROR : File not found/open error"));
  EXPECT_EQ(dir.Read("VANTIC.FIL"), original);
  EXPECT_EQ(Trimmed(Settings.bitRate.s), "9600");

  HeadlessPushKey(kKeyF8);
  EXPECT_EQ(SaveSettingsDialog(), 0);
  EXPECT_EQ(FileLines(dir.Read("VANTIC.FIL"))[3], "9600");
}

// ---- The colour configuration ----

// Colours all different from each other, so that each role shows which colour paints it.
void DistinctColors() {
  ColorScheme& c = Ui.colors;
  c.text = 2;
  c.status = 3;
  c.heading = 4;
  c.help = 5;
  c.highlight = 6;
  c.warning = 12;
  c.outline = 13;
  c.background = 0;
  c.popup = 7;
}

TEST_F(SetupScreens, ColorLabelsAndNamesInTheirRoles) {
  DistinctColors();
  std::vector<uint8_t> nameAttrs;  // rows 9..17 at column 40 on the Status field
  Record([&](size_t k) {
    for (int row = 9; row <= 17 && k == 1; ++row) nameAttrs.push_back(HeadlessAttr(row, 40));
  });
  HeadlessPushKeys({kKeyDown, kKeyEsc});
  EXPECT_EQ(ColorSetupScreen(), kKeyEsc);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(SeenText(0, 4, 1, 17), "Main:Setup:Color;");
  EXPECT_EQ(SeenText(0, 23, 32, 6), "SET TO");
  EXPECT_EQ(SeenText(0, 24, 31, 8), "DEFAULTS");
  EXPECT_EQ(SeenText(0, 23, 59, 4), "SAVE");
  EXPECT_EQ(SeenText(0, 24, 56, 10), "SELECTIONS");
  EXPECT_EQ(SeenText(0, 1, 41, 23), "Use ARROW keys to move,");
  EXPECT_EQ(SeenText(0, 2, 41, 24), "    SPACE BAR to select.");

  // The screen as it stands on the Status field (row 10), the Text field finished.
  const struct {
    const char* label;
    uint8_t labelAttr;
    const char* name;
    uint8_t nameAttr;
  } rows[] = {
      {"Text", 0x02, "Green       ", 0x02},
      {"Status", 0x03, "Cyan        ", 0x76},  // being chosen: the editing role
      {"Heading", 0x04, "Red         ", 0x04},
      {"Help", 0x05, "Magenta     ", 0x05},
      {"Highlight", 0x06, "Brown       ", 0x06},
      {"Warning Message", 0x0C, "Lite Red    ", 0x0C},
      {"Screen Outline", 0x0D, "Lite Magenta", 0x0D},
      {"Background", 0x02, "Black       ", 0x02},
      {"Popup Background", 0x06, "Lite Gray   ", 0x06},
  };
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(rows[k].label);
    const int row = 9 + k;
    EXPECT_EQ(HeadlessText(row, 17, static_cast<int>(strlen(rows[k].label))), rows[k].label);
    EXPECT_EQ(HeadlessAttr(row, 17), rows[k].labelAttr);
    EXPECT_EQ(SeenText(1, row, 40, 12), rows[k].name);
    ASSERT_EQ(nameAttrs.size(), 9u);
    EXPECT_EQ(nameAttrs[k], rows[k].nameAttr);
  }
  EXPECT_EQ(HeadlessAttr(0, 0), 0x0D);   // the frame in the outline colour
  EXPECT_EQ(HeadlessAttr(1, 1), 0x04);   // the title in the heading colour
  EXPECT_EQ(HeadlessAttr(4, 1), 0x03);   // the breadcrumb in the status colour
  EXPECT_EQ(HeadlessAttr(1, 41), 0x05);  // the hint in the help colour
}

TEST_F(SetupScreens, ChosenColourShowsAtOnceAndIsSaved) {
  std::vector<uint8_t> textAttr;
  HeadlessOnKey([&](int) { textAttr.push_back(HeadlessAttr(9, 17)); });
  // Text: Lite Green -> Lite Cyan; then F8, F8 writes the colour line.
  HeadlessPushKeys({kKeySpace, kKeyDown, kKeyF8, kKeyF8, kKeyEsc});
  ColorSetupScreen();
  EXPECT_EQ(Ui.colors.text, 11);
  ASSERT_GE(textAttr.size(), 2u);
  EXPECT_EQ(textAttr[0], 0x1A);
  EXPECT_EQ(textAttr[1], 0x1B);  // redrawn in the new colour before the next key
  EXPECT_EQ(HeadlessText(9, 40, 12), "Lite Cyan   ");
  EXPECT_EQ(FileLines(dir.Read("VANTIC.FIL"))[23], "0B0A0A0A0F0F0A0106");
}

TEST_F(SetupScreens, BackgroundColoursOfferOnlyTheFirstEight) {
  // Up from Text is Popup Background: Brown -> Lite Gray -> Black; Background: Blue, Alt-B
  // Black, Alt-B Lite Gray.
  HeadlessPushKeys({kKeyUp, kKeySpace, kKeySpace, kKeyUp, kKeyAltB, kKeyAltB, kKeyEsc});
  ColorSetupScreen();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_EQ(Ui.colors.popup, 0);
  EXPECT_EQ(Ui.colors.background, 7);
  // A foreground colour wraps through all sixteen: Text White -> Black.
  Ui.colors.text = 15;
  HeadlessPushKeys({kKeySpace, kKeyEsc});
  ColorSetupScreen();
  EXPECT_EQ(Ui.colors.text, 0);
}

TEST_F(SetupScreens, F5RestoresTheDefaultColoursAtOnce) {
  DistinctColors();
  Ui.colors.background = 4;
  bool defaultsShown = false;
  Record([&](size_t k) {
    if (k == 2) {
      // The key after F5: the whole screen in the default colours (text 10 on blue 1).
      defaultsShown = HeadlessAttr(9, 17) == 0x1A && HeadlessAttr(0, 0) == 0x1A &&
                      HeadlessAttr(5, 40) == 0x1A && HeadlessText(9, 40, 12) == "Lite Green  ";
    }
  });
  HeadlessPushKeys({kKeyDown, kKeyF5, kKeyEsc});
  ColorSetupScreen();
  EXPECT_TRUE(defaultsShown);
  const ColorScheme defaults;
  EXPECT_EQ(Ui.colors.text, defaults.text);
  EXPECT_EQ(Ui.colors.status, defaults.status);
  EXPECT_EQ(Ui.colors.warning, defaults.warning);
  EXPECT_EQ(Ui.colors.background, 1);
  EXPECT_EQ(Ui.colors.popup, 6);
  EXPECT_EQ(dir.Read("VANTIC.FIL"), original);  // F5 writes nothing
}

// ---- Help ----

TEST_F(SetupScreens, F1ShowsTheTopicOfTheMenuAndOfEachField) {
  const char* topics[] = {"SETUP.HLP",    "ARCHIVEP.HLP", "SWPASSWD.HLP", "COMPORT.HLP",
                          "BITRATES.HLP", "PARITY.HLP",   "DATABITS.HLP", "STOPBITS.HLP",
                          "PRTPORT.HLP",  "COLOR.HLP"};
  std::string file;
  for (const char* topic : topics) file += std::string(".INDEX ") + topic + "\r\n" + topic + "\r\n";
  dir.Write("VANTIC.HLP", file);
  std::vector<std::string> shown;
  HeadlessOnKey([&](int) {
    if (HeadlessText(4, 1, 5) == "HELP " && HeadlessText(23, 10, 3) == "KEY") {
      shown.push_back(Trimmed(HeadlessText(6, 2, 20)));
    }
  });
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyF3});  // the menu's topic, then the comm setup
  for (int field = 0; field < 8; ++field) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  HeadlessPushKey(kKeyEsc);
  SetupMenu();
  HeadlessPushKeys({kKeyF7, kKeyDown, kKeyF1, kKeyEsc, kKeyEsc});
  SetupMenu();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_EQ(shown, std::vector<std::string>(std::begin(topics), std::end(topics)));
}

}  // namespace

/*
 * Drives LoadSettings and SaveSettings against a VANTIC.FIL in a working directory of the test's
 * own. A test writes the file, loads it into the shared Settings and Ui.colors, and checks the
 * fields or saves and reads the file back line by line. Saving writes out what those globals hold,
 * so a load has to come first. A line's position is its meaning, which is why the tests index
 * lines by number, counted from 0. The later tests stop or fail a save at each of its steps and
 * look at what is left in the directory.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/headless.h"
#include "shell/program_data.h"
#include "tests/platform/crash_points.h"
#include "tests/shell/work_dir.h"
#include "tests/ui/password_vectors.h"

namespace {

// Splits at CR LF only. An empty line in the middle is kept, so later indexes do not shift; a
// final CR LF adds no empty entry, and a last line without one is still returned.
std::vector<std::string> Lines(const std::string& text) {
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

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessStart();
    ResetProgramData();
  }
  WorkDir dir;
};

TEST_F(SettingsTest, InstallerDefaultsLoadPadded) {
  dir.Write("VANTIC.FIL", InstallerSettings(kScrambledBlank));
  ASSERT_EQ(LoadSettings(), 0);
  const ProgramSettings& s = Settings;
  // Fields come back filled with blanks to their full width, so "4800" in the file is "4800 " in
  // memory.
  EXPECT_STREQ(s.bitRate.s, "4800 ");
  EXPECT_STREQ(s.parity.s, "None");
  EXPECT_STREQ(s.dataBits.s, "8");
  EXPECT_STREQ(s.stopBits.s, "1");
  EXPECT_STREQ(s.comPort.s, "COM1:");
  EXPECT_EQ(std::string(s.archivePath.s).size(), 45u);
  EXPECT_STREQ(s.softwarePassword.s, "          ");
  EXPECT_STREQ(s.interpageDisconnect.s, "Yes");
  EXPECT_STREQ(s.modemEchoCommands.s, "No ");
  EXPECT_EQ(Ui.colors.text, 10);
  EXPECT_EQ(Ui.colors.background, 1);
  EXPECT_EQ(Ui.colors.popup, 6);
  // Without the optional lines the factory passwords have their shipped values.
  EXPECT_STREQ(s.defaultDownloadPassword.s, "MARIGOLD  ");
  EXPECT_STREQ(s.defaultOtaPassword.s, "MARIGOLDRF");
}

TEST_F(SettingsTest, MissingFileIsInstallationError) {
  EXPECT_EQ(LoadSettings(), -38);
}

TEST_F(SettingsTest, SaveRoundTripKeepsFormat) {
  dir.Write("VANTIC.FIL", InstallerSettings(kScrambledSecret42));
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Settings.softwarePassword.s, "SECRET 42 ");
  ASSERT_EQ(SaveSettings(), 0);
  const std::vector<std::string> lines = Lines(dir.Read("VANTIC.FIL"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "C:\\VANTIC\\ARCHIVE");
  EXPECT_EQ(lines[1], kScrambledSecret42);
  EXPECT_EQ(lines[3], "4800");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[11], "1");
  EXPECT_EQ(lines[14], "0");
  EXPECT_EQ(lines[23], "0A0A0A0A0F0F0A0106");
  // The default passwords are kept scrambled like the software password, never in the clear.
  EXPECT_EQ(lines[24], kScrambledMarigold);
  EXPECT_EQ(lines[25], kScrambledMarigoldRf);
  EXPECT_EQ(dir.Read("VANTIC.FIL").find("MARIGOLD"), std::string::npos);

  // Clearing the data first makes sure that the values checked next come from the saved file and
  // not from memory.
  ResetProgramData();
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Settings.softwarePassword.s, "SECRET 42 ");
  EXPECT_STREQ(Settings.defaultDownloadPassword.s, "MARIGOLD  ");
}

TEST_F(SettingsTest, BlankPasswordStaysTenCharacters) {
  dir.Write("VANTIC.FIL", InstallerSettings(kScrambledBlank));
  ASSERT_EQ(LoadSettings(), 0);
  ASSERT_EQ(SaveSettings(), 0);
  // Blanks are scrambled to visible characters, so this line keeps all ten where other fields lose
  // their padding.
  EXPECT_EQ(Lines(dir.Read("VANTIC.FIL"))[1].size(), 10u);
}

// The line is nine pairs of hex digits: the first is the text colour, the second status, the
// eighth background and the ninth popup. "0E0C...03" thus gives 14, 12 and 3. With only eight
// pairs the whole line is dropped for the defaults.
TEST_F(SettingsTest, ColourLines) {
  struct Case {
    const char* line;
    uint16_t text, status, popup;
  } cases[] = {
      {"0A0A0A0A0F0F0A0106", 10, 10, 6},
      {"0a0b0a0a0f0f0a0106", 10, 11, 6},  // lower case reads the same
      {"0A0A0A0A0F0F0A01", 10, 10, 6},    // wrong length: defaults
      {"0E0C0A0A0F0F0A0103", 14, 12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dir.Write("VANTIC.FIL", InstallerSettings("", c.line));
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(Ui.colors.text, c.text);
    EXPECT_EQ(Ui.colors.status, c.status);
    EXPECT_EQ(Ui.colors.popup, c.popup);
  }
  dir.Write("VANTIC.FIL", InstallerSettings("", "0a0b0a0a0f0f0a0106"));
  ASSERT_EQ(LoadSettings(), 0);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(Lines(dir.Read("VANTIC.FIL"))[23], "0A0B0A0A0F0F0A0106");
}

TEST_F(SettingsTest, YesNoLinesAndShortFile) {
  // Line 12 "10" contains a 1; a file that stops after line 13 leaves the rest empty.
  std::string text = InstallerSettings();
  std::vector<std::string> lines = Lines(text);
  lines[11] = "10";
  lines[12] = "0";
  lines[14] = "0001";  // the "1" counts wherever it stands in the line
  std::string shortFile;
  // Index 14 lies past the 13 lines written, so its "0001" is not read until the full file below,
  // and the echo setting is "No " here.
  for (int i = 0; i < 13; ++i) shortFile += lines[i] + "\n";  // bare line feeds are accepted
  dir.Write("VANTIC.FIL", shortFile);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Settings.interpageDisconnect.s, "Yes");
  EXPECT_STREQ(Settings.showPagingComm.s, "No ");
  EXPECT_STREQ(Settings.modemEchoCommands.s, "No ");
  EXPECT_STREQ(Settings.printerPort.s, "     ");
  EXPECT_EQ(Ui.colors.text, 10);  // no colour line: the defaults

  std::string fullFile;
  for (const std::string& l : lines) fullFile += l + "\r\n";
  dir.Write("VANTIC.FIL", fullFile);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Settings.modemEchoCommands.s, "Yes");
}

TEST_F(SettingsTest, LongLinesAreCutToTheirField) {
  std::vector<std::string> lines = Lines(InstallerSettings());
  // The field holds five characters. The rest of the line is skipped and does not spill into the
  // bit rate on the next one.
  lines[2] = "COM2:EXTRA";
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  dir.Write("VANTIC.FIL", text);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Settings.comPort.s, "COM2:");
  EXPECT_STREQ(Settings.bitRate.s, "4800 ");
}

// The entries of the working directory, sorted.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SettingsTest, ASaveStoppedAtAnyStepLeavesTheOldFileOrTheNewOne) {
  const std::string original = InstallerSettings(kScrambledBlank);
  const std::vector<std::string> old = Lines(original);
  RunToEachCrashPoint(
      [&] {
        // An earlier round may have been stopped with its temporary file still there, so each
        // round starts from an emptied directory.
        for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
          std::filesystem::remove_all(e.path());
        }
        dir.Write("VANTIC.FIL", original);
        ASSERT_EQ(LoadSettings(), 0);
        Settings.bitRate.Set("9600");
      },
      [] { SaveSettings(); },
      [&](int k, bool finished) {
        const std::string now = dir.Read("VANTIC.FIL");
        std::vector<std::string> changed = old;
        changed[3] = "9600";
        const std::vector<std::string> lines = Lines(now);
        // The new file has the two default-password lines as well.
        const bool isNew = lines.size() == 26 &&
                           std::vector<std::string>(lines.begin(), lines.begin() + 24) == changed;
        // A stopped save may leave other files behind, but VANTIC.FIL itself must be whole, old or
        // new. Only a finished save must be the new one and stand alone.
        EXPECT_TRUE(now == original || isNew) << "stopped before step " << k << ":\n" << now;
        if (finished) {
          EXPECT_TRUE(isNew);
          EXPECT_EQ(Entries(dir.path), std::vector<std::string>{"VANTIC.FIL"});
        }
      });
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFileAndLeavesNothing) {
  const std::string original = InstallerSettings();
  dir.Write("VANTIC.FIL", original);
  ASSERT_EQ(LoadSettings(), 0);
  Settings.bitRate.Set("9600");
  // Each step in turn fails (a full disk): the save says so and the old file is untouched.
  for (int k = 0;; ++k) {
    int steps = 0;
    DosSetStepHook(
        [&steps, k](const char*, const std::string&) { return steps++ == k ? ENOSPC : 0; });
    const int status = SaveSettings();
    DosSetStepHook(nullptr);
    // A failure at step k means that at least k + 1 steps were counted. With three steps in all, k
    // = 3 fails none and counts 3, so the save must succeed and the loop ends.
    if (steps <= k) {
      EXPECT_EQ(status, 0);  // every step went through
      break;
    }
    EXPECT_EQ(status, -13) << "step " << k;
    EXPECT_EQ(dir.Read("VANTIC.FIL"), original) << "step " << k;
    EXPECT_EQ(Entries(dir.path), std::vector<std::string>{"VANTIC.FIL"}) << "step " << k;
  }
}

TEST_F(SettingsTest, AUsersFileNamedLikeTheOldTemporaryFileSurvives) {
  dir.Write("VANTIC.FIL", InstallerSettings());
  dir.Write("VANTIC.$$$", "the user's own archive\r\n");
  dir.Write(".vantic-zz9x0a.tmp", "VANTIC.FIL cut sh");  // left by a save cut short
  ASSERT_EQ(LoadSettings(), 0);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(dir.Read("VANTIC.$$$"), "the user's own archive\r\n");
  // The save clears away the leftover .vantic- file but not the user's. "$" sorts before "F",
  // which gives this order.
  EXPECT_EQ(Entries(dir.path), (std::vector<std::string>{"VANTIC.$$$", "VANTIC.FIL"}));
}

}  // namespace

#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/program_data.h"
#include "tests/shell/work_dir.h"
#include "tests/ui/password_vectors.h"

namespace {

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
  const ProgramSettings& s = Shared.settings;
  EXPECT_STREQ(s.bitRate.s, "4800 ");
  EXPECT_STREQ(s.parity.s, "None");
  EXPECT_STREQ(s.dataBits.s, "8");
  EXPECT_STREQ(s.stopBits.s, "1");
  EXPECT_STREQ(s.comPort.s, "COM1:");
  EXPECT_EQ(std::string(s.archivePath.s).size(), 45u);
  EXPECT_STREQ(s.softwarePassword.s, "          ");
  EXPECT_STREQ(s.interpageDisconnect.s, "Yes");
  EXPECT_STREQ(s.modemEchoCommands.s, "No ");
  EXPECT_EQ(Shared.colors.text, 10);
  EXPECT_EQ(Shared.colors.background, 1);
  EXPECT_EQ(Shared.colors.popup, 6);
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
  EXPECT_STREQ(Shared.settings.softwarePassword.s, "SECRET 42 ");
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

  ResetProgramData();
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Shared.settings.softwarePassword.s, "SECRET 42 ");
  EXPECT_STREQ(Shared.settings.defaultDownloadPassword.s, "MARIGOLD  ");
}

TEST_F(SettingsTest, BlankPasswordStaysTenCharacters) {
  dir.Write("VANTIC.FIL", InstallerSettings(kScrambledBlank));
  ASSERT_EQ(LoadSettings(), 0);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(Lines(dir.Read("VANTIC.FIL"))[1].size(), 10u);
}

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
    EXPECT_EQ(Shared.colors.text, c.text);
    EXPECT_EQ(Shared.colors.status, c.status);
    EXPECT_EQ(Shared.colors.popup, c.popup);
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
  for (int i = 0; i < 13; ++i) shortFile += lines[i] + "\n";  // bare line feeds are accepted
  dir.Write("VANTIC.FIL", shortFile);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Shared.settings.interpageDisconnect.s, "Yes");
  EXPECT_STREQ(Shared.settings.showPagingComm.s, "No ");
  EXPECT_STREQ(Shared.settings.modemEchoCommands.s, "No ");
  EXPECT_STREQ(Shared.settings.printerPort.s, "     ");
  EXPECT_EQ(Shared.colors.text, 10);  // no colour line: the defaults

  std::string fullFile;
  for (const std::string& l : lines) fullFile += l + "\r\n";
  dir.Write("VANTIC.FIL", fullFile);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Shared.settings.modemEchoCommands.s, "Yes");
}

TEST_F(SettingsTest, LongLinesAreCutToTheirField) {
  std::vector<std::string> lines = Lines(InstallerSettings());
  lines[2] = "COM2:EXTRA";
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  dir.Write("VANTIC.FIL", text);
  ASSERT_EQ(LoadSettings(), 0);
  EXPECT_STREQ(Shared.settings.comPort.s, "COM2:");
  EXPECT_STREQ(Shared.settings.bitRate.s, "4800 ");
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFile) {
  const std::string original = InstallerSettings();
  dir.Write("VANTIC.FIL", original);
  ASSERT_EQ(LoadSettings(), 0);
  // The temporary file cannot be created: the save fails and the old file is untouched.
  std::filesystem::create_directory(dir.path / "VANTIC.$$$");
  Shared.settings.bitRate.Set("9600");
  EXPECT_EQ(SaveSettings(), -13);
  EXPECT_EQ(dir.Read("VANTIC.FIL"), original);
}

}  // namespace

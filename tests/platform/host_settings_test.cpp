// The host settings files: reading in layers, writing one key in place, and where they live.
#include "platform/host_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/host_files.h"
#include "tests/test_temp.h"

namespace {

// Each test gets its own directory as XDG_CONFIG_HOME, so the user's file is looked for and
// written there and not in the real home. VANTIC_CONFIG is cleared as well, because it would take
// the place of the whole list of files.
class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-host-settings");
    ASSERT_FALSE(root.empty());
    unsetenv("VANTIC_CONFIG");
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VANTIC_CONFIG");
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }
  std::string Find(const std::vector<std::string>& files, const std::string& key) {
    // The result of the call is ignored: the text set here survives only if a key that is not
    // found leaves value alone. A key whose last value is empty counts as not found too.
    std::string value = "(unset)";
    FindHostSettingIn(files, key, &value);
    return value;
  }
  std::string root;
};

// Files are given from the weakest to the strongest, and a key the later file does not mention
// keeps its earlier value. Lines that are not settings are passed over, and so is a file that does
// not exist.
TEST_F(HostSettingsTest, TheUsersFileOverridesTheSystemOneKeyByKey) {
  const std::string system = root + "/system.conf", user = root + "/user.conf";
  WriteHostFile(system,
                "# the machine's ports\n"
                "COM1 = /dev/ttyS0\n"
                "  com2=/dev/ttyS1  \n"
                "backups = /srv/vantic backups\n"
                "COM3 = /dev/ttyS2\n");
  WriteHostFile(user,
                "COM1 = /dev/serial/by-id/usb-FTDI-if00-port0\n"
                "not a setting\n"
                "COM2 = /dev/ttyUSB1\n"
                "COM2 = /dev/ttyUSB2\n"
                "COM3 =\n");
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"COM1", "/dev/serial/by-id/usb-FTDI-if00-port0"},  // the user's wins
      {"COM2", "/dev/ttyUSB2"},                           // the last line of a file wins
      {"com1", "/dev/serial/by-id/usb-FTDI-if00-port0"},  // keys in any case
      {"backups", "/srv/vantic backups"},                 // blanks inside a value stay
      {"COM3", "(unset)"},  // an empty value takes back the system-wide one
      {"COM4", "(unset)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Find({system, user}, c.key), c.value) << c.key;
  EXPECT_EQ(Find({root + "/missing.conf", user}, "COM2"), "/dev/ttyUSB2");
}

TEST_F(HostSettingsTest, WritingOneKeyKeepsEveryOtherLine) {
  const std::string file = root + "/vantic.conf";
  const std::string before =
      "# ports of the bench\n"
      "COM1 = /dev/ttyS0\n"
      "\n"
      "log = /var/log/vantic\n"
      "what is this\n"
      "com1 = /dev/ttyS9\n";
  // The narrow mode is set on purpose: the write below must leave it as it was.
  WriteHostFile(file, before, 0600);
  std::string error;
  ASSERT_TRUE(WriteHostSettingTo(file, "COM1", "/dev/ttyUSB0", &error)) << error;
  // The first COM1 line is changed where it stands and the later com1 line goes. Since the last
  // line of a file wins, leaving it would have kept /dev/ttyS9 in force.
  EXPECT_EQ(ReadHostFile(file),
            "# ports of the bench\n"
            "COM1 = /dev/ttyUSB0\n"
            "\n"
            "log = /var/log/vantic\n"
            "what is this\n");
  EXPECT_EQ(Mode(file), 0600u);
  // A key not yet in the file is added at the end, without the blanks around its value. The empty
  // value written next removes the line of its key.
  ASSERT_TRUE(WriteHostSettingTo(file, "COM2", " /dev/ttyACM0 ", &error)) << error;
  ASSERT_TRUE(WriteHostSettingTo(file, "log", "", &error)) << error;
  EXPECT_EQ(ReadHostFile(file),
            "# ports of the bench\n"
            "COM1 = /dev/ttyUSB0\n"
            "\n"
            "what is this\n"
            "COM2 = /dev/ttyACM0\n");
  EXPECT_EQ(Entries(root), std::set<std::string>{"vantic.conf"});  // no temporary file left
}

TEST_F(HostSettingsTest, ASettingsFileThatIsALinkIsFollowed) {
  // A user who keeps the file with the rest of the bench's files and links it into place.
  const std::string kept = root + "/bench.conf", link = root + "/vantic.conf";
  WriteHostFile(kept, "# the bench\nCOM1 = /dev/ttyS0\n");
  ASSERT_EQ(symlink("bench.conf", link.c_str()), 0);
  std::string error;
  // The write goes through the link to bench.conf. Moving a new file onto the link's own name
  // would replace the link and leave the kept file without the new line.
  ASSERT_TRUE(WriteHostSettingTo(link, "COM2", "/dev/ttyUSB0", &error)) << error;
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadHostFile(kept), "# the bench\nCOM1 = /dev/ttyS0\nCOM2 = /dev/ttyUSB0\n");
}

// A line break inside a value would put a second setting into the file, so it is refused like a
// key that is empty or has a blank in it.
TEST_F(HostSettingsTest, BadKeysValuesAndFilesAreRefusedAndNothingChanges) {
  const std::string file = root + "/vantic.conf";
  WriteHostFile(file, "COM1 = /dev/ttyS0\n");
  const struct {
    const char* key;
    const char* value;
    const char* says;
  } cases[] = {
      {"COM 1", "/dev/ttyS1", "not a settings key"},
      {"", "/dev/ttyS1", "not a settings key"},
      {"COM1", "/dev/ttyS1\nCOM2 = /dev/ttyS2", "one line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteHostSettingTo(file, c.key, c.value, &error)) << c.key;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_EQ(ReadHostFile(file), "COM1 = /dev/ttyS0\n");
  // A plain file in the place of the folder makes the write fail for every user, root included,
  // which taking away permissions would not. The message has to name that path.
  WriteHostFile(root + "/plain", "a file where a folder should be");
  std::string error;
  EXPECT_FALSE(WriteHostSettingTo(root + "/plain/vantic.conf", "COM1", "/dev/ttyS1", &error));
  EXPECT_NE(error.find(root + "/plain"), std::string::npos) << error;
}

TEST_F(HostSettingsTest, TheFilesFollowTheEnvironment) {
  EXPECT_EQ(HostSettingsUserFile(), root + "/vantic/vantic.conf");
  EXPECT_EQ(HostSettingsFiles(),
            (std::vector<std::string>{"/etc/vantic/vantic.conf", root + "/vantic/vantic.conf"}));
  // The user's file and its folder are made on the first write.
  std::string error, value;
  // Neither the folder vantic nor the file in it exists yet below root.
  ASSERT_TRUE(WriteHostSetting("COM4", "/dev/ttyUSB3", &error)) << error;
  EXPECT_EQ(ReadHostFile(root + "/vantic/vantic.conf"), "COM4 = /dev/ttyUSB3\n");
  ASSERT_TRUE(FindHostSetting("COM4", &value));
  EXPECT_EQ(value, "/dev/ttyUSB3");

  const std::string own = root + "/own.conf";
  setenv("VANTIC_CONFIG", own.c_str(), 1);
  EXPECT_EQ(HostSettingsFiles(), std::vector<std::string>{own});
  // VANTIC_CONFIG replaces both files instead of adding a third. COM4 is still in the user's file,
  // but that one is no longer read, and own.conf has not been written yet.
  EXPECT_FALSE(FindHostSetting("COM4", &value));
  WriteHostFile(own, "COM4 = /dev/ttyS3\nbroken line\n");
  ASSERT_TRUE(FindHostSetting("COM4", &value));
  EXPECT_EQ(value, "/dev/ttyS3");
  // The broken line did not keep COM4 from being found above; it is reported separately, with the
  // file and its line number counted from 1.
  EXPECT_EQ(HostSettingsProblems(), std::vector<std::string>{own + ":2: not a key = value line"});
}

}  // namespace

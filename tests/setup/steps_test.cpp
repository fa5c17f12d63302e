// The installer's rules and its settings file: the diskette kind, the free space and the 24
// lines of the first VANTIC.FIL.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos.h"
#include "setup/install_record.h"
#include "setup/install_steps.h"
#include "setup/setup_settings.h"
#include "tests/test_temp.h"

namespace {

TEST(DisketteKind, FromTheTotalClusters) {
  const struct {
    int64_t clusters;
    int kind;
  } cases[] = {
      {699, kFirstOfSet},      {700, kSingleDiskette}, {713, kSingleDiskette},
      {714, kFirstOfSet},      {2499, kFirstOfSet},    {2500, kSingleDiskette},
      {2847, kSingleDiskette}, {2848, kFirstOfSet},    {354, kFirstOfSet},
      {2371, kFirstOfSet},     {0, kFirstOfSet},       {26214400, kFirstOfSet},
  };
  for (const auto& c : cases) EXPECT_EQ(DisketteKindOfClusters(c.clusters), c.kind) << c.clusters;
}

TEST(FreeSpace, KilobytesDoNotOverflowOnLargeDisks) {
  const struct {
    DosDiskSpace space;
    int64_t kilobytes;
  } cases[] = {
      {{1, 512, 800, 2847}, 400},            // a 1.44 MB diskette with exactly 400 KB free
      {{1, 512, 799, 2847}, 399},            // 409,088 bytes
      {{8, 512, 0x100000, 0}, 4194304},      // 4 GB free: 2^20 clusters of 4 KB
      {{8, 512, 0x10000000, 0}, 1073741824}  // 1 TB: passes 32 bits along the way
  };
  for (const auto& c : cases) EXPECT_EQ(FreeKilobytes(c.space), c.kilobytes);
}

TEST(InstallRecord, DefaultsAndPaths) {
  InstallRecord r;
  r.sourceDrive = 1;
  r.disketteKind = kFirstOfSet;
  SetInstallDefaults(&r);
  EXPECT_EQ(r.sourceDrive, 1);
  EXPECT_EQ(r.disketteKind, kFirstOfSet);
  EXPECT_EQ(r.destinationDrive, 2);
  EXPECT_STREQ(r.programDirectory.s, "VANTIC");
  EXPECT_STREQ(r.archiveDirectory.s, "VANTIC\\ARC");
  EXPECT_STREQ(r.password.s, "          ");
  EXPECT_EQ(r.serialPort, 0);
  EXPECT_EQ(r.printerPort, 0);

  const struct {
    const char* field;
    const char* path;
  } cases[] = {
      {"VANTIC      ", "C:\\VANTIC"},
      {"\\PROG\\SUB\\ ", "C:\\PROG\\SUB"},
      {"                                        ", "C:\\"},
      {"", "C:\\"},
      {"A;B$(X)'Q'", "C:\\A;B$(X)'Q'"},
  };
  for (const auto& c : cases) {
    char path[kPathSize];
    InstallPath(r, c.field, path, sizeof path);
    EXPECT_STREQ(path, c.path) << c.field;
  }
  char joined[kPathSize];
  PathJoin("C:\\", "VANTIC.FIL", joined, sizeof joined);
  EXPECT_STREQ(joined, "C:\\VANTIC.FIL");
  PathJoin("A:\\DIST", "*.*", joined, sizeof joined);
  EXPECT_STREQ(joined, "A:\\DIST\\*.*");
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-setup");
    ASSERT_FALSE(root.empty());
    setenv("VANTIC_DRIVE_D", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VANTIC_DRIVE_D");
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }
  // The file written under the DOS name written (D:\.vantic-....tmp), which must be
  // the only entry of the drive's root.
  std::string Written(const std::string& written) {
    EXPECT_EQ(written.rfind("D:\\.vantic-", 0), 0u) << written;
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(root)) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, 1);
    return Read(written.substr(3).c_str());
  }
  std::string Read(const char* name) {
    std::ifstream in(root + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string root;
};

TEST_F(SettingsFile, DefaultsWithABlankPassword) {
  InstallRecord r;
  SetInstallDefaults(&r);
  std::string written;
  ASSERT_EQ(WriteInstallSettings(r, "D:\\VANTIC.FIL", &written), 0);
  // Ten blanks scrambled: the blank is symbol 5 of the alphabet, and character i moves i + 1
  // places on, to symbols 6..15: "1", "M", "0", "4", "A", "9", "3", "K", "P", "7".
  EXPECT_EQ(Written(written),
            "C:\\VANTIC\\ARC\r\n1M04A93KP7\r\nCOM1:\r\n4800\r\nNone\r\n8\r\n1\r\n\r\nDial\r\n"
            "80\r\n600\r\n1\r\n1\r\n2150\r\n0\r\nATL1X4DT\r\n$0D\r\n"
            "\\150+++\\150ATH0$0D\\150$0D\r\nBUSY\r\nCONNECT\r\nNO CARRIER\r\n30\r\nPRN1:\r\n"
            "0A0A0A0A0F0F0A0106\r\n");
}

TEST_F(SettingsFile, ChoicesPasswordAndAnotherDrive) {
  InstallRecord r;
  SetInstallDefaults(&r);
  r.destinationDrive = 3;
  r.archiveDirectory.Set("ARCHIVES");
  r.serialPort = 1;
  r.printerPort = 3;
  r.password.Set("SECRET1   ");
  std::string written;
  ASSERT_EQ(WriteInstallSettings(r, "D:\\VANTIC.FIL", &written), 0);
  std::string text = Written(written);
  // "SECRET1   ": S (29) +1 -> L, E (32) +2 -> Z, C (24) +3 -> Q, R (18) +4 -> X, E (32) +5
  // wraps to 0 -> F, T (1) +6 -> M, 1 (6) +7 -> K, blank (5) +8, +9, +10 -> K, P, 7.
  EXPECT_EQ(text.substr(0, text.find("4800")), "D:\\ARCHIVES\r\nLZQXFMKKP7\r\nCOM2:\r\n");
  EXPECT_NE(text.find("\r\n30\r\nCOM2:\r\n0A0A0A0A0F0F0A0106\r\n"), std::string::npos);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsRefusedAndLeavesNothing) {
  InstallRecord r;
  SetInstallDefaults(&r);
  std::string written;
  EXPECT_EQ(WriteInstallSettings(r, "Q:\\VANTIC.FIL", &written), -1);  // no drive Q
  // The file cannot be created, or a write or its commit fails (a full disk, a write fault).
  for (const char* step : {"create", "write", "commit", "close"}) {
    DosSetStepHook(
        [step](const char* s, const std::string&) { return std::string(s) == step ? ENOSPC : 0; });
    EXPECT_EQ(WriteInstallSettings(r, "D:\\VANTIC.FIL", &written), -1) << step;
    DosSetStepHook(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(root)) << step;
  }
}

}  // namespace

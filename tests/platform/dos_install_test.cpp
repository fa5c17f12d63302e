// The DOS services the installer needs: the program's own name, directories, the free-space
// figures and copying a file into a directory.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/dos.h"
#include "tests/host_files.h"
#include "tests/test_temp.h"

namespace {

// readlink writes no terminating NUL, so the string is built from the length it returns. A failed
// call gives an empty string, which the caller must check for before cutting the path apart.
std::string ProgramPath() {
  char buffer[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Drives C (the destination) and A (a distribution) in a scratch tree; no other drive mapped.
class DosInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-dos-install");
    ASSERT_FALSE(root.empty());
    mkdir((root + "/a").c_str(), 0777);
    mkdir((root + "/c").c_str(), 0777);
    // A drive variable inherited from the environment the tests are started in would map a further
    // drive and change what the tests for unmapped drives see, so the whole alphabet is cleared
    // before A and C are set.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      unsetenv((std::string("VANTIC_DRIVE_") + letter).c_str());
    }
    setenv("VANTIC_DRIVE_A", (root + "/a").c_str(), 1);
    setenv("VANTIC_DRIVE_C", (root + "/c").c_str(), 1);
    // The handler is kept outside the fixture object, so one left by an earlier test in the same
    // process would otherwise be called here.
    DosSetCriticalErrorHandler(nullptr);
  }
  void TearDown() override {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      unsetenv((std::string("VANTIC_DRIVE_") + letter).c_str());
    }
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }
  std::string root;
};

TEST_F(DosInstallTest, CopyKeepsTheHostNameTheBytesAndTheMode) {
  // The literal is split after \x7f because E is a hex digit and would be read as part of the
  // escape. CR LF and 0x1A are in the data because a copy made in text mode would change the first
  // and stop at the second.
  WriteHostFile(root + "/a/vantic",
                std::string("\x7f"
                            "ELF\r\n\x1a binary",
                            12),
                0751);
  WriteHostFile(root + "/a/VANTIC.HLP", "help\r\n", 0640);
  mkdir((root + "/c/PROG").c_str(), 0777);
  // The name is given in capitals while the host file is lower case. The copy must take the
  // spelling found on the host, so the directory ends up with "vantic" and not "VANTIC".
  ASSERT_EQ(DosCopyFile("A:\\VANTIC", "C:\\PROG"), 0);
  ASSERT_EQ(DosCopyFile("A:\\vantic.hlp", "c:\\prog"), 0);
  EXPECT_EQ(Entries(root + "/c/PROG"), (std::set<std::string>{"VANTIC.HLP", "vantic"}));
  EXPECT_EQ(ReadHostFile(root + "/c/PROG/vantic"), std::string("\x7f"
                                                               "ELF\r\n\x1a binary",
                                                               12));
  EXPECT_EQ(Mode(root + "/c/PROG/vantic"), 0751u);
  EXPECT_EQ(Mode(root + "/c/PROG/VANTIC.HLP"), 0640u);

  // A second copy replaces the first whole; a copy into the root works too.
  WriteHostFile(root + "/a/vantic", "new", 0755);
  // The new content is 3 bytes against 12 before, so a copy that wrote over the old file without
  // cutting it would leave a tail. The mode goes from 0751 to 0755 to show that it follows the
  // source again.
  ASSERT_EQ(DosCopyFile("A:\\VANTIC", "C:\\PROG"), 0);
  EXPECT_EQ(ReadHostFile(root + "/c/PROG/vantic"), "new");
  EXPECT_EQ(Mode(root + "/c/PROG/vantic"), 0755u);
  ASSERT_EQ(DosCopyFile("A:\\VANTIC", "C:\\"), 0);
  EXPECT_EQ(ReadHostFile(root + "/c/vantic"), "new");
  EXPECT_EQ(Entries(root + "/c/PROG"), (std::set<std::string>{"VANTIC.HLP", "vantic"}));
}

TEST_F(DosInstallTest, AFailedCopyLeavesNothingBehind) {
  WriteHostFile(root + "/a/vantic", "program", 0755);
  mkdir((root + "/c/PROG").c_str(), 0777);
  mkdir((root + "/c/PROG/vantic").c_str(), 0777);  // a directory where the file would go
  // A file cannot take the place of a directory. The two checks after this show that no partly
  // written file stays beside the directory and that the copy did not slip inside it.
  EXPECT_EQ(DosCopyFile("A:\\VANTIC", "C:\\PROG"), -1);
  EXPECT_EQ(Entries(root + "/c/PROG"), (std::set<std::string>{"vantic"}));
  EXPECT_TRUE(Entries(root + "/c/PROG/vantic").empty());

  EXPECT_EQ(DosCopyFile("A:\\MISSING", "C:\\PROG"), -1);
  EXPECT_EQ(DosCopyFile("A:\\VANTIC", "C:\\NO\\SUCH"), -1);
  WriteHostFile(root + "/c/FILE", "", 0644);
  EXPECT_EQ(DosCopyFile("A:\\VANTIC", "C:\\FILE"), -1);  // not a directory
  EXPECT_EQ(DosCopyFile("A:\\", "C:\\PROG"), -1);        // a directory is not copied
  EXPECT_EQ(DosCopyFile("A:\\VANTIC", "Q:\\"), -1);      // no drive Q
  // The file named as the destination directory was created empty and must still be empty after
  // the refused copy.
  EXPECT_EQ(ReadHostFile(root + "/c/FILE"), "");
}

TEST_F(DosInstallTest, DirectoriesExistWhenTheyCanBeListed) {
  mkdir((root + "/c/Prog").c_str(), 0777);
  WriteHostFile(root + "/c/FILE", "", 0644);
  EXPECT_TRUE(DosDirExists("C:\\"));
  EXPECT_TRUE(DosDirExists("C:\\PROG"));
  EXPECT_FALSE(DosDirExists("C:\\FILE"));
  EXPECT_FALSE(DosDirExists("C:\\MISSING"));
  EXPECT_FALSE(DosDirExists("Q:\\"));
}

TEST_F(DosInstallTest, DiskFreeFigures) {
  DosDiskSpace space;
  // This call counts drives from 1, so C is 3 and Q is 17, whereas DosDriveMapped counts from 0
  // for A.
  ASSERT_EQ(DosGetDiskFree(3, &space), 0);  // C
  EXPECT_GT(space.totalClusters, 0);
  EXPECT_LE(space.freeClusters, space.totalClusters);
  EXPECT_GE(space.sectorsPerCluster, 1);
  EXPECT_GT(space.bytesPerSector, 0);
  // The remainder is taken of the whole product, since the operators group from the left: free
  // space in bytes has to come out as a multiple of 512.
  EXPECT_EQ(space.freeClusters * space.sectorsPerCluster * space.bytesPerSector % 512, 0);
  EXPECT_EQ(DosGetDiskFree(17, &space), -1);  // Q is not mapped
  EXPECT_EQ(DosGetDiskFree(3, nullptr), -1);
}

TEST_F(DosInstallTest, TheProgramsOwnNameOnTheDriveThatHoldsIt) {
  const std::string program = ProgramPath();
  ASSERT_FALSE(program.empty());
  const std::string dir = program.substr(0, program.find_last_of('/'));
  std::string base = program.substr(program.find_last_of('/') + 1);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  EXPECT_EQ(DosProgramName(), "");  // no drive holds the test program
  EXPECT_TRUE(DosDriveMapped(0));
  EXPECT_FALSE(DosDriveMapped(1));

  // With E on the program's own directory the name has no folder part; one level higher, the last
  // directory appears in capitals between drive and file name.
  setenv("VANTIC_DRIVE_E", dir.c_str(), 1);
  EXPECT_EQ(DosProgramName(), "E:\\" + base);
  const std::string parent = dir.substr(0, dir.find_last_of('/'));
  std::string folder = dir.substr(dir.find_last_of('/') + 1);
  for (char& c : folder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  setenv("VANTIC_DRIVE_E", parent.c_str(), 1);
  EXPECT_EQ(DosProgramName(), "E:\\" + folder + "\\" + base);
  EXPECT_TRUE(DosFileExists(DosProgramName().c_str()));

  // E must go first or it would still hold the program, and A must be free to be mapped. The name
  // "A:\" plus the file then shows that the drive was put on the program's own directory and not
  // on one above it.
  unsetenv("VANTIC_DRIVE_E");
  unsetenv("VANTIC_DRIVE_A");
  EXPECT_FALSE(DosDriveMapped(0));
  DosMapDriveToProgram(0);
  EXPECT_TRUE(DosDriveMapped(0));
  EXPECT_EQ(DosProgramName(), "A:\\" + base);
}

}  // namespace

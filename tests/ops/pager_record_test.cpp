// The records of the program flows: the image hash, the backups and the rule that prunes them.
#include "ops/pager_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ops/sha256.h"
#include "tests/host_files.h"
#include "tests/test_temp.h"

namespace {

TEST(Sha256Test, KnownDigests) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sha256Hex(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), c.digest)
        << c.text.size() << " bytes";
  }
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-backups");
    ASSERT_FALSE(root.empty());
    setenv("XDG_STATE_HOME", root.c_str(), 1);
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }

  CodeplugImage ImageOf(const char* serial) {
    CodeplugImage image;
    image.bytes[1] = 33;
    memset(image.bytes + 93, ' ', 10);
    memcpy(image.bytes + 93, serial, strlen(serial));
    return image;
  }
  std::string root;
};

TEST_F(BackupTest, ABackupIsAnArchiveNamedByTheSerialNumberAndListedBack) {
  PagerIdentity identity;
  identity.PagerType = 33;
  std::string name, error;
  ASSERT_TRUE(SaveBackup(ImageOf("Q7/00 01"), identity, "UNIT7", &name, &error)) << error;
  // Characters a file name cannot hold become '_'.
  EXPECT_EQ(BackupFolder(), root + "/vantic/backups");
  EXPECT_EQ(name.rfind(root + "/vantic/backups/Q7_00_01-2", 0), 0u) << name;
  const std::string archive = ReadHostFile(name);
  EXPECT_NE(archive.find("Backup of pager Q7/00 01"), std::string::npos);
  EXPECT_NE(archive.find("before it was programmed with UNIT7"), std::string::npos);
  EXPECT_NE(archive.find("\nS1"), std::string::npos);
  const std::vector<BackupEntry> listed = ListBackups("Q7/00 01");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, name);
  EXPECT_EQ(listed[0].serial, "Q7_00_01");
  EXPECT_TRUE(ListBackups("OTHER").empty());
  EXPECT_EQ(ImageSerialNumber(ImageOf("Q7/00 01")), "Q7/00 01");
}

TEST_F(BackupTest, OnlyTheNewestOfASerialNumberAreKeptAndOthersAreLeftAlone) {
  PagerIdentity identity;
  identity.PagerType = 33;
  std::string name, error, first, other;
  ASSERT_TRUE(SaveBackup(ImageOf("OTHER"), identity, "A", &other, &error)) << error;
  for (int i = 0; i < kBackupsKept + 5; ++i) {
    ASSERT_TRUE(SaveBackup(ImageOf("Q7A"), identity, "A", &name, &error)) << error;
    if (i == 0) first = name;
  }
  const std::vector<BackupEntry> kept = ListBackups("Q7A");
  ASSERT_EQ(kept.size(), static_cast<size_t>(kBackupsKept));
  EXPECT_EQ(kept.back().path, name);  // the newest is always among them
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(other));
  // Backups made within one millisecond get names of their own, listed in the order made.
  for (size_t i = 1; i < kept.size(); ++i) {
    EXPECT_TRUE(kept[i - 1].time < kept[i].time ||
                (kept[i - 1].time == kept[i].time && kept[i - 1].sequence < kept[i].sequence))
        << kept[i - 1].path << " " << kept[i].path;
  }
}

TEST_F(BackupTest, ProgramsBackingUpOnePagerAtOnceNeverReplaceEachOthersBackups) {
  // Two workstations sharing the folder, within the same milliseconds.
  constexpr int kPrograms = 4, kEach = 4;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PagerIdentity identity;
      identity.PagerType = 33;
      std::string name, error;
      for (int i = 0; i < kEach; ++i) {
        if (!SaveBackup(ImageOf("Q7A"), identity, "A", &name, &error)) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ListBackups("Q7A").size(), static_cast<size_t>(kPrograms * kEach));
}

TEST_F(BackupTest, AFolderThatCannotBeMadeIsSaid) {
  WriteHostFile(root + "/vantic", "a file in the way");
  PagerIdentity identity;
  std::string name, error;
  EXPECT_FALSE(SaveBackup(ImageOf("Q7A"), identity, "A", &name, &error));
  EXPECT_NE(error.find(root + "/vantic"), std::string::npos) << error;
}

}  // namespace

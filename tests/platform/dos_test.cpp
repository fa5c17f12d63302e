// DOS names, text files, file lists and the critical-error route over host directories.
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_internal.h"
#include "tests/host_files.h"
#include "tests/test_temp.h"

namespace {

// Reads until fread returns nothing, which ends the loop at the end of the file and at a read
// error alike. The text grows by the count read, so zero bytes are kept. The caller still owns f
// and closes it.
std::string ReadAll(FILE* f) {
  std::string text;
  char buffer[1000];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

// A scratch tree with drive C and D mapped into it; the working directory is restored after.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-dos");
    ASSERT_FALSE(root.empty());
    // getcwd with a null buffer allocates the string itself, so it is copied and then freed. The
    // tests change into the scratch tree, and TearDown needs this path to get out again.
    char* cwd = getcwd(nullptr, 0);
    savedCwd = cwd;
    std::free(cwd);
    mkdir((root + "/c").c_str(), 0777);
    mkdir((root + "/d").c_str(), 0777);
    mkdir((root + "/d/Arch").c_str(), 0777);
    WriteHostFile(root + "/d/Arch/Config.Sav", "saved");
    setenv("VANTIC_DRIVE_C", (root + "/c").c_str(), 1);
    setenv("VANTIC_DRIVE_D", (root + "/d").c_str(), 1);
    // The handler and calls outlive a single test, so both are reset here; otherwise a test would
    // count the calls of the one before it.
    DosSetCriticalErrorHandler(nullptr);
    calls.clear();
  }
  void TearDown() override {
    DosSetCriticalErrorHandler(nullptr);
    // Leave the scratch tree before it is removed. If this fails, the ASSERT returns at once and
    // the tree stays on disk.
    ASSERT_EQ(chdir(savedCwd.c_str()), 0);
    unsetenv("VANTIC_DRIVE_C");
    unsetenv("VANTIC_DRIVE_D");
    // Drive E is mapped only by the tests that need it; unsetting a variable that is not set does
    // no harm.
    unsetenv("VANTIC_DRIVE_E");
    std::string command = "rm -rf '" + root + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string root, savedCwd;

 public:
  struct Call {
    int code, ax;
  };
  // Static because a handler is given only code and ax, with nothing that leads back to the
  // fixture object.
  static std::vector<Call> calls;
  static std::vector<int> answers;  // given in turn, the last one repeated
  static int Handler(int code, int ax) {
    calls.push_back({code, ax});
    size_t i = calls.size() - 1;
    // The call just recorded picks its answer by its index: with answers {1, 0} the first call
    // gets 1, the second 0, and a third would get 0 again. With no answers given the result is 3.
    return answers.empty() ? 3 : answers[i < answers.size() ? i : answers.size() - 1];
  }
};
std::vector<DosTest::Call> DosTest::calls;
std::vector<int> DosTest::answers;

// A part that exists takes the host's spelling and one that does not keeps the caller's, so
// ARCH\NEW.SAV becomes Arch/NEW.SAV. Blanks and a dot at the end of a part are dropped, and ".."
// at the root of a drive stays there, so D:\..\..\ARCH is still /d/Arch.
TEST_F(DosTest, NamesResolveIgnoringCaseOnMappedDrives) {
  const struct {
    const char* name;
    const char* host;  // below root
  } cases[] = {
      {"D:\\ARCH\\CONFIG.SAV", "/d/Arch/Config.Sav"},
      {"d:\\arch\\config.sav", "/d/Arch/Config.Sav"},
      {"D:/ARCH/CONFIG.SAV", "/d/Arch/Config.Sav"},
      {"D:\\ARCH\\NEW.SAV", "/d/Arch/NEW.SAV"},
      {"D:\\ARCH\\..\\ARCH\\CONFIG.SAV", "/d/Arch/Config.Sav"},
      {"D:\\..\\..\\ARCH", "/d/Arch"},
      {"D:\\ARCH   \\CONFIG.SAV   ", "/d/Arch/Config.Sav"},
      {"C:\\VANTIC.FIL", "/c/VANTIC.FIL"},
      {"D:\\ARCH.\\CONFIG.SAV", "/d/Arch/Config.Sav"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosHostPath(c.name), root + c.host) << c.name;
}

// A leading forward slash means the host's root, not that of the current drive. The parts are
// still matched ignoring case where the exact spelling does not exist: /D/ARCH below root finds
// /d/Arch.
TEST_F(DosTest, NativeAbsolutePathsWorkAsTheyAre) {
  EXPECT_EQ(DosHostPath((root + "/d/Arch/Config.Sav").c_str()), root + "/d/Arch/Config.Sav");
  EXPECT_EQ(DosHostPath((root + "/D/ARCH/CONFIG.SAV").c_str()), root + "/d/Arch/Config.Sav");
}

TEST_F(DosTest, RelativeNamesResolveAgainstTheWorkingDirectory) {
  ASSERT_EQ(chdir((root + "/d/Arch").c_str()), 0);
  char* cwd = getcwd(nullptr, 0);
  // The expected path starts from what getcwd reports, since that can be spelled differently from
  // root when a link lies on the way.
  std::string here = cwd;
  std::free(cwd);
  EXPECT_EQ(DosHostPath("CONFIG.SAV"), here + "/Config.Sav");
  // Without a backslash after the colon the name is relative to the current directory on D. The
  // next name does begin with a backslash and so starts at the root of the current drive, which is
  // D because the working directory lies in its tree.
  EXPECT_EQ(DosHostPath("D:CONFIG.SAV"), here + "/Config.Sav");
  EXPECT_EQ(DosHostPath("\\ARCH\\CONFIG.SAV"), root + "/d/Arch/Config.Sav");
  EXPECT_EQ(DosCurrentDrive(), 3);
  EXPECT_EQ(DosCurrentDir(), "\\ARCH");
}

TEST_F(DosTest, CurrentDriveIsCWhenNoDriveHoldsTheWorkingDirectory) {
  // The host's root lies above both mapped directories and so in neither; the answer falls back to
  // drive 2, which is C counted from 0 = A, and to its root.
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(DosCurrentDrive(), 2);
  EXPECT_EQ(DosCurrentDir(), "\\");
  ASSERT_EQ(chdir((root + "/d").c_str()), 0);
  EXPECT_EQ(DosCurrentDrive(), 3);
  EXPECT_EQ(DosCurrentDir(), "\\");
  // A directory whose name only begins like drive C's is not inside it.
  mkdir((root + "/cx").c_str(), 0777);
  ASSERT_EQ(chdir((root + "/cx").c_str()), 0);
  EXPECT_EQ(DosCurrentDrive(), 2);
  EXPECT_EQ(DosCurrentDir(), "\\");
}

TEST_F(DosTest, TextModeWritesCarriageReturnLineFeed) {
  FILE* f = DosOpen("D:\\ARCH\\OUT.TXT", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("line one\nline two\n", f);
  // Output may sit in the stream's buffer until the close, so the close has to succeed before the
  // bytes on disk are compared.
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(ReadHostFile(root + "/d/Arch/OUT.TXT"), "line one\r\nline two\r\n");

  f = DosOpen("D:\\ARCH\\OUT.BIN", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("raw\n", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(ReadHostFile(root + "/d/Arch/OUT.BIN"), "raw\n");
}

// Only the pair CR LF becomes LF; a CR or an LF alone passes unchanged. The byte 1Ah ends the
// text, and what follows it is not returned. That literal is split in two because the "a" of
// "after" would otherwise be read as another digit of the hex escape.
TEST_F(DosTest, TextModeReadsCarriageReturnLineFeedAsLineFeed) {
  const struct {
    const char* disk;
    const char* read;
  } cases[] = {
      {"x\r\ny\r\n\r\nz", "x\ny\n\nz"},
      {"bare\nfeed\n", "bare\nfeed\n"},
      {"lone\rreturn\r", "lone\rreturn\r"},
      {"text\r\n\x1a"
       "after the end",
       "text\n"},
  };
  for (const auto& c : cases) {
    WriteHostFile(root + "/d/in.txt", c.disk);
    FILE* f = DosOpen("D:\\IN.TXT", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), c.read);
    std::fclose(f);
    // The same file in binary mode gives back each byte as stored, the 1Ah and the text behind it
    // included.
    f = DosOpen("D:\\IN.TXT", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), c.disk);
    std::fclose(f);
  }
}

TEST_F(DosTest, TextModeLinesSurviveReadBlockBoundaries) {
  std::string disk;
  // Ten bytes a line make 50000 bytes on disk, so any smaller stream buffer has to be filled
  // several times. A character lost or doubled between two fills would spoil a line or the count.
  for (int i = 0; i < 5000; ++i) disk += "S1130000\r\n";
  WriteHostFile(root + "/d/big.txt", disk);
  FILE* f = DosOpen("D:\\BIG.TXT", "r");
  ASSERT_NE(f, nullptr);
  char line[64];
  int lines = 0;
  while (std::fgets(line, sizeof line, f)) {
    ASSERT_STREQ(line, "S1130000\n");
    ++lines;
  }
  std::fclose(f);
  EXPECT_EQ(lines, 5000);
}

// A lone CR ending one read block is held until the next block shows what follows it; the
// next block must still fit the reader's buffer.
TEST_F(DosTest, TextModeLoneReturnAtABlockEndFitsTheNextBlock) {
  // In blocks of one, every byte ends a block. In blocks of four, "abc\r" fills the first exactly,
  // and the held CR plus the next four bytes would be five for a buffer of four.
  for (size_t block : {size_t{1}, size_t{4}}) {
    WriteHostFile(root + "/d/cr.txt", "abc\rdefgh\r\nij");
    FILE* f = DosOpen("D:\\CR.TXT", "r");
    ASSERT_NE(f, nullptr);
    std::vector<char> buffer(block);
    // The buffer has to be set before the first read, and the stream goes on using it until it is
    // closed, so the fclose must come before the vector goes out of scope.
    ASSERT_EQ(std::setvbuf(f, buffer.data(), _IOFBF, block), 0);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    EXPECT_EQ(text, "abc\rdefgh\nij") << "block " << block;
    std::fclose(f);
  }
}

// Names come back in capitals and in alphabetical order, and Config.Sav from SetUp is among them.
// "*" without a dot matches only names without an extension, "?" also matches the missing places
// of a shorter name, and a directory that does not exist gives an empty list.
TEST_F(DosTest, FindFilesMatchesDosPatterns) {
  const std::string dir = root + "/d/Arch";
  for (const char* name : {"a.sav", "B.SAV", "C.TXT", "NOEXT", "LONGNAME.SAV", ".hidden"})
    WriteHostFile(dir + "/" + name, "x");
  // Its name fits *.* and *.SAV, yet neither list has it: directories are not reported. The same
  // lists leave out .hidden.
  mkdir((dir + "/SUB.SAV").c_str(), 0777);
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"D:\\ARCH\\*.*", {"A.SAV", "B.SAV", "C.TXT", "CONFIG.SAV", "LONGNAME.SAV", "NOEXT"}},
      {"D:\\ARCH\\*.SAV", {"A.SAV", "B.SAV", "CONFIG.SAV", "LONGNAME.SAV"}},
      {"D:\\ARCH\\?.SAV", {"A.SAV", "B.SAV"}},
      {"D:\\ARCH\\C*.*", {"C.TXT", "CONFIG.SAV"}},
      {"D:\\ARCH\\*", {"NOEXT"}},
      {"D:\\ARCH\\NOEXT.", {"NOEXT"}},
      {"D:\\ARCH\\????????.S?V", {"A.SAV", "B.SAV", "CONFIG.SAV", "LONGNAME.SAV"}},
      {"D:\\ARCH\\*.DOC", {}},
      {"D:\\NOWHERE\\*.*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DosFindFiles(c.pattern), c.names) << c.pattern;
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(DosFindFiles("*.TXT"), std::vector<std::string>{"C.TXT"});
}

TEST_F(DosTest, MissingDriveDirectoryIsDriveNotReadyForTheHandler) {
  setenv("VANTIC_DRIVE_E", (root + "/e").c_str(), 1);
  DosSetCriticalErrorHandler(Handler);
  // The first answer has the open tried again; the directory is still missing, so the handler is
  // asked a second time, and the 0 then lets the open fail. That makes exactly two calls.
  answers = {1, 0};  // retry, then ignore
  EXPECT_EQ(DosOpen("E:\\DATA.TXT", "r"), nullptr);
  ASSERT_EQ(calls.size(), 2u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.code, 2);
    EXPECT_EQ(c.ax & 0xFF, 4) << "AL is the drive, 0 = A";
    EXPECT_EQ(c.ax & 0x8000, 0) << "a disk error";
  }
}

TEST_F(DosTest, RetryAfterTheDriveBecomesReadySucceeds) {
  setenv("VANTIC_DRIVE_E", (root + "/e").c_str(), 1);
  // Static so that the lambda can use it without a capture; only a lambda without captures
  // converts to a plain function pointer.
  static std::string eDir;
  eDir = root + "/e";
  DosSetCriticalErrorHandler([](int, int) {
    mkdir(eDir.c_str(), 0777);  // the user closes the drive door
    return 1;
  });
  FILE* f = DosOpen("E:\\NEW.TXT", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(DosFileExists("E:\\NEW.TXT"));
}

TEST_F(DosTest, FailuresWithoutAHandlerOrThatAreNotCriticalJustFail) {
  setenv("VANTIC_DRIVE_E", (root + "/e").c_str(), 1);
  EXPECT_EQ(DosOpen("E:\\DATA.TXT", "r"), nullptr);  // no handler
  // DosFreeSpace counts drives from 1 = A, so E is 5 here, while the handler's AL and
  // DosCurrentDrive count from 0 and call it 4.
  EXPECT_EQ(DosFreeSpace(5), -1);
  DosSetCriticalErrorHandler(Handler);
  EXPECT_EQ(DosOpen("D:\\NOFILE.TXT", "r"), nullptr);
  EXPECT_EQ(DosOpen("Q:\\ANY.TXT", "r"), nullptr) << "a drive that is not mapped";
  FILE* full = DosOpen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // /dev/full opens normally and refuses every write with ENOSPC. The text first goes into the
  // stream's buffer, so the failure shows only at the flush.
  std::fputs("no room", full);
  EXPECT_NE(std::fflush(full), 0) << "a full disk is a plain failure";
  std::fclose(full);
  EXPECT_TRUE(calls.empty());
}

// The code for EIO depends on what was being done: 10 for a write, 11 for a read, 12 for anything
// else. -1 marks an error that is no critical error, such as a full disk or a missing file; those
// reach the caller as an ordinary failure.
TEST(CriticalErrorCodes, HostErrorsMapToDosErrorCodes) {
  EXPECT_EQ(CriticalCodeOfErrno(EROFS, DosAccess::kWrite), 0);
  EXPECT_EQ(CriticalCodeOfErrno(EIO, DosAccess::kOther), 12);
  EXPECT_EQ(CriticalCodeOfErrno(EIO, DosAccess::kRead), 11);
  EXPECT_EQ(CriticalCodeOfErrno(EIO, DosAccess::kWrite), 10);
  EXPECT_EQ(CriticalCodeOfErrno(ENOMEDIUM, DosAccess::kRead), 2);
  EXPECT_EQ(CriticalCodeOfErrno(ENOSPC, DosAccess::kWrite), -1);
  EXPECT_EQ(CriticalCodeOfErrno(ENOENT, DosAccess::kOther), -1);
  EXPECT_EQ(CriticalCodeOfErrno(EACCES, DosAccess::kWrite), -1);
}

TEST_F(DosTest, RenameNeverReplacesAnExistingFile) {
  WriteHostFile(root + "/d/Arch/old.sav", "old");
  // OLD.SAV finds the existing old.sav although the case differs. The host's own rename would
  // replace such a file without a word, so the target has to be looked for first.
  EXPECT_EQ(DosRename("D:\\ARCH\\CONFIG.SAV", "D:\\ARCH\\OLD.SAV"), -1);
  EXPECT_EQ(ReadHostFile(root + "/d/Arch/old.sav"), "old");
  EXPECT_EQ(DosDelete("D:\\ARCH\\OLD.SAV"), 0);
  EXPECT_EQ(DosRename("D:\\ARCH\\CONFIG.SAV", "D:\\ARCH\\OLD.SAV"), 0);
  // With old.sav deleted there is no entry left to match, so the new file takes the spelling asked
  // for.
  EXPECT_EQ(ReadHostFile(root + "/d/Arch/OLD.SAV"), "saved");
  EXPECT_FALSE(DosFileExists("D:\\ARCH\\CONFIG.SAV"));
}

TEST_F(DosTest, ReplaceTakesThePlaceOfAnExistingFile) {
  WriteHostFile(root + "/d/Arch/old.sav", "old");
  EXPECT_EQ(DosReplaceFile("D:\\ARCH\\CONFIG.SAV", "D:\\ARCH\\OLD.SAV"), 0);
  // The bytes arrive under the existing entry's spelling, old.sav, so no second file that differs
  // only in case appears beside it.
  EXPECT_EQ(ReadHostFile(root + "/d/Arch/old.sav"), "saved");
  EXPECT_FALSE(DosFileExists("D:\\ARCH\\CONFIG.SAV"));
}

// The device never ends, so only the limit stops the loop. Reaching it sets the stream's error
// flag and EFBIG, which lets a caller tell a file cut short from one that ended.
TEST_F(DosTest, AnEndlessFileReadsUpToTheLimitThenFails) {
  for (const char* mode : {"r", "rb"}) {
    FILE* f = DosOpen("/dev/zero", mode);
    ASSERT_NE(f, nullptr) << mode;
    char buffer[1 << 16];
    int64_t total = 0;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) total += static_cast<int64_t>(n);
    EXPECT_TRUE(std::ferror(f)) << mode;
    EXPECT_EQ(errno, EFBIG) << mode;
    EXPECT_EQ(total, kDosReadLimit) << mode;
    std::fclose(f);
  }
}

// A temporary file beside a name: in the directory of the name's file, named so that it can be
// moved onto the name and removed by its name (a colon not after a drive letter is part of the
// name), and beside the file a link names, which then takes its place and leaves the link.
TEST_F(DosTest, TemporaryFilesBesideAName) {
  mkdir((root + "/d/dir").c_str(), 0777);
  mkdir((root + "/d/other").c_str(), 0777);
  WriteHostFile(root + "/d/other/real", "old");
  // A relative link target counts from the directory that holds the link, here d/dir, so it leads
  // to d/other/real.
  ASSERT_EQ(symlink("../other/real", (root + "/d/dir/link").c_str()), 0);
  ASSERT_EQ(chdir((root + "/d").c_str()), 0);
  const struct {
    const char* name;
    const char* host;  // the file that gets the new bytes, below d/
  } cases[] = {
      {"dir/C:UNIT7", "dir/C:UNIT7"}, {"D:\\DIR\\NEW", "dir/NEW"}, {"dir/link", "other/real"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string temp;
    // With false as the last argument the "\n" written below reaches the disk without a CR, as the
    // comparison after the replace shows.
    FILE* f = DosCreateTempFile(c.name, &temp, false);
    ASSERT_NE(f, nullptr);
    std::fputs("new\n", f);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(DosReplaceFile(temp.c_str(), c.name), 0);
    EXPECT_EQ(ReadHostFile(root + "/d/" + c.host), "new\n");
    // A second temporary file is not moved but deleted by the name handed back, which must
    // therefore work as a DOS name too, even with the colon of C:UNIT7 in its path.
    f = DosCreateTempFile(c.name, &temp);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(DosDelete(temp.c_str()), 0);
  }
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the plain file behind it.
  ASSERT_EQ(lstat((root + "/d/dir/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // Nothing else is left in either directory.
  auto names = [](const std::string& dir) {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      found.insert(e.path().filename().string());
    }
    return found;
  };
  EXPECT_EQ(names(root + "/d/dir"), (std::set<std::string>{"C:UNIT7", "NEW", "link"}));
  EXPECT_EQ(names(root + "/d/other"), std::set<std::string>{"real"});
}

TEST_F(DosTest, NamesWithWildcardsOrCharactersDosRefusesAreNotCreated) {
  WriteHostFile(root + "/d/ok.txt", "x");
  for (const char* name : {"D:\\*.SAV", "D:\\A?.SAV", "D:\\A|B", "D:\\A<B>", "D:\\A\"B"}) {
    EXPECT_EQ(DosOpen(name, "w"), nullptr) << name;
    EXPECT_EQ(DosMakeDir(name), -1) << name;
    // The source exists, so a failure here and in the replace below comes from the target name
    // alone.
    EXPECT_EQ(DosRename("D:\\OK.TXT", name), -1) << name;
    EXPECT_EQ(DosReplaceFile("D:\\OK.TXT", name), -1) << name;
  }
  EXPECT_EQ(DosFindFiles("D:\\*.*"), std::vector<std::string>{"OK.TXT"}) << "nothing was created";
}

TEST_F(DosTest, DirectoriesAndExistence) {
  EXPECT_EQ(DosMakeDir("D:\\NEWDIR"), 0);
  EXPECT_EQ(DosMakeDir("D:\\NEWDIR"), -1);
  struct stat st;
  EXPECT_EQ(stat((root + "/d/NEWDIR").c_str(), &st), 0);
  EXPECT_TRUE(DosFileExists("D:\\ARCH\\CONFIG.SAV"));
  EXPECT_FALSE(DosFileExists("D:\\ARCH"));
  EXPECT_FALSE(DosFileExists("D:\\ARCH\\MISSING.SAV"));
  // On Linux fopen can open a directory for reading and only the reads then fail, so a directory
  // has to be turned away at the open.
  EXPECT_EQ(DosOpen("D:\\ARCH", "r"), nullptr) << "a directory is not a file";
  EXPECT_EQ(DosDelete("D:\\ARCH"), -1);
}

TEST_F(DosTest, FreeSpaceAndCommit) {
  EXPECT_GT(DosFreeSpace(4), 0);    // D
  EXPECT_GT(DosFreeSpace(3), 0);    // C
  EXPECT_EQ(DosFreeSpace(17), -1);  // Q is not mapped
  FILE* f = DosOpen("D:\\COMMIT.TXT", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("durable\n", f);
  EXPECT_EQ(DosCommit(f), 0);
  // Read back while the stream is still open: the commit itself must have emptied the buffer, with
  // the line ends already converted.
  EXPECT_EQ(ReadHostFile(root + "/d/COMMIT.TXT"), "durable\r\n");
  std::fclose(f);
}

TEST_F(DosTest, AppendAddsToTheEnd) {
  FILE* f = DosOpen("D:\\LOG.TXT", "a");
  ASSERT_NE(f, nullptr);
  std::fputs("one\n", f);
  std::fclose(f);
  // The first open had to create the file; this one finds it and must keep what is there.
  f = DosOpen("D:\\LOG.TXT", "a");
  std::fputs("two\n", f);
  std::fclose(f);
  EXPECT_EQ(ReadHostFile(root + "/d/LOG.TXT"), "one\r\ntwo\r\n");
}

class MachineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* v : {"VANTIC_DOS_VERSION", "VANTIC_MEMORY_KB", "VANTIC_COM1", "VANTIC_COM2",
                          "VANTIC_COM3", "VANTIC_COM4"})
      unsetenv(v);
  }
};

// The version is the major number times 100 plus a two-digit minor one. A single digit after the
// dot counts as tens, so "3.3" is 330; "5" is 500, and "320" without a dot is taken as it is. Text
// that is no number, or an empty value, gives the default 622.
TEST_F(MachineTest, DosVersionFromTheEnvironment) {
  EXPECT_EQ(DosVersion(), 622);
  const struct {
    const char* text;
    int version;
  } cases[] = {{"320", 320}, {"3.20", 320}, {"3.3", 330},  {"6.22", 622},
               {"5", 500},   {"5.0", 500},  {"junk", 622}, {"", 622}};
  for (const auto& c : cases) {
    setenv("VANTIC_DOS_VERSION", c.text, 1);
    EXPECT_EQ(DosVersion(), c.version) << c.text;
  }
}

TEST_F(MachineTest, MemoryFromTheEnvironment) {
  EXPECT_EQ(BiosMemoryKB(), 640);
  setenv("VANTIC_MEMORY_KB", "384", 1);
  EXPECT_EQ(BiosMemoryKB(), 384);
}

// COM1 and COM3 name devices that exist, so the count is 2: the missing device of COM2 does not
// end the count, and the empty COM4 adds nothing.
TEST_F(MachineTest, SerialPortsAreThoseWhoseDevicesExist) {
  setenv("VANTIC_COM1", "/dev/null", 1);
  setenv("VANTIC_COM2", "/nonexistent/port", 1);
  setenv("VANTIC_COM3", "/dev/zero", 1);
  setenv("VANTIC_COM4", "", 1);
  EXPECT_EQ(BiosSerialPortCount(), 2);
}

}  // namespace

// The parallel printers behind VANTIC_PRN1 / VANTIC_PRN2: how the text is understood, the
// status bytes of the host's printer devices, and jobs on a device, a file and a command.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_temp.h"

namespace {

using Words = std::vector<std::string>;

// Blanks and tabs separate words, while quotes vanish and join what they touch: 'a b', "c d" and e
// become the single word "a bc de". Shell characters such as ; and | have no meaning and come out
// as ordinary words. An empty pair of quotes still makes a word, whereas an empty line makes none.
TEST(PrinterCommandWords, SplitAtBlanksWithQuotesKeepingThemTogether) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"lp", {"lp"}},
      {"  lp   -d  office\t-o raw ", {"lp", "-d", "office", "-o", "raw"}},
      {"lp -t \"Pager report\"", {"lp", "-t", "Pager report"}},
      {"tee 'a b'\"c d\"e", {"tee", "a bc de"}},
      {"echo $(reboot) ; `x` | y", {"echo", "$(reboot)", ";", "`x`", "|", "y"}},
      {"say ''", {"say", ""}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandWords(c.line), c.words) << c.line;
}

// For the parallel port, each expected byte is the register with 40h and 08h inverted and the low
// three bits dropped: D8h becomes 90h and 50h becomes 18h.
TEST(PrinterStatusBytes, HostStatusesBecomeTheBiosBytes) {
  // Parallel status register: 80h not busy, 40h acknowledge (low when acknowledging), 20h
  // paper out, 10h selected, 08h no error (low on a fault).
  EXPECT_EQ(BiosStatusOfParallelPort(0xD8), 0x90) << "idle and on line";
  EXPECT_EQ(BiosStatusOfParallelPort(0xDF), 0x90) << "the unused low bits do not count";
  EXPECT_EQ(BiosStatusOfParallelPort(0x50), 0x18) << "busy with a fault: off line";
  EXPECT_EQ(BiosStatusOfParallelPort(0x70), 0x38) << "out of paper";
  EXPECT_EQ(BiosStatusOfParallelPort(0x90), 0xD8) << "not busy, acknowledging, fault";
  // USB printer port status: 20h paper empty, 10h selected, 08h no error.
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x18), 0x90);
  // Paper out makes the printer not ready even though the no-error bit is set: 80h is missing from
  // the result and the error bit 08h is present.
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x38), 0x38);
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x10), 0x18) << "an error";
  // Off line is reported as 18h, the same byte as for an error, although the device did not say it
  // was selected.
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x08), 0x18) << "not selected";
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempRoot() + "/vantic-printer-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
  }
  void TearDown() override {
    unsetenv("VANTIC_PRN1");
    unsetenv("VANTIC_PRN2");
    std::filesystem::remove_all(dir);
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Print(int printer, const std::string& bytes) {
    int status = kPrinterReady;
    for (char c : bytes) status = BiosPrinterPutChar(printer, static_cast<uint8_t>(c));
    int end = BiosPrinterEndJob(printer);
    return status != kPrinterReady ? status : end;
  }
  std::string dir;
};

TEST_F(PrinterTest, TheTextNamesADeviceAFileOrACommand) {
  setenv("VANTIC_PRN1", " /dev/null ", 1);
  HostPrinter p = HostPrinterOf(0);
  EXPECT_EQ(p.kind, HostPrinter::kDevice);
  EXPECT_EQ(p.path, "/dev/null");
  EXPECT_EQ(BiosPrinterStatus(0), kPrinterReady) << "a device without a status request";

  setenv("VANTIC_PRN2", (dir + "/report.prn").c_str(), 1);
  p = HostPrinterOf(1);
  EXPECT_EQ(p.kind, HostPrinter::kFile);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterReady) << "a file that can be made";
  setenv("VANTIC_PRN2", (dir + "/missing/report.prn").c_str(), 1);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine);

  setenv("VANTIC_PRN2", "|lp -d 'front desk'", 1);
  p = HostPrinterOf(1);
  EXPECT_EQ(p.kind, HostPrinter::kCommand);
  EXPECT_EQ(p.argv, (Words{"lp", "-d", "front desk"}));
  EXPECT_FALSE(BiosPrinterTakesText(1)) << "a command gets the printer's bytes";
  setenv("VANTIC_PRN2", " lp: office ", 1);
  p = HostPrinterOf(1);
  EXPECT_EQ(p.kind, HostPrinter::kSpooler);
  EXPECT_EQ(p.queue, "office");
  setenv("VANTIC_PRN2", "lp:", 1);
  EXPECT_EQ(HostPrinterOf(1).queue, "") << "the default destination";
  setenv("VANTIC_PRN2", "|vantic-no-such-program", 1);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine);
  setenv("VANTIC_PRN2", "|  ", 1);
  EXPECT_EQ(HostPrinterOf(1).kind, HostPrinter::kNone);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine);
  EXPECT_EQ(BiosPrinterStatus(2), kPrinterOffLine) << "only two parallel printers";
}

// The spooler is lp with its queue, the job's title and the options of a text job; unset, it
// is the default destination when lp is there, and no printer otherwise.
TEST_F(PrinterTest, TheSpoolerIsLpWithTheQueueTitleAndTextOptions) {
  unsetenv("VANTIC_PRN1");
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath != nullptr ? oldPath : "";
  setenv("PATH", dir.c_str(), 1);
  EXPECT_EQ(HostPrinterOf(0).kind, HostPrinter::kNone);
  EXPECT_EQ(BiosPrinterStatus(0), kPrinterOffLine);
  setenv("VANTIC_PRN2", "lp:office", 1);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine) << "a queue, but no lp to reach it";
  std::string lp = dir + "/lp";
  std::ofstream(lp) << "#!/bin/sh\nfor a; do echo \"$a\"; done > \"$0.args\"\n"
                       "exec /bin/cat > \"$0.out\"\n";
  chmod(lp.c_str(), 0755);
  HostPrinter p = HostPrinterOf(0);
  EXPECT_EQ(p.kind, HostPrinter::kSpooler);
  EXPECT_TRUE(BiosPrinterTakesText(0));
  EXPECT_EQ(Print(0, "page\f"), kPrinterReady);
  EXPECT_EQ(ReadAll(lp + ".out"), "page\f");
  const std::string options = "-o\ndocument-format=text/plain\n-o\ncpi=12\n-o\nlpi=8\n";
  EXPECT_EQ(ReadAll(lp + ".args"), "-s\n" + options) << "no title: none given";
  BiosPrinterSetJobTitle(1, "VANTIC pager Q7E2E00001");
  EXPECT_EQ(Print(1, "page"), kPrinterReady);
  EXPECT_EQ(ReadAll(lp + ".args"), "-s\n-d\noffice\n-t\nVANTIC pager Q7E2E00001\n" + options);
  EXPECT_EQ(Print(1, "page"), kPrinterReady);
  EXPECT_EQ(ReadAll(lp + ".args"), "-s\n-d\noffice\n" + options) << "the title was that job's";
  setenv("PATH", saved.c_str(), 1);
}

TEST_F(PrinterTest, AFileIsAppendedToJobByJob) {
  std::string file = dir + "/out.prn";
  setenv("VANTIC_PRN1", file.c_str(), 1);
  EXPECT_EQ(Print(0, "one\r\n"), kPrinterReady);
  // The explicit length of 6 carries the zero byte along; a string built from the bare literal
  // would end after "two".
  EXPECT_EQ(Print(0, std::string("two\0\r\n", 6)), kPrinterReady);
  EXPECT_EQ(ReadAll(file), std::string("one\r\ntwo\0\r\n", 11));
}

TEST_F(PrinterTest, ACommandsExitStatusDecidesTheJob) {
  std::string file = dir + "/out.prn";
  // The file name follows the -c script, so the shell receives it as $0.
  setenv("VANTIC_PRN1", ("|sh -c 'cat > \"$0\"' " + file).c_str(), 1);
  EXPECT_EQ(Print(0, "hello"), kPrinterReady);
  EXPECT_EQ(ReadAll(file), "hello");
  // This command reads all its input, so only its exit status of 1 can fail the job.
  setenv("VANTIC_PRN1", "|sh -c 'cat > /dev/null; exit 1'", 1);
  EXPECT_NE(Print(0, "hello"), kPrinterReady);
  // A command that reads nothing and is gone before the job ends: the bytes that no one takes
  // fail the job instead of ending the program.
  setenv("VANTIC_PRN1", "|true", 1);
  // More than a pipe holds by default on Linux (64 KiB), so the writer cannot finish into the
  // buffer unnoticed.
  std::string page(200000, 'x');
  EXPECT_NE(Print(0, page), kPrinterReady);
  EXPECT_EQ(BiosPrinterStatus(0), kPrinterReady) << "the next job starts afresh";
}

// The first line a failing command writes on its standard error is the job's message, in
// screen characters.
TEST_F(PrinterTest, TheCommandsFirstErrorLineIsTheJobsMessage) {
  struct Case {
    const char* command;
    std::string message;
  } cases[] = {
      {"|sh -c 'echo \"lp: Destination \\\"front\\\" is not accepting jobs.\" >&2; "
       "echo second line >&2; exit 1'",
       "lp: Destination \"front\" is not accepting jobs."},
      {"|sh -c 'printf \"  caf\\303\\251 \\342\\206\\222 \\001x  \\n\" >&2; exit 1'",
       "caf\x82 ? x"},
      {"|sh -c 'cat >/dev/null; exit 2'", ""},
  };
  for (const Case& c : cases) {
    setenv("VANTIC_PRN1", c.command, 1);
    EXPECT_NE(Print(0, "page"), kPrinterReady) << c.command;
    EXPECT_EQ(BiosPrinterJobMessage(0), c.message) << c.command;
  }
  std::string long_line(300, 'e');
  setenv("VANTIC_PRN1", ("|sh -c 'echo " + long_line + " >&2; exit 1'").c_str(), 1);
  Print(0, "page");
  EXPECT_EQ(BiosPrinterJobMessage(0), std::string(76, 'e')) << "at most a screen row of it";
}

bool ProcessGone(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

// The process id the command wrote to a file once it started.
pid_t PidFrom(const std::string& file) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    usleep(10000);
  }
  return -1;
}

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t gStopAt = 0;
bool StopAfterDeadline() {
  return NowMs() >= gStopAt;
}

// A command that hangs, at the end of its job or with its input full: the stop check ends the
// wait and the command (by its process group) at once, instead of a minute later.
TEST_F(PrinterTest, AStoppedWaitEndsAHangingCommand) {
  struct Case {
    size_t bytes;
    const char* what;
  } cases[] = {{5, "waiting for the command to finish"}, {300000, "waiting for room in its input"}};
  for (const Case& c : cases) {
    const std::string pidFile = dir + "/pid";
    std::remove(pidFile.c_str());
    setenv("VANTIC_PRN1", ("|sh -c 'echo $$ > " + pidFile + "; exec sleep 1000'").c_str(), 1);
    EXPECT_EQ(BiosPrinterPutChar(0, 'x'), kPrinterReady) << c.what;
    const pid_t pid = PidFrom(pidFile);
    ASSERT_GT(pid, 0) << c.what;
    BiosPrinterSetStopCheck(StopAfterDeadline);
    const int64_t start = NowMs();
    gStopAt = start + 100;
    int status = kPrinterReady;
    for (size_t i = 1; i < c.bytes && status == kPrinterReady; ++i)
      status = BiosPrinterPutChar(0, 'x');
    const int end = BiosPrinterEndJob(0);
    const int64_t took = NowMs() - start;
    BiosPrinterSetStopCheck(nullptr);
    EXPECT_NE(status == kPrinterReady ? end : status, kPrinterReady) << c.what;
    EXPECT_TRUE(ProcessGone(pid)) << c.what;
    std::printf("%s: given up after %lld ms\n", c.what, static_cast<long long>(took));
    EXPECT_LT(took, 5000) << c.what;
  }
}

// A program that leaves with a job open does not leave its command behind.
TEST_F(PrinterTest, ACommandEndsWhenTheProgramDoes) {
  const std::string pidFile = dir + "/pid";
  setenv("VANTIC_PRN1", ("|sh -c 'echo $$ > " + pidFile + "; exec sleep 1000'").c_str(), 1);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    BiosPrinterPutChar(0, 'x');
    while (access(pidFile.c_str(), F_OK) != 0) usleep(10000);
    std::exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const pid_t pid = PidFrom(pidFile);
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 200 && !ProcessGone(pid); ++i) usleep(10000);
  EXPECT_TRUE(ProcessGone(pid));
}

}  // namespace

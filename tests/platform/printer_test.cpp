// The parallel printers behind VANTIC_PRN1 / VANTIC_PRN2: how the text is understood, the
// status bytes of the host's printer devices, and jobs on a device, a file and a command.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_temp.h"

namespace {

using Words = std::vector<std::string>;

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
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x38), 0x38);
  EXPECT_EQ(BiosStatusOfUsbPrinter(0x10), 0x18) << "an error";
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
  setenv("VANTIC_PRN2", "|vantic-no-such-program", 1);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine);
  setenv("VANTIC_PRN2", "|  ", 1);
  EXPECT_EQ(HostPrinterOf(1).kind, HostPrinter::kNone);
  EXPECT_EQ(BiosPrinterStatus(1), kPrinterOffLine);
  EXPECT_EQ(BiosPrinterStatus(2), kPrinterOffLine) << "only two parallel printers";
}

TEST_F(PrinterTest, UnsetItIsLpWhenLpIsThereAndOtherwiseNone) {
  unsetenv("VANTIC_PRN1");
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath != nullptr ? oldPath : "";
  setenv("PATH", dir.c_str(), 1);
  EXPECT_EQ(HostPrinterOf(0).kind, HostPrinter::kNone);
  EXPECT_EQ(BiosPrinterStatus(0), kPrinterOffLine);
  std::string lp = dir + "/lp";
  std::ofstream(lp) << "#!/bin/sh\nexec /bin/cat > \"$0.out\"\n";
  chmod(lp.c_str(), 0755);
  HostPrinter p = HostPrinterOf(0);
  EXPECT_EQ(p.kind, HostPrinter::kCommand);
  EXPECT_EQ(p.argv, Words{"lp"});
  EXPECT_EQ(Print(0, "page\f"), kPrinterReady);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(ReadAll(lp + ".out"), "page\f");
}

TEST_F(PrinterTest, AFileIsAppendedToJobByJob) {
  std::string file = dir + "/out.prn";
  setenv("VANTIC_PRN1", file.c_str(), 1);
  EXPECT_EQ(Print(0, "one\r\n"), kPrinterReady);
  EXPECT_EQ(Print(0, std::string("two\0\r\n", 6)), kPrinterReady);
  EXPECT_EQ(ReadAll(file), std::string("one\r\ntwo\0\r\n", 11));
}

TEST_F(PrinterTest, ACommandsExitStatusDecidesTheJob) {
  std::string file = dir + "/out.prn";
  setenv("VANTIC_PRN1", ("|sh -c 'cat > \"$0\"' " + file).c_str(), 1);
  EXPECT_EQ(Print(0, "hello"), kPrinterReady);
  EXPECT_EQ(ReadAll(file), "hello");
  setenv("VANTIC_PRN1", "|sh -c 'cat > /dev/null; exit 1'", 1);
  EXPECT_NE(Print(0, "hello"), kPrinterReady);
  // A command that reads nothing and is gone before the job ends: the bytes that no one takes
  // fail the job instead of ending the program.
  setenv("VANTIC_PRN1", "|true", 1);
  std::string page(200000, 'x');
  EXPECT_NE(Print(0, page), kPrinterReady);
  EXPECT_EQ(BiosPrinterStatus(0), kPrinterReady) << "the next job starts afresh";
}

}  // namespace

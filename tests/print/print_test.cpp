// Printing the work area of the screen: the printer the setting names, the byte stream on a
// printer that is a file, a command or a serial port (a pseudo-terminal), Esc, and the
// "not ready" box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cell_scripts.h"
#include "platform/headless.h"
#include "print/printer_output.h"
#include "shell/program_data.h"
#include "tests/test_temp.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

const std::string kCrLf = "\r\n";
const std::string kStamp = " 6-27-1997 14:05:09";  // the headless clock below

// The text written at column 1 of each work-area row.
std::string RowText(int row) {
  return "Row " + std::to_string(row) + " of the work area";
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessStart();
    ResetProgramData();
    HeadlessSetDate(1997, 6, 27);
    HeadlessSetTime(((14 * 60 + 5) * 60 + 9) * 100);
    dir = TestTempRoot() + "/vantic-print-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    out = dir + "/out.prn";
    setenv("VANTIC_PRN1", out.c_str(), 1);
    unsetenv("VANTIC_PRN2");
    Settings.printerPort.Set("PRN1:");
    // A frame on columns 0 and 79, a line of text on every row, a bell character at (10, 5)
    // and a line-drawing character (C4h) at (12, 40).
    for (int row = 0; row < 25; ++row) {
      PutChar(row, 0, '|', AttrNormal());
      PutChar(row, 79, '|', AttrNormal());
      PutText(row, 1, RowText(row).c_str(), AttrNormal());
    }
    PutChar(10, 5, '\x07', AttrNormal());
    PutChar(12, 40, '\xC4', AttrNormal());
  }
  void TearDown() override {
    unsetenv("VANTIC_PRN1");
    unsetenv("VANTIC_PRN2");
    std::filesystem::remove_all(dir);
  }

  // The bytes of the rows 6..20 as they are printed, worked out from what SetUp wrote.
  static std::string ExpectedRows() {
    std::string rows;
    for (int row = 6; row <= 20; ++row) {
      std::string line(80, ' ');
      std::string text = RowText(row);
      line.replace(1, text.size(), text);
      if (row == 10) line[5] = ' ';
      if (row == 12) line[40] = '\xC4';
      rows += line + kCrLf;
    }
    return rows;
  }
  static std::string PageWithoutHeader() { return kCrLf + kCrLf + ExpectedRows() + kCrLf; }

  std::string dir, out;
};

TEST_F(PrintTest, ThePrinterIndexComesFromThePrinterPortSetting) {
  struct Case {
    const char* setting;
    int index;
  } cases[] = {
      {"PRN1:", 0}, {"PRN2:", 1}, {"COM1:", 2}, {"COM2:", 3}, {"COM3:", 4}, {"COM4:", 5},
      {"", 0},      {"LPT2:", 0}, {"xCOM4", 5}, {"COM1", 2},  {"PRN2C", 1},
  };
  for (const Case& c : cases) {
    Settings.printerPort.Set(c.setting);
    EXPECT_EQ(PrinterIndex(), c.index) << '"' << c.setting << '"';
  }
}

TEST_F(PrintTest, StatusBytesFallIntoTheReadyAndNotReadyClasses) {
  struct Case {
    int byte, cls;
  } cases[] = {{0x90, 1}, {0x18, 2}, {0x38, 2}, {0xD8, 3}, {0x10, -1}, {0x80, -1}, {0x00, -1}};
  for (const Case& c : cases) EXPECT_EQ(PrinterStatusClass(c.byte), c.cls) << std::hex << c.byte;
}

TEST_F(PrintTest, DateTimeStamp) {
  char stamp[kDateTimeStampBytes];
  DateTimeStamp(stamp);
  EXPECT_STREQ(stamp, " 6-27-1997 14:05:09");
  HeadlessSetDate(2003, 12, 5);
  HeadlessSetTime(((3 * 60 + 0) * 60 + 7) * 100);
  DateTimeStamp(stamp);
  EXPECT_STREQ(stamp, "12-05-2003 03:00:07");
}

TEST_F(PrintTest, APageOnAFilePrinterStartsWithTheStampAndIsAppended) {
  SetCursorPos(3, 7);
  EXPECT_EQ(PrintScreenRows(true, true, true), 0);
  const std::string first =
      "\x0C" + kCrLf + kCrLf + kStamp + kCrLf + ExpectedRows() + kCrLf + "\x0C";
  EXPECT_EQ(ReadAll(out), first);
  int row, col;
  GetCursorPos(&row, &col);
  EXPECT_EQ(row * 100 + col, 307) << "the cursor is put back";

  EXPECT_EQ(PrintScreenRows(false, false, false), 0);
  EXPECT_EQ(ReadAll(out), first + PageWithoutHeader()) << "the second page follows the first";
}

TEST_F(PrintTest, EscStopsThePageButTheClosingLineIsStillSent) {
  HeadlessPushKey(kKeyEsc);  // waiting before the first character is sent
  EXPECT_EQ(PrintScreenRows(false, false, true), 1);
  EXPECT_EQ(ReadAll(out), kCrLf + kCrLf + " " + kCrLf + "\x0C");

  std::remove(out.c_str());
  HeadlessPushKey('x');  // any other key is read and printing goes on
  EXPECT_EQ(PrintScreenRows(false, false, false), 0);
  EXPECT_EQ(ReadAll(out), PageWithoutHeader());
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(PrintTest, ACommandPrinterGetsThePageOnItsInputWithoutAShell) {
  // The bar names a command; its words are split here, quotes keep blanks, and nothing in
  // them is run or expanded.
  const std::string odd = dir + "/page; $(touch ran) `touch ran`.txt";
  setenv("VANTIC_PRN2", ("|tee -a \"" + odd + "\"").c_str(), 1);
  Settings.printerPort.Set("PRN2:");
  EXPECT_EQ(PrintScreenRows(false, false, false), 0);
  EXPECT_EQ(ReadAll(odd), PageWithoutHeader());
  EXPECT_FALSE(Exists("ran"));
  EXPECT_FALSE(Exists(out)) << "PRN1 untouched";
}

// A printer that cannot print shows the box and stops the printout; the screen comes back.
TEST_F(PrintTest, APrinterThatCannotPrintShowsTheNotReadyBox) {
  struct Case {
    std::string prn1;
    const char* what;
  } cases[] = {
      {"|false", "a command that fails without reading the page"},
      {"|sh -c 'cat >/dev/null; exit 3'", "a command that reads the page and fails"},
      {"|vantic-no-such-program", "a command that is not there"},
      {dir + "/no-such-dir/out.prn", "a file that cannot be made"},
  };
  for (const Case& c : cases) {
    setenv("VANTIC_PRN1", c.prn1.c_str(), 1);
    // A key is always waiting: printing reads and ignores them until the box takes one.
    std::string line12, line13;
    HeadlessOnKey([&](int) {
      line12 = HeadlessText(12, 30, 21);
      line13 = HeadlessText(13, 28, 26);
      if (line12 != "Printer is not ready.") HeadlessPushKey('x');
    });
    HeadlessPushKey('x');
    const std::string row12 = HeadlessRow(12), row13 = HeadlessRow(13);
    int beeps = HeadlessBeeps();
    EXPECT_EQ(PrintScreenRows(true, false, false), 1) << c.what;
    EXPECT_EQ(line12, "Printer is not ready.") << c.what;
    EXPECT_EQ(line13, "Press any key to continue.") << c.what;
    EXPECT_EQ(HeadlessBeeps(), beeps + 1) << c.what;
    EXPECT_EQ(HeadlessRow(12), row12) << c.what << ": restored";
    EXPECT_EQ(HeadlessRow(13), row13) << c.what << ": restored";
    EXPECT_EQ(HeadlessKeysLeft(), 0) << c.what;
  }
}

TEST_F(PrintTest, WithoutMemoryForTheBoxTheOutOfMemoryMessageIsShownInstead) {
  setenv("VANTIC_PRN1", "|vantic-no-such-program", 1);
  // The box covers rows 11..14 and columns 23..57: 4 x 35 cells of two bytes.
  SetAllocationFailureHook([](long bytes) { return bytes == 4 * 35 * 2; });
  std::string screen;
  HeadlessOnKey([&](int) {
    for (int row = 0; row < 25; ++row) screen += HeadlessRow(row);
  });
  HeadlessPushKey(kKeyEnter);
  int result = PrintScreenRows(false, false, false);
  SetAllocationFailureHook(nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_NE(screen.find("ERROR : Out of memory"), std::string::npos);
  EXPECT_EQ(screen.find("Printer is not ready."), std::string::npos);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(PrintTest, AnEmptySettingIsLpt1AndWithoutLpThereIsNoPrinter) {
  // Nothing set: the CUPS default printer through lp, and here no lp can be found.
  unsetenv("VANTIC_PRN1");
  Settings.printerPort.Set("");
  const char* oldPath = std::getenv("PATH");
  std::string savedPath = oldPath != nullptr ? oldPath : "";
  setenv("PATH", dir.c_str(), 1);
  std::string line12;
  HeadlessOnKey([&](int) { line12 = HeadlessText(12, 30, 21); });
  HeadlessPushKey(kKeyEnter);
  int result = PrintScreenRows(false, false, false);
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(line12, "Printer is not ready.");
}

// A print spooler on PATH: an lp that keeps its input in dir/lp.out.
void FakeSpooler(const std::string& dir) {
  const std::string lp = dir + "/lp";
  std::ofstream(lp) << "#!/bin/sh\nexec /bin/cat > \"$0.out\"\n";
  chmod(lp.c_str(), 0755);
  const char* path = std::getenv("PATH");
  setenv("PATH", (dir + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
}

// The spooler gets the page as text: each row as the screen draws it (a line-drawing character
// as itself, Thai in its script with the row's columns kept), trailing blanks dropped, LF line
// ends, and the form feeds asked for dropped at the ends of the job.
TEST_F(PrintTest, ThePrintSpoolerGetsThePageAsTheScreenShowsIt) {
  const std::string savedPath = std::getenv("PATH");
  FakeSpooler(dir);
  setenv("VANTIC_PRN1", "lp:", 1);
  // ก + mark, the Thai blank, ท + two marks, then a bar right after the six cells.
  PutText(8, 30, "\xA1\xD1\xA0\xB7\xD5\xE8|", AttrNormal());
  MarkCellScript(8, 30, 6, kScriptTis620);
  EXPECT_EQ(PrintScreenRows(true, true, true), 0);
  setenv("PATH", savedPath.c_str(), 1);
  std::string rows;
  for (int row = 6; row <= 20; ++row) {
    std::string line = " " + RowText(row);
    if (row == 10) line[5] = ' ';
    if (row == 12) line = line + std::string(40 - line.size(), ' ') + "\u2500";
    if (row == 8) line += std::string(30 - line.size(), ' ') + "\u0E01\u0E31 \u0E17\u0E35\u0E48|";
    rows += line + "\n";
  }
  EXPECT_EQ(ReadAll(dir + "/lp.out"), "\n\n" + kStamp + "\n" + rows + "\n");
  ClearAllCellScripts();
}

// A print command that fails with a message: the box gives it on a line of its own.
TEST_F(PrintTest, TheNotReadyBoxGivesThePrintCommandsReason) {
  const std::string reason = "lp: Destination \"front\" is not accepting jobs.";
  setenv("VANTIC_PRN1",
         "|sh -c 'echo \"lp: Destination \\\"front\\\" is not accepting jobs.\" >&2; exit 1'", 1);
  // Printing reads the keys waiting; the box takes one more.
  std::string screen[25];
  HeadlessOnKey([&](int) {
    for (int row = 0; row < 25; ++row) screen[row] = HeadlessRow(row);
    if (screen[12].find("Printer is not ready.") == std::string::npos) HeadlessPushKey('x');
  });
  HeadlessPushKey('x');
  std::string before[25];
  for (int row = 0; row < 25; ++row) before[row] = HeadlessRow(row);
  EXPECT_EQ(PrintScreenRows(false, false, false), 1);
  EXPECT_EQ(screen[12].substr(30, 21), "Printer is not ready.");
  const size_t at = screen[13].find(reason);
  ASSERT_NE(at, std::string::npos) << screen[13];
  EXPECT_NEAR(static_cast<double>(at) + reason.size() / 2.0, 40.0, 1.0) << "centred";
  EXPECT_EQ(screen[14].substr(28, 26), "Press any key to continue.");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(HeadlessRow(row), before[row]) << "restored";
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// A pseudo-terminal whose other side is COMn; returns the master side, or -1.
int PtyAsCom(int com) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  setenv(("VANTIC_COM" + std::to_string(com)).c_str(), ptsname(master), 1);
  return master;
}

// All that arrives on fd until it stays quiet for half a second.
std::string Drain(int fd) {
  std::string got;
  pollfd p{fd, POLLIN, 0};
  char buffer[512];
  while (poll(&p, 1, 500) > 0) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

TEST_F(PrintTest, ASerialPrinterGetsTheSameBytesPacedOnThePortOfTheSetting) {
  int master = PtyAsCom(2);
  ASSERT_GE(master, 0);
  Settings.printerPort.Set("COM2:");  // serial port 1
  Settings.bitRate.Set("9600");
  Settings.parity.Set("N");
  Settings.dataBits.Set("8");
  Settings.stopBits.Set("1");
  uint32_t start = HeadlessTime();
  EXPECT_EQ(PrintScreenRows(true, true, false), 0);
  uint32_t elapsed = HeadlessTime() - start;
  EXPECT_EQ(Drain(master), "\x0C" + kCrLf + kCrLf + kStamp + kCrLf + ExpectedRows() + kCrLf);
  EXPECT_GE(elapsed, 15u * 80 * 5 / 10) << "5 ms after each character of the rows";
  EXPECT_FALSE(Exists(out));
  unsetenv("VANTIC_COM2");
  close(master);
}

TEST_F(PrintTest, ASerialPortThatDoesNotOpenGivesItsMessageAndPrintsNothing) {
  setenv("VANTIC_COM3", "/dev/null", 1);  // not a serial port: no UART there
  Settings.printerPort.Set("COM3:");
  Settings.bitRate.Set("9600");
  Settings.parity.Set("N");
  Settings.dataBits.Set("8");
  Settings.stopBits.Set("1");
  const std::string row12 = HeadlessRow(12);
  EXPECT_EQ(PrintScreenRows(true, false, false), -43);  // "ERROR: No 8250 UART chip found."
  EXPECT_EQ(HeadlessRow(12), row12) << "no box: the caller shows the message";
  unsetenv("VANTIC_COM3");
}

}  // namespace

namespace {

// A serial printer whose line goes away in the middle of the page (the adapter pulled out):
// the page is not reported as printed, the port's failure is the result.
TEST_F(PrintTest, ASerialPrinterThatVanishesMidPageIsNotReportedAsPrinted) {
  int master = PtyAsCom(2);
  ASSERT_GE(master, 0);
  Settings.printerPort.Set("COM2:");
  Settings.bitRate.Set("9600");
  Settings.parity.Set("N");
  Settings.dataBits.Set("8");
  Settings.stopBits.Set("1");
  int waits = 0;
  HeadlessOnWait([&](uint32_t) {
    if (++waits == 200 && master >= 0) {
      close(master);  // the line hangs up
      master = -1;
    }
  });
  const int result = PrintScreenRows(false, false, false);
  HeadlessOnWait(nullptr);
  EXPECT_LT(result, 0) << "a MessageCode of the port, not 0 or 1";
  EXPECT_LT(waits, 15 * 80) << "nothing more is paced once the line is gone";
  unsetenv("VANTIC_COM2");
  if (master >= 0) close(master);
}

}  // namespace

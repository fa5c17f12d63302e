// The printout of the configuration: the pages each pager type prints, their order, stamp and
// form feeds, a page drawn by its own screen, Esc during a page, and the screen given back.
#include "print/printout.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/cell_scripts.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screens/editor_screens.h"
#include "shell/program_data.h"
#include "tests/print/cups_server.h"
#include "tests/test_temp.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

constexpr int kRowsOfAPage = 15;
constexpr int kRowWidth = 80;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The printed stream as one letter per piece: F a form feed, E an empty line, S the 19-character
// stamp line, R a screen row of 80 characters, X anything else.
std::string Shape(const std::string& bytes) {
  std::string shape;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == '\x0C') {
      shape += 'F';
      ++at;
      continue;
    }
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return shape + 'X';
    const size_t length = end - at;
    shape += length == 0 ? 'E' : length == kRowWidth ? 'R' : length == 19 ? 'S' : 'X';
    at = end + 2;
  }
  return shape;
}

std::string Rows() {
  return std::string(kRowsOfAPage, 'R');
}

class Printout : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessStart();
    ResetProgramData();
    dir = MakeTestDirectory("vantic-printout");
    out = dir + "/out.prn";
    setenv("VANTIC_PRN1", out.c_str(), 1);
    Settings.printerPort.Set("PRN1:");
  }
  void TearDown() override {
    unsetenv("VANTIC_PRN1");
    unsetenv("VANTIC_COM2");
    HeadlessOnWait(nullptr);
    std::remove(out.c_str());
    rmdir(dir.c_str());
  }

  // The defaults of a pager of the type, as a retrieve of its factory default gives them.
  void PagerOfType(uint16_t type, bool sourceSets = false) {
    PagerIdentity& id = Shared.identity;
    id.PagerType = type;
    id.ConfiguredForType = type;
    id.MemorySizeK = 32;
    id.LargeMemory = true;
    Shared.image = FactoryImageFor(type);
    SetDefaults();
    Shared.config.SourceSpecificCharSetsEnabled = sourceSets ? 1 : 0;
  }

  std::string dir;
  std::string out;
};

TEST_F(Printout, EachPagerTypePrintsItsPages) {
  const struct {
    uint16_t type;
    bool sourceSets;
    int pages;
  } cases[] = {
      {32, false, 7},  // no More Features and no Source Specific page
      {33, false, 8}, {34, false, 8},
      {35, false, 8}, {36, false, 8},  // the per-source sets off: no Source Specific page
      {36, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.sourceSets ? " with sets" : ""));
    PagerOfType(c.type, c.sourceSets);
    std::remove(out.c_str());
    EXPECT_EQ(PrintoutPages(), c.pages);
    PrintConfiguration();
    const std::string shape = Shape(ReadAll(out));
    EXPECT_EQ(static_cast<int>(std::count(shape.begin(), shape.end(), 'R')),
              c.pages * kRowsOfAPage);
    EXPECT_EQ(shape.find('X'), std::string::npos) << shape;
  }
}

TEST_F(Printout, TheStampComesFirstAndPagesFiveSevenAndNineStartANewSheet) {
  PagerOfType(36, true);
  PrintConfiguration();
  const std::string page = "EE" + Rows() + "E";
  const std::string expected = "EES" + Rows() + "E"  // 1 Code, with the stamp
                               + page + page + page  // 2 Features, 3 More Features, 4 Alert
                               + "F" + page          // 5 Prompts on a new sheet
                               + page                // 6 More Prompts
                               + "F" + page          // 7 Source Specific on a new sheet
                               + page + "F"          // 8 Password/OTA, then a form feed
                               + "F" + page + "F";   // 9 the memory partition labels
  EXPECT_EQ(Shape(ReadAll(out)), expected);
}

TEST_F(Printout, EveryPageIsItsScreenWithTheValuesOfTheConfiguration) {
  PagerOfType(33);
  Shared.config.Code[0].Set("1234567");
  Shared.config.InventoryControlNumber.Set("BENCH-42");
  PrintConfiguration();
  const std::string printed = ReadAll(out);
  // Labels of each screen's work area, in page order, and values of the configuration.
  size_t at = 0;
  for (const char* text :
       {"Inventory Control No.", "BENCH-42", "1234567", "Select Personal Memory Size"}) {
    const size_t found = printed.find(text, at);
    ASSERT_NE(found, std::string::npos) << text;
    at = found;
  }
}

TEST_F(Printout, TheUsersScreenComesBackWhole) {
  PagerOfType(34);
  for (int row = 0; row < 25; ++row) PutText(row, 0, "before the printout", AttrNormal());
  std::string before;
  for (int row = 0; row < 25; ++row) before += HeadlessRow(row);
  PrintConfiguration();
  std::string after;
  for (int row = 0; row < 25; ++row) after += HeadlessRow(row);
  EXPECT_EQ(after, before);
}

TEST_F(Printout, WithoutMemoryForTheScreenNothingIsPrinted) {
  PagerOfType(33);
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  HeadlessPushKey(kKeyEnter);  // closes "ERROR : Out of memory"
  PrintConfiguration();
  SetAllocationFailureHook(nullptr);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  struct stat st;
  EXPECT_NE(stat(out.c_str(), &st), 0) << "nothing printed";
}

// A serial printer on a pseudo-terminal, paced at 5 ms a character: Esc typed while page 2
// prints ends that page (its closing line is still sent) and no later page is printed.
TEST_F(Printout, EscDuringPageTwoEndsThePrintout) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  setenv("VANTIC_COM2", ptsname(master), 1);
  Settings.printerPort.Set("COM2:");
  Settings.bitRate.Set("9600");
  Settings.parity.Set("N");
  Settings.dataBits.Set("8");
  Settings.stopBits.Set("1");
  PagerOfType(33);

  // The printer's side is read at every wait of the paced line, so that the pseudo-terminal
  // never fills however slowly the machine runs; what is still on its way is read at the end.
  std::string got;
  auto drain = [&](int timeoutMs) {
    char buffer[4096];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
  };
  // Page 1 paces its 15 x 80 row characters; Esc comes 100 characters into page 2.
  int waits = 0;
  HeadlessOnWait([&](uint32_t) {
    drain(0);
    if (++waits == kRowsOfAPage * kRowWidth + 100) HeadlessPushKey(kKeyEsc);
  });
  PrintConfiguration();
  HeadlessOnWait(nullptr);
  drain(300);
  close(master);

  const std::string shape = Shape(got);
  EXPECT_EQ(shape.substr(0, 3 + kRowsOfAPage + 1), "EES" + Rows() + "E") << shape;
  const std::string rest = shape.substr(3 + kRowsOfAPage + 1);
  EXPECT_EQ(rest.substr(0, 3), "EER") << "page 2 begins";
  EXPECT_LT(std::count(rest.begin(), rest.end(), 'R'), kRowsOfAPage) << "and is cut short";
  EXPECT_EQ(rest.find("EE", 1), std::string::npos) << "no page 3: " << shape;
  EXPECT_EQ(std::count(got.begin(), got.end(), '\x0C'), 0) << "no page 5 or later: " << shape;
}

// The device's bytes as the spooler gets them: lines without CR and trailing blanks, in UTF-8,
// a form feed only between two sheets.
std::string AsSpoolerText(const std::string& bytes) {
  std::string text;
  bool lineSent = false, formFeedDue = false;
  for (size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\x0C') {
      formFeedDue = formFeedDue || lineSent;
      lineSent = false;
      ++at;
      continue;
    }
    size_t end = bytes.find("\r\n", at);
    std::string line = bytes.substr(at, end - at);
    line.erase(line.find_last_not_of(' ') + 1);
    if (formFeedDue) text += '\x0C';
    formFeedDue = false;
    for (char c : line) AppendUtf8(text, Cp437ToUnicode(static_cast<uint8_t>(c)));
    text += '\n';
    lineSent = true;
    at = end + 2;
  }
  return text;
}

// Every page of a printout goes to one job: one lp titled with the pager's serial number, one
// run of a print command; the spooler gets the device's printout as text, without a blank
// sheet.
TEST_F(Printout, APrintoutIsOneJobAndTheSpoolerGetsItAsText) {
  PagerOfType(36, true);
  Shared.config.SerialNumber.Set("Q7E2E00001");
  PrintConfiguration();
  const std::string device = ReadAll(out);

  const std::string lp = dir + "/lp", runs = dir + "/runs";
  std::ofstream(lp) << "#!/bin/sh\necho \"$*\" >> \"" << runs << "\"\nexec /bin/cat > \"" << out
                    << "\"\n";
  chmod(lp.c_str(), 0755);
  const std::string savedPath = std::getenv("PATH");
  setenv("PATH", (dir + ":" + savedPath).c_str(), 1);
  setenv("VANTIC_PRN1", "lp:front", 1);
  PrintConfiguration();
  setenv("PATH", savedPath.c_str(), 1);
  const std::string text = ReadAll(out);
  EXPECT_EQ(ReadAll(runs),
            "-s -d front -t VANTIC pager Q7E2E00001 -o document-format=text/plain -o cpi=12 -o "
            "lpi=8\n");
  EXPECT_EQ(text, AsSpoolerText(device));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x0C'), 3) << "four sheets: 1-4, 5-6, 7-8, 9";
  EXPECT_NE(text.front(), '\x0C');
  EXPECT_NE(text.back(), '\x0C');
  EXPECT_EQ(text.find("\x0C\x0C"), std::string::npos);

  std::remove(runs.c_str());
  setenv("VANTIC_PRN1", ("|sh -c 'echo run >> " + runs + "; cat > " + out + "'").c_str(), 1);
  PrintConfiguration();
  EXPECT_EQ(ReadAll(runs), "run\n");
  EXPECT_EQ(ReadAll(out), device) << "a command gets the device's bytes";
  std::remove(runs.c_str());
  std::remove(lp.c_str());
}

// ---- On a real CUPS print server ----

// The code points of a UTF-8 text, one string each.
std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> points;
  for (size_t at = 0; at < text.size();) {
    size_t n = 1;
    while (at + n < text.size() && (static_cast<uint8_t>(text[at + n]) & 0xC0) == 0x80) ++n;
    points.push_back(text.substr(at, n));
    at += n;
  }
  return points;
}

class RealCups : public Printout {
 protected:
  void SetUp() override {
    if (!CupsServer::Installed()) GTEST_SKIP() << "cupsd is not installed (scripts/deps.sh)";
    Printout::SetUp();
    const std::string failed = cups.Start();
    ASSERT_EQ(failed, "");
    unsetenv("VANTIC_PRN1");  // the default destination, through lp
  }
  void TearDown() override {
    cups.Stop();
    Printout::TearDown();
  }

  // A pager whose ROM is Thai with the Thai prompts chosen and two of them set.
  void ThaiPager(uint16_t type) {
    PagerOfType(type);
    Shared.identity.PagerLanguage = kLanguageThai;
    SetDefaults();
    PagerConfig& c = Shared.config;
    c.InternationalPrompt = 17;
    c.LatinPrompts = 0;
    c.IdeographicPrompts = 1;
    c.PromptText[19].Set("\xBB\xD4\xB4");                         // Power Up: ปิด
    c.PromptText[6].Set("\xC5\xBA\xA2\xE9\xCD\xA4\xC7\xD2\xC1");  // Delete Message: ลบข้อความ
    c.Code[0].Set("1234567");
    c.SerialNumber.Set("Q7CUPS0001");
    c.InventoryControlNumber.Set("BENCH-42");
  }

  CupsServer cups;
};

// A printout on the default destination of a real CUPS with a PDF queue: one job, titled, of as
// many PDF pages as the printout has sheets and none blank; the text CUPS got holds the values,
// and every Thai prompt as the screen draws it, in its column.
TEST_F(RealCups, APrintoutIsOneJobOfItsSheetsShowingTheScreens) {
  const struct {
    uint16_t type;
    int sheets;  // 1-4 | 5, 6, 8 | 9
  } cases[] = {{33, 3}, {36, 3}};
  int jobs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    ThaiPager(c.type);
    // What the Prompts screen shows: its marked runs, as the terminal draws them.
    DrawPromptsScreen();
    struct Run {
      int row, col;
      std::string text;
    };
    std::vector<Run> runs;
    const CellScriptPlane& plane = ScreenCellScripts();
    for (int cell = 6 * 80; cell < 21 * 80; ++cell) {
      const uint32_t run = CellScriptRun(plane, VideoMemory(), cell);
      if (run == 0 || (cell % 80 != 0 && CellScriptRun(plane, VideoMemory(), cell - 1) == run))
        continue;
      int count = 1;
      while (cell % 80 + count < 80 && CellScriptRun(plane, VideoMemory(), cell + count) == run)
        ++count;
      std::string text = CellScriptText(plane, VideoMemory(), cell, count);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) runs.push_back({cell / 80, cell % 80, text});
    }
    ASSERT_GE(runs.size(), 2u);

    PrintConfiguration();
    ++jobs;
    ASSERT_TRUE(cups.WaitUntilIdle()) << cups.Log();
    const std::vector<std::string> pdfs = cups.Files("pdf", "");
    ASSERT_EQ(pdfs.size(), 1u) << "one job, one PDF";
    EXPECT_EQ(CupsServer::Split(CupsServer::Output("lpstat -W all -o")).size(),
              static_cast<size_t>(jobs))
        << "one job";
    const std::string info = CupsServer::Output("pdfinfo '" + pdfs[0] + "'");
    EXPECT_NE(info.find("VANTIC pager Q7CUPS0001"), std::string::npos) << info;
    const size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pagesAt + 6), c.sheets) << info;
    for (int page = 1; page <= c.sheets; ++page) {
      std::string text = CupsServer::Output("pdftotext -q -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdfs[0] + "' -");
      EXPECT_NE(text.find_first_not_of(" \n\f"), std::string::npos) << "page " << page;
    }

    // The document CUPS keeps of the job: the text as it was sent.
    const std::vector<std::string> documents = cups.Files("spool", "d");
    ASSERT_EQ(documents.size(), static_cast<size_t>(jobs));
    const std::string job = ReadAll(documents.back());
    for (const char* value : {"Q7CUPS0001", "BENCH-42", "1234567"})
      EXPECT_NE(job.find(value), std::string::npos) << value;
    // Sheet 2 begins with the Prompts page: two empty lines, then rows 6..20.
    const size_t sheet2 = job.find('\x0C');
    ASSERT_NE(sheet2, std::string::npos);
    const std::vector<std::string> lines = CupsServer::Split(job.substr(sheet2 + 1));
    for (const Run& run : runs) {
      SCOPED_TRACE(run.text);
      const std::vector<std::string> line = CodePoints(lines.at(2 + run.row - 6));
      const std::vector<std::string> want = CodePoints(run.text);
      ASSERT_GE(line.size(), run.col + want.size());
      EXPECT_EQ(std::vector<std::string>(line.begin() + run.col,
                                         line.begin() + run.col + static_cast<long>(want.size())),
                want)
          << "at column " << run.col << " of " << lines.at(2 + run.row - 6);
    }
    EXPECT_NE(job.find("\u0E1B\u0E34\u0E14"), std::string::npos) << "Power Up";
    EXPECT_NE(job.find("\u0E25\u0E1A\u0E02\u0E49\u0E2D\u0E04\u0E27\u0E32\u0E21"), std::string::npos)
        << "Delete Message";
    std::error_code ignored;
    std::filesystem::remove(pdfs[0], ignored);
  }
}

// A queue that takes no jobs, or none of that name: the box gives lp's reason.
TEST_F(RealCups, AQueueThatRefusesTheJobShowsItsReason) {
  ASSERT_EQ(CupsServer::Run(std::string("cupsreject -r 'tray open' ") + CupsServer::kQueue), 0);
  const struct {
    const char* printer;
    const char* reason;
  } cases[] = {
      {"lp:vantic-pdf", "lp: Destination \"vantic-pdf\" is not accepting jobs."},
      {"lp:vantic-none", "lp: Error - The printer or class does not exist."},
  };
  PagerOfType(33);
  for (const auto& c : cases) {
    setenv("VANTIC_PRN1", c.printer, 1);
    std::string reasonRow;
    HeadlessOnKey([&](int) {
      if (HeadlessText(12, 30, 21) == "Printer is not ready.") {
        reasonRow = HeadlessRow(13);
      } else {
        HeadlessPushKey('x');  // read by the printing: the box takes one more
      }
    });
    HeadlessPushKey('x');
    PrintConfiguration();
    HeadlessOnKey(nullptr);
    EXPECT_NE(reasonRow.find(c.reason), std::string::npos) << reasonRow;
  }
}

}  // namespace

// The help viewer over small help files written by each test: finding the topic, the frame,
// the page moves and flashes, long lines, the size limit, and the boxes of its failures.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "help/help.h"
#include "help_fixture.h"
#include "ui/keyboard.h"

namespace {

// What the user saw of one ShowHelp call.
struct Viewed {
  std::vector<std::string> page;     // the text rows when the last key was read
  std::string screen;                // the whole screen then
  std::vector<std::string> flashes;  // the status cell at each pause, trimmed
  int key = 0;                       // what ShowHelp returned
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Runs ShowHelp on topic with the keys, then Esc; atKey runs at each key read.
Viewed View(const char* topic, const std::vector<int>& keys,
            const std::function<void()>& atKey = nullptr) {
  Viewed v;
  HeadlessOnKey([&](int) {
    v.page = PageLines();
    v.screen = HelpTest::Screen();
    if (atKey) atKey();
  });
  HeadlessOnWait([&](uint32_t) { v.flashes.push_back(Trimmed(HeadlessText(4, 41, 19))); });
  for (int key : keys) HeadlessPushKey(key);
  HeadlessPushKey(kKeyEsc);
  v.key = ShowHelp(topic);
  HeadlessOnKey(nullptr);
  HeadlessOnWait(nullptr);
  return v;
}

// The first and last numbered line on a page ("LINE 12" gives 12), 0 when there is none.
std::pair<int, int> Shown(const std::vector<std::string>& page) {
  int first = 0, last = 0;
  for (const std::string& line : page) {
    if (line.rfind("LINE ", 0) != 0) continue;
    const int n = std::stoi(line.substr(5));
    if (first == 0) first = n;
    last = n;
  }
  return {first, last};
}

TEST_F(HelpTest, HelpScreenOverTheCallersScreenAndBack) {
  WriteHelpFile(".INDEX MAIN.HLP\nFirst line\nSecond line\nThird line\n.INDEX OTHER.HLP\nX\n");
  DrawMainFrame();
  PutText(4, 1, "Main;", AttrBreadcrumb());
  const std::string before = Screen();
  SetCursorPos(9, 12);
  std::string frame[4];
  uint8_t textAttr = 0, breadcrumbAttr = 0;
  Viewed v = View("MAIN.HLP", {}, [&] {
    frame[0] = HeadlessText(4, 1, 5);
    frame[1] = HeadlessText(23, 1, 4);
    frame[2] = HeadlessText(23, 10, 3);
    frame[3] = HeadlessText(24, 10, 4);
    textAttr = HeadlessAttr(6, 2);
    breadcrumbAttr = HeadlessAttr(4, 1);
  });
  EXPECT_EQ(v.key, kKeyEsc);
  EXPECT_EQ(v.page[0], "First line");
  EXPECT_EQ(v.page[1], "Second line");
  EXPECT_EQ(v.page[2], "Third line");
  EXPECT_EQ(v.page[3], "");  // the next topic is not part of this one
  EXPECT_EQ(frame[0], "HELP ");
  EXPECT_EQ(frame[1], "    ");  // no "HELP" caption under F1 inside help
  EXPECT_EQ(frame[2], "KEY");
  EXPECT_EQ(frame[3], "HELP");
  EXPECT_EQ(textAttr, 0x1A);  // background 1, help colour 10
  EXPECT_EQ(breadcrumbAttr, AttrBreadcrumb());
  EXPECT_EQ(Screen(), before);
  int row = 0, col = 0;
  GetCursorPos(&row, &col);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 12);
}

TEST_F(HelpTest, MonochromeTextIsAttributeSeven) {
  StartMonochrome();
  WriteHelpFile(".INDEX MAIN.HLP\nText\n");
  uint8_t attr = 0;
  View("MAIN.HLP", {}, [&] { attr = HeadlessAttr(6, 2); });
  EXPECT_EQ(attr, 0x07);
}

TEST_F(HelpTest, ThreeLineTopicFlashesAtBothEnds) {
  WriteHelpFile(".INDEX SHORT.HLP\n" + NumberedLines(3));
  const int beeps = HeadlessBeeps();
  Viewed v = View("SHORT.HLP", {kKeyDown, kKeyPgDn, kKeyEnd, kKeyUp, kKeyPgUp, kKeyHome});
  const std::vector<std::string> flashes = {"End of Help",       "End of Help",
                                            "End of Help",       "Beginning of Help",
                                            "Beginning of Help", "Beginning of Help"};
  EXPECT_EQ(v.flashes, flashes);
  EXPECT_EQ(HeadlessBeeps() - beeps, 6);
  EXPECT_EQ(Shown(v.page), std::make_pair(1, 3));
}

// Worked out by hand from the moves: a draw of 15 lines stops at the line after the last one
// shown; Up goes back 16 lines from there, PgUp 26, Down 14, PgDn 4; End shows the last 14.
TEST_F(HelpTest, FortyLineTopicMoves) {
  WriteHelpFile("Text before the first index line belongs to no topic\n.INDEX LONG.HLP\n" +
                NumberedLines(40));
  struct Case {
    std::vector<int> keys;
    int first, last;
    std::vector<std::string> flashes;
  };
  const Case cases[] = {
      {{}, 1, 15, {}},
      {{kKeyPgDn}, 12, 26, {}},
      {{kKeyPgDn, kKeyPgDn}, 23, 37, {}},
      {{kKeyPgDn, kKeyPgDn, kKeyDown}, 24, 38, {}},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn}, 34, 40, {}},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyDown}, 34, 40, {"End of Help"}},
      {{kKeyDown, kKeyDown}, 3, 17, {}},
      {{kKeyPgDn, kKeyUp}, 11, 25, {}},
      {{kKeyPgDn, kKeyPgDn, kKeyPgUp}, 12, 26, {}},
      {{kKeyPgDn, kKeyPgUp, kKeyUp}, 1, 15, {"Beginning of Help"}},
      {{kKeyEnd}, 27, 40, {}},
      {{kKeyEnd, kKeyEnd}, 27, 40, {"End of Help"}},
      {{kKeyEnd, kKeyDown}, 27, 40, {"End of Help"}},
      {{kKeyEnd, kKeyUp}, 25, 39, {}},  // from the end of the text, back 16
      {{kKeyEnd, kKeyPgUp}, 15, 29, {}},
      {{kKeyEnd, kKeyHome}, 1, 15, {}},
      {{kKeyEnd, kKeyHome, kKeyHome}, 1, 15, {"Beginning of Help"}},
      {{kKeyUp}, 1, 15, {"Beginning of Help"}},
  };
  for (const Case& c : cases) {
    Viewed v = View("LONG.HLP", c.keys);
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(Shown(v.page), std::make_pair(c.first, c.last));
    EXPECT_EQ(v.flashes, c.flashes);
  }
}

TEST_F(HelpTest, LongLinesAreCut) {
  const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
  const std::string long300 = std::string(255, 'x') + std::string(45, 'y');
  WriteHelpFile(".INDEX CUT.HLP\n" + hundred + "\n" + long300 + "\nNEXT\n");
  Viewed v = View("CUT.HLP", {});
  EXPECT_EQ(v.page[0], hundred.substr(0, 76));
  EXPECT_EQ(HeadlessText(6, 78, 1), " ");  // nothing shown past column 77
  EXPECT_EQ(v.page[1], std::string(76, 'x'));
  EXPECT_EQ(v.page[2], "NEXT");  // the cut-off rest is not a line of its own

  // Only the first 255 bytes of a line go into the topic: 38 lines of 300 bytes take 38 * 257
  // bytes there and fit.
  std::string big = ".INDEX BIG.HLP\n";
  for (int i = 0; i < 38; ++i) big += long300 + "\n";
  WriteHelpFile(big);
  v = View("BIG.HLP", {kKeyEnd});
  EXPECT_EQ(v.page[13], std::string(76, 'x'));
}

TEST_F(HelpTest, WhichIndexLineStartsATopic) {
  struct Case {
    const char* file;
    const char* key;
    const char* firstLine;  // nullptr: "Help File not found!!!"
  };
  const Case cases[] = {
      {".INDEX MAIN.HLP   Main menu\nmain text\n", "MAIN.HLP", "main text"},
      {"; topics:  .INDEX MAIN.HLP\nmain text\n", "MAIN.HLP", "main text"},
      {".INDEX CMDDECODE.HLP\ncommand decoding\n", "CODE.HLP", nullptr},
      {".INDEX CMDDECODE.HLP\ncommand decoding\n.INDEX CODE.HLP\ncodes\n", "CODE.HLP", "codes"},
      {".INDEX CODE.HLP\nfirst\n.INDEX CODE.HLP\nsecond\n", "CODE.HLP", "first"},
      {".INDEXMAIN.HLP\nmain text\n", "MAIN.HLP", nullptr},
      {".index MAIN.HLP\nmain text\n", "MAIN.HLP", nullptr},
      {".INDEX MAIN.HLP\n", "MAIN.HLP", ""},
      {".INDEX MAIN.HLP\nlast line without its line feed", "MAIN.HLP",
       "last line without its line feed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteHelpFile(c.file);
    Viewed v = View(c.key, {});
    if (c.firstLine == nullptr) {
      EXPECT_NE(v.screen.find("Help File not found!!!"), std::string::npos);
    } else {
      EXPECT_EQ(v.page[0], c.firstLine);
    }
  }
}

TEST_F(HelpTest, TopicEndsAtAnyLineHoldingTheIndexMark) {
  WriteHelpFile(".INDEX ONE.HLP\nline one\nsee also .INDEX of the file\nnot shown\n");
  Viewed v = View("ONE.HLP", {});
  EXPECT_EQ(v.page[0], "line one");
  EXPECT_EQ(v.page[1], "");
}

TEST_F(HelpTest, OnlyDisplayableBytesTakeAColumn) {
  // Tab, CR and other control bytes are skipped; the two arrows and bytes from 80h are shown.
  WriteHelpFile(
      ".INDEX BYTES.HLP\r\nA\tB\rC\x01\x18\x19\xB3\x7F"
      "D\r\nnext\r\n");
  Viewed v = View("BYTES.HLP", {});
  EXPECT_EQ(v.page[0],
            "ABC\x18\x19\xB3\x7F"
            "D");
  EXPECT_EQ(v.page[1], "next");
}

TEST_F(HelpTest, MissingFileOrTopicBoxLeavesTheScreenUnchanged) {
  for (const char* file : {static_cast<const char*>(nullptr), ".INDEX MAIN.HLP\nmain text\n"}) {
    SCOPED_TRACE(file == nullptr ? "no help file" : "topic not in the file");
    if (file != nullptr) WriteHelpFile(file);
    DrawMainFrame();
    PutText(8, 10, "F1   - HELP", AttrNormal());
    const std::string before = Screen();
    SetCursorPos(9, 9);
    const int beeps = HeadlessBeeps();
    std::string title, footer;
    uint8_t attr = 0;
    HeadlessOnKey([&](int) {
      title = HeadlessText(12, 29, 22);
      footer = HeadlessText(14, 27, 26);
      attr = HeadlessAttr(15, 57);
    });
    HeadlessPushKey('x');
    EXPECT_EQ(ShowHelp("NOSUCH.HLP"), 'x');
    HeadlessOnKey(nullptr);
    EXPECT_EQ(title, "Help File not found!!!");
    EXPECT_EQ(footer, "Press any key to continue.");
    EXPECT_EQ(attr, AttrHint());
    EXPECT_EQ(HeadlessBeeps() - beeps, 1);
    EXPECT_EQ(Screen(), before);
    int row = 0, col = 0;
    GetCursorPos(&row, &col);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(col, 9);
  }
}

// A topic may use 9,998 bytes, each line counted with the CR LF it gets.
TEST_F(HelpTest, TopicSizeLimit) {
  auto topicOf = [](int bytes) {  // lines of 98 characters, the last one shorter
    std::string text;
    for (; bytes > 100; bytes -= 100) text += std::string(98, 'z') + "\n";
    return text + std::string(bytes - 2, 'e') + "\n";
  };
  WriteHelpFile(".INDEX FITS.HLP\n" + topicOf(9998) + ".INDEX OVER.HLP\n" + topicOf(9999));
  Viewed v = View("FITS.HLP", {kKeyEnd});
  EXPECT_EQ(v.page[13], std::string(76, 'e'));

  DrawMainFrame();
  const std::string before = Screen();
  std::string message, breadcrumb;
  HeadlessOnKey([&](int) {
    message = Screen();
    breadcrumb = HeadlessText(4, 1, 4);
  });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ShowHelp("OVER.HLP"), kKeyEnter);  // the message took the only key
  EXPECT_NE(message.find("ERROR: Size of help item to be displayed is exceeds allocated memory"),
            std::string::npos);
  EXPECT_EQ(breadcrumb, "    ");  // no help screen under it
  EXPECT_EQ(Screen(), before);
}

TEST_F(HelpTest, NoMemoryForTheTopicBuffer) {
  WriteHelpFile(".INDEX MAIN.HLP\nmain text\n");
  SetAllocationFailureHook([](long bytes) { return bytes == 10000; });
  std::string lines[3];
  HeadlessOnKey([&](int) {
    lines[0] = HeadlessText(12, 25, 31);
    lines[1] = HeadlessText(13, 30, 21);
    lines[2] = HeadlessText(14, 27, 26);
  });
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ShowHelp("MAIN.HLP"), kKeyEnter);
  EXPECT_EQ(lines[0], "Not enough DOS memory available");
  EXPECT_EQ(lines[1], "to load help file !!!");
  EXPECT_EQ(lines[2], "Press any key to continue.");
}

// Out of memory for the saved screen or a box: message -14 instead, and the topic buffer is
// still given back (the leak check of the sanitizer build sees it otherwise).
long failingBytes = 0;

TEST_F(HelpTest, NoMemoryForASavedRegion) {
  WriteHelpFile(".INDEX MAIN.HLP\nmain text\n");
  for (long failing : {4000L, 350L}) {  // the whole screen, the "not found" box
    SCOPED_TRACE(failing);
    failingBytes = failing;
    SetAllocationFailureHook([](long bytes) { return bytes == failingBytes; });
    const char* topic = failing == 4000 ? "MAIN.HLP" : "NOSUCH.HLP";
    std::string row11;
    HeadlessOnKey([&](int) { row11 = HeadlessRow(11) + HeadlessRow(12); });
    HeadlessPushKey(kKeyEnter);
    EXPECT_EQ(ShowHelp(topic), kKeyEnter);
    EXPECT_NE(row11.find("ERROR : Out of memory"), std::string::npos);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

TEST_F(HelpTest, KeyLegendVersionAndRefusedKeys) {
  WriteHelpFile(".INDEX MAIN.HLP\nmain text\n");
  std::vector<std::string> legend;
  HeadlessOnKey([&](int key) {
    if (key == 'q') {
      for (int row = 8; row <= 19; ++row) legend.push_back(Trimmed(HeadlessText(row, 17, 47)));
    }
  });
  HeadlessPushKeys({kKeyF2, 'q'});
  std::vector<std::string> seen;
  HeadlessOnWait([&](uint32_t) { seen.push_back(Trimmed(HeadlessText(4, 41, 19))); });
  HeadlessPushKeys({kKeyAltV, 'x'});
  HeadlessPushKey(kKeyF10);
  EXPECT_EQ(ShowHelp("MAIN.HLP"), kKeyF10);
  const std::vector<std::string> expected = {
      "                Valid keys are",
      "",
      "   ESC, F10 : exit or move up one level",
      "   HOME     : move to upper left most field",
      "   END      : move to bottom right most field",
      "   PgDn     : move to next screen/page",
      "   PgUp     : move to previous screen/page",
      "   Down     : move down one line/field",
      "   Up       : move up one line/field",
      "   SPACE BAR: toggle/scroll thru choices",
      "",
      "          Press any key to continue",
  };
  EXPECT_EQ(legend, expected);
  const std::vector<std::string> flashes = {"R02.00.00", "Invalid Key"};
  EXPECT_EQ(seen, flashes);
}

TEST_F(HelpTest, TheLegendBoxGivesThePageBack) {
  WriteHelpFile(".INDEX LONG.HLP\n" + NumberedLines(40));
  Viewed v = View("LONG.HLP", {kKeyPgDn, kKeyF2, 'q'});
  EXPECT_EQ(Shown(v.page), std::make_pair(12, 26));
}

}  // namespace

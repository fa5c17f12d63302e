// The shipped help file: a topic for every key the program can ask for, each within the size
// the viewer loads and the 76 columns it shows, and each found and shown by the viewer.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/help.h"
#include "help_fixture.h"
#include "ui/keyboard.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = VANTIC_SOURCE_DIR;
const fs::path kShippedFile = kSourceDir / "help" / "VANTIC.HLP";

// The topic keys of the screens still to be built, by screen; the keys of the screens that
// exist are collected from the sources.
const std::map<std::string, std::vector<std::string>> kKeysOfScreensToCome = {
    {"Service menu", {"SERVICE.HLP"}},
    {"Administration Options", {"INFOPASS.HLP"}},
    {"Alert",
     {"NOALERTS.HLP", "ALRTFREQ.HLP",  "ALRTDURA.HLP",     "ALRTMODE.HLP",   "ALRTSELT.HLP",
      "ALRTPGM.HLP",  "ALRTRMIV.HLP",  "ALRTRMTO.HLP",     "ALRTMD.HLP",     "MANRESET.HLP",
      "BATTALRT.HLP", "KEYCHIRP.HLP",  "ALARMAUDIBLE.HLP", "RTC.HLP",        "INTLDATE.HLP",
      "TIMESTMP.HLP", "INDMSGALM.HLP", "AUTOALON.HLP",     "AUTONOFF.HLP",   "ALRTONOF.HLP",
      "OUTRANGE.HLP", "OORALRT.HLP",   "VIBRATOR.HLP",     "STD4REPEAT.HLP", "STD4PULSE.HLP"}},
    {"Password/OTA",
     {"SECURITY.HLP", "DNLDPSWD.HLP", "RFPROG.HLP", "RFSILENT.HLP", "OTAPSWD.HLP",
      "OTAGROUPPSWD.HLP", "INVERSON.HLP"}},
    {"Hardware tuned values", {"CLOCKSECOND.HLP", "LCDCONTRAST.HLP"}},
    {"Model features",
     {"CMDDECODE.HLP", "SUPERMAIL.HLP", "READLINK.HLP", "TIMEDATE.HLP", "ENCRYPT.HLP",
      "FIRSTUNREAD.HLP", "SUBADDRESS.HLP"}},
    {"Service test mode",
     {"EXITTEST.HLP",    "CGROMCKSUM.HLP", "UPCKSUM.HLP",     "ANNUNTEST.HLP", "RAMTEST.HLP",
      "DISPPATTERN.HLP", "KEYTEST.HLP",    "VIBOFF.HLP",      "VIBON.HLP",     "ALERTOFF.HLP",
      "ALERTON.HLP",     "LIGHTOFF.HLP",   "LIGHTON.HLP",     "DISPLAYON.HLP", "DISPLAYOFF.HLP",
      "RXCVLINES.HLP",   "CGROMID.HLP",    "ENABLECGROM.HLP", "ENABLERAM.HLP", "CGROMRAMOFF.HLP",
      "STANDBY.HLP",     "INCLCD.HLP",     "DECLCD.HLP"}},
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keys of the "KEY.HLP" string literals in text: letters, digits and underscores before
// ".HLP", between double quotes.
void AddKeysOfLiterals(const std::string& text, std::set<std::string>* keys) {
  const std::string tail = ".HLP\"";
  for (size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
    size_t start = at;
    while (start > 0) {
      const char ch = text[start - 1];
      if (!(std::isupper(static_cast<unsigned char>(ch)) ||
            std::isdigit(static_cast<unsigned char>(ch)) || ch == '_')) {
        break;
      }
      --start;
    }
    if (start < at && start > 0 && text[start - 1] == '"') {
      keys->insert(text.substr(start, at + 4 - start));
    }
  }
}

// Every "KEY.HLP" string literal in the program's sources (tests and build folders left out),
// except the name of the help file itself.
std::set<std::string> KeysAskedForBySources() {
  std::set<std::string> keys;
  for (auto it = fs::recursive_directory_iterator(kSourceDir); it != fs::end(it); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (name == "tests" || name == "demo" || name.rfind("build", 0) == 0 || name[0] == '.') {
        it.disable_recursion_pending();
      }
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
    AddKeysOfLiterals(ReadWhole(it->path()), &keys);
  }
  keys.erase(kHelpFileName);
  return keys;
}

std::set<std::string> AllKeys() {
  std::set<std::string> keys = KeysAskedForBySources();
  for (const auto& [screen, screenKeys] : kKeysOfScreensToCome) {
    keys.insert(screenKeys.begin(), screenKeys.end());
  }
  return keys;
}

std::vector<std::string> FileLines() {
  std::vector<std::string> lines;
  std::istringstream in(ReadWhole(kShippedFile));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line index of the index line that starts the topic of key, as the viewer looks for it
// (the first line holding ".INDEX " and the key), or -1.
int IndexLineOf(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(".INDEX " + key) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// The text lines of the topic that starts after line first.
std::vector<std::string> TopicLines(const std::vector<std::string>& lines, int first) {
  std::vector<std::string> topic;
  for (size_t i = first + 1; i < lines.size() && lines[i].find(".INDEX") == std::string::npos;
       ++i) {
    topic.push_back(lines[i]);
  }
  return topic;
}

TEST(HelpFile, TheSourcesAskForTheKeysOfTheScreensThatExist) {
  // A sample of the built screens, so that a broken collection cannot pass unseen.
  const std::set<std::string> fromSources = KeysAskedForBySources();
  for (const char* key : {"MAIN.HLP", "UPDATE.HLP", "PROGRAM.HLP", "SAVECP.HLP", "PRINT.HLP",
                          "HCRETRIV.HLP", "MEMORYSIZE.HLP", "DNLDPSWD.HLP", "SWPASSWD.HLP",
                          "FREQ.HLP", "HISTORY.HLP", "CUSTPMPT.HLP", "SRCSPEC.HLP"}) {
    EXPECT_TRUE(fromSources.count(key)) << key;
  }
  EXPECT_FALSE(fromSources.count("VANTIC.HLP"));
}

TEST(HelpFile, EveryKeyHasItsOwnTopicWithinTheLimits) {
  const std::vector<std::string> lines = FileLines();
  ASSERT_FALSE(lines.empty()) << kShippedFile;
  for (const std::string& key : AllKeys()) {
    SCOPED_TRACE(key);
    const int at = IndexLineOf(lines, key);
    ASSERT_GE(at, 0) << "no topic";
    EXPECT_EQ(lines[at], ".INDEX " + key) << "the first index line naming it is another's";
    const std::vector<std::string> topic = TopicLines(lines, at);
    int bytes = 0, textLines = 0;
    for (const std::string& line : topic) {
      bytes += static_cast<int>(line.size()) + 2;  // each line gets CR LF in the viewer
      if (line.find_first_not_of(' ') != std::string::npos) ++textLines;
    }
    EXPECT_LE(bytes, kHelpTextLimit);
    EXPECT_GE(textLines, 3) << "no real text";
  }
}

TEST(HelpFile, PlainTextThatFitsTheViewer) {
  const std::vector<std::string> lines = FileLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    EXPECT_LE(lines[i].size(), static_cast<size_t>(kHelpPageWidth));
    for (unsigned char ch : lines[i]) {
      ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << static_cast<int>(ch);
    }
  }
}

TEST(HelpFile, NoTopicForAKeyNothingAsksFor) {
  const std::set<std::string> keys = AllKeys();
  for (const std::string& line : FileLines()) {
    if (line.rfind(".INDEX ", 0) == 0) {
      EXPECT_TRUE(keys.count(line.substr(7))) << line;
    }
  }
}

// The viewer over the shipped file shows each topic's first line on the help screen.
TEST_F(HelpTest, TheViewerShowsEveryTopicOfTheShippedFile) {
  fs::copy_file(kShippedFile, dir / kHelpFileName);
  const std::vector<std::string> lines = FileLines();
  for (const std::string& key : AllKeys()) {
    SCOPED_TRACE(key);
    const int at = IndexLineOf(lines, key);
    ASSERT_GE(at, 0);
    std::string breadcrumb, firstRow;
    HeadlessOnKey([&](int) {
      breadcrumb = HeadlessText(4, 1, 4);
      firstRow = HeadlessText(6, 2, kHelpPageWidth);
    });
    HeadlessPushKey(kKeyEsc);
    EXPECT_EQ(ShowHelp(key.c_str()), kKeyEsc);
    std::string expected = TopicLines(lines, at).at(0);
    expected.resize(kHelpPageWidth, ' ');
    EXPECT_EQ(breadcrumb, "HELP");
    EXPECT_EQ(firstRow, expected);
  }
}

}  // namespace

// The save and retrieve screens, headless, over a fresh archive directory.
#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/headless.h"
#include "shell/program_data.h"
#include "tests/archive/archive_test_support.h"
#include "tests/pager_types.h"
#include "tests/platform/crash_points.h"
#include "ui/keyboard.h"

namespace {

std::string Screen() {
  std::string s;
  for (int row = 0; row < 25; ++row) s += HeadlessRow(row) + "\n";
  return s;
}

struct ArchiveScreens : ArchiveTest {
  std::vector<std::string> screens;  // the screen as each key was handed over
  std::vector<std::string> lit;      // the highlighted grid name as each key was handed over

  void SetUp() override {
    ArchiveTest::SetUp();
    HeadlessOnKey([this](int) {
      screens.push_back(Screen());
      std::string name;
      for (int row = 13; row <= 19; ++row) {
        for (int col : {5, 20, 35, 50, 65}) {
          if (HeadlessAttr(row, col) == AttrEditing()) name += HeadlessText(row, col, 3);
        }
      }
      lit.push_back(name);
    });
  }
  bool Saw(const std::string& text) const {
    for (const std::string& s : screens) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The screen when the n-th key (from 1) was handed over.
  const std::string& AtKey(size_t n) const { return screens.at(n - 1); }

  // Saves under the typed name with a one-line comment; extra keys answer the messages.
  void Save(const std::string& typed, const std::string& comment, std::initializer_list<int> then) {
    HeadlessPushText(typed);
    HeadlessPushKey(kKeyEnter);
    HeadlessPushText(comment);
    HeadlessPushKey(kKeyF8);
    HeadlessPushKeys(then);
    SaveConfiguration();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
};

// ---------------------------------------------------------------------------------------------
// Save

TEST_F(ArchiveScreens, NameWithBlankIsSavedWithoutItAsDosText) {
  const std::string before = HeadlessRow(4);
  Save("my unit", "north depot spare", {kKeySpace});
  EXPECT_TRUE(Saw("Main:SaveToCP"));
  EXPECT_TRUE(Saw("Enter file name please"));
  EXPECT_TRUE(Saw(" Enter comment "));
  EXPECT_TRUE(Saw("Pager information was saved successfully."));
  EXPECT_EQ(Files(), std::vector<std::string>{"MYUNIT"});
  const std::string text = Read("MYUNIT");
  std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 60u);
  for (const std::string& line : lines) ASSERT_EQ(line.back(), '\r');
  EXPECT_EQ(lines[0], "north depot spare" + std::string(76 - 17, ' ') + "\r");
  EXPECT_EQ(lines[1], std::string(76, ' ') + "\r");
  EXPECT_EQ(lines[59], "S9030000FC\r");
  EXPECT_EQ(HeadlessRow(4), before);  // the screen is given back
  EXPECT_EQ(Shared.identity.ConfiguredForType, kPagerType33);
}

TEST_F(ArchiveScreens, OverwriteKeepsTheOldFileAsSav) {
  Write("UNIT7", "old file\r\n");
  Write("UNIT7.SAV", "older file\r\n");
  Save("UNIT7", "", {kKeyF2, kKeySpace});
  EXPECT_TRUE(Saw("Warning: A file with same name found."));
  EXPECT_EQ(Read("UNIT7.SAV"), "old file\r\n");
  EXPECT_EQ(SplitLines(Read("UNIT7")).size(), 60u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"UNIT7", "UNIT7.SAV"}));
}

TEST_F(ArchiveScreens, SavingUnderTheSavNameReplacesItWithoutBackup) {
  Write("UNIT7.SAV", "old file\r\n");
  Save("UNIT7.SAV", "", {kKeyF2, kKeySpace});
  EXPECT_EQ(SplitLines(Read("UNIT7.SAV")).size(), 60u);
  EXPECT_EQ(Files(), std::vector<std::string>{"UNIT7.SAV"});
}

TEST_F(ArchiveScreens, DecliningTheOverwriteWritesNothing) {
  Write("UNIT7", "old file\r\n");
  Save("UNIT7", "", {kKeyEsc});
  EXPECT_EQ(Read("UNIT7"), "old file\r\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"UNIT7"});
  EXPECT_FALSE(Saw("saved successfully"));
}

// Saving over UNIT7 whose older backup is UNIT7.SAV, with a one-line comment.
struct SaveOverUnit7 : ArchiveScreens {
  const std::string kOld = "old file\r\n";
  const std::string kOlder = "older file\r\n";
  void Prepare() {
    for (const auto& e : fs::directory_iterator(archive)) fs::remove_all(e.path());
    Write("UNIT7", kOld);
    Write("UNIT7.SAV", kOlder);
    screens.clear();
  }
  void SaveIt() { Save("UNIT7", "new one", {kKeyF2, kKeySpace}); }
  // A whole file of the new save: its comment first, the end record last, 60 lines.
  static bool WholeNewFile(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    return lines.size() == 60 && lines[0].rfind("new one ", 0) == 0 &&
           lines[59] == "S9030000FC\r" && text.back() == '\n';
  }
  // What the retrieve list shows and what the directory holds besides.
  std::vector<std::string> Listed() const { return DosFindFiles("C:\\ARCH\\*.*"); }
  // The invariant of every moment: the name holds the old file or the new one, whole; the
  // backup holds the older file or the old one, and the old one once the new is in place.
  void CheckNames(const std::string& when) const {
    const std::string now = Read("UNIT7");
    const std::string backup = Read("UNIT7.SAV");
    const bool isNew = WholeNewFile(now);
    EXPECT_TRUE(now == kOld || isNew) << when << ": UNIT7 holds\n" << now;
    if (isNew) {
      EXPECT_EQ(backup, kOld) << when;
    } else {
      EXPECT_TRUE(backup == kOlder || backup == kOld) << when << ": UNIT7.SAV holds " << backup;
    }
    EXPECT_EQ(Listed(), (std::vector<std::string>{"UNIT7", "UNIT7.SAV"})) << when;
  }
};

class SaveCrashes : public SaveOverUnit7, public ::testing::WithParamInterface<bool> {};

// The save stopped before each of its steps in turn (a kill -9, a power cut), with hard links
// and on a file system without them (the backup is then a copy).
TEST_P(SaveCrashes, TheNameHoldsTheOldOrTheNewFileAtEveryStep) {
  const bool links = GetParam();
  auto refuse = [links](const char* step, const std::string&) {
    return !links && std::string(step) == "link" ? EPERM : 0;
  };
  const int steps =
      RunToEachCrashPoint([this] { Prepare(); }, [this] { SaveIt(); },
                          [this](int k, bool finished) {
                            CheckNames("stopped before step " + std::to_string(k));
                            if (finished) {
                              EXPECT_TRUE(WholeNewFile(Read("UNIT7")));
                              EXPECT_EQ(Files(), (std::vector<std::string>{"UNIT7", "UNIT7.SAV"}));
                            }
                          },
                          refuse);
  // The file's create, write, commit and close, the backup and the rename at least.
  EXPECT_GE(steps, 6);

  // A save after a crash clears what the crashed one left, and nothing else.
  Prepare();
  Write(".vantic-a1b2c3.tmp", "UNIT7 cut sh");
  Write(".vantic-notmine.txt", "a dot file of someone else");
  SaveIt();
  CheckNames("after a crash");
  EXPECT_TRUE(WholeNewFile(Read("UNIT7")));
  EXPECT_EQ(Files(), (std::vector<std::string>{".vantic-notmine.txt", "UNIT7", "UNIT7.SAV"}));
}

INSTANTIATE_TEST_SUITE_P(Backups, SaveCrashes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Linked" : "Copied"; });

// Each step of the save fails in turn (a full disk): the save either gets through (a failing
// link is made up for by a copy) or says it failed, and the names hold what they held.
TEST_F(SaveOverUnit7, EachStepThatFailsLeavesTheOldFileOrGetsThrough) {
  for (int k = 0;; ++k) {
    Prepare();
    int steps = 0;
    DosSetStepHook(
        [&steps, k](const char*, const std::string&) { return steps++ == k ? ENOSPC : 0; });
    SaveIt();
    DosSetStepHook(nullptr);
    const std::string when = "step " + std::to_string(k) + " failed";
    CheckNames(when);
    const bool saved = Saw("Pager information was saved successfully.");
    EXPECT_NE(saved, Saw("ERROR : File not found/open error")) << when;
    EXPECT_EQ(saved, WholeNewFile(Read("UNIT7"))) << when;
    EXPECT_EQ(Files(), (std::vector<std::string>{"UNIT7", "UNIT7.SAV"})) << when;
    if (steps <= k) break;  // no step was left to fail
  }
}

TEST_F(ArchiveScreens, AUsersFileNamedLikeTheOldTemporaryFileSurvives) {
  Write("VANTIC.$$$", "the user's own archive\r\n");
  Write("VANTIC.$$1", "another\r\n");
  Save("UNIT7", "", {kKeySpace});
  EXPECT_TRUE(Saw("Pager information was saved successfully."));
  EXPECT_EQ(Read("VANTIC.$$$"), "the user's own archive\r\n");
  EXPECT_EQ(Read("VANTIC.$$1"), "another\r\n");
  // Saving under that name is a save like any other.
  Save("VANTIC.$$$", "", {kKeyF2, kKeySpace});
  EXPECT_EQ(SplitLines(Read("VANTIC.$$$")).size(), 60u);
  EXPECT_EQ(Read("VANTIC.SAV"), "the user's own archive\r\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"UNIT7", "VANTIC.$$$", "VANTIC.$$1", "VANTIC.SAV"}));
}

TEST_F(ArchiveScreens, ANameThatIsADirectoryIsNotReplaced) {
  fs::create_directory(archive / "UNIT7");
  Save("UNIT7", "", {kKeySpace});
  EXPECT_TRUE(Saw("ERROR : File not found/open error"));
  EXPECT_TRUE(fs::is_directory(archive / "UNIT7"));
  EXPECT_EQ(Files(), std::vector<std::string>{"UNIT7"});
}

TEST_F(ArchiveScreens, ANameDosRefusesLeavesNothingBehind) {
  Save("A*B", "", {kKeySpace});
  EXPECT_TRUE(Saw("ERROR : File not found/open error"));
  EXPECT_TRUE(Files().empty());
}

TEST_F(ArchiveScreens, FreeSpaceThatCannotBeToldStopsTheSave) {
  unsetenv("VANTIC_DRIVE_Q");
  Settings.archivePath.Set("Q:\\ARCH");
  Save("UNIT7", "", {kKeySpace});
  EXPECT_TRUE(Saw("ERROR: DOS service call error."));
  EXPECT_TRUE(Files().empty());
}

TEST_F(ArchiveScreens, EmptyNameIsRefusedAndEscLeaves) {
  HeadlessPushKeys({kKeyF8, kKeyEsc});
  SaveConfiguration();
  EXPECT_EQ(HeadlessBeeps(), 1);  // "Invalid Key"
  EXPECT_TRUE(Files().empty());
}

TEST_F(ArchiveScreens, CommentEditorKeys) {
  HeadlessPushText("CMT");
  HeadlessPushKey(kKeyEnter);
  HeadlessPushText("ab");
  HeadlessPushKey(kKeyEnter);
  HeadlessPushText("cd");
  HeadlessPushKeys({kKeyBackspace, 'X', kKeyLeft, kKeyLeft, kKeyLeft, 'Y'});  // Y at (11, 77)
  HeadlessPushKeys({kKeyTab, kKeyEnd, kKeyTab});  // to the name and back: the comment stays
  HeadlessPushKeys({kKeyDown, kKeyDown, 'Z', kKeyF8, kKeySpace});
  SaveConfiguration();
  const std::vector<std::string> lines = SplitLines(Read("CMT"));
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "ab" + std::string(73, ' ') + "Y\r");
  EXPECT_EQ(lines[1], "cX" + std::string(74, ' ') + "\r");
  EXPECT_EQ(lines[2].substr(0, 2), "Z ");
}

TEST_F(ArchiveScreens, NoMemoryForTheScreenShowsOutOfMemory) {
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  HeadlessPushKey(kKeySpace);
  SaveConfiguration();
  EXPECT_TRUE(Saw("ERROR : Out of memory"));
  EXPECT_FALSE(Saw("Main:SaveToCP"));
}

// ---------------------------------------------------------------------------------------------
// Retrieve

TEST_F(ArchiveScreens, EmptyDirectoryIsReported) {
  HeadlessPushKey(kKeySpace);
  EXPECT_EQ(RetrieveConfiguration(), kMsgNoFileFound);
  EXPECT_TRUE(Saw("Warning: No file/directory found."));
  EXPECT_FALSE(Saw("Main:RetrieveCP"));
}

TEST_F(ArchiveScreens, RetrieveWithoutMemoryForTheScreenIsNotStarted) {
  Write("A", "x");
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  HeadlessPushKey(kKeySpace);
  EXPECT_EQ(RetrieveConfiguration(), -14);
  EXPECT_TRUE(Saw("ERROR : Out of memory"));
  EXPECT_FALSE(Saw("Main:RetrieveCP"));
}

TEST_F(ArchiveScreens, SaveAndRetrieveRoundTrip) {
  Shared.config.Code[0].Set("0123456");
  Shared.config.CodeFunctions[0].Set("TNAA");
  Shared.config.Frequency.Set("152.5800");
  Save("ROUND", "", {kKeySpace});
  const CodeplugImage saved = Shared.image;
  const PagerConfig config = Shared.config;

  ResetProgramData();
  Settings.archivePath.Set("C:\\ARCH");
  HeadlessPushText("round");
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(RetrieveConfiguration(), 0);
  EXPECT_TRUE(Saw("Main:RetrieveCP"));
  EXPECT_EQ(memcmp(Shared.image.bytes, saved.bytes, kImageBytes), 0);
  EXPECT_EQ(Shared.identity.PagerType, kPagerType33);
  EXPECT_EQ(Shared.identity.ConfigPagerType, kPagerType33);
  EXPECT_EQ(Shared.identity.MemorySizeK, 32);
  EXPECT_TRUE(Shared.identity.LargeMemory);
  EXPECT_EQ(Shared.config.Code[0], config.Code[0].c_str());
  EXPECT_EQ(Shared.config.CodeFunctions[0], config.CodeFunctions[0].c_str());
  EXPECT_EQ(Shared.config.Frequency, config.Frequency.c_str());
}

TEST_F(ArchiveScreens, KoreanTypeFileIsReadAsLanguageFour) {
  LoadPager(kPagerType35);
  Shared.identity.PagerLanguage = 0;
  Save("K", "", {kKeySpace});
  Shared.identity.PagerLanguage = 2;
  HeadlessPushText("K");
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(RetrieveConfiguration(), 0);
  EXPECT_EQ(Shared.identity.PagerLanguage, kLanguageKorean);
  EXPECT_EQ(Shared.identity.PagerType, kPagerType35);
}

TEST_F(ArchiveScreens, InvalidFileF10AbandonsOtherKeyAsksAgain) {
  Write("BAD", "comment only\r\n");
  Shared.identity.PagerType = kPagerType34;
  HeadlessPushText("BAD");
  HeadlessPushKeys({kKeyEnter, kKeySpace});  // -30 answered with Space: another name
  HeadlessPushText("BAD");
  HeadlessPushKeys({kKeyEnter, kKeyF10});
  EXPECT_EQ(RetrieveConfiguration(), kMsgInvalidArchive);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_TRUE(Saw("ERROR: Invalid archive file."));
  EXPECT_EQ(Shared.identity.PagerType, kPagerType34);  // what was loaded stays loaded
}

TEST_F(ArchiveScreens, AFileCutShortIsRefusedAndTheConfigurationStays) {
  // The records of a saved file up to the middle of the image, without the end record.
  std::vector<std::string> lines =
      SplitLines(ArchiveText(PatternImage(kPagerType33), Shared.identity));
  lines.resize(11 + 20);
  Write("CUT", JoinLines(lines));
  const CodeplugImage before = Shared.image;
  HeadlessPushText("CUT");
  HeadlessPushKeys({kKeyEnter, kKeyF10});
  EXPECT_EQ(RetrieveConfiguration(), kMsgInvalidArchive);
  EXPECT_TRUE(Saw("ERROR: Invalid archive file."));
  EXPECT_EQ(memcmp(Shared.image.bytes, before.bytes, kImageBytes), 0);
}

TEST_F(ArchiveScreens, MissingFileAsksAgainAndEmptyNameLeaves) {
  Write("A", "x");
  HeadlessPushText("NOSUCH");
  HeadlessPushKeys({kKeyEnter, kKeySpace, kKeyEnter});
  EXPECT_EQ(RetrieveConfiguration(), -17);
  EXPECT_TRUE(Saw("ERROR : File not found/open error"));
  EXPECT_FALSE(Saw("Escape key is pressed"));
}

TEST_F(ArchiveScreens, GridScrollsByOneRowBelowRowNineteen) {
  for (int i = 0; i < 36; ++i) {
    char name[8];
    snprintf(name, sizeof name, "N%02d", 35 - i);  // written out of order: the grid sorts
    Write(name, "x");
  }
  Write("LONGER-THAN-12", "x");  // no name field could hold it
  HeadlessPushKey(kKeyTab);
  for (int i = 0; i < 7; ++i) HeadlessPushKey(kKeyDown);
  HeadlessPushKeys({kKeyEnter, kKeyEsc});
  EXPECT_EQ(RetrieveConfiguration(), -17);
  // Before the list: seven rows of five from row 13, N00 first.
  const std::string& first = AtKey(1);
  EXPECT_EQ(SplitLines(first)[13].substr(5, 3), "N00");
  EXPECT_EQ(SplitLines(first)[19].substr(65, 3), "N34");
  EXPECT_EQ(SplitLines(first)[20].substr(5, 3), "   ");
  EXPECT_EQ(first.find("LONGER"), std::string::npos);
  // Six moves down stay in view, the seventh scrolls one row.
  EXPECT_EQ(SplitLines(AtKey(8))[13].substr(5, 3), "N00");
  const std::string& scrolled = AtKey(9);
  EXPECT_EQ(SplitLines(scrolled)[13].substr(5, 3), "N05");
  EXPECT_EQ(SplitLines(scrolled)[19].substr(5, 3), "N35");
  // Enter copied the highlighted name into the field.
  EXPECT_EQ(SplitLines(AtKey(10)).at(9).substr(18, 12), "N35         ");
}

TEST_F(ArchiveScreens, ListMovesAndHighlight) {
  for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) Write(n, "x");
  HeadlessPushKeys({kKeyTab, kKeyRight, kKeyDown, kKeyLeft, kKeyUp, kKeyEnd, kKeyHome, kKeyRight,
                    kKeyShiftTab, kKeyEsc});
  EXPECT_EQ(RetrieveConfiguration(), -17);
  // The highlight after each move (A..E on row 13, F and G on row 14); none before the list.
  const std::vector<std::string> expected = {"",    "A  ", "B  ", "G  ", "F  ",
                                             "A  ", "G  ", "A  ", "B  ", ""};
  EXPECT_EQ(lit, expected);
  EXPECT_EQ(SplitLines(AtKey(10)).at(9).substr(18, 1), "B");
}

TEST_F(ArchiveScreens, CommentViewerShowsTheFirstTenLines) {
  Save("VIEWED", "the comment", {kKeySpace});
  screens.clear();
  HeadlessPushText("VIEWED");
  HeadlessPushKeys({kKeyF3, 'q', kKeyEsc, kKeyEsc});
  const int beeps = HeadlessBeeps();
  EXPECT_EQ(RetrieveConfiguration(), -17);
  EXPECT_EQ(HeadlessBeeps(), beeps + 1);  // 'q' is "Invalid Key"
  const std::vector<std::string> viewing = SplitLines(AtKey(8));
  EXPECT_EQ(viewing[11].substr(1, 12), "the comment ");
  EXPECT_EQ(viewing[1].substr(41, 17), "Press F10 to exit");
  EXPECT_EQ(viewing[23].substr(17, 4), "    ");
  const std::vector<std::string> after = SplitLines(AtKey(10));
  EXPECT_EQ(after[23].substr(17, 4), "VIEW");
  EXPECT_EQ(after[11].substr(1, 12), std::string(12, ' '));
}

// The factory default for the pager type in memory.
struct DefaultCase {
  uint16_t type;
  uint16_t loadedType;
  uint16_t firmware;  // the revision afterwards; the pager read had 9
};

// Every known type keeps its type (and gets its factory firmware revision where it has one); a
// type without a row becomes type 36 with revision 5.
std::vector<DefaultCase> DefaultCases() {
  std::vector<DefaultCase> cases;
  for (const PagerModel& m : KnownPagerModels()) {
    cases.push_back({m.type, m.type, m.factoryFirmware != 0 ? m.factoryFirmware : uint16_t{9}});
  }
  cases.push_back({255, 36, 5});
  cases.push_back({PagerTypeWithoutRow(), 36, 5});
  return cases;
}

class FactoryDefaults : public ArchiveScreens, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(FactoryDefaults, F8LoadsTheTypesFactoryImage) {
  const DefaultCase& c = GetParam();
  Write("A", "x");
  Shared.identity.PagerType = c.type;
  Shared.identity.MemorySizeK = 8;
  Shared.identity.FirmwareRevision = 9;
  HeadlessPushKey(kKeyF8);
  EXPECT_EQ(RetrieveConfiguration(), 0);
  EXPECT_EQ(Shared.identity.PagerType, c.loadedType);
  EXPECT_EQ(Shared.identity.ConfigPagerType, c.loadedType);
  EXPECT_EQ(Shared.identity.MemorySizeK, 32);
  EXPECT_EQ(Shared.identity.FirmwareRevision, c.firmware);
  EXPECT_EQ(memcmp(Shared.image.bytes, FactoryImageFor(c.loadedType).bytes, kImageBytes), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, FactoryDefaults, ::testing::ValuesIn(DefaultCases()),
                         [](const ::testing::TestParamInfo<DefaultCase>& info) {
                           return "type" + std::to_string(info.param.type);
                         });

TEST_F(ArchiveScreens, SavedRecordsConvertByObjcopyToTheImage) {
  if (system("command -v objcopy > /dev/null 2>&1") != 0) GTEST_SKIP() << "objcopy missing";
  Save("OBJ", "", {kKeySpace});
  std::vector<std::string> lines = SplitLines(Read("OBJ"));
  lines.erase(lines.begin(), lines.begin() + kArchiveCommentLines);
  std::ofstream(root / "obj.srec", std::ios::binary) << JoinLines(lines);
  const std::string command = "objcopy -I srec -O binary '" + (root / "obj.srec").string() + "' '" +
                              (root / "obj.bin").string() + "'";
  ASSERT_EQ(system(command.c_str()), 0);
  std::ifstream in(root / "obj.bin", std::ios::binary);
  const std::string bin(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(bin.size(), static_cast<size_t>(kImageBytes));
  EXPECT_EQ(memcmp(bin.data(), Shared.image.bytes, kImageBytes), 0);
}

}  // namespace

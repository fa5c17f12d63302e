// The installer's whole run, headless over scratch drives: the screens as each key is read,
// and what the run leaves on disk.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "setup/install_steps.h"
#include "setup/setup_run.h"
#include "tests/host_files.h"
#include "tests/platform/crash_points.h"
#include "tests/test_temp.h"
#include "ui/keyboard.h"

namespace {

// The screen as one key was read: 25 rows of 80 characters, and which form field (0..5) was
// being edited, -1 for none.
struct Snapshot {
  // Record fills these top to bottom, each as wide as the screen, so a position on the screen can
  // be used directly as an index here.
  std::string rows[kScreenRows];
  int field = -1;
  // Record sets this from the headless cursor; the yes-or-no question test uses it to check that
  // the user can see where the answer goes.
  bool cursorVisible = false;
  // The length is cut at the end of the row, so text that runs on to the next row has to be looked
  // for with Find.
  std::string At(int row, int col, int length) const { return rows[row].substr(col, length); }
  // Where the screen shows text, a line that runs on past column 79 included; npos if nowhere.
  size_t Find(const std::string& text) const {
    // The rows are joined with nothing between them, so a long host path broken at the right edge
    // is still found whole. The offset divided by the screen width gives the row and the remainder
    // gives the column: offset 165 on an 80-column screen is row 2, column 5.
    std::string all;
    for (const std::string& row : rows) all += row;
    return all.find(text);
  }
  bool Shows(const std::string& text) const { return Find(text) != std::string::npos; }
  // The row that shows text, or -1.
  int RowOf(const std::string& text) const {
    // Each row is searched by itself from the top, so the first match wins and text broken over
    // two rows counts as absent. Callers compare the results to check the order of lines, with -1
    // sorting before every real row.
    for (int r = 0; r < kScreenRows; ++r) {
      if (rows[r].find(text) != std::string::npos) return r;
    }
    return -1;
  }
};

// Where each form field sits, in navigation order.
constexpr int kFieldCells[6][2] = {{13, 32}, {15, 35}, {16, 35}, {18, 32}, {19, 32}, {21, 43}};
// The attribute a form cell has while its field is being edited. Record recognises the current
// field by this value alone, so a change to the form's editing colour has to be made here too, or
// every snapshot reports field -1.
constexpr int kEditing = 52;

// stat follows symbolic links, so a link to a directory counts as one; a path that does not exist
// gives false rather than an error.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Going through unsigned char keeps characters above 0x7F positive, so they can't turn into
// negative key codes.
std::vector<int> Typed(const std::string& text) {
  std::vector<int> keys;
  for (unsigned char c : text) keys.push_back(c);
  return keys;
}

// The count must not be negative: the cast to size_t would turn it into an enormous length.
std::vector<int> Repeat(int key, int times) {
  return std::vector<int>(static_cast<size_t>(times), key);
}

// Joins the parts in the order given. A braced part such as {' '} is a vector holding that one
// key, not a vector of 32 elements, so single keys and whole sequences can be mixed in one call.
std::vector<int> Keys(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Title, advice, and the form up to its first key.
const std::vector<int> kToForm = {' ', kKeyEnter};
// F10 on the form, Enter at the diskette prompt.
const std::vector<int> kAccept = {kKeyF10, kKeyEnter};

// The complete settings file expected when no form field is changed, compared byte for byte, with
// CR LF after each line, the last included. The first line is the archive directory, the second
// the scrambled password, the third the serial port and the last but one the printer port; tests
// that change one of these fields look at just that part of the file.
const char* const kDefaultSettings =
    "C:\\VANTIC\\ARC\r\n1M04A93KP7\r\nCOM1:\r\n4800\r\nNone\r\n8\r\n1\r\n\r\nDial\r\n80\r\n600\r\n"
    "1\r\n1\r\n2150\r\n0\r\nATL1X4DT\r\n$0D\r\n\\150+++\\150ATH0$0D\\150$0D\r\nBUSY\r\nCONNECT\r\n"
    "NO CARRIER\r\n30\r\nPRN1:\r\n0A0A0A0A0F0F0A0106\r\n";

// A distribution on drive A, an empty drive C, and two serial ports.
class SetupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-setup-run");
    // With an empty root the paths below would become /dist and /home on the host itself, so the
    // setup stops here.
    ASSERT_FALSE(root.empty());
    dist = root + "/dist";
    home = root + "/home";
    mkdir(dist.c_str(), 0777);
    mkdir(home.c_str(), 0777);
    // The host names are lower case while the tests run A:\SETUP, so each run also depends on the
    // DOS layer matching names without regard to case. The contents and modes given here are what
    // the copies are compared with later.
    WriteHostFile(dist + "/setup", "installer", 0755);
    WriteHostFile(dist + "/vantic", "program", 0755);
    WriteHostFile(dist + "/VANTIC.HLP", ".INDEX MAIN.HLP\r\n", 0644);
    setenv("VANTIC_DRIVE_A", dist.c_str(), 1);
    setenv("VANTIC_DRIVE_C", home.c_str(), 1);
    // A value inherited from the environment would make these drives exist. The unknown-drive test
    // needs Q to be undefined, and the others define B or D themselves when they want them.
    unsetenv("VANTIC_DRIVE_B");
    unsetenv("VANTIC_DRIVE_D");
    unsetenv("VANTIC_DRIVE_Q");
    // All four ports are given a device path, but a file is made just for the first two, and a
    // port counts as present when its device exists. That is how the installer comes to see two
    // ports, and why deleting those files leaves it with none.
    for (int port = 1; port <= 4; ++port) {
      std::string device = root + "/tty" + std::to_string(port);
      if (port <= 2) WriteHostFile(device, "", 0644);
      setenv(("VANTIC_COM" + std::to_string(port)).c_str(), device.c_str(), 1);
    }
    HeadlessStart(3);
    // The hook runs as each key is read and before the key takes effect, so screens[k] is what the
    // user saw when pressing key k, counted from 0.
    HeadlessOnKey([this](int) { Record(); });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is taken out before the fixture goes away.
    HeadlessOnKey(nullptr);
    HeadlessStop();
    // Drive B is missing from this list because the one test that sets it also unsets it. The
    // variables outlive the fixture, so one left behind would point later tests at a deleted
    // directory.
    for (const char* v : {"VANTIC_DRIVE_A", "VANTIC_DRIVE_C", "VANTIC_DRIVE_D", "VANTIC_COM1",
                          "VANTIC_COM2", "VANTIC_COM3", "VANTIC_COM4"})
      unsetenv(v);
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }

  void Record() {
    Snapshot s;
    for (int r = 0; r < kScreenRows; ++r) s.rows[r] = HeadlessRow(r);
    // A field is recognised by the colour of one cell inside it. For the two directory fields that
    // cell is column 35, just after the fixed "C:\" in columns 32 to 34, because the editable part
    // starts there. On screens without the form no cell matches and the field stays -1.
    for (int f = 0; f < 6; ++f) {
      if (HeadlessAttr(kFieldCells[f][0], kFieldCells[f][1]) == kEditing) s.field = f;
    }
    s.cursorVisible = HeadlessCursorVisible();
    screens.push_back(s);
  }

  // Runs the installer with the keys; every key must be used.
  int Run(const std::vector<int>& keys, const char* program = "A:\\SETUP") {
    // All keys are queued before the installer starts, so a sequence has to cover every prompt up
    // to the end of the run, including the key that closes the last message.
    for (int key : keys) HeadlessPushKey(key);
    const int result = RunSetup(program);
    // A key left over means the run ended earlier than the test assumed, and it would be read by
    // the next run in the same test. EXPECT is used because ASSERT cannot return from a function
    // that has a result.
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return result;
  }

  // The screen on which the last key was read. At least one key must have been read, and the
  // reference goes stale when another screen is recorded or the list is cleared.
  const Snapshot& Last() const { return screens.back(); }

  std::string root, dist, home;
  // One entry for each key read, added up over all runs of a test; tests that run the installer
  // several times and index from the start clear it first.
  std::vector<Snapshot> screens;
};

TEST_F(SetupRun, InstallsWithTheDefaults) {
  // The user's screen, to come back at the end.
  uint8_t* video = VideoMemory();
  // Video memory holds a character byte and an attribute byte for each cell, row by row. Row 3,
  // column 3 is cell 243, so its character is at byte 486 and its attribute at 487.
  video[(3 * 80 + 3) * 2] = 'U';
  video[(3 * 80 + 3) * 2 + 1] = 0x4F;
  BiosSetCursorPos(10, 5);

  ASSERT_EQ(Run(Keys({kToForm, kAccept, {' '}})), kSetupInstalled);
  // Two keys lead to the form, two accept it and one closes the final message, which gives the
  // five screens examined below in that order.
  ASSERT_EQ(screens.size(), 5u);

  const Snapshot& title = screens[0];
  EXPECT_EQ(title.At(8, 31, 13), "TELVORAN INC.");
  EXPECT_EQ(title.At(16, 11, 51), "TessaralineTM Q7 Programming Software Setup Program");
  EXPECT_EQ(title.At(20, 12, 7), "Version");
  EXPECT_EQ(title.At(20, 20, 9), "R02.00.00");
  EXPECT_EQ(title.At(20, 50, 11), "27-Jun-1997");
  EXPECT_EQ(title.At(22, 25, 25), "Press Any Key To Continue");
  EXPECT_NE(title.rows[24].find("1997"), std::string::npos);

  const Snapshot& advice = screens[1];
  EXPECT_EQ(advice.At(7, 4, 30), "If your computer only has two ");
  EXPECT_EQ(advice.At(13, 15, 15), "using DISKCOPY.");
  EXPECT_EQ(advice.At(22, 4, 66),
            "Press the ENTER key if you are ready to continue the installation.");

  const Snapshot& form = screens[2];
  EXPECT_EQ(form.At(1, 41, 22), "Enter Drive character.");
  EXPECT_EQ(form.At(12, 4, 21), "Telvoran Source Drive");
  EXPECT_EQ(form.At(12, 32, 1), "A");
  EXPECT_EQ(form.At(12, 54, 22), "( For reference only )");
  EXPECT_EQ(form.At(13, 32, 1), "C");
  EXPECT_EQ(form.At(15, 4, 23), "VANTIC.EXE Program Path");
  EXPECT_EQ(form.At(15, 32, 10), "C:\\VANTIC ");
  EXPECT_EQ(form.At(16, 32, 14), "C:\\VANTIC\\ARC ");
  EXPECT_EQ(form.At(18, 32, 5), "COM1:");
  EXPECT_EQ(form.At(19, 32, 5), "PRN1:");
  EXPECT_EQ(form.At(21, 4, 29), "Tessaraline Software Password");
  EXPECT_EQ(form.At(23, 25, 32), "F10 - Done        ESCAPE - Abort");
  EXPECT_EQ(form.field, 0);

  const Snapshot& prompt = screens[3];
  EXPECT_TRUE(prompt.Shows("Insert the Telvoran TessaralineTM Q7 Programming"));
  EXPECT_EQ(prompt.At(12, 23, 36), "Press ESC to exit the Setup program.");
  EXPECT_EQ(prompt.At(14, 26, 30), "Press ENTER to continue setup.");

  const Snapshot& done = screens[4];
  const std::string lines[] = {"Creating directory C:\\VANTIC",
                               "Creating directory C:\\VANTIC\\ARC",
                               "Copying files...",
                               "A:\\SETUP",
                               "A:\\VANTIC",
                               "A:\\VANTIC.HLP",
                               "3 file(s) copied",
                               "The Pager Programming Software setup is complete.",
                               "Press any key to continue."};
  // Each line must stand lower than the one before it. A missing line gives row -1, which is never
  // greater than the previous row, so it fails as well; the search then goes on from -1, so the
  // lines after it are still judged.
  int previous = -1;
  for (const std::string& line : lines) {
    const int row = done.RowOf(line);
    EXPECT_GT(row, previous) << line;
    previous = row;
  }

  const std::string program = home + "/VANTIC";
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC"}));
  // The three distribution files keep their host spelling. VANTIC.FIL is not among them: the
  // installer writes it from the form.
  EXPECT_EQ(Entries(program),
            (std::set<std::string>{"ARC", "VANTIC.FIL", "VANTIC.HLP", "setup", "vantic"}));
  EXPECT_TRUE(IsDirectory(program + "/ARC"));
  EXPECT_EQ(ReadHostFile(program + "/vantic"), "program");
  // The program files must stay executable after the copy, while the help file keeps its plain
  // mode.
  EXPECT_EQ(Mode(program + "/vantic"), 0755u);
  EXPECT_EQ(Mode(program + "/setup"), 0755u);
  EXPECT_EQ(Mode(program + "/VANTIC.HLP"), 0644u);
  EXPECT_EQ(ReadHostFile(program + "/VANTIC.HLP"), ".INDEX MAIN.HLP\r\n");
  EXPECT_EQ(ReadHostFile(program + "/VANTIC.FIL"), kDefaultSettings);

  // The user's screen and cursor are back.
  EXPECT_EQ(HeadlessChar(3, 3), 'U');
  // The character and the attribute are both checked, since a restore that brought back just the
  // text would lose the user's colours.
  EXPECT_EQ(HeadlessAttr(3, 3), 0x4F);
  int row = 0, col = 0;
  BiosGetCursorPos(&row, &col);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(col, 5);
  EXPECT_TRUE(HeadlessCursorVisible());
}

TEST_F(SetupRun, RunFromAHardDiskShowsTheErrorAndWritesNothing) {
  mkdir((home + "/DIST").c_str(), 0777);
  WriteHostFile(home + "/DIST/setup", "installer", 0755);
  // Three ways to fail the same check: a program on the hard disk, no program path at all, and a
  // path on drive A where no such file exists. Each one shows the title and then the error, hence
  // two keys and two screens.
  for (const char* program : {"C:\\DIST\\SETUP", "", "A:\\MISSING"}) {
    SCOPED_TRACE(program);
    screens.clear();
    // The beep counter is not reset between passes, so the difference is what is tested.
    const int beeps = HeadlessBeeps();
    EXPECT_EQ(Run({' ', ' '}, program), kSetupStopped);
    ASSERT_EQ(screens.size(), 2u);
    const Snapshot& error = screens[1];
    EXPECT_EQ(error.At(10, 36, 7), "ERROR!!");
    EXPECT_EQ(error.At(12, 5, 72),
              "You must run SETUP from the floppy disk drive on which SETUP is located.");
    EXPECT_EQ(error.At(14, 28, 23), "Press any key to abort.");
    EXPECT_EQ(HeadlessBeeps() - beeps, 1);
    EXPECT_EQ(Entries(home), (std::set<std::string>{"DIST"}));
    EXPECT_EQ(Entries(home + "/DIST"), (std::set<std::string>{"setup"}));
  }
}

TEST_F(SetupRun, RunFromDriveBInASubdirectory) {
  const std::string b = root + "/b";
  mkdir(b.c_str(), 0777);
  mkdir((b + "/disk1").c_str(), 0777);
  WriteHostFile(b + "/disk1/setup", "installer", 0755);
  WriteHostFile(b + "/disk1/vantic", "program", 0755);
  // This file lies in the root of the diskette, outside the directory SETUP was started from, so
  // it must not turn up in the installed directory.
  WriteHostFile(b + "/other", "not on the diskette's directory", 0644);
  setenv("VANTIC_DRIVE_B", b.c_str(), 1);
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {' '}}), "B:\\DISK1\\SETUP"), kSetupInstalled);
  // Unset here because TearDown does not do it for drive B.
  unsetenv("VANTIC_DRIVE_B");
  EXPECT_EQ(screens[2].At(12, 32, 1), "B");
  EXPECT_TRUE(Last().Shows("B:\\DISK1\\VANTIC"));
  EXPECT_EQ(Entries(home + "/VANTIC"),
            (std::set<std::string>{"ARC", "VANTIC.FIL", "setup", "vantic"}));
}

TEST_F(SetupRun, EmptyDirectoriesAreSkipped) {
  // Del empties both directory fields.
  ASSERT_EQ(Run(Keys({kToForm,
                      {kKeyDown},
                      Repeat(kKeyDel, 6),
                      {kKeyDown},
                      Repeat(kKeyDel, 10),
                      kAccept,
                      {' '}})),
            kSetupInstalled);
  // With both fields empty the program and archive directories are the drive's root, so there is
  // nothing to create and no question about an existing directory, which is why the key sequence
  // has no answer in it.
  EXPECT_FALSE(Last().Shows("Creating directory"));
  EXPECT_FALSE(Last().Shows("already exists"));
  // Two screens come before the form, one key moves to the field and six delete the letters of
  // VANTIC, so index 9 is the first screen with the field empty. The blank after the backslash
  // proves the last letter is gone.
  EXPECT_EQ(screens[2 + 1 + 6].At(15, 32, 4), "C:\\ ");
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC.FIL", "VANTIC.HLP", "setup", "vantic"}));
  const std::string settings = ReadHostFile(home + "/VANTIC.FIL");
  EXPECT_EQ(settings.substr(0, settings.find("COM1:")), "C:\\\r\n1M04A93KP7\r\n");
}

TEST_F(SetupRun, TwoLevelDirectoriesAreCreatedLevelByLevel) {
  // Program directory A\B over "VANTIC" (four characters left to delete), archive directory
  // A\ARC over "VANTIC\ARC" (five left).
  ASSERT_EQ(Run(Keys({kToForm,
                      {kKeyDown},
                      Typed("a\\b"),
                      Repeat(kKeyDel, 4),
                      {kKeyDown},
                      Typed("a\\arc"),
                      Repeat(kKeyDel, 5),
                      kAccept,
                      {' '}})),
            kSetupInstalled);
  const Snapshot& done = Last();
  // The blank at the end matters: without it the search would also match the line for C:\A\B. It
  // relies on screen rows being padded with blanks.
  const int first = done.RowOf("Creating directory C:\\A ");
  const int second = done.RowOf("Creating directory C:\\A\\B");
  const int third = done.RowOf("Creating directory C:\\A\\ARC");
  EXPECT_GE(first, 0);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(third, first + 2);  // C:\A is there already
  // Nothing of the preset directory may be left in either path after the typing and deleting.
  EXPECT_FALSE(done.Shows("C:\\VANTIC"));
  EXPECT_TRUE(IsDirectory(home + "/A/ARC"));
  EXPECT_EQ(Entries(home + "/A"), (std::set<std::string>{"ARC", "B"}));
  EXPECT_EQ(Entries(home + "/A/B"),
            (std::set<std::string>{"VANTIC.FIL", "VANTIC.HLP", "setup", "vantic"}));
  const std::string settings = ReadHostFile(home + "/A/B/VANTIC.FIL");
  EXPECT_EQ(settings.substr(0, settings.find("\r\n")), "C:\\A\\ARC");
}

TEST_F(SetupRun, AnExistingDirectoryRefusedStopsBeforeAnythingIsWritten) {
  mkdir((home + "/VANTIC").c_str(), 0777);
  const int beeps = HeadlessBeeps();
  // The answer is the last key read, so the last snapshot shows the question still waiting for it.
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {'n'}})), kSetupStopped);
  const Snapshot& question = Last();
  EXPECT_TRUE(question.Shows("Directory C:\\VANTIC already exists. Is it OK? [Y:N] "));
  EXPECT_TRUE(question.cursorVisible);
  EXPECT_GE(HeadlessBeeps() - beeps, 1);
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC"}));
  EXPECT_TRUE(Entries(home + "/VANTIC").empty());
}

TEST_F(SetupRun, AnExistingDirectoryAcceptedIsUsedAndOldSettingsAreKept) {
  mkdir((home + "/VANTIC").c_str(), 0777);
  WriteHostFile(home + "/VANTIC/VANTIC.FIL", "old settings\r\n", 0644);
  // A file of the same name in the drive's root belongs to the user. The installer must neither
  // replace it nor take it for the old settings of the program directory.
  WriteHostFile(home + "/VANTIC.FIL", "a file of the user's own\r\n", 0644);
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {'y', ' '}})), kSetupInstalled);
  const Snapshot& done = Last();
  // The answer is typed as a small y and echoed as a capital.
  EXPECT_TRUE(done.Shows("Directory C:\\VANTIC already exists. Is it OK? [Y:N] Y"));
  EXPECT_TRUE(done.Shows("Creating directory C:\\VANTIC\\ARC"));
  EXPECT_TRUE(done.Shows("The old settings file is kept as C:\\VANTIC\\VANTIC.BAK"));
  EXPECT_TRUE(done.Shows("setup is complete."));
  EXPECT_EQ(ReadHostFile(home + "/VANTIC/VANTIC.FIL"), kDefaultSettings);
  EXPECT_EQ(ReadHostFile(home + "/VANTIC/VANTIC.BAK"), "old settings\r\n");
  EXPECT_EQ(ReadHostFile(home + "/VANTIC.FIL"), "a file of the user's own\r\n");
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC", "VANTIC.FIL"}));
}

// The installation stopped before each of its steps in turn, over an earlier installation:
// the program directory's VANTIC.FIL holds the old settings or the new ones at every moment,
// and the old ones stay in VANTIC.BAK once the new are in place.
TEST_F(SetupRun, AnInstallationStoppedAtAnyStepLeavesTheOldSettingsOrTheNew) {
  const std::string kOld = "old settings\r\n";
  // The first function sets up the same starting state for every pass, the second does the
  // installation that is cut short, and the third looks at what is on disk. The third also gets
  // told whether the run reached its end.
  RunToEachCrashPoint(
      [&] {
        // The shell's * skips names that begin with a dot, so a second pattern removes the
        // temporary .vantic- files a stopped run can leave. The patterns stand outside the quotes,
        // or they would not be expanded.
        ASSERT_EQ(std::system(("rm -rf '" + home + "'/* '" + home + "'/.v*").c_str()), 0);
        mkdir((home + "/VANTIC").c_str(), 0777);
        WriteHostFile(home + "/VANTIC/VANTIC.FIL", kOld, 0644);
        WriteHostFile(home + "/VANTIC.FIL", "a file of the user's own\r\n", 0644);
      },
      [&] {
        Run(Keys({kToForm, kAccept, {'y', ' '}}));
      },
      [&](int k, bool finished) {
        const std::string now = ReadHostFile(home + "/VANTIC/VANTIC.FIL");
        // No third state is allowed: a missing, empty or half-written file compares unequal to
        // both texts.
        EXPECT_TRUE(now == kOld || now == kDefaultSettings) << "stopped before step " << k;
        // The backup is required just when the new settings are in place. Before that the old ones
        // are still in VANTIC.FIL, so a missing backup loses nothing.
        if (now == kDefaultSettings) {
          EXPECT_EQ(ReadHostFile(home + "/VANTIC/VANTIC.BAK"), kOld) << k;
        }
        EXPECT_EQ(ReadHostFile(home + "/VANTIC.FIL"), "a file of the user's own\r\n") << k;
        if (finished) {
          EXPECT_EQ(now, kDefaultSettings);
          EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC", "VANTIC.FIL"}));
        }
      });
}

// A destination that is not an installation: a source tree whose folder the DOS layer matches,
// ignoring case, to C:\VANTIC, with files of its own and a directory where the installer's own
// program file must go. The question names the real folder; refused or not, nothing in it or
// beside it is created or copied.
TEST_F(SetupRun, ASourceTreeAsDestinationIsNamedAndLeftAsItWas) {
  const std::string tree = home + "/vantic";
  mkdir(tree.c_str(), 0777);
  mkdir((tree + "/setup").c_str(), 0777);
  WriteHostFile(tree + "/setup/main.cpp", "int main() {}\n", 0644);
  WriteHostFile(tree + "/README.md", "# a project\n", 0644);
  const std::set<std::string> before = Entries(tree);
  const struct {
    int answer;
    int result;
  } cases[] = {{'n', kSetupStopped}, {'y', kSetupFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.answer));
    screens.clear();
    // Refusing ends the run at once, while accepting leads to an error message that needs one more
    // key to close.
    const std::vector<int> keys =
        c.answer == 'y' ? std::vector<int>{'y', ' '} : std::vector<int>{'n'};
    EXPECT_EQ(Run(Keys({kToForm, kAccept, keys})), c.result);
    // Counting back by the number of answer keys finds the screen on which the first of them was
    // read: the last screen after n, the last but one after y.
    const Snapshot& question = screens[screens.size() - keys.size()];
    const size_t folder = question.Find("C:\\VANTIC is the folder " + tree + " ");
    ASSERT_NE(folder, std::string::npos);
    // The folder's line, then the question on a line of its own.
    const size_t asked = question.Find("Directory C:\\VANTIC already exists. Is it OK? [Y:N] ");
    EXPECT_GT(asked, folder);
    // An offset that is a multiple of the screen width is at column 0, so the question starts a
    // new line even if the folder's path ran over several rows.
    EXPECT_EQ(asked % kScreenCols, 0u);
    if (c.answer == 'y') {
      EXPECT_TRUE(Last().Shows("Cannot copy A:\\SETUP to C:\\VANTIC"));
      EXPECT_TRUE(Last().Shows("C:\\VANTIC\\SETUP is a directory (" + tree + "/setup)"));
      EXPECT_TRUE(Last().Shows("The Pager Programming Software is not installed."));
      // The clash is found before any directory is created or file copied, which is what leaves
      // the tree as it was.
      EXPECT_FALSE(Last().Shows("Creating directory"));
      EXPECT_FALSE(Last().Shows("Copying files"));
    }
    EXPECT_EQ(Entries(home), (std::set<std::string>{"vantic"}));
    EXPECT_EQ(Entries(tree), before);
    EXPECT_EQ(Entries(tree + "/setup"), (std::set<std::string>{"main.cpp"}));
  }
}

TEST_F(SetupRun, TargetsThatCannotBeWrittenStopBeforeAnythingIsMade) {
  const struct {
    const char* what;
    bool asUser;  // root may write anywhere
    std::function<void()> arrange;
    const char* message;
  } cases[] = {
      {"a directory where the help file goes", false,
       [this] {
         mkdir((home + "/VANTIC").c_str(), 0777);
         mkdir((home + "/VANTIC/VANTIC.HLP").c_str(), 0777);
       },
       "C:\\VANTIC\\VANTIC.HLP is a directory"},
      {"a program directory the user may not write in", true,
       [this] { mkdir((home + "/VANTIC").c_str(), 0555); }, "Cannot write in C:\\VANTIC ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Root is not held back by the directory's mode, so under root this case could not produce the
    // failure it expects.
    if (c.asUser && geteuid() == 0) continue;
    screens.clear();
    // The directory from the case before would still be there and make the next mkdir fail.
    ASSERT_EQ(std::system(("rm -rf '" + home + "'/*").c_str()), 0);
    c.arrange();
    const std::set<std::string> before = Entries(home + "/VANTIC");
    EXPECT_EQ(Run(Keys({kToForm, kAccept, {'y', ' '}})), kSetupFailed);
    EXPECT_TRUE(Last().Shows(c.message));
    EXPECT_TRUE(Last().Shows("The Pager Programming Software is not installed."));
    EXPECT_FALSE(Last().Shows("Copying files"));
    EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC"}));
    EXPECT_EQ(Entries(home + "/VANTIC"), before);
    // Gives the write permission back, so that the clean-up can delete whatever the directory
    // holds.
    chmod((home + "/VANTIC").c_str(), 0755);
  }
}

TEST_F(SetupRun, AFailedCopyTakesAwayWhatTheInstallationMade) {
  // The disk fills up on the second file copied: the directories made and the file copied go,
  // the user's own file stays.
  mkdir((home + "/PROG").c_str(), 0777);
  WriteHostFile(home + "/PROG/NOTES.TXT", "the user's own\r\n", 0644);
  int copies = 0;
  DosSetStepHook([&](const char* step, const std::string& path) {
    // Counts just the temporary files created in the program directory. The settings file is first
    // written in the drive's root and so doesn't match this prefix.
    const bool copy =
        std::string(step) == "create" && path.rfind(home + "/PROG/A/.vantic-", 0) == 0;
    // The count goes up only for a matching step, because && stops early otherwise. SETUP is
    // copied first and gets 0, which lets the step go ahead; VANTIC is second and gets the
    // disk-full error.
    return copy && ++copies == 2 ? ENOSPC : 0;
  });
  // Typing replaces the characters already in the field. "prog\a" has six characters like VANTIC,
  // and "prog\a\arc" has ten like VANTIC\ARC, so nothing is left over to delete.
  EXPECT_EQ(Run(Keys({kToForm,
                      {kKeyDown},
                      Typed("prog\\a"),
                      {kKeyDown},
                      Typed("prog\\a\\arc"),
                      kAccept,
                      {' '}})),
            kSetupFailed);
  // The hook refers to a local counter, so it must be gone before this test returns.
  DosSetStepHook(nullptr);
  EXPECT_TRUE(Last().Shows("Creating directory C:\\PROG\\A\\ARC"));
  EXPECT_TRUE(Last().Shows("Cannot copy A:\\VANTIC to C:\\PROG\\A"));
  EXPECT_TRUE(Last().Shows("The Pager Programming Software is not installed."));
  EXPECT_EQ(Entries(home), (std::set<std::string>{"PROG"}));
  // PROG was there before the run and stays with the user's file; A and A\ARC were made by the run
  // and are removed with the file already copied.
  EXPECT_EQ(Entries(home + "/PROG"), (std::set<std::string>{"NOTES.TXT"}));
}

TEST_F(SetupRun, ASettingsFileThatCannotBeWrittenStopsTheCopy) {
  // The disk is full when the settings file is written in the root.
  DosSetStepHook([this](const char* step, const std::string& path) {
    // Here the write fails and not the creation, so a temporary file already exists in the root by
    // the time the disk is full, and it has to be removed too.
    return std::string(step) == "write" && path.rfind(home + "/.vantic-", 0) == 0 ? ENOSPC : 0;
  });
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {' '}})), kSetupFailed);
  DosSetStepHook(nullptr);
  EXPECT_TRUE(Last().Shows("Cannot write the settings file in C:\\"));
  EXPECT_FALSE(Last().Shows("Copying files"));
  // The directories it had made are gone again.
  EXPECT_TRUE(Last().Shows("Creating directory C:\\VANTIC\\ARC"));
  EXPECT_TRUE(Entries(home).empty());
}

TEST_F(SetupRun, UsersFilesNamedLikeTheOldTemporaryFileSurvive) {
  // Files of the user's own under the name the settings file was once written to, and the
  // left-overs of an installation cut short, which go.
  WriteHostFile(home + "/VANTIC.$$$", "the user's own\r\n", 0644);
  mkdir((home + "/VANTIC").c_str(), 0777);
  WriteHostFile(home + "/VANTIC/VANTIC.$$$", "also the user's\r\n", 0644);
  // Left-overs are planted in both places where the installer makes temporary files: the drive's
  // root and the program directory.
  WriteHostFile(home + "/.vantic-4k2x9q.tmp", "VANTIC.FIL cut sh", 0644);
  WriteHostFile(home + "/VANTIC/.vantic-00zz00.tmp", "prog", 0644);
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {'y', ' '}})), kSetupInstalled);
  EXPECT_EQ(ReadHostFile(home + "/VANTIC.$$$"), "the user's own\r\n");
  EXPECT_EQ(ReadHostFile(home + "/VANTIC/VANTIC.$$$"), "also the user's\r\n");
  EXPECT_EQ(ReadHostFile(home + "/VANTIC/VANTIC.FIL"), kDefaultSettings);
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC", "VANTIC.$$$"}));
  // There is no VANTIC.BAK, because no earlier VANTIC.FIL was there to keep.
  EXPECT_EQ(Entries(home + "/VANTIC"), (std::set<std::string>{"ARC", "VANTIC.$$$", "VANTIC.FIL",
                                                              "VANTIC.HLP", "setup", "vantic"}));
}

TEST_F(SetupRun, ADirectoryThatCannotBeCreatedIsReported) {
  WriteHostFile(home + "/VANTIC", "a file, not a directory", 0644);
  // A plain file of that name is not an existing directory, so the installer doesn't ask whether
  // it is OK; the single key after the prompt closes the error message.
  EXPECT_EQ(Run(Keys({kToForm, kAccept, {' '}})), kSetupFailed);
  EXPECT_TRUE(Last().Shows("Cannot create directory C:\\VANTIC"));
  EXPECT_EQ(Entries(home), (std::set<std::string>{"VANTIC"}));
}

TEST_F(SetupRun, FormKeysMoveBetweenTheFields) {
  const std::vector<int> keys = {kKeyUp,    kKeyShiftTab, kKeyHome, kKeyEnd,  kKeyTab,
                                 kKeyEnter, kKeyDown,     kKeyDown, kKeyPgDn, kKeyEsc};
  // The field edited as each key is read.
  const std::vector<int> fields = {0, 5, 4, 0, 5, 0, 1, 2, 3, 3};
  EXPECT_EQ(Run(Keys({kToForm, keys})), kSetupStopped);
  ASSERT_EQ(screens.size(), 2 + keys.size());
  // Each entry is the field before its key acts. Up on field 0 wraps to 5, Shift-Tab goes to 4,
  // Home to 0, End to 5, and Tab wraps to 0 again. Enter and two Downs then lead to 3, where PgDn
  // changes nothing.
  for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(screens[2 + k].field, fields[k]) << k;
  EXPECT_EQ(screens[2 + 1].At(1, 41, 35), "Enter password [A..Z, 0..9, SPACE].");
  // The blanks at the end check that this shorter hint wipes out the rest of the longer one shown
  // before it.
  EXPECT_EQ(screens[2 + 2].At(1, 41, 35), "Use SPACE BAR to select.           ");
  EXPECT_EQ(screens[2 + 6].At(1, 41, 34), "Enter Drive and Path ( ex: C: ).  ");
  EXPECT_TRUE(Entries(home).empty());
}

TEST_F(SetupRun, TwoSerialPortsOfferTwoComAndFourPrinterNames) {
  ASSERT_EQ(Run(Keys({kToForm,
                      Repeat(kKeyDown, 3),
                      Repeat(' ', 3),
                      {kKeyDown},
                      Repeat(' ', 3),
                      kAccept,
                      {' '}})),
            kSetupInstalled);
  // Serial field as each of its keys is read, then the printer field.
  std::vector<std::string> serial, printer;
  // Two screens come before the form and three are for the Down keys, so the serial field's first
  // key is at index 5. Its three Spaces and the Down that leaves it take 5 to 8; the printer
  // field's three Spaces and F10 take 9 to 12.
  for (size_t k = 5; k < 9; ++k) serial.push_back(screens[k].At(18, 32, 5));
  for (size_t k = 9; k < 13; ++k) printer.push_back(screens[k].At(19, 32, 5));
  EXPECT_EQ(serial, (std::vector<std::string>{"COM1:", "COM2:", "COM1:", "COM2:"}));
  EXPECT_EQ(printer, (std::vector<std::string>{"PRN1:", "PRN2:", "COM1:", "COM2:"}));
  const std::string settings = ReadHostFile(home + "/VANTIC/VANTIC.FIL");
  EXPECT_NE(settings.find("\r\n1M04A93KP7\r\nCOM2:\r\n4800\r\n"), std::string::npos);
  EXPECT_NE(settings.find("\r\n30\r\nCOM2:\r\n0A0A"), std::string::npos);
}

TEST_F(SetupRun, NoSerialPortOffersAllFourComNames) {
  // The device paths stay set, but with their files gone no port is found.
  for (int port = 1; port <= 2; ++port) unlink((root + "/tty" + std::to_string(port)).c_str());
  EXPECT_EQ(
      Run(Keys(
          {kToForm, Repeat(kKeyDown, 3), Repeat(' ', 4), {kKeyDown}, Repeat(' ', 2), {kKeyEsc}})),
      kSetupStopped);
  std::vector<std::string> serial, printer;
  for (size_t k = 5; k < 10; ++k) serial.push_back(screens[k].At(18, 32, 5));
  for (size_t k = 10; k < 13; ++k) printer.push_back(screens[k].At(19, 32, 5));
  // The fourth Space wraps from COM4 to COM1, which shows that the list has four names.
  EXPECT_EQ(serial, (std::vector<std::string>{"COM1:", "COM2:", "COM3:", "COM4:", "COM1:"}));
  // The printer list wraps after its second name, so no COM port is offered for the printer when
  // none is found, unlike in the serial field.
  EXPECT_EQ(printer, (std::vector<std::string>{"PRN1:", "PRN2:", "PRN1:"}));
}

TEST_F(SetupRun, PasswordIsMaskedAndWrittenScrambled) {
  ASSERT_EQ(Run(Keys({kToForm, {kKeyEnd}, Typed("secret1"), kAccept, {' '}})), kSetupInstalled);
  // Two screens before the form, one for End and seven for the letters make this index 10. Seven
  // characters show as seven dots, and the rest of the ten-character field stays blank.
  EXPECT_EQ(screens[2 + 1 + 7].At(21, 43, 10), ".......   ");  // as F10 is read
  EXPECT_FALSE(screens[2 + 1 + 7].Shows("SECRET"));
  const std::string settings = ReadHostFile(home + "/VANTIC/VANTIC.FIL");
  // Worked out in steps_test.cpp: "SECRET1   " scrambles to "LZQXFMKKP7".
  EXPECT_EQ(settings.substr(0, settings.find("COM1:")), "C:\\VANTIC\\ARC\r\nLZQXFMKKP7\r\n");
}

TEST_F(SetupRun, F10WithAnUnknownDriveKeepsTheForm) {
  const int beeps = HeadlessBeeps();
  // Q is not a drive: the box, then the form again on the same field; D is valid.
  setenv("VANTIC_DRIVE_D", (root + "/d").c_str(), 1);
  mkdir((root + "/d").c_str(), 0777);
  EXPECT_EQ(Run(Keys({kToForm, {'q', kKeyF10, ' ', 'd', kKeyF10, kKeyEsc}})), kSetupStopped);
  // The title and advice take screens 0 and 1, q and F10 are read at 2 and 3, the box is closed at
  // 4, d and F10 are read at 5 and 6, and Esc at 7 on the diskette prompt.
  ASSERT_EQ(screens.size(), 8u);
  const Snapshot& box = screens[4];
  EXPECT_EQ(box.At(11, 37, 7), "ERROR!!");
  EXPECT_EQ(box.At(12, 28, 23), "Q: is not a valid drive");
  EXPECT_EQ(box.At(14, 27, 26), "Press any key to continue.");
  EXPECT_EQ(HeadlessBeeps() - beeps, 1);
  const Snapshot& again = screens[5];
  EXPECT_EQ(again.At(12, 4, 21), "Telvoran Source Drive");
  EXPECT_EQ(again.At(13, 32, 1), "Q");
  // The current field is kept after the box, so the d that follows replaces the wrong letter
  // without any key to move there.
  EXPECT_EQ(again.field, 0);
  EXPECT_EQ(again.At(15, 32, 10), "Q:\\VANTIC ");                   // the path follows the letter
  EXPECT_TRUE(screens[7].Shows("Press ENTER to continue setup."));  // the diskette prompt
  EXPECT_TRUE(Entries(home).empty());
  EXPECT_TRUE(Entries(root + "/d").empty());
}

TEST_F(SetupRun, EscapeEndsTheRunWithoutInstalling) {
  const std::vector<int> cases[] = {
      {' ', kKeyEsc},                       // the advice
      {' ', kKeyEnter, kKeyEsc},            // the form
      {' ', kKeyEnter, kKeyF10, kKeyEsc},   // the diskette prompt
      {' ', kKeyEnter, kKeyDown, kKeyEsc},  // a directory field
  };
  for (const auto& keys : cases) {
    // Marks the top left cell anew for each pass, to show that the user's screen comes back
    // wherever Esc was pressed.
    VideoMemory()[0] = 'U';
    EXPECT_EQ(Run(keys), kSetupStopped);
    EXPECT_TRUE(Entries(home).empty());
    EXPECT_EQ(HeadlessChar(0, 0), 'U');
  }
}

TEST_F(SetupRun, ANotReadyDestinationGoesThroughTheCriticalErrorBox) {
  // The drive is defined but its directory does not exist, which makes it not ready. That differs
  // from a drive with no variable, which F10 on the form already refuses as not valid.
  setenv("VANTIC_DRIVE_D", (root + "/no-such-directory").c_str(), 1);
  EXPECT_EQ(Run(Keys({kToForm, {'d'}, kAccept, {'r', 'A', ' '}})), kSetupStopped);
  // Retry shows the box again; Abort fails the call.
  for (size_t k : {5u, 6u}) {
    // The r is read at index 5 and the A at 6, and both must show the box. The two letters differ
    // in case on purpose of coverage: small and capital answers are both accepted.
    EXPECT_EQ(screens[k].At(12, 22, 34), "ERROR: Drive Not Ready on drive D:");
    EXPECT_EQ(screens[k].At(14, 29, 24), "A)bort, R)etry, I)gnore ");
    // In the PC character set this byte is the double-line top left corner of the box.
    EXPECT_EQ(screens[k].At(10, 20, 1), "\xC9");
  }
  EXPECT_TRUE(Last().Shows("Drive D: cannot be read."));
  // The box must be taken off the screen before the closing message appears.
  EXPECT_FALSE(Last().Shows("ERROR: Drive Not Ready"));
}

}  // namespace

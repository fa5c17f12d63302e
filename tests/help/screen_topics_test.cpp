// F1 on the screens that exist asks for its screen's or field's topic: each run below uses a
// help file whose every topic shows its own key, and records the topics the help screen showed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "help/help.h"
#include "help_fixture.h"
#include "model/model.h"
#include "ops/archive_file.h"
#include "ops/download_password.h"
#include "ops/pager_operations.h"
#include "screens/code_screen.h"
#include "screens/editor_screens.h"
#include "screens/pleasing_alert_editor.h"
#include "shell/config_editor.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "ui/keyboard.h"

namespace {

const char* const kKeys[] = {
    "MAIN.HLP",
    "PROGRAM.HLP",
    "SAVECP.HLP",
    "PRINT.HLP",
    "HCRETRIV.HLP",
    "MEMORYSIZE.HLP",
    "SWPASSWD.HLP",
    "DNLDPSWD.HLP",
    "INVNCTRL.HLP",
    "DEAFPAGER.HLP",
    "CODEFMT.HLP",
    "SYN.HLP",
    "FREQ.HLP",
    "RCVRIC.HLP",
    "CODE.HLP",
    "FUNCTION.HLP",
    "PRIORITY.HLP",
    "CODETYPE.HLP",
    "HISTORY.HLP",
    // The Alert screen, its pleasing-alert editor and the Password/OTA screen.
    "NOALERTS.HLP",
    "ALRTFREQ.HLP",
    "ALRTDURA.HLP",
    "ALRTMODE.HLP",
    "ALRTSELT.HLP",
    "ALRTPGM.HLP",
    "ALRTRMIV.HLP",
    "ALRTRMTO.HLP",
    "ALRTMD.HLP",
    "MANRESET.HLP",
    "BATTALRT.HLP",
    "KEYCHIRP.HLP",
    "ALARMAUDIBLE.HLP",
    "RTC.HLP",
    "INTLDATE.HLP",
    "TIMESTMP.HLP",
    "INDMSGALM.HLP",
    "AUTOALON.HLP",
    "AUTONOFF.HLP",
    "ALRTONOF.HLP",
    "OUTRANGE.HLP",
    "OORALRT.HLP",
    "VIBRATOR.HLP",
    "STD4REPEAT.HLP",
    "STD4PULSE.HLP",
    "SECURITY.HLP",
    "RFPROG.HLP",
    "RFSILENT.HLP",
    "OTAPSWD.HLP",
    "OTAGROUPPSWD.HLP",
    "INVERSON.HLP",
    // The model features screen and its subaddress editor.
    "CMDDECODE.HLP",
    "SUPERMAIL.HLP",
    "READLINK.HLP",
    "TIMEDATE.HLP",
    "ENCRYPT.HLP",
    "FIRSTUNREAD.HLP",
    "SUBADDRESS.HLP",
};

struct ScreenTopics : HelpTest {
  std::vector<std::string> shown;  // the topic on the help screen, each time help read a key

  void SetUp() override {
    HelpTest::SetUp();
    std::string file;
    for (const char* key : kKeys) file += std::string(".INDEX ") + key + "\n" + key + "\n";
    WriteHelpFile(file);
    std::filesystem::create_directory(dir / "ARCH");
    setenv("VANTIC_DRIVE_C", dir.c_str(), 1);
    Settings.archivePath.Set("C:\\ARCH");
    Shared.identity.PagerType = 33;
    Shared.identity.MemorySizeK = 32;
    Shared.identity.LargeMemory = true;
    HeadlessOnKey([this](int) {
      if (HeadlessText(4, 1, 5) == "HELP " && HeadlessText(23, 10, 3) == "KEY") {
        std::string topic = HeadlessText(6, 2, 20);
        topic.erase(topic.find_last_not_of(' ') + 1);
        shown.push_back(topic);
      }
    });
  }
  void TearDown() override {
    unsetenv("VANTIC_DRIVE_C");
    HelpTest::TearDown();
  }
};

using Topics = std::vector<std::string>;

TEST_F(ScreenTopics, MenusAndPasswordEntries) {
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyEsc, kKeyF10});  // help, leave it, exit box, F10
  RunMainMenu();
  for (int state : {kStateProgramMenu, kStateSaveMenu, kStatePrintMenu}) {
    HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyEsc});
    EXPECT_EQ(ActionMenu(state), kKeyEsc);
  }
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyEsc});
  EXPECT_EQ(MemoryPartitionScreen(), -17);
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyEsc});
  EXPECT_EQ(CheckSoftwarePassword(), 27);
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyEnter});
  AskDownloadPassword();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Topics expected = {"MAIN.HLP",       "PROGRAM.HLP",  "SAVECP.HLP",  "PRINT.HLP",
                           "MEMORYSIZE.HLP", "SWPASSWD.HLP", "DNLDPSWD.HLP"};
  EXPECT_EQ(shown, expected);
}

TEST_F(ScreenTopics, ArchiveScreens) {
  // Save: on the name, then on the comment.
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyTab, kKeyF1, kKeyEsc, kKeyEsc});
  SaveConfiguration();
  // Retrieve: on the name, then in the comment viewer of a file.
  std::ofstream(dir / "ARCH" / "UNIT1") << "a comment\n";
  HeadlessPushKeys({kKeyF1, kKeyEsc});
  HeadlessPushText("UNIT1");
  HeadlessPushKeys({kKeyF3, kKeyF1, kKeyEsc, kKeyEsc, kKeyEsc});
  EXPECT_EQ(RetrieveConfiguration(), -17);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Topics expected = {"SAVECP.HLP", "SAVECP.HLP", "HCRETRIV.HLP", "HCRETRIV.HLP"};
  EXPECT_EQ(shown, expected);
}

// Every field of the Code screen, in the order Down visits them: four Mail Drop codes in one
// frame on a 32K pager, so that the maildrop history fields are visited too.
TEST_F(ScreenTopics, EveryFieldOfTheCodeScreen) {
  PagerConfig& c = Shared.config;
  c.Frequency.Set("152.8400");
  c.DecodedFrequency.Set("152.8400");
  c.MemoryPartition = 10;
  const char* codes[] = {"0000008", "0000016", "0000024", "0000032"};
  for (int s = 0; s < 4; ++s) {
    c.Code[s].Set(codes[s]);
    c.CodeFunctions[s].Set("NAAA");
    c.CodePriority[s].Set("NNNN");
    c.CodeType[s] = 2;
    c.MaildropHistory[s].Set("NNNN");
  }
  for (int field = 0; field < 26; ++field) {
    HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  }
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(RunCodeScreen(), kKeyEsc);
  Topics expected = {"INVNCTRL.HLP", "DEAFPAGER.HLP", "CODEFMT.HLP",
                     "SYN.HLP",      "FREQ.HLP",      "RCVRIC.HLP"};
  for (int s = 0; s < 4; ++s) {
    for (const char* key :
         {"CODE.HLP", "FUNCTION.HLP", "PRIORITY.HLP", "CODETYPE.HLP", "HISTORY.HLP"}) {
      expected.push_back(key);
    }
  }
  EXPECT_EQ(shown, expected);
}

// The model features screen: a Mail Drop source's four flags, its subaddress editor, each key
// and the first unread message.
TEST_F(ScreenTopics, EveryFieldOfTheModelFeaturesScreen) {
  PagerConfig& c = Shared.config;
  c.EnhancedFeatures = 1;
  c.LatinPrompts = 0;
  c.IdeographicPrompts = 1;
  for (int s = 0; s < 4; ++s) {
    c.Code[s].Set(s == 0 ? "0000008" : "       ");
    c.CodeFunctions[s].Set(s == 0 ? "AAAA" : "NNNN");
    c.CodeType[s] = 2;
    c.MaildropHistory[s].Set("NNNN");
  }
  for (FixedText<kSubaddressListWidth>& list : c.SourceSubaddresses) ClearSubaddressList(list);
  // Source 1: SuperMail Yes opens ReadLink, Time/Date and the subaddresses.
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyTab, kKeySpace, kKeyF1, kKeyEsc, kKeyTab, kKeyF1, kKeyEsc,
                    kKeyTab, kKeyF1, kKeyEsc, kKeyTab, kKeyF1, kKeyEsc, kKeyF10});
  // Sources 2..4 take CmdDecode and SuperMail; then the keys and the last field.
  for (int k = 0; k < 6; ++k) HeadlessPushKey(kKeyTab);
  for (int k = 0; k < 5; ++k) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyTab});
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(ModelFeaturesScreen(), kKeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Topics expected = {"CMDDECODE.HLP",  "SUPERMAIL.HLP",  "READLINK.HLP", "TIMEDATE.HLP",
                           "SUBADDRESS.HLP", "ENCRYPT.HLP",    "ENCRYPT.HLP",  "ENCRYPT.HLP",
                           "ENCRYPT.HLP",    "FIRSTUNREAD.HLP"};
  EXPECT_EQ(shown, expected);
}

// Every field of the Alert screen, in the order Down visits them when each applies (a personal
// and a maildrop code, an out-of-range time), F1 in the pleasing-alert editor, and every field
// of the Password/OTA screen.
TEST_F(ScreenTopics, EveryFieldOfTheAlertAndPasswordScreens) {
  SetDefaults();
  PagerConfig& c = Shared.config;
  c.Code[1].Set("0000016");
  c.CodeFunctions[1].Set("AAAA");
  c.CodeType[1] = 2;
  c.OutOfRangeTime = 1;
  c.OtaProgramming = 1;
  for (int field = 0; field < 25; ++field) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(RunAlertScreen(), kKeyEsc);
  c.ProgrammablePleasingAlert = 1;
  HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyF10});
  PleasingAlertEditor();
  for (int field = 0; field < 7; ++field) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(RunPasswordOtaScreen(), kKeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Topics expected = {
      "NOALERTS.HLP", "ALRTFREQ.HLP",     "ALRTDURA.HLP",     "ALRTMODE.HLP",   "ALRTSELT.HLP",
      "ALRTPGM.HLP",  "ALRTRMIV.HLP",     "ALRTRMTO.HLP",     "ALRTMD.HLP",     "MANRESET.HLP",
      "BATTALRT.HLP", "KEYCHIRP.HLP",     "ALARMAUDIBLE.HLP", "RTC.HLP",        "INTLDATE.HLP",
      "TIMESTMP.HLP", "INDMSGALM.HLP",    "AUTOALON.HLP",     "AUTONOFF.HLP",   "ALRTONOF.HLP",
      "OUTRANGE.HLP", "OORALRT.HLP",      "VIBRATOR.HLP",     "STD4REPEAT.HLP", "STD4PULSE.HLP",
      "ALRTPGM.HLP",  "SECURITY.HLP",     "DNLDPSWD.HLP",     "RFPROG.HLP",     "RFSILENT.HLP",
      "OTAPSWD.HLP",  "OTAGROUPPSWD.HLP", "INVERSON.HLP"};
  EXPECT_EQ(shown, expected);
}

}  // namespace

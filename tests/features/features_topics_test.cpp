// F1 on each field of the Features and More Features screens shows that field's topic: the
// help file of each run shows every topic's own key, and the topics the help screen showed are
// recorded.
#include <string>
#include <vector>

#include "model/code_rules.h"
#include "screens/editor_screens.h"
#include "tests/help/help_fixture.h"
#include "ui/keyboard.h"

namespace {

// A help file is built in which the text of each topic is its own key, so the topic that F1 opened
// can be read straight off the screen. The key hook runs on each key read and stores a topic when
// the help screen is up, which is at the Esc that closes it. The tests press F1, Esc and a move on
// field after field and compare shown with the expected keys in order. A key expected by a test
// must also be in this list, or the file has no such topic.
const char* const kKeys[] = {
    "RETERRNU.HLP",  "RETERRAL.HLP",   "RETERRMD.HLP",  "NOTEXT.HLP",    "DUPLICAT.HLP",
    "SCINDPDP.HLP",  "SEQLOCK.HLP",    "TNCTMSGI.HLP",  "BADDATAI.HLP",  "MSGCNTI.HLP",
    "DELSLOT.HLP",   "STOPDECODE.HLP", "READTIMO.HLP",  "AUTOSCLT.HLP",  "ALLOWOFF.HLP",
    "FCNTMENU.HLP",  "MANDEL.HLP",     "MSGLOCK.HLP",   "KEEPMEM.HLP",   "MEMCLEAN.HLP",
    "ASCIIDEF.HLP",  "B14DECOD.HLP",   "IDEOCANN.HLP",  "CANNMSG.HLP",   "MSGPREVIEW.HLP",
    "AUTOLIGHT.HLP", "LCDCONTROL.HLP", "EOTMSG.HLP",    "BATTGAUGE.HLP", "BATTLEVEL.HLP",
    "CHECKBATT.HLP", "PRINTENA.HLP",   "SHOMEMFUL.HLP", "SEMIOFF.HLP",
};

using Topics = std::vector<std::string>;

struct FeatureTopics : HelpTest {
  Topics shown;

  void SetUp() override {
    HelpTest::SetUp();
    std::string file;
    for (const char* key : kKeys) file += std::string(".INDEX ") + key + "\n" + key + "\n";
    WriteHelpFile(file);
    Shared.identity.PagerType = 33;
    PagerConfig& c = Shared.config;
    // The four slots start with a blank code, so a test brings one into use by setting its code,
    // and where needed its functions and type.
    for (int s = 0; s < 4; ++s) {
      c.Code[s].Set("       ");
      c.CodeFunctions[s].Set("TNAA");
    }
    // These values pass the checks that both screens make at the start. A message box there would
    // take keys from the script and put the F1 presses on the wrong fields.
    c.ManualDelete = 1;
    c.EndOfMessageCharacter.Set("04");
    c.EnableBatteryGauge = 1;
    c.BatteryGaugeLevelHigh = 9;
    c.BatteryGaugeLevelMed = 8;
    c.BatteryGaugeLevelLow = 7;
    HeadlessOnKey([this](int) {
      // Both places are needed to know the help screen. The Features screen has "Main:" at row 4
      // and "PGM" at row 23, column 10, so its own key reads are not recorded.
      if (HeadlessText(4, 1, 5) == "HELP " && HeadlessText(23, 10, 3) == "KEY") {
        std::string topic = HeadlessText(6, 2, 20);
        // The 20 columns come back padded with blanks, which would spoil the comparison. On a
        // blank line the search gives npos, and npos + 1 is 0, so the whole text is erased.
        topic.erase(topic.find_last_not_of(' ') + 1);
        shown.push_back(topic);
      }
    });
  }
};

// A Traditional Chinese pager whose codes open every field: personal ideographic-numeric and
// Mail Drop codes, errored messages kept, duplicate detection and regular canned messages.
TEST_F(FeatureTopics, EveryFieldOfTheFeaturesScreen) {
  PagerConfig& c = Shared.config;
  Shared.identity.PagerLanguage = kLanguageTraditionalChinese;
  c.Code[0].Set("0000100");
  c.CodeFunctions[0].Set("NIII");
  c.Code[1].Set("0000200");
  c.CodeFunctions[1].Set("AAAA");
  c.CodeType[1] = kCodeMailDrop;
  c.RetainErroredNonNumMsg = 1;
  c.DuplicateMessageDetection = 1;
  c.RegularCannedMessages = 1;
  c.CannedMsgsStartAddress.Set("3321");
  c.CannedMsgsEndAddress.Set("3F7E");
  // Three keys per field: open the topic, close it, move on. The last Down wraps to field 1, where
  // Esc leaves the screen. A field that Down skipped would shift the list, and field 1's topic
  // would appear again at its end.
  for (int field = 1; field <= 29; ++field) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(RunFeaturesScreen(), kKeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  // Some fields share a topic: both notebooks (4 and 5) use NOTEXT.HLP, and fields 24 to 26 use
  // CANNMSG.HLP.
  const Topics expected = {
      "RETERRNU.HLP", "RETERRAL.HLP",   "RETERRMD.HLP",   "NOTEXT.HLP",   "NOTEXT.HLP",
      "DUPLICAT.HLP", "SCINDPDP.HLP",   "SEQLOCK.HLP",    "TNCTMSGI.HLP", "BADDATAI.HLP",
      "MSGCNTI.HLP",  "DELSLOT.HLP",    "STOPDECODE.HLP", "READTIMO.HLP", "AUTOSCLT.HLP",
      "ALLOWOFF.HLP", "FCNTMENU.HLP",   "MANDEL.HLP",     "MSGLOCK.HLP",  "KEEPMEM.HLP",
      "MEMCLEAN.HLP", "B14DECOD.HLP",   "IDEOCANN.HLP",   "CANNMSG.HLP",  "CANNMSG.HLP",
      "CANNMSG.HLP",  "MSGPREVIEW.HLP", "AUTOLIGHT.HLP",  "EOTMSG.HLP"};
  EXPECT_EQ(shown, expected);
}

TEST_F(FeatureTopics, FieldsWhoseTopicDependsOnThePager) {
  PagerConfig& c = Shared.config;
  c.Code[0].Set("0000100");
  // Thai: ASCII Default on field 22 (End, Up: 29, 28, 27, 24, 23, 22).
  Shared.identity.PagerLanguage = kLanguageThai;
  HeadlessPushKeys({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyF1, kKeyEsc, kKeyF9});
  EXPECT_EQ(RunFeaturesScreen(), kKeyF9);
  // Type 32: LCD control on field 29.
  Shared.identity.PagerLanguage = kLanguageLatin;
  // The second run keeps the codes and configuration of the first, and shown goes on growing, so
  // the final comparison holds one topic from each run.
  Shared.identity.PagerType = 32;
  HeadlessPushKeys({kKeyEnd, kKeyF1, kKeyEsc, kKeyF9});
  EXPECT_EQ(RunFeaturesScreen(), kKeyF9);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_EQ(shown, (Topics{"ASCIIDEF.HLP", "LCDCONTROL.HLP"}));
}

TEST_F(FeatureTopics, EveryFieldOfTheMoreFeaturesScreen) {
  // Type 35 offers field 8 without further settings, and the gauge that SetUp turned on opens the
  // level fields 2 to 4, so Down reaches eight fields.
  Shared.identity.PagerType = 35;
  Shared.config.Code[0].Set("0000100");
  for (int field = 1; field <= 8; ++field) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(RunMoreFeaturesScreen(), kKeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  const Topics expected = {"BATTGAUGE.HLP", "BATTLEVEL.HLP", "BATTLEVEL.HLP", "BATTLEVEL.HLP",
                           "CHECKBATT.HLP", "PRINTENA.HLP",  "SHOMEMFUL.HLP", "SEMIOFF.HLP"};
  EXPECT_EQ(shown, expected);
}

}  // namespace

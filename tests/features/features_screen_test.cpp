// The Features screen run headless: its layout on each pager, the moves between its fields over
// the code conditions and pager types, its editors and the check made when it is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/code_rules.h"
#include "screens/editor_screens.h"
#include "tests/features/features_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Each test sets the pager, codes and configuration in Shared, queues keys, runs the screen and
// then looks at what was recorded at each key read. A recording is made before its key acts, so
// the effect of key k stands in recording k + 1, in seen and fields alike. A message box reads a
// key too, which shifts the later indexes by one. Tests that loop over runs call SetUp again for
// each case, because the recordings are appended and would otherwise mix. The field numbers in the
// lists map to places through FeatureRow and FeatureCol.
struct FeaturesScreen : FeaturesTest {};

// ---- Layout ----

TEST_F(FeaturesScreen, LayoutOfALatinPager) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  // This is a place in the screen's list of times, not a number of seconds. Here 4 happens to show
  // as "4 sec", but in ShortReadTimeoutShortensTheScrollTimeOnTheNextMove 8 shows as "30 sec" and
  // 7 as "10 sec".
  Shared.config.AutomaticScrollTime = 4;
  Shared.config.FunctionMenuDisplay = 2;
  Shared.config.AllowOff = 1;
  // Esc alone is enough: the one key read records the finished screen as seen[0] before the screen
  // is left.
  RunFeatures({kKeyEsc});
  const auto& s = seen[0];
  EXPECT_EQ(s[4].substr(1, 14), "Main:Features;");
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {6, 4, "Retain Errored Numeric Msg"},
      {7, 4, "Retain Errored Non-Num Msg"},
      {8, 4, "Retain Better MailDrop Msg"},
      {9, 4, "Personal Message Notebook"},
      {10, 4, "MailDrop Message Notebook"},
      {11, 4, "Duplicate Message Detection"},
      {12, 4, "Source Indep'nt Duplication"},
      {13, 4, "Sequential Lockout Period"},
      {14, 4, "Truncated Message Indicator"},
      {15, 4, "Errored Data Indication"},
      {16, 4, "Message Continue Indicator"},
      {17, 4, "Delete Slot Number"},
      {18, 4, "Stop Decode on Miss Sync"},
      {19, 4, "Read TimeOut"},
      {20, 4, "Automatic Scroll Time"},
      {6, 44, "Allow Off"},
      {7, 44, "Function Menu Display"},
      {8, 44, "Manual Delete"},
      {9, 44, "Message Locking"},
      {10, 44, "Memory Retention"},
      {11, 44, "Delete All"},
      {17, 44, "Message Preview"},
      {18, 44, "Auto Backlight"},
      {19, 44, "End of Message Character"},
      // Values: field f at (f + 5, 32) and (f - 10, 70).
      {13, 32, "None  "},
      {19, 32, "16 sec  "},
      {20, 32, "4 sec  "},
      {6, 70, "Yes"},
      {7, 70, "Both   "},
      {8, 70, "Yes"},
      {17, 32, "No "},
      {19, 70, "04"},
      // Hints and captions.
      {1, 41, "Use SPACE BAR to select."},
      {2, 41, "PgUp & PgDn to other menu."},
      {23, 10, "PGM"},
      {24, 9, "PAGER"},
      {23, 17, "CODE"},
      {23, 24, "PROMPT"},
      {23, 33, "ALERT"},
      {23, 40, "PASSWD"},
      {24, 41, "OTA"},
      {23, 59, "MORE"},
      {24, 57, "FEATURES"},
      {23, 67, "SET TO"},
      {24, 66, "DEFAULTS"},
  };
  // As many columns are compared as the expected text has, so trailing blanks in the table count.
  // "None  " also requires two blank columns after the word.
  for (const auto& c : cells) {
    EXPECT_EQ(s[c.row].substr(c.col, std::string(c.text).size()), c.text) << c.row << "," << c.col;
  }
  EXPECT_EQ(s[23].substr(50, 3), "   ");  // no source-specific sets on type 33
  // These rows belong to fields 22 to 26 (row = f - 10). The 34 columns from 44 run to 77, so one
  // comparison covers both the label at 44 and the value at 70.
  for (int row = 12; row <= 16; ++row) {
    EXPECT_EQ(s[row].substr(44, 34), std::string(34, ' ')) << row;  // no character ROM fields
  }
}

// What the right column's rows 12..16, the conditional rows and the captions show.
TEST_F(FeaturesScreen, ConditionalLabels) {
  // One row is one pager and one place on its screen. The loop has no SetUp between cases, so
  // whatever differs from case to case must be in this table and be set again by the loop.
  const struct {
    const char* what;
    uint16_t type;
    uint16_t language;
    int16_t codeType;
    int row, col;
    const char* text;  // "" : the place is blank
  } cases[] = {
      {"type 32: LCD control", 32, 0, kCodeIndividual, 19, 44, "LCD Control             "},
      {"type 32: its value", 32, 0, kCodeIndividual, 19, 70, " 9 "},
      {"type 32: no maildrop notebook", 32, 0, kCodeIndividual, 10, 4, ""},
      {"type 32: no more features", 32, 0, kCodeIndividual, 23, 59, ""},
      {"maildrop only: no delete slot number", 33, 0, kCodeMailDrop, 17, 4, ""},
      {"maildrop only: no message locking", 33, 0, kCodeMailDrop, 9, 44, ""},
      {"maildrop only: no locking value", 33, 0, kCodeMailDrop, 9, 70, ""},
      {"Traditional Chinese", 33, 1, kCodeIndividual, 12, 44, "14-Bit Decoding"},
      {"Traditional Chinese", 33, 1, kCodeIndividual, 13, 44, "Ideo Numeric Canned Msgs"},
      {"Traditional Chinese", 33, 1, kCodeIndividual, 14, 44, "Regular Canned Messages"},
      {"Traditional Chinese", 33, 1, kCodeIndividual, 15, 44, "Canned Msgs Start Address"},
      {"Traditional Chinese", 33, 1, kCodeIndividual, 16, 44, "Canned Msgs End Address"},
      {"Traditional Chinese start", 33, 1, kCodeIndividual, 15, 70, "3321"},
      {"Traditional Chinese end", 33, 1, kCodeIndividual, 16, 70, "3F7E"},
      {"Simplified Chinese", 34, 2, kCodeIndividual, 12, 44, "14-Bit Decoding"},
      {"Thai", 33, 3, kCodeIndividual, 12, 44, "ASCII Default  "},
      {"Thai", 33, 3, kCodeIndividual, 13, 44, "Ideo Numeric Canned Msgs"},
      {"Thai", 33, 3, kCodeIndividual, 14, 44, "Regular Thai Canned Msgs"},
      {"Thai: no range", 33, 3, kCodeIndividual, 15, 44, ""},
      {"Chinese on type 35: no ROM fields", 35, 1, kCodeIndividual, 12, 44, ""},
      {"Chinese on type 35: no ROM fields", 35, 1, kCodeIndividual, 13, 44, ""},
      {"Korean on type 33", 33, 4, kCodeIndividual, 13, 44, "Ideo Numeric Canned Msgs"},
      {"Korean on type 33", 33, 4, kCodeIndividual, 12, 44, ""},
      {"Korean on type 33", 33, 4, kCodeIndividual, 14, 44, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    seen.clear();
    Shared.identity.PagerType = k.type;
    SetRom(k.language);
    // Slot 0 is overwritten in each case. With its type set to Mail Drop the pager has no personal
    // code, which is what blanks Delete Slot Number and Message Locking.
    SetCode(0, "0000100", "TNAA", k.codeType);
    Shared.config.LcdControl = 9;
    Shared.config.RegularCannedMessages = 1;
    Shared.config.CannedMsgsStartAddress.Set("3321");
    Shared.config.CannedMsgsEndAddress.Set("3F7E");
    // No key is queued for this draw, so the check reads the live screen with HeadlessText instead
    // of looking in seen.
    DrawFeaturesScreen();  // as the printout draws it
    // An empty text stands for eight blanks, enough to catch the start of a label or a value.
    // Because the cases draw on the same screen one after another, a label left standing from an
    // earlier case would fail here as well.
    const std::string text = *k.text ? k.text : std::string(8, ' ');
    EXPECT_EQ(HeadlessText(k.row, k.col, static_cast<int>(text.size())), text);
  }
}

// F7 leaves towards the source-specific character sets only on type 36 with the sets enabled.
TEST_F(FeaturesScreen, SourceSetsCaptionAndF7) {
  Shared.identity.PagerType = 36;
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  // F7 must be refused while the sets are disabled: it beeps, the screen goes on, and Esc is the
  // key that comes back. If F7 left the screen, the result would be F7 and Esc would still be
  // queued.
  EXPECT_EQ(RunFeatures({kKeyF7, kKeyEsc}), kKeyEsc);
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(At(0, 23, 50, 3), "   ");
  // The second run appends to seen, so without this At(0, ...) would still read the first run's
  // screen, where the caption is blank.
  seen.clear();
  Shared.config.SourceSpecificCharSetsEnabled = 1;
  EXPECT_EQ(RunFeatures({kKeyF7}), kKeyF7);
  EXPECT_EQ(At(0, 23, 50, 3), "SRC");
  EXPECT_EQ(At(0, 24, 49, 4), "SPEC");
}

// ---- Moves ----

// Down from the start field round to it again, then Up round to it again, as the rules give
// them for each kind of pager and codes.
TEST_F(FeaturesScreen, NextAndPreviousMoves) {
  using Setup = void (*)(FeaturesScreen&);
  // The lists are written out separately because Up need not mirror Down. In the Traditional
  // Chinese case with an alpha-numeric code, Down goes from 22 straight to 27, while Up stops on
  // 24 between 27 and 22. A change to the rule for one direction therefore has to be weighed
  // against both lists.
  const struct {
    const char* what;
    Setup setup;
    // The start field depends on the codes: 1 with a numeric code, 2 without one, as in the alpha
    // Mail Drop case. The list ends on the start field again to show that Down wraps.
    std::vector<int> down;  // the start field, then every field Down reaches
    std::vector<int> up;    // from the start field again, every field Up reaches
  } cases[] = {
      {"type 33, personal alpha-numeric code, no duplicate detection",
       [](FeaturesScreen& t) { t.SetCode(0, "0000100", "TNAA", kCodeIndividual); },
       {1, 2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 1},
       {1, 29, 28, 27, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 6, 4, 2, 1}},
      {"type 32, numeric Mail Drop code, errored numeric kept, no manual delete",
       [](FeaturesScreen& t) {
         Shared.identity.PagerType = 32;
         t.SetCode(0, "0000100", "NAAA", kCodeMailDrop);
         // A kept errored message together with a Mail Drop code opens field 3, Retain Better
         // MailDrop Msg. The alpha Mail Drop case below keeps no errored messages, and its lists
         // go from 2 to 5.
         Shared.config.RetainErroredNumericMsg = 1;
         // Without manual delete, field 21, Delete All, drops out: Down goes from 20 to 27. The
         // type 35 case shows the same.
         Shared.config.ManualDelete = 0;
       },
       {1, 2, 3, 9, 10, 11, 13, 14, 15, 16, 17, 18, 20, 27, 28, 29, 1},
       {1, 29, 28, 27, 20, 18, 17, 16, 15, 14, 13, 11, 10, 9, 3, 2, 1}},
      {"type 33, alpha Mail Drop code only: no numeric codes",
       [](FeaturesScreen& t) { t.SetCode(0, "0000100", "AAAA", kCodeMailDrop); },
       {2, 5, 9, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 27, 28, 29, 2},
       {2, 29, 28, 27, 21, 20, 18, 17, 16, 15, 14, 13, 11, 10, 9, 5, 2}},
      {"type 36, personal and Mail Drop codes, errored kept, duplicate detection",
       [](FeaturesScreen& t) {
         Shared.identity.PagerType = 36;
         t.SetCode(0, "0000100", "TNAA", kCodeIndividual);
         t.SetCode(1, "0000200", "AAAA", kCodeMailDrop);
         // The non-numeric flag opens field 3 just as the numeric one does in the type 32 case.
         Shared.config.RetainErroredNonNumMsg = 1;
         // This opens fields 7 and 8, the source-independent duplication and the lockout period.
         // With it off, Down goes from 6 to 9.
         Shared.config.DuplicateMessageDetection = 1;
       },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 1},
       {1, 29, 28, 27, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"Traditional Chinese, canned firmware, ideographic-numeric code, regular canned",
       [](FeaturesScreen& t) {
         t.SetRom(kLanguageTraditionalChinese, true);
         // The ideographic-numeric code opens field 23 on a pager with the canned firmware. The
         // same pager with "TNAA", two cases further on, has no 23 in either list.
         t.SetCode(0, "0000100", "NIII", kCodeIndividual);
         Shared.config.RegularCannedMessages = 1;
         // Regular canned messages open the address fields 25 and 26, and they also bring the
         // range under the check made at the start. A refused range would open a message box there
         // and put a -1 in fields, so a valid range is set.
         Shared.config.CannedMsgsStartAddress.Set("3321");
         Shared.config.CannedMsgsEndAddress.Set("3F7E");
       },
       {1,  2,  4,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17,
        18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 1},
       {1,  29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9,  6,  4,  2,  1}},
      {"Simplified Chinese, canned firmware, ideographic-numeric code: extended",
       [](FeaturesScreen& t) {
         t.SetRom(kLanguageSimplifiedChinese, true);
         t.SetCode(0, "0000100", "NIII", kCodeIndividual);
       },
       {1, 2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27, 28, 29, 1},
       {1, 29, 28, 27, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 6, 4, 2, 1}},
      {"Traditional Chinese, canned firmware, alpha-numeric code, no regular canned",
       [](FeaturesScreen& t) {
         t.SetRom(kLanguageTraditionalChinese, true);
         t.SetCode(0, "0000100", "TNAA", kCodeIndividual);
       },
       {1, 2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 1},
       {1, 29, 28, 27, 24, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 6, 4, 2, 1}},
      {"Thai with Thai ideographic prompts",
       [](FeaturesScreen& t) {
         t.SetRom(kLanguageThai);
         t.SetCode(0, "0000100", "TNAA", kCodeIndividual);
         // Together these two settings take field 17, Function Menu Display, out of the moves:
         // Down goes from 16 to 18. Prompt 17 with this flag at 0 still leaves field 17 open, as
         // FunctionMenuDisplayLists shows.
         Shared.config.IdeographicPrompts = 1;
         Shared.config.InternationalPrompt = 17;
       },
       {1, 2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 27, 28, 29, 1},
       {1, 29, 28, 27, 24, 23, 22, 21, 20, 19, 18, 16, 15, 14, 13, 12, 11, 10, 9, 6, 4, 2, 1}},
      {"type 35, Korean, no manual delete",
       [](FeaturesScreen& t) {
         // Type 35 has no character ROM fields, so the moves go past 22 to 26 whatever the
         // language. On type 33 the Korean ROM does show a label in row 13, the place of field 23.
         Shared.identity.PagerType = 35;
         t.SetRom(kLanguageKorean);
         t.SetCode(0, "0000100", "NIII", kCodeIndividual);
         Shared.config.ManualDelete = 0;
       },
       {1, 2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 29, 1},
       {1, 29, 28, 27, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 6, 4, 2, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // This must come before the case's own setup, which changes the fixture's configuration. It
    // also empties fields; otherwise the moves of the earlier cases would stand in front of this
    // one's.
    SetUp();
    k.setup(*this);
    // Counting starts at 1 because the first entry is where the screen opens, without a key. The
    // first case has 21 entries and so takes 20 Down keys.
    for (size_t n = 1; n < k.down.size(); ++n) HeadlessPushKey(kKeyDown);
    // Up and Shift-Tab take turns, Up on odd n, so one expected list holds both keys to the same
    // backward move.
    for (size_t n = 1; n < k.up.size(); ++n) HeadlessPushKey(n % 2 ? kKeyUp : kKeyShiftTab);
    HeadlessPushKey(kKeyEsc);
    // RunFeatures takes a fixed key list, so a script built in a loop has to start the screen
    // directly. EditedField works out its rows and columns from lastField, which must then be set
    // by hand.
    lastField = 29;
    EXPECT_EQ(RunFeaturesScreen(), kKeyEsc);
    std::vector<int> expected = k.down;
    // The last entry of down and the first of up are the same key read, so one of them is dropped.
    // In the first case this gives 21 + 20 = 41 fields, matching 20 Down keys, 20 backward keys
    // and the final Esc.
    expected.insert(expected.end(), k.up.begin() + 1, k.up.end());
    EXPECT_EQ(fields, expected);
  }
}

TEST_F(FeaturesScreen, HomeAndEnd) {
  SetCode(0, "0000100", "TAAA", kCodeIndividual);  // no numeric code
  RunFeatures({kKeyEnd, kKeyHome, kKeyEsc});
  // Home goes to the first field that is open, not to field 1: without a numeric code that is
  // field 2.
  EXPECT_EQ(fields, (std::vector<int>{2, 29, 2}));
  fields.clear();
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  RunFeatures({kKeyEnd, kKeyHome, kKeyTab, kKeyEsc});
  EXPECT_EQ(fields, (std::vector<int>{1, 29, 1, 2}));
}

TEST_F(FeaturesScreen, LeavingWithoutNumericCodesClearsErroredNumeric) {
  SetCode(0, "0000100", "TAAA", kCodeIndividual);
  // The flag is set although no code is numeric, so its field cannot be reached to turn it off by
  // hand. The screen has to clear it, and the test looks at the value after the run.
  Shared.config.RetainErroredNumericMsg = 1;
  EXPECT_EQ(RunFeatures({kKeyPgDn}), kKeyPgDn);
  EXPECT_EQ(Shared.config.RetainErroredNumericMsg, 0);
}

// A move clears what stops applying: Down onto Source Independent Duplication with duplicate
// detection off goes past it and the lockout, and clears both.
TEST_F(FeaturesScreen, MovesClearWhatStopsApplying) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  Shared.config.SourceIndependentDuplication = 1;
  Shared.config.SequentialLockoutPeriod = 3;
  // 1 -> 2 -> 4 -> 6; Space turns duplicate detection on, then off again; Down goes to 9.
  RunFeatures({kKeyDown, kKeyDown, kKeyDown, kKeySpace, kKeySpace, kKeyDown, kKeyEsc});
  // The last entry belongs to the Esc read, so it is the field that the final Down reached.
  EXPECT_EQ(fields.back(), 9);
  EXPECT_EQ(Shared.config.SourceIndependentDuplication, 0);
  EXPECT_EQ(Shared.config.SequentialLockoutPeriod, 0);
}

TEST_F(FeaturesScreen, ShortReadTimeoutShortensTheScrollTimeOnTheNextMove) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  Shared.config.ReadTimeout = 0;
  Shared.config.AutomaticScrollTime = 8;
  RunFeatures({kKeyDown, kKeyEsc});
  // The first recording still shows the stored value 8. The Down key then lowers it to 7, which is
  // what the second recording shows.
  EXPECT_EQ(At(0, 20, 32, 7), "30 sec ");
  EXPECT_EQ(At(1, 20, 32, 7), "10 sec ");
  EXPECT_EQ(Shared.config.AutomaticScrollTime, 7);
}

// ---- Editors ----

TEST_F(FeaturesScreen, FunctionMenuDisplayLists) {
  const struct {
    const char* what;
    uint16_t language;
    int16_t ideographic;
    int16_t prompt;
    // The starting value may lie outside the list that the prompts allow. With ideographic
    // prompts, 2 ("Both") comes up as "Prompts"; with Thai prompts, 0 comes up as "Icons", the one
    // entry offered.
    int16_t menu;
    std::vector<std::string> shown;  // on the field, then after each Space
    // The value after three Spaces. The Latin list has three entries, so 0 goes to 1, 2 and back
    // to 0; the ideographic list has two, so "Prompts" goes to "Icons", "Prompts" and "Icons",
    // stored as 1.
    int16_t stored;
  } cases[] = {
      {"Latin prompts", 0, 0, 0, 0, {"Prompts", "Icons  ", "Both   ", "Prompts"}, 0},
      {"ideographic prompts", 1, 1, 15, 2, {"Prompts", "Icons  ", "Prompts", "Icons  "}, 1},
      {"Thai prompts", 3, 0, 17, 0, {"Icons  ", "Icons  ", "Icons  ", "Icons  "}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    SetCode(0, "0000100", "TNAA", kCodeIndividual);
    SetRom(k.language);
    Shared.config.IdeographicPrompts = k.ideographic;
    Shared.config.InternationalPrompt = k.prompt;
    Shared.config.FunctionMenuDisplay = k.menu;
    // Down: 1, 2, 4, 6, 9..16, 17.
    for (int n = 0; n < 12; ++n) HeadlessPushKey(kKeyDown);
    HeadlessPushKeys({kKeySpace, kKeySpace, kKeySpace, kKeyEsc});
    lastField = 29;
    RunFeaturesScreen();
    // An assertion that stops the test is used because the recordings from 12 on mean nothing for
    // this editor if the moves ended on another field.
    ASSERT_EQ(fields[12], 17);
    // Twelve Down keys are read first, so recording 12 shows the field before any Space and 13 to
    // 15 show it after each one.
    for (size_t n = 0; n < k.shown.size(); ++n) EXPECT_EQ(At(12 + n, 7, 70, 7), k.shown[n]) << n;
    EXPECT_EQ(Shared.config.FunctionMenuDisplay, k.stored);
  }
}

TEST_F(FeaturesScreen, IdeoNumericCannedLists) {
  const struct {
    uint16_t language;
    std::vector<std::string> shown;  // on the field, then after each Space
    // The stored number names the entry, not its position in the list shown. Simplified Chinese
    // has no "2 digits", so Space goes from 0 to 2 and back; Thai has no "Extended" and moves
    // between 0 and 1.
    std::vector<int16_t> stored;     // the value after each Space
  } cases[] = {
      {kLanguageTraditionalChinese, {"None    ", "2 digits", "Extended", "None    "}, {1, 2, 0}},
      {kLanguageSimplifiedChinese, {"None    ", "Extended", "None    ", "Extended"}, {2, 0, 2}},
      {kLanguageThai, {"None    ", "2 digits", "None    ", "2 digits"}, {1, 0, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.language);
    SetUp();
    SetCode(0, "0000100", "TNAA", kCodeIndividual);
    SetRom(k.language);
    std::vector<int16_t> values;  // the value at each key read
    // This replaces the hook that SetUp installed, so it must itself fill seen and fields, which
    // the checks below use, besides taking the stored value.
    HeadlessOnKey([&](int) {
      seen.push_back(ScreenRows());
      fields.push_back(EditedField());
      values.push_back(Shared.config.IdeoNumericCannedMsgs);
    });
    // End, then Up: 29, 28, 27, 24 (no regular canned messages), 23.
    HeadlessPushKeys({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp});
    HeadlessPushKeys({kKeySpace, kKeySpace, kKeySpace, kKeyF9});
    lastField = 29;
    EXPECT_EQ(RunFeaturesScreen(), kKeyF9);
    ASSERT_EQ(fields[5], 23);
    for (size_t n = 0; n < k.shown.size(); ++n) EXPECT_EQ(At(5 + n, 13, 70, 8), k.shown[n]) << n;
    // Read 5 comes before the first Space, so the values after the three Spaces are at reads 6, 7
    // and 8, the last being the F9 read.
    EXPECT_EQ(std::vector<int16_t>(values.begin() + 6, values.end()), k.stored);
  }
}

TEST_F(FeaturesScreen, NotebookWithoutManualDelete) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  Shared.config.PersonalMessageNotebook = 1;
  // A notebook without manual delete is the combination the check refuses. Field 18 itself stays
  // open in this state, so the user can put it right.
  Shared.config.ManualDelete = 0;
  // The check runs at the start: the message at once. PgDn shows it again and stays; Manual
  // Delete (field 18: 1, 2, 4, 6, 9..17, 18) set to Yes lets the screen be left.
  HeadlessPushKeys({kKeyEnter, kKeyPgDn, kKeyEnter});
  for (int n = 0; n < 13; ++n) HeadlessPushKey(kKeyDown);
  HeadlessPushKeys({kKeySpace, kKeyPgDn});
  lastField = 29;
  EXPECT_EQ(RunFeaturesScreen(), kKeyPgDn);
  EXPECT_TRUE(SeenAt(0, "ERROR: You have selected Notebook without selecting"));
  EXPECT_TRUE(SeenAt(0, "manual delete.  The pager can not delete messages in"));
  EXPECT_TRUE(SeenAt(2, "a notebook.  Please select again."));
  // Reads 0 and 2 are the Enter keys in the two boxes and read 1 is the refused PgDn, so the first
  // Down is read 3. Thirteen moves later, read 16 finds field 18.
  EXPECT_EQ(fields[3], 1);
  EXPECT_EQ(fields[16], 18);
  EXPECT_EQ(Shared.config.ManualDelete, 1);
}

TEST_F(FeaturesScreen, EndOfMessageCharacter) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  HeadlessPushKey(kKeyEnd);
  HeadlessPushText("80");
  // Hex 80 is the first value above the range, so PgDn opens the message and Enter closes it.
  HeadlessPushKeys({kKeyPgDn, kKeyEnter});
  // No move key comes first, so the screen must have stayed on field 29 after the message, and
  // typing must start again at the first character for "7f" to replace "80".
  HeadlessPushText("7f");  // the field upper-cases
  HeadlessPushKey(kKeyPgDn);
  lastField = 29;
  EXPECT_EQ(RunFeaturesScreen(), kKeyPgDn);
  // The hint follows the edited field: End was read at 0, so recording 1 is the first with field
  // 29 open.
  EXPECT_EQ(At(1, 1, 41, 36), "Enter HEX value - Valid Range: 00-7F");
  EXPECT_TRUE(SeenAt(4, "ERROR: Invalid EOT Character. Valid selections: $00-$7F."));
  EXPECT_TRUE(SeenAt(4, "Please select again."));
  EXPECT_STREQ(Shared.config.EndOfMessageCharacter.c_str(), "7F");
  EXPECT_EQ(At(7, 19, 70, 2), "7F");
}

TEST_F(FeaturesScreen, LcdControlOnType32) {
  Shared.identity.PagerType = 32;
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  // 15 is the top of the list, so the two Spaces show the wrap from 15 to 0 and then the step to
  // 1.
  Shared.config.LcdControl = 15;
  Shared.config.EndOfMessageCharacter.Set("FF");  // not used on type 32
  // No Enter is queued for a message box. PgDn coming back at once therefore shows that the "FF"
  // is not checked on this type; elsewhere it is out of range.
  EXPECT_EQ(RunFeatures({kKeyEnd, kKeySpace, kKeySpace, kKeyPgDn}), kKeyPgDn);
  EXPECT_EQ(At(1, 1, 41, 24), "Use SPACE BAR to select.");
  EXPECT_EQ(At(1, 19, 70, 3), "15 ");
  EXPECT_EQ(At(2, 19, 70, 3), " 0 ");
  EXPECT_EQ(At(3, 19, 70, 3), " 1 ");
  EXPECT_EQ(Shared.config.LcdControl, 1);
}

TEST_F(FeaturesScreen, CannedRangeEntry) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  SetRom(kLanguageTraditionalChinese);
  Shared.config.RegularCannedMessages = 1;
  Shared.config.CannedMsgsStartAddress.Set("3321");
  // The end lies one below the start, so the range is refused.
  Shared.config.CannedMsgsEndAddress.Set("3320");
  // The range is refused at the start; End, Up, Up, Up reach the end address (29, 28, 27, 26).
  HeadlessPushKeys({kKeyEnter, kKeyEnd, kKeyUp, kKeyUp, kKeyUp});
  HeadlessPushText("3f7e");
  HeadlessPushKey(kKeyPgUp);
  lastField = 29;
  EXPECT_EQ(RunFeaturesScreen(), kKeyPgUp);
  EXPECT_TRUE(SeenAt(0, "ERROR: Invalid Canned Message Address Range. Valid selections:"));
  EXPECT_TRUE(SeenAt(0, "TRADITIONAL: $3321-$3F7E      SIMPLIFIED: $7821-$7D47"));
  EXPECT_EQ(fields[5], 26);  // after the message: 1, 29, 28, 27, 26
  EXPECT_EQ(At(5, 1, 41, 34), "Enter HEX - Valid Range: 3321-3F7E");
  // The address was typed in lower case and is stored in upper case, like the end-of-message
  // character.
  EXPECT_STREQ(Shared.config.CannedMsgsEndAddress.c_str(), "3F7E");
}

TEST_F(FeaturesScreen, SimplifiedChineseHint) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  SetRom(kLanguageSimplifiedChinese);
  Shared.config.RegularCannedMessages = 1;
  Shared.config.CannedMsgsStartAddress.Set("7821");
  Shared.config.CannedMsgsEndAddress.Set("7D47");
  // End, Up: 29, 28, 27, 26, 25.
  RunFeatures({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEsc});
  // The range is valid from the start, so no box takes a key. Read 5 is thus one field further up
  // than in CannedRangeEntry: 25 instead of 26.
  EXPECT_EQ(fields[5], 25);
  EXPECT_EQ(At(5, 1, 41, 34), "Enter HEX - Valid Range: 7821-7D47");
}

TEST_F(FeaturesScreen, ExtendedCannedMessagesTakeTheWholeRangeOnLeaving) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  SetRom(kLanguageSimplifiedChinese);
  // 2 is "Extended". By the end of the run the screen itself must have turned regular canned
  // messages on and filled in both addresses, which the test never sets; they match the defaults
  // SetRom gave the pager.
  Shared.config.IdeoNumericCannedMsgs = 2;
  EXPECT_EQ(RunFeatures({kKeyF8}), kKeyF8);
  EXPECT_EQ(Shared.config.RegularCannedMessages, 1);
  EXPECT_STREQ(Shared.config.CannedMsgsStartAddress.c_str(), "7821");
  EXPECT_STREQ(Shared.config.CannedMsgsEndAddress.c_str(), "7D47");
}

TEST_F(FeaturesScreen, F9LeavesWithoutTheCheck) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  Shared.config.EndOfMessageCharacter.Set("90");
  Shared.config.DuplicateMessageDetection = 0;
  Shared.config.SequentialLockoutPeriod = 5;
  // The start check shows -71 (after clearing the lockout); F9 then leaves at once.
  EXPECT_EQ(RunFeatures({kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(SeenAt(0, "ERROR: Invalid EOT Character."));
  EXPECT_EQ(Shared.config.SequentialLockoutPeriod, 0);
  // The check clears a lockout that no longer applies, but it reports a bad character without
  // changing it. As F9 does not ask again, "90" stays in the configuration.
  EXPECT_STREQ(Shared.config.EndOfMessageCharacter.c_str(), "90");
}

TEST_F(FeaturesScreen, OtherKeysAreInvalid) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  EXPECT_EQ(RunFeatures({kKeyLeft, 'x', kKeyEsc}), kKeyEsc);
  // One beep for Left and one for 'x'. Neither moves the field, and Esc adds no beep.
  EXPECT_EQ(HeadlessBeeps(), 2);
  EXPECT_EQ(fields, (std::vector<int>{1, 1, 1}));
}

}  // namespace

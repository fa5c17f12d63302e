// The More Features screen run headless: its layout, the fields each pager offers, the
// memory-retention flash and the battery level check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/code_rules.h"
#include "platform/headless.h"
#include "screens/editor_screens.h"
#include "tests/features/features_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// The tests run or draw the screen on a pager with one personal code, the battery levels 9, 8 and
// 7 and a twelve-hour battery check, and change just what a case needs. What is shown at key read
// k is the screen before key k acts. The flash is gone again by the next key read, so its test
// watches the screen's waits instead. The check is made at the start and again on PgDn, so a bad
// configuration costs an extra Enter before the first move.
struct MoreFeaturesScreen : FeaturesTest {
  void SetUp() override {
    FeaturesTest::SetUp();
    SetCode(0, "0000100", "TNAA", kCodeIndividual);
    Shared.config.PeriodicLowBatteryCheck = 12;
  }
};

TEST_F(MoreFeaturesScreen, Layout) {
  Shared.identity.PagerType = 35;
  EXPECT_EQ(RunMoreFeatures({kKeyEsc}), kKeyEsc);
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {4, 1, "Main:MoreFeatures;"},
      {6, 4, "Enable Battery Gauge"},
      {7, 4, "Battery Gauge Level - High"},
      {8, 4, "Battery Gauge Level - Med"},
      {9, 4, "Battery Gauge Level - Low"},
      {10, 4, "Periodic Low Battery Check"},
      {11, 4, "Print Enabled"},
      {12, 4, "Show Memory Full Prompt"},
      {13, 4, "Receive Messages While Off"},
      {6, 32, "Yes"},
      {7, 32, "1.34v"},
      {8, 32, "1.29v"},
      {9, 32, "1.24v"},
      {10, 32, "12 hrs"},
      {11, 32, "No "},
      {1, 41, "Use SPACE BAR to select."},
      {2, 41, "PgUp & PgDn to other menu."},
      {23, 57, "FEATURES"},
      {23, 67, "SET TO"},
      {24, 66, "DEFAULTS"},
      {23, 33, "ALERT"},
  };
  for (const auto& c : cells) {
    // The levels are list places: 9 shows as "1.34v", 8 as "1.29v" and 7 as "1.24v".
    EXPECT_EQ(At(0, c.row, c.col, std::string(c.text).size()), c.text) << c.row << "," << c.col;
  }
  EXPECT_EQ(fields[0], 1);
}

TEST_F(MoreFeaturesScreen, RowsThatDependOnTheCodesAndThePager) {
  // Type 33 without the model features: no "Receive Messages While Off"; a Mail Drop code
  // alone: no "Show Memory Full Prompt".
  SetCode(0, "0000100", "AAAA", kCodeMailDrop);
  // The draw reads no key here, so the rows are taken from the live screen.
  DrawMoreFeaturesScreen();
  EXPECT_EQ(HeadlessText(12, 4, 26), std::string(26, ' '));
  EXPECT_EQ(HeadlessText(13, 4, 26), std::string(26, ' '));
  // The flag alone brings the row back on type 33; type 35 shows it without the flag.
  Shared.config.EnhancedFeatures = 1;
  DrawMoreFeaturesScreen();
  EXPECT_EQ(HeadlessText(13, 4, 26), "Receive Messages While Off");
}

TEST_F(MoreFeaturesScreen, FieldsOffered) {
  using Setup = void (*)(MoreFeaturesScreen&);
  // Each case closes some fields: the gauge turned off takes out 2 to 4, type 33 without the model
  // features 8, and Thai ideographic prompts or a Mail Drop code alone 7.
  const struct {
    const char* what;
    Setup setup;
    std::vector<int> down;  // from field 1 round to it again
  } cases[] = {
      {"type 35 with the gauge",
       [](MoreFeaturesScreen&) { Shared.identity.PagerType = 35; },
       {1, 2, 3, 4, 5, 6, 7, 8, 1}},
      {"gauge off, type 33",
       [](MoreFeaturesScreen&) { Shared.config.EnableBatteryGauge = 0; },
       {1, 5, 6, 7, 1}},
      {"Thai ideographic prompts with the model features",
       [](MoreFeaturesScreen&) {
         Shared.identity.PagerLanguage = kLanguageThai;
         Shared.config.IdeographicPrompts = 1;
         Shared.config.EnhancedFeatures = 1;
       },
       {1, 2, 3, 4, 5, 6, 8, 1}},
      {"a Mail Drop code alone",
       [](MoreFeaturesScreen& t) { t.SetCode(0, "0000100", "AAAA", kCodeMailDrop); },
       {1, 2, 3, 4, 5, 6, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    k.setup(*this);
    for (size_t n = 1; n < k.down.size(); ++n) HeadlessPushKey(kKeyDown);
    // Then back up the same way, and End and Home.
    for (size_t n = 1; n < k.down.size(); ++n) HeadlessPushKey(kKeyUp);
    HeadlessPushKeys({kKeyEnd, kKeyHome, kKeyF9});
    lastField = 8;
    EXPECT_EQ(RunMoreFeaturesScreen(), kKeyF9);
    std::vector<int> expected = k.down;
    // The turning point is one key read, so the reversed list starts after its first entry. With
    // the gauge off, 1, 5, 6, 7, 1 is followed by 7, 6, 5, 1, then 7 for End and 1 for Home.
    expected.insert(expected.end(), k.down.rbegin() + 1, k.down.rend());
    // The list closes with field 1 again, so the last field offered is the entry before it.
    expected.push_back(k.down[k.down.size() - 2]);  // End: the last field offered
    expected.push_back(1);
    EXPECT_EQ(fields, expected);
  }
}

TEST_F(MoreFeaturesScreen, GaugeOffTakesTheDefaultLevels) {
  Shared.config.EnableBatteryGauge = 0;
  // These levels already fall from high to low, so they are replaced because the gauge is off, not
  // because their order is wrong.
  Shared.config.BatteryGaugeLevelHigh = 2;
  Shared.config.BatteryGaugeLevelMed = 1;
  Shared.config.BatteryGaugeLevelLow = 0;
  EXPECT_EQ(RunMoreFeatures({kKeyPgDn}), kKeyPgDn);  // no message
  EXPECT_EQ(At(0, 7, 32, 5), "1.34v");
  EXPECT_EQ(At(0, 8, 32, 5), "1.29v");
  EXPECT_EQ(At(0, 9, 32, 5), "1.24v");
}

TEST_F(MoreFeaturesScreen, BatteryLevelsMustFall) {
  Shared.config.BatteryGaugeLevelHigh = 7;  // "1.24v"
  // Equal levels are refused too: each must lie below the one before it. Two Spaces on field 2
  // take the high level from 7 through 8 to 9, above the medium 7.
  Shared.config.BatteryGaugeLevelMed = 7;   // "1.24v"
  Shared.config.BatteryGaugeLevelLow = 2;
  // Refused at the start and on PgDn; High raised to "1.34v" lets the screen be left.
  EXPECT_EQ(
      RunMoreFeatures({kKeyEnter, kKeyPgDn, kKeyEnter, kKeyDown, kKeySpace, kKeySpace, kKeyPgDn}),
      kKeyPgDn);
  EXPECT_TRUE(SeenAt(0, "ERROR: Invalid Battery Gauge Level."));
  EXPECT_TRUE(SeenAt(0, "Please select again."));
  EXPECT_TRUE(SeenAt(2, "ERROR: Invalid Battery Gauge Level."));
  EXPECT_EQ(Shared.config.BatteryGaugeLevelHigh, 9);
}

TEST_F(MoreFeaturesScreen, ReceivingWhileOffNeedsMemoryRetention) {
  Shared.identity.PagerType = 35;
  Shared.config.MemoryRetention = 0;
  Shared.config.ReceiveMessagesWhileOff = 1;
  std::vector<std::string> flashed;
  std::vector<uint32_t> waited;
  // The hook reads the screen during the wait, while the message is still up. It refers to the two
  // local vectors, so it is taken off below before they go out of scope.
  HeadlessOnWait([&](uint32_t hundredths) {
    flashed.push_back(HeadlessText(4, 41, 30));
    waited.push_back(hundredths);
  });
  EXPECT_EQ(RunMoreFeatures({kKeyEnd, kKeySpace, kKeyEsc}), kKeyEsc);
  HeadlessOnWait(nullptr);
  EXPECT_EQ(Shared.config.ReceiveMessagesWhileOff, 0);  // drawn without memory retention
  EXPECT_EQ(fields[1], 8);
  ASSERT_FALSE(flashed.empty());
  EXPECT_EQ(flashed[0], "Enable Memory Retention Option");
  // Blanking the message takes away its text but not its colour, so the attribute can still be
  // read after the run.
  EXPECT_EQ(HeadlessAttr(4, 41), AttrAlert());
  // The unit is hundredths of a second, so the first wait lasts half a second.
  EXPECT_EQ(waited[0], 50u);
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(At(2, 4, 41, 30), std::string(30, ' '));  // blanked again
  EXPECT_EQ(At(2, 13, 32, 3), "No ");

  // With memory retention both values are offered and nothing flashes.
  SetUp();
  // SetUp has turned memory retention back on and emptied the recordings, so the same keys now
  // store 1.
  Shared.identity.PagerType = 35;
  EXPECT_EQ(RunMoreFeatures({kKeyEnd, kKeySpace, kKeyEsc}), kKeyEsc);
  EXPECT_EQ(Shared.config.ReceiveMessagesWhileOff, 1);
  EXPECT_EQ(HeadlessBeeps(), 0);
}

TEST_F(MoreFeaturesScreen, LeavingClearsTheMemoryFullPromptWhereItDoesNotApply) {
  Shared.identity.PagerLanguage = kLanguageThai;
  Shared.config.IdeographicPrompts = 1;
  Shared.config.ShowMemoryFullPrompt = 1;
  EXPECT_EQ(RunMoreFeatures({kKeyF9}), kKeyF9);  // the start check already clears it
  EXPECT_EQ(Shared.config.ShowMemoryFullPrompt, 0);
  // Recording 0 is made before F9 acts, and "No " is already there, so it was the start that
  // cleared the value and not the key.
  EXPECT_EQ(At(0, 12, 32, 3), "No ");
}

}  // namespace

// The Alert screen run headless: its layout, the fields that apply as the alerts, the operating
// mode and the clock have it, the values cleared on every move, the reminder warning on
// leaving and the pleasing-alert editor opened from field 6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Where field f shows its value.
int Row(int f) {
  // Fields 1 to 13 fill rows 6 to 18 of the left column and fields 14 to 26 the same rows of the
  // right one: field 13 is on row 18 and field 14 back on row 6.
  return f < 14 ? f + 5 : f - 8;
}
int Col(int f) {
  return f < 14 ? 31 : 70;
}

// Records the screen at every key read. The vectors seen, keys and fields grow together, so index
// i holds the state just before key i takes effect, and the effect of that key is found at i + 1.
struct AlertScreenTest : EditorScreenTest {
  // The field being edited at each key read (0: none, as in a message box or the editor).
  std::vector<int> fields;

  // The tests also call this between cases, so it empties the recordings and restores the default
  // settings with one code at index 0. A case has to make its own changes after it.
  void SetUp() override {
    EditorScreenTest::SetUp();
    seen.clear();
    keys.clear();
    fields.clear();
    SetDefaults();
    SetCode(0, "0001234", "TNAA", 0);
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      int at = 0;
      // The field being edited is recognized by its colour alone. Field 17 is left out because its
      // place, row 9, stays empty on this screen. With no field highlighted, at stays 0.
      for (int f = 1; f <= 26; ++f) {
        if (f != 17 && HeadlessAttr(Row(f), Col(f)) == AttrEditing()) at = f;
      }
      fields.push_back(at);
    });
  }

  // Queues the whole script before the screen starts, so the last key must be one that leaves it.
  // The check for leftover keys catches a screen that left early, for example on a key meant for a
  // message box. Returns the key the screen reports to its caller.
  int Run(std::vector<int> script) {
    for (int k : script) HeadlessPushKey(k);
    int key = RunAlertScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
  // Reads from the last recorded screen, the one shown when the final key was read.
  std::string At(int row, int col, int n) const { return seen.back()[row].substr(col, n); }
};

TEST_F(AlertScreenTest, DrawsLabelsValuesCaptionsAndHints) {
  // Setting 9 is what shows as "15.07 min" below and makes the field differ from its empty
  // default.
  Shared.config.OutOfRangeTime = 9;
  EXPECT_EQ(Run({kKeyF9}), kKeyF9);
  const auto& s = seen[0];
  EXPECT_EQ(s[4].substr(1, 11), "Main:Alert;");
  EXPECT_EQ(s[1].substr(41, 24), "Use SPACE BAR to select.");
  EXPECT_EQ(s[2].substr(41, 26), "PgUp & PgDn to other menu.");
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {6, 3, "Disable All Alerts"},
      {6, 31, "No "},
      {7, 31, "3.2 KHz "},
      {8, 3, "Alert Duration"},
      {8, 31, "12 sec"},
      {11, 3, "Programmable Pleasing Alert"},
      {11, 31, "Default"},
      {12, 31, "2 min    "},
      {13, 31, "30 min   "},
      {14, 3, "Enable MailDrop Alert"},
      {17, 3, "Key Click"},
      {18, 3, "Alarm Always Audible"},
      {18, 31, "Yes"},
      {6, 43, "Real Time Clock"},
      {7, 43, "Internat'l Date (DD/MM/YY)"},
      {9, 43, "                                    "},  // row 9 stays empty
      {10, 43, "Individual Message Alarm"},
      {14, 43, "Out Of Range Time"},
      {14, 70, "15.07 min"},
      {17, 43, "Function 4 Repeat Period"},
      {17, 70, "2 sec "},
      {18, 43, "Function 4 Tone Pulse"},
      {18, 70, "1/8 sec "},
      {23, 10, "PGM"},
      {24, 9, "PAGER"},
      {23, 17, "CODE"},
      {23, 24, "PROMPT"},
      {23, 33, "     "},  // no caption under the screen's own key
      {23, 40, "PASSWD"},
      {24, 41, "OTA"},
      {23, 50, "   "},  // no per-source character sets on this pager
      {23, 56, "FEATURES"},
      {23, 66, "SET TO"},
      {24, 65, "DEFAULTS"},
  };
  for (const auto& c : cells) {
    // Compares as many characters as the expected text has, so trailing spaces count: they prove
    // that the rest of a value's field, or an unused caption, is blank.
    EXPECT_EQ(s[c.row].substr(c.col, std::string(c.text).size()), c.text) << c.row << "," << c.col;
  }
  EXPECT_EQ(fields, std::vector<int>{1}) << "the cursor starts on field 1";
}

TEST_F(AlertScreenTest, LeavesOutWhatThePagerOrTheCodesDoNotHave) {
  Shared.identity.PagerType = 32;
  // Replaces the code at index 0 set up by the fixture, which leaves no personal code at all.
  SetCode(0, "0001234", "TNAA", 2);  // a Mail Drop code only: no personal code
  Run({kKeyF9});
  const auto& s = seen[0];
  EXPECT_EQ(s[17].substr(3, 40), std::string(40, ' ')) << "no Key Click on type 32";
  EXPECT_EQ(s[18].substr(3, 40), std::string(40, ' '));
  EXPECT_EQ(s[10].substr(43, 35), std::string(35, ' ')) << "no Individual Message Alarm";

  // Starts afresh, so At reads the recordings of the second run only.
  SetUp();
  Shared.identity.PagerType = 36;
  Shared.config.SourceSpecificCharSetsEnabled = 1;
  EXPECT_EQ(Run({kKeyF7}), kKeyF7) << "F7 leaves when the per-source sets are offered";
  EXPECT_EQ(At(23, 50, 3), "SRC");
  EXPECT_EQ(At(24, 49, 4), "SPEC");
}

// The fields the cursor visits, key by key, from field 1.
TEST_F(AlertScreenTest, MovesOverTheFieldsThatApply) {
  // One walk over the screen: set changes the defaults, keys are pressed in turn, and visited is
  // the field found at each read. The closing F9 is read too, so visited has one entry more than
  // keys: 23 presses of Down give 24 fields.
  struct Case {
    const char* name;
    void (*set)(PagerConfig& c, PagerIdentity& id);
    std::vector<int> keys;     // then F9 leaves
    std::vector<int> visited;  // the field at each key, the first being field 1
  };
  const int D = kKeyDown, U = kKeyUp, E = kKeyEnd, H = kKeyHome, T = kKeyTab, S = kKeyShiftTab;
  const Case cases[] = {
      {"defaults, type 33: no maildrop code (9), no out-of-range time (23)",
       [](PagerConfig&, PagerIdentity&) {},
       std::vector<int>(23, D),
       {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26, 1}},
      {"backwards with Shift-Tab and Up, a maildrop code and an out-of-range time",
       [](PagerConfig& c, PagerIdentity&) {
         // The Mail Drop code (type 2) brings field 9 into the round and the out-of-range time
         // field 23, so that only 17, the empty row, is passed over.
         c.Code[1].Set("0005678");
         c.CodeType[1] = 2;
         c.OutOfRangeTime = 1;
       },
       {S, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U},
       {1, 26, 25, 24, 23, 22, 21, 20, 19, 18, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {"type 32 has no key click and no audible alarm",
       [](PagerConfig&, PagerIdentity& id) { id.PagerType = 32; },
       {D, D, D, D, D, D, D, D, D, D},
       {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14}},
      {"all alerts disabled, type 33, clock on: Down goes to 13",
       [](PagerConfig& c, PagerIdentity&) { c.DisableAllAlerts = 1; },
       {D, D, D, D, E, H},
       {1, 13, 14, 15, 16, 22, 1}},
      {"all alerts disabled, clock off",
       [](PagerConfig& c, PagerIdentity&) {
         // Field 13 needs the clock as well as a pager type that has it, so with the clock off
         // Down goes from 1 straight to 14, and from there past the clock's own fields to 22.
         c.DisableAllAlerts = 1;
         c.RealTimeClock = 0;
       },
       {D, D, D},
       {1, 14, 22, 1}},
      {"all alerts disabled, deaf",
       [](PagerConfig& c, PagerIdentity&) {
         c.DisableAllAlerts = 1;
         c.OperatingMode = 1;
       },
       {D},
       {1, 14}},
      {"all alerts disabled, type 32",
       [](PagerConfig& c, PagerIdentity& id) {
         c.DisableAllAlerts = 1;
         id.PagerType = 32;
       },
       {D},
       {1, 14}},
      {"deaf: Down from 1 to 3, from 3 to 7",
       [](PagerConfig& c, PagerIdentity&) { c.OperatingMode = 1; },
       {D, D, D},
       {1, 3, 7, 8}},
      {"deaf with an out-of-range time: End goes to 23, Down from 23 to 1",
       [](PagerConfig& c, PagerIdentity&) {
         c.OperatingMode = 1;
         c.OutOfRangeTime = 2;
       },
       {E, D, U},
       {1, 23, 1, 23}},
      {"deaf without an out-of-range time: End goes to 22, Down from 22 to 1",
       [](PagerConfig& c, PagerIdentity&) { c.OperatingMode = 1; },
       {E, T},
       {1, 22, 1}},
      {"End goes to 26 with the alerts on", [](PagerConfig&, PagerIdentity&) {}, {E}, {1, 26}},
      {"clock off: Down from the clock to the out-of-range time and Up back",
       [](PagerConfig& c, PagerIdentity&) { c.RealTimeClock = 0; },
       {U, U, U, U, U, D},
       {1, 26, 25, 24, 22, 14, 22}},
      {"without auto off there is no auto alarm, auto on/off or its alert",
       [](PagerConfig& c, PagerIdentity&) { c.AllowOff = 0; },
       {E, U, U, U, U},
       {1, 26, 25, 24, 22, 18}},
      {"no reminder interval, no user-changeable mode: no timeout, no vibrator",
       [](PagerConfig& c, PagerIdentity&) {
         // The interval of 0 removes field 8, the timeout, so Down goes from 7 to 10, field 9
         // being absent without a Mail Drop code. The fixed alert mode removes field 24, the
         // vibrator, so Up goes from 25 to 22.
         c.ReminderAlertInterval = 0;
         c.UserChangeableAlertMode = 0;
       },
       {E, U, U, H, D, D, D, D, D, D, D},
       {1, 26, 25, 22, 1, 2, 3, 4, 5, 6, 7, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // Has to follow SetUp, which would overwrite the changes with the defaults.
    k.set(Shared.config, Shared.identity);
    std::vector<int> script = k.keys;
    script.push_back(kKeyF9);
    Run(script);
    EXPECT_EQ(fields, k.visited);
  }
}

TEST_F(AlertScreenTest, AMoveClearsTheValuesThatStopApplyingAndShowsThem) {
  PagerConfig& c = Shared.config;
  // Switched on so that their clearing can be seen; a value that is already 0 would pass the check
  // below unnoticed.
  c.LowBatteryAlert = 1;
  c.KeyClick = 1;
  c.ManualAlertReset = 1;
  // Disable all alerts (Space on field 1), then Down.
  Run({kKeySpace, kKeyDown, kKeyF9});
  // Space changes the choice without moving; the values are checked after Down, which goes to 13,
  // the next field that applies.
  EXPECT_EQ(fields, (std::vector<int>{1, 1, 13}));
  for (int16_t v : {c.UserChangeableAlertMode, c.UserSelectableAlerts, c.EnableMaildropAlert,
                    c.ManualAlertReset, c.AutoOnOffAlert, c.OutOfRangeAlert, c.Vibrator,
                    c.LowBatteryAlert, c.SilentOtaProgramming, c.KeyClick}) {
    EXPECT_EQ(v, 0);
  }
  // The screen at the F9 read, after the move: the cleared values must be redrawn as well as
  // stored.
  const auto& s = seen[2];
  EXPECT_EQ(s[9].substr(31, 3), "No ") << "User Changeable Alert Mode";
  EXPECT_EQ(s[15].substr(31, 3), "No ") << "Manual Alert Reset";
  EXPECT_EQ(s[16].substr(31, 3), "No ") << "Low Battery Alert";
  EXPECT_EQ(s[17].substr(31, 3), "No ") << "Key Click";
  EXPECT_EQ(s[16].substr(70, 3), "No ") << "Vibrator";

  // The clock off (Space on field 14) clears its features at the next move.
  SetUp();
  // End and ten times Up lead from 26 to 14, so index 0 is the start on field 1, index 1 is 26 and
  // index 11 is 14. Space is read at 11, the last Up at 12 and F9 at 13.
  std::vector<int> script = {kKeyEnd};
  script.insert(script.end(), 10, kKeyUp);  // 26, 25, 24, 22, 21, 20, 19, 18, 16, 15, 14
  script.insert(script.end(), {kKeySpace, kKeyUp, kKeyF9});
  Run(script);
  EXPECT_EQ(fields[11], 14);
  EXPECT_EQ(fields.back(), 12) << "13 needs the clock: Up goes to 12";
  EXPECT_EQ(Shared.config.RealTimeClock, 0);
  EXPECT_EQ(seen.back()[7].substr(70, 3), "No ") << "Internat'l Date";
  EXPECT_EQ(seen.back()[8].substr(70, 3), "No ") << "Show Time Stamp";
  EXPECT_EQ(seen.back()[12].substr(70, 3), "No ") << "Auto On/Off";
  EXPECT_EQ(seen.back()[18].substr(31, 3), "No ") << "Alarm Always Audible";
}

// The reminder warning on the keys that leave, but not on F9.
TEST_F(AlertScreenTest, WarnsOfAReminderThatNeverComes) {
  const struct {
    int16_t interval, timeout;
    int key;
    bool warned;
  } cases[] = {
      {4, 1, kKeyPgDn, true},  {4, 1, kKeyEsc, true},   {4, 1, kKeyF9, false},
      {1, 0, kKeyPgDn, false}, {1, 7, kKeyPgUp, false}, {7, 6, kKeyF3, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.interval << " " << k.timeout << " " << k.key);
    SetUp();
    Shared.config.ReminderAlertInterval = k.interval;
    Shared.config.ReminderAlertTimeout = k.timeout;
    std::vector<int> script = {k.key};
    // The warning waits for a key of its own. That extra read records the screen with the warning
    // on it, which is why seen.back() can be searched for its text, and Run still returns the key
    // that was pressed to leave.
    if (k.warned) script.push_back(kKeyEnter);  // closes the warning
    EXPECT_EQ(Run(script), k.key);
    const bool shown = RowsContain(seen.back(), "will never give a reminder alert in this case.");
    EXPECT_EQ(shown, k.warned);
  }
}

TEST_F(AlertScreenTest, KeysThatAreNotTheScreensGiveInvalidKey) {
  // Five reads on field 1: the three refused keys beep and leave the cursor where it is, while
  // Space is accepted without a beep.
  Run({kKeyF5, kKeyF7, 'x', kKeySpace, kKeyF9});
  EXPECT_EQ(HeadlessBeeps(), 3) << "F5, F7 without source sets, x";
  EXPECT_EQ(fields, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Shared.config.DisableAllAlerts, 1) << "Space cycled the choice";
}

// The editor opens when the cursor lands on a custom pleasing alert, and when the choice is
// switched to "Custom "; not when it is switched back to "Default".
TEST_F(AlertScreenTest, OpensThePleasingAlertEditor) {
  PagerConfig& c = Shared.config;
  // Field 6 is the pleasing alert, shown on row 11; five times Down reaches it from field 1.
  const std::vector<int> toField6 = {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown};
  std::vector<int> script = toField6;
  script.insert(script.end(), {kKeySpace, kKeyF10, kKeySpace, kKeyF9});
  Run(script);
  // The 0 at index 6 is the editor: Space at index 5 switched to the custom melody and opened it,
  // and F10 closed it. The second Space switches back, and F9 is read on field 6 with no editor in
  // between.
  EXPECT_EQ(fields, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 6, 6}));
  EXPECT_TRUE(RowsContain(seen[6], "Programmable Pleasing Alert"));
  EXPECT_TRUE(RowsContain(seen[6], "NOTE   FREQUENCY"));
  EXPECT_FALSE(RowsContain(seen[8], "NOTE   FREQUENCY")) << "Space back to Default";
  EXPECT_EQ(c.ProgrammablePleasingAlert, 0);

  // A custom melody opens the editor as soon as the cursor lands on the field, either way.
  SetUp();
  Shared.config.ProgrammablePleasingAlert = 1;
  Shared.config.PleasingAlertNotes[3] = 0xF8;
  script = toField6;
  script.insert(script.end(), {kKeyF10, kKeyDown, kKeyUp, kKeyPgDn, kKeyF9});
  Run(script);
  // Both zeros are the editor, opened on arrival from field 5 by Down and from field 7 by Up. PgDn
  // read in the editor closes only the editor: the Alert screen goes on and reads F9 on field 6.
  EXPECT_EQ(fields, (std::vector<int>{1, 2, 3, 4, 5, 0, 6, 7, 0, 6}));

  // Setting User Selectable Alerts to No resets the custom melody: "Default" after the move.
  SetUp();
  Shared.config.ProgrammablePleasingAlert = 1;
  Shared.config.PleasingAlertNotes[3] = 0xF8;
  Run({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeySpace, kKeyDown, kKeyF9});
  // With the user's choice of alerts off, field 6 no longer applies, so Down goes from 5 to 7 and
  // the editor stays closed in spite of the custom melody.
  EXPECT_EQ(fields, (std::vector<int>{1, 2, 3, 4, 5, 5, 7}));
  EXPECT_EQ(seen.back()[11].substr(31, 7), "Default");
  EXPECT_EQ(Shared.config.PleasingAlertNotes[3], 0xE9);
}

}  // namespace

// The Password/OTA screen run headless: its layout, the moves over the OTA fields as the codes,
// the OTA choice, the alerts and the pager type have them, the "Please record your password."
// box, the OTA rule on leaving and the download password typed in plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "ops/pager_operations.h"
#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

constexpr int kRows[8] = {0, 8, 9, 11, 12, 13, 14, 16};  // the value row of fields 1..7
constexpr const char* kBoxText = "Please record your password.";

struct PasswordScreenTest : EditorScreenTest {
  std::vector<int> fields;  // the field edited at each key read, 0 for none (a box)

  void SetUp() override {
    EditorScreenTest::SetUp();
    seen.clear();
    keys.clear();
    fields.clear();
    SetDefaults();
    SetCode(0, "0001234", "TNAA", 0);
    Shared.config.OtaProgramming = 1;
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      int at = 0;
      for (int f = 1; f <= 7 && !RowsContain(seen.back(), kBoxText); ++f) {
        if (HeadlessAttr(kRows[f], 30) == AttrEditing()) at = f;
      }
      fields.push_back(at);
    });
  }
  int Run(std::vector<int> script) {
    for (int k : script) HeadlessPushKey(k);
    int key = RunPasswordOtaScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
  // How many of the screens seen at the keys show the box.
  int Boxes() const {
    int n = 0;
    for (const auto& s : seen) n += RowsContain(s, kBoxText) ? 1 : 0;
    return n;
  }
};

TEST_F(PasswordScreenTest, DrawsLabelsValuesCaptionsAndHints) {
  Shared.config.GroupOtaPassword.Set("GROUP7");
  Run({kKeyDown, kKeyF9});
  const auto& s = seen[0];
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {4, 1, "Main:Password/OTA;"},
      {1, 41, "Use SPACE BAR to select."},
      {2, 41, "PgUp & PgDn to other menu."},
      {8, 4, "Download Security Level"},
      {8, 30, "None    "},
      {9, 4, "Download Password"},
      {9, 30, "MARIGOLD  "},  // the configuration's own password, in plain text
      {11, 4, "OTA Programming"},
      {11, 30, "Yes"},
      {12, 4, "Silent OTA Programming"},
      {12, 30, "No "},
      {13, 4, "Personal OTA Password"},
      {13, 30, "MARIGOLDRF"},
      {14, 4, "Group OTA Password"},
      {14, 30, "GROUP7    "},
      {16, 4, "Data Inversion"},
      {16, 30, "No "},
      {23, 10, "PGM"},
      {24, 9, "PAGER"},
      {23, 17, "CODE"},
      {23, 24, "PROMPT"},
      {23, 33, "ALERT"},
      {23, 40, "      "},  // no caption under the screen's own key
      {23, 56, "FEATURES"},
      {23, 66, "SET TO"},
      {24, 65, "DEFAULTS"},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(s[c.row].substr(c.col, std::string(c.text).size()), c.text) << c.row << "," << c.col;
  }
  EXPECT_EQ(seen[1][1].substr(41, 24), "Enter password.         ") << "on the download password";

  SetUp();
  Shared.identity.PagerType = 32;
  Run({kKeyF9});
  EXPECT_EQ(seen[0][13].substr(4, 24), "OTA Programming Password");
  EXPECT_EQ(seen[0][14].substr(4, 40), std::string(40, ' ')) << "no group password on type 32";
}

// The fields the cursor visits, key by key, from field 1.
TEST_F(PasswordScreenTest, MovesOverTheFieldsThatApply) {
  struct Case {
    const char* name;
    void (*set)(PagerConfig& c, PagerIdentity& id);
    std::vector<int> keys;  // then F9 leaves
    std::vector<int> visited;
  };
  const int D = kKeyDown, U = kKeyUp, E = kKeyEnd, H = kKeyHome, T = kKeyTab, S = kKeyShiftTab;
  auto numericOnly = [](PagerConfig& c, PagerIdentity&) {
    c.CodeFunctions[0].Set("NTXN");
    c.SilentOtaProgramming = 1;
  };
  const Case cases[] = {
      {"OTA on: every field in turn",
       [](PagerConfig&, PagerIdentity&) {},
       {D, D, D, D, D, D, D, U, U, U, U, U, U, U},
       {1, 2, 3, 4, 5, 6, 7, 1, 7, 6, 5, 4, 3, 2, 1}},
      {"OTA off: from 3 to 7 and back",
       [](PagerConfig& c, PagerIdentity&) { c.OtaProgramming = 0; },
       {T, T, T, T, S, S, S},
       {1, 2, 3, 7, 1, 7, 3, 2}},
      {"all alerts disabled: past the silent OTA",
       [](PagerConfig& c, PagerIdentity&) { c.DisableAllAlerts = 1; },
       {D, D, D, D, D, U, U, U},
       {1, 2, 3, 5, 6, 7, 6, 5, 3}},
      {"type 32: no group password; Up from the inversion to 5",
       [](PagerConfig&, PagerIdentity& id) { id.PagerType = 32; },
       {D, D, D, D, D, U},
       {1, 2, 3, 4, 5, 7, 5}},
      {"numeric-only codes: Down from the password to the inversion",
       numericOnly,
       {D, D, U},
       {1, 2, 7, 3}},
      {"numeric-only codes, OTA left on: Up from 6 back to the security level",
       numericOnly,
       {E, U, U},
       {1, 7, 6, 1}},
      {"Home and End", [](PagerConfig&, PagerIdentity&) {}, {E, H, E}, {1, 7, 1, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    k.set(Shared.config, Shared.identity);
    std::vector<int> script = k.keys;
    script.push_back(kKeyF9);
    Run(script);
    EXPECT_EQ(fields, k.visited);
  }
}

// All codes numeric, tone or inactive: Down from the password lands on the inversion with OTA
// off; Up reaches OTA, which may be set to Yes, but leaving sets it back to No.
TEST_F(PasswordScreenTest, WithoutAnAlphaCodeOtaIsOffOnceTheScreenIsLeft) {
  Shared.config.CodeFunctions[0].Set("NTXN");
  Shared.config.SilentOtaProgramming = 1;
  EXPECT_EQ(Run({kKeyDown, kKeyDown, kKeyUp, kKeySpace, kKeyPgDn}), kKeyPgDn);
  EXPECT_EQ(fields, (std::vector<int>{1, 2, 7, 3, 3}));
  EXPECT_EQ(seen[2][11].substr(30, 3), "No ") << "OTA off after the move to the inversion";
  EXPECT_EQ(seen[4][11].substr(30, 3), "Yes") << "set to Yes on the field";
  EXPECT_EQ(Shared.config.OtaProgramming, 0);
  EXPECT_EQ(Shared.config.SilentOtaProgramming, 0);

  // With a code that takes OTA, leaving keeps it; silent OTA goes with OTA itself.
  SetUp();
  Shared.config.SilentOtaProgramming = 1;
  Run({kKeyDown, kKeyDown, kKeySpace, kKeyEsc});
  EXPECT_EQ(Shared.config.OtaProgramming, 0);
  EXPECT_EQ(Shared.config.SilentOtaProgramming, 0);
  SetUp();
  Run({kKeyEsc});
  EXPECT_EQ(Shared.config.OtaProgramming, 1);
}

// At the "Maximum " level the box comes on every move off the security level but Home, and on
// every key that leaves; never at "None    ".
TEST_F(PasswordScreenTest, TheRecordYourPasswordBox) {
  Shared.config.DownloadSecurityLevel = 1;
  const int K = kKeyEnter;  // the key that closes the box
  Run({kKeyHome, kKeyDown, K, kKeyDown, kKeyUp, kKeyUp, kKeyEnd, K, kKeyHome, kKeyShiftTab, K,
       kKeyTab, kKeyTab, K, kKeyF9, K});
  EXPECT_EQ(fields, (std::vector<int>{1, 1, 0, 2, 3, 2, 1, 0, 7, 1, 0, 7, 1, 0, 2, 0}))
      << "Down, End, Shift-Tab and Tab off field 1 show the box; Home on 1 and moves from the "
         "other fields do not; F9 leaves with it";
  EXPECT_EQ(Boxes(), 5);
  const auto& box = seen[2];
  EXPECT_EQ(box[12].substr(27, 28), kBoxText);
  EXPECT_EQ(box[14].substr(28, 25), "Press any key to continue");
  EXPECT_EQ(seen[3][12].substr(22, 37).find("Please"), std::string::npos) << "restored";

  for (int key :
       {kKeyEsc, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF8, kKeyF9, kKeyF10, kKeyPgUp, kKeyPgDn}) {
    if (key == kKeyF2) continue;  // programs a pager: the end-to-end tests run it
    SCOPED_TRACE(key);
    SetUp();
    Shared.config.DownloadSecurityLevel = 1;
    EXPECT_EQ(Run({key, K}), key);
    EXPECT_EQ(Boxes(), 1);
    SetUp();
    EXPECT_EQ(Run({key}), key) << "no box at None";
  }
}

TEST_F(PasswordScreenTest, WithoutMemoryForTheBoxTheScreenGoesOn) {
  Shared.config.DownloadSecurityLevel = 1;
  SetAllocationFailureHook([](long bytes) { return bytes == 5 * 37 * 2; });
  EXPECT_EQ(Run({kKeyDown, kKeyEnter, kKeyF9, kKeyEnter}), kKeyF9);
  EXPECT_TRUE(RowsContain(seen[1], "ERROR : Out of memory"));
  EXPECT_EQ(fields[2], 2);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(PasswordScreenTest, PasswordsAreTypedAndShownInPlainText) {
  DownloadPasswordEdited = 1;  // from an earlier visit
  Run({kKeyF9});
  EXPECT_EQ(DownloadPasswordEdited, 0) << "cleared when the screen starts";

  SetUp();
  Shared.config.DownloadPassword.Set("");
  std::vector<int> script = {kKeyDown};
  for (char ch : std::string("new-pw 1")) script.push_back(ch);
  // Enter goes on to OTA, then to silent OTA and the personal OTA password, which is typed over.
  script.insert(script.end(), {kKeyEnter, kKeyDown, kKeyDown, 'g', 'r', kKeyF9});
  Run(script);
  EXPECT_STREQ(Shared.config.DownloadPassword.c_str(), "NEWPW 1") << "upper-cased, no '-'";
  EXPECT_EQ(HeadlessBeeps(), 1) << "'-' is refused";
  EXPECT_EQ(DownloadPasswordEdited, 1);
  EXPECT_EQ(seen[9][9].substr(30, 10), "NEWPW 1   ");
  EXPECT_STREQ(Shared.config.PersonalOtaPassword.c_str(), "GRRIGOLDRF");
  EXPECT_EQ(seen.back()[1].substr(41, 24), "Enter password.         ");

  // Passing over the download password without a key on it still counts as edited.
  SetUp();
  Run({kKeyDown, kKeyDown, kKeyF9});
  EXPECT_EQ(DownloadPasswordEdited, 1);
}

TEST_F(PasswordScreenTest, KeysThatAreNotTheScreensGiveInvalidKey) {
  Run({kKeyF6, kKeyF7, kKeySpace, kKeySpace, kKeyF9});
  EXPECT_EQ(HeadlessBeeps(), 2);
  EXPECT_EQ(fields, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Shared.config.DownloadSecurityLevel, 0) << "Space twice: back to None";
}

}  // namespace

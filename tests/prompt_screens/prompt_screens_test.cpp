// The Prompts, More Prompts and Source Specific Character Sets screens run headless: layout,
// the language and character-set rules, navigation, the default toggle, the prompt-memory
// gauge and the Korean prompt check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/pager_config.h"
#include "platform/cell_scripts.h"
#include "platform/video.h"
#include "screens/editor_screens.h"
#include "screens/prompt_shared.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

constexpr const char* kCharSetWarning = "WARNING: The character set selected may not work properly";
constexpr const char* kMemoryError = "ERROR: You have exceeded maximum size allowed.";
constexpr const char* kKoreanError = "ERROR: Invalid character in the prompt is detected.";

// Prompt numbers of the types other than 32.
constexpr int kPowerUp = 19;
constexpr int kPagerDisable = 18;
constexpr int kFirstSource = 30;

struct Place {
  int field, row, col;
};

struct PromptScreensTest : EditorScreenTest {
  // The field being edited at each key read: the one whose value shows in the editing role.
  std::vector<int> fields;
  std::vector<Place> places;

  void SetUp() override {
    EditorScreenTest::SetUp();
    Shared.identity.PagerType = 33;
    SetDefaults();
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      int at = -1;
      for (const Place& p : places) {
        if (HeadlessAttr(p.row, p.col) == AttrEditing()) at = p.field;
      }
      fields.push_back(at);
    });
  }

  // The Prompts screen's fields with Latin (col 19/59) or ideographic (23/65) prompts.
  void PromptsPlaces(bool latin) {
    places = {{1, 6, 33},
              {2, 7, 33},
              {3, 8, 33},
              {4, 9, 44},
              {5, 11, latin ? 19 : 23},
              {6, 12, latin ? 19 : 23}};
    for (int s = 0; s < 16; ++s) {
      places.push_back({7 + s, 13 + s % 8, s < 8 ? (latin ? 19 : 23) : (latin ? 59 : 65)});
    }
  }
  // The More Prompts screen's fields.
  void MorePromptsPlaces(int left, int right) {
    places.clear();
    for (int f = 1; f <= 30; ++f) {
      places.push_back({f, f <= 15 ? f + 5 : f - 10, f <= 15 ? left : right});
    }
  }

  int RunPrompts(std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    const int key = RunPromptsScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
  int RunMorePrompts(std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    const int key = RunMorePromptsScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
  int RunSourceSets(std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    const int key = RunSourceCharSetsScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }

  bool SeenAnywhere(const std::string& text) const {
    for (const auto& screen : seen) {
      if (RowsContain(screen, text)) return true;
    }
    return false;
  }
  std::string Trimmed(int prompt) const {
    std::string t = Shared.config.PromptText[prompt].c_str();
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
};

// ---- The Prompts screen ----

TEST_F(PromptScreensTest, PromptsLayoutOfALatinPager) {
  Shared.config.ShowSource = 1;
  Shared.config.PromptText[kPowerUp].Set("HELLO");
  PromptsPlaces(true);
  EXPECT_EQ(RunPrompts({kKeyF9}), kKeyF9);
  const auto& s = seen[0];
  EXPECT_EQ(s[4].substr(1, 13), "Main:Prompts;");
  EXPECT_EQ(s[6].substr(4, 20), "International Prompt");
  EXPECT_EQ(s[6].substr(33, 19), "English            ");
  EXPECT_EQ(s[7].substr(4, 27), "International Character Set");
  EXPECT_EQ(s[7].substr(33, 16), "US              ");
  EXPECT_EQ(s[8].substr(33, 3), "Yes");
  EXPECT_EQ(s[11].substr(1, 8), "Power Up");
  EXPECT_EQ(s[11].substr(19, 20), "        HELLO       ");  // centred in 20 columns
  EXPECT_STREQ(Shared.config.PromptText[kPowerUp].c_str(), "        HELLO       ");
  EXPECT_EQ(s[12].substr(1, 13), "Pager Disable");
  EXPECT_EQ(s[13].substr(1, 17), "Source <1> Prompt");
  EXPECT_EQ(s[13].substr(19, 20), "       SOURCE 1     ");
  EXPECT_EQ(s[13].substr(40, 18), "Source <9>  Prompt");
  EXPECT_EQ(s[20].substr(40, 18), "Source <16> Prompt");
  EXPECT_EQ(s[20].substr(59, 20), "      SOURCE 16     ");
  EXPECT_FALSE(RowsContain(s, "Source Specific"));
  EXPECT_EQ(s[1].substr(41, 24), "Use SPACE BAR to select.");
  EXPECT_EQ(s[2].substr(41, 26), "PgUp & PgDn to other menu.");
  EXPECT_EQ(s[23].substr(25, 4), "MORE");
  EXPECT_EQ(s[24].substr(24, 7), "PROMPTS");
  EXPECT_EQ(s[23].substr(17, 4), "CODE");
  EXPECT_EQ(fields[0], 1);
  EXPECT_FALSE(Ui.promptText.on);  // switched off when the screen is left
}

TEST_F(PromptScreensTest, SourcePromptsAreBlankWithoutShowSource) {
  Shared.config.ShowSource = 0;
  Shared.config.PromptText[kFirstSource].Set("KEPT");
  RunPrompts({kKeyF9});
  EXPECT_EQ(seen[0][13].substr(19, 20), std::string(20, ' '));
  EXPECT_EQ(seen[0][8].substr(33, 3), "No ");
}

TEST_F(PromptScreensTest, LanguageLeftWithDownWarnsOfAnUnsuitedCharacterSet) {
  // Whether the key after the first one is read by the warning's box.
  const struct {
    int type, set;
    std::initializer_list<int> keys;
    bool warned;
    int language;
  } cases[] = {
      {33, 2, {kKeyDown, kKeyEnter, kKeyF9}, true, 0},  // English with German
      {33, 10, {kKeyDown, kKeyF9}, false, 0},           // English with UK suits
      // Space: German with French says nothing; Down then warns.
      {33, 3, {kKeySpace, kKeyDown, kKeyEnter, kKeyF9}, false, 1},
      {36, 2, {kKeyDown, kKeyF9}, false, 0},  // never on type 36
  };
  for (const auto& c : cases) {
    seen.clear();
    Shared.identity.PagerType = static_cast<uint16_t>(c.type);
    SetDefaults();
    Shared.config.InternationalCharacterSet = static_cast<int16_t>(c.set);
    HeadlessPushKeys(c.keys);
    RunPromptsScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0) << c.type << " " << c.set;
    EXPECT_EQ(RowsContain(seen[1], kCharSetWarning), c.warned) << c.type << " " << c.set;
    EXPECT_EQ(Shared.config.InternationalPrompt, c.language);
    if (*c.keys.begin() == kKeySpace) {
      EXPECT_TRUE(RowsContain(seen[2], kCharSetWarning));
    }
  }
}

TEST_F(PromptScreensTest, ChangingTheLanguageLoadsItsPromptsKeepingItDoesNot) {
  PagerConfig& c = Shared.config;
  c.PromptText[kPowerUp].Set("MY GREETING");
  c.PromptText[0].Set("MY MENU");
  c.PromptIsDefault[0] = 0;
  RunPrompts({kKeyDown, kKeyF9});  // English again: nothing changes
  EXPECT_EQ(Trimmed(kPowerUp), "MY GREETING");
  EXPECT_STREQ(c.PromptText[0].c_str(), "MY MENU");

  seen.clear();
  // German, German/Swiss, French; F9 there warns of the US set.
  RunPrompts({kKeySpace, kKeySpace, kKeySpace, kKeyF9, kKeyEnter});
  EXPECT_EQ(c.InternationalPrompt, 3);
  EXPECT_EQ(seen[3][6].substr(33, 19), "French             ");
  EXPECT_EQ(Trimmed(kPowerUp), "BIENVENUE");
  EXPECT_EQ(Trimmed(kPagerDisable), "RECEPTEUR BLOQUE");
  EXPECT_EQ(Trimmed(13), "REGL.HEURE ET ALARME");      // no built-in text: the text itself
  EXPECT_STREQ(c.PromptText[0].c_str(), "<DEFAULT>");  // the pager's own text
  EXPECT_EQ(c.PromptIsDefault[0], 1);
  EXPECT_EQ(c.LatinPrompts, 1);
}

TEST_F(PromptScreensTest, TheSixteenthLanguageOfAThaiPager) {
  PagerConfig& c = Shared.config;
  Shared.identity.PagerLanguage = kLanguageThai;
  c.ShowSource = 1;
  PromptsPlaces(true);
  HeadlessPushKeys({});
  for (int k = 0; k < 15; ++k) HeadlessPushKey(kKeySpace);  // English .. Malay, then "Thai"
  PromptsPlaces(false);
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyUp, kKeyF9});
  RunPromptsScreen();
  EXPECT_EQ(c.InternationalPrompt, 17);
  EXPECT_EQ(c.ShowSource, 0);
  EXPECT_EQ(c.IdeographicPrompts, 1);
  EXPECT_EQ(c.LatinPrompts, 0);
  EXPECT_EQ(seen[15][6].substr(33, 19), "Thai               ");
  // Show Source is passed over both ways; without it the sources are not visited.
  const std::vector<int> visited(fields.begin() + 15, fields.end());
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 5, 2, 1, 6}));
  EXPECT_EQ(c.FunctionMenuDisplay, 1);  // the Thai pager shows icons

  // More Prompts: seven fields only.
  fields.clear();
  MorePromptsPlaces(23, 63);
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyUp,
                    kKeyHome, kKeyEnd, kKeyF9});
  RunMorePromptsScreen();
  EXPECT_EQ(fields, (std::vector<int>{7, 8, 11, 13, 22, 23, 30, 7, 30, 7, 30}));
}

TEST_F(PromptScreensTest, PromptsNavigation) {
  const struct {
    int type;
    int showSource;
    std::initializer_list<int> keys;
    std::vector<int> visited;
  } cases[] = {
      // Show Source No: Down from Pager Disable to the language, End to Pager Disable.
      {33,
       0,
       {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnd, kKeyF9},
       {1, 2, 3, 5, 6, 1, 6}},
      {33, 1, {kKeyUp, kKeyDown, kKeyEnd, kKeyUp, kKeyF9}, {1, 22, 1, 22, 21}},
      {33, 1, {kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyF9}, {1, 2, 3, 5, 3, 2}},
      // Type 36 visits the per-source sets field.
      {36, 1, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyF9}, {1, 2, 3, 4, 5, 4}},
  };
  for (const auto& c : cases) {
    fields.clear();
    Shared.identity.PagerType = static_cast<uint16_t>(c.type);
    SetDefaults();
    Shared.config.ShowSource = static_cast<int16_t>(c.showSource);
    PromptsPlaces(true);
    HeadlessPushKeys(c.keys);
    RunPromptsScreen();
    EXPECT_EQ(fields, c.visited) << c.type << " " << c.showSource;
  }
}

TEST_F(PromptScreensTest, TypingDefaultMarksThePowerUpPrompt) {
  Shared.config.PromptText[kPowerUp].Set("");
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown});
  HeadlessPushText("default");
  HeadlessPushKeys({kKeyPgDn});
  EXPECT_EQ(RunPromptsScreen(), kKeyPgDn);
  EXPECT_STREQ(Shared.config.PromptText[kPowerUp].c_str(), "DEFAULT");
  EXPECT_EQ(Shared.config.PromptIsDefault[kPowerUp], 1);
}

// Fills the 46 prompts of a type-33 pager with custom texts that pack into used bytes: every
// record is a 6-bit header and six bits a character, so lengths adding up to L take
// (46 * 6 + 6 * L) bits.
void FillPrompts(const int* lengths) {
  for (int n = 0; n < 46; ++n) {
    Shared.config.PromptText[n].Set(std::string(static_cast<size_t>(lengths[n]), 'A').c_str());
    Shared.config.PromptIsDefault[n] = 0;
  }
}

TEST_F(PromptScreensTest, OverfullPromptsCannotBeLeft) {
  // 594 characters: 276 + 3564 = 3840 bits, 480 bytes, over the 473 of an "R0102" pager.
  int lengths[46];
  for (int n = 0; n < 46; ++n) lengths[n] = n < 4 ? 14 : 13;
  lengths[24] = lengths[25] = 9;
  FillPrompts(lengths);
  Shared.config.ShowSource = 1;
  Shared.identity.FirmwareFeatures[kR0102] = true;
  EXPECT_EQ(RunPrompts({kKeyEnter, kKeyPgDn, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(RowsContain(seen[0], kMemoryError));  // at the first turn
  EXPECT_TRUE(RowsContain(seen[2], kMemoryError));  // PgDn was refused: the next turn again
  EXPECT_EQ(HeadlessText(4, 66, 11), "101.5% (-7)");
  EXPECT_EQ(HeadlessText(4, 41, 25), std::string(25, ' '));
  const uint8_t bar = static_cast<uint8_t>(Ui.colors.popup << 4 | Ui.colors.text);
  EXPECT_EQ(HeadlessAttr(4, 41), bar);

  // More Prompts keeps it too.
  seen.clear();
  EXPECT_EQ(RunMorePrompts({kKeyEnter, kKeyPgUp, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(RowsContain(seen[2], kMemoryError));
}

TEST_F(PromptScreensTest, TheGaugeText) {
  const struct {
    int used, capacity;
    const char* text;
    int blanks;
  } cases[] = {
      {0, 509, " 0.0% (509)", 0},
      {254, 509, "49.9% (255)", 12},
      {473, 473, "100.0% (0) ", 25},
      {480, 473, "101.5% (-7)", 25},
  };
  for (const auto& c : cases) {
    DrawPromptGauge(c.used, c.capacity);
    EXPECT_EQ(HeadlessText(4, 66, 11), c.text);
    const std::string bar = HeadlessText(4, 41, 25);
    EXPECT_EQ(bar, std::string(c.blanks, ' ') + std::string(25 - c.blanks, '\xB1')) << c.used;
  }
}

TEST_F(PromptScreensTest, KoreanPromptsAlternateAndAreChecked) {
  Shared.identity.PagerType = 35;
  SetDefaults();
  Shared.config.KoreanStatusPrompt.Set("-A!!!!");
  places = {{5, 11, 23}, {6, 12, 23}};
  EXPECT_EQ(
      RunPrompts({kKeyDown, kKeyDown, kKeyUp, kKeyHome, kKeyEnd, kKeyF4, kKeyPgDn, kKeyEnter}),
      kKeyPgDn);
  EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 7),
            (std::vector<int>{5, 6, 5, 6, 5, 6, 6}));
  EXPECT_TRUE(RowsContain(seen[7], kKoreanError));
  EXPECT_EQ(seen[0][6].substr(33, 19), "Korean             ");
  EXPECT_EQ(seen[0][12].substr(1, 18), "Status With No Msg");
  EXPECT_FALSE(RowsContain(seen[0], "International Character Set"));
  EXPECT_EQ(seen[0][23].substr(25, 4), "    ");  // no More Prompts on type 35
  EXPECT_EQ(Shared.config.InternationalPrompt, 19);
}

TEST_F(PromptScreensTest, KoreanCheckLooksAtTheLeadBytesOnly) {
  const struct {
    const char* powerUp;
    const char* status;
    bool warned;
  } cases[] = {
      {"0!1\"", "H!!I", false},  // "I" at an odd place is a second byte
      {"0!I!", "0!0!", true},    // "I" leads the second character
      {"0!0!", "0!0.", false},
      {"0!0!", "0!./", true},
  };
  for (const auto& c : cases) {
    seen.clear();
    Shared.identity.PagerType = 35;
    SetDefaults();
    Shared.config.KoreanPowerUpPrompt.Set(c.powerUp);
    Shared.config.KoreanStatusPrompt.Set(c.status);
    HeadlessPushKeys({kKeyEsc});
    if (c.warned) HeadlessPushKey(kKeyEnter);
    EXPECT_EQ(RunPromptsScreen(), kKeyEsc) << c.powerUp << c.status;
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(SeenAnywhere(kKoreanError), c.warned) << c.powerUp << c.status;
  }
}

TEST_F(PromptScreensTest, Type36CharacterSetsFollowTheLanguage) {
  Shared.identity.PagerType = 36;
  SetDefaults();
  PagerConfig& c = Shared.config;
  // English, then 15 Spaces to the first Cyrillic entry: Russian.
  for (int k = 0; k < 15; ++k) HeadlessPushKey(kKeySpace);
  HeadlessPushKeys({kKeyF9});
  RunPromptsScreen();
  EXPECT_EQ(c.InternationalPrompt, 20);
  EXPECT_EQ(seen.back()[7].substr(33, 16), "Russian         ");
  EXPECT_EQ(c.SourceCharSetMode, 1);
  EXPECT_EQ(c.SourceCharSet[15], 1);  // the sets follow the mode while per-source sets are off

  // French picks the French set; Danish the "Norwegian" set, shown as "Danish/Norwegian".
  const struct {
    int spaces;
    int language, set, mode;
    const char* shown;
  } cases[] = {
      {3, 3, 3, 3, "French          "},
      {5, 5, 8, 3, "Danish/Norwegian"},
      {13, 13, 2, 3, "German          "},
  };
  for (const auto& t : cases) {
    seen.clear();
    SetDefaults();
    for (int k = 0; k < t.spaces; ++k) HeadlessPushKey(kKeySpace);
    HeadlessPushKeys({kKeyF9});
    RunPromptsScreen();
    EXPECT_EQ(c.InternationalPrompt, t.language);
    EXPECT_EQ(c.InternationalCharacterSet, t.set);
    EXPECT_EQ(seen.back()[7].substr(33, 16), t.shown);
    EXPECT_EQ(c.SourceCharSetMode, t.mode);
  }
  EXPECT_STREQ(NationalSetName(8), "Norwegian       ");  // the name is back when the screen is left
}

TEST_F(PromptScreensTest, Type36CharacterSetChoices) {
  Shared.identity.PagerType = 36;
  const struct {
    int language;
    std::initializer_list<int> keys;
    int set;
    const char* hint;
  } cases[] = {
      {13, {kKeyDown, kKeySpace, kKeySpace, kKeySpace, kKeyF9}, 8, "Use SPACE BAR to select."},
      {2, {kKeyDown, kKeySpace, kKeyF9}, 1, "Use SPACE BAR to select."},
      {3, {kKeyDown, kKeySpace, kKeyF9}, 3, "                        "},
      {21, {kKeyDown, kKeyF9}, 0, "                        "},
  };
  for (const auto& t : cases) {
    seen.clear();
    SetDefaults();
    Shared.config.InternationalPrompt = static_cast<int16_t>(t.language);
    Shared.config.InternationalCharacterSet = 2;
    HeadlessPushKeys(t.keys);
    RunPromptsScreen();
    EXPECT_EQ(Shared.config.InternationalCharacterSet, t.set) << t.language;
    EXPECT_EQ(seen[1][1].substr(41, 24), t.hint) << t.language;
  }
}

TEST_F(PromptScreensTest, ShowSourceTurnedOnLoadsTheSourcePromptsOfAnEnhancedPager) {
  for (int enhanced : {0, 1}) {
    SetDefaults();
    Shared.config.EnhancedFeatures = static_cast<int16_t>(enhanced);
    Shared.config.ShowSource = 0;
    Shared.config.PromptText[kFirstSource].Set("MINE");
    RunPrompts({kKeyDown, kKeyDown, kKeySpace, kKeyF9});
    EXPECT_EQ(Shared.config.ShowSource, 1);
    EXPECT_EQ(Trimmed(kFirstSource), enhanced ? "SOURCE 1" : "MINE");
  }
}

TEST_F(PromptScreensTest, LeavingWithIdeographicPromptsDropsBothMenuForms) {
  Shared.identity.PagerLanguage = kLanguageSimplifiedChinese;
  Shared.config.FunctionMenuDisplay = 2;
  HeadlessPushKeys({});
  for (int k = 0; k < 15; ++k) HeadlessPushKey(kKeySpace);
  HeadlessPushKeys({kKeyPgDn});
  EXPECT_EQ(RunPromptsScreen(), kKeyPgDn);
  EXPECT_EQ(Shared.config.InternationalPrompt, 16);
  EXPECT_EQ(Shared.config.FunctionMenuDisplay, 0);
}

TEST_F(PromptScreensTest, PagerCodedPromptsKeepTheirBytesAndShowInTheirScript) {
  const struct {
    int type, rom, language;
    const char* powerUp;
    int col;
    CellScript script;
  } cases[] = {
      {33, kLanguageSimplifiedChinese, 16, "VP!!", 23, kScriptGb2312Pairs},
      {34, kLanguageThai, 17, "\xA1\xD1", 23, kScriptTis620},
      {35, kLanguageKorean, 19, "GQ1[", 23, kScriptKsx1001Pairs},
      {36, kLanguageLatin, 20, "awtowkl", 19, kScriptKoi7},
      {36, kLanguageLatin, 22, "BfaIP", 19, kScriptLatinCyrillic},
      {33, kLanguageLatin, 0, "HELLO", 19, kScriptPc},
  };
  for (const auto& c : cases) {
    Shared.identity.PagerType = static_cast<uint16_t>(c.type);
    Shared.identity.PagerLanguage = static_cast<uint16_t>(c.rom);
    SetDefaults();
    PagerConfig& p = Shared.config;
    p.InternationalPrompt = static_cast<int16_t>(c.language);
    p.LatinPrompts = c.language == 16 || c.language == 17 || c.language == 19 ? 0 : 1;
    p.IdeographicPrompts = static_cast<int16_t>(1 - p.LatinPrompts);
    p.PromptText[kPowerUp].Set(c.powerUp);
    p.KoreanPowerUpPrompt.Set(c.powerUp);
    // Type 35 starts on its Power Up prompt: the editor marks it too.
    uint32_t editing = 0;
    HeadlessOnKey(
        [&](int) { editing = CellScriptRun(ScreenCellScripts(), VideoMemory(), 11 * 80 + c.col); });
    HeadlessPushKeys({kKeyF9});
    RunPromptsScreen();
    HeadlessOnKey(nullptr);
    const std::string field = HeadlessText(11, c.col, 20);
    const uint32_t run = CellScriptRun(ScreenCellScripts(), VideoMemory(), 11 * 80 + c.col);
    if (c.type == 35) {
      EXPECT_NE(editing, 0u);
    }
    if (c.script == kScriptPc) {
      EXPECT_EQ(run, 0u);
      continue;
    }
    EXPECT_NE(field.find(c.powerUp), std::string::npos) << c.type << " " << c.language;
    EXPECT_NE(run, 0u) << c.type << " " << c.language;
    EXPECT_EQ(ScreenCellScripts().script[11 * 80 + c.col], c.script) << c.type;
  }
}

// ---- The More Prompts screen ----

TEST_F(PromptScreensTest, MorePromptsLayout) {
  RunMorePrompts({kKeyF9});
  const auto& s = seen[0];
  EXPECT_EQ(s[4].substr(1, 17), "Main:MorePrompts;");
  EXPECT_EQ(s[6].substr(2, 17), "Set Auto On/Off  ");
  EXPECT_EQ(s[14].substr(2, 16), "Set Time & Alarm");
  EXPECT_EQ(s[20].substr(2, 16), "Set Time        ");
  EXPECT_EQ(s[10].substr(40, 18), "Maildrop Alert On ");  // not padded
  EXPECT_EQ(s[17].substr(40, 13), "Print One Msg");
  EXPECT_EQ(s[14].substr(40, 18), std::string(18, ' '));  // rows 14 and 15 stay empty
  // A built-in text shows in the current language; a custom one centred in its length.
  EXPECT_EQ(s[6].substr(19, 20), "<DEFAULT>           ");  // the field being edited
  EXPECT_EQ(s[7].substr(19, 20), "     CHOOSE ALERT   ");
  EXPECT_EQ(s[12].substr(58, 9), "    ON   ");
  EXPECT_EQ(s[3].substr(41, 28), "ALT-R to toggle to <DEFAULT>");
  EXPECT_EQ(s[23].substr(24, 6), "PROMPT");
  // Type 33 highlights five labels.
  const uint8_t highlighted = static_cast<uint8_t>(Ui.colors.background << 4 | Ui.colors.highlight);
  for (int row : {15, 18, 20}) EXPECT_EQ(HeadlessAttr(row, 2), highlighted) << row;
  for (int row : {6, 7}) EXPECT_EQ(HeadlessAttr(row, 40), highlighted) << row;
  EXPECT_EQ(HeadlessAttr(6, 2), AttrNormal());   // Set Auto On/Off
  EXPECT_EQ(HeadlessAttr(14, 2), AttrNormal());  // Set Time & Alarm
}

TEST_F(PromptScreensTest, MorePromptsOnType32) {
  Shared.identity.PagerType = 32;
  SetDefaults();
  MorePromptsPlaces(19, 58);
  RunMorePrompts(
      {kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyHome, kKeyUp, kKeyDown, kKeyDown, kKeyEnd, kKeyF9});
  const auto& s = seen[0];
  EXPECT_EQ(s[14].substr(2, 18), "Set Time          ");
  EXPECT_EQ(s[20].substr(2, 18), std::string(18, ' '));   // no Set Time in row 20
  EXPECT_EQ(s[17].substr(40, 16), std::string(16, ' '));  // no Print One Msg
  // Labels with a built-in text of the language are highlighted.
  EXPECT_NE(HeadlessAttr(14, 2), AttrNormal());  // Set Time
  EXPECT_NE(HeadlessAttr(6, 2), AttrNormal());   // Set Auto On/Off
  EXPECT_EQ(fields, (std::vector<int>{1, 30, 29, 26, 23, 1, 30, 1, 2, 30}));
  // Down over field 14 passes field 15, which type 32 lacks.
  fields.clear();
  RunMorePrompts({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp,
                  kKeyUp, kKeyUp, kKeyUp, kKeyDown, kKeyDown, kKeyF9});
  EXPECT_EQ(fields,
            (std::vector<int>{1, 30, 29, 26, 23, 22, 21, 20, 19, 18, 17, 16, 14, 13, 14, 16}));
}

TEST_F(PromptScreensTest, AltRTogglesTheBuiltInText) {
  const struct {
    int type;
    int downs;  // to the field
    int prompt;
    bool toggles;
    bool hint;
    const char* builtIn;
  } cases[] = {
      {32, 8, 13, true, true, "SET TIME"},         // type 32's "Set Time"
      {34, 0, 0, true, false, "SET AUTO ON/OFF"},  // toggles without the hint
      {36, 0, 0, false, true, nullptr},            // never on type 36
      {33, 8, 13, false, true, nullptr},           // "Set Time & Alarm" has no built-in text
  };
  for (const auto& t : cases) {
    seen.clear();
    Shared.identity.PagerType = static_cast<uint16_t>(t.type);
    SetDefaults();
    PagerConfig& c = Shared.config;
    c.PromptText[t.prompt].Set("MINE");
    c.PromptIsDefault[t.prompt] = 0;
    for (int k = 0; k < t.downs; ++k) HeadlessPushKey(kKeyDown);
    HeadlessPushKeys({kKeyAltR});
    HeadlessPushKeys({kKeyF9});
    RunMorePromptsScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(RowsContain(seen[0], "ALT-R to toggle to <DEFAULT>"), t.hint) << t.type;
    if (!t.toggles) {
      EXPECT_EQ(Trimmed(t.prompt), "MINE") << t.type;
      EXPECT_EQ(c.PromptIsDefault[t.prompt], 0);
      continue;
    }
    EXPECT_EQ(Trimmed(t.prompt), "<DEFAULT>") << t.type;
    EXPECT_EQ(c.PromptIsDefault[t.prompt], 1);
    // The built-in text is shown; a second Alt-R brings it back as the text.
    DrawMorePromptsScreen();
    const int row = t.prompt == 13 ? 14 : 6;
    EXPECT_NE(HeadlessRow(row).find(t.builtIn), std::string::npos) << t.type;
    seen.clear();
    for (int k = 0; k < t.downs; ++k) HeadlessPushKey(kKeyDown);
    HeadlessPushKeys({kKeyAltR, kKeyF9});
    RunMorePromptsScreen();
    EXPECT_EQ(Trimmed(t.prompt), t.builtIn);
    EXPECT_EQ(c.PromptIsDefault[t.prompt], 0);
  }
}

// ---- The Source Specific Character Sets screen ----

struct SourceSetsTest : PromptScreensTest {
  void SetUp() override {
    PromptScreensTest::SetUp();
    Shared.identity.PagerType = 36;
    SetDefaults();
    Shared.config.SourceSpecificCharSetsEnabled = 1;
    places = {{1, 6, 43}};
    for (int s = 0; s < 16; ++s) places.push_back({2 + s, 11 + s % 8, s < 8 ? 23 : 63});
  }
};

TEST_F(SourceSetsTest, AnAuxiliarySetOfUSBecomesSwiss) {
  EXPECT_EQ(Shared.config.AuxiliaryInternationalCharacterSet, 0);
  RunSourceSets({kKeyF9});
  EXPECT_EQ(seen[0][6].substr(4, 37), "Auxiliary International Character Set");
  EXPECT_EQ(seen[0][6].substr(43, 16), "Swiss           ");
  EXPECT_EQ(Shared.config.AuxiliaryInternationalCharacterSet, 1);
  EXPECT_EQ(seen[0][11].substr(1, 19), "Source <1> Char Set");
  EXPECT_EQ(seen[0][11].substr(40, 20), "Source <9>  Char Set");
  EXPECT_EQ(seen[0][11].substr(23, 16), "US English      ");
  EXPECT_EQ(seen[0][4].substr(1, 25), "Main:SrcSpecificCharSets;");
  EXPECT_EQ(fields[0], 1);
}

TEST_F(SourceSetsTest, PickingDanishNorwegianStoresNorwegian) {
  // Swiss, German, French, Italian, Spanish, Portuguese, Swedish, Danish/Norwegian.
  RunSourceSets({kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeySpace, kKeySpace,
                 kKeyDown, kKeySpace, kKeySpace, kKeySpace, kKeyF9});
  EXPECT_EQ(Shared.config.AuxiliaryInternationalCharacterSet, 8);
  EXPECT_EQ(seen[7][6].substr(43, 16), "Danish/Norwegian");
  // The fourth choice of a source names the auxiliary set.
  EXPECT_EQ(seen.back()[11].substr(23, 16), "Danish/Norwegian");
  EXPECT_EQ(Shared.config.SourceCharSet[0], 3);
  EXPECT_STREQ(NationalSetName(8), "Norwegian       ");
}

TEST_F(SourceSetsTest, FrenchWithTheFrenchSet) {
  Shared.config.InternationalPrompt = 3;
  Shared.config.InternationalCharacterSet = 3;
  Shared.config.SourceCharSetMode = 3;
  const int beeps = HeadlessBeeps();
  RunSourceSets(
      {kKeySpace, kKeySpace, kKeySpace, kKeyUp, kKeyDown, kKeyHome, kKeyEnd, kKeyF7, kKeyF9});
  EXPECT_FALSE(RowsContain(seen[0], "Auxiliary"));
  EXPECT_EQ(fields[0], 2);  // the cursor starts on source 1
  EXPECT_EQ(seen[3][11].substr(23, 16), "French          ");
  EXPECT_EQ(Shared.config.SourceCharSet[0], 3);
  EXPECT_EQ(std::vector<int>(fields.begin() + 3, fields.end()),
            (std::vector<int>{2, 17, 2, 2, 17, 17}));
  EXPECT_EQ(HeadlessBeeps(), beeps + 1);  // F7 is an invalid key here
}

}  // namespace

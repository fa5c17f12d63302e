// The built-in prompt texts of every language and the operations that load them.
#include "model/default_prompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model.h"
#include "shell/program_data.h"
#include "tests/pager_types.h"

namespace {

// Checks the built-in prompt texts against each pager type's length and alphabet limits, pins
// sample texts, then runs the load operations and inspects what they leave in Shared.config. The
// prompt numbering depends on Shared.identity.PagerType, which is global state rather than an
// argument, so a test sets the type before it asks for a text or loads. Load tests first fill the
// prompt slots with a marker, which tells a written slot from an untouched one. The shared data is
// reset before and after each test, so nothing carries over.
class DefaultPrompts : public testing::Test {
 protected:
  void SetUp() override { ResetProgramData(); }
  void TearDown() override { ResetProgramData(); }

  // The number n is read in the numbering of the current PagerType, so the same n can give another
  // text once the type changes. The result is an own copy that stays valid after such a change.
  static std::string Text(int16_t language, int16_t n) {
    FixedText<kPromptWidth> text;
    DefaultPromptText(language, n, text);
    return text.c_str();
  }
  // The flag value 7 is neither of the two values a load writes, 0 and 1, so a slot that still
  // holds 7 was not touched.
  static void FillPrompts(const char* text) {
    for (int n = 0; n < kPromptSlots; ++n) {
      Shared.config.PromptText[n].Set(text);
      Shared.config.PromptIsDefault[n] = 7;
    }
  }
};

// Only the first codes entries are searched, so the count that PromptAlphabetFor returns has to
// accompany its pointer.
bool InAlphabet(uint8_t ch, const uint8_t* alphabet, int codes) {
  for (int i = 0; i < codes; ++i) {
    if (alphabet[i] == ch) return true;
  }
  return false;
}

// The languages whose prompts go into the packed table, with the character-set mode of type 36
// that their texts are written for.
struct LatinLanguage {
  int16_t language;
  int16_t mode;  // type 36's SourceCharSetMode
};
// Languages 15, 16, 17 and 19 are absent: the first three have tests of their own below, and a
// load without Latin prompts leaves 19 alone.
const LatinLanguage kLatinLanguages[] = {
    {0, 3},  {1, 3},  {2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3},  {9, 3},
    {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {18, 3}, {20, 1}, {21, 2}, {22, 2},
};

TEST_F(DefaultPrompts, EveryLatinTextFitsItsPromptAndItsAlphabet) {
  for (const LatinLanguage& l : kLatinLanguages) {
    const bool cyrillic = l.language >= 20;
    for (uint16_t type : PagerTypesWhere([](const PagerModel& m) { return !m.koreanPrompts; })) {
      // The Cyrillic languages exist only where the sources have character sets of their own.
      const bool sourceSets = PagerModelFor(type).sourceCharSets;
      if (cyrillic && !sourceSets) continue;
      Shared.identity.PagerType = type;
      int codes = 0;
      const uint8_t* alphabet = PromptAlphabetFor(type, sourceSets ? l.mode : 0, &codes);
      for (int n = 0; n < PromptCount(type); ++n) {
        const std::string text = Text(l.language, static_cast<int16_t>(n));
        SCOPED_TRACE("language " + std::to_string(l.language) + " type " + std::to_string(type) +
                     " prompt " + std::to_string(n) + " \"" + text + "\"");
        EXPECT_FALSE(text.empty());
        EXPECT_LE(static_cast<int>(text.size()), PromptMaxLength(type, n));
        EXPECT_NE(text[0], ' ');
        for (char ch : text) {
          EXPECT_TRUE(InAlphabet(static_cast<uint8_t>(ch), alphabet, codes))
              << "character " << static_cast<int>(static_cast<uint8_t>(ch));
        }
      }
    }
  }
}

TEST_F(DefaultPrompts, TextsDifferBetweenLanguages) {
  Shared.identity.PagerType = 33;
  for (const LatinLanguage& a : kLatinLanguages) {
    // English compared with itself would match 30 times and fail the limit.
    if (a.language == 0) continue;
    int same = 0;
    for (int n = 0; n < 30; ++n) {  // the menu prompts; French sources read "SOURCE n" too
      if (Text(a.language, static_cast<int16_t>(n)) == Text(0, static_cast<int16_t>(n))) ++same;
    }
    // One or two coinciding texts are accepted; a third fails the language.
    EXPECT_LT(same, 3) << "language " << a.language << " copies English";
  }
}

TEST_F(DefaultPrompts, PromptThirteenOfTheOtherTypesIsThePerLanguageText) {
  struct Case {
    int16_t language;
    const char* text;
  };
  const Case cases[] = {
      {0, "SET TIME AND ALARM  "},  {1, "UHRZEIT / WECKER    "},  {2, "UHRZEIT / WECKER    "},
      {3, "REGL.HEURE ET ALARME"},  {5, "INDSTIL TID OG ALARM"},  {6, "STILLE TID OG ALARM "},
      {7, "ACERTAR HORA E DESPE"},  {8, "AJUSTAR HORA/ALARME "},  {9, "AJUST.HORA Y ALARMA "},
      {10, "AJUSTAR ALARMA/HORA "}, {11, "IMPOSTA ORA/ALLARME "}, {13, "TIJD INSTELLEN      "},
      {14, "SET WAKTU & ALARM   "},
  };
  for (uint16_t type : NewerNumberingPagerTypes()) {
    Shared.identity.PagerType = type;
    for (const Case& c : cases) EXPECT_EQ(Text(c.language, 13), c.text) << c.language;
    // Swedish and Finnish write a national letter with "[".
    EXPECT_NE(Text(4, 13).find('['), std::string::npos);
    EXPECT_NE(Text(12, 13).find('['), std::string::npos);
  }
}

TEST_F(DefaultPrompts, TypeThirtyTwoNumbersItsPromptsItsOwnWay) {
  struct Case {
    int16_t type32, other;  // the same prompt on type 32 and on the other types
  };
  // The shift changes along the range: 13 moves to 29, the source prompts 18 to 33 move up by 12,
  // 34 to 41 move down by 16, and 44 and 46 move down by 18.
  const Case cases[] = {{0, 0},   {12, 12}, {13, 29}, {17, 17}, {18, 30}, {33, 45}, {34, 18},
                        {35, 19}, {36, 20}, {39, 23}, {40, 24}, {41, 25}, {44, 26}, {46, 28}};
  for (int16_t language : {0, 1, 3, 16}) {
    for (const Case& c : cases) {
      // The type is switched between the two lookups because it alone selects the numbering.
      Shared.identity.PagerType = 32;
      const std::string on32 = Text(language, c.type32);
      Shared.identity.PagerType = 33;
      EXPECT_EQ(on32, Text(language, c.other)) << language << ": " << c.type32 << "/" << c.other;
    }
  }
  Shared.identity.PagerType = 32;
  EXPECT_EQ(Text(0, 13), "SET TIME");
  EXPECT_EQ(Text(0, 18), "SOURCE 1");
  EXPECT_EQ(Text(0, 42), "ALARM ON");
  EXPECT_EQ(Text(0, 47), "");  // no such prompt
  Shared.identity.PagerType = 33;
  // Source prompts start at 30 here, so 45 is source 45 - 30 + 1 = 16, and 46 is the first number
  // past the end.
  EXPECT_EQ(Text(1, 45), "QUELLE 16");
  EXPECT_EQ(Text(0, 46), "");
}

TEST_F(DefaultPrompts, TextsAreCutToThePromptLength) {
  Shared.identity.PagerType = 33;
  for (int16_t language = 0; language < kPromptLanguages; ++language) {
    for (int16_t n : {6, 7, 15, 21, 24, 25}) {
      EXPECT_LE(static_cast<int>(Text(language, n).size()), PromptMaxLength(33, n));
    }
  }
  // The prompt-13 text of a language keeps its 20 characters on the other types.
  EXPECT_EQ(Text(0, 13).size(), 20u);
}

// The longest ideographic text of each prompt number (types other than 32) that fits the
// prompt's run on types 32, 33 and 34 alike.
int IdeographicLimit(int n) {
  // Numbers from 30 up are the source prompts. The limits count bytes, so 8 allows four two-byte
  // characters.
  if (n >= 30) return 8;
  switch (n) {
    case 0:
    case 4:
    case 5:
    case 9:
    case 20:
    case 28:
      return 8;
    case 18:
      return 12;
    case 19:
      return 14;
    case 24:
    case 25:
      return 6;
    default:
      return 10;
  }
}

TEST_F(DefaultPrompts, ChineseSetsAreCompleteSevenBitCodePairs) {
  Shared.identity.PagerType = 33;
  for (int16_t language : {15, 16}) {
    for (int n = 0; n < kPromptCountOther; ++n) {
      const std::string text = Text(language, static_cast<int16_t>(n));
      SCOPED_TRACE(std::to_string(language) + "/" + std::to_string(n));
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.size() % 2, 0u);
      EXPECT_LE(static_cast<int>(text.size()), IdeographicLimit(n));
      for (char ch : text) {
        // Both bytes of a pair must be printable 7-bit codes, so the high bit of the usual GB 2312
        // encoding is cleared.
        EXPECT_GE(ch, 0x21);
        EXPECT_LE(ch, 0x7E);
      }
      // GB 2312 rows 16..87 hold the characters.
      for (size_t i = 0; i < text.size(); i += 2) {
        // Only the lead byte at even offsets gives the row, as the byte minus 0x20: 0x30 is row 16
        // and 0x77 is row 87.
        EXPECT_GE(text[i], 0x30);
        EXPECT_LE(text[i], 0x77);
      }
    }
  }
  // "Delete Message": the two sets share 删除 (GB 2312 C9BE B3FD) and differ after it.
  EXPECT_EQ(Text(16, 6).substr(0, 4), "I>3}");
  // Clearing the high bits turns C9 BE B3 FD into 49 3E 33 7D, which reads "I>3}" in ASCII.
  EXPECT_EQ(Text(15, 6).substr(0, 4), "I>3}");
  EXPECT_NE(Text(15, 6), Text(16, 6));
}

TEST_F(DefaultPrompts, ThaiSetIsTis620WithBlankRuns) {
  Shared.identity.PagerType = 33;
  // The prompts a Thai pager lets the user set: Delete Message, Delete All Msgs, Turn Pager
  // Off, Duplicate Msg, On, Off, Notebook, Pager Disable, Power Up.
  const int custom[] = {6, 7, 15, 17, 24, 25, 27, 18, 19};
  for (int n = 0; n < kPromptCountOther; ++n) {
    const std::string text = Text(17, static_cast<int16_t>(n));
    SCOPED_TRACE(n);
    EXPECT_LE(static_cast<int>(text.size()), IdeographicLimit(n));
    bool isCustom = false;
    for (int c : custom) isCustom |= c == n;
    for (char ch : text) {
      const uint8_t b = static_cast<uint8_t>(ch);
      if (isCustom) {
        // The Thai codes take one byte each, so no pairing is checked, and 0xA0 is left to the
        // blank prompts.
        EXPECT_GE(b, 0xA1);
        EXPECT_LE(b, 0xFB);
      } else {
        EXPECT_EQ(b, 0xA0);
      }
    }
  }
  EXPECT_EQ(Text(17, 13), std::string(10, '\xA0'));
  EXPECT_EQ(Text(17, 25), "\xBB\xD4\xB4");  // ปิด
}

TEST_F(DefaultPrompts, KoreanPromptsPassThePagersLeadByteRule) {
  LoadKoreanDefaultPrompts();
  for (const FixedText<kKoreanPromptWidth>* p :
       {&Shared.config.KoreanPowerUpPrompt, &Shared.config.KoreanStatusPrompt}) {
    // An assertion that stops the test, because the loop below reads the full width from the raw
    // buffer.
    ASSERT_EQ(p->Length(), kKoreanPromptWidth);
    for (int i = 0; i < kKoreanPromptWidth; ++i) {
      const char ch = p->s[i];
      EXPECT_GE(ch, 0x21) << i;
      EXPECT_LE(ch, 0x7E) << i;
      if (i % 2 == 0) {
        // Even offsets are lead bytes and must stay below 73, so 'H' (72) is the highest allowed.
        // The rule spares trail bytes: C8AF becomes "H/", whose slash is in second place.
        EXPECT_TRUE(ch != '-' && ch != '.' && ch != '/' && ch < 73) << i;
      }
    }
  }
  // 환 = KS X 1001 C8AF.
  EXPECT_EQ(std::string(Shared.config.KoreanPowerUpPrompt.s, 2), "H/");
}

TEST_F(DefaultPrompts, LatinLoadMarksBuiltInPromptsAsDefault) {
  for (uint16_t type : PagerTypesWhere([](const PagerModel& m) { return !m.koreanPrompts; })) {
    ResetProgramData();
    Shared.identity.PagerType = type;
    Shared.config.LatinPrompts = 1;
    FillPrompts("X");
    LoadDefaultPrompts(3);
    for (int n = 0; n < PromptCount(type); ++n) {
      SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(n));
      if (DefaultAvailability(type, 3, n) >= 0) {
        EXPECT_STREQ(Shared.config.PromptText[n].c_str(), "<DEFAULT>");
        EXPECT_EQ(Shared.config.PromptIsDefault[n], 1);
      } else {
        EXPECT_EQ(Shared.config.PromptText[n].c_str(), Text(3, static_cast<int16_t>(n)));
        EXPECT_EQ(Shared.config.PromptIsDefault[n], 0);
      }
    }
  }
  Shared.identity.PagerType = 33;
  EXPECT_STREQ(Shared.config.PromptText[19].c_str(), "BIENVENUE");
  EXPECT_STREQ(Shared.config.PromptText[30].c_str(), "SOURCE 1");
}

TEST_F(DefaultPrompts, IdeographicLoadTakesTheLanguagesSet) {
  Shared.identity.PagerType = 34;
  Shared.config.LatinPrompts = 0;
  for (int16_t language : {15, 16, 17}) {
    // Refilled for each language, so that a text left by the previous one cannot pass for a fresh
    // load.
    FillPrompts("X");
    LoadDefaultPrompts(language);
    for (int n = 0; n < kPromptCountOther; ++n) {
      EXPECT_EQ(Shared.config.PromptText[n].c_str(), Text(language, static_cast<int16_t>(n)));
      EXPECT_EQ(Shared.config.PromptIsDefault[n], 0);
    }
  }
  // Other languages without Latin prompts load nothing.
  for (int16_t language : {0, 19, 20}) {
    FillPrompts("X");
    LoadDefaultPrompts(language);
    for (int n = 0; n < kPromptSlots; ++n) {
      EXPECT_STREQ(Shared.config.PromptText[n].c_str(), "X");
      EXPECT_EQ(Shared.config.PromptIsDefault[n], 7);
    }
  }
}

TEST_F(DefaultPrompts, SourceLoadChangesTheSixteenSourcePromptsOnly) {
  struct Case {
    uint16_t type;
    int first;
  };
  // The range starts at 18 on type 32 and at 30 on the others, and covers first to first + 15.
  for (const Case c : {Case{32, 18}, Case{33, 30}, Case{36, 30}}) {
    Shared.identity.PagerType = c.type;
    Shared.config.LatinPrompts = 1;
    FillPrompts("X");
    LoadDefaultSourcePrompts(1);
    for (int n = 0; n < kPromptSlots; ++n) {
      if (n >= c.first && n < c.first + 16) {
        // On type 32, slot 20 gives 20 - 18 + 1 = 3, hence "QUELLE 3".
        EXPECT_EQ(Shared.config.PromptText[n].c_str(), "QUELLE " + std::to_string(n - c.first + 1));
        EXPECT_EQ(Shared.config.PromptIsDefault[n], 0);
      } else {
        EXPECT_STREQ(Shared.config.PromptText[n].c_str(), "X") << n;
      }
    }
  }
}

}  // namespace

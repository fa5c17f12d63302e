// The character-set rows, the memory-partition sizes and the built-in prompt indexes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/model.h"
#include "model/pager_models.h"
#include "tests/pager_types.h"

namespace {

TEST(CharacterSetTable, RowsHoldFourteenBytesAndATerminator) {
  for (int row = 0; row < kCharacterSetRows; ++row) {
    EXPECT_EQ(CharacterSetTable[row][14], 0) << row;
    EXPECT_EQ(CharacterSetTable[row][13], 0x20) << row;  // the 14th position is the blank
    EXPECT_EQ(CharacterSetTable[row][1], 0x24) << row;   // "$" is the same everywhere
  }
}

TEST(CharacterSetTable, SpotValues) {
  const uint8_t us[14] = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E,
                          0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x20};
  EXPECT_EQ(memcmp(CharacterSetTable[0], us, 14), 0);
  struct Case {
    int row, position;
    uint8_t value;
  };
  const Case cases[] = {{1, 0, 0x81},  {1, 12, 0xA3}, {2, 2, 0x84}, {2, 3, 0x7F},  {3, 0, 0x80},
                        {3, 12, 0xA1}, {4, 8, 0x81},  {5, 0, 0x82}, {5, 8, 0x97},  {6, 6, 0x7F},
                        {7, 2, 0x86},  {7, 11, 0x9E}, {8, 9, 0x98}, {10, 0, 0x80}, {10, 2, 0x85}};
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterSetTable[c.row][c.position], c.value) << c.row << "," << c.position;
  }
}

TEST(CharacterSetTable, NorwegianAndDanishRowsAreTheSameAndNoOtherPairIs) {
  EXPECT_EQ(memcmp(CharacterSetTable[8], CharacterSetTable[9], 15), 0);
  for (int a = 0; a < kCharacterSetRows; ++a) {
    for (int b = a + 1; b < kCharacterSetRows; ++b) {
      if (a == 8 && b == 9) continue;
      EXPECT_NE(memcmp(CharacterSetTable[a], CharacterSetTable[b], 14), 0) << a << "," << b;
    }
  }
}

TEST(MemoryPartition, LookupGivesTheSizesOfEachByte) {
  struct Case {
    uint16_t memoryK;
    int16_t partition;
    const char* personal;
    const char* maildrop;
  };
  const Case cases[] = {
      {32, 3, "   3K", "  29K"},   {32, 5, "   5K", "  27K"},  {32, 10, "  10K", "  22K"},
      {32, 16, "  16K", "  16K"},  {32, 21, "21.5K", "10.5K"}, {32, 26, "  27K", "   5K"},
      {32, 32, "  32K", " None"},  {32, 0, "  10K", "  22K"},  {32, 7, "  10K", "  22K"},
      {32, 255, "  10K", "  22K"}, {8, 1, "  1K", "6.5K"},     {8, 2, "  2K", "5.5K"},
      {8, 3, "  3K", "4.5K"},      {8, 4, "  4K", "3.5K"},     {8, 5, "  5K", "2.5K"},
      {8, 6, "  5K", "2.5K"},      {8, 0, "  5K", "2.5K"},     {8, 8, "7.5K", "None"},
      {8, 10, "  5K", "2.5K"},
  };
  for (const Case& c : cases) {
    const MemoryPartitionRow& row = MemoryPartitionLookup(c.memoryK, c.partition);
    EXPECT_STREQ(row.personal, c.personal) << c.memoryK << "K byte " << c.partition;
    EXPECT_STREQ(row.maildrop, c.maildrop) << c.memoryK << "K byte " << c.partition;
  }
}

TEST(MemoryPartition, TextsAreFiveWideOn32KAndFourOn8K) {
  for (const MemoryPartitionRow& row : MemoryPartitionTable32K) {
    EXPECT_EQ(strlen(row.personal), 5u);
    EXPECT_EQ(strlen(row.maildrop), 5u);
    EXPECT_EQ(&MemoryPartitionLookup(32, row.partitionByte), &row);
  }
  for (const MemoryPartitionRow& row : MemoryPartitionTable8K) {
    EXPECT_EQ(strlen(row.personal), 4u);
    EXPECT_EQ(strlen(row.maildrop), 4u);
    EXPECT_EQ(&MemoryPartitionLookup(8, row.partitionByte), &row);
  }
}

// Every entry is a 7-bit built-in index or negative, and inside one language no two prompts
// share a built-in text.
void CheckAvailabilityRows(uint16_t type, int count) {
  for (int language = 0; language < kPromptLanguages; ++language) {
    std::set<int> seen;
    for (int n = 0; n < count; ++n) {
      const int16_t v = DefaultAvailability(type, language, n);
      EXPECT_LE(v, 127) << language << "/" << n;
      if (v >= 0) {
        EXPECT_TRUE(seen.insert(v).second) << "language " << language << " prompt " << n;
      }
    }
  }
}

TEST(DefaultAvailability, EntriesAreSevenBitIndexesOrNegative) {
  for (uint16_t type : KnownPagerTypes()) {
    CheckAvailabilityRows(
        type, PagerModelFor(type).legacyPromptNumbers ? kPromptCount32 : kPromptCountOther);
  }
}

// Entries worked out from the pagers' prompt ROMs. Types 33..36 number their built-in menu texts
// densely in prompt-number order, leaving out the prompts no ROM has a text for (13 "Set Time &
// Alarm", the greetings 18 and 19, the sources 30..45): prompt n is n for 0..12, n - 1 for
// 14..17 and n - 3 for 20..29. Type 32 keeps each text at its own prompt number (0..8, 11..17,
// 36..46; no print prompts 9 and 10, sources 18..33, greetings 34 and 35) and has no Cyrillic
// ROM. Some language ROMs lack menu texts: "Chirping Alert" (22, type 32's 38) in both LA & C
// languages and in Malay; the print prompts 9 and 10 in Finnish and Malay; type 32's 42 and 43
// in Malay. The ideographic languages and Hebrew have no built-in texts.
TEST(DefaultAvailability, EntriesOfTheRomLayout) {
  struct Case {
    uint16_t type;
    int language, prompt;
    int16_t entry;
  };
  const Case cases[] = {
      // English on the dense table: each run and each hole at its edges.
      {33, 0, 0, 0},
      {33, 0, 12, 12},
      {33, 0, 13, -1},
      {33, 0, 14, 13},
      {33, 0, 17, 16},
      {33, 0, 18, -1},
      {33, 0, 19, -1},
      {33, 0, 20, 17},
      {33, 0, 22, 19},
      {33, 0, 29, 26},
      {33, 0, 30, -1},
      {33, 0, 45, -1},
      // The other types share the table.
      {34, 1, 9, 9},
      {34, 1, 10, 10},
      {35, 3, 21, 18},
      {36, 11, 26, 23},
      {36, 20, 0, 0},  // Cyrillic languages have the full set here
      {36, 21, 27, 24},
      {33, 22, 24, 21},
      // Language gaps: a missing text leaves the numbers of the others unchanged.
      {33, 8, 21, 18},
      {33, 8, 22, -1},
      {33, 8, 23, 20},
      {36, 10, 22, -1},
      {33, 12, 8, 8},
      {33, 12, 9, -1},
      {33, 12, 10, -1},
      {33, 12, 11, 11},
      {33, 12, 22, 19},
      {34, 14, 9, -1},
      {34, 14, 10, -1},
      {34, 14, 11, 11},
      {34, 14, 22, -1},
      {34, 14, 23, 20},
      {33, 13, 22, 19},
      // No built-in texts at all.
      {33, 15, 0, -1},
      {34, 16, 14, -1},
      {36, 17, 20, -1},
      {33, 18, 0, -1},
      {35, 19, 1, -1},
      // Type 32: texts at their own numbers.
      {32, 0, 0, 0},
      {32, 0, 8, 8},
      {32, 0, 9, -1},
      {32, 0, 10, -1},
      {32, 0, 11, 11},
      {32, 0, 13, 13},  // "Set Time", where the other types have no text
      {32, 0, 17, 17},
      {32, 0, 18, -1},
      {32, 0, 20, -1},  // a source prompt here, "Standard Alert" (17) on the other types
      {32, 0, 33, -1},
      {32, 0, 34, -1},
      {32, 0, 35, -1},
      {32, 0, 36, 36},
      {32, 0, 46, 46},
      {32, 4, 38, 38},
      {32, 4, 42, 42},
      {32, 5, 14, 14},
      {32, 8, 37, 37},
      {32, 8, 38, -1},
      {32, 10, 38, -1},
      {32, 11, 46, 46},
      {32, 12, 38, 38},
      {32, 14, 38, -1},
      {32, 14, 39, 39},
      {32, 14, 41, 41},
      {32, 14, 42, -1},
      {32, 14, 43, -1},
      {32, 14, 44, 44},
      {32, 19, 0, -1},
      {32, 20, 0, -1},
      {32, 22, 36, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultAvailability(c.type, c.language, c.prompt), c.entry)
        << "type " << c.type << " language " << c.language << " prompt " << c.prompt;
  }
}

TEST(DefaultAvailability, OutOfRangeLooksUpAsNoBuiltInText) {
  EXPECT_LT(DefaultAvailability(32, 0, 47), 0);
  EXPECT_LT(DefaultAvailability(33, 0, 46), 0);
  EXPECT_LT(DefaultAvailability(33, 0, -1), 0);
  EXPECT_LT(DefaultAvailability(33, 23, 0), 0);
  EXPECT_LT(DefaultAvailability(32, -1, 0), 0);
}

TEST(DefaultAvailability, CustomerTextsAndIdeographicLanguagesHaveNoBuiltIn) {
  for (int language = 0; language < kPromptLanguages; ++language) {
    // Power Up, Pager Disable and the sources: 35, 34, 18..33 on type 32; 19, 18, 30..45.
    EXPECT_LT(DefaultAvailability(32, language, 34), 0);
    EXPECT_LT(DefaultAvailability(32, language, 35), 0);
    EXPECT_LT(DefaultAvailability(33, language, 18), 0);
    EXPECT_LT(DefaultAvailability(33, language, 19), 0);
    for (int s = 0; s < 16; ++s) {
      EXPECT_LT(DefaultAvailability(32, language, 18 + s), 0);
      EXPECT_LT(DefaultAvailability(33, language, 30 + s), 0);
    }
    // "Set Time & Alarm" is newer than every ROM; type 32 has no print prompts.
    EXPECT_LT(DefaultAvailability(33, language, 13), 0);
    EXPECT_LT(DefaultAvailability(32, language, 9), 0);
    EXPECT_LT(DefaultAvailability(32, language, 10), 0);
  }
  for (int language : {15, 16, 17, 18, 19}) {
    for (int n = 0; n < kPromptCount32; ++n) EXPECT_LT(DefaultAvailability(32, language, n), 0);
    for (int n = 0; n < kPromptCountOther; ++n) {
      EXPECT_LT(DefaultAvailability(36, language, n), 0);
    }
  }
}

TEST(DefaultAvailability, EnglishMenuPromptsAreBuiltIn) {
  // Type 32's "Set Time" (13) and the other types' "Set Time" (29).
  EXPECT_GE(DefaultAvailability(32, 0, 13), 0);
  EXPECT_GE(DefaultAvailability(33, 0, 29), 0);
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15, 16, 17}) {
    EXPECT_GE(DefaultAvailability(32, 0, n), 0) << n;
    EXPECT_GE(DefaultAvailability(33, 0, n), 0) << n;
  }
  for (int n = 36; n < kPromptCount32; ++n) EXPECT_GE(DefaultAvailability(32, 0, n), 0) << n;
  for (int n = 20; n < 30; ++n) EXPECT_GE(DefaultAvailability(34, 0, n), 0) << n;
  // Russian has built-in texts on the type-36 ROM only.
  EXPECT_GE(DefaultAvailability(36, 20, 0), 0);
  EXPECT_LT(DefaultAvailability(32, 20, 0), 0);
}

}  // namespace

TEST(PagerModels, OnlyTheRowsTypesAreKnown) {
  for (uint16_t type : {32, 33, 34, 35, 36}) EXPECT_TRUE(KnownPagerType(type)) << type;
  for (uint16_t type :
       {uint16_t{0}, uint16_t{31}, PagerTypeWithoutRow(), uint16_t{204}, uint16_t{255}}) {
    EXPECT_FALSE(KnownPagerType(type)) << type;
  }
  // The rows are in the order of their type bytes, each type once.
  for (size_t i = 1; i < KnownPagerModels().size(); ++i) {
    EXPECT_LT(KnownPagerModels()[i - 1].type, KnownPagerModels()[i].type);
  }
  // A type without a row answers like the Q7 types other than 32, 35 and 36.
  EXPECT_EQ(PagerModelFor(204).programByte, 0x0F);
  EXPECT_TRUE(PagerModelFor(204).morePrompts);
  EXPECT_TRUE(PagerModelFor(204).moreFeatures);
  EXPECT_FALSE(PagerModelFor(204).sourceCharSets);
}

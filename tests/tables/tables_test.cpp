// The character-set rows, the memory-partition sizes and the built-in prompt indexes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/model.h"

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
  CheckAvailabilityRows(32, kPromptCount32);
  for (uint16_t type : {33, 34, 35, 36}) CheckAvailabilityRows(type, kPromptCountOther);
}

TEST(DefaultAvailability, TypeThirtyTwoHasItsOwnTable) {
  for (int language = 0; language < kPromptLanguages; ++language) {
    for (int n = 0; n < kPromptCount32; ++n) {
      EXPECT_EQ(DefaultAvailability(32, language, n), DefaultAvailabilityTable32[language][n]);
    }
    for (int n = 0; n < kPromptCountOther; ++n) {
      EXPECT_EQ(DefaultAvailability(33, language, n), DefaultAvailabilityTable[language][n]);
    }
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

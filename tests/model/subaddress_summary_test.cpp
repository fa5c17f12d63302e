// The summary of a source's subaddress list shown beside it, the filled slots kept within a
// limit, and the check of the encryption keys.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "shell/program_data.h"

namespace {

struct SummaryTest : ::testing::Test {
  void SetUp() override { ResetProgramData(); }
  FixedText<kSubaddressListWidth>& List(int source) {
    return Shared.config.SourceSubaddresses[source];
  }
  // Puts two characters into slot (1..32) of the source's list.
  void Put(int source, int slot, const char* two) {
    List(source).s[3 * slot - 2] = two[0];
    List(source).s[3 * slot - 1] = two[1];
  }
  std::string Summary(int source, int count) {
    FixedText<kSubaddressSummaryWidth> text;
    SubaddressSummary(source, count, text);
    return text.c_str();
  }
  std::string Slot(int source, int slot) { return std::string(List(source).s + 3 * slot - 2, 2); }
};

TEST_F(SummaryTest, EntriesCommasTheCutAndThePadding) {
  const struct {
    int entries;
    const char* two;
    int count;
    const char* summary;
  } cases[] = {
      {1, "AB", 1, "AB                 "},
      {5, "AB", 5, "AB,AB,AB,AB,AB     "},
      {6, "AB", 6, "AB,AB,AB,AB,AB,A*  "},
      {3, "AB", 2, "AB,AB              "},     // filled slots beyond the count are not shown
      {5, "A ", 5, "ASP,ASP,ASP,ASP,*  "},     // 16 characters after a comma: the rest is cut
      {4, " \x7F", 4, "SPDL,SPDL,SPDL,SP* "},  // blank and DEL take two cells each
      {2, "2!", 5, "2!,2!              "},     // a count beyond the filled slots
  };
  for (const auto& k : cases) {
    ClearSubaddressList(List(3));
    for (int slot = 1; slot <= k.entries; ++slot) Put(3, slot, k.two);
    EXPECT_EQ(Summary(3, k.count), k.summary) << k.entries << " " << k.count;
  }
}

TEST_F(SummaryTest, EmptySlotsBetweenEntriesAreSkipped) {
  ClearSubaddressList(List(0));
  Put(0, 2, "CD");
  Put(0, 5, "EF");
  Put(0, 7, "G\x1A");  // one character only: not filled
  EXPECT_EQ(Summary(0, 2), "CD,EF              ");
}

TEST_F(SummaryTest, FilledSlotsKeepTheFirstWithinTheLimit) {
  ClearSubaddressList(List(9));
  Put(9, 1, "AB");
  Put(9, 4, "CD");
  Put(9, 6, "EF");
  Put(9, 8, "G\x1A");
  EXPECT_EQ(FilledSlots(9, 32), 3);
  EXPECT_EQ(FilledSlots(9, 2), 2);
  EXPECT_EQ(Slot(9, 4), "CD");
  EXPECT_EQ(Slot(9, 6), "\x1A\x1A");  // the third filled slot was emptied
  EXPECT_EQ(Slot(9, 8), "G\x1A");     // a half slot is neither counted nor emptied
  EXPECT_EQ(List(9).s[18], 0x15);
  EXPECT_EQ(FilledSlots(9, 0), 0);
  EXPECT_EQ(Slot(9, 1), "\x1A\x1A");
}

TEST(EncryptionKey, AboveOneFIsRefusedShortKeysGetLeadingZeros) {
  const struct {
    const char* typed;
    int code;
    const char* kept;
  } cases[] = {
      {"1F", 0, "1F"},
      {"00", 0, "00"},
      {"0A", 0, "0A"},
      {"20", kMsgInvalidEncryptionKey, "00"},
      {"FF", kMsgInvalidEncryptionKey, "00"},
      {"2", kMsgInvalidEncryptionKey, "00"},
      {"1", 0, "01"},
      {"", 0, "00"},
  };
  for (const auto& k : cases) {
    FixedText<2> key;
    key.Set(k.typed);
    EXPECT_EQ(CheckEncryptionKey(key), k.code) << k.typed;
    EXPECT_STREQ(key.c_str(), k.kept) << k.typed;
  }
}

}  // namespace

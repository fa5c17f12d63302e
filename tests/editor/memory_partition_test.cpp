// The memory partition screen: its lists for 32 K and 8 K pagers and the Mail Drop rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ops/pager_operations.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"

namespace {

using MemoryPartitionTest = EditorScreenTest;

// Each field holds exactly five character cells cut from a recorded screen, padding included, so
// comparing them checks alignment as well as the value: 32 K lists show "   3K", 8 K lists "  1K
// ".
struct Shown {
  std::string personal, maildrop;
};

// The personal and maildrop sizes shown at each key, cycling with Space from the first choice
// until the list comes round again.
std::vector<Shown> Cycle(MemoryPartitionTest& t, int spaces) {
  // The keys are queued before the screen runs because MemoryPartitionScreen returns only once a
  // key ends it. The closing Esc cancels, hence the -17.
  for (int k = 0; k < spaces; ++k) HeadlessPushKey(kKeySpace);
  HeadlessPushKey(kKeyEsc);
  EXPECT_EQ(MemoryPartitionScreen(), -17);
  std::vector<Shown> shown;
  // There is one recorded screen for each key read, so n spaces give n + 1 entries, the first from
  // before any Space. The recording is not cleared here, so a test that calls this twice must
  // clear it in between.
  for (const auto& screen : t.seen) {
    shown.push_back({screen[11].substr(53, 5), screen[13].substr(53, 5)});
  }
  return shown;
}

TEST_F(MemoryPartitionTest, ListsOf32KPagers) {
  Shared.identity.MemorySizeK = 32;
  // A stored 3 selects the first choice. The list has seven choices, so seven spaces end on the
  // first one again.
  Shared.config.MemoryPartition = 3;
  const std::vector<Shown> expected = {
      {"   3K", "  29K"}, {"   5K", "  27K"}, {"  10K", "  22K"}, {"  16K", "  16K"},
      {"21.5K", "10.5K"}, {"  27K", "   5K"}, {"  32K", " None"}, {"   3K", "  29K"},
  };
  const std::vector<Shown> shown = Cycle(*this, 7);
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(shown[k].personal, expected[k].personal) << k;
    EXPECT_EQ(shown[k].maildrop, expected[k].maildrop) << k;
  }
  EXPECT_EQ(Shared.config.MemoryPartition, 3);  // cancelled: as before
}

TEST_F(MemoryPartitionTest, ListsOf8KPagers) {
  Shared.identity.MemorySizeK = 8;
  Shared.identity.LargeMemory = false;
  Shared.config.MemoryPartition = 1;
  const std::vector<Shown> expected = {
      {"  1K ", "6.5K "}, {"  2K ", "5.5K "}, {"  3K ", "4.5K "}, {"  4K ", "3.5K "},
      {"  5K ", "2.5K "}, {"7.5K ", "None "}, {"  1K ", "6.5K "},
  };
  const std::vector<Shown> shown = Cycle(*this, 6);
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(shown[k].personal, expected[k].personal) << k;
    EXPECT_EQ(shown[k].maildrop, expected[k].maildrop) << k;
  }
}

TEST_F(MemoryPartitionTest, MaildropCodeNeedsMaildropMemory) {
  SetCode(0, "0000100", "NAXX", 2);
  for (uint16_t memory : {32, 8}) {
    seen.clear();
    Shared.identity.MemorySizeK = memory;
    // One Space from 26 (27K personal, 5K maildrop) would normally reach 32K with no maildrop
    // memory. The Mail Drop code makes the list skip that choice and wrap to 3K. On 8 K, 5 skips
    // 7.5K and wraps to 1K in the same way.
    Shared.config.MemoryPartition = memory == 32 ? 26 : 5;  // the last choice with maildrop memory
    const std::vector<Shown> shown = Cycle(*this, 1);
    EXPECT_EQ(shown[1].personal, memory == 32 ? "   3K" : "  1K ") << memory;
  }
}

TEST_F(MemoryPartitionTest, F2StoresTheChoice) {
  // The stored number is not always the size on screen: 21 stands for 21.5K, 26 for 27K and, on 8
  // K, 8 for 7.5K. From 3, five spaces pass 5K, 10K, 16K and 21.5K and stop at 27K, so F2 stores
  // 26.
  const struct {
    uint16_t memory;
    int16_t stored;
    int spaces;
    int16_t chosen;
  } cases[] = {
      {32, 3, 0, 3},   {32, 3, 5, 26},  {32, 3, 6, 32},
      {32, 16, 1, 21}, {32, 99, 0, 10},                // a value not in the list counts as 10K
      {8, 1, 5, 8},    {8, 8, 1, 1},    {8, 7, 0, 5},  // 8 K: as 5K
  };
  for (const auto& c : cases) {
    Shared.identity.MemorySizeK = c.memory;
    Shared.config.MemoryPartition = c.stored;
    for (int k = 0; k < c.spaces; ++k) HeadlessPushKey(kKeySpace);
    HeadlessPushKey(kKeyF2);
    EXPECT_EQ(MemoryPartitionScreen(), 0);
    EXPECT_EQ(Shared.config.MemoryPartition, c.chosen) << c.memory << " " << c.stored;
  }
}

TEST_F(MemoryPartitionTest, DrawsAndRestoresTheScreen) {
  PutText(10, 10, "underneath", 0x1E);
  HeadlessPushKeys({'x', kKeyF1, kKeyEnter, kKeyF10});
  EXPECT_EQ(MemoryPartitionScreen(), -17);
  const auto& screen = seen[0];
  EXPECT_EQ(screen[4].substr(1, 22), "Memory Partitions Size");
  EXPECT_EQ(screen[11].substr(20, 27), "Select Personal Memory Size");
  EXPECT_EQ(screen[13].substr(20, 20), "Maildrop Memory Size");
  EXPECT_EQ(screen[1].substr(41, 25), "Use SPACE BAR to select. ");
  EXPECT_EQ(screen[2].substr(41, 20), "F10 or ESC to cancel");
  EXPECT_EQ(screen[23].substr(10, 3), "PGM");
  EXPECT_EQ(screen[24].substr(9, 5), "PAGER");
  EXPECT_EQ(HeadlessBeeps(), 2);  // "Invalid Key" and the missing help file's box
  EXPECT_TRUE(SeenAt(2, "Help File not found!!!"));
  EXPECT_EQ(HeadlessText(10, 10, 10), "underneath");
  EXPECT_EQ(HeadlessAttr(10, 10), 0x1E);
}

TEST_F(MemoryPartitionTest, NoMemoryForTheScreen) {
  Shared.config.MemoryPartition = 16;
  // Only requests of exactly 4000 bytes fail, so the box that reports the error can still be
  // shown. The -14 tells this failure apart from a cancel, which gives -17.
  SetAllocationFailureHook([](long bytes) { return bytes == 4000; });
  HeadlessPushKey(kKeyEnter);  // closes the out-of-memory box
  EXPECT_EQ(MemoryPartitionScreen(), -14);
  EXPECT_TRUE(SeenAt(0, "ERROR : Out of memory"));
  EXPECT_EQ(Shared.config.MemoryPartition, 16);
}

}  // namespace

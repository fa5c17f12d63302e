/*
 * Checks the frequency range lists and channel lists that receiver plans are chosen from, and the
 * two lookups over them. The table from ListCases drives the structural test and the fixed-row
 * test, while the lookup tests probe list edges one unit apart. Texts are turned into whole units
 * of 100 Hz before they are ordered, so no comparison depends on binary rounding.
 */
#include "freq/frequency_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "freq/frequency_text.h"

namespace {

// Uses EXPECT_TRUE because an ASSERT can only stand in a function returning void. A text that
// cannot be read is reported and then counts as 0.
int32_t Units(const char* text) {
  int32_t units = 0;
  EXPECT_TRUE(ReadFrequencyUnits(text, &units)) << text;
  return units;
}

// Stricter than ReadFrequencyUnits, which also takes "152.84": list entries must have three
// digits, a point and four digits. The length is tested first, so the indexes up to 7 stay inside
// the text.
bool IsFrequencyText(const char* text) {
  if (std::strlen(text) != 8 || text[3] != '.') return false;
  for (int i = 0; i < 8; ++i) {
    if (i != 3 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

struct Band {
  const char* low;
  const char* high;
};

struct ListCase {
  const char* name;
  std::span<const FrequencyRange> list;
  size_t size;
  std::vector<Band> bands;  // the bands of the plans that use the list; a range stays in one
  std::vector<FrequencyRange> rows;  // rows the list must hold, first and last among them
};

// Neighbouring bands are kept apart where the plan changes: for crystal IC 0 the multiplier goes
// from 2 to 3 at 150.0000 and from 6 to 8 at 440.0000. The two bands of R8 leave out 423.0001 to
// 434.9999, where crystal IC 1 falls back to multiplier 2. Keep the rows of a case in order, since
// its first and last are compared with the ends of the list.
std::vector<ListCase> ListCases() {
  return {
      {"R1",
       kListR1,
       38,
       {{"132.0000", "149.9999"}, {"150.0000", "174.0000"}},
       {{"132.3886", "132.6886"}, {"156.9850", "157.9350"}, {"173.5200", "173.5600"}}},
      {"R2",
       kListR2,
       12,
       {{"278.0000", "284.0000"}},
       {{"278.1900", "278.2300"}, {"280.9200", "280.9600"}}},
      {"R3",
       kListR3,
       6,
       {{"322.0000", "328.6000"}},
       {{"323.6352", "323.6750"}, {"328.2170", "328.2650"}}},
      {"R4",
       kListR4,
       118,
       {{"406.0000", "439.9999"}, {"440.0000", "512.0000"}},
       {{"406.4100", "406.4700"},
        {"406.7300", "406.7900"},
        {"407.5000", "407.5600"},
        {"418.8700", "419.0300"},
        {"511.2600", "511.3200"}}},
      {"R5",
       kListR5,
       51,
       {{"132.0000", "149.9999"}, {"150.0000", "174.0000"}},
       {{"133.2500", "133.2900"},
        {"136.1867", "136.2733"},
        {"142.2467", "142.3850"},
        {"160.0067", "160.0700"},
        {"172.1125", "172.1525"}}},
      {"R6", kListR6, 1, {{"278.0000", "284.0000"}}, {{"283.8600", "283.9000"}}},
      {"R7",
       kListR7,
       2,
       {{"322.0000", "328.6000"}},
       {{"324.1350", "324.1750"}, {"324.3450", "324.3850"}}},
      {"R8",
       kListR8,
       108,
       {{"406.0000", "423.0000"}, {"435.0000", "512.0000"}},
       {{"409.0994", "409.1171"},
        {"421.6260", "421.6860"},
        {"436.3855", "436.4218"},
        {"443.8578", "443.9022"},
        {"511.6360", "511.6760"}}},
  };
}

TEST(RangeLists, AreWellFormedSortedDisjointAndInsideTheirBands) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.list.size(), c.size);
    // Below any readable frequency, so the first range passes the order check whatever its low
    // end.
    int32_t previousHigh = -1;
    for (const FrequencyRange& range : c.list) {
      SCOPED_TRACE(std::string(range.low) + ".." + range.high);
      ASSERT_TRUE(IsFrequencyText(range.low));
      ASSERT_TRUE(IsFrequencyText(range.high));
      int32_t low = Units(range.low);
      int32_t high = Units(range.high);
      EXPECT_LE(low, high);
      // Strictly greater, because both ends belong to a range: after 406.4100..406.4700 the next
      // range may start at 406.4701 at the earliest.
      EXPECT_GT(low, previousHigh);
      previousHigh = high;
      bool inOneBand = false;
      for (const Band& band : c.bands) {
        // Both ends must lie in the same band. A range 149.9900..150.0100 would have each end in
        // some band of R1 and still fail.
        if (low >= Units(band.low) && high <= Units(band.high)) inOneBand = true;
      }
      EXPECT_TRUE(inOneBand);
    }
  }
}

TEST(RangeLists, HoldTheirFixedRowsAndBounds) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    // front() and back() need a list that is not empty. For R6, with its single range, both refer
    // to the same entry.
    EXPECT_STREQ(c.list.front().low, c.rows.front().low);
    EXPECT_STREQ(c.list.front().high, c.rows.front().high);
    EXPECT_STREQ(c.list.back().low, c.rows.back().low);
    EXPECT_STREQ(c.list.back().high, c.rows.back().high);
    for (const FrequencyRange& row : c.rows) {
      bool found = false;
      for (const FrequencyRange& range : c.list) {
        // Low and high must match within one entry, and as text, so two ranges that each supply
        // one end do not count.
        if (std::strcmp(range.low, row.low) == 0 && std::strcmp(range.high, row.high) == 0) {
          found = true;
        }
      }
      EXPECT_TRUE(found) << row.low << ".." << row.high;
    }
  }
}

TEST(RangeLists, R8HasNothingBetweenItsTwoParts) {
  for (const FrequencyRange& range : kListR8) {
    // A range reaches into the gap when it ends above 422.0220 and also starts below 436.3855. One
    // that ends exactly at 422.0220, or starts exactly at 436.3855, passes; the two lookups after
    // the loop show that both edges are themselves covered.
    EXPECT_FALSE(Units(range.high) > Units("422.0220") && Units(range.low) < Units("436.3855"))
        << range.low << ".." << range.high;
  }
  EXPECT_TRUE(InRangeList(kListR8, Units("422.0220")));
  EXPECT_TRUE(InRangeList(kListR8, Units("436.3855")));
}

// The probes step 100 Hz, the smallest unit, across each end of 132.3886..132.6886. An empty list
// matches nothing.
TEST(InRangeList, IncludesBothEndsOfARange) {
  EXPECT_FALSE(InRangeList(kListR1, Units("132.3885")));
  EXPECT_TRUE(InRangeList(kListR1, Units("132.3886")));
  EXPECT_TRUE(InRangeList(kListR1, Units("132.5000")));
  EXPECT_TRUE(InRangeList(kListR1, Units("132.6886")));
  EXPECT_FALSE(InRangeList(kListR1, Units("132.6887")));
  EXPECT_TRUE(InRangeList(kListR6, Units("283.8800")));
  EXPECT_FALSE(InRangeList(kListR6, Units("283.9001")));
  EXPECT_FALSE(InRangeList({}, Units("283.8800")));
}

TEST(ChannelLists, HoldTheirChannelsInOrder) {
  // The sizes are asserted before anything else, so front() and back() further down have an entry
  // to return.
  ASSERT_EQ(kListS1.size(), 14u);
  ASSERT_EQ(kListS2.size(), 17u);
  for (auto list : {kListS1, kListS2}) {
    int32_t previous = -1;
    for (const char* channel : list) {
      EXPECT_TRUE(IsFrequencyText(channel)) << channel;
      EXPECT_GT(Units(channel), previous) << channel;
      previous = Units(channel);
    }
  }
  EXPECT_STREQ(kListS1.front(), "278.3625");
  EXPECT_STREQ(kListS1.back(), "282.9625");
  EXPECT_STREQ(kListS2.front(), "322.3750");
  EXPECT_STREQ(kListS2.back(), "328.5625");
}

// There is no tolerance: 281.4376 is one unit off the channel 281.4375 and is refused. The last
// check shows that a channel of one list is not found through the other.
TEST(InChannelList, MatchesOnlyTheExactChannel) {
  EXPECT_TRUE(InChannelList(kListS1, Units("281.4375")));
  EXPECT_FALSE(InChannelList(kListS1, Units("281.4376")));
  EXPECT_FALSE(InChannelList(kListS1, Units("281.4000")));
  EXPECT_TRUE(InChannelList(kListS2, Units("326.0000")));
  EXPECT_FALSE(InChannelList(kListS2, Units("281.4375")));
}

}  // namespace

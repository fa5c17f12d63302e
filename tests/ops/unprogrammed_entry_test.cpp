// The serial-number entry asked before an unprogrammed pager is programmed: its legend names F1
// (help) and F10 (exit), and neither may carry on into programming the pager.
#include "tests/ops/ops_test_support.h"

namespace {

const std::string kUnprogrammed = "Pager is unprogrammed.";
const std::string kPartition = "Select Personal Memory Size";

// F10 backs out of the serial-number entry like Esc: nothing is written.
TEST_F(OpsTest, F10AtTheSerialNumberEntryWritesNothing) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  StartPager(target, SimUnprogrammedImage(target));
  Script({{kUnprogrammed, kKeyEnter, {'X', 'Y', kKeyF10}}});

  EXPECT_EQ(ProgramPagerConfig(), kMsgEscape);
  EXPECT_TRUE(ScriptDone());
  EXPECT_FALSE(Saw(kPartition));
  EXPECT_EQ(sim->observed().programmed, 0);
  EXPECT_TRUE(sim->Unprogrammed());
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// F1 asks for the serial number again; what is typed then is what the pager gets.
TEST_F(OpsTest, F1AtTheSerialNumberEntryAsksAgain) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  StartPager(target, SimUnprogrammedImage(target));
  Script(
      {{kUnprogrammed, kKeyEnter, {'O', 'L', 'D', kKeyF1, 'N', 'E', 'W', '7', kKeyEnter, kKeyF2}}});

  ASSERT_EQ(ProgramPagerConfig(), 0);
  EXPECT_TRUE(Saw(kPartition));
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim->image().data()) + 93, 10), "NEW7      ");
}

}  // namespace

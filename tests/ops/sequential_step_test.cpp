// The step of a sequential run: one pager programmed per press, the Individual codes and the
// inventory number advanced only when the pager was written.
#include "model/code_rules.h"
#include "ops/pager_operations.h"
#include "ops_test_support.h"
#include "screens/code_screen.h"
#include "screens/editor_screens.h"

namespace {

class SequentialTest : public OpsTest {
 protected:
  // A run of pagers with Individual code A, Group code B and the inventory number INV0009.
  void StartRun() {
    ReadPagerIn(SimConfig{}, PagerImage(33, [](PagerConfig& c) {
                  c.Code[1].Set("0000200");
                  c.CodeFunctions[1].Set("TNAA");
                  c.CodeType[1] = kCodeGroup;
                }));
    Shared.identity.SequentialMode = true;
    Shared.config.Code[0].Set("0000100");
    Shared.config.SequentialCodeIncrement = 3;
    Shared.config.InventoryControlNumber.Set("INV0009");
  }
};

TEST_F(SequentialTest, SuccessAdvancesIndividualCodesAndTheInventoryNumber) {
  StartRun();
  ASSERT_EQ(ProgramSequentialStep(), 1);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000103");
  EXPECT_STREQ(Shared.config.Code[1].c_str(), "0000200");
  EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0010");
  // The next pager of the run.
  StartPager(SimConfig{}, PagerImage(33, nullptr));
  ASSERT_EQ(ProgramSequentialStep(), 1);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000106");
  EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0011");
}

// Whatever stops the flow before the pager is written leaves the codes and the number alone.
TEST_F(SequentialTest, NothingAdvancesWhenNothingWasProgrammed) {
  const struct {
    const char* name;
    std::function<void(SimConfig&)> target;
    std::function<void()> configure;
    DialogStep dialog;
  } cases[] = {
      {"not responding",
       [](SimConfig& c) { c.silent = true; },
       [] {},
       {"Pager is not responding.", kKeyEnter, {}}},
      {"bad checksum", [](SimConfig& c) { c.nak = true; }, [] {}, {"Bad checksum.", kKeyEnter, {}}},
      {"2400 refused",
       [](SimConfig& c) { c.revision = "R0301 "; },
       [] { Shared.config.CodingFormat = 2; },
       {"does not support 2400Baud", kKeyEnter, {}}},
      {"ROM declined",
       [](SimConfig& c) { c.language = "K "; },
       [] {},
       {"WARNING: CGROM has been changed", kKeyEnter, {}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    StartRun();
    SimConfig target;
    k.target(target);
    StartPager(target, PagerImage(33, nullptr));
    k.configure();
    Script({k.dialog});
    EXPECT_EQ(ProgramSequentialStep(), 1);
    EXPECT_TRUE(ScriptDone());
    EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000100");
    EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0009");
  }
}

TEST_F(SequentialTest, InvalidCodesProgramNothing) {
  StartRun();
  Shared.config.Code[2].Set("0000100");  // a duplicate of code A
  Shared.config.CodeFunctions[2].Set("TNAA");
  StartPager(SimConfig{}, PagerImage(33, nullptr));
  HeadlessPushKey(kKeyEnter);
  CaptureScreenAtKeys();
  EXPECT_EQ(ProgramSequentialStep(), 0);
  EXPECT_TRUE(Saw("ERROR: Duplicate codes exist."));
  EXPECT_TRUE(device->packets.empty());
  EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0009");
}

// Without an Individual code only the inventory number advances.
TEST_F(SequentialTest, GroupCodesOnlyAdvanceTheInventoryNumber) {
  StartRun();
  Shared.config.Code[0].Set("       ");
  ASSERT_EQ(ProgramSequentialStep(), 1);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_STREQ(Shared.config.Code[1].c_str(), "0000200");
  EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0010");
}

}  // namespace

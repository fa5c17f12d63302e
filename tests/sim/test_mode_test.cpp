// Test mode as the simulated pager answers it: replies per command, the annunciator and
// receiver-line sub-commands, and the display pattern exchange.
#include <gtest/gtest.h>

#include "sim/pager_sim.h"
#include "sim_test_support.h"

namespace {

// Puts a simulated pager into test mode and plays it lists of bytes to send with the answers
// expected. Enter must come before Run, as it builds the pager and the PC side and sends the probe
// and the test mode packet. Later Run calls go on with the same pager, so a sub-command loop
// opened in one step is still open in the next. TestPc checks and drops the echoes, so expect
// holds answers only.
struct TestStep {
  Bytes send;
  Bytes expect;
};

class TestMode : public ::testing::Test {
 protected:
  void Enter(SimConfig config = {}) {
    sim_ = std::make_unique<PagerSim>(config, ProgrammedImage(config));
    pc_ = std::make_unique<TestPc>(TestPc{*sim_});
    pc_->Send({0xAA});
    ASSERT_EQ(pc_->Send(kTestModePacket), Text("."));
    ASSERT_TRUE(sim_->observed().testMode);
  }
  void Run(const std::vector<TestStep>& steps) {
    int n = 0;
    for (const TestStep& s : steps) {
      EXPECT_EQ(Show(pc_->Send(s.send)), Show(s.expect)) << "step " << n;
      ++n;
    }
  }
  // Declared before pc_ and so destroyed after it, because pc_ keeps a reference to this pager.
  std::unique_ptr<PagerSim> sim_;
  std::unique_ptr<TestPc> pc_;
};

TEST_F(TestMode, EachCommandGetsItsReply) {
  Enter();
  Run({
      {{1}, {'.', 0x3C}},       // CGROM checksum
      {{2}, {'.', 0xA5}},       // uP checksum
      {{4}, {'.', 'P'}},        // RAM test
      {{6}, {'.', 0x00}},       // key test
      {{16}, {'.', 'P', '1'}},  // CGROM ID
      {{7}, {'.'}},
      {{8}, {'.'}},
      {{9}, {'.'}},
      {{10}, {'.'}},
      {{11}, {'.'}},
      {{12}, {'.'}},
      {{13}, {'.'}},
      {{14}, {'.'}},
      {{17}, {'.'}},
      {{18}, {'.'}},
      {{19}, {'.'}},
      {{21}, {'?'}},  // no such command
  });
  // Command 0 is acknowledged and then ends test mode.
  Run({{{0}, {'.'}}});
  EXPECT_FALSE(sim_->observed().testMode);
}

TEST_F(TestMode, ConfiguredResults) {
  SimConfig c;
  c.cgromChecksum = 0;
  c.upChecksum = 0x12;
  c.ramResult = 'F';
  c.keyByte = 48;
  c.cgromId = "\x12\x34";
  Enter(c);
  Run({{{1}, {'.', 0}},
       {{2}, {'.', 0x12}},
       {{4}, {'.', 'F'}},
       {{6}, {'.', 48}},
       {{16}, {'.', 0x12, 0x34}}});
}

TEST_F(TestMode, LongTestsTakeTheirTime) {
  SimConfig c;
  c.longTestTime = 3 * kSimSecond;
  Enter(c);
  // Even the '.' is held back until the test time is over; one microsecond short there is still
  // nothing.
  EXPECT_TRUE(pc_->Send({1}).empty());
  pc_->Wait(3 * kSimSecond - 1);
  EXPECT_TRUE(pc_->Take().empty());
  pc_->Wait(1);
  EXPECT_EQ(pc_->Take(), (Bytes{'.', 0x3C}));
}

TEST_F(TestMode, AnnunciatorSubCommands) {
  Enter();
  Run({{{3}, {'.'}}, {{0xFF}, {'.'}}, {{0x61}, {'.'}}, {{0x67}, {'.'}}, {{0x10}, {'?'}}});
  // The refused 0x10 leaves the last accepted value in place.
  EXPECT_EQ(sim_->observed().annunciators, 0x67);
  Run({{{0x68}, {'.'}}, {{1}, {'.', 0x3C}}});  // back among the test commands
}

TEST_F(TestMode, ReceiverLineSubCommands) {
  Enter();
  Run({{{15}, {'.'}}, {{0}, {'.'}}, {{15}, {'.'}}, {{9}, {'.'}}});
  EXPECT_EQ(sim_->observed().receiverLines, 9);
  Run({{{16}, {'.'}}, {{16}, {'.', 'P', '1'}}});  // 16 ends the sub-loop, then is CGROM ID
}

TEST_F(TestMode, DisplayPatternWithChecksum) {
  Enter();
  // The sum is 0x01 + 0x02 + 0xAA = 0xAD. The byte sent before a pattern is its length, here 3.
  Bytes pattern{0x01, 0x02, 0xAA};
  Run({{{5}, {'.'}},
       {{3}, {'.'}},
       {Cat({pattern, {SumOf(pattern)}}), {'.'}},
       {{2}, {'.'}},
       {{0x10, 0x20, 0x00}, {0x15}},  // wrong checksum
       {{0}, {'.'}},                  // display test ends
       {{2}, {'.', 0xA5}}});
  // The pattern with the wrong checksum (0x30 was due, 0x00 sent) is not kept.
  ASSERT_EQ(sim_->observed().patterns.size(), 1u);
  EXPECT_EQ(sim_->observed().patterns[0], pattern);
}

TEST_F(TestMode, DisplayPatternOfType32HasNoChecksum) {
  SimConfig c;
  c.type = 32;
  Enter(c);
  // The '.' comes straight after the second pattern byte, with no sum sent.
  Run({{{5}, {'.'}}, {{2}, {'.'}}, {{0x55, 0x66}, {'.'}}, {{0x79}, {'?'}}, {{0}, {'.'}}});
  ASSERT_EQ(sim_->observed().patterns.size(), 1u);
  EXPECT_EQ(sim_->observed().patterns[0], (Bytes{0x55, 0x66}));
}

TEST_F(TestMode, StandbyLeavesTestMode) {
  Enter();
  Run({{{20}, {'.'}}, {{0xAA}, {0x21}}});
  EXPECT_FALSE(sim_->observed().testMode);
}

TEST_F(TestMode, ProbeLeavesTestMode) {
  Enter();
  // The probe is sent from inside the annunciator loop and still gets the type, not a
  // sub-command's answer.
  Run({{{3}, {'.'}}, {{0xAA}, {0x21}}});
  EXPECT_FALSE(sim_->observed().testMode);
  EXPECT_EQ(pc_->Send(kReadPacket).size(), 2u + 15 + 20 + 1 + 1 + 768);
}

}  // namespace

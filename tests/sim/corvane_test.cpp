// The Corvane pager: probe, start command, password, loader check and the memory dump, with no
// echo from the box.
#include <gtest/gtest.h>

#include "sim/corvane_pager.h"
#include "sim/factory_image.h"
#include "sim/pager_sim.h"
#include "sim_test_support.h"

namespace {

const Bytes kStart = {0x43, 0x50, 0x50, 0x90};

Bytes Loader(uint8_t model) {
  auto l = CorvaneExpectedLoader(model);
  return Bytes(l.begin(), l.end());
}

struct Corvane : ::testing::Test {
  SimConfig config;
  std::unique_ptr<PagerSim> sim;
  std::unique_ptr<TestPc> pc;
  void Start() {
    config.model = SimModel::kCorvane;
    sim = std::make_unique<PagerSim>(config);
    pc = std::make_unique<TestPc>(TestPc{*sim});
    pc->expectEcho = false;
  }
  Bytes Reply(uint8_t first) {
    Bytes r(21, '0');
    r[0] = first;
    return r;
  }
};

TEST_F(Corvane, WholeReadWithoutPassword) {
  Start();
  EXPECT_EQ(pc->Send({0xAA}), Bytes{19});
  EXPECT_EQ(Show(pc->Send(kStart)), Show(Cat({Reply('N'), {0xBB}})));
  EXPECT_EQ(pc->Send(Loader(19)), Bytes{0xAA});
  Bytes dump = pc->Send({0x00});
  ASSERT_EQ(dump.size(), 258u + 2);
  EXPECT_EQ(Show(Bytes(dump.begin(), dump.begin() + 258)), Show(CorvaneDefaultData()));
  EXPECT_TRUE(pc->Send({0x06}).empty());
  EXPECT_EQ(sim->observed().corvaneReads, 1);
}

TEST_F(Corvane, PasswordAskedThenSent) {
  config.corvaneReply = 'P';
  config.password = "OLD1";
  Start();
  pc->Send({0xAA});
  EXPECT_EQ(Show(pc->Send(kStart)), Show(Reply('P')));
  EXPECT_EQ(pc->Send({0xAA}), Bytes{19});  // the PC asked the user and starts over
  pc->Send(kStart);
  EXPECT_EQ(pc->Send(Text(SimScrambledPassword("OLD1"))), Bytes{0xBB});
  EXPECT_EQ(pc->Send(Loader(19)), Bytes{0xAA});
}

TEST_F(Corvane, WrongPasswordReportsTriesAsEightLessTheByte) {
  config.corvaneReply = 'P';
  config.password = "OLD1";
  Start();
  pc->Send({0xAA});
  pc->Send(kStart);
  EXPECT_EQ(pc->Send(Text(SimScrambledPassword("NOPE"))), Bytes{1});  // 7 tries left
  EXPECT_EQ(pc->Send({0xAA}), Bytes{19});
  pc->Send(kStart);
  EXPECT_EQ(pc->Send(Text(SimScrambledPassword("NOPE"))), Bytes{2});  // 6 tries left
}

TEST_F(Corvane, UnprogrammedAndDisabledStopAtTheReply) {
  for (uint8_t reply : {'B', 'D'}) {
    config.corvaneReply = reply;
    Start();
    pc->Send({0xAA});
    EXPECT_EQ(Show(pc->Send(kStart)), Show(Reply(reply)));
    EXPECT_EQ(sim->NextEvent(), kSimNever);
  }
}

TEST_F(Corvane, Model18ExpectsThePatchedLoader) {
  config.corvaneType = 18;
  Start();
  EXPECT_EQ(pc->Send({0xAA}), Bytes{18});
  pc->Send(kStart);
  EXPECT_EQ(pc->Send(Loader(19)), Bytes{0xEE});  // the unpatched one is refused
  EXPECT_EQ(sim->observed().corvaneBadLoaders, 1);
  pc->Send({0xAA});
  pc->Send(kStart);
  Bytes patched = Loader(18);
  EXPECT_EQ(patched[103], 0x1E);
  EXPECT_EQ(patched[107], 0x1F);
  EXPECT_EQ(pc->Send(patched), Bytes{0xAA});
}

TEST_F(Corvane, ConfiguredMemoryIsSent) {
  config.corvaneData.assign(258, 0x5A);
  Start();
  pc->Send({0xAA});
  pc->Send(kStart);
  pc->Send(Loader(19));
  Bytes dump = pc->Send({0x00});
  ASSERT_EQ(dump.size(), 260u);
  EXPECT_EQ(dump[0], 0x5A);
  EXPECT_EQ(dump[257], 0x5A);
}

TEST(CorvaneLoader, TableMatchesItsKnownBytes) {
  Bytes l = Loader(19);
  EXPECT_EQ(Show(Bytes(l.begin(), l.begin() + 4)), Show({0x9C, 0x1A, 0x01, 0xBD}));
  EXPECT_EQ(l[103], 0x1F);
  EXPECT_EQ(l[107], 0x1E);
  EXPECT_EQ(Show(Bytes(l.end() - 4, l.end())), Show({0xFD, 0xB6, 0x11, 0x81}));
}

}  // namespace

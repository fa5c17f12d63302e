// Faults on demand: no echo, silence, NAK, refused passwords, a dead line, an unknown type,
// pacing and the probe race.
#include <gtest/gtest.h>

#include "sim/factory_image.h"
#include "sim/pager_sim.h"
#include "sim_test_support.h"

namespace {

PagerSim Programmed(const SimConfig& config) {
  return PagerSim(config, ProgrammedImage(config));
}

TEST(Faults, NoEchoStillAnswers) {
  SimConfig c;
  c.echo = false;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  pc.expectEcho = false;
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});
  EXPECT_EQ(pc.Send(kAccessPacket), Text("N"));
}

TEST(Faults, SilentPagerOnlyEchoes) {
  SimConfig c;
  c.silent = true;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(pc.Send({0xAA}).empty());
    pc.Wait(110000);
  }
  EXPECT_TRUE(pc.Send(kReadPacket).empty());
  EXPECT_EQ(sim.NextEvent(), kSimNever);
}

TEST(Faults, NakRefusesTheImageAndKeepsTheOldOne) {
  SimConfig c;
  c.nak = true;
  PagerSim sim = Programmed(c);
  SimImage before = sim.image();
  TestPc pc{sim};
  Bytes next = ImageBytes(before);
  next[103] = 'Q';
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(next);
  EXPECT_EQ(pc.Send({SumOf(next)}), Bytes{0x15});
  EXPECT_EQ(sim.image(), before);
  EXPECT_EQ(sim.observed().programmed, 0);
}

TEST(Faults, StoreFailureIsNak) {
  SimConfig c;
  PagerSim sim = Programmed(c);
  sim.SetStore([](const SimImage&) { return false; });
  SimImage before = sim.image();
  TestPc pc{sim};
  Bytes next = ImageBytes(before);
  next[103] = 'Q';
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(next);
  EXPECT_EQ(pc.Send({SumOf(next)}), Bytes{0x15});
  EXPECT_EQ(sim.image(), before);
}

TEST(Faults, StoreSeesTheProgrammedImage) {
  SimConfig c;
  PagerSim sim = Programmed(c);
  SimImage stored{};
  sim.SetStore([&](const SimImage& image) {
    stored = image;
    return true;
  });
  TestPc pc{sim};
  Bytes next = ImageBytes(sim.image());
  next[500] = 0x42;
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(next);
  pc.Send({SumOf(next)});
  EXPECT_EQ(stored[500], 0x42);
}

// Reads with the given password until the pager stops asking; returns the verdicts.
Bytes Verdicts(PagerSim& sim, const std::string& password, int attempts) {
  TestPc pc{sim};
  Bytes verdicts;
  for (int i = 0; i < attempts; ++i) {
    pc.Send({0xAA});
    Bytes answer = pc.Send(ProgramPacket(0x0F));
    if (answer != Text("Y")) {
      verdicts.push_back(answer.empty() ? 0 : answer.back());  // the status that stopped it
      continue;
    }
    Bytes v = pc.Send(Text(SimScrambledPassword(password)));
    verdicts.push_back(v.empty() ? 0 : v[0]);
  }
  return verdicts;
}

TEST(Faults, ForcedWrongPasswordTriesFallThenDownloadIsDisabled) {
  SimConfig c;
  c.password = "RIGHT";
  c.wrongPasswordTries = 3;
  PagerSim sim = Programmed(c);
  EXPECT_EQ(Show(Verdicts(sim, "RIGHT", 5)), Show({0x43, 0x42, 0x41, 0x40, 'D'}));
  EXPECT_EQ(sim.observed().triesLeft, 0);
}

TEST(Faults, WrongPasswordCountsDownAndTheRightOneResets) {
  SimConfig c;
  c.password = "RIGHT";
  PagerSim sim = Programmed(c);
  EXPECT_EQ(Show(Verdicts(sim, "WRONG", 2)), Show({0x47, 0x46}));
  EXPECT_EQ(sim.observed().triesLeft, 6);
  EXPECT_EQ(Show(Verdicts(sim, "RIGHT", 1)), Show({0xBB}));
  EXPECT_EQ(sim.observed().triesLeft, 8);
}

TEST(Faults, EightWrongPasswordsLockThePager) {
  SimConfig c;
  c.password = "RIGHT";
  PagerSim sim = Programmed(c);
  Bytes v = Verdicts(sim, "WRONG", 9);
  EXPECT_EQ(v[7], 0x40);
  EXPECT_EQ(v[8], 'D');
  EXPECT_EQ(sim.StatusByte(), 'D');
}

TEST(Faults, StopAfterNBytes) {
  SimConfig c;
  c.stopAfter = 5;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  pc.expectEcho = false;
  Bytes got = pc.Send({0xAA});          // echo + type
  Bytes more = pc.Send(kAccessPacket);  // 3 echoes, then dead
  EXPECT_EQ(Show(Cat({got, more})), Show({0xAA, 0x21, 0x01, 0x01, 0x0D}));
  EXPECT_EQ(sim.bytesSent(), 5);
}

TEST(Faults, UnknownTypeByte) {
  SimConfig c;
  c.unknownType = true;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x25});
  EXPECT_EQ(sim.image()[1], 0x21);  // the image keeps the real type
}

TEST(Faults, StalledPacketIsDroppedAndTheProbeAnswered) {
  PagerSim sim = Programmed({});
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Send({0x46, 0x01, 0x0D});
  pc.Wait(4 * kSimSecond);
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});
}

TEST(Faults, ProbeInsideAPasswordStartsOver) {
  SimConfig c;
  c.password = "X";
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Send(kReadPacket);
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});  // the user was asked; the PC probes again
}

TEST(Faults, StalledImageIsDroppedSoARetriedProbeIsAnswered) {
  PagerSim sim = Programmed({});
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(Bytes(100, 0x11));
  pc.Wait(4 * kSimSecond);
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});
}

// Pacing: a byte the PC sends reaches the box one byte time later; the echo and each answer
// byte take one byte time each on the way back.
TEST(Pacing, ByteTimesAtTheBitRate) {
  struct {
    long rate;
    SimTime byteTime;
  } cases[] = {{1200, 8333}, {4800, 2083}, {9600, 1042}, {19200, 521}};
  for (const auto& k : cases) {
    SimConfig c;
    c.bitRate = k.rate;
    PagerSim sim = Programmed(c);
    EXPECT_EQ(sim.byteTime(), k.byteTime) << k.rate;
    SimTime t0 = 1000;
    sim.Receive(0xAA, t0);
    EXPECT_EQ(sim.NextEvent(), t0 + 2 * k.byteTime);  // the echo
    EXPECT_EQ(sim.Read(t0 + 2 * k.byteTime - 1), -1);
    EXPECT_EQ(sim.Read(t0 + 2 * k.byteTime), 0xAA);
    EXPECT_EQ(sim.Read(t0 + 3 * k.byteTime - 1), -1);
    EXPECT_EQ(sim.Ready(t0 + 3 * k.byteTime), 1);
    EXPECT_EQ(sim.Read(t0 + 3 * k.byteTime), 0x21);
    EXPECT_EQ(sim.NextEvent(), kSimNever);
  }
}

TEST(Pacing, BackToBackBytesQueueOnTheWire) {
  SimConfig c;
  c.bitRate = 9600;
  PagerSim sim = Programmed(c);
  SimTime T = sim.byteTime();
  for (uint8_t b : kAccessPacket) sim.Receive(b, 0);
  // Eight bytes reach the box at T, 2T, ... 8T; their echoes are due at 2T .. 9T and the access
  // reply at 10T.
  EXPECT_EQ(sim.Ready(9 * T), 8);
  EXPECT_EQ(sim.Ready(10 * T - 1), 8);
  EXPECT_EQ(sim.Ready(10 * T), 9);
}

TEST(Pacing, ImageStreamsAtOneByteTimeEach) {
  SimConfig c;
  c.bitRate = 19200;
  PagerSim sim = Programmed(c);
  SimTime T = sim.byteTime();
  SimTime t = 0;
  auto send = [&](const Bytes& bytes) {  // each byte waits for its echo
    for (uint8_t b : bytes) {
      sim.Receive(b, t);
      t += 2 * T;
      ASSERT_EQ(sim.Read(t), b);
    }
  };
  send({0xAA});
  t += T;
  ASSERT_EQ(sim.Read(t), 0x21);
  send(kReadPacket);
  long total = 2 + 15 + 20 + 1 + 1 + 768;
  EXPECT_EQ(sim.Ready(t + total * T - 1), total - 1);
  EXPECT_EQ(sim.Ready(t + total * T), total);
}

TEST(ProbeRace, AnswerOnRepeatProbe) {
  SimConfig c;
  c.answerOnRepeatProbe = true;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  EXPECT_TRUE(pc.Send({0xAA}).empty());  // slept through it
  pc.Wait(110000);
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});  // echo first, then the answer
  // Every new exchange sleeps again.
  pc.Send(kAccessPacket);
  EXPECT_TRUE(pc.Send({0xAA}).empty());
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0x21});
}

TEST(ProbeRace, CrossingProbeIsEchoedAfterTheAnswer) {
  SimConfig c;
  c.answerOnRepeatProbe = true;
  c.echoCrossingProbe = true;
  PagerSim sim = Programmed(c);
  TestPc pc{sim};
  pc.expectEcho = false;
  EXPECT_EQ(pc.Send({0xAA}), Bytes{0xAA});
  pc.Wait(110000);
  EXPECT_EQ(Show(pc.Send({0xAA})), Show({0x21, 0xAA}));  // the answer, then the late echo
  // The pager took the crossing probe as the one it answered: the packet is answered normally.
  EXPECT_EQ(Show(pc.Send(kAccessPacket)), Show(Cat({kAccessPacket, Text("N")})));
}

TEST(Log, ExchangesAreLoggedWithNamesAndHex) {
  PagerSim sim = Programmed({});
  std::vector<std::string> lines;
  sim.SetLog([&](const std::string& line) { lines.push_back(line); });
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Send(kAccessPacket);
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  EXPECT_NE(all.find("PC> probe"), std::string::npos) << all;
  EXPECT_NE(all.find("PG> type"), std::string::npos) << all;
  EXPECT_NE(all.find("AccessQuery"), std::string::npos) << all;
  EXPECT_NE(all.find("01 01 0D 00 00 00 03 00"), std::string::npos) << all;
  EXPECT_NE(all.find("access reply"), std::string::npos) << all;
}

}  // namespace

namespace {

// A slow pager: it answers a while after the first probe; the PC keeps probing meanwhile.
struct SlowPager {
  SimConfig config;
  SlowPager(bool crossing) {
    config.wakeTime = 150000;  // 0.15 s
    config.echoCrossingProbe = crossing;
  }
};

TEST(ProbeRace, SlowPagerAnswersAfterItsWakeTime) {
  SlowPager slow(false);
  PagerSim sim = Programmed(slow.config);
  TestPc pc{sim};
  EXPECT_TRUE(pc.Send({0xAA}).empty());
  pc.Wait(110000);
  EXPECT_TRUE(pc.Send({0xAA}).empty());  // echoed only
  pc.Wait(39999);
  EXPECT_TRUE(pc.Take().empty());
  pc.Wait(1);
  EXPECT_EQ(pc.Take(), Bytes{0x21});
  EXPECT_EQ(pc.Send(kAccessPacket), Text("N"));
}

TEST(ProbeRace, ProbeJustBeforeTheSlowAnswerIsEchoedAfterIt) {
  for (bool crossing : {false, true}) {
    SlowPager slow(crossing);
    PagerSim sim = Programmed(slow.config);
    TestPc pc{sim};
    pc.expectEcho = false;
    pc.Send({0xAA});
    pc.Wait(149500);  // half a millisecond before the answer
    Bytes got = pc.Send({0xAA});
    pc.Wait(500);
    got = Cat({got, pc.Take()});
    EXPECT_EQ(Show(got), crossing ? Show({0x21, 0xAA}) : Show({0xAA, 0x21})) << crossing;
  }
}

TEST(ProbeRace, ProbeWellBeforeTheSlowAnswerIsEchoedAtOnce) {
  SlowPager slow(true);
  PagerSim sim = Programmed(slow.config);
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Wait(110000);
  EXPECT_TRUE(pc.Send({0xAA}).empty());  // its echo came at once (checked by Send)
  pc.Wait(40000);
  EXPECT_EQ(pc.Take(), Bytes{0x21});
}

}  // namespace

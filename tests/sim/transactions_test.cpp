// The simulated pager answers every transaction byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "sim/factory_image.h"
#include "sim/pager_sim.h"
#include "sim_test_support.h"

namespace {

// Runs whole conversations with the simulated pager and compares its answers byte for byte. A
// table of cases gives the configuration, the starting image and the steps, and one parameterized
// test plays each case on a pager of its own. Steps share that pager and run in order, since a
// command packet follows a probe and its data follows the packet. The tests after the table look
// at what a transaction leaves behind: image, status, clock and mode.
struct Step {
  Bytes send;
  Bytes expect;
};

// configure changes a default configuration first, and steps then gets the result, so expected
// answers can be built from the same values the pager uses.
struct TransactionCase {
  const char* name;
  std::function<void(SimConfig*)> configure;
  bool programmed;  // the pager starts with a programmed image
  // Built from the configuration and the starting image.
  std::function<std::vector<Step>(const SimConfig&, const SimImage&)> steps;
};

// Always 15 bytes for these cases: 9 of fixed text and the revision padded or cut to 6. "R0500"
// becomes "R0500 ".
Bytes Identity(const SimConfig& c) {
  return Cat({Text("Q7 PAGER "), Text((c.revision + "      ").substr(0, 6))});
}
// Pads the serial number with spaces to 20 bytes, so "12345" gets 15 of them. The serial must not
// be longer than 20, or the unsigned subtraction wraps.
Bytes SerialBlock(const SimConfig& c) {
  return Cat({Text(c.serial), Bytes(20 - c.serial.size(), ' ')});
}
// The bytes a PC sends for a password. One case below sets "SECRET" and answers with "secret", so
// letter case must not matter.
Bytes Password(const std::string& clear) {
  return Text(SimScrambledPassword(clear));
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
const TransactionCase kCases[] = {
    {"ProbeAnswersType", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage&) {
       // The answer to a probe is the type as one byte: 0x21 is 33, the default here.
       return std::vector<Step>{{{0xAA}, {0x21}}};
     }},
    {"ProbeAnswersType32", [](SimConfig* c) { c->type = 32; }, true,
     [](const SimConfig&, const SimImage&) {
       return std::vector<Step>{{{0xAA}, {0x20}}};
     }},
    {"AccessQueryN", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage&) {
       return std::vector<Step>{{{0xAA}, {0x21}}, {kAccessPacket, Text("N")}};
     }},
    {"AccessQueryU", [](SimConfig* c) { c->access = 'U'; }, true,
     [](const SimConfig&, const SimImage&) {
       return std::vector<Step>{{{0xAA}, {0x21}}, {kAccessPacket, Text("U")}};
     }},
    {"ReadPager", [](SimConfig*) {}, true,
     [](const SimConfig& c, const SimImage& image) {
       // The whole read answer comes in one go: language, identity, serial block, status, then
       // 0xBB and the image.
       return std::vector<Step>{
           {{0xAA}, {0x21}},
           {kReadPacket,
            Cat({Text("E0"), Identity(c), SerialBlock(c), Text("N"), {0xBB}, ImageBytes(image)})}};
     }},
    {"ReadPagerExtendedSendsMemorySize", [](SimConfig* c) { c->memoryK = 8; }, true,
     [](const SimConfig& c, const SimImage& image) {
       // The extended read differs by one byte, the memory size in K, placed between language and
       // identity.
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {kExtendedReadPacket, Cat({Text("E0"),
                                                           {8},
                                                           Identity(c),
                                                           SerialBlock(c),
                                                           Text("N"),
                                                           {0xBB},
                                                           ImageBytes(image)})}};
     }},
    {"ReadPagerLanguageAndRevision",
     [](SimConfig* c) {
       c->language = "T1";
       c->revision = "R0500";
       c->serial = "12345";
     },
     true,
     [](const SimConfig& c, const SimImage& image) {
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {kReadPacket, Cat({Text("T1"),
                                                   Text("Q7 PAGER R0500 "),
                                                   Text("12345"),
                                                   Bytes(15, ' '),
                                                   Text("N"),
                                                   {0xBB},
                                                   ImageBytes(image)})}};
       (void)c;
     }},
    {"ReadUnprogrammedStopsAtStatusU", [](SimConfig*) {}, false,
     [](const SimConfig& c, const SimImage&) {
       // Status U ends the answer without 0xBB or image, and the pager takes a new probe straight
       // away.
       return std::vector<Step>{
           {{0xAA}, {0x21}},
           {kReadPacket, Cat({Text("E0"), Identity(c), SerialBlock(c), Text("U")})},
           {{0xAA}, {0x21}}};
     }},
    {"ReadWithPasswordAsksThenSendsImage", [](SimConfig* c) { c->password = "SECRET"; }, true,
     [](const SimConfig& c, const SimImage& image) {
       // Status Y holds back 0xBB and the image until the password has come.
       return std::vector<Step>{
           {{0xAA}, {0x21}},
           {kReadPacket, Cat({Text("E0"), Identity(c), SerialBlock(c), Text("Y")})},
           {Password("SECRET"), Cat({{0xBB}, ImageBytes(image)})}};
     }},
    {"ReadPasswordAskedBeforeItIsSent", [](SimConfig* c) { c->password = "SECRET"; }, true,
     [](const SimConfig& c, const SimImage& image) {
       // The PC asks the user first and starts again with a probe.
       return std::vector<Step>{
           {{0xAA}, {0x21}},
           {kReadPacket, Cat({Text("E0"), Identity(c), SerialBlock(c), Text("Y")})},
           {{0xAA}, {0x21}},
           {kReadPacket, Cat({Text("E0"), Identity(c), SerialBlock(c), Text("Y")})},
           {Password("secret"), Cat({{0xBB}, ImageBytes(image)})}};
     }},
    {"ProgramPager", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage& image) {
       // One byte is changed so that the new image and its sum differ from what the pager already
       // holds.
       Bytes next = ImageBytes(image);
       next[200] = 0x77;
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {ProgramPacket(0x0F), Cat({Text("N"), {0xBB}})},
                                {next, {}},
                                {{SumOf(next)}, {0x06, '.'}}};
     }},
    {"ProgramUnprogrammedPagerStatusU", [](SimConfig*) {}, false,
     [](const SimConfig&, const SimImage& image) {
       // An unprogrammed pager still accepts programming: U is followed by 0xBB just as N is.
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {ProgramPacket(0x0F), Cat({Text("U"), {0xBB}})},
                                {ImageBytes(image), {}},
                                {{SumOf(ImageBytes(image))}, {0x06, '.'}}};
     }},
    {"ProgramType32UsesModelByte07", [](SimConfig* c) { c->type = 32; }, true,
     [](const SimConfig&, const SimImage& image) {
       return std::vector<Step>{{{0xAA}, {0x20}},
                                {ProgramPacket(0x07), Cat({Text("N"), {0xBB}})},
                                {ImageBytes(image), {}},
                                {{SumOf(ImageBytes(image))}, {0x06, '.'}}};
     }},
    {"ProgramType35UsesModelByte02", [](SimConfig* c) { c->type = 35; }, true,
     [](const SimConfig&, const SimImage&) {
       // Ends after 0xBB, which is enough to show that type 35 accepts model byte 0x02.
       return std::vector<Step>{{{0xAA}, {0x23}}, {ProgramPacket(0x02), Cat({Text("N"), {0xBB}})}};
     }},
    {"ProgramWithTheWrongModelByteIsBadData", [](SimConfig* c) { c->type = 35; }, true,
     [](const SimConfig&, const SimImage&) {
       // Model byte 0x0F suits type 33 but not 35; the pager answers B with no 0xBB, so no image
       // is asked for.
       return std::vector<Step>{{{0xAA}, {0x23}}, {ProgramPacket(0x0F), Text("B")}};
     }},
    {"ProgramWithPassword", [](SimConfig* c) { c->password = "AB12"; }, true,
     [](const SimConfig&, const SimImage& image) {
       // After Y the correct password brings 0xBB alone; no second status is sent.
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {ProgramPacket(0x0F), Text("Y")},
                                {Password("AB12"), {0xBB}},
                                {ImageBytes(image), {}},
                                {{SumOf(ImageBytes(image))}, {0x06, '.'}}};
     }},
    {"ProgramBadChecksumIsNak", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage& image) {
       // The cast makes the sum wrap from 255 to 0, so it is wrong by one for every image. The
       // pager answers 0x15 with no '.' after it.
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {ProgramPacket(0x0F), Cat({Text("N"), {0xBB}})},
                                {ImageBytes(image), {}},
                                {{static_cast<uint8_t>(SumOf(ImageBytes(image)) + 1)}, {0x15}}};
     }},
    {"SetPagerClock", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage&) {
       // Hour, minute, day, month and two-digit year as plain binary. The sum is 13 + 45 + 22 + 12
       // + 26 = 118, sent as 0x76.
       Bytes clock{13, 45, 22, 12, 26};
       return std::vector<Step>{{{0xAA}, {0x21}},
                                {kClockPacket, Cat({Text("N"), {0xBB}})},
                                {clock, {}},
                                {{SumOf(clock)}, {0x06, '.'}}};
     }},
    {"StatusBadDataStops", [](SimConfig* c) { c->status = 'B'; }, true,
     [](const SimConfig&, const SimImage&) {
       // A configured status B stops programming even though the model byte is right, and the next
       // probe is answered as usual.
       return std::vector<Step>{
           {{0xAA}, {0x21}}, {ProgramPacket(0x0F), Text("B")}, {{0xAA}, {0x21}}};
     }},
    {"StatusDisabledStops", [](SimConfig* c) { c->status = 'D'; }, true,
     [](const SimConfig& c, const SimImage&) {
       // The status takes its usual place after the serial block, so the PC still gets language,
       // identity and serial number from a disabled pager.
       return std::vector<Step>{
           {{0xAA}, {0x21}},
           {kReadPacket, Cat({Text("E0"), Identity(c), SerialBlock(c), Text("D")})},
           {{0xAA}, {0x21}}};
     }},
    {"ModeCommandsAreAcknowledged", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage&) {
       // Each mode packet gets 0x06 alone, without a status byte, and each is sent after a probe
       // of its own.
       return std::vector<Step>{{{0xAA}, {0x21}}, {Hex("00 0A 0D 00 00 00 03 00"), {0x06}},
                                {{0xAA}, {0x21}}, {Hex("00 0B 0D 00 00 00 03 00"), {0x06}},
                                {{0xAA}, {0x21}}, {Hex("00 08 0D 00 00 00 03 00"), {0x06}},
                                {{0xAA}, {0x21}}, {Hex("00 0C 0D 00 00 00 03 00"), {0x06}}};
     }},
    {"UnknownPacketIsIgnored", [](SimConfig*) {}, true,
     [](const SimConfig&, const SimImage&) {
       // All eight bytes are echoed but nothing is answered, and the pager is ready for a probe
       // again.
       return std::vector<Step>{
           {{0xAA}, {0x21}}, {Hex("00 7F 0D 00 00 00 03 00"), {}}, {{0xAA}, {0x21}}};
     }},
};

class Transactions : public ::testing::TestWithParam<TransactionCase> {};

TEST_P(Transactions, AnswersByteForByte) {
  const TransactionCase& c = GetParam();
  SimConfig config;
  c.configure(&config);
  // Built after configure has run, because the image depends on the configuration.
  SimImage start = c.programmed ? ProgrammedImage(config) : SimUnprogrammedImage(config);
  PagerSim sim(config, start);
  TestPc pc{sim};
  int n = 0;
  // Time stands still through all steps, so every answer must be due the moment its last byte is
  // received.
  for (const Step& step : c.steps(config, sim.image())) {
    Bytes got = pc.Send(step.send);
    EXPECT_EQ(Show(got), Show(step.expect)) << "step " << n;
    ++n;
  }
  // Send collects only what is due now; this catches an answer still waiting for a later time.
  EXPECT_EQ(sim.NextEvent(), kSimNever) << "nothing left over";
}

INSTANTIATE_TEST_SUITE_P(Sim, Transactions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransactionsEffect, ProgrammingReplacesTheImageAndReadReturnsIt) {
  SimConfig config;
  PagerSim sim(config, ProgrammedImage(config));
  TestPc pc{sim};
  Bytes next = ImageBytes(sim.image());
  // ProgrammedImage puts 'I' at 103, so 'Z' can only come from the programming.
  next[103] = 'Z';
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  // The image alone changes nothing to be checked yet; the answer comes with the sum byte that
  // follows.
  pc.Send(next);
  EXPECT_EQ(Show(pc.Send({SumOf(next)})), Show({0x06, '.'}));
  EXPECT_EQ(sim.image()[103], 'Z');
  EXPECT_EQ(sim.observed().programmed, 1);
  pc.Send({0xAA});
  Bytes read = pc.Send(kReadPacket);
  ASSERT_EQ(read.size(), 2u + 15 + 20 + 1 + 1 + 768);
  // The image is the last 768 of the 807 bytes, after 39 bytes of header, status and 0xBB.
  EXPECT_EQ(Show(Bytes(read.end() - 768, read.end())), Show(next));
}

TEST(TransactionsEffect, ProgrammingAnUnprogrammedPagerEndsStatusU) {
  SimConfig config;
  // Without an image argument the pager starts unprogrammed.
  PagerSim sim(config);
  EXPECT_EQ(sim.StatusByte(), 'U');
  TestPc pc{sim};
  Bytes next = ImageBytes(ProgrammedImage(config));
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(next);
  pc.Send({SumOf(next)});
  EXPECT_EQ(sim.StatusByte(), 'N');
}

TEST(TransactionsEffect, ProgrammedSecurityLevelMakesThePagerDemandItsPassword) {
  SimConfig config;
  PagerSim sim(config, ProgrammedImage(config));
  TestPc pc{sim};
  SimImage next = ProgrammedImage(config);
  // The password goes into the image only, not into config, so the demand for it must come from
  // the programmed data.
  SimPutPassword(&next, "NEWPW");
  pc.Send({0xAA});
  pc.Send(ProgramPacket(0x0F));
  pc.Send(ImageBytes(next));
  pc.Send({SumOf(ImageBytes(next))});
  // The status changes as soon as the image is accepted, with no restart of the pager.
  EXPECT_EQ(sim.StatusByte(), 'Y');
  pc.Send({0xAA});
  EXPECT_EQ(pc.Send(ProgramPacket(0x0F)), Text("Y"));
  EXPECT_EQ(pc.Send(Password("NEWPW")), Bytes{0xBB});
}

TEST(TransactionsEffect, ClockIsKept) {
  SimConfig config;
  PagerSim sim(config, ProgrammedImage(config));
  TestPc pc{sim};
  // Five different values, so that two fields stored in each other's place would show. They add up
  // to 224, sent as 0xE0.
  Bytes clock{23, 59, 31, 12, 99};
  pc.Send({0xAA});
  pc.Send(kClockPacket);
  pc.Send(clock);
  pc.Send({SumOf(clock)});
  const SimClock& c = sim.observed().clock;
  EXPECT_TRUE(c.set);
  EXPECT_EQ(c.hour, 23);
  EXPECT_EQ(c.minute, 59);
  EXPECT_EQ(c.day, 31);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.year, 99);
}

TEST(TransactionsEffect, ModeIsNoted) {
  SimConfig config;
  PagerSim sim(config, ProgrammedImage(config));
  TestPc pc{sim};
  pc.Send({0xAA});
  pc.Send(Hex("00 0C 0D 00 00 00 03 00"));
  EXPECT_EQ(sim.observed().mode, "ChirpMode");
}

// The last two packets differ from a read packet in one byte each, the final 01 and the second 02,
// and so have no name. SimPacketName gets a bare pointer without a length, so each text must give
// all eight bytes.
TEST(PacketNames, EveryCommandPacket) {
  struct {
    const char* hex;
    const char* name;
  } cases[] = {
      {"00 09 0D 00 00 00 03 00", "EnterTestMode"},
      {"00 0A 0D 00 00 00 03 00", "QuickPage"},
      {"46 01 0D 00 00 00 03 00", "ReadPager"},
      {"66 01 0D 00 00 00 03 00", "ReadPager"},
      {"18 07 0D 00 00 00 03 00", "ProgramPager"},
      {"00 0B 0D 00 00 00 03 00", "ReceiverAlwaysOn"},
      {"00 08 0D 00 00 00 03 00", "KeepGoodMessages"},
      {"01 01 0D 00 00 00 03 00", "AccessQuery"},
      {"00 0C 0D 00 00 00 03 00", "ChirpMode"},
      {"00 03 00 80 00 00 00 05", "SetPagerClock"},
      {"46 01 0D 00 00 00 03 01", ""},
      {"46 02 0D 00 00 00 03 00", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SimPacketName(Hex(c.hex).data()), c.name) << c.hex;
}

}  // namespace

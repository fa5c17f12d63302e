// Reading a pager into the configuration and programming the configuration into a pager,
// against the simulated pager: the values that travel, the box and its bar, the unprogrammed
// pager's questions, and the checks that stop a program flow before anything is written.
#include <cstring>

#include "model/code_rules.h"
#include "ops/operation_box.h"
#include "ops/pager_operations.h"
#include "ops_test_support.h"
#include "platform/clock.h"
#include "screens/code_screen.h"
#include "screens/editor_screens.h"
#include "tests/model/model_fixture.h"
#include "ui/screen.h"

namespace {

const std::string kUnprogrammed = "Pager is unprogrammed.";
const std::string kSerialEntry = "Enter Serial #";
const std::string kPartition = "Select Personal Memory Size";

// ---- Read ----

TEST_F(OpsTest, ReadDecodesThePagersConfiguration) {
  SimConfig config;
  config.type = 34;
  config.serial = "Q712345678";
  const SimImage image = PagerImage(34, [](PagerConfig& c) {
    c.Code[1].Set("1234567");
    c.CodeFunctions[1].Set("NNNN");
    c.InventoryControlNumber.Set("INV0042");
    c.SerialNumber.Set("Q712345678");
  });
  StartPager(config, image);

  ASSERT_EQ(RunPagerOperation(kOperationRead), 0);
  EXPECT_EQ(Shared.identity.PagerType, 34);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000008");
  EXPECT_STREQ(Shared.config.Code[1].c_str(), "1234567");
  EXPECT_STREQ(Shared.config.CodeFunctions[1].c_str(), "NNNN");
  EXPECT_STREQ(Shared.config.Frequency.c_str(), "136.0008");
  EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), "INV0042   ");
  EXPECT_STREQ(Shared.config.SerialNumber.c_str(), "Q712345678");
  EXPECT_EQ(Link.ExtendedRead, 0);
  EXPECT_EQ(Link.progress, nullptr);
  EXPECT_EQ(sim->observed().programmed, 0);
}

// The box stands for the whole read, its bar follows the image, and the screen under it comes
// back afterwards.
TEST_F(OpsTest, ReadShowsTheBoxWithATransferBar) {
  const SimImage image = PagerImage(33, nullptr);
  StartPager(SimConfig{}, image);
  PutText(11, 20, "under the box", 0x07);
  const std::string before = HeadlessRow(11);
  std::vector<std::string> bars;
  std::string title, wait;
  uint8_t attr = 0;
  device->onRead = [&](int byte, const std::string& packet, int reply) {
    // Reply bytes of the read: language 2, identity 15, serial 20, status 1, verdict 1, image.
    const int imageByte = reply - 39;
    if (packet == "ReadPager" && (imageByte == 1 || imageByte == 384 || imageByte == 768)) {
      bars.push_back(HeadlessText(11, 25, 29));
      title = HeadlessText(10, 34, 13);
      wait = HeadlessText(12, 34, 14);
      attr = HeadlessAttr(9, 24);
    }
    return byte;
  };

  ASSERT_EQ(ReadPagerConfig(), 0);
  EXPECT_EQ(title, "Reading pager");
  EXPECT_EQ(wait, "Please wait...");
  EXPECT_EQ(attr, AttrMessageBox());  // the pop-up colours
  ASSERT_EQ(bars.size(), 3u);
  const std::string full(27, kProgressDone), empty(27, kProgressToDo);
  EXPECT_EQ(bars[0], " " + empty + " ");  // before the first byte is counted
  EXPECT_EQ(bars[1].substr(1, 13), std::string(13, kProgressDone));
  EXPECT_EQ(bars[1].substr(14, 14), std::string(14, kProgressToDo));
  EXPECT_EQ(bars[2].substr(1, 26), full.substr(0, 26));
  EXPECT_EQ(HeadlessRow(11), before);
}

TEST_F(OpsTest, FailedReadForgetsThePagerType) {
  SimConfig config;
  config.silent = true;
  StartPager(config, PatternImage(33));
  Shared.identity.PagerType = 33;
  Script({{"Pager is not responding.", kKeyEnter, {}}});
  EXPECT_EQ(ReadPagerConfig(), -16);
  EXPECT_EQ(Shared.identity.PagerType, kNoPagerType);
  EXPECT_EQ(Link.ExtendedRead, 0);
}

// A pager that answers the access query with 'U' is read extended; the flag does not outlive
// the read.
TEST_F(OpsTest, ReadLeavesExtendedReadOff) {
  SimConfig config;
  config.access = 'U';
  StartPager(config, PagerImage(33, nullptr));
  ASSERT_EQ(ReadPagerConfig(), 0);
  EXPECT_EQ(Shared.identity.MemorySizeK, 32);
  EXPECT_EQ(Link.ExtendedRead, 0);
}

TEST_F(OpsTest, UnprogrammedPagerOnReadLoadsItsFactoryConfiguration) {
  SimConfig config;
  config.type = 35;
  StartPager(config, SimUnprogrammedImage(config));
  Shared.config.Code[0].Set("1234567");  // left from an earlier read
  Script({{kUnprogrammed, kKeyEnter, {}}});
  ASSERT_EQ(RunPagerOperation(kOperationRead), kMsgUnprogrammed);
  EXPECT_TRUE(Shared.identity.FactoryImage);
  EXPECT_EQ(Shared.identity.PagerType, 35);
  EXPECT_EQ(memcmp(Shared.image.bytes, FactoryImageFor(35).bytes, kImageBytes), 0);
  EXPECT_FALSE(AnyCodeEntered());
  EXPECT_EQ(Link.ExtendedRead, 0);
}

// ---- Program ----

TEST_F(OpsTest, ProgramWritesTheCodesTheFrequencyAndTheClock) {
  SimConfig config;
  ReadPagerIn(config, PagerImage(33, nullptr));
  Shared.config.Code[0].Set("1234567");
  Shared.config.Frequency.Set("152.5800");
  HeadlessSetDate(2026, 12, 22);
  const DosDateTime start = DosGetDateTime();

  ASSERT_EQ(RunPagerOperation(kOperationProgram), 0);
  const SimImage& written = sim->image();
  EXPECT_EQ(sim->observed().programmed, 1);
  const uint8_t code[3] = {0xD2, 0x5A, 0x70};
  EXPECT_EQ(memcmp(written.data() + 24, code, 3), 0);
  const uint8_t frequency[3] = {0x17, 0x48, 0x28};
  EXPECT_EQ(memcmp(written.data() + 73, frequency, 3), 0);
  EXPECT_EQ(memcmp(written.data(), Shared.image.bytes, kImageBytes), 0);
  const SimClock& clock = sim->observed().clock;
  ASSERT_TRUE(clock.set);
  EXPECT_EQ(clock.hour, start.hour);
  EXPECT_EQ(clock.day, 22);
  EXPECT_EQ(clock.month, 12);
  EXPECT_EQ(clock.year, 26);
  EXPECT_EQ(device->packets.back(), "SetPagerClock");
  EXPECT_EQ(Link.ExtendedRead, 0);
  EXPECT_EQ(Link.progress, nullptr);
}

// The program flow reads the target extended (with its memory size) and writes over the
// target's own image: bytes the configuration does not cover keep the target's values.
TEST_F(OpsTest, ProgramReadsTheTargetFirstAndKeepsItsOwnBytes) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimImage target = PagerImage(33, nullptr);
  target[70] = 0x5C;  // a byte no field of the configuration covers
  StartPager(SimConfig{}, target);
  Shared.identity.PagerType = 33;
  ASSERT_EQ(ProgramPagerConfig(), 0);
  EXPECT_EQ(sim->image()[70], 0x5C);
  bool extended = false;
  const std::vector<uint8_t>& w = device->written;
  for (size_t i = 0; i + 3 <= w.size(); ++i) {
    if (w[i] == 'f' && w[i + 1] == 0x01 && w[i + 2] == 0x0D) extended = true;
  }
  EXPECT_TRUE(extended);
}

TEST_F(OpsTest, ProgramWithoutCodesIsRefused) {
  const struct {
    const char* name;
    const char* code;
    const char* functions;
    int status;
    const char* message;
  } cases[] = {
      {"no code", "       ", "TNAA", -29, "ERROR: No code existed."},
      {"inactive", "0000008", "XXXX", -50, "ERROR: No active code selected."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    screens.clear();
    StartPager(SimConfig{}, PagerImage(33, nullptr));
    for (int s = 0; s < 4; ++s) Shared.config.Code[s].Set("       ");
    Shared.config.Code[0].Set(k.code);
    Shared.config.CodeFunctions[0].Set(k.functions);
    HeadlessPushKey(kKeyEnter);
    CaptureScreenAtKeys();
    EXPECT_EQ(RunPagerOperation(kOperationProgram), k.status);
    EXPECT_TRUE(Saw(k.message));
    EXPECT_TRUE(device->packets.empty());
  }
}

// On type 32 the clock is not set.
TEST_F(OpsTest, Type32IsProgrammedWithoutTheClock) {
  SimConfig config;
  config.type = 32;
  ReadPagerIn(config, PagerImage(32, nullptr));
  ASSERT_EQ(ProgramPagerConfig(), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_FALSE(sim->observed().clock.set);
  EXPECT_EQ(device->packets.back(), "ProgramPager");
}

// ---- The unprogrammed pager: serial number, then the memory partition (not on type 32) ----

TEST_F(OpsTest, UnprogrammedPagerAsksSerialAndPartition) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  target.memoryK = 32;
  StartPager(target, SimUnprogrammedImage(target));
  std::vector<int> serialKeys;
  for (char ch : std::string("sn00000777")) serialKeys.push_back(ch);
  serialKeys.push_back(kKeyEnter);
  serialKeys.push_back(kKeySpace);  // 10K -> 16K
  serialKeys.push_back(kKeyF2);
  Script({{kUnprogrammed, kKeyEnter, serialKeys}});

  ASSERT_EQ(ProgramPagerConfig(), 0);
  EXPECT_TRUE(Saw(kSerialEntry));
  EXPECT_TRUE(Saw(kPartition));
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_FALSE(sim->Unprogrammed());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim->image().data()) + 93, 10), "SN00000777");
  EXPECT_EQ(sim->image()[201], 16);
  EXPECT_EQ(memcmp(sim->image().data() + 24, "\x00\x00\x04", 3), 0);  // code 0000008
  EXPECT_TRUE(sim->observed().clock.set);
}

TEST_F(OpsTest, UnprogrammedType32AsksOnlyTheSerialNumber) {
  SimConfig config;
  config.type = 32;
  ReadPagerIn(config, PagerImage(32, nullptr));
  StartPager(config, SimUnprogrammedImage(config));
  Script({{kUnprogrammed, kKeyEnter, {'A', 'B', '1', kKeyEnter}}});
  ASSERT_EQ(ProgramPagerConfig(), 0);
  EXPECT_FALSE(Saw(kPartition));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim->image().data()) + 93, 10), "AB1       ");
  EXPECT_FALSE(sim->observed().clock.set);
}

// Esc in either question stops the flow quietly: nothing written, the values as they were.
TEST_F(OpsTest, EscInTheUnprogrammedQuestionsWritesNothing) {
  const struct {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"serial", {'X', kKeyEsc}},
      {"partition", {'X', kKeyEnter, kKeySpace, kKeyEsc}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    screens.clear();
    ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
    Shared.config.MemoryPartition = 21;
    SimConfig target;
    StartPager(target, SimUnprogrammedImage(target));
    Script({{kUnprogrammed, kKeyEnter, k.keys}});
    EXPECT_EQ(ProgramPagerConfig(), kMsgEscape);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(sim->observed().programmed, 0);
    EXPECT_EQ(device->packets.back(), "ReadPager");
    EXPECT_EQ(Shared.config.MemoryPartition, 21);
    // No message after the Esc: a box would have found no key to take.
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(Link.ExtendedRead, 0);
  }
}

// ---- Checks against the target pager ----

// A target with another character ROM: declining leaves the pager alone and says so with a
// nonzero status; F2 switches to English prompts and programs.
TEST_F(OpsTest, CharacterRomWarning) {
  for (int key : {kKeyEnter, kKeyF2}) {
    SCOPED_TRACE(key);
    SetUp();
    ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));  // Latin ROM
    Shared.config.InternationalPrompt = 5;
    Shared.config.FunctionMenuDisplay = 0;
    SimConfig target;
    target.language = "P ";  // Simplified Chinese ROM
    StartPager(target, PagerImage(33, nullptr));
    Script({{"WARNING: CGROM has been changed", key, {}}});
    const int status = ProgramPagerConfig();
    EXPECT_TRUE(ScriptDone());
    if (key == kKeyF2) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(sim->observed().programmed, 1);
      EXPECT_EQ(Shared.config.InternationalPrompt, 0);
      EXPECT_EQ(Shared.config.LatinPrompts, 1);
      EXPECT_EQ(Shared.config.FunctionMenuDisplay, 2);
    } else {
      EXPECT_EQ(status, kStatusNotProgrammed);
      EXPECT_EQ(sim->observed().programmed, 0);
      EXPECT_EQ(Shared.config.InternationalPrompt, 5);
    }
  }
}

// The prompt languages that need a ROM the Latin pager lacks raise the warning too.
TEST_F(OpsTest, IdeographicPromptOnALatinPagerRaisesTheRomWarning) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  Shared.config.InternationalPrompt = 16;
  Script({{"WARNING: CGROM has been changed", kKeyF10, {}}});
  EXPECT_EQ(ProgramPagerConfig(), kStatusNotProgrammed);
  EXPECT_EQ(sim->observed().programmed, 0);
}

// A retried read reports the language twice; the check still compares with the configuration's.
TEST_F(OpsTest, RomCheckSurvivesARetriedRead) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  target.language = "P ";
  StartPager(target, PagerImage(33, nullptr));
  // The pager falls silent after the language reply of the first read command; F2 retries.
  int readCommands = 0;
  device->onPacket = [&](const std::string& packet) {
    if (packet == "ReadPager") ++readCommands;
  };
  device->onRead = [&](int byte, const std::string& packet, int reply) {
    if (packet == "ReadPager" && readCommands == 1 && reply == 2) device->muted = true;
    return byte;
  };
  Script({{"Pager is not responding.", kKeyF2, {}, [this] { device->muted = false; }},
          {"WARNING: CGROM has been changed", kKeyEnter, {}}});
  EXPECT_EQ(ProgramPagerConfig(), kStatusNotProgrammed);
  EXPECT_EQ(readCommands, 2);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(sim->observed().programmed, 0);
}

TEST_F(OpsTest, InvalidCannedRange) {
  for (int key : {kKeyEnter, kKeyF2}) {
    SCOPED_TRACE(key);
    SetUp();
    SimConfig config;
    config.language = "P ";
    ReadPagerIn(config, PagerImage(33, nullptr));
    Shared.config.RegularCannedMessages = 1;
    Shared.config.IdeoNumericCannedMsgs = 1;
    Shared.config.CannedMsgsStartAddress.Set("7900");
    Shared.config.CannedMsgsEndAddress.Set("7822");  // below the start
    StartPager(config, PagerImage(33, nullptr));
    Script({{"WARNING: Invalid Canned Messages Address Range", key, {}}});
    const int status = ProgramPagerConfig();
    EXPECT_TRUE(ScriptDone());
    if (key == kKeyF2) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(sim->observed().programmed, 1);
      EXPECT_STREQ(Shared.config.CannedMsgsStartAddress.c_str(), "7821");
      EXPECT_STREQ(Shared.config.CannedMsgsEndAddress.c_str(), "7D47");
      EXPECT_EQ(Shared.config.IdeoNumericCannedMsgs, 2);
    } else {
      EXPECT_EQ(status, kStatusNotProgrammed);
      EXPECT_EQ(sim->observed().programmed, 0);
    }
  }
}

TEST_F(OpsTest, CannedRangeRules) {
  const struct {
    const char* language;
    const char* start;
    const char* end;
    bool warned;
  } cases[] = {
      {"TW", "3321", "3F7E", false},  // the Traditional Chinese range, both ends
      {"TW", "3320", "3400", true},  {"TW", "7821", "7D47", true},  // the other ROM's range
      {"P ", "7821", "7D47", false}, {"P ", "7D48", "7D48", true},
      {"P ", "78G1", "7900", true},   // not hexadecimal
      {"T1", "0000", "0000", false},  // Thai: not checked
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.language) + " " + k.start + ".." + k.end);
    SetUp();
    screens.clear();
    SimConfig config;
    config.language = k.language;
    ReadPagerIn(config, PagerImage(33, nullptr));
    Shared.config.RegularCannedMessages = 1;
    Shared.config.CannedMsgsStartAddress.Set(k.start);
    Shared.config.CannedMsgsEndAddress.Set(k.end);
    StartPager(config, PagerImage(33, nullptr));
    if (k.warned) Script({{"WARNING: Invalid Canned Messages Address Range", kKeyEnter, {}}});
    EXPECT_EQ(ProgramPagerConfig(), k.warned ? kStatusNotProgrammed : 0);
    EXPECT_EQ(sim->observed().programmed, k.warned ? 0 : 1);
  }
}

// Refusals: the target's firmware cannot take the configuration. Nothing is written and the
// flow says so with a nonzero status.
TEST_F(OpsTest, FirmwareRefusals) {
  const struct {
    const char* revision;
    int16_t codingFormat;
    int16_t receiverIc;
    const char* message;  // nullptr: programmed
  } cases[] = {
      {"R0301 ", 2, 0, "WARNING: This Pager does not support 2400Baud rate."},
      {"R0400 ", 2, 0, "WARNING: This Pager does not support 2400Baud rate."},
      {"R0500 ", 2, 0, nullptr},
      {"R0100 ", 0, 3, "WARNING: This Pager does not support ZIF receivers"},
      {"R0200 ", 1, 3, "WARNING: This Pager does not support ZIF receivers"},
      {"R0301 ", 1, 3, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.revision) + std::to_string(k.codingFormat) +
                 std::to_string(k.receiverIc));
    SetUp();
    screens.clear();
    SimConfig config;
    config.revision = k.revision;
    ReadPagerIn(config, PagerImage(33, nullptr));
    Shared.config.CodingFormat = k.codingFormat;
    Shared.config.ReceiverIcType = k.receiverIc;
    if (k.message != nullptr) Script({{k.message, kKeyF2, {}}});
    const int status = ProgramPagerConfig();
    if (k.message != nullptr) {
      EXPECT_TRUE(ScriptDone());
      EXPECT_EQ(status, kStatusNotProgrammed);
      EXPECT_EQ(sim->observed().programmed, 0);
      EXPECT_EQ(device->packets.back(), "ReadPager");
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(sim->observed().programmed, 1);
    }
  }
}

// A wrong download password on the target stops the flow with the link's status.
TEST_F(OpsTest, WrongPasswordStopsTheProgram) {
  SimConfig config;
  ReadPagerIn(config, PagerImage(33, nullptr));
  config.wrongPasswordTries = 4;
  StartPager(config, PagerImage(33, nullptr));
  Script({{"You have  4 times left", kKeyEnter, {}}});
  EXPECT_EQ(ProgramPagerConfig(), -1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(sim->observed().programmed, 0);
}

// Esc at the target's download password ends a read or a program before anything is sent: the
// pager keeps its tries and nothing in memory changes.
TEST_F(OpsTest, EscapeAtTheDownloadPasswordChangesNothing) {
  for (const bool program : {false, true}) {
    SCOPED_TRACE(program ? "program" : "read");
    SetUp();
    if (program) ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
    SimConfig config;
    config.access = 'Y';
    config.password = "SECRET";
    StartPager(config, PagerImage(33, nullptr));
    memcpy(Link.TransactionPassword, "EARLIERPW0", 10);
    const std::string configBefore = DescribeConfig(Shared.config);
    const CodeplugImage imageBefore = Shared.image;
    Script({{"Enter Current Password", 'S', {'E', kKeyEsc, kKeyEnter}}});
    EXPECT_EQ(program ? ProgramPagerConfig() : ReadPagerConfig(), kMsgEscape);
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(Saw("Escape key is pressed. Abort"));
    EXPECT_EQ(device->packets, std::vector<std::string>{"AccessQuery"}) << "nothing after it";
    EXPECT_EQ(sim->observed().triesLeft, 8);
    EXPECT_EQ(sim->observed().programmed, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Link.TransactionPassword), 10),
              "EARLIERPW0");
    EXPECT_EQ(DescribeConfig(Shared.config), configBefore);
    EXPECT_EQ(memcmp(Shared.image.bytes, imageBefore.bytes, kImageBytes), 0);
  }
}

// With download security on, the clock transaction asks the pager's access again after an
// edited password (or when no password was typed in this flow).
TEST_F(OpsTest, ClockAfterAnEditedPasswordQueriesTheAccessAgain) {
  const struct {
    int16_t edited;
    std::vector<std::string> packets;
  } cases[] = {
      {0, {"AccessQuery", "ReadPager", "ProgramPager", "SetPagerClock"}},
      {1, {"AccessQuery", "ReadPager", "ProgramPager", "AccessQuery", "SetPagerClock"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.edited);
    SetUp();
    SimConfig config;
    config.access = 'Y';
    config.password = "SECRET";
    device.reset();
    StartPager(config, PagerImage(33, nullptr));
    device->onRead = [](int byte, const std::string& packet, int reply) {
      if (packet == "AccessQuery" && reply == 1) {
        HeadlessPushText("SECRET");
        HeadlessPushKey(kKeyEnter);
      }
      return byte;
    };
    ASSERT_EQ(ReadPagerConfig(), 0);
    ASSERT_EQ(Shared.config.DownloadSecurityLevel, 1);
    device->packets.clear();
    DownloadPasswordEdited = k.edited;
    ASSERT_EQ(ProgramPagerConfig(), 0);
    EXPECT_EQ(device->packets, k.packets);
    EXPECT_TRUE(sim->observed().clock.set);
    EXPECT_EQ(DownloadPasswordEdited, 0);
  }
}

// While the Code screen programs, the new serial number and partition are drawn on it.
TEST_F(OpsTest, CodeScreenSeesTheUnprogrammedPagersValues) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  StartPager(target, SimUnprogrammedImage(target));
  Script({{kUnprogrammed, kKeyEnter, {'N', 'E', 'W', kKeyEnter, kKeySpace, kKeyF2}}});
  std::string serial;
  device->onPacket = [&serial](const std::string& packet) {
    if (packet == "ProgramPager") serial = HeadlessText(6, 32, 10);
  };
  ProgramIdentityChanged = RedrawCodeScreenIdentity;
  const int status = ProgramPagerConfig();
  ProgramIdentityChanged = nullptr;
  ASSERT_EQ(status, 0);
  EXPECT_EQ(serial, "NEW       ");
  EXPECT_EQ(HeadlessText(6, 71, 5), "  16K");
}

}  // namespace

// The pager transactions against the simulated pager: the exchanges that succeed, each failure
// with its message, the password asked once per operation, the F2 retry from the probe, and the
// probe that crosses the pager's answer.
#include <cstring>

#include "link_test_support.h"
#include "ops/download_password.h"
#include "platform/clock.h"
#include "tests/pager_types.h"
#include "tests/ui/password_vectors.h"
#include "ui/memory.h"
#include "ui/messages.h"

namespace {

std::string TransactionPassword() {
  return std::string(reinterpret_cast<const char*>(Link.TransactionPassword), 10);
}

bool ImageMatches(const SimImage& image) {
  return memcmp(Shared.image.bytes, image.data(), kImageBytes) == 0;
}

// The start of a read or program operation.
void StartOperation() {
  Link.AccessReply = 0;
  Link.PasswordEntered = 0;
}

// Reply bytes of the read command (not extended): language 2, identity 15, serial 20, then the
// status byte, the verdict and the image.
constexpr int kReadStatusReply = 2 + 15 + 20 + 1;
// Reply bytes of the program command when the pager asks for the password: the status byte, the
// echoes of the 10 password bytes, the verdict.
constexpr int kProgramVerdictAfterPassword = 1 + 10 + 1;

TEST_F(LinkTest, ReadPagerLearnsTheIdentityAndTheImage) {
  SimConfig config;
  config.type = 34;
  config.language = "TW";
  config.revision = "R0301 ";
  config.serial = "Q712345678";
  StartPager(config, PatternImage(34));
  StartOperation();

  ASSERT_EQ(PagerTransaction(ReadPager), 0);

  const PagerIdentity& id = Shared.identity;
  EXPECT_EQ(id.PagerType, 34);
  EXPECT_EQ(id.ConfigPagerType, 34);
  EXPECT_EQ(id.PagerLanguage, 1);
  EXPECT_STREQ(id.DefaultCannedStart.c_str(), "3321");
  EXPECT_STREQ(id.DefaultCannedEnd.c_str(), "3F7E");
  EXPECT_STREQ(id.RevisionText.c_str(), "R0301 ");
  EXPECT_EQ(id.FirmwareRevision, 30);  // bytes 11, 12: "30"
  for (int f = 0; f < kFirmwareFeatureCount; ++f) {
    EXPECT_EQ(id.FirmwareFeatures[f], f == kR0301) << FirmwareFeatureCodes[f];
  }
  EXPECT_STREQ(Shared.config.SerialNumber.c_str(), "Q712345678");
  EXPECT_FALSE(id.FactoryImage);
  EXPECT_EQ(Link.AccessReply, 'N');  // untouched by the image read that came after it
  EXPECT_EQ(TriesLeft, 8);
  EXPECT_TRUE(ImageMatches(sim->image()));
  EXPECT_EQ(device->packets, (std::vector<std::string>{"AccessQuery", "ReadPager"}));
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_FALSE(device->inner().isOpen());
}

TEST_F(LinkTest, ImageTransfersReportTheirProgress) {
  static std::vector<int> done;
  static int total;
  done.clear();
  total = 0;
  Link.progress = [](int bytesDone, int bytesTotal) {
    done.push_back(bytesDone);
    total = bytesTotal;
  };
  StartPager(SimConfig{}, PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  ASSERT_EQ(done.size(), static_cast<size_t>(kImageBytes));
  EXPECT_EQ(done.back(), kImageBytes);
  EXPECT_EQ(total, kImageBytes);
  done.clear();
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(done.size(), static_cast<size_t>(kImageBytes));
}

TEST_F(LinkTest, ProgramPagerSendsTheImageWithItsChecksum) {
  StartPager(SimConfig{}, PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  for (int i = 236; i < 300; ++i) Shared.image.bytes[i] = static_cast<uint8_t>(0xF0 ^ i);

  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_TRUE(ImageMatches(sim->image()));
  EXPECT_EQ(device->packets.back(), "ProgramPager");
}

// The program command names the model: 07 for type 32, 02 for type 35, 0F for the others.
TEST_F(LinkTest, ProgramCommandCarriesTheModelByte) {
  const struct {
    uint8_t type;
    uint8_t modelByte;
  } cases[] = {{32, 0x07}, {33, 0x0F}, {34, 0x0F}, {35, 0x02}, {36, 0x0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ResetProgramData();
    SetUp();
    SimConfig config;
    config.type = c.type;
    StartPager(config, PatternImage(c.type));
    Link.AccessReply = 'N';  // asked earlier in the operation
    Shared.identity.PagerType = c.type;
    memcpy(Shared.image.bytes, sim->image().data(), kImageBytes);
    ASSERT_EQ(PagerTransaction(ProgramPager), 0);
    const std::vector<uint8_t>& w = device->written;
    size_t packetAt = 0;
    while (packetAt + 8 <= w.size() && !(w[packetAt] == 0x18 && w[packetAt + 2] == 0x0D)) {
      ++packetAt;
    }
    ASSERT_LT(packetAt + 8, w.size());
    EXPECT_EQ(w[packetAt + 1], c.modelByte);
    EXPECT_EQ(sim->observed().programmed, 1);
  }
}

TEST_F(LinkTest, SetPagerClockSendsTheTimeOfDay) {
  StartPager(SimConfig{}, PatternImage(33));
  Link.AccessReply = 'N';
  ASSERT_EQ(PagerTransaction(SetPagerClock), 0);
  DosDateTime now = DosGetDateTime();
  const SimClock& c = sim->observed().clock;
  ASSERT_TRUE(c.set);
  EXPECT_EQ(c.hour, now.hour);
  EXPECT_EQ(c.day, now.day);
  EXPECT_EQ(c.month, now.month);
  EXPECT_EQ(c.year, now.year % 100);
}

TEST_F(LinkTest, SetPagerClockAcceptsAnyTypeAnswer) {
  SimConfig config;
  config.unknownType = true;
  config.unknownTypeByte = static_cast<uint8_t>(PagerTypeWithoutRow());
  StartPager(config, PatternImage(33));
  Link.AccessReply = 'N';
  EXPECT_EQ(PagerTransaction(SetPagerClock), 0);
  EXPECT_EQ(Shared.identity.PagerType, PagerTypeWithoutRow());
  EXPECT_TRUE(sim->observed().clock.set);
}

TEST_F(LinkTest, SetPagerClockAcceptsAVerdictOtherThanBB) {
  StartPager(SimConfig{}, PatternImage(33));
  Link.AccessReply = 'N';
  device->onRead = [](int byte, const std::string& packet, int reply) {
    return packet == "SetPagerClock" && reply == 2 ? 0x00 : byte;  // status, then the verdict
  };
  EXPECT_EQ(PagerTransaction(SetPagerClock), 0);
  EXPECT_TRUE(sim->observed().clock.set);
  EXPECT_EQ(TriesLeft, 8);
}

// The download password: asked once in an operation, at the access reply, and sent again by
// the program that follows without asking.
TEST_F(LinkTest, PasswordIsAskedOncePerOperation) {
  SimConfig config;
  config.access = 'Y';
  config.password = "SECRET";
  StartPager(config, PatternImage(33));
  StartOperation();
  int asked = 0;
  device->onRead = [&asked](int byte, const std::string& packet, int reply) {
    if (packet == "AccessQuery" && reply == 1) {
      ++asked;
      HeadlessPushText("SECRET");
      HeadlessPushKey(kKeyEnter);
    }
    return byte;
  };

  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Link.PasswordEntered, 1);
  EXPECT_EQ(memcmp(Link.TransactionPassword, kScrambledSecret, 10), 0);
  EXPECT_TRUE(ImageMatches(sim->image()));

  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// A pager that asks for the password only in its status byte: the read asks, starts over from
// the probe, and sends the password the second time round.
TEST_F(LinkTest, PasswordAskedAtTheStatusByteRestartsTheRead) {
  SimConfig config;
  config.password = "PASS1";  // access reply stays 'N'
  StartPager(config, PatternImage(33));
  StartOperation();
  int readCommands = 0;
  device->onRead = [&readCommands](int byte, const std::string& packet, int reply) {
    if (packet == "ReadPager" && reply == kReadStatusReply && ++readCommands == 1) {
      HeadlessPushText("PASS1");
      HeadlessPushKey(kKeyEnter);
    }
    return byte;
  };
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(readCommands, 2);
  EXPECT_TRUE(ImageMatches(sim->image()));
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// Backing out of the download password (Esc or F10, after some typing) stops the transaction
// with "Escape key is pressed. Abort" before any password byte goes out: the pager has all its
// tries, and the password in memory and the image are as they were.
TEST_F(LinkTest, BackingOutOfThePasswordSendsNothing) {
  const struct {
    const char* name;
    uint8_t access;      // 'Y': asked at the access reply; 'N': at the read's status byte
    std::string packet;  // the packet the pager last answered when the user was asked
    int reply;
    int key;
  } cases[] = {
      {"EscAtTheAccessReply", 'Y', "AccessQuery", 1, kKeyEsc},
      {"EscAtTheStatusByte", 'N', "ReadPager", kReadStatusReply, kKeyEsc},
      {"F10AtTheStatusByte", 'N', "ReadPager", kReadStatusReply, kKeyF10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SimConfig config;
    config.access = c.access;
    config.password = "SECRET";
    StartPager(config, PatternImage(33));
    StartOperation();
    memcpy(Link.TransactionPassword, kScrambledPw, 10);  // from an earlier operation
    memset(Shared.image.bytes, 0x5A, kImageBytes);
    KeysAtReply(c.packet, c.reply, {'A', 'B', c.key, kKeyEnter});
    CaptureScreenAtKeys();
    size_t writtenAtPacket = 0;
    device->onPacket = [&](const std::string&) { writtenAtPacket = device->written.size(); };

    EXPECT_EQ(PagerTransaction(ReadPager), kMsgEscape);
    EXPECT_TRUE(ScreenHas(screens, "Escape key is pressed. Abort"));
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(device->packets.back(), c.packet);
    EXPECT_EQ(device->written.size(), writtenAtPacket) << "nothing was sent after the packet";
    EXPECT_EQ(sim->observed().triesLeft, 8);
    EXPECT_EQ(Link.PasswordEntered, 0);
    EXPECT_EQ(TransactionPassword(), kScrambledPw);
    for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(Shared.image.bytes[i], 0x5A) << i;
    EXPECT_FALSE(device->inner().isOpen());
  }
}

// After a password change the program flow clears the access reply: the program queries the
// pager again and then runs its own command.
TEST_F(LinkTest, ProgramAfterAClearedAccessReplyQueriesThenPrograms) {
  SimConfig config;
  config.access = 'Y';
  config.password = "SECRET";
  StartPager(config, PatternImage(33));
  StartOperation();
  device->onRead = [](int byte, const std::string& packet, int reply) {
    if (packet == "AccessQuery" && reply == 1) {
      HeadlessPushText("SECRET");
      HeadlessPushKey(kKeyEnter);
    }
    return byte;
  };
  Shared.identity.PagerType = 33;
  memcpy(Shared.image.bytes, sim->image().data(), kImageBytes);
  Shared.image.bytes[400] ^= 0x5A;
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(device->packets, (std::vector<std::string>{"AccessQuery", "ProgramPager"}));
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_TRUE(ImageMatches(sim->image()));
}

TEST_F(LinkTest, AccessReplyUReadsWithTheMemorySize) {
  SimConfig config;
  config.access = 'U';
  config.memoryK = 32;
  StartPager(config, PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(Link.ExtendedRead, 1);
  EXPECT_EQ(Shared.identity.MemorySizeK, 32);
  EXPECT_TRUE(Shared.identity.LargeMemory);
  bool sawExtendedCommand = false;
  const std::vector<uint8_t>& w = device->written;
  for (size_t i = 0; i + 8 <= w.size(); ++i) {
    if (w[i] == 'f' && w[i + 1] == 0x01 && w[i + 2] == 0x0D) sawExtendedCommand = true;
  }
  EXPECT_TRUE(sawExtendedCommand);
  EXPECT_TRUE(ImageMatches(sim->image()));
}

// ---- Failures: each shown once with its message, then returned ----

struct FailureCase {
  const char* name;
  std::function<void(SimConfig&)> configure;
  int16_t type;
  std::string keyPacket;  // the keys for the message box are handed over at this reply
  int keyReply;
  int16_t expected;
  const char* message;
};

class LinkFailureTest : public LinkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LinkFailureTest, ShowsTheMessageAndFails) {
  const FailureCase& c = GetParam();
  SimConfig config;
  c.configure(config);
  StartPager(config, PatternImage(config.type));
  if (c.type == ReadPager) {
    StartOperation();
  } else {
    Link.AccessReply = 'N';
    Shared.identity.PagerType = config.type;
    memcpy(Shared.image.bytes, sim->image().data(), kImageBytes);
  }
  KeysAtReply(c.keyPacket, c.keyReply, {kKeyEnter});
  CaptureScreenAtKeys();

  EXPECT_EQ(PagerTransaction(c.type), c.expected);
  EXPECT_TRUE(ScreenHas(screens, c.message)) << c.message;
  EXPECT_EQ(screens.size(), 1u);  // shown once
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_FALSE(device->inner().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkFailureTest,
    ::testing::Values(
        FailureCase{"UnknownType",
                    [](SimConfig& c) {
                      c.unknownType = true;
                      c.unknownTypeByte = static_cast<uint8_t>(PagerTypeWithoutRow());
                    },
                    ReadPager, "", 1, -15, "ERROR : Unknown pager type."},
        FailureCase{"BadData", [](SimConfig& c) { c.status = 'B'; }, ReadPager, "ReadPager",
                    kReadStatusReply, -21, "BAD pager data"},
        FailureCase{"Unprogrammed", [](SimConfig& c) { c.status = 'U'; }, ReadPager, "ReadPager",
                    kReadStatusReply, -22, "Pager is unprogrammed."},
        FailureCase{"DownloadDisabled", [](SimConfig& c) { c.status = 'D'; }, ReadPager,
                    "ReadPager", kReadStatusReply, -23, "Download is disabled."},
        FailureCase{"WrongPassword", [](SimConfig& c) { c.wrongPasswordTries = 3; }, ProgramPager,
                    "ProgramPager", kProgramVerdictAfterPassword, -1, "You have  3 times left"},
        // status, verdict, 768 image echoes, the checksum's echo, then the checksum verdict
        FailureCase{"BadChecksum", [](SimConfig& c) { c.nak = true; }, ProgramPager, "ProgramPager",
                    2 + 768 + 1 + 1, -25, "Bad checksum."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(LinkTest, UnprogrammedPagerIsFlaggedAndDownloadDisabledForgetsTheType) {
  SimConfig config;
  config.status = 'U';
  StartPager(config, PatternImage(33));
  StartOperation();
  KeysAtReply("ReadPager", kReadStatusReply, {kKeyEnter});
  EXPECT_EQ(PagerTransaction(ReadPager), -22);
  EXPECT_TRUE(Shared.identity.FactoryImage);

  SetUp();
  config.status = 'D';
  StartPager(config, PatternImage(33));
  StartOperation();
  KeysAtReply("ReadPager", kReadStatusReply, {kKeyEnter});
  EXPECT_EQ(PagerTransaction(ReadPager), -23);
  EXPECT_EQ(Shared.identity.PagerType, 255);
}

TEST_F(LinkTest, StatusUWhileProgrammingIsNoError) {
  SimConfig config;
  config.status = 'U';
  StartPager(config, PatternImage(33));
  Link.AccessReply = 'N';
  Shared.identity.PagerType = 33;
  EXPECT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
}

TEST_F(LinkTest, TriesLeftAreTheLowBitsOfTheRefusal) {
  SimConfig config;
  config.wrongPasswordTries = 5;
  StartPager(config, PatternImage(33));
  Link.AccessReply = 'N';
  Shared.identity.PagerType = 33;
  device->onRead = [](int byte, const std::string& packet, int reply) {
    if (packet == "ProgramPager" && reply == kProgramVerdictAfterPassword) {
      HeadlessPushKey(kKeyEnter);
      return 0x48;  // a refusal whose low bits say 0
    }
    return byte;
  };
  CaptureScreenAtKeys();
  EXPECT_EQ(PagerTransaction(ProgramPager), -1);
  EXPECT_EQ(TriesLeft, 0);
  EXPECT_TRUE(ScreenHas(screens, "You have  0 times left"));
}

TEST_F(LinkTest, ChecksumVerdictOtherThanNakIsAccepted) {
  StartPager(SimConfig{}, PatternImage(33));
  Link.AccessReply = 'N';
  Shared.identity.PagerType = 33;
  memcpy(Shared.image.bytes, sim->image().data(), kImageBytes);
  device->onRead = [](int byte, const std::string& packet, int reply) {
    return packet == "ProgramPager" && reply == 2 + 768 + 1 + 1 ? 0x00 : byte;
  };
  EXPECT_EQ(PagerTransaction(ProgramPager), 0);
}

TEST_F(LinkTest, EnterTestModeWithoutAcknowledgeFails) {
  StartPager(SimConfig{}, PatternImage(33));
  device->onRead = [](int byte, const std::string& packet, int reply) {
    if (packet == "EnterTestMode" && reply == 1) {
      HeadlessPushKey(kKeyF2);  // not a retry: only a pager that stops answering is retried
      return static_cast<int>('?');
    }
    return byte;
  };
  CaptureScreenAtKeys();
  EXPECT_EQ(PagerTransaction(EnterTestMode), -26);
  EXPECT_TRUE(ScreenHas(screens, "No acknowledge received."));
  EXPECT_EQ(device->packets, (std::vector<std::string>{"EnterTestMode"}));
}

TEST_F(LinkTest, ModeSwitchesShowTheirMode) {
  const struct {
    int16_t type;
    const char* message;
  } cases[] = {
      {QuickPage, "Pager is in Quick Page Mode."},
      {ReceiverAlwaysOn, "Pager is in Receiver Always ON Mode."},
      {KeepGoodMessages, "Pager is in Keep Only Good Messages Mode."},
      {ChirpMode, "Pager is in Chirp Mode."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    screens.clear();
    StartPager(SimConfig{}, PatternImage(33));
    device->onRead = [](int byte, const std::string& packet, int reply) {
      if (!packet.empty() && reply == 1) HeadlessPushKey(kKeyEnter);
      return byte;
    };
    CaptureScreenAtKeys();
    EXPECT_EQ(PagerTransaction(c.type), 0);
    EXPECT_TRUE(ScreenHas(screens, c.message));
    EXPECT_EQ(Link.AccessReply, 'N');
    EXPECT_EQ(Link.PasswordEntered, 1);
  }
}

TEST_F(LinkTest, ModeSwitchNotAnsweredWithAckIsNotResponding) {
  StartPager(SimConfig{}, PatternImage(33));
  device->onRead = [](int byte, const std::string& packet, int reply) {
    if (packet == "QuickPage" && reply == 1) {
      HeadlessPushKey(kKeyEnter);
      return 0x15;
    }
    return byte;
  };
  EXPECT_EQ(PagerTransaction(QuickPage), -16);
}

TEST_F(LinkTest, EscDuringTheProbeAborts) {
  SimConfig config;
  config.silent = true;
  StartPager(config, PatternImage(33));
  HeadlessPushKeys({'x', kKeyEsc, kKeyEnter});  // the probe loses 'x', stops at Esc
  CaptureScreenAtKeys();
  StartOperation();
  EXPECT_EQ(PagerTransaction(ReadPager), -17);
  EXPECT_TRUE(ScreenHas(screens, "Escape key is pressed. Abort"));
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// The overflow raised by the encoder stops the next transaction right after the first probe,
// once; the next one runs normally.
TEST_F(LinkTest, SubaddressOverflowIsReportedOnce) {
  StartPager(SimConfig{}, PatternImage(33));
  Link.AccessReply = 'N';
  Shared.identity.PagerType = 33;
  memcpy(Shared.image.bytes, sim->image().data(), kImageBytes);
  Shared.SubaddressSpaceExceeded = 1;
  int answers = 0;
  device->onRead = [&answers](int byte, const std::string& packet, int) {
    if (packet.empty() && byte != kProbeByte && ++answers == 1) HeadlessPushKey(kKeyEnter);
    return byte;
  };
  CaptureScreenAtKeys();
  EXPECT_EQ(PagerTransaction(ProgramPager), -81);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);
  EXPECT_TRUE(ScreenHas(screens, "ERROR: You've overlapped the Prompts and Subaddresses"));
  EXPECT_TRUE(device->packets.empty());  // nothing was sent after the probe

  EXPECT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(screens.size(), 1u);
  EXPECT_EQ(sim->observed().programmed, 1);
}

// A pager that stops answering: "Pager is not responding.", and F2 goes back to the probe with
// everything learnt so far (the password is not asked again).
TEST_F(LinkTest, NotRespondingIsRetriedFromTheProbeWithF2) {
  SimConfig config;
  config.access = 'Y';
  config.password = "SECRET";
  StartPager(config, PatternImage(33));
  StartOperation();
  int asked = 0;
  device->onRead = [&asked](int byte, const std::string& packet, int reply) {
    if (packet == "AccessQuery" && reply == 1) {
      ++asked;
      HeadlessPushText("SECRET");
      HeadlessPushKey(kKeyEnter);
    }
    return byte;
  };
  int readCommands = 0;
  device->onPacket = [this, &readCommands](const std::string& packet) {
    if (packet == "ReadPager" && ++readCommands == 1) {
      device->muted = true;  // the box goes dead before the command's last echo
      HeadlessPushKey(kKeyF2);
    }
  };
  HeadlessOnKey([this](int key) {
    if (key == kKeyF2) {
      for (int row = 0; row < 25; ++row) screens.push_back(HeadlessRow(row));
      device->muted = false;
    }
  });

  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_TRUE(ScreenHas(screens, "Pager is not responding."));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(readCommands, 2);
  EXPECT_TRUE(ImageMatches(sim->image()));
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(LinkTest, NotRespondingEndsWithAnyOtherKey) {
  StartPager(SimConfig{}, PatternImage(33));
  Link.AccessReply = 'N';
  Shared.identity.PagerType = 33;
  device->onPacket = [this](const std::string&) {
    device->muted = true;
    HeadlessPushKey(kKeyEnter);
  };
  float start = static_cast<float>(HeadlessTime());
  EXPECT_EQ(PagerTransaction(ProgramPager), -16);
  float waited = static_cast<float>(HeadlessTime()) - start;
  EXPECT_GT(waited, 500);   // the send's deadline
  EXPECT_LT(waited, 1000);  // and no second attempt
  EXPECT_EQ(device->packets.size(), 1u);
}

// The device goes away in the middle of the image (a USB adapter unplugged): "Pager is not
// responding." at once, not after the read's deadline; F2 opens the device afresh, and with
// the device back the read completes.
TEST_F(LinkTest, ALineLostInTheImageEndsAtOnceAndF2OpensThePortAfresh) {
  StartPager(SimConfig{}, PatternImage(33));
  StartOperation();
  uint32_t lostAt = 0;
  device->onRead = [this, &lostAt](int byte, const std::string& packet, int reply) {
    if (packet == "ReadPager" && reply == kReadStatusReply + 1 + 240 && lostAt == 0) {
      device->lineStatus = kSerialInvalidPort;
      lostAt = HeadlessTime();
    }
    return byte;
  };
  device->onGone = [] { HeadlessPushKey(kKeyF2); };
  uint32_t shownAt = 0;
  std::string shown;
  HeadlessOnKey([&shownAt, &shown](int key) {
    if (key != kKeyF2) return;
    shownAt = HeadlessTime();
    shown = ScreenText();
  });
  const int opensBefore = device->inner().opens();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  ASSERT_GT(lostAt, 0u);
  EXPECT_NE(shown.find("Pager is not responding."), std::string::npos) << shown;
  EXPECT_LE(shownAt - lostAt, 2u);
  EXPECT_EQ(device->inner().opens(), opensBefore + 2);
  EXPECT_TRUE(ImageMatches(sim->image()));
}

TEST_F(LinkTest, F2WhileTheDeviceIsStillGoneShowsWhyThePortDoesNotOpen) {
  StartPager(SimConfig{}, PatternImage(33));
  StartOperation();
  device->onPacket = [this](const std::string& packet) {
    if (packet != "ReadPager") return;
    device->lineStatus = kSerialInvalidPort;
    device->openStatus = kSerialInvalidPort;
    HeadlessPushKeys({kKeyF2, kKeySpace});  // for the two boxes
  };
  CaptureScreenAtKeys();
  EXPECT_EQ(PagerTransaction(ReadPager), kMsgSerialInvalidPort);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Pager is not responding."), std::string::npos);
  EXPECT_NE(screens[1].find("ERROR: Port is invalid or not opened."), std::string::npos);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// ---- The probe that crosses the pager's answer ----

class ProbeRaceTest : public LinkTest {
 protected:
  static SimConfig RaceConfig() {
    SimConfig config;
    config.answerOnRepeatProbe = true;
    config.echoCrossingProbe = true;
    return config;
  }
};

TEST_F(ProbeRaceTest, ReadGetsTheImageUnshifted) {
  StartPager(RaceConfig(), PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_TRUE(ImageMatches(sim->image()));
  EXPECT_STREQ(Shared.config.SerialNumber.c_str(), "Q700000001");
  EXPECT_EQ(Shared.identity.PagerType, 33);
}

TEST_F(ProbeRaceTest, ProgramAndClockSucceed) {
  StartPager(RaceConfig(), PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  Shared.image.bytes[500] ^= 0xFF;
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_TRUE(ImageMatches(sim->image()));
  ASSERT_EQ(PagerTransaction(SetPagerClock), 0);
  EXPECT_TRUE(sim->observed().clock.set);
}

TEST_F(ProbeRaceTest, PasswordVerdictIsReadRight) {
  SimConfig config = RaceConfig();
  config.access = 'Y';
  config.password = "SECRET";
  StartPager(config, PatternImage(33));
  StartOperation();
  device->onRead = [](int byte, const std::string& packet, int reply) {
    if (packet == "AccessQuery" && reply == 1) {
      HeadlessPushText("SECRET");
      HeadlessPushKey(kKeyEnter);
    }
    return byte;
  };
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(TriesLeft, 8);
  EXPECT_TRUE(ImageMatches(sim->image()));
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
}

TEST_F(ProbeRaceTest, RaceWithALinePacedAt1200Baud) {
  SimConfig config = RaceConfig();
  config.bitRate = 1200;
  Settings.bitRate.Set("1200");
  StartPager(config, PatternImage(33));
  StartOperation();
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_TRUE(ImageMatches(sim->image()));
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  EXPECT_EQ(sim->observed().programmed, 1);
}

// ---- Identity parsing ----

TEST(LanguageReply, GivesTheCharacterRomAndItsCannedRange) {
  const struct {
    const char* reply;
    uint16_t language;
    const char* start;  // nullptr: left as it was
  } cases[] = {
      {"T1", 3, nullptr}, {"T2", 3, nullptr}, {"TW", 1, "3321"},  {"P ", 2, "7821"},
      {"K ", 4, nullptr}, {"H ", 3, nullptr}, {"E0", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    ResetProgramData();
    Shared.identity.PagerLanguage = 4;
    Shared.identity.DefaultCannedStart.Set("AAAA");
    ApplyLanguageReply(reinterpret_cast<const uint8_t*>(c.reply));
    EXPECT_EQ(Shared.identity.PagerLanguage, c.language);
    EXPECT_EQ(Shared.identity.PreviousPagerLanguage, 4);
    EXPECT_STREQ(Shared.identity.DefaultCannedStart.c_str(), c.start ? c.start : "AAAA");
  }
}

TEST(IdentityRecord, GivesRevisionAndFeatures) {
  ResetProgramData();
  const uint8_t record[15] = {'Q', '7', ' ', 'P', 'A', 'G', 'E', 'R',
                              ' ', 'R', '0', 'b', 'C', '0', 'x'};
  ApplyIdentityRecord(record, 0x22);
  EXPECT_STREQ(Shared.identity.RevisionText.c_str(), "R0bC0x");
  EXPECT_EQ(Shared.identity.FirmwareRevision, 10 * 11 + 12);
  EXPECT_EQ(Shared.identity.ConfigPagerType, 0x22);

  const uint8_t withFeature[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 'x', 'R', '0', '1', '0', '0'};
  ApplyIdentityRecord(withFeature, 0x21);
  EXPECT_EQ(Shared.identity.FirmwareRevision, 1);  // bytes 11, 12 are '0', '1'
  for (int f = 0; f < kFirmwareFeatureCount; ++f) {
    EXPECT_EQ(Shared.identity.FirmwareFeatures[f], f == kR0100) << FirmwareFeatureCodes[f];
  }

  const uint8_t notHex[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 'R', '0', 'G', '7', '0', '0'};
  ApplyIdentityRecord(notHex, 0x21);
  EXPECT_EQ(Shared.identity.FirmwareRevision, 7);  // a character that is no hex digit counts 0
}

}  // namespace

namespace {

TEST_F(LinkTest, DownloadPasswordIsScrambledAndPadded) {
  HeadlessPushText("ab1");
  HeadlessPushKey(kKeyEnter);
  uint32_t start = HeadlessTime();
  AskDownloadPassword();
  EXPECT_EQ(TransactionPassword(), kScrambledAb1);
  EXPECT_GE(HeadlessTime() - start, 100u);  // a second's pause after the entry
}

TEST_F(LinkTest, DownloadPasswordF1ShowsHelpAndAsksAgain) {
  HeadlessPushKey(kKeyF1);
  HeadlessPushKey(kKeyEnter);  // closes the help (here: the topic-not-found box)
  HeadlessPushText("PW");
  HeadlessPushKey(kKeyTab);  // any key but Esc and F10 that ends the entry takes the text
  EXPECT_EQ(AskDownloadPassword(), 0);
  EXPECT_EQ(TransactionPassword(), kScrambledPw);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(LinkTest, DownloadPasswordBacksOutWithoutTouchingThePassword) {
  for (int key : {kKeyEsc, kKeyF10}) {
    SCOPED_TRACE(key);
    memcpy(Link.TransactionPassword, kScrambledAb1, 10);
    HeadlessPushText("PW");
    HeadlessPushKey(key);
    const uint32_t start = HeadlessTime();
    EXPECT_EQ(AskDownloadPassword(), kMsgEscape);
    EXPECT_EQ(TransactionPassword(), kScrambledAb1);
    EXPECT_EQ(HeadlessTime(), start) << "no pause for a password that is not sent";
  }
  // Without memory for the entry screen nothing can be typed, and nothing is sent either.
  SetAllocationFailureHook([](long) { return true; });
  EXPECT_EQ(AskDownloadPassword(), kMsgOutOfMemory);
  SetAllocationFailureHook(nullptr);
  EXPECT_EQ(TransactionPassword(), kScrambledAb1);
}

TEST_F(LinkTest, EmptyDownloadPasswordIsAccepted) {
  HeadlessPushKey(kKeyEnter);
  AskDownloadPassword();
  EXPECT_EQ(TransactionPassword(), kScrambledBlank);
}

}  // namespace

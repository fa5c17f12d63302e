// The Corvane read: the memory turned into the configuration, and the whole read against the
// simulated Corvane pager (no echo from the box) with its password, its refusals, the loader
// for each probe answer, the retries and the box.
#include "ops/second_model.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "model/model.h"
#include "ops/archive_file.h"
#include "ops_test_support.h"
#include "shell/main_menu.h"
#include "sim/corvane_pager.h"
#include "tests/test_temp.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

using Data = std::vector<uint8_t>;

// ---- The memory ----

// A memory with nothing in it but the fields a case sets.
Data Blank() {
  return Data(kSecondModelDataBytes, 0);
}

void PutCode(Data& d, int k, std::initializer_list<uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), d.begin() + 4 + 4 * k);
}

struct ParseTest : ::testing::Test {
  void SetUp() override {
    HeadlessStart();
    ResetProgramData();
  }
  const PagerConfig& Parse(const Data& d, uint8_t answer = 19) {
    ParseSecondModelData(d.data(), answer);
    return Shared.config;
  }
};

// Codes A and B take their frame from the low nibble of byte 3, C and D from the high one; the
// functions are one bit a nibble, A and C in the low nibbles of their bytes.
TEST_F(ParseTest, CodesFunctionsAndPriorities) {
  Data d = Blank();
  d[3] = 0x57;                              // A, B: frame 7; C, D: frame 5
  PutCode(d, 0, {0xD2, 0x5A, 0x00, 0x00});  // 1234567 with frame 7
  PutCode(d, 1, {0x00, 0x00, 0x04, 0x00});  // 0000008 by its upper bits, frame 7: 0000015
  PutCode(d, 2, {0xFE, 0xFF, 0x07, 0x00});  // 2097151 by its upper bits, frame 5: 2097149
  PutCode(d, 3, {0x00, 0x00, 0x00, 0x01});  // only the fourth byte: still a code, frame 5
  // Functions of A (low) and B (high) in 25..28, of C (low) and D (high) in 29..32.
  d[25] = 0x81, d[26] = 0x42, d[27] = 0x38, d[28] = 0x18;
  d[29] = 0x34, d[30] = 0x08, d[31] = 0x02, d[32] = 0xF1;
  d[85] = 0x9E;  // A: functions 2, 3, 4; B: 1 and 4
  d[86] = 0x05;  // C: 1 and 3; D: none
  const PagerConfig& c = Parse(d);
  EXPECT_STREQ(c.Code[0].c_str(), "1234567");
  EXPECT_STREQ(c.Code[1].c_str(), "0000015");
  EXPECT_STREQ(c.Code[2].c_str(), "2097149");
  EXPECT_STREQ(c.Code[3].c_str(), "0000005");
  EXPECT_STREQ(c.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_STREQ(c.CodeFunctions[1].c_str(), "AIXT");
  EXPECT_STREQ(c.CodeFunctions[2].c_str(), "IANT");
  EXPECT_STREQ(c.CodeFunctions[3].c_str(), "XXXX");
  EXPECT_STREQ(c.CodePriority[0].c_str(), "NYYY");
  EXPECT_STREQ(c.CodePriority[1].c_str(), "YNNY");
  EXPECT_STREQ(c.CodePriority[2].c_str(), "YNYN");
  EXPECT_STREQ(c.CodePriority[3].c_str(), "NNNN");
}

// Four zero bytes are no code: blank, "TNAA" and Individual whatever its other bytes say.
TEST_F(ParseTest, ZeroCodeBytesGiveNoCode) {
  Data d = Blank();
  d[3] = 0x77;
  d[25] = 0x44, d[26] = 0x44, d[27] = 0x44, d[28] = 0x44;  // A and B: "IIII"
  d[35] = 0x0F;                                            // Mail Drop bits of every code
  PutCode(d, 1, {0xD2, 0x5A, 0x00, 0x00});
  const PagerConfig& c = Parse(d);
  EXPECT_STREQ(c.Code[0].c_str(), "       ");
  EXPECT_STREQ(c.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_EQ(c.CodeType[0], 0);
  EXPECT_STREQ(c.Code[1].c_str(), "1234567");
  EXPECT_STREQ(c.CodeFunctions[1].c_str(), "IIII");
  EXPECT_EQ(c.CodeType[1], 2);
  for (int k : {2, 3}) EXPECT_STREQ(c.CodeFunctions[k].c_str(), "TNAA");
}

// X = bits 5..2 of byte 37 and Y = bits 3..0 of byte 35, bit 0 for code A: X equal to Y is
// Individual, else Y set Mail Drop and Y clear Group.
TEST_F(ParseTest, CodeTypes) {
  Data d = Blank();
  for (int k = 0; k < 4; ++k) PutCode(d, k, {0xD2, 0x5A, 0x00, 0x00});
  d[37] = 0x0A << 2;  // X: B and D
  d[35] = 0x0C;       // Y: C and D
  const PagerConfig& c = Parse(d);
  EXPECT_EQ(c.CodeType[0], 0);  // X 0, Y 0
  EXPECT_EQ(c.CodeType[1], 1);  // X 1, Y 0: Group
  EXPECT_EQ(c.CodeType[2], 2);  // X 0, Y 1: Mail Drop
  EXPECT_EQ(c.CodeType[3], 0);  // X 1, Y 1
}

// Byte 33, byte 37 bit 6 and the three display options of byte 34 by the probe answer.
TEST_F(ParseTest, ValuesThatDependOnTheProbeAnswer) {
  struct Case {
    uint8_t byte33, byte34, byte37, answer;
    int coding, mode, source, stamp, slot;
  };
  const Case cases[] = {
      {0x02, 0x00, 0x00, 20, 2, 0, 0, 0, 0},  // POCSAG 2400 only on answer 20
      {0x02, 0x00, 0x00, 19, 0, 0, 0, 0, 0},  // elsewhere 512
      {0x82, 0x00, 0x00, 19, 0, 0, 0, 0, 0},  // bit 1 wins over bit 7
      {0x80, 0x00, 0x00, 19, 1, 0, 0, 0, 0},  // POCSAG 1200
      {0x00, 0x00, 0x40, 20, 0, 1, 0, 0, 0},  // deaf on answer 20
      {0x00, 0x00, 0x40, 18, 0, 0, 0, 0, 0},  // standard elsewhere
      {0x00, 0x2A, 0x00, 19, 0, 0, 1, 1, 1},  // source, time stamp, slot number
      {0x00, 0x2A, 0x00, 50, 0, 0, 0, 0, 0},  // never on answer 50
  };
  for (const Case& k : cases) {
    Data d = Blank();
    d[33] = k.byte33;
    d[34] = k.byte34;
    d[37] = k.byte37;
    const PagerConfig& c = Parse(d, k.answer);
    SCOPED_TRACE(testing::Message() << "byte 33 " << int(k.byte33) << ", byte 34 " << int(k.byte34)
                                    << ", answer " << int(k.answer));
    EXPECT_EQ(c.CodingFormat, k.coding);
    EXPECT_EQ(c.OperatingMode, k.mode);
    EXPECT_EQ(c.ShowSource, k.source);
    EXPECT_EQ(c.ShowTimeStamp, k.stamp);
    EXPECT_EQ(c.DeleteSlotNumber, k.slot);
  }
}

TEST_F(ParseTest, OptionsRomAndCharacterSet) {
  Data d = Blank();
  d[1] = 'T';
  d[34] = 0x14;  // auto on/off, international date
  d[35] = 0x80;  // alerts off
  const uint8_t german[14] = {0x23, 0x24, 0x84, 0x7F, 0x8E, 0x92, 0x5E,
                              0x5F, 0x60, 0x99, 0x9D, 0x9F, 0xA0, 0x20};
  memcpy(d.data() + 52, german, sizeof german);
  Shared.config.AutoOnOff = 0;
  const PagerConfig& c = Parse(d, 50);  // answer 50 keeps these
  EXPECT_EQ(c.AutoOnOff, 1);
  EXPECT_EQ(c.InternationalDate, 1);
  EXPECT_EQ(c.DisableAllAlerts, 1);
  EXPECT_EQ(c.InternationalCharacterSet, 2);
  EXPECT_EQ(Shared.identity.PagerLanguage, 1);

  d[1] = 'P';
  Parse(d);
  EXPECT_EQ(Shared.identity.PagerLanguage, 1);
  d[1] = 'K';
  d[34] = 0x00;
  d[35] = 0x00;
  d[53] = 0x25;  // matches no row
  Parse(d);
  EXPECT_EQ(Shared.identity.PagerLanguage, 0);
  EXPECT_EQ(c.AutoOnOff, 0);
  EXPECT_EQ(c.DisableAllAlerts, 0);
  EXPECT_EQ(c.InternationalCharacterSet, 0);
}

// Everything else comes from the defaults; the pager in memory stays what it was.
TEST_F(ParseTest, DefaultsUnderneathAndThePagerInMemoryKept) {
  Shared.identity.PagerType = 33;
  Shared.config.SerialNumber.Set("Q7SERIAL01");
  Shared.config.Frequency.Set("160.0000");
  Shared.config.InventoryControlNumber.Set("KEEPME");
  for (int i = 0; i < kImageBytes; ++i) Shared.image.bytes[i] = static_cast<uint8_t>(i);
  const CodeplugImage image = Shared.image;
  const PagerConfig& c = Parse(Blank());
  EXPECT_STREQ(c.Frequency.c_str(), "152.5800");
  EXPECT_STREQ(c.InventoryControlNumber.c_str(), "1234567890");
  EXPECT_STREQ(c.SerialNumber.c_str(), "Q7SERIAL01");
  EXPECT_EQ(Shared.identity.PagerType, 33);
  EXPECT_EQ(memcmp(Shared.image.bytes, image.bytes, kImageBytes), 0);
}

// ---- The read ----

const std::string kPasswordPrompt = "Enter Current Password";
const std::string kNotResponding = "Pager is not responding.";
const std::string kTriesLeft = "time(s) left";

// The 21-byte reply, the verdict and the loader acknowledge come first; byte n of the memory
// is read as byte 24 + n + 1 (counted from 1, the probe answer first) in a read without
// password and without retries.
constexpr int kFirstDataByte = 25;
constexpr int kFirstTrailerByte = kFirstDataByte + kSecondModelDataBytes;

class CorvaneTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    SetAllocationFailureHook(nullptr);
  }
  void TearDown() override {
    SetAllocationFailureHook(nullptr);
    OpsTest::TearDown();
  }

  void StartCorvane(uint8_t type = 19, uint8_t reply = 'N') {
    SimConfig config;
    config.model = SimModel::kCorvane;
    config.corvaneType = type;
    config.corvaneReply = reply;
    config.password = "OLD1";
    corvaneData = CorvaneDefaultData();
    StartPager(config);
  }
  // Lets onByte see (and change) every byte read, numbered from 1.
  void OnEveryByte(std::function<int(int n, int byte)> onByte) {
    auto count = std::make_shared<int>(0);
    device->onRead = [count, onByte](int byte, const std::string&, int) {
      return onByte(++*count, byte);
    };
  }
  // What the pager was sent.
  const std::vector<uint8_t>& Sent() const { return device->written; }
  // How often the sent bytes hold the run of bytes.
  int SentCount(const std::vector<uint8_t>& run) const {
    int n = 0;
    const auto& w = device->written;
    for (size_t i = 0; i + run.size() <= w.size(); ++i) {
      if (std::equal(run.begin(), run.end(), w.begin() + i)) ++n;
    }
    return n;
  }
  // The loader as the pager got it (the first one sent).
  std::vector<uint8_t> SentLoader() const {
    const auto& w = device->written;
    const std::vector<uint8_t> start = {0x9C, 0x1A, 0x01, 0xBD};
    auto at = std::search(w.begin(), w.end(), start.begin(), start.end());
    if (w.end() - at < kSecondModelLoaderBytes) return {};
    return std::vector<uint8_t>(at, at + kSecondModelLoaderBytes);
  }
  // A configuration the read must not replace.
  void MarkConfiguration() { Shared.config.Code[0].Set("7654321"); }
  bool ConfigurationKept() const { return Shared.config.Code[0] == "7654321"; }
  bool Parsed() const { return Shared.config.Code[0] == "1234567"; }

  Data corvaneData;
};

std::vector<uint8_t> Scrambled(const std::string& clear) {
  const std::string s = SimScrambledPassword(clear);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// The line is 9600 8N1 whatever the settings say, and they are as they were afterwards. The
// box stands during the read and the screen under it comes back; the closing 06 ends it.
TEST_F(CorvaneTest, WholeReadAtTheFixedLine) {
  StartCorvane();
  Settings.bitRate.Set("2400");
  Settings.parity.Set("E");
  Settings.dataBits.Set("7");
  Settings.stopBits.Set("2");
  const ProgramSettings before = Settings;
  PutText(12, 20, "under the box", AttrNormal());
  const std::string row12 = HeadlessRow(12);
  std::string title, wait;
  uint8_t attr = 0;
  OnEveryByte([&](int n, int byte) {
    if (n == 1) {
      title = HeadlessText(12, 28, 22);
      wait = HeadlessText(14, 33, 14);
      attr = HeadlessAttr(11, 24);
    }
    return byte;
  });

  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_EQ(title, "Reading Corvane pager.");
  EXPECT_EQ(wait, "Please wait...");
  EXPECT_EQ(attr, AttrEditing());
  SimSerialDevice& line = device->inner();
  EXPECT_EQ(line.openBitRate(), 9600);
  EXPECT_EQ(line.openParity(), 'N');
  EXPECT_EQ(line.openDataBits(), 8);
  EXPECT_EQ(line.openStopBits(), 1);
  EXPECT_FALSE(line.isOpen());
  EXPECT_EQ(memcmp(&before, &Settings, sizeof Settings), 0);
  EXPECT_EQ(sim->observed().corvaneReads, 1);
  EXPECT_EQ(sim->observed().corvaneBadLoaders, 0);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), 0x06);
  EXPECT_EQ(HeadlessRow(12), row12);
  EXPECT_TRUE(Parsed());
  EXPECT_STREQ(Shared.config.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "YNNN");
  EXPECT_EQ(Shared.config.CodingFormat, 1);
  EXPECT_EQ(Shared.identity.PagerType, kNoPagerType);
}

// The first "P" reply asks for the password and wakes the pager again; the second one gets the
// stored password without asking.
TEST_F(CorvaneTest, PasswordAskedOnce) {
  StartCorvane(19, 'P');
  Script({{kPasswordPrompt, 'o', {'l', 'd', '1', kKeyEnter}}});
  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(ScriptDone());
  int prompts = 0;
  bool inPrompt = false;
  for (const std::string& s : screens) {
    const bool now = s.find(kPasswordPrompt) != std::string::npos;
    prompts += now && !inPrompt;
    inPrompt = now;
  }
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(SentCount(Scrambled("OLD1      ")), 1);
  EXPECT_EQ(SentCount({0x43, 0x50, 0x50, 0x90}), 2);
  EXPECT_EQ(sim->observed().corvaneReads, 1);
  EXPECT_TRUE(Parsed());
}

// F1 at the password shows its topic; the pager is then woken again and the password asked
// again.
TEST_F(CorvaneTest, F1AtThePasswordShowsItsTopicAndAsksAgain) {
  const auto oldDir = std::filesystem::current_path();
  const std::string name = MakeTestDirectory("vantic_corvane");
  ASSERT_FALSE(name.empty());
  std::filesystem::current_path(name);
  FILE* help = fopen("VANTIC.HLP", "wb");
  ASSERT_NE(help, nullptr);
  fputs(".INDEX DNLDPSWD.HLP\nTHE DOWNLOAD PASSWORD TOPIC\n", help);
  fclose(help);

  StartCorvane(19, 'P');
  // The help viewer reads its key at once: Esc goes with F1.
  Script(
      {{kPasswordPrompt, kKeyF1, {kKeyEsc}}, {kPasswordPrompt, 'o', {'l', 'd', '1', kKeyEnter}}});
  const int status = ReadSecondModel();
  std::filesystem::current_path(oldDir);
  std::filesystem::remove_all(name);

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(Saw("THE DOWNLOAD PASSWORD TOPIC"));
  EXPECT_EQ(SentCount({0x43, 0x50, 0x50, 0x90}), 3);  // asked, asked again, then the password
  EXPECT_EQ(SentCount(Scrambled("OLD1      ")), 1);
  EXPECT_TRUE(Parsed());
}

TEST_F(CorvaneTest, EscAtThePasswordEndsTheRead) {
  StartCorvane(19, 'P');
  MarkConfiguration();
  Script({{kPasswordPrompt, 'x', {kKeyEsc, kKeyEnter}}});  // Enter closes the message
  EXPECT_EQ(ReadSecondModel(), kMsgEscape);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(Saw("Escape key is pressed. Abort"));
  EXPECT_TRUE(ConfigurationKept());
  EXPECT_EQ(SentCount({0x06}), 0);  // no loader went out
}

// A refused password: the verdict byte 3 leaves 5 tries; the read ends with 0 and nothing
// parsed, and the closing byte is not sent without a loader.
TEST_F(CorvaneTest, RefusedPasswordShowsTheTriesLeft) {
  StartCorvane();
  MarkConfiguration();
  OnEveryByte([](int n, int byte) { return n == 23 ? 3 : byte; });  // the verdict
  std::string line12, line13, line14;
  Script({{kTriesLeft, kKeyEnter, {}, [&] {
             line12 = HeadlessText(12, 25, 29);
             line13 = HeadlessText(13, 25, 29);
             line14 = HeadlessText(14, 25, 29);
           }}});
  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(line12, "      Password error..       ");
  EXPECT_EQ(line13, "   You have 5 time(s) left   ");
  EXPECT_EQ(line14, "  Press any key to continue  ");
  EXPECT_TRUE(ConfigurationKept());
  EXPECT_EQ(SentLoader().size(), 0u);
  EXPECT_EQ(Sent().back(), 0x90);  // the command was the last thing sent
}

// Answer 18 gets the loader with bytes 103 and 107 swapped; every other answer the loader as
// it stands (103: 1F, 107: 1E).
TEST_F(CorvaneTest, LoaderByProbeAnswer) {
  const struct {
    uint8_t answer, at103, at107;
  } cases[] = {{18, 0x1E, 0x1F}, {19, 0x1F, 0x1E}, {20, 0x1F, 0x1E}, {113, 0x1F, 0x1E}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.answer));
    TearDown();
    SetUp();
    StartCorvane(k.answer);
    EXPECT_EQ(ReadSecondModel(), 0);
    const std::vector<uint8_t> loader = SentLoader();
    ASSERT_EQ(loader.size(), static_cast<size_t>(kSecondModelLoaderBytes));
    EXPECT_EQ(loader[102], 0x04);
    EXPECT_EQ(loader[103], k.at103);
    EXPECT_EQ(loader[104], 0x01);
    EXPECT_EQ(loader[107], k.at107);
    EXPECT_EQ(loader[287], 0x81);
    EXPECT_EQ(sim->observed().corvaneBadLoaders, 0);  // the pager ran it
    EXPECT_EQ(sim->observed().corvaneReads, 1);
  }
}

TEST_F(CorvaneTest, RefusalsAtTheProbeAndTheReply) {
  const struct {
    uint8_t type, reply;
    int status;
    const char* message;
  } cases[] = {
      {33, 'N', kMsgPagerNotSupported, "ERROR: This pager is not supported."},
      {19, 'B', kMsgUnprogrammed, "Pager is unprogrammed."},
      {19, 'D', kMsgDownloadDisabled, "Download is disabled."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message);
    TearDown();
    SetUp();
    StartCorvane(k.type, k.reply);
    MarkConfiguration();
    Script({{k.message, kKeyEnter, {}}});
    EXPECT_EQ(ReadSecondModel(), k.status);
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(ConfigurationKept());
    EXPECT_EQ(SentLoader().size(), 0u);
  }
}

// A pager that does not run the loader ends the read silently; it is still told to close.
TEST_F(CorvaneTest, NoLoaderAcknowledge) {
  StartCorvane();
  MarkConfiguration();
  OnEveryByte([](int n, int byte) { return n == 24 ? 0xEE : byte; });
  CaptureScreenAtKeys();
  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(screens.empty());  // no message asked for a key
  EXPECT_TRUE(ConfigurationKept());
  EXPECT_EQ(Sent().back(), 0x06);
}

// Once the memory is in, a failure in the trailer still leads to the parse.
TEST_F(CorvaneTest, FailureAfterTheMemoryStillParses) {
  StartCorvane();
  MarkConfiguration();
  OnEveryByte([](int n, int byte) { return n >= kFirstTrailerByte ? -1 : byte; });
  Script({{kNotResponding, kKeyEnter, {}}});
  EXPECT_EQ(ReadSecondModel(), kMsgNotResponding);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(Parsed());
  EXPECT_EQ(Sent().back(), 0x06);
}

// F2 on a timeout wakes the pager again. A memory cut short on the retry does not spoil the
// whole one received before it.
TEST_F(CorvaneTest, RetryKeepsTheWholeMemory) {
  StartCorvane();
  constexpr int kSecondRun = kFirstTrailerByte + 2;  // the second probe answer
  OnEveryByte([](int n, int byte) {
    if (n >= kFirstTrailerByte && n < kSecondRun) return -1;  // the trailer is lost
    const int data = n - kSecondRun - (kFirstDataByte - 1);   // memory byte of the retry
    if (data >= 0 && data < 8) return 0xFF;                   // its codes come in spoilt
    if (data >= 8) return -1;                                 // and then nothing more
    return byte;
  });
  Script({{kNotResponding, kKeyF2, {}}, {kNotResponding, kKeyEnter, {}}});
  EXPECT_EQ(ReadSecondModel(), kMsgNotResponding);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(sim->observed().corvaneReads, 2);
  EXPECT_TRUE(Parsed());
}

// F2 on a pager that did not answer at first tries again from the probe.
TEST_F(CorvaneTest, RetryFromTheProbe) {
  StartCorvane();
  device->muted = true;
  Script({{kNotResponding, kKeyF2, {}, [&] { device->muted = false; }}});
  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(Parsed());
}

// The device goes away in the middle of the memory (a USB adapter unplugged): "Pager is not
// responding." at once, and F2 opens the device afresh; with the device back the read
// completes.
TEST_F(CorvaneTest, ALineLostInTheMemoryIsOpenedAfreshOnF2) {
  StartCorvane();
  OnEveryByte([this](int n, int byte) {
    if (n == kFirstDataByte + 100) device->lineStatus = kSerialInvalidPort;
    return byte;
  });
  uint32_t lostAt = 0;
  device->onGone = [&lostAt] {
    lostAt = HeadlessTime();
    HeadlessPushKey(kKeyF2);  // for the box that comes at once, without a wait
  };
  Script({{kNotResponding, kKeyF2, {}}});
  const uint32_t start = HeadlessTime();
  EXPECT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(ScriptDone());
  ASSERT_GT(lostAt, start);
  EXPECT_EQ(device->inner().opens(), 2);
  EXPECT_TRUE(Parsed());
}

TEST_F(CorvaneTest, NoMemoryForTheBoxSendsNothing) {
  StartCorvane();
  SetAllocationFailureHook([](long bytes) {
    return bytes == RegionBytes(kSecondModelBoxTop, kSecondModelBoxLeft, kSecondModelBoxBottom,
                                kSecondModelBoxRight);
  });
  CaptureScreenAtKeys();
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ReadSecondModel(), kMsgOutOfMemory);
  EXPECT_TRUE(Saw("ERROR : Out of memory"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(device->inner().opens(), 0);
}

// A Corvane configuration read with no pager in memory is saved in an archive that reads back
// with its codes; one read over a pager's configuration keeps that pager and its image.
TEST_F(CorvaneTest, SavedArchiveReadsBack) {
  const std::string root = MakeTestDirectory("vantic_corvane");
  ASSERT_FALSE(root.empty());
  std::filesystem::create_directory(std::filesystem::path(root) / "ARCH");
  setenv("VANTIC_DRIVE_C", root.c_str(), 1);
  Settings.archivePath.Set("C:\\ARCH");
  StartCorvane();
  ASSERT_EQ(ReadSecondModel(), 0);
  CaptureScreenAtKeys();
  HeadlessPushKey(kKeyEnter);  // closes the message that the file was saved
  const int saved = WriteArchiveFile("CORVANE.CP");
  Shared.config.Code[0].Set("7654321");
  const int loaded = LoadArchiveFile("CORVANE.CP");
  unsetenv("VANTIC_DRIVE_C");
  std::filesystem::remove_all(root);

  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(Saw("Pager information was saved successfully."));
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_TRUE(Parsed());
  EXPECT_STREQ(Shared.config.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "YNNN");
  EXPECT_EQ(Shared.config.CodingFormat, 1);

  TearDown();
  SetUp();
  StartCorvane();
  Shared.identity.PagerType = 34;
  for (int i = 0; i < kImageBytes; ++i) Shared.image.bytes[i] = static_cast<uint8_t>(i * 3);
  const CodeplugImage image = Shared.image;
  ASSERT_EQ(ReadSecondModel(), 0);
  EXPECT_TRUE(Parsed());
  EXPECT_EQ(Shared.identity.PagerType, 34);
  EXPECT_EQ(memcmp(Shared.image.bytes, image.bytes, kImageBytes), 0);
}

// ---- From the Main menu ----

// F7 opens the Code screen on the Corvane pager's codes. An unprogrammed Corvane pager opens it
// too, on the configuration as it was (here: none, so leaving asks about the missing code).
TEST_F(CorvaneTest, MainMenuOpensTheCodeScreen) {
  const struct {
    uint8_t reply;
    const char* codeA;
    std::vector<int> leave;  // out of the editor and the program
  } cases[] = {{'N', "1234567", {kKeyF10, kKeyF10}}, {'B', "None   ", {kKeyF10, kKeyF10, kKeyF10}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reply);
    TearDown();
    SetUp();
    StartCorvane(19, k.reply);
    std::string codeA;
    std::vector<DialogStep> script;
    if (k.reply == 'B') script.push_back({"Pager is unprogrammed.", kKeyEnter, {}});
    script.push_back({"Main:Code;", kKeyF10, k.leave, [&] { codeA = HeadlessText(14, 32, 7); }});
    HeadlessPushKey(kKeyF7);
    Script(script);
    RunMainMenu();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(codeA, k.codeA);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
}

}  // namespace

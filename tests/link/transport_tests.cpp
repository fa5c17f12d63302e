// The byte level of the link: sends with the box's echo, receives against a deadline, the probe
// (and the late echo of a probe that crosses the answer), draining, and the port setting.
#include <deque>
#include <functional>
#include <utility>

#include "link_test_support.h"
#include "ui/timers.h"

namespace {

// A box whose bytes are given by the test, each falling due at a time on the headless clock;
// optionally echoing every byte written.
class TimedBox : public SerialDevice {
 public:
  bool echo = false;
  std::vector<uint8_t> written;
  std::deque<std::pair<uint32_t, uint8_t>> due;  // (time, byte), in time order
  long openRate = 0;
  char openParity = 0;
  int openData = 0, openStop = 0, opens = 0;
  int lineStatus = kSerialOk;  // a line that failed: the status it reports

  void Add(uint32_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) due.emplace_back(at, b);
  }
  int Open(long bitRate, char parity, int dataBits, int stopBits) override {
    openRate = bitRate;
    openParity = parity;
    openData = dataBits;
    openStop = stopBits;
    ++opens;
    return 0;
  }
  void Close() override {}
  void Write(uint8_t byte) override {
    written.push_back(byte);
    if (echo) due.emplace_front(HeadlessTime(), byte);
  }
  int ReadByte() override {
    if (due.empty() || due.front().first > HeadlessTime()) return -1;
    int b = due.front().second;
    due.pop_front();
    return b;
  }
  long Waiting() override {
    long n = 0;
    for (const auto& [at, b] : due) {
      if (at > HeadlessTime()) break;
      ++n;
    }
    return n;
  }
  int LineStatus() override { return lineStatus; }
};

class TransportTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    SerialAttachDevice(0, &box);
    port = OpenPagerPort();
    ASSERT_EQ(port->status, 0);
    t0 = HeadlessTime();
  }
  void TearDown() override {
    ClosePagerPort(port);
    LinkTest::TearDown();
  }
  uint32_t Elapsed() const { return HeadlessTime() - t0; }

  TimedBox box;
  PagerPort* port = nullptr;
  uint32_t t0 = 0;
};

TEST_F(TransportTest, SendConsumesTheEchoAndSumsTheBytes) {
  box.echo = true;
  const uint8_t bytes[] = {0x80, 0x90, 0x7F, 0x01};
  uint16_t sum = 1234;
  EXPECT_EQ(SendBytes(port, bytes, 4, 500, true, sum), 0);
  EXPECT_EQ(sum, (0x80 + 0x90 + 0x7F + 0x01) & 0xFF);
  EXPECT_EQ(box.written, std::vector<uint8_t>(bytes, bytes + 4));
  EXPECT_EQ(SerialReceiveCount(port), 0);  // every echo was taken
}

TEST_F(TransportTest, AnyByteCountsAsTheEcho) {
  box.Add(t0, {0x11, 0x22});
  const uint8_t bytes[] = {0xA0, 0xB0};
  uint16_t sum = 0;
  EXPECT_EQ(SendBytes(port, bytes, 2, 500, true, sum), 0);
  EXPECT_EQ(SerialReceiveCount(port), 0);
}

TEST_F(TransportTest, SendWithoutEchoEndsAtItsDeadline) {
  box.Add(t0 + 800, {'x'});  // a pager that answers later does not help
  const uint8_t bytes[] = {1, 2, 3};
  uint16_t sum = 0;
  EXPECT_EQ(SendBytes(port, bytes, 3, 500, true, sum), -16);
  EXPECT_GT(Elapsed(), 500u);
  EXPECT_LE(Elapsed(), 502u);
  EXPECT_EQ(box.written.size(), 1u);  // the send stopped at the first missing echo
}

TEST_F(TransportTest, SendWithoutEchoWaitDoesNotWait) {
  const uint8_t bytes[] = {1, 2, 3};
  uint16_t sum = 0;
  EXPECT_EQ(SendBytes(port, bytes, 3, 500, false, sum), 0);
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(Elapsed(), 0u);
}

TEST_F(TransportTest, SendIgnoresKeys) {
  HeadlessPushKeys({kKeyEsc, 'a'});
  box.Add(t0 + 30, {0x00});
  const uint8_t bytes[] = {5};
  uint16_t sum = 0;
  EXPECT_EQ(SendBytes(port, bytes, 1, 500, true, sum), 0);
  EXPECT_EQ(HeadlessKeysLeft(), 2);
  EXPECT_GE(Elapsed(), 30u);  // it slept while the keys waited
}

TEST_F(TransportTest, SendReportsProgress) {
  box.echo = true;
  static int calls, lastDone, lastTotal;
  calls = lastDone = lastTotal = 0;
  uint8_t bytes[20] = {};
  uint16_t sum = 0;
  SendBytes(port, bytes, 20, 500, true, sum, [](int done, int total) {
    ++calls;
    lastDone = done;
    lastTotal = total;
  });
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(lastDone, 20);
  EXPECT_EQ(lastTotal, 20);
}

TEST_F(TransportTest, ReceiveStoresExactlyTheCountAndAZero) {
  box.Add(t0 + 5, {'A', 'B'});
  box.Add(t0 + 40, {'C', 'D'});
  uint8_t buffer[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReceiveBytes(port, buffer, 3, 500), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), "ABC");
  EXPECT_EQ(buffer[4], 0xFF);
  EXPECT_EQ(SerialReadByte(port), 'D');
}

TEST_F(TransportTest, ReceiveLosesOtherKeysAndStopsAtEsc) {
  HeadlessPushKeys({'a', kKeyF2});
  box.Add(t0 + 10, {1, 2});
  uint8_t buffer[3];
  EXPECT_EQ(ReceiveBytes(port, buffer, 2, 500), 0);
  EXPECT_EQ(HeadlessKeysLeft(), 0);

  HeadlessPushKeys({'a', kKeyEsc, 'b'});
  box.Add(t0 + 20, {1, 2});
  EXPECT_EQ(ReceiveBytes(port, buffer, 2, 500), -17);
  EXPECT_EQ(HeadlessKeysLeft(), 1);
}

TEST_F(TransportTest, ReceiveDeadlineCoversTheWholeCall) {
  box.Add(t0 + 300, {1});
  box.Add(t0 + 600, {2});
  uint8_t buffer[3];
  EXPECT_EQ(ReceiveBytes(port, buffer, 2, 500), -16);
  EXPECT_GT(Elapsed(), 500u);
  EXPECT_LE(Elapsed(), 502u);
}

TEST_F(TransportTest, OverflowFlagIsReportedByTheNextTransferOnce) {
  Shared.SubaddressSpaceExceeded = 1;
  box.Add(t0, {1, 2, 3});
  uint8_t buffer[2];
  EXPECT_EQ(ReceiveBytes(port, buffer, 1, 500), -81);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);
  EXPECT_EQ(ReceiveBytes(port, buffer, 1, 500), 0);
  EXPECT_EQ(buffer[0], 2);
}

TEST_F(TransportTest, ProbeRepeatsWhileQuietAndTakesTheFirstOtherByte) {
  box.echo = true;
  box.Add(t0 + 50, {0x22});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), 0);
  EXPECT_EQ(answer, 0x22);
  // Probes at 11, 22, 33, 44 (more than 10 hundredths apart); the first not before 11.
  EXPECT_EQ(box.written, std::vector<uint8_t>(4, kProbeByte));
}

TEST_F(TransportTest, ProbeThatHearsOnlyItsEchoesEndsAfterTenSeconds) {
  box.echo = true;
  uint8_t answer = 0x55;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), -16);
  EXPECT_GT(Elapsed(), 1000u);
  EXPECT_LE(Elapsed(), 1002u);
  EXPECT_EQ(answer, 0x55);
  EXPECT_GE(box.written.size(), 85u);
}

TEST_F(TransportTest, ProbeStopsAtEscAndLosesOtherKeys) {
  box.echo = true;
  HeadlessPushKeys({'q', kKeyEsc});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), -17);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(TransportTest, ProbeAnsweredWithTheOverflowFlagSetReportsIt) {
  Shared.SubaddressSpaceExceeded = 1;
  box.Add(t0 + 12, {0x21});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), -81);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);
  box.Add(HeadlessTime() + 12, {0x21});
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), 0);
  EXPECT_EQ(answer, 0x21);
}

// The echo of a probe that crossed the answer arrives after it: it is dropped, the pager's
// own bytes are not.
TEST_F(TransportTest, LateEchoOfACrossingProbeIsDropped) {
  box.Add(t0 + 11, {0x21, kProbeByte});
  box.Add(t0 + 13, {kProbeByte});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), 0);
  EXPECT_EQ(answer, 0x21);
  EXPECT_EQ(SerialReceiveCount(port), 0);
}

TEST_F(TransportTest, PagerBytesAfterTheAnswerStay) {
  box.Add(t0 + 11, {0x21, kProbeByte, 'N', kProbeByte});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), 0);
  EXPECT_EQ(SerialReadByte(port), 'N');
  EXPECT_EQ(SerialReadByte(port), kProbeByte);
}

TEST_F(TransportTest, ProbeEchoLongAfterTheAnswerIsNotTouched) {
  box.Add(t0 + 11, {0x21});
  box.Add(t0 + 40, {kProbeByte});
  uint8_t answer = 0;
  EXPECT_EQ(ProbePager(port, kProbeByte, answer), 0);
  EXPECT_LT(Elapsed(), 20u);  // the wait for a late echo is short
  box.due.front().first = HeadlessTime();
  EXPECT_EQ(SerialReadByte(port), kProbeByte);
}

TEST_F(TransportTest, DrainThrowsAwayWhatWaits) {
  for (int i = 0; i < 200; ++i) box.Add(t0, {static_cast<uint8_t>(i)});
  box.Add(t0 + 5, {'z'});
  DrainInput(port);
  EXPECT_EQ(SerialReceiveCount(port), 0);
  HeadlessAdvance(5);
  EXPECT_EQ(SerialReadByte(port), 'z');
}

// The device hangs up, fails or goes away in the middle of a transfer (a USB adapter pulled
// out): each transfer ends at once with "Pager is not responding." instead of waiting out its
// deadline, the port's status says why, and nothing more is sent on it.
TEST_F(TransportTest, ALineThatFailsEndsEachTransferAtOnce) {
  const struct {
    const char* name;
    std::function<int16_t(PagerPort*)> transfer;
  } cases[] = {
      {"send with echo wait",
       [](PagerPort* p) {
         const uint8_t bytes[4] = {1, 2, 3, 4};
         uint16_t sum = 0;
         return SendBytes(p, bytes, 4, 500, true, sum);
       }},
      {"receive",
       [](PagerPort* p) {
         uint8_t buffer[4];
         return ReceiveBytes(p, buffer, 3, 500);
       }},
      {"probe",
       [](PagerPort* p) {
         uint8_t answer = 0;
         return ProbePager(p, kProbeByte, answer);
       }},
  };
  for (const int lost : {kSerialInvalidPort, kSerialGeneralError}) {
    for (const auto& c : cases) {
      ClosePagerPort(port);
      box = TimedBox{};
      port = OpenPagerPort();
      ASSERT_EQ(port->status, 0);
      t0 = HeadlessTime();
      box.Add(t0 + 5, {kProbeByte});  // one byte, then the line fails
      HeadlessOnWait([this, lost](uint32_t) {
        if (HeadlessTime() >= t0 + 20) box.lineStatus = lost;
      });
      EXPECT_EQ(c.transfer(port), kMsgNotResponding) << c.name;
      HeadlessOnWait(nullptr);
      EXPECT_LE(Elapsed(), 22u) << c.name;  // the deadlines are 5 and 10 seconds
      EXPECT_EQ(port->status, lost) << c.name;
      const size_t written = box.written.size();
      const uint32_t failedAt = HeadlessTime();
      EXPECT_EQ(c.transfer(port), kMsgNotResponding) << c.name;
      EXPECT_EQ(HeadlessTime(), failedAt) << c.name;
      EXPECT_EQ(box.written.size(), written) << c.name;
    }
  }
}

TEST(PagerPortIndex, FourthCharacterChoosesThePort) {
  const struct {
    const char* setting;
    int index;
  } cases[] = {{"COM1:", 0}, {"COM2:", 1}, {"COM3", 2}, {"COM4:", 3},
               {"COM5:", 0}, {"COMX", 0},  {"CO", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(PagerPortIndex(c.setting), c.index) << c.setting;
}

TEST_F(LinkTest, OpenTakesTheLineSettingsAsTheyAreNow) {
  TimedBox box;
  SerialAttachDevice(2, &box);
  ProgramSettings& s = Settings;
  s.comPort.Set("COM3:");
  s.bitRate.Set("4800 ");
  s.parity.Set("e");
  s.dataBits.Set("7");
  s.stopBits.Set("2");
  PagerPort* port = OpenPagerPort();
  EXPECT_EQ(port->status, 0);
  EXPECT_EQ(box.openRate, 4800);
  EXPECT_EQ(box.openParity, 'e');
  EXPECT_EQ(box.openData, 7);
  EXPECT_EQ(box.openStop, 2);
  ClosePagerPort(port);
  s.bitRate.Set("19200");
  port = OpenPagerPort();
  EXPECT_EQ(box.openRate, 19200);
  ClosePagerPort(port);
  SerialAttachDevice(2, nullptr);
}

}  // namespace

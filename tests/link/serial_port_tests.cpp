// The serial port layer over a real pseudo-terminal, and the line settings it refuses (each with
// its own message, before a byte moves).
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "link_test_support.h"
#include "platform/clock.h"
#include "platform/serial_internal.h"
#include "tests/host_files.h"
#include "tests/test_temp.h"
#include "ui/messages.h"

namespace {

// A pseudo-terminal whose slave side is COMn.
class PtyPort {
 public:
  explicit PtyPort(int portIndex) : index_(portIndex) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
    std::string var = "VANTIC_COM" + std::to_string(index_ + 1);
    setenv(var.c_str(), path_.c_str(), 1);
  }
  ~PtyPort() {
    std::string var = "VANTIC_COM" + std::to_string(index_ + 1);
    unsetenv(var.c_str());
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return !path_.empty(); }
  int master() const { return master_; }
  // The other side goes away, as a USB adapter pulled out or a box switched off does: the
  // slave side is hung up.
  void HangUp() {
    close(master_);
    master_ = -1;
  }

  // What the master side reads within a short time.
  std::string ReadSome(size_t want) {
    std::string got;
    while (got.size() < want) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      char buffer[256];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int index_;
  int master_ = -1;
  std::string path_;
};

// Waits (really) until the port has count bytes waiting.
bool WaitForBytes(SerialPort* port, long count) {
  for (int i = 0; i < 200; ++i) {
    if (SerialReceiveCount(port) >= count) return true;
    pollfd p{SerialPortFd(port), POLLIN, 0};
    poll(&p, 1, 10);
  }
  return SerialReceiveCount(port) >= count;
}

TEST(SerialPort, MovesBytesBothWaysOverAPseudoTerminal) {
  PtyPort pty(1);
  ASSERT_TRUE(pty.ok());
  SerialPort* port = SerialOpenPort(1, 9600, 'N', 8, 1);
  ASSERT_EQ(port->status, 0);
  EXPECT_GE(SerialPortFd(port), 0);
  EXPECT_EQ(SerialReadByte(port), -1);  // nothing waiting, and no wait

  for (uint8_t b : {0x00, 0xAA, 0x0D, 0x0A, 0xFF, 0x11, 0x13}) SerialWriteByte(port, b);
  EXPECT_EQ(pty.ReadSome(7), std::string("\x00\xAA\x0D\x0A\xFF\x11\x13", 7));

  const char reply[] = "\x0D\x0A\x00\x15\xBB\x03\x11";
  ASSERT_EQ(write(pty.master(), reply, 7), 7);
  ASSERT_TRUE(WaitForBytes(port, 7));
  EXPECT_EQ(SerialReceiveCount(port), 7);
  EXPECT_EQ(SerialReadByte(port), 0x0D);  // raw: no CR/LF translation, no flow control
  uint8_t block[16];
  EXPECT_EQ(SerialReadBlock(port, block, 3), 0);
  EXPECT_EQ(port->blockCount, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 3), std::string("\x0A\x00\x15", 3));
  EXPECT_EQ(SerialPeekByte(port), 0xBB);
  EXPECT_EQ(SerialReceiveCount(port), 3);
  EXPECT_EQ(SerialReadBlock(port, block, 16), 0);
  EXPECT_EQ(port->blockCount, 3);
  EXPECT_EQ(block[0], 0xBB);
  EXPECT_EQ(SerialReadBlock(port, block, 16), kSerialEmpty);
  EXPECT_EQ(port->blockCount, 0);
  SerialClosePort(port);
}

// The port's waits on the real clock: they sleep their time out on a quiet line, and a byte on
// the line ends them.
TEST(SerialPort, WaitsWakeWhenAByteArrives) {
  HeadlessStop();
  PtyPort pty(1);
  ASSERT_TRUE(pty.ok());
  SerialPort* port = SerialOpenPort(1, 9600, 'N', 8, 1);
  ASSERT_EQ(port->status, 0);
  int64_t start = PlatformMicros();
  EXPECT_FALSE(SerialWaitInput(port, 5));
  EXPECT_GE(PlatformMicros() - start, 40000);
  ASSERT_EQ(write(pty.master(), "\x21", 1), 1);
  EXPECT_TRUE(SerialWaitInput(port, 500));
  start = PlatformMicros();
  SerialWaitInputMicros(port, 5000000);
  EXPECT_LT(PlatformMicros() - start, 2500000) << "the waiting byte ends the wait";
  EXPECT_EQ(SerialReadByte(port), 0x21);
  SerialClosePort(port);
}

double ThreadCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A hung-up line is readable for ever without a byte to read. The port sees the hang-up at its
// next receive count, lets the device go, and its waits sleep instead of returning at once.
TEST(SerialPort, AHungUpLineIsSeenAtOnceAndItsWaitsSleep) {
  HeadlessStop();
  PtyPort pty(1);
  ASSERT_TRUE(pty.ok());
  const std::string path = SerialDeviceName(1);
  SerialPort* port = SerialOpenPort(1, 9600, 'N', 8, 1);
  ASSERT_EQ(port->status, 0);
  ASSERT_EQ(write(pty.master(), "\x21", 1), 1);
  ASSERT_TRUE(WaitForBytes(port, 1));
  pty.HangUp();
  EXPECT_EQ(SerialReceiveCount(port), 0);
  EXPECT_EQ(port->status, kSerialInvalidPort);
  EXPECT_EQ(SerialPortFd(port), -1);
  EXPECT_EQ(SerialReadByte(port), -1);
  SerialWriteByte(port, 0x55);  // goes nowhere, harmlessly

  const double cpu = ThreadCpuSeconds();
  const int64_t start = PlatformMicros();
  EXPECT_FALSE(SerialWaitInput(port, 20));
  SerialWaitInputMicros(port, 200000);
  const int64_t waited = PlatformMicros() - start;
  EXPECT_GE(waited, 380000) << "the waits sleep their time";
  EXPECT_LT(ThreadCpuSeconds() - cpu, 0.1) << "and use no CPU meanwhile";
  SerialClosePort(port);

  // The device is gone: opening it again says so. (Another process may have been given the
  // same pseudo-terminal number meanwhile; then there is a device of that name again.)
  if (access(path.c_str(), F_OK) != 0) {
    port = SerialOpenPort(1, 9600, 'N', 8, 1);
    EXPECT_EQ(port->status, kSerialInvalidPort) << path;
    SerialClosePort(port);
  }
}

// A device with nothing to say, behind COM1.
class QuietDevice : public SerialDevice {
 public:
  int Open(long, char, int, int) override { return 0; }
  void Close() override {}
  void Write(uint8_t) override {}
  int ReadByte() override { return -1; }
  long Waiting() override { return 0; }
};

// Headless the waits move the driven clock and run the wait hook; a scripted key ends the
// hundredths wait at once, but not the microseconds one.
TEST(SerialPort, HeadlessWaitsMoveTheDrivenClock) {
  HeadlessStart();
  QuietDevice quiet;
  SerialAttachDevice(0, &quiet);
  SerialPort* port = SerialOpenPort(0, 9600, 'N', 8, 1);
  ASSERT_EQ(port->status, 0);
  uint32_t waited = 0;
  HeadlessOnWait([&](uint32_t h) { waited += h; });
  const uint32_t start = HeadlessTime();
  EXPECT_FALSE(SerialWaitInput(port, 10));
  EXPECT_EQ(HeadlessTime(), start + 10);
  EXPECT_EQ(waited, 10u);
  SerialWaitInputMicros(port, 15000);  // one and a half hundredths: two pass
  EXPECT_EQ(HeadlessTime(), start + 12);
  HeadlessPushKey('k');
  EXPECT_TRUE(SerialWaitInput(port, 10));
  EXPECT_EQ(HeadlessTime(), start + 12);
  SerialWaitInputMicros(port, 1);
  EXPECT_EQ(HeadlessTime(), start + 13);
  SerialClosePort(port);
  SerialAttachDevice(0, nullptr);
}

TEST(SerialPort, LineSettingsMakeTheTermios) {
  const struct {
    long rate;
    char parity;
    int data, stop;
    speed_t speed;
    tcflag_t size, parityFlags;
  } cases[] = {
      {9600, 'N', 8, 1, B9600, CS8, 0},
      {19200, 'e', 7, 2, B19200, CS7, PARENB},
      {1200, 'O', 7, 1, B1200, CS7, PARENB | PARODD},
      {115200, 'm', 5, 1, B115200, CS5, PARENB | PARODD | CMSPAR},
      {300, 's', 6, 2, B300, CS6, PARENB | CMSPAR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    termios t{};
    t.c_cflag = CRTSCTS | PARENB | CS8;
    t.c_iflag = IXON | ICRNL | INPCK;
    t.c_lflag = ICANON | ECHO;
    ASSERT_TRUE(SerialLineTermios(&t, c.rate, c.parity, c.data, c.stop));
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parityFlags);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == 2);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL | INPCK), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
  }
}

// A pseudo-terminal keeps its own character size and parity, but takes the rate, the stop bits
// and raw mode.
TEST(SerialPort, LineSettingsReachAPseudoTerminal) {
  PtyPort pty(1);
  ASSERT_TRUE(pty.ok());
  SerialPort* port = SerialOpenPort(1, 19200, 'e', 7, 2);
  ASSERT_EQ(port->status, 0);
  termios t{};
  ASSERT_EQ(tcgetattr(SerialPortFd(port), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  SerialClosePort(port);
}

TEST(SerialPort, RefusesAPortOpenTwiceAndMissingDevices) {
  PtyPort pty(1);
  ASSERT_TRUE(pty.ok());
  SerialPort* first = SerialOpenPort(1, 9600, 'N', 8, 1);
  ASSERT_EQ(first->status, 0);
  SerialPort* second = SerialOpenPort(1, 9600, 'N', 8, 1);
  EXPECT_EQ(second->status, kSerialPortInUse);
  SerialClosePort(second);
  SerialClosePort(first);
  SerialPort* again = SerialOpenPort(1, 9600, 'N', 8, 1);
  EXPECT_EQ(again->status, 0);
  SerialClosePort(again);

  setenv("VANTIC_COM3", "/nonexistent/ttyQ9", 1);
  SerialPort* missing = SerialOpenPort(2, 9600, 'N', 8, 1);
  EXPECT_EQ(missing->status, kSerialInvalidPort);
  SerialWriteByte(missing, 1);  // harmless on a failed port
  EXPECT_EQ(SerialReadByte(missing), -1);
  SerialClosePort(missing);
  setenv("VANTIC_COM3", "/dev/null", 1);
  SerialPort* notTty = SerialOpenPort(2, 9600, 'N', 8, 1);
  EXPECT_EQ(notTty->status, kSerialNoUart);
  SerialClosePort(notTty);
  unsetenv("VANTIC_COM3");
}

// COMn is VANTIC_COMn, else the host settings' COMn, else /dev/ttyS<n-1>.
TEST(SerialPort, DeviceNamesComeFromTheEnvironmentThenTheHostSettings) {
  const std::string dir = MakeTestDirectory("vantic-com-names");
  ASSERT_FALSE(dir.empty());
  const std::string conf = dir + "/vantic.conf";
  setenv("VANTIC_CONFIG", conf.c_str(), 1);
  unsetenv("VANTIC_COM4");
  EXPECT_EQ(SerialDeviceName(3), "/dev/ttyS3");
  EXPECT_EQ(SerialDeviceNameSource(3), "");
  WriteHostFile(conf, "COM4 = /dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n");
  EXPECT_EQ(SerialDeviceName(3), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
  EXPECT_EQ(SerialDeviceNameSource(3), conf);
  setenv("VANTIC_COM4", "/dev/ttyUSB0", 1);
  EXPECT_EQ(SerialDeviceName(3), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDeviceNameSource(3), "VANTIC_COM4");
  unsetenv("VANTIC_COM4");
  unsetenv("VANTIC_CONFIG");
  unlink(conf.c_str());
  rmdir(dir.c_str());
}

// Every invalid setting is refused with its own status and message before the device is
// touched.
struct BadSetting {
  const char* name;
  int port;
  long rate;
  char parity;
  int data, stop;
  int16_t status;
  const char* message;
};

class SerialSettingTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(SerialSettingTest, IsRefusedWithItsMessage) {
  const BadSetting& c = GetParam();
  SerialPort* port = SerialOpenPort(c.port, c.rate, c.parity, c.data, c.stop);
  EXPECT_EQ(port->status, c.status);
  SerialClosePort(port);
  char lines[kMessageMaxLines][kMessageLineBytes];
  ASSERT_GT(MessageLines(SerialErrorMessage(c.status), lines), 0);
  EXPECT_STREQ(lines[0], c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SerialSettingTest,
    ::testing::Values(
        BadSetting{"Parity", 0, 9600, 'X', 8, 1, kSerialBadParity, "ERROR: Illegal parity."},
        BadSetting{"NoParity", 0, 9600, '\0', 8, 1, kSerialBadParity, "ERROR: Illegal parity."},
        BadSetting{"DataBits4", 0, 9600, 'N', 4, 1, kSerialBadDataBits,
                   "ERROR: Illegal data bits."},
        BadSetting{"DataBits9", 0, 9600, 'N', 9, 1, kSerialBadDataBits,
                   "ERROR: Illegal data bits."},
        BadSetting{"StopBits0", 0, 9600, 'N', 8, 0, kSerialBadStopBits,
                   "ERROR: Illegal stop bits."},
        BadSetting{"StopBits3", 0, 9600, 'N', 8, 3, kSerialBadStopBits,
                   "ERROR: Illegal stop bits."},
        BadSetting{"RateZero", 0, 0, 'N', 8, 1, kSerialBadBitRate, "ERROR: Illegal baud rate."},
        BadSetting{"RateTooHigh", 0, 230400, 'N', 8, 1, kSerialBadBitRate,
                   "ERROR: Illegal baud rate."},
        BadSetting{"RateNotStandard", 0, 9601, 'N', 8, 1, kSerialBadBitRate,
                   "ERROR: Illegal baud rate."},
        BadSetting{"PortFive", 4, 9600, 'N', 8, 1, kSerialInvalidPort,
                   "ERROR: Port is invalid or not opened."}),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return info.param.name; });

// A transaction on a port with a bad setting shows the message and sends nothing.
TEST_F(LinkTest, TransactionOnABadLineSettingShowsItsMessageAndSendsNothing) {
  const struct {
    const char* field;
    const char* value;
    int16_t code;
    const char* message;
  } cases[] = {
      {"parity", "X", -45, "ERROR: Illegal parity."},
      {"dataBits", "9", -46, "ERROR: Illegal data bits."},
      {"stopBits", "3", -47, "ERROR: Illegal stop bits."},
      {"bitRate", "12345", -48, "ERROR: Illegal baud rate."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    SetUp();
    screens.clear();
    StartPager(SimConfig{});
    ProgramSettings& s = Settings;
    if (std::string(c.field) == "parity") s.parity.Set(c.value);
    if (std::string(c.field) == "dataBits") s.dataBits.Set(c.value);
    if (std::string(c.field) == "stopBits") s.stopBits.Set(c.value);
    if (std::string(c.field) == "bitRate") s.bitRate.Set(c.value);
    HeadlessPushKey(kKeyEnter);
    CaptureScreenAtKeys();
    EXPECT_EQ(PagerTransaction(ReadPager), c.code);
    EXPECT_TRUE(ScreenHas(screens, c.message));
    EXPECT_TRUE(device->written.empty());
    EXPECT_EQ(device->inner().opens(), 0);
  }
}

TEST_F(LinkTest, LowerCaseParityOpens) {
  StartPager(SimConfig{});
  Settings.parity.Set("e");
  PagerPort* port = OpenPagerPort();
  EXPECT_EQ(port->status, 0);
  EXPECT_EQ(device->inner().openParity(), 'e');
  ClosePagerPort(port);
}

}  // namespace

// The read and the program over a real pseudo-terminal, against the pagersim program, on the
// real clock: the whole path through termios, poll() and the other process.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "link_test_support.h"
#include "sim/image_file.h"
#include "tests/test_temp.h"
#include "ui/timers.h"

namespace {

const std::string kPagersim = VANTIC_BINARY_DIR "/sim/pagersim";

class PagersimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kPagersim.c_str(), X_OK) != 0) GTEST_SKIP() << "pagersim is not built";
    dir_ = MakeTestDirectory("vantic-link");
    ASSERT_FALSE(dir_.empty());
    imagePath_ = dir_ + "/pager.img";
    // The real clock and poll(), with a keyboard that has ended: a message box that should not
    // appear ends the test program instead of waiting for a key.
    HeadlessStop();
    savedStdin_ = dup(STDIN_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    close(devNull);
    ResetProgramData();
    UseCom1At9600();
    SerialAttachDevice(0, nullptr);
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
    if (savedStdin_ >= 0) {
      dup2(savedStdin_, STDIN_FILENO);
      close(savedStdin_);
    }
    unsetenv("VANTIC_COM1");
    if (!dir_.empty()) {
      unlink(imagePath_.c_str());
      rmdir(dir_.c_str());
    }
  }

  // Starts pagersim with the image and extra options; COM1 becomes its pseudo-terminal.
  void StartPagersim(const SimImage& image, std::vector<std::string> options) {
    std::string error;
    ASSERT_TRUE(SimSaveImage(imagePath_, image, &error)) << error;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test program that ended early
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<std::string> args = {kPagersim, "--image", imagePath_};
      args.insert(args.end(), options.begin(), options.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string path;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') path += c;
    close(out[0]);
    ASSERT_FALSE(path.empty()) << "pagersim printed no device";
    setenv("VANTIC_COM1", path.c_str(), 1);
  }

  SimImage StoredImage() {
    SimImage image{};
    bool missing = false;
    std::string error;
    EXPECT_TRUE(SimLoadImage(imagePath_, &image, &missing, &error)) << error;
    return image;
  }

  static SimImage Programmed() {
    SimImage image{};
    for (int i = 0; i < kSimImageBytes; ++i) image[i] = static_cast<uint8_t>((i * 13 + 5) & 0xFF);
    image[kSimTypeByte] = 33;
    image[kSimSecurityByte] = 0;
    return image;
  }

  std::string dir_, imagePath_;
  pid_t pid_ = -1;
  int savedStdin_ = -1;
};

TEST_F(PagersimTest, ReadAndProgramOverAPseudoTerminal) {
  SimImage image = Programmed();
  StartPagersim(image, {"--type", "33", "--rate", "9600", "--serial", "Q7PTY00042"});
  Link.AccessReply = 0;
  Link.PasswordEntered = 0;

  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(Shared.identity.PagerType, 33);
  EXPECT_STREQ(Shared.config.SerialNumber.c_str(), "Q7PTY00042");
  EXPECT_EQ(memcmp(Shared.image.bytes, image.data(), kImageBytes), 0);

  for (int i = 300; i < 340; ++i) Shared.image.bytes[i] = static_cast<uint8_t>(~i);
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  SimImage stored = StoredImage();
  EXPECT_EQ(memcmp(Shared.image.bytes, stored.data(), kImageBytes), 0);
}

TEST_F(PagersimTest, ProbeRaceOverAPseudoTerminal) {
  SimImage image = Programmed();
  StartPagersim(image, {"--rate", "9600", "--answer-on-repeat-probe", "--echo-crossing-probe"});
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(memcmp(Shared.image.bytes, image.data(), kImageBytes), 0);
  Shared.image.bytes[700] ^= 0x3C;
  ASSERT_EQ(PagerTransaction(ProgramPager), 0);
  SimImage stored = StoredImage();
  EXPECT_EQ(memcmp(Shared.image.bytes, stored.data(), kImageBytes), 0);
}

// ---- The device vanishes in the middle of the image ----

// The link's own transfers as a PC for the protocol's exchanges; each stops at the first
// failure and keeps its status.
class LinkPc {
 public:
  explicit LinkPc(PagerPort* port) : port_(port) {}
  void Send(const bench::Bytes& bytes) {
    uint16_t sum = 0;
    if (status_ == 0) {
      status_ = SendBytes(port_, bytes.data(), static_cast<int>(bytes.size()), 500, true, sum);
    }
  }
  void Receive(int count) {
    std::vector<uint8_t> buffer(static_cast<size_t>(count) + 1);
    if (status_ == 0) status_ = ReceiveBytes(port_, buffer.data(), count, 9000, Link.progress);
  }
  void Pause(int hundredths) {
    if (status_ == 0) DelayHundredths(static_cast<float>(hundredths));
  }
  void Probe() {
    uint8_t answer = 0;
    if (status_ == 0) status_ = ProbePager(port_, kProbeByte, answer);
  }
  int16_t status() const { return status_; }

 private:
  PagerPort* port_;
  int16_t status_ = 0;
};

double ThreadCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// What the progress hook does when the image has come that far: pagersim is killed.
struct Vanishing {
  pid_t pid = -1;
  int atByte = 0;  // of the image
  double wall = 0, cpu = 0;
};
Vanishing gVanishing;

void KillAtImageByte(int done, int) {
  if (gVanishing.pid <= 0 || done != 1 + gVanishing.atByte) return;  // the verdict comes first
  kill(gVanishing.pid, SIGKILL);
  waitpid(gVanishing.pid, nullptr, 0);
  gVanishing.pid = -1;
  gVanishing.wall = bench::WallSeconds();
  gVanishing.cpu = ThreadCpuSeconds();
}

struct VanishCase {
  long rate;
  int atByte;
};

class DeviceVanishes : public PagersimTest, public ::testing::WithParamInterface<VanishCase> {};

// The pager side of the line is killed in the middle of the image, as when a USB adapter is
// pulled out: the receive ends within a second with -16 and uses no CPU meanwhile, and the
// device opened afresh works once it is back.
TEST_P(DeviceVanishes, TheReceiveEndsAtOnceAndTheNextOpenWorks) {
  const VanishCase& c = GetParam();
  const std::string link = dir_ + "/com1";
  const std::string rate = std::to_string(c.rate);
  StartPagersim(Programmed(), {"--rate", rate, "--link", link});
  setenv("VANTIC_COM1", link.c_str(), 1);
  Settings.bitRate.Set(rate.c_str());
  PagerPort* port = OpenPagerPort();
  ASSERT_EQ(port->status, 0);
  gVanishing = {pid_, c.atByte, 0, 0};
  pid_ = -1;  // the hook ends it
  Link.progress = KillAtImageByte;
  LinkPc pc(port);
  bench::ReadExchange(pc, {0x46, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00}, 2 + 15 + 20 + 1);
  const double wall = bench::WallSeconds(), cpu = ThreadCpuSeconds();
  Link.progress = nullptr;
  ASSERT_GT(gVanishing.wall, 0) << "pagersim was not killed; status " << pc.status();
  EXPECT_EQ(pc.status(), kMsgNotResponding);
  EXPECT_LT(wall - gVanishing.wall, 1.0) << "seconds from the hang-up to the end";
  EXPECT_LT(cpu - gVanishing.cpu, 0.1) << "CPU seconds from the hang-up to the end";
  EXPECT_LT(port->status, 0);
  DelayHundredths(1);
  ClosePagerPort(port);

  // The device is back (under the same name): the next read opens it afresh and works.
  StartPagersim(Programmed(), {"--rate", rate, "--link", link});
  setenv("VANTIC_COM1", link.c_str(), 1);
  ResetProgramData();
  UseCom1At9600();
  Settings.bitRate.Set(rate.c_str());
  ASSERT_EQ(PagerTransaction(ReadPager), 0);
  EXPECT_EQ(memcmp(Shared.image.bytes, Programmed().data(), kImageBytes), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, DeviceVanishes,
                         ::testing::Values(VanishCase{1200, 240}, VanishCase{9600, 292}),
                         [](const auto& info) { return std::to_string(info.param.rate); });

}  // namespace

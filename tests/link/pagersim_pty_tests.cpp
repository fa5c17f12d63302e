// The read and the program over a real pseudo-terminal, against the pagersim program, on the
// real clock: the whole path through termios, poll() and the other process.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "link_test_support.h"
#include "sim/image_file.h"
#include "tests/test_temp.h"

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

}  // namespace

// The pagersim program over a real pseudo-terminal, opened the way a serial port is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/factory_image.h"
#include "sim/image_file.h"
#include "sim_test_support.h"
#include "tests/test_temp.h"

namespace {

namespace fs = std::filesystem;

// One pagersim process with pipes on its standard input and output.
class PagerSimProcess {
 public:
  // A failed ASSERT returns from the test at once, so the destructor is what ends the child on
  // that path too.
  ~PagerSimProcess() { Stop(); }

  // Forks, runs the program in the child and returns true once a whole non-empty line has come
  // from its output. A child that ends without printing a line gives false with pid_ still set, so
  // the test can go on to Wait for its exit status.
  bool Start(const std::vector<std::string>& options) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return false;
    std::string program = std::string(VANTIC_BINARY_DIR) + "/sim/pagersim";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      // The child must drop its copy of the write end, or its standard input would never reach end
      // of file when the parent closes its own.
      close(in[1]);
      close(out[0]);
      // execv wants a null-terminated array of pointers; these point into program and options,
      // which stay unchanged until the new program takes over.
      std::vector<char*> argv;
      argv.push_back(program.data());
      for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output that fork
      // copied from the test process.
      _exit(127);
    }
    close(in[0]);
    // With the parent's copy of the write end closed, a child that exits early gives end of file
    // and Start fails at once, not after the 10 s poll.
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    // The first line is the device path.
    std::string line;
    char c;
    // One byte at a time takes nothing past the newline. The 10 s limit applies to each byte, and
    // a line stops growing at 256.
    while (line.size() < 256) {
      pollfd p{stdout_, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0 || read(stdout_, &c, 1) != 1) return false;
      if (c == '\n') break;
      line += c;
    }
    path_ = line;
    return !path_.empty();
  }

  void CloseStdin() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }

  // Waits (up to 10 s) for the process to end; its exit status, or -1.
  int Wait() {
    // 1000 tries 10 ms apart make the 10 s; WNOHANG keeps each try from blocking.
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Once reaped, the process id may be given to another process, so it is forgotten before
        // Stop could signal it.
        pid_ = -1;
        // Death by a signal gives -1 just as running out of time does; only pid_ tells the two
        // apart.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

  // Asks with SIGTERM and, if the child is still there after Wait, kills it with SIGKILL. A second
  // call sends no signal and returns the status saved by the first.
  int Stop() {
    if (pid_ <= 0) return exit_;
    kill(pid_, SIGTERM);
    exit_ = Wait();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    CloseStdin();
    if (stdout_ >= 0) close(stdout_);
    stdout_ = -1;
    return exit_;
  }

  const std::string& path() const { return path_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int exit_ = -1;
  std::string path_;
};

// The PC's end: the device opened raw, as the port layer does.
class Port {
 public:
  explicit Port(const std::string& path, speed_t speed = B9600, int stopBits = 1) {
    // O_NOCTTY keeps the device from becoming the test's controlling terminal; O_NONBLOCK leaves
    // the waiting to poll, which has time limits.
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return;
    termios t;
    tcgetattr(fd_, &t);
    // Raw mode turns off the terminal's own echo, line buffering and CR/LF translation, so an echo
    // seen by a test comes from the simulator.
    cfmakeraw(&t);
    cfsetspeed(&t, speed);
    // cfmakeraw leaves CSTOPB as it was, so it is cleared before two stop bits are asked for.
    t.c_cflag &= ~CSTOPB;
    if (stopBits == 2) t.c_cflag |= CSTOPB;
    tcsetattr(fd_, TCSANOW, &t);
  }
  ~Port() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  void Write(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = write(fd_, bytes.data() + done, bytes.size() - done);
      if (w > 0) done += static_cast<size_t>(w);
      if (w < 0 && errno != EAGAIN && errno != EINTR) return;
      // A full buffer is waited on for up to 100 ms a turn, then the rest is tried again from
      // done.
      if (w <= 0) {
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, 100);
      }
    }
  }
  // Reads exactly n bytes, or what came within 10 s.
  Bytes Read(size_t n) {
    Bytes out;
    while (out.size() < n) {
      pollfd p{fd_, POLLIN, 0};
      // The limit starts anew for each chunk, so it bounds the silence and not the whole read.
      if (poll(&p, 1, 10000) <= 0) break;
      uint8_t chunk[1024];
      // Never takes more than is still wanted; later bytes stay queued for the next Read.
      ssize_t r = read(fd_, chunk, std::min(sizeof chunk, n - out.size()));
      if (r > 0) out.insert(out.end(), chunk, chunk + r);
    }
    return out;
  }
  // Sends the bytes and returns the echoes and answers that come back.
  Bytes Exchange(const Bytes& send, size_t answers) {
    Write(send);
    // Counts one echo for each byte sent, so it suits only a pager that echoes.
    return Read(send.size() + answers);
  }

 private:
  int fd_ = -1;
};

struct PagerSimPty : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = MakeTestDirectory("vantic-pagersim");
    ASSERT_FALSE(dir.empty());
  }
  // The test body's locals are gone by now, so the simulator has ended before its files are
  // removed.
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PagerSimPty, PrintsTheDeviceAndAnswersAProbe) {
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--type", "34"}));
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(sim.path().rfind("/dev/pts/", 0), 0u) << sim.path();
  Port port(sim.path());
  ASSERT_TRUE(port.ok());
  EXPECT_EQ(Show(port.Exchange({0xAA}, 1)), Show({0xAA, 0x22}));
  // Bytes that a terminal would translate go through untouched.
  EXPECT_EQ(Show(port.Exchange(Hex("01 01 0D 00 00 00 03 00"), 1)),
            Show(Hex("01 01 0D 00 00 00 03 00 4E")));
  EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(PagerSimPty, PortCanBeClosedAndOpenedAgain) {
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({}));
  for (int i = 0; i < 3; ++i) {
    Port port(sim.path());
    ASSERT_TRUE(port.ok());
    EXPECT_EQ(Show(port.Exchange({0xAA}, 1)), Show({0xAA, 0x21})) << i;
  }
}

TEST_F(PagerSimPty, LinkIsMadeAndRemovedOnSigterm) {
  fs::path link = dir / "com1";
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--link", link.string()}));
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link).string(), sim.path());
  {
    Port port(link.string());
    ASSERT_TRUE(port.ok());
    EXPECT_EQ(Show(port.Exchange({0xAA}, 1)), Show({0xAA, 0x21}));
  }
  EXPECT_EQ(sim.Stop(), 0);
  // symlink_status looks at the link itself; following it would hide a dangling link left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(PagerSimPty, LinkNeverReplacesAnOrdinaryFile) {
  fs::path file = dir / "keep";
  std::ofstream(file) << "mine";
  PagerSimProcess sim;
  EXPECT_FALSE(sim.Start({"--link", file.string()}));
  EXPECT_EQ(sim.Wait(), 1);
  std::ifstream in(file);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "mine");
}

TEST_F(PagerSimPty, ExitsAtTheEndOfInputWhenAsked) {
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--exit-on-eof"}));
  sim.CloseStdin();
  // Wait sends no signal, so status 0 shows that the program ended by itself.
  EXPECT_EQ(sim.Wait(), 0);
}

TEST_F(PagerSimPty, FreshImageFileIsUnprogrammedAndRewrittenAfterProgramming) {
  std::string image = (dir / "pager.img").string();
  std::string log = (dir / "pager.log").string();
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--image", image, "--log", log, "--serial", "SIM0000042"}));
  SimImage stored{};
  bool missing;
  std::string error;
  ASSERT_TRUE(SimLoadImage(image, &stored, &missing, &error)) << error;
  EXPECT_EQ(std::string(stored.begin() + 93, stored.begin() + 103), "SIM0000042");

  Port port(sim.path());
  ASSERT_TRUE(port.ok());
  port.Exchange({0xAA}, 1);
  // Language 2, identity 15, serial block 20 and status 1 make 38; the 8 echoes bring it to 46. No
  // 0xBB or image follows status U.
  Bytes read = port.Exchange(kReadPacket, 2 + 15 + 20 + 1);
  ASSERT_EQ(read.size(), 8u + 38);
  EXPECT_EQ(read.back(), 'U');  // unprogrammed

  SimConfig config;
  SimImage next = ProgrammedImage(config);
  next[600] = 0x99;
  port.Exchange({0xAA}, 1);
  EXPECT_EQ(Show(port.Exchange(ProgramPacket(0x0F), 2)),
            Show(Cat({ProgramPacket(0x0F), Text("U"), {0xBB}})));
  // 768 image bytes and the low byte of their sum, 769 in all.
  Bytes body = Cat({ImageBytes(next), {SumOf(ImageBytes(next))}});
  Bytes echoed = port.Exchange(body, 2);
  ASSERT_EQ(echoed.size(), body.size() + 2);
  EXPECT_EQ(Show(Bytes(echoed.end() - 2, echoed.end())), Show({0x06, '.'}));

  // The program is still running here, so the file must be rewritten by the time the answer
  // arrives, not at exit.
  ASSERT_TRUE(SimLoadImage(image, &stored, &missing, &error)) << error;
  EXPECT_EQ(stored, next);
  EXPECT_EQ(sim.Stop(), 0);

  // Started again, the pager has kept its image and reports itself programmed.
  PagerSimProcess again;
  ASSERT_TRUE(again.Start({"--image", image}));
  Port port2(again.path());
  port2.Exchange({0xAA}, 1);
  // A programmed pager adds 0xBB and the 768 image bytes: 38 + 1 + 768 = 807.
  Bytes read2 = port2.Exchange(kReadPacket, 2 + 15 + 20 + 1 + 1 + 768);
  ASSERT_EQ(read2.size(), 8u + 807);
  EXPECT_EQ(Show(Bytes(read2.end() - 768, read2.end())), Show(ImageBytes(next)));

  std::ifstream in(log);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("ReadPager"), std::string::npos);
  EXPECT_NE(all.find("ProgramPager"), std::string::npos);
  EXPECT_NE(all.find("18 0F 0D 00 00 00 03 00"), std::string::npos);
}

// The log tells the line settings the PC opened its port with, each time they change.
TEST_F(PagerSimPty, LogsTheLineSettingsOfThePc) {
  std::string log = (dir / "line.log").string();
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--log", log}));
  {
    Port port(sim.path(), B4800, 2);
    ASSERT_TRUE(port.ok());
    EXPECT_EQ(port.Exchange({0xAA}, 1).size(), 2u);
    // A second probe with unchanged settings, which must not log the line again.
    EXPECT_EQ(port.Exchange({0xAA}, 1).size(), 2u);
  }
  {
    Port port(sim.path(), B19200);
    ASSERT_TRUE(port.ok());
    EXPECT_EQ(port.Exchange({0xAA}, 1).size(), 2u);
  }
  EXPECT_EQ(sim.Stop(), 0);
  std::ifstream in(log);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t slow = all.find("line 4800 bit/s 8N2");
  const size_t fast = all.find("line 19200 bit/s 8N1");
  ASSERT_NE(slow, std::string::npos) << all;
  ASSERT_NE(fast, std::string::npos) << all;
  EXPECT_LT(slow, all.find("probe"));  // noted before the first byte it carried
  EXPECT_LT(slow, fast);
  EXPECT_EQ(all.find("line 4800", slow + 1), std::string::npos);  // once while it stays
}

TEST_F(PagerSimPty, BadImageFileStopsTheProgram) {
  std::string image = (dir / "bad.img").string();
  std::ofstream(image) << "short";
  PagerSimProcess sim;
  EXPECT_FALSE(sim.Start({"--image", image}));
  EXPECT_EQ(sim.Wait(), 2);
}

}  // namespace

namespace {

TEST_F(PagerSimPty, PacedLineDeliversEverything) {
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--rate", "1200"}));
  Port port(sim.path());
  ASSERT_TRUE(port.ok());
  // Written back to back, the packet queues on the wire and still comes back whole and in order.
  EXPECT_EQ(Show(port.Exchange(Cat({{0xAA}, kAccessPacket}), 2)),
            Show(Cat({{0xAA, 0x21}, kAccessPacket, Text("N")})));
}

}  // namespace

namespace {

TEST_F(PagerSimPty, CorvanePagerGivesNoEcho) {
  PagerSimProcess sim;
  ASSERT_TRUE(sim.Start({"--corvane", "--corvane-type", "20"}));
  Port port(sim.path());
  ASSERT_TRUE(port.ok());
  port.Write({0xAA});
  // Decimal 20, the type given on the command line; with an echo the first byte would be 0xAA.
  EXPECT_EQ(Show(port.Read(1)), Show({20}));
  port.Write({0x43, 0x50, 0x50, 0x90});
  Bytes reply = port.Read(22);
  ASSERT_EQ(reply.size(), 22u);
  EXPECT_EQ(reply[0], 'N');
  EXPECT_EQ(reply[21], 0xBB);
}

TEST_F(PagerSimPty, CorvaneDataFileMustHoldItsSize) {
  std::string data = (dir / "corvane.bin").string();
  std::ofstream(data) << "short";
  PagerSimProcess sim;
  EXPECT_FALSE(sim.Start({"--corvane-data", data}));
  EXPECT_EQ(sim.Wait(), 2);
}

}  // namespace

// The terminal backend on a pseudo-terminal: keys decoded from what the terminal sends, the
// screen taken over and given back (also on a kill signal), and a window too small for it.
#include "platform/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

// A child process that runs the terminal backend on a pseudo-terminal and reports the keys it
// reads through a pipe.
class TerminalChild {
 public:
  // With a command, the child runs it through the shell first, then reads the keys. The window
  // starts at rows x 80, on a terminal of type term.
  explicit TerminalChild(int keys, const char* command = nullptr, int rows = 25,
                         const char* term = "xterm-256color") {
    int report[2];
    if (pipe(report) != 0) return;
    winsize ws{static_cast<unsigned short>(rows), 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      close(report[0]);
      setenv("TERM", term, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      if (!PlatformStartTerminal()) _exit(2);
      uint8_t* cells = VideoMemory();
      cells[0] = 'V';
      if (command != nullptr) PlatformRunCommand(command);
      for (int i = 0; i < keys; ++i) {
        int key = BiosReadKey();
        if (write(report[1], &key, sizeof key) != sizeof key) _exit(3);
      }
      PlatformEndTerminal();
      _exit(0);
    }
    close(report[1]);
    report_ = report[0];
    // Our own hold on the terminal, to read its modes after the child has gone.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~TerminalChild() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (report_ >= 0) close(report_);
  }
  bool started() const { return pid_ > 0; }

  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads the terminal's output for a while.
  void Pump(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0)
          output += std::string(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno == EIO)
          break;
      }
    }
  }

  // Pumps the output until the text appears (or a few seconds pass).
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 300 && output.find(text) == std::string::npos; ++i) Pump(10);
    return output.find(text) != std::string::npos;
  }

  // The next reported key, or -1 when none comes within the time.
  int NextKey(int ms = 3000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      Pump(5);
      pollfd p{report_, POLLIN, 0};
      if (poll(&p, 1, 5) > 0) {
        int key;
        if (read(report_, &key, sizeof key) == sizeof key) return key;
        return -1;
      }
    }
    return -1;
  }

  int Wait() {
    int status = 0;
    for (int i = 0; i < 300; ++i) {
      Pump(10);
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        Pump(20);
        return status;
      }
    }
    return -1;
  }

  void Resize(int rows, int cols) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  bool Cooked() {
    termios t;
    return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }

  pid_t pid() const { return pid_; }
  std::string output;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  int slave_ = -1;
  bool reaped_ = false;
};

TEST(Terminal, KeysArriveDecodedAndTheTerminalComesBack) {
  TerminalChild child(6);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("V"));
  EXPECT_NE(child.output.find("\x1b[?1049h"), std::string::npos) << "full-screen mode";
  EXPECT_FALSE(child.Cooked());
  child.Send("\x1b[A");
  EXPECT_EQ(child.NextKey(), 328);
  child.Send("x");
  EXPECT_EQ(child.NextKey(), 'x');
  child.Send("\x03");
  EXPECT_EQ(child.NextKey(), 3) << "Ctrl-C is a key, not the end of the program";
  child.Send("\x1b");
  EXPECT_EQ(child.NextKey(), 27) << "Esc alone, after the delay";
  child.Send("\x1bv");
  EXPECT_EQ(child.NextKey(), 303);
  child.Send("\xc3\xa9");
  EXPECT_EQ(child.NextKey(), 0x82);
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(child.output.rfind("\x1b[?1049l"), std::string::npos) << "left full-screen mode";
  EXPECT_TRUE(child.Cooked());
}

TEST(Terminal, AKillSignalGivesTheTerminalBack) {
  TerminalChild child(1);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("V"));
  kill(child.pid(), SIGTERM);
  int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_NE(child.output.rfind("\x1b[?1049l"), std::string::npos);
  EXPECT_TRUE(child.Cooked());
}

// The terminal belongs to a command while it runs: a suspend and resume of the program in the
// meantime must not put it back into the program's raw mode under the command.
TEST(Terminal, ASuspendDuringACommandLeavesTheTerminalToTheCommand) {
  TerminalChild child(1, "printf R; sleep 1");
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("R"));
  kill(child.pid(), SIGTSTP);
  child.Pump(100);
  kill(child.pid(), SIGCONT);
  child.Pump(100);
  EXPECT_TRUE(child.Cooked());
  ASSERT_TRUE(child.WaitFor("V")) << "the screen is drawn again after the command";
  EXPECT_FALSE(child.Cooked());
  child.Send("k");
  EXPECT_EQ(child.NextKey(), 'k');
}

TEST(Terminal, ASmallWindowAsksToBeEnlargedAndDropsKeysTypedMeanwhile) {
  TerminalChild child(1);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("V"));
  child.Resize(20, 60);
  EXPECT_TRUE(child.WaitFor("this one is 60 x 20. Please enlarge it."));
  child.Send("k");
  EXPECT_EQ(child.NextKey(300), -1) << "nothing is delivered while the window is too small";
  child.output.clear();
  child.Resize(25, 80);
  EXPECT_TRUE(child.WaitFor("V")) << "the screen was drawn again";
  EXPECT_EQ(child.NextKey(300), -1) << "the key typed blind was dropped";
  child.Send("m");
  EXPECT_EQ(child.NextKey(), 'm');
}

// A window of 80 x 24 (many terminals' default): an xterm is asked once to make it 80 x 25; the
// request to enlarge it stays until the window is big enough.
TEST(Terminal, AnXtermTooSmallIsAskedOnceToResizeItself) {
  constexpr const char* kRequest = "\x1b[8;25;80t";
  TerminalChild child(1, nullptr, 24);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("this one is 80 x 24. Please enlarge it."));
  EXPECT_EQ(child.output.find(kRequest), child.output.rfind(kRequest));
  ASSERT_NE(child.output.find(kRequest), std::string::npos);
  child.Resize(25, 80);  // what the terminal does when it obeys
  EXPECT_TRUE(child.WaitFor("V"));
  child.output.clear();
  child.Resize(24, 80);  // made smaller again by the user: no second request
  EXPECT_TRUE(child.WaitFor("Please enlarge it."));
  EXPECT_EQ(child.output.find(kRequest), std::string::npos);
}

TEST(Terminal, AMultiplexerIsNotAskedToResize) {
  TerminalChild child(1, nullptr, 24, "screen");
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitFor("this one is 80 x 24. Please enlarge it."));
  EXPECT_EQ(child.output.find("\x1b[8;"), std::string::npos);
}

}  // namespace

namespace {

TEST(Terminal, CommandsRunThroughTheShellWithTheirExitStatus) {
  EXPECT_EQ(PlatformRunCommand("true"), 0);
  EXPECT_EQ(PlatformRunCommand("exit 3"), 3);
  EXPECT_EQ(PlatformRunCommand(nullptr), -1);
}

}  // namespace

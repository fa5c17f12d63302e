// The BIOS printer service over the host's printers: devices, files and print commands.
#include "platform/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {

constexpr int kWriteFailed = kPrinterTimeout | kPrinterIoError;
constexpr int kParallelMajor = 6;      // the lp driver's devices (/dev/lp0 ...)
constexpr int kUsbPrinterMajor = 180;  // the usblp driver's devices (/dev/usb/lp0 ...)
constexpr int kStalledMs = 20000;      // a device that takes no byte for this long has failed
constexpr int kCommandWaitMs = 60000;  // how long the end of a job waits for its command
constexpr int kPollMs = 10;

// The job open on a printer: the first byte opened it, BiosPrinterEndJob ends it.
struct Job {
  bool open = false;
  bool failed = false;  // a byte could not be given to the printer
  HostPrinter::Kind kind = HostPrinter::kNone;
  int fd = -1;
  pid_t pid = -1;  // the command's process
};
Job gJobs[kParallelPrinters];

bool ValidPrinter(int printer) {
  return printer >= 0 && printer < kParallelPrinters;
}

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Pause() {
  poll(nullptr, 0, kPollMs);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program a command word names: the word itself when it holds a '/', else the first
// executable of that name on PATH; empty when there is none.
std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The BIOS status of a printer device: from the lp driver's status request where the device
// has one; a device without it counts as ready when it opens.
int DeviceStatus(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kPrinterOffLine;
  struct stat st;
  int status = 0;
  int result = kPrinterReady;
  if (fstat(fd, &st) == 0 && ioctl(fd, LPGETSTATUS, &status) == 0) {
    if (major(st.st_rdev) == kParallelMajor) result = BiosStatusOfParallelPort(status);
    if (major(st.st_rdev) == kUsbPrinterMajor) result = BiosStatusOfUsbPrinter(status);
  }
  close(fd);
  return result;
}

int FileStatus(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0)
    return access(path.c_str(), W_OK) == 0 ? kPrinterReady : kPrinterOffLine;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return access(dir.c_str(), W_OK | X_OK) == 0 ? kPrinterReady : kPrinterOffLine;
}

// Starts the command with its standard input on a pipe whose other end is returned in *fd;
// its output goes to /dev/null (it would land on the program's screen).
pid_t StartCommand(const std::vector<std::string>& words, int* fd) {
  std::string program = FindProgram(words[0]);
  if (program.empty()) return -1;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // Its own process group (the terminal's keys are not its business), default signals and an
  // empty signal mask.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int err = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[0]);
  if (err != 0) {
    close(pipeFds[1]);
    return -1;
  }
  *fd = pipeFds[1];
  return pid;
}

// Writes one byte; a full device is waited for until it stalls. A command that has gone
// closes its pipe: the write then fails with EPIPE, and the SIGPIPE it raises is taken back
// here instead of ending the program.
bool WriteByte(int fd, uint8_t ch) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  bool ok = false;
  int64_t stalledAt = NowMs() + kStalledMs;
  for (;;) {
    ssize_t n = write(fd, &ch, 1);
    if (n == 1) {
      ok = true;
      break;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && NowMs() < stalledAt) {
      Pause();
      continue;
    }
    break;
  }
  if (!ok && errno == EPIPE) {
    timespec zero{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

// Opens the job: the device, the file (appended) or the command.
void OpenJob(int printer) {
  Job& job = gJobs[printer];
  HostPrinter target = HostPrinterOf(printer);
  job = Job{};
  job.open = true;
  job.kind = target.kind;
  switch (target.kind) {
    case HostPrinter::kDevice:
      job.fd = open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      break;
    case HostPrinter::kFile:
      job.fd = open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      break;
    case HostPrinter::kCommand:
      job.pid = StartCommand(target.argv, &job.fd);
      break;
    case HostPrinter::kNone:
      break;
  }
  job.failed = job.fd < 0;
}

// Waits for the command to end; false when it failed or had to be stopped.
bool CommandSucceeded(pid_t pid) {
  int status = 0;
  int64_t deadline = NowMs() + kCommandWaitMs;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0 && errno != EINTR) return false;
    if (NowMs() >= deadline) break;
    Pause();
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

}  // namespace

int BiosStatusOfParallelPort(int statusRegister) {
  // The BIOS inverts the acknowledge and error lines of the register; its low bits are unused.
  return (statusRegister & 0xF8) ^ (kPrinterAcknowledge | kPrinterIoError);
}

int BiosStatusOfUsbPrinter(int portStatus) {
  const bool paperEmpty = portStatus & 0x20, selected = portStatus & 0x10,
             noError = portStatus & 0x08;
  if (paperEmpty) return kPrinterOffLine | kPrinterOutOfPaper;
  if (!selected || !noError) return kPrinterOffLine;
  return kPrinterReady;
}

std::vector<std::string> SplitCommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        word += c;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

HostPrinter HostPrinterOf(int printer) {
  HostPrinter p;
  if (!ValidPrinter(printer)) return p;
  const char* name = printer == 0 ? "VANTIC_PRN1" : "VANTIC_PRN2";
  std::string text = Trimmed(std::getenv(name));
  if (text.empty()) {
    if (!FindProgram("lp").empty()) {
      p.kind = HostPrinter::kCommand;
      p.argv = {"lp"};
    }
    return p;
  }
  if (text[0] == '|') {
    p.argv = SplitCommandWords(text.substr(1));
    if (!p.argv.empty()) p.kind = HostPrinter::kCommand;
    return p;
  }
  struct stat st;
  p.kind = stat(text.c_str(), &st) == 0 && S_ISCHR(st.st_mode) ? HostPrinter::kDevice
                                                               : HostPrinter::kFile;
  p.path = text;
  return p;
}

int BiosPrinterStatus(int printer) {
  if (!ValidPrinter(printer)) return kPrinterOffLine;
  const Job& job = gJobs[printer];
  if (job.open) return job.failed ? kWriteFailed : kPrinterReady;
  HostPrinter target = HostPrinterOf(printer);
  switch (target.kind) {
    case HostPrinter::kDevice:
      return DeviceStatus(target.path);
    case HostPrinter::kFile:
      return FileStatus(target.path);
    case HostPrinter::kCommand:
      return FindProgram(target.argv[0]).empty() ? kPrinterOffLine : kPrinterReady;
    case HostPrinter::kNone:
      break;
  }
  return kPrinterOffLine;
}

int BiosPrinterPutChar(int printer, uint8_t ch) {
  if (!ValidPrinter(printer)) return kWriteFailed;
  Job& job = gJobs[printer];
  if (!job.open) OpenJob(printer);
  if (!job.failed && !WriteByte(job.fd, ch)) job.failed = true;
  return job.failed ? kWriteFailed : kPrinterReady;
}

int BiosPrinterEndJob(int printer) {
  if (!ValidPrinter(printer)) return kPrinterOffLine;
  Job& job = gJobs[printer];
  if (!job.open) return BiosPrinterStatus(printer);
  bool ok = !job.failed;
  if (job.fd >= 0 && close(job.fd) != 0) ok = false;
  if (job.pid > 0 && !CommandSucceeded(job.pid)) ok = false;
  job = Job{};
  return ok ? kPrinterReady : kWriteFailed;
}

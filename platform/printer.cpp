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

#include "platform/cp437.h"
#include "platform/printer_internal.h"

extern char** environ;

namespace {

constexpr int kWriteFailed = kPrinterTimeout | kPrinterIoError;
constexpr int kParallelMajor = 6;       // the lp driver's devices (/dev/lp0 ...)
constexpr int kUsbPrinterMajor = 180;   // the usblp driver's devices (/dev/usb/lp0 ...)
constexpr int kStalledMs = 20000;       // a device or command that takes no byte this long failed
constexpr int kCommandWaitMs = 60000;   // how long the end of a job waits for its command
constexpr int kTerminateGraceMs = 500;  // between the polite and the final signal
constexpr int kPollMs = 10;
constexpr size_t kDrainEvery = 512;  // bytes written between two reads of the error output
constexpr size_t kErrorTextLimit = 1024;
constexpr size_t kMessageLimit = 76;
constexpr const char* kSpoolerPrefix = "lp:";

// The job open on a printer: the first byte opened it, BiosPrinterEndJob ends it.
struct Job {
  bool open = false;
  bool failed = false;  // a byte could not be given to the printer
  HostPrinter::Kind kind = HostPrinter::kNone;
  int fd = -1;
  pid_t pid = -1;         // the command's process, the leader of its own process group
  int errorFd = -1;       // the command's standard error
  std::string errorText;  // the start of what it wrote there
  size_t sinceDrain = 0;
};
Job gJobs[kParallelPrinters];
std::string gTitles[kParallelPrinters];
std::string gMessages[kParallelPrinters];
bool (*gStopCheck)() = nullptr;
// The commands running, for a signal handler to end them.
volatile sig_atomic_t gCommandPids[kParallelPrinters] = {};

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

std::string Trimmed(const std::string& s) {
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

// The words of a spooler job: lp, silent, its queue, its title, plain text at 12 characters an
// inch and 8 lines an inch (80 columns are 6.7 inches, and the 73 lines of the fullest sheet
// 9.1 inches: both fit A4 and Letter inside margins of more than half an inch).
std::vector<std::string> SpoolerWords(const HostPrinter& target, const std::string& title) {
  std::vector<std::string> words = target.argv;
  words.push_back("-s");
  if (!target.queue.empty()) words.insert(words.end(), {"-d", target.queue});
  if (!title.empty()) words.insert(words.end(), {"-t", title});
  words.insert(words.end(), {"-o", "document-format=text/plain", "-o", "cpi=12", "-o", "lpi=8"});
  return words;
}

// Reads what the command has written on its standard error, without waiting; keeps the start.
void DrainErrors(Job& job) {
  job.sinceDrain = 0;
  while (job.errorFd >= 0) {
    char buffer[512];
    ssize_t n = read(job.errorFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // nothing more for now
    if (n == 0) {
      close(job.errorFd);
      job.errorFd = -1;
      return;
    }
    size_t room = kErrorTextLimit - job.errorText.size();
    job.errorText.append(buffer, static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
  }
}

// One step of a wait: the command's error output read, the stop check asked, a short pause.
// True when the wait is to be given up.
bool PauseOrStop(Job& job) {
  DrainErrors(job);
  if (gStopCheck != nullptr && gStopCheck()) return true;
  Pause();
  return false;
}

// Reaps the command when it has ended; true when it has.
bool Reaped(pid_t pid, int* status) {
  for (;;) {
    pid_t r = waitpid(pid, status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {  // not ours any more
      *status = -1;
      return true;
    }
    return false;
  }
}

// Ends the command and every process of its group: SIGTERM, then SIGKILL when it is still
// there half a second later.
void EndCommand(int printer, pid_t pid) {
  kill(-pid, SIGTERM);
  int status = 0;
  int64_t deadline = NowMs() + kTerminateGraceMs;
  while (!Reaped(pid, &status)) {
    if (NowMs() >= deadline) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    Pause();
  }
  gCommandPids[printer] = 0;
}

// At the program's end: a job still open has its command ended.
void EndOpenCommands() {
  for (int printer = 0; printer < kParallelPrinters; ++printer) {
    Job& job = gJobs[printer];
    if (job.pid <= 0) continue;
    if (job.fd >= 0) close(job.fd);
    job.fd = -1;
    EndCommand(printer, job.pid);
    job.pid = -1;
  }
}

// Starts the command with its standard input on a pipe whose other end goes to job.fd and its
// standard error on one read through job.errorFd; its output goes to /dev/null (it would land
// on the program's screen).
void StartCommand(int printer, Job& job, const std::vector<std::string>& words) {
  std::string program = FindProgram(words[0]);
  if (program.empty()) return;
  int input[2], errors[2];
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(errors, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // Its own process group (the terminal's keys are not its business, and the group is ended
  // as one), default signals and an empty signal mask.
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
  close(input[0]);
  close(errors[1]);
  if (err != 0) {
    close(input[1]);
    close(errors[0]);
    return;
  }
  static bool endAtExit = false;
  if (!endAtExit) {
    std::atexit(EndOpenCommands);
    endAtExit = true;
  }
  // Only this side waits without blocking: a full pipe is waited on with the stop check.
  fcntl(input[1], F_SETFL, O_NONBLOCK);
  fcntl(errors[0], F_SETFL, O_NONBLOCK);
  job.fd = input[1];
  job.errorFd = errors[0];
  job.pid = pid;
  gCommandPids[printer] = pid;
}

enum WriteResult { kWritten, kReaderGone, kGivenUp };

// Writes one byte; a device or command that takes nothing is waited for until it stalls or
// the stop check gives up. A command that has gone closes its pipe: the write then fails with
// EPIPE, and the SIGPIPE it raises is taken back here instead of ending the program.
WriteResult WriteByte(Job& job, uint8_t ch) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  bool ok = false;
  int64_t stalledAt = NowMs() + kStalledMs;
  for (;;) {
    ssize_t n = write(job.fd, &ch, 1);
    if (n == 1) {
      ok = true;
      break;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && NowMs() < stalledAt &&
        !PauseOrStop(job))
      continue;
    break;
  }
  const bool gone = !ok && errno == EPIPE;
  if (gone) {
    timespec zero{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (++job.sinceDrain >= kDrainEvery) DrainErrors(job);
  return ok ? kWritten : gone ? kReaderGone : kGivenUp;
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
      StartCommand(printer, job, target.argv);
      break;
    case HostPrinter::kSpooler:
      StartCommand(printer, job, SpoolerWords(target, gTitles[printer]));
      break;
    case HostPrinter::kNone:
      break;
  }
  job.failed = job.fd < 0;
}

// Waits for the command to end; false when it failed or had to be ended.
bool CommandSucceeded(int printer, Job& job) {
  int status = 0;
  int64_t deadline = NowMs() + kCommandWaitMs;
  while (!Reaped(job.pid, &status)) {
    if (NowMs() >= deadline || PauseOrStop(job)) {
      EndCommand(printer, job.pid);
      job.pid = -1;
      return false;
    }
  }
  gCommandPids[printer] = 0;
  job.pid = -1;
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One UTF-8 character from text at *at (advanced past it); U+FFFD for a malformed one.
char32_t NextCharacter(const std::string& text, size_t* at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte((*at)++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t code = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (*at >= text.size() || (byte(*at) & 0xC0) != 0x80) return 0xFFFD;
    code = code << 6 | (byte((*at)++) & 0x3F);
  }
  return code;
}

// The first line of a command's error output as screen characters.
std::string MessageOf(const std::string& errorText) {
  std::string line = errorText.substr(0, errorText.find('\n'));
  std::string out;
  for (size_t at = 0; at < line.size() && out.size() < kMessageLimit;) {
    const char32_t c = NextCharacter(line, &at);
    if (c < 0x20 || c == 0x7F) continue;
    const int pc = c < 0x80 ? static_cast<int>(c) : UnicodeToCp437(c);
    out += pc < 0 ? '?' : static_cast<char>(pc);
  }
  return Trimmed(out);
}

}  // namespace

void PrinterEndCommandsFromSignal() {
  for (int printer = 0; printer < kParallelPrinters; ++printer) {
    const pid_t pid = gCommandPids[printer];
    if (pid > 0) kill(-pid, SIGTERM);
  }
}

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
  const char* value = std::getenv(name);
  std::string text = Trimmed(value != nullptr ? value : "");
  if (text.empty() && FindProgram("lp").empty()) return p;
  if (text.empty() || text.rfind(kSpoolerPrefix, 0) == 0) {
    p.kind = HostPrinter::kSpooler;
    p.argv = {"lp"};
    p.queue = Trimmed(text.substr(text.empty() ? 0 : std::string(kSpoolerPrefix).size()));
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
    case HostPrinter::kSpooler:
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
  const WriteResult result = job.failed ? kWritten : WriteByte(job, ch);
  if (result != kWritten) {
    job.failed = true;
    // A command that takes no more input is given up at once, not waited for at the end.
    if (job.pid > 0 && result == kGivenUp) {
      EndCommand(printer, job.pid);
      job.pid = -1;
    }
  }
  return job.failed ? kWriteFailed : kPrinterReady;
}

int BiosPrinterEndJob(int printer) {
  if (!ValidPrinter(printer)) return kPrinterOffLine;
  Job& job = gJobs[printer];
  if (!job.open) return BiosPrinterStatus(printer);
  bool ok = !job.failed;
  if (job.fd >= 0 && close(job.fd) != 0) ok = false;
  job.fd = -1;
  if (job.pid > 0 && !CommandSucceeded(printer, job)) ok = false;
  DrainErrors(job);
  if (job.errorFd >= 0) close(job.errorFd);
  gMessages[printer] = MessageOf(job.errorText);
  gTitles[printer].clear();
  job = Job{};
  return ok ? kPrinterReady : kWriteFailed;
}

void BiosPrinterSetJobTitle(int printer, const std::string& title) {
  if (ValidPrinter(printer)) gTitles[printer] = title;
}

bool BiosPrinterTakesText(int printer) {
  return HostPrinterOf(printer).kind == HostPrinter::kSpooler;
}

std::string BiosPrinterJobMessage(int printer) {
  return ValidPrinter(printer) ? gMessages[printer] : "";
}

void BiosPrinterSetStopCheck(bool (*stopRequested)()) {
  gStopCheck = stopRequested;
}

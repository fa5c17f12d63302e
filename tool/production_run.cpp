// The coordinator of a production run.
#include "tool/production_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ops/pager_record.h"
#include "platform/batch.h"
#include "platform/clock.h"
#include "platform/record_file.h"
#include "tool/config_files.h"
#include "tool/config_text.h"
#include "tool/run_plan.h"
#include "tool/run_worker.h"
#include "ui/messages.h"

namespace {

// Programs a series of pagers through several boxes at once, with one worker process per port and
// a single coordinator that decides which pager number goes where. RunCommand plans and checks,
// starts or resumes the journal and launches the workers; Run::Loop then polls their pipes. Lines
// from a worker pass through Take and Message to Result, which marks a number done or free, and
// Settle hands out the next ones. Each hand-out is journaled before the worker hears of it, so
// that a run that was killed can be resumed. Pager numbers count from 0 inside and are printed and
// journaled from 1.
constexpr const char* kProgram = "vantic-archive";
// Serves twice in Loop: as the least time between two drawings, and as the poll timeout while a
// change still waits to be drawn.
constexpr int kRedrawMillis = 100;

// Turns a signal into something poll can wait for: the handler writes a byte to one end and Loop
// watches the other.
int gSignalPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  // The result is deliberately unused. If the pipe is full, bytes are already waiting in it and
  // will wake the loop.
  if (write(gSignalPipe[1], &byte, 1) < 0) {
  }
}

// The command line of the options and files of a, as the tool takes it.
std::vector<std::string> CommandWords(const Arguments& a) {
  // Options come first and files last, in a form ParseWords can read back. Two --port values give
  // four words, while an option without a value gives just its name for each time it was stored.
  std::vector<std::string> words;
  for (const auto& [name, values] : a.options) {
    bool takesValue = false;
    for (const ToolOption& o : RunningTool->options) {
      if (name == o.name) takesValue = o.value != nullptr;
    }
    for (const std::string& value : values) {
      words.push_back(name);
      if (takesValue) words.push_back(value);
    }
  }
  for (const std::string& file : a.files) words.push_back(file);
  return words;
}

// Puts the program and command names in front, so parsing starts at index 2 as on a real command
// line. The pointers borrow from words, which must outlive the call.
bool ParseWords(const std::vector<std::string>& words, Arguments& a, std::string& problem) {
  std::vector<char*> argv = {const_cast<char*>(kProgram), const_cast<char*>("run")};
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  return ParseCommandLine(*RunningTool, *FindToolCommand(*RunningTool, "run"),
                          static_cast<int>(argv.size()), argv.data(), 2, a, problem);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (;;) {
    const size_t tab = line.find('\t', at);
    // Empty fields are kept, so a line always yields at least one field, and "a\t\t" yields three.
    // Message relies on both when it reads f[0] and counts fields.
    fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

// A plain record that is copied freely; its descriptors and process are released by End, not by a
// destructor.
struct Worker {
  std::string port;
  pid_t pid = -1;
  int to = -1;    // its standard input
  int from = -1;  // its standard output
  // Output received but not yet ended by a newline.
  std::string input;
  std::string state = "starting";
  long pager = -1;  // the pager number it programs, -1: none
  bool waitingForWork = false;
  // Keeps Settle, which runs on every turn of the loop, from sending the stop again.
  bool stopSent = false;
  int64_t startedMicros = 0;
  // The summary.
  int programmed = 0, refused = 0, failed = 0;
  // Counts successful pagers only, which makes it the right sum to divide by programmed in
  // Summary.
  int64_t busyMicros = 0;
};

class Run {
 public:
  Run(RunPlan plan, std::string journal) : plan_(std::move(plan)), journal_(std::move(journal)) {}

  // Takes fields that are already JSON and puts the time in front. Where false comes back before a
  // pager is handed out, the caller must not go on, since a resume knows only what the journal
  // holds.
  bool Journal(const std::string& fields) {
    std::string error;
    const std::string line =
        "{" + Field("time", JsonString(IsoTimeUtc(RecordMillisNow()))) + "," + fields + "}";
    if (AppendRecordLine(journal_, line, &error)) return true;
    Say("the journal cannot be written: " + error);
    return false;
  }

  static std::string Field(const char* name, const std::string& json) {
    return std::string("\"") + name + "\":" + json;
  }

  // The journal so far: the pagers done, free again and in progress when the run stopped.
  void TakeJournal(const JournalState& state) {
    for (const auto& [n, event] : state.last) {
      // Raised past every number the journal mentions, so none of them is taken for a fresh one:
      // after an event for number 7 the next fresh number is at least 8.
      nextFresh_ = std::max(nextFresh_, n + 1);
      if (event == "programmed" || event == "found") {
        done_.insert(n);
      } else if (event == "returned") {
        free_.insert(n);
      } else if (event == "give") {
        const auto port = state.port.find(n);
        // A give with no later event means the run ended while this pager was being programmed, so
        // it is unknown whether the pager took it.
        interrupted_[n] = port == state.port.end() ? "" : port->second;
      }
    }
    for (const std::string& serial : state.programmedSerials) serials_.insert(serial);
  }

  long Total() const { return plan_.count; }

  // Held numbers count as settled, because no worker of this run will get them: with 10 pagers, 9
  // done and 1 held make the run complete. A negative total is a run without an end and is never
  // complete.
  bool Complete() const {
    return Total() >= 0 && static_cast<long>(done_.size() + held_.size()) >= Total();
  }

  // The pagers interrupted by the end of the last run: each is said; the one of a port of this
  // run is checked in its box first, the others are held back.
  void SayInterrupted(const std::vector<std::string>& ports) {
    for (const auto& [n, port] : interrupted_) {
      std::string serial;
      // Has to run before CodesInMemory, which is told no number and reads whatever pager was
      // opened last.
      OpenPlanPager(plan_, n, &serial);
      std::string codes;
      for (const std::string& c : CodesInMemory()) {
        if (!c.empty()) codes += (codes.empty() ? "" : " ") + c;
      }
      bool ours = false;
      for (size_t w = 0; w < ports.size(); ++w) {
        if (ports[w] == port) {
          // The position in ports serves as the worker's index, since Start creates the workers in
          // that same order.
          checkFirst_[static_cast<int>(w)] = n;
          ours = true;
        }
      }
      Say("pager " + std::to_string(n + 1) + " (codes " + codes + ") was being programmed on " +
          port + " when the run stopped: " +
          (ours ? "the pager in that box is read first; its configuration is given again only "
                  "when the pager does not hold it"
                : "that port is not in this run, so its configuration is held back"));
      Journal(Field("event", "\"interrupted\"") + "," + Field("pager", std::to_string(n + 1)) +
              "," + Field("port", JsonString(port)));
      if (!ours) held_.insert(n);
    }
  }

  bool Start(const std::vector<std::string>& words, const std::vector<std::string>& ports) {
    char self[4096];
    // readlink does not terminate the text, so one byte is kept back for the zero added below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
      Say("cannot find the program itself to start the workers");
      return false;
    }
    self[n] = '\0';
    for (size_t w = 0; w < ports.size(); ++w) {
      Worker worker;
      worker.port = ports[w];
      int down[2], up[2];
      // Close-on-exec keeps later workers from inheriting the pipe ends of earlier ones, which
      // would hide the end of file when one side closes. The copies dup2 makes in the child lack
      // the flag and survive the exec.
      if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) {
        Say(std::string("cannot start a worker: ") + strerror(errno));
        return false;
      }
      const pid_t parent = getpid();
      const pid_t pid = fork();
      if (pid < 0) {
        Say(std::string("cannot start a worker: ") + strerror(errno));
        return false;
      }
      if (pid == 0) {
        // The worker goes with the run, however the run ends (a kill included).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, no death signal would ever arrive; a changed
        // parent process reveals that case.
        if (getppid() != parent) _exit(2);
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        std::vector<std::string> args = {self, kRunWorkerMode, std::to_string(w), "run"};
        args.insert(args.end(), words.begin(), words.end());
        std::vector<char*> argv;
        // The pointers lead into args, so args must not change between here and the exec.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self, argv.data());
        // Reached only when the exec failed. The coordinator then sees the worker's output close
        // and treats it as ended.
        _exit(127);
      }
      close(down[0]);
      // Were the write end left open here, reading from the worker would never reach end of file
      // and its end would go unnoticed.
      close(up[1]);
      worker.pid = pid;
      worker.to = down[1];
      worker.from = up[0];
      workers_.push_back(worker);
    }
    return true;
  }

  // Runs until every pager is done, or a stop and the end of the pagers in progress. True when
  // the run is complete.
  bool Loop() {
    started_ = PlatformMicros();
    int64_t lastDraw = 0;
    bool dirty = true;
    while (true) {
      // Rebuilt on each turn: entry 0 is the signal pipe and entry i belongs to workers_[i - 1].
      // Ended workers are therefore erased only after all entries have been looked at.
      std::vector<pollfd> fds = {{gSignalPipe[0], POLLIN, 0}};
      for (const Worker& w : workers_) fds.push_back({w.from, POLLIN, 0});
      if (fds.size() == 1) break;  // every worker has ended
      const int ready = poll(fds.data(), fds.size(), dirty ? kRedrawMillis : -1);
      // An interrupted poll leaves revents at the zeros set above, so the turn does nothing
      // harmful and the next one finds the byte in the signal pipe.
      if (ready < 0 && errno != EINTR) break;
      if (fds[0].revents & POLLIN) {
        char bytes[16];
        // Further signals are drained but change nothing once the run is stopping.
        if (read(gSignalPipe[0], bytes, sizeof bytes) > 0 && !stopping_) {
          stopping_ = true;
          Say("stopping: the pagers in progress are finished first");
        }
      }
      for (size_t i = 1; i < fds.size(); ++i) {
        // A worker that has exited may show only POLLHUP; reading then returns 0, which is how
        // Take learns of the end.
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
          if (Take(workers_[i - 1])) dirty = true;
        }
      }
      // Runs after all messages of this turn, so a number one box has just returned can go at once
      // to another that is waiting.
      Settle();
      // Ended workers leave the loop.
      for (size_t i = 0; i < workers_.size();) {
        if (workers_[i].from < 0) {
          // Summary adds up the ended workers only, so each one has to be moved here with its
          // counts.
          ended_.push_back(workers_[i]);
          workers_.erase(workers_.begin() + static_cast<long>(i));
        } else {
          ++i;
        }
      }
      const int64_t now = PlatformMicros();
      if (dirty && now - lastDraw >= kRedrawMillis * 1000) {
        Draw();
        lastDraw = now;
        dirty = false;
      }
    }
    Draw();
    // A run without an end ends with the stop; one with an end, when every pager is done.
    return Total() < 0 ? stopping_ : Complete();
  }

  // Meant to follow Loop, which sets the start time and collects the ended workers.
  void Summary(FILE* out) const {
    int programmed = 0, refused = 0, failed = 0;
    for (const Worker& w : ended_) {
      programmed += w.programmed;
      refused += w.refused;
      failed += w.failed;
    }
    const double seconds = static_cast<double>(PlatformMicros() - started_) / 1e6;
    fprintf(out, "%d pager%s programmed, %d refused, %d failed in %.1f s", programmed,
            programmed == 1 ? "" : "s", refused, failed, seconds);
    // The rate is taken over the whole run, waiting included: 30 pagers in 600 seconds give 180 an
    // hour.
    if (programmed > 0 && seconds > 0)
      fprintf(out, ": %.0f pagers an hour", programmed * 3600 / seconds);
    fputc('\n', out);
    fprintf(out, "%-28s %10s %8s %7s %14s\n", "port", "programmed", "refused", "failed",
            "time a pager");
    for (const Worker& w : ended_) {
      char time[32] = "-";
      // The guard avoids a division by zero; a port without a programmed pager shows "-".
      // 30,000,000 microseconds over 2 pagers print as 15.0 s.
      if (w.programmed > 0) {
        snprintf(time, sizeof time, "%.1f s",
                 static_cast<double>(w.busyMicros) / 1e6 / w.programmed);
      }
      fprintf(out, "%-28s %10d %8d %7d %14s\n", w.port.c_str(), w.programmed, w.refused, w.failed,
              time);
    }
    if (!held_.empty()) {
      fprintf(out, "held back (their pagers not checked): pager");
      for (long n : held_) fprintf(out, " %ld", n + 1);
      fputc('\n', out);
    }
    if (Total() >= 0 && !Complete()) {
      fprintf(out, "the run stopped before its end: %s --resume %s goes on\n", kProgram,
              journal_.c_str());
    }
    fprintf(out, "journal: %s\n", journal_.c_str());
  }

  // The drawing is removed first, because ClearDrawing counts lines up from the cursor and would
  // wipe a message printed below it.
  void Say(const std::string& text) {
    ClearDrawing();
    fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
  }

 private:
  void Send(Worker& w, const std::string& line) {
    const std::string out = line + "\n";
    // RunCommand ignores SIGPIPE, so writing to a worker that has ended returns an error here and
    // does not kill the coordinator.
    if (w.to >= 0 && write(w.to, out.data(), out.size()) < 0) {
      // The worker is gone; its end comes through its output.
    }
  }

  // The next pager for worker index w: -1 when none is free now.
  long NextPager(int w, bool* check) {
    *check = false;
    const auto first = checkFirst_.find(w);
    if (first != checkFirst_.end()) {
      const long n = first->second;
      checkFirst_.erase(first);
      interrupted_.erase(n);
      *check = true;
      return n;
    }
    if (!free_.empty()) {
      const long n = *free_.begin();
      free_.erase(free_.begin());
      return n;
    }
    // A negative total never runs out of fresh numbers.
    if (Total() < 0 || nextFresh_ < Total()) return nextFresh_++;
    return -1;
  }

  bool AnyInProgress() const {
    for (const Worker& w : workers_) {
      // Matters to the end of the run: a pager in progress may still come back refused and need a
      // worker that is waiting.
      if (w.pager >= 0) return true;
    }
    return false;
  }

  // Hands out the pagers to the workers that wait for one, and stops the workers when the run
  // is over.
  void Settle() {
    for (size_t i = 0; i < workers_.size(); ++i) {
      Worker& w = workers_[i];
      if (!w.waitingForWork || stopping_) continue;
      bool check = false;
      const long n = NextPager(static_cast<int>(i), &check);
      // The search goes on to the other workers, since one of them may have an interrupted pager
      // of its own to check.
      if (n < 0) continue;
      std::string serial;
      OpenPlanPager(plan_, n, &serial);
      const int problem = CodeProblemInMemory();
      if (problem != 0) {
        Say("pager " + std::to_string(n + 1) + ": " + MessageText(problem) +
            "; the run stops here");
        stopping_ = true;
        break;
      }
      // Written before the go is sent. In the other order a crash in between could leave a
      // programmed pager the journal does not know, and its number would be given out again.
      if (!Journal(Field("event", "\"give\"") + "," + Field("pager", std::to_string(n + 1)) + "," +
                   Field("port", JsonString(w.port)) + "," +
                   Field("codes", JournalStringList(CodesInMemory())) + "," +
                   Field("inventory", JsonString(InventoryInMemory())) + "," +
                   Field("serial", JsonString(serial)))) {
        if (!check) free_.insert(n);
        stopping_ = true;  // a pager is never programmed without its line in the journal
        break;
      }
      w.pager = n;
      w.waitingForWork = false;
      w.startedMicros = PlatformMicros();
      // The worker gets the number counted from 0, so pager 5 of the journal goes out as "go", 4
      // and the check flag, separated by tabs.
      Send(w, "go\t" + std::to_string(n) + "\t" + (check ? "1" : "0"));
    }
    // Over on a stop, on completion with nothing in progress, or when no number is left to hand
    // out and none can come back.
    const bool over = stopping_ || (Complete() && !AnyInProgress()) ||
                      (Total() >= 0 && nextFresh_ >= Total() && free_.empty() &&
                       checkFirst_.empty() && !AnyInProgress());
    if (!over) return;
    for (Worker& w : workers_) {
      // A worker still busy is passed over; it gets its stop on a later turn, once Result has
      // cleared its pager.
      if (w.pager < 0 && !w.stopSent) {
        Send(w, "stop");
        w.stopSent = true;
      }
    }
  }

  // Reads what worker w sent; false when nothing changed on the screen.
  bool Take(Worker& w) {
    char bytes[1024];
    const ssize_t n = read(w.from, bytes, sizeof bytes);
    // Both end of file and a read error end the worker.
    if (n <= 0) {
      End(w);
      return true;
    }
    w.input.append(bytes, static_cast<size_t>(n));
    // Handles every complete line and leaves the rest for the next read: "in\nsta" delivers "in"
    // and keeps "sta".
    for (size_t end; (end = w.input.find('\n')) != std::string::npos;) {
      const std::string line = w.input.substr(0, end);
      w.input.erase(0, end + 1);
      Message(w, Split(line));
    }
    return true;
  }

  void Message(Worker& w, const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (kind == "state" && f.size() > 1) {
      w.state = f[1];
    } else if (kind == "in") {
      // Only marks the worker as waiting; the number itself is given out by Settle after all
      // messages have been read.
      w.waitingForWork = true;
      w.state = "pager in";
    } else if (kind == "serial" && f.size() > 1) {
      // Checked against the serial numbers of this run, those from a resumed journal included,
      // unless repeats are allowed.
      const bool repeated = !allowRepeat && serials_.count(f[1]) != 0;
      Send(w, repeated ? "repeat" : "ok");
    } else if (kind == "message" && f.size() > 1) {
      w.state = f[1];
      // On a terminal the text shows in the port's drawn line, so it is printed separately only
      // without one; a fault below is printed either way.
      if (!terminal) Say(w.port + ": " + f[1]);
    } else if (kind == "fault" && f.size() > 1) {
      Say(w.port + ": " + f[1]);
    } else if (kind == "result" && f.size() > 5) {
      // The fields are the kind, the pager number, the status, "1" for a failure, the serial
      // number and the text, so six are needed, though the last two may be empty.
      Result(w, atol(f[1].c_str()), atoi(f[2].c_str()), f[3] == "1", f[4], f[5]);
    } else if (kind == "out") {
      w.state = "waiting for a pager";
    }
  }

  void Result(Worker& w, long n, int status, bool failed, const std::string& serial,
              const std::string& text) {
    // A result for a number this worker does not hold is dropped, so no pager is counted twice or
    // freed while another box has it.
    if (n != w.pager) return;
    const int64_t took = PlatformMicros() - w.startedMicros;
    std::string event;
    std::string said;
    // A pager found to hold its configuration already is settled like one just programmed and adds
    // to the same count; only the event and the wording differ.
    if (status == 0 || status == kStatusAlreadyHolds) {
      event = status == 0 ? "programmed" : "found";
      done_.insert(n);
      if (!serial.empty()) serials_.insert(serial);
      ++w.programmed;
      w.busyMicros += took;
      said = "pager " + std::to_string(n + 1) +
             (status == 0 ? " programmed" : " found programmed") +
             (serial.empty() ? "" : ": " + serial);
    } else {
      event = "returned";
      // Back in the free set, the number goes out again before any fresh one.
      free_.insert(n);
      // The conditional picks the counter to raise: failed or refused, never both.
      ++(failed ? w.failed : w.refused);
      said = std::string(failed ? "failed" : "refused") + (serial.empty() ? "" : ": " + serial) +
             (text.empty() ? "" : ": " + text) + " (pager " + std::to_string(n + 1) +
             " goes to the next)";
    }
    Journal(Field("event", JsonString(event)) + "," + Field("pager", std::to_string(n + 1)) + "," +
            Field("port", JsonString(w.port)) + "," + Field("serial", JsonString(serial)) + "," +
            Field("status", std::to_string(status)) + "," + Field("text", JsonString(text)));
    w.pager = -1;
    w.state = said;
    if (!terminal) Say(w.port + ": " + said);
  }

  // Setting from to -1 is the mark by which Loop moves the worker to the ended ones, and waitpid
  // keeps it from staying behind as a zombie.
  void End(Worker& w) {
    close(w.from);
    close(w.to);
    w.from = w.to = -1;
    int status = 0;
    waitpid(w.pid, &status, 0);
    if (w.pager >= 0) {
      // The worker ended in the middle of a pager: as after a kill, its pager is held back.
      held_.insert(w.pager);
      Say(w.port + ": the worker ended while programming pager " + std::to_string(w.pager + 1) +
          "; that pager's configuration is held back");
      w.pager = -1;
    }
  }

  void ClearDrawing() {
    if (!terminal || drawn_ == 0) return;
    // Moves the cursor up over the drawn lines and erases to the end of the screen; drawn_ goes to
    // 0 so that a second call does nothing.
    fprintf(stderr, "\x1b[%dA\x1b[J", drawn_);
    drawn_ = 0;
  }

  void Draw() {
    if (!terminal) return;
    ClearDrawing();
    std::vector<const Worker*> all;
    for (const Worker& w : workers_) all.push_back(&w);
    for (const Worker* w : all) {
      std::string line = w->port + "  " + w->state;
      // Kept below 80 columns, because a wrapped line would fill two rows and make the count in
      // drawn_ too small.
      if (line.size() > 79) line.resize(79);
      fprintf(stderr, "%s\x1b[K\n", line.c_str());
    }
    drawn_ = static_cast<int>(all.size());
    fflush(stderr);
  }

  RunPlan plan_;
  std::string journal_;
  std::vector<Worker> workers_, ended_;
  // A number is in at most one of these sets, and in none while a worker holds it.
  std::set<long> done_, free_, held_;
  std::map<long, std::string> interrupted_;  // pager -> the port it was being programmed on
  std::map<int, long> checkFirst_;           // worker -> the interrupted pager it checks first
  std::set<std::string> serials_;            // programmed in this run
  // The lowest number not yet handed out; it only grows.
  long nextFresh_ = 0;
  // Set by a signal, a code problem or a journal that cannot be written, and never cleared.
  bool stopping_ = false;
  int64_t started_ = 0;
  int drawn_ = 0;

 public:
  bool terminal = false;
  bool allowRepeat = false;
};

std::string NewJournalPath() {
  const std::string folder = std::filesystem::path(OperationsLogFile()).parent_path().string();
  return folder + "/vantic-run-" + CompactTimeUtc(RecordMillisNow()) + ".jsonl";
}

void PrintAll(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) fprintf(stderr, "%s: %s\n", kProgram, l.c_str());
}

}  // namespace

int RunCommand(const Arguments& given) {
  Arguments a = given;
  JournalState state;
  std::string journal;
  const bool resume = given.Has("--resume");
  if (resume) {
    journal = given.Value("--resume");
    std::string error, problem;
    // Options are keyed by name, so a repeated --port counts once: --resume alone makes 1, with
    // --port 2, and anything more is refused.
    if (!given.files.empty() || given.options.size() > (given.Has("--port") ? 2u : 1u)) {
      fprintf(stderr,
              "%s: --resume takes the run's own options from its journal (only --port "
              "may name its boxes anew)\n",
              kProgram);
      return 2;
    }
    if (!ReadJournal(journal, state, error) || !ParseWords(state.args, a, problem)) {
      // An empty error means the journal was read and it was the parsing of its options that
      // failed.
      fprintf(stderr, "%s: %s\n", kProgram, error.empty() ? problem.c_str() : error.c_str());
      return 2;
    }
    if (given.Has("--port")) a.options["--port"] = given.Values("--port");
  }
  if (!a.Has("--port")) {
    fprintf(stderr, "%s: run needs --port DEVICE (one for each box)\n", kProgram);
    return 2;
  }
  const std::vector<std::string> ports = a.Values("--port");
  for (size_t i = 0; i < ports.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (ports[i] == ports[j]) {
        fprintf(stderr, "%s: --port %s is given twice\n", kProgram, ports[i].c_str());
        return 2;
      }
    }
  }
  RunPlan plan;
  std::vector<std::string> errors;
  std::string rosterName, baseHash, rosterHash;
  if (!PlanFromArguments(a, plan, errors, &rosterName, &baseHash, &rosterHash)) {
    PrintAll(errors);
    fprintf(stderr, "%s: no pager touched\n", kProgram);
    return 2;
  }
  // The journal knows pagers only by number. With another roster or base, a number marked done
  // could mean a different pager, so the run does not go on.
  if (resume && (baseHash != state.baseHash || rosterHash != state.rosterHash)) {
    fprintf(stderr,
            "%s: the base or the roster has changed since the run started; no pager "
            "touched\n",
            kProgram);
    return 2;
  }
  if (!CheckPlan(plan, rosterName, errors)) {
    PrintAll(errors);
    fprintf(stderr, "%s: no pager touched\n", kProgram);
    return 1;
  }

  // Built after a new --port has replaced the old ones, so the workers get the same ports as the
  // coordinator.
  const std::vector<std::string> words = CommandWords(a);
  Run run(plan, resume ? journal : NewJournalPath());
  run.terminal = BatchErrorIsTerminal();
  run.allowRepeat = a.Has("--allow-repeat");
  if (resume) {
    // Has to come before SayInterrupted and Complete, which work on the sets it fills.
    run.TakeJournal(state);
    if (!run.Journal(Run::Field("event", "\"resume\"") + "," +
                     Run::Field("ports", JournalStringList(ports)))) {
      return 2;
    }
    run.SayInterrupted(ports);
  } else {
    std::vector<std::string> journalWords = words;
    // These words are what a later --resume parses in place of a command line, and the two hashes
    // are what it compares.
    if (!run.Journal(Run::Field("event", "\"run\"") + "," +
                     Run::Field("args", JournalStringList(journalWords)) + "," +
                     Run::Field("base_sha256", JsonString(baseHash)) + "," +
                     Run::Field("roster_sha256", JsonString(rosterHash)))) {
      return 2;
    }
  }
  if (run.Complete()) {
    fprintf(stderr, "%s: the run is complete\n", kProgram);
    return 0;
  }
  // Created before the handlers are installed, so they never write to a missing pipe.
  // Non-blocking, so that a full pipe cannot hang the handler.
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 2;
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);
  if (!run.Start(words, ports)) return 2;
  const bool complete = run.Loop();
  run.Journal(Run::Field("event", "\"end\"") + "," +
              Run::Field("complete", complete ? "true" : "false"));
  run.Summary(stdout);
  return complete ? 0 : 1;
}

int RosterCommand(const Arguments& a) {
  RunPlan plan;
  std::vector<std::string> errors;
  std::string rosterName, baseHash, rosterHash;
  Arguments base = a;
  // The plan is made from the first file alone; the second names the output and must not be taken
  // as an input.
  base.files.resize(1);
  if (!PlanFromArguments(base, plan, errors, &rosterName, &baseHash, &rosterHash) ||
      !CheckPlan(plan, "", errors)) {
    PrintAll(errors);
    // Listed errors give 1; a failure that left no message gives 2.
    return errors.empty() ? 2 : 1;
  }
  const std::string text = RosterText(plan, plan.count);
  if (a.files[1] == "-") {
    fputs(text.c_str(), stdout);
    return 0;
  }
  std::string error;
  if (!WriteTextFile(a.files[1], text, error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  return 0;
}

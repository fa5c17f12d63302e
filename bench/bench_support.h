// What the benchmarks against pagersim share: the packets they send, the wall clock, an ideal
// PC on the simulator's own line model, the read and write transactions for any PC, and a
// pagersim process on a pseudo-terminal that the link uses as COM1.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "link/transport.h"
#include "shell/program_data.h"
#include "sim/image_file.h"
#include "sim/pager_sim.h"

namespace bench {

using Bytes = std::vector<uint8_t>;

inline const Bytes kAccessPacket = {0x01, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
inline const Bytes kProgramPacket = {0x18, 0x0F, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};  // type 33

inline double WallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The checksum byte that follows written data: the sum of its bytes, modulo 256.
inline uint8_t ByteSum(const Bytes& bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(sum);
}

// An ideal PC against the simulator: every byte it sends waits for its echo, it takes each byte
// of the pager the moment it is there, and its pauses are slept exactly. `program` names the
// benchmark in the message of an exchange that runs dry.
class IdealPc {
 public:
  IdealPc(PagerSim* sim, const char* program) : sim_(sim), program_(program) {}
  void Send(const Bytes& bytes) {
    for (uint8_t b : bytes) {
      sim_->Receive(b, now_);
      Receive(1);  // its echo
    }
  }
  void Receive(int count) {
    for (int i = 0; i < count; ++i) {
      while (sim_->Ready(now_) == 0) {
        SimTime next = sim_->NextEvent();
        if (next == kSimNever) {
          fprintf(stderr, "%s: the ideal exchange ran dry\n", program_);
          exit(1);
        }
        now_ = std::max(now_, next);
      }
      sim_->Read(now_);
    }
  }
  void Pause(int hundredths) { now_ += static_cast<SimTime>(hundredths) * 10000; }
  // The probe and its answer; the probe loop's wait before it is the caller's.
  void Probe() {
    Send({0xAA});
    Receive(1);
  }
  double seconds() const { return static_cast<double>(now_) / kSimSecond; }

 private:
  PagerSim* sim_;
  const char* program_;
  SimTime now_ = 0;
};

// ---- The exchanges ----
//
// The transactions as the protocol lays them out, for any PC that can send (each byte waiting
// for its echo), receive and pause. The probe goes out once more than kProbeInterval hundredths
// have passed since the probe loop began; the link's clock counts whole hundredths, so that is
// when it has moved on by one more.
constexpr int kFirstProbeWait = static_cast<int>(kProbeInterval) + 1;

// The access query as the first transaction of an operation, then a read: `packet`, the pager's
// `headerBytes` before its verdict, the verdict and the image.
template <class Pc>
void ReadExchange(Pc& pc, const Bytes& packet, int headerBytes) {
  pc.Pause(kFirstProbeWait);
  pc.Probe();
  pc.Send(kAccessPacket);
  pc.Pause(5);
  pc.Receive(1);  // access reply
  pc.Pause(10);   // after the access reply
  pc.Pause(kFirstProbeWait);
  pc.Probe();
  pc.Send(packet);
  pc.Pause(5);
  pc.Receive(headerBytes);
  pc.Pause(10);
  pc.Receive(1 + kSimImageBytes);  // verdict, image
  pc.Pause(1);
}

// A write transaction: packet, status, verdict, the data with its checksum, the two replies.
template <class Pc>
void WriteExchange(Pc& pc, const Bytes& packet, const Bytes& data) {
  pc.Pause(kFirstProbeWait);
  pc.Probe();
  pc.Send(packet);
  pc.Pause(5);
  pc.Receive(1);  // status
  pc.Pause(10);
  pc.Receive(1);  // verdict
  pc.Send(data);
  pc.Send({ByteSum(data)});
  pc.Receive(2);  // checksum verdict, completion
  pc.Pause(1);
}

// ---- pagersim ----

struct SimProcess {
  pid_t pid = -1;
  std::string path;  // its pseudo-terminal; empty when it did not start
};

// Starts the built pagersim with `options` and reads the pseudo-terminal it prints.
inline SimProcess StartPagerSim(const std::vector<std::string>& options) {
  SimProcess p;
  int out[2];
  if (pipe(out) != 0) return p;
  std::string program = std::string(VANTIC_BINARY_DIR) + "/sim/pagersim";
  p.pid = fork();
  if (p.pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    std::vector<char*> argv{program.data()};
    for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  char c;
  pollfd pfd{out[0], POLLIN, 0};
  while (poll(&pfd, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') p.path += c;
  close(out[0]);
  return p;
}

inline void StopPagerSim(SimProcess* p) {
  if (p->pid <= 0) return;
  kill(p->pid, SIGTERM);
  waitpid(p->pid, nullptr, 0);
  p->pid = -1;
}

// Fresh program data whose COM1 is the pseudo-terminal at `path`, at `rate` bit/s, 8N1.
inline void UseDevice(const std::string& path, long rate) {
  setenv("VANTIC_COM1", path.c_str(), 1);
  ResetProgramData();
  ProgramSettings& s = Settings;
  s.comPort.Set("COM1:");
  s.bitRate.Set(std::to_string(rate).c_str());
  s.parity.Set("N");
  s.dataBits.Set("8");
  s.stopBits.Set("1");
}

// Saves `image` at `imagePath`, starts pagersim on it at `rate` bit/s and makes it COM1. On a
// failure it says why, prefixed with `program`, and the process's path is empty.
inline SimProcess StartBenchPager(const char* program, const std::string& imagePath,
                                  const SimImage& image, long rate) {
  std::string error;
  if (!SimSaveImage(imagePath, image, &error)) {
    fprintf(stderr, "%s: %s\n", program, error.c_str());
    return {};
  }
  SimProcess sim = StartPagerSim({"--rate", std::to_string(rate), "--image", imagePath});
  if (sim.path.empty()) {
    fprintf(stderr, "%s: pagersim did not start (is it built?)\n", program);
    return sim;
  }
  UseDevice(sim.path, rate);
  return sim;
}

// ---- A watchdog for a run that hangs ----

inline const char* hangMessage = "";
inline size_t hangMessageLength = 0;

inline void OnHangAlarm(int) {
  ssize_t ignored = write(STDERR_FILENO, hangMessage, hangMessageLength);
  (void)ignored;
  _exit(3);
}

// From now on an alarm() that runs out writes `message` (a whole line) and ends the program
// with status 3.
inline void ExitOnAlarm(const char* message) {
  hangMessage = message;
  hangMessageLength = strlen(message);
  signal(SIGALRM, OnHangAlarm);
}

}  // namespace bench

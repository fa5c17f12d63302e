// The program flow against pagersim on a pseudo-terminal: the time from the program key to
// "programmed" (the target read extended, the image written, the clock set), beside the lower
// bound of the same flow.
//
// The lower bound is an ideal PC on the simulator's own line model, as in link_bench: every byte
// it sends waits for its echo, every byte of the pager takes its byte time, and the pauses the
// protocol prescribes (the probe loop's first tenth, the pauses after a packet, an access reply
// and before a verdict, the hundredth at the end of a transaction) are slept exactly. The flow
// adds its own fixed waits between the transactions (one second after the read, 0.6 s and one
// second after the write, 1.13 s before the clock); the bound is shown without and with them.
//
// Usage: program_bench [--reps N] [--rate BPS]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "ops/pager_operations.h"
#include "shell/program_data.h"
#include "sim/image_file.h"
#include "sim/pager_sim.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kAccessPacket = {0x01, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
const Bytes kExtendedReadPacket = {0x66, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
const Bytes kProgramPacket = {0x18, 0x0F, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};  // type 33
const Bytes kClockPacket = {0x00, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x05};

// The flow's own waits, in hundredths.
constexpr int kAfterRead = 100;
constexpr int kAfterWrite = 60 + 100;
constexpr int kBeforeClock = 113;

double WallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// An ideal PC against the simulator: no time of its own, pauses slept exactly.
class IdealPc {
 public:
  explicit IdealPc(PagerSim* sim) : sim_(sim) {}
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
          fprintf(stderr, "program_bench: the ideal exchange ran dry\n");
          exit(1);
        }
        now_ = std::max(now_, next);
      }
      sim_->Read(now_);
    }
  }
  void Pause(int hundredths) { now_ += static_cast<SimTime>(hundredths) * 10000; }
  void Probe() {
    Pause(10);  // the probe loop sends once a tenth has passed
    Send({0xAA});
    Receive(1);
  }
  double seconds() const { return static_cast<double>(now_) / kSimSecond; }

 private:
  PagerSim* sim_;
  SimTime now_ = 0;
};

uint8_t Sum(const Bytes& bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(sum);
}

// The read of the target as the first transaction of the program flow: access query, then the
// extended read with the memory-size byte.
void ExtendedReadExchange(IdealPc& pc) {
  pc.Probe();
  pc.Send(kAccessPacket);
  pc.Pause(5);
  pc.Receive(1);  // access reply
  pc.Pause(10);
  pc.Probe();
  pc.Send(kExtendedReadPacket);
  pc.Pause(5);
  pc.Receive(2 + 1 + 15 + 20 + 1);  // language, memory size, identity, serial, status
  pc.Pause(10);
  pc.Receive(1 + kSimImageBytes);  // verdict, image
  pc.Pause(1);
}

// A write transaction: packet, status, verdict, the data with its checksum, the two replies.
void WriteExchange(IdealPc& pc, const Bytes& packet, const Bytes& data) {
  pc.Probe();
  pc.Send(packet);
  pc.Pause(5);
  pc.Receive(1);  // status
  pc.Pause(10);
  pc.Receive(1);  // verdict
  pc.Send(data);
  pc.Send({Sum(data)});
  pc.Receive(2);  // checksum verdict, completion
  pc.Pause(1);
}

struct Bounds {
  double read, program, clock, flowWaits;
};

Bounds LowerBounds(long rate, const SimImage& image) {
  SimConfig config;
  config.bitRate = rate;
  PagerSim sim(config, image);
  IdealPc pc(&sim);
  Bounds b{};
  double t = pc.seconds();
  ExtendedReadExchange(pc);
  b.read = pc.seconds() - t;
  pc.Pause(kAfterRead);
  t = pc.seconds();
  WriteExchange(pc, kProgramPacket, Bytes(image.begin(), image.end()));
  b.program = pc.seconds() - t;
  pc.Pause(kAfterWrite + kBeforeClock);
  t = pc.seconds();
  WriteExchange(pc, kClockPacket, {12, 0, 22, 12, 26});
  b.clock = pc.seconds() - t;
  b.flowWaits = (kAfterRead + kAfterWrite + kBeforeClock) / 100.0;
  return b;
}

// A programmed type-33 pager whose configuration passes the program flow's checks.
SimImage BenchImage() {
  ResetProgramData();
  PagerIdentity& id = Shared.identity;
  id.PagerType = 33;
  id.ConfiguredForType = 33;
  id.MemorySizeK = 32;
  id.LargeMemory = true;
  id.FactoryImage = true;
  Shared.image = FactoryImageFor(33);
  SetDefaults();
  Shared.config.Code[0].Set("1234567");
  Shared.config.CodeFunctions[0].Set("TNAA");
  Shared.config.Frequency.Set("152.5800");
  EncodeCodeplug();
  SimImage image{};
  memcpy(image.data(), Shared.image.bytes, kSimImageBytes);
  image[kSimTypeByte] = 33;
  return image;
}

struct SimProcess {
  pid_t pid = -1;
  std::string path;
};

SimProcess StartPagerSim(const std::vector<std::string>& options) {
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

void StopPagerSim(SimProcess* p) {
  if (p->pid <= 0) return;
  kill(p->pid, SIGTERM);
  waitpid(p->pid, nullptr, 0);
  p->pid = -1;
}

void UseDevice(const std::string& path, long rate) {
  setenv("VANTIC_COM1", path.c_str(), 1);
  ResetProgramData();
  ProgramSettings& s = Shared.settings;
  s.comPort.Set("COM1:");
  s.bitRate.Set(std::to_string(rate).c_str());
  s.parity.Set("N");
  s.dataBits.Set("8");
  s.stopBits.Set("1");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void OnAlarm(int) {
  const char text[] = "program_bench: the flow hung (a failure waits for a key); giving up\n";
  ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
  (void)ignored;
  _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 3;
  long rate = 9600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--rate" && i + 1 < argc) {
      rate = std::atol(argv[++i]);
    } else {
      fprintf(stderr, "usage: program_bench [--reps N] [--rate BPS]\n");
      return 2;
    }
  }
  signal(SIGALRM, OnAlarm);
  char dirName[] = "/tmp/vantic-program-bench-XXXXXX";
  if (mkdtemp(dirName) == nullptr) return 1;
  const std::string imagePath = std::string(dirName) + "/pager.img";
  const SimImage image = BenchImage();
  std::string error;
  if (!SimSaveImage(imagePath, image, &error)) {
    fprintf(stderr, "program_bench: %s\n", error.c_str());
    return 1;
  }
  SimProcess sim = StartPagerSim({"--rate", std::to_string(rate), "--image", imagePath});
  if (sim.path.empty()) {
    fprintf(stderr, "program_bench: pagersim did not start (is it built?)\n");
    return 1;
  }
  UseDevice(sim.path, rate);
  alarm(120);
  const int readStatus = RunPagerOperation(kOperationRead);  // the configuration to program
  alarm(0);
  std::vector<double> times;
  bool ok = readStatus == 0;
  for (int i = 0; i < reps && ok; ++i) {
    alarm(120);
    const double t0 = WallSeconds();
    const int status = RunPagerOperation(kOperationProgram);
    times.push_back(WallSeconds() - t0);
    alarm(0);
    if (status != 0) {
      fprintf(stderr, "program_bench: the program flow returned %d\n", status);
      ok = false;
    }
  }
  StopPagerSim(&sim);
  unlink(imagePath.c_str());
  rmdir(dirName);
  if (!ok) {
    if (readStatus != 0) fprintf(stderr, "program_bench: the read returned %d\n", readStatus);
    return 1;
  }

  const Bounds b = LowerBounds(rate, image);
  const double transactions = b.read + b.program + b.clock;
  const double flow = transactions + b.flowWaits;
  const double measured = Median(times);
  printf("Program flow over pagersim at %ld bit/s (median of %d)\n\n", rate, reps);
  printf("  lower bound, extended read     %7.3f s\n", b.read);
  printf("  lower bound, program           %7.3f s\n", b.program);
  printf("  lower bound, set clock         %7.3f s\n", b.clock);
  printf("  lower bound, transactions      %7.3f s\n", transactions);
  printf("  the flow's own waits           %7.3f s\n", b.flowWaits);
  printf("  lower bound, whole flow        %7.3f s\n", flow);
  printf("  measured, program key to done  %7.3f s  (%+.1f%% over the flow's bound)\n", measured,
         100.0 * (measured / flow - 1.0));
  printf("  measured minus the flow's waits %6.3f s  (%+.1f%% over the transactions' bound)\n",
         measured - b.flowWaits, 100.0 * ((measured - b.flowWaits) / transactions - 1.0));
  return 0;
}

// The link against pagersim on a pseudo-terminal, paced at 1200, 4800, 9600 and 19200 bit/s:
// the time of a ReadPager (the first of an operation, access query included) and of the
// ProgramPager that follows it, beside the lower bound of the same exchange; and the CPU that
// a 10-second unanswered probe uses.
//
// The lower bound is what an ideal PC would need on the simulator's line: every byte it sends
// waits for its echo (10 bits at the line rate to the box, 10 back), every byte of the pager
// takes 10 bits, and the pauses that the protocol prescribes are slept exactly, overlapping
// whatever the pager is sending meanwhile. It is computed by running that ideal PC against the
// simulator itself, so it follows the same line model as pagersim.
//
// Usage: link_bench [--reps N] [--rates 1200,4800,...] [--no-cpu]
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "link/transactions.h"
#include "link/transport.h"
#include "shell/program_data.h"
#include "sim/factory_image.h"
#include "sim/image_file.h"
#include "sim/pager_sim.h"

namespace {

using namespace bench;

const Bytes kReadPacket = {0x46, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
constexpr int kReadHeader = 2 + 15 + 20 + 1;  // language, identity, serial, status

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds used so far by another process.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::atol(f.c_str());
    if (i == 15) stime = std::atol(f.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

SimImage BenchImage(const SimConfig& config) {
  SimImage image = SimUnprogrammedImage(config);
  image[24] = 0xD2;  // code A, so that the pager counts as programmed
  image[25] = 0x5A;
  image[26] = 0x70;
  return image;
}

// Lower bounds of the read and of the program that follows it.
void LowerBounds(long rate, double* read, double* program) {
  SimConfig config;
  config.bitRate = rate;
  PagerSim sim(config, BenchImage(config));
  IdealPc pc(&sim, "link_bench");
  ReadExchange(pc, kReadPacket, kReadHeader);
  *read = pc.seconds();
  double start = pc.seconds();
  WriteExchange(pc, kProgramPacket, Bytes(sim.image().begin(), sim.image().end()));
  *program = pc.seconds() - start;
}

// A PC of the bench's own on the pseudo-terminal: raw termios, poll() for every byte, exact
// sleeps. Its times show what pagersim and the pseudo-terminal add to the lower bound, apart
// from the link's own code.
class RawPc {
 public:
  explicit RawPc(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
    tcflush(fd_, TCIOFLUSH);
  }
  ~RawPc() { close(fd_); }
  bool ok() const { return fd_ >= 0 && ok_; }
  void Send(const Bytes& bytes) {
    for (uint8_t b : bytes) {
      if (write(fd_, &b, 1) != 1) ok_ = false;
      Receive(1);
    }
  }
  void Receive(int count) {
    while (ok_ && count > 0) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) {
        ok_ = false;
        return;
      }
      uint8_t buffer[1024];
      ssize_t r = read(fd_, buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(count)));
      if (r > 0) count -= static_cast<int>(r);
    }
  }
  void Pause(int hundredths) {
    timespec ts{hundredths / 100, (hundredths % 100) * 10000000L};
    nanosleep(&ts, nullptr);
  }
  void Probe() {
    Send({0xAA});
    Receive(1);
  }

 private:
  int fd_ = -1;
  bool ok_ = true;
};

void StartOperation() {
  Link.AccessReply = 0;
  Link.PasswordEntered = 0;
  Link.ExtendedRead = 0;
}

struct Row {
  long rate;
  double read, readBound, program, programBound;
  double rawRead, rawProgram;  // the bench's own PC
  double simCpu;
};

bool MeasureRate(long rate, int reps, const std::string& dir, Row* row) {
  std::string image = dir + "/pager-" + std::to_string(rate) + ".img";
  SimConfig config;
  SimProcess sim = StartBenchPager("link_bench", image, BenchImage(config), rate);
  if (sim.path.empty()) return false;
  std::vector<double> reads, programs;
  double simCpu0 = ProcessCpuSeconds(sim.pid);
  double wall0 = WallSeconds();
  bool ok = true;
  for (int i = 0; i < reps && ok; ++i) {
    StartOperation();
    alarm(120);
    double t0 = WallSeconds();
    int16_t status = PagerTransaction(ReadPager);
    double t1 = WallSeconds();
    int16_t status2 = status == 0 ? PagerTransaction(ProgramPager) : status;
    double t2 = WallSeconds();
    alarm(0);
    if (status != 0 || status2 != 0) {
      fprintf(stderr, "link_bench: at %ld bit/s the transactions returned %d, %d\n", rate, status,
              status2);
      ok = false;
    }
    reads.push_back(t1 - t0);
    programs.push_back(t2 - t1);
  }
  row->simCpu = (ProcessCpuSeconds(sim.pid) - simCpu0) / (WallSeconds() - wall0);
  {
    std::vector<double> rawReads, rawPrograms;
    SimImage start = BenchImage(config);
    Bytes programmed(start.begin(), start.end());
    for (int i = 0; i < reps && ok; ++i) {
      RawPc pc(sim.path);
      double t0 = WallSeconds();
      ReadExchange(pc, kReadPacket, kReadHeader);
      double t1 = WallSeconds();
      WriteExchange(pc, kProgramPacket, programmed);
      double t2 = WallSeconds();
      if (!pc.ok()) {
        fprintf(stderr, "link_bench: the bench's own exchange failed at %ld bit/s\n", rate);
        ok = false;
      }
      rawReads.push_back(t1 - t0);
      rawPrograms.push_back(t2 - t1);
    }
    row->rawRead = Median(rawReads);
    row->rawProgram = Median(rawPrograms);
  }
  StopPagerSim(&sim);
  row->rate = rate;
  row->read = Median(reads);
  row->program = Median(programs);
  LowerBounds(rate, &row->readBound, &row->programBound);
  return ok;
}

// CPU share of this process and of pagersim while a probe goes unanswered for 10 s.
bool MeasureWaitingCpu(double* own, double* simShare, double* seconds) {
  SimProcess sim = StartPagerSim({"--silent"});
  if (sim.path.empty()) return false;
  UseDevice(sim.path, 9600);
  PagerPort* port = OpenPagerPort();
  if (port->status != 0) {
    ClosePagerPort(port);
    StopPagerSim(&sim);
    return false;
  }
  DrainInput(port);
  uint8_t answer = 0;
  double cpu0 = CpuSeconds(), simCpu0 = ProcessCpuSeconds(sim.pid), t0 = WallSeconds();
  int16_t status = ProbePager(port, 0xAA, answer);
  double wall = WallSeconds() - t0;
  *own = (CpuSeconds() - cpu0) / wall;
  *simShare = (ProcessCpuSeconds(sim.pid) - simCpu0) / wall;
  *seconds = wall;
  ClosePagerPort(port);
  StopPagerSim(&sim);
  return status == kMsgNotResponding;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 3;
  bool cpu = true;
  std::vector<long> rates = {1200, 4800, 9600, 19200};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--rates" && i + 1 < argc) {
      rates.clear();
      std::stringstream list(argv[++i]);
      for (std::string r; std::getline(list, r, ',');) rates.push_back(std::atol(r.c_str()));
    } else if (a == "--no-cpu") {
      cpu = false;
    } else {
      fprintf(stderr, "usage: link_bench [--reps N] [--rates 1200,4800,...] [--no-cpu]\n");
      return 2;
    }
  }
  ExitOnAlarm("link_bench: a transaction hung (a failure waits for a key); giving up\n");
  char dirName[] = "/tmp/vantic-link-bench-XXXXXX";
  if (mkdtemp(dirName) == nullptr) return 1;
  std::string dir = dirName;

  printf("Link over pagersim on a pseudo-terminal (median of %d)\n\n", reps);
  printf("%7s | %8s %8s %7s %8s | %8s %8s %7s %8s | %7s\n", "bit/s", "bound s", "link s", "over",
         "own PC", "bound s", "link s", "over", "own PC", "sim CPU");
  printf("        |             ReadPager               |             ProgramPager            |\n");
  printf(
      "--------+-------------------------------------+-------------------------------------+"
      "--------\n");
  bool allOk = true;
  for (long rate : rates) {
    Row r{};
    bool ok = MeasureRate(rate, reps, dir, &r);
    allOk = allOk && ok;
    auto over = [](double t, double bound) { return 100.0 * (t / bound - 1.0); };
    printf("%7ld | %8.3f %8.3f %6.1f%% %7.1f%% | %8.3f %8.3f %6.1f%% %7.1f%% | %6.2f%%%s\n", r.rate,
           r.readBound, r.read, over(r.read, r.readBound), over(r.rawRead, r.readBound),
           r.programBound, r.program, over(r.program, r.programBound),
           over(r.rawProgram, r.programBound), 100.0 * r.simCpu, ok ? "" : "  FAILED");
    fflush(stdout);
  }
  printf("\nWait for the echo of a probe crossing the answer (after each probe answer):");
  for (long rate : rates)
    printf(" %ld bit/s %.1f ms;", rate, CrossedProbeWindowMicros(rate) / 1000.0);
  printf("\n");
  if (cpu) {
    double own = 0, simShare = 0, seconds = 0;
    bool ok = MeasureWaitingCpu(&own, &simShare, &seconds);
    allOk = allOk && ok;
    printf(
        "\nUnanswered probe (--silent): ended after %.2f s; CPU: link %.2f%% of a core, "
        "pagersim %.2f%%%s\n",
        seconds, 100.0 * own, 100.0 * simShare, ok ? "" : "  (did not end with -16)");
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return allOk ? 0 : 1;
}

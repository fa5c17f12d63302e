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
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "model/model.h"
#include "ops/pager_operations.h"
#include "shell/program_data.h"
#include "sim/image_file.h"
#include "sim/pager_sim.h"

namespace {

using namespace bench;

const Bytes kExtendedReadPacket = {0x66, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
// What the pager sends before the verdict: language, memory size, identity, serial, status.
constexpr int kExtendedReadHeader = 2 + 1 + 15 + 20 + 1;
const Bytes kClockPacket = {0x00, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x05};

// The flow's own waits, in hundredths.
constexpr int kAfterRead = 100;
constexpr int kAfterWrite = 60 + 100;
constexpr int kBeforeClock = 113;

struct Bounds {
  double read, program, clock, flowWaits;
};

Bounds LowerBounds(long rate, const SimImage& image) {
  SimConfig config;
  config.bitRate = rate;
  PagerSim sim(config, image);
  IdealPc pc(&sim, "program_bench");
  Bounds b{};
  double t = pc.seconds();
  // The read of the target as the first transaction of the flow: the access query, then the
  // extended read with the memory-size byte.
  ReadExchange(pc, kExtendedReadPacket, kExtendedReadHeader);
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
  ExitOnAlarm("program_bench: the flow hung (a failure waits for a key); giving up\n");
  char dirName[] = "/tmp/vantic-program-bench-XXXXXX";
  if (mkdtemp(dirName) == nullptr) return 1;
  const std::string imagePath = std::string(dirName) + "/pager.img";
  const SimImage image = BenchImage();
  SimProcess sim = StartBenchPager("program_bench", imagePath, image, rate);
  if (sim.path.empty()) return 1;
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

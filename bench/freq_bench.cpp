// Time of the receiver tuning search. The worst case is a channel where every clock that
// qualifies at thresholds 50..15 has a spur, so the search goes down to threshold 14, spur-tests
// the most clocks and ends on the fallback: 469.0500 MHz on a crystal receiver with IC 1 (found
// by timing every 5 kHz channel of 132..174 MHz and every 12.5 kHz channel of 275..331 and
// 406..512 MHz on each receiver).
#include <benchmark/benchmark.h>

#include "freq/frequency_text.h"
#include "freq/receiver_tuning.h"

namespace {

void BM_ReceiverTuningWorstCase(benchmark::State& state) {
  double hz = FrequencyTextHz("469.0500");
  TuningTrace trace;
  ComputeReceiverTuning(hz, 0, 1, &trace);
  if (trace.threshold != 14 || !trace.usedFallback) {
    state.SkipWithError("469.0500 MHz no longer searches down to threshold 14");
    return;
  }
  state.counters["spur_tests"] = trace.spurTests;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeReceiverTuning(hz, 0, 1));
  }
}
BENCHMARK(BM_ReceiverTuningWorstCase)->Unit(benchmark::kMillisecond);

// Every channel of the crystal IC 0 receiver in 406..512 MHz, 12.5 kHz apart, for the average.
void BM_ReceiverTuningUhfBand(benchmark::State& state) {
  for (auto _ : state) {
    for (int32_t units = 4060000; units <= 5120000; units += 125) {
      benchmark::DoNotOptimize(ComputeReceiverTuning(units * kHzPerUnit, 0, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * ((5120000 - 4060000) / 125 + 1));
}
BENCHMARK(BM_ReceiverTuningUhfBand)->Unit(benchmark::kMillisecond);

// One spur test that finds no spur: all 11^4 products evaluated.
void BM_SpurTestFull(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindSpur(1e6, 0, 6e6, 1e9));
  }
}
BENCHMARK(BM_SpurTestFull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The receiver tuning: which of the six decoder clocks the pager runs on, chosen so that the
// clock's harmonics and mixing products stay clear of the receive channel and the receiver's
// intermediate frequencies. The configuration keeps the chosen index as ReceiverTuning.
#pragma once
#include <span>

constexpr int kDecoderClockCount = 6;

// The decoder clocks in Hz, 16 to 21 times 38.4 kHz; the tuning value is the index.
extern const std::span<const double, kDecoderClockCount> kDecoderClocks;

// How far a frequency lies from the nearest whole multiple of a clock, in percent of the clock
// (0 on a multiple, 50 half way between two).
double ClockDistancePercent(double hz, double clock);

// Whether some mixing product i*x + j*lo2 + k*clock + 4*l*clock (i, j, k, l each -5..5, with
// l = 1 left out when k is 0) comes within 25 kHz of if2. x is the first oscillator's crystal or
// reference frequency.
bool FindSpur(double x, double lo2, double if2, double clock);

// What the search did, for tests and measurements.
struct TuningTrace {
  int threshold = -1;  // threshold at which the search ended (-1: no search, 900 MHz and above)
  int spurTests = 0;   // spur tests run (each clock is tested at most once)
  int fallback = -1;   // first clock that qualified
  bool usedFallback = false;
};

// The decoder clock index 0..5 for a crystal (receiverType 0) or synthesized (1) receiver with
// receiver IC 0..2 at a frequency in Hz. Frequencies of 900 MHz and above give 0, as do values
// that are not frequencies (negative, not a number).
int ComputeReceiverTuning(double hz, int receiverType, int receiverIcType,
                          TuningTrace* trace = nullptr);

// The decoder clock index 0..5 for the ZIF receiver (IC 3): the clock whose nearest harmonic lies
// farthest from the frequency; the lower index on equal distances. Not a frequency gives 0.
int ComputeZifTuning(double hz);

// The tuning for any receiver: the ZIF computation for IC 3, else ComputeReceiverTuning.
int TuneReceiver(double hz, int receiverType, int receiverIcType);

// The receiver plans: for each receiver type, receiver IC and band, the intermediate frequencies,
// the second local oscillator and the multiplier of the first local oscillator that the tuning
// search checks the decoder clocks against.
#pragma once

constexpr int kCrystalReceiver = 0;
constexpr int kSynthesizedReceiver = 1;
constexpr int kZifReceiverIc = 3;

// One plan with its alternate flag already applied.
struct ReceiverPlan {
  double if1;      // first intermediate frequency, Hz
  double lo2;      // second local oscillator, Hz
  double if2;      // second intermediate frequency, Hz
  int multiplier;  // the first oscillator is this many times its crystal or reference
  int alternate;   // 1 when the alternate oscillator (or shifted first IF) is in use
};

// The plan of a receiver at a frequency in Hz below 900 MHz. receiverType is 0 Crystal or
// 1 Synthesized (any other value is taken as Crystal); receiverIcType is 0..2 (any other value
// is taken as 0, the ZIF receiver has no plan). The band and the lists are matched at the
// frequency's nearest 100 Hz, the resolution of the configured frequency.
ReceiverPlan SelectReceiverPlan(double hz, int receiverType, int receiverIcType);

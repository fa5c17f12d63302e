// The frequency checks and the receiver tuning applied to the configuration being edited.
#pragma once

// CheckSynthesizable of the configured Frequency: 0, or kMsgNotSynthesizable.
int CheckConfiguredFrequency();

// Recomputes ReceiverTuning from the configured Frequency, ReceiverType and ReceiverIcType (the
// ZIF computation for IC 3) and returns it. A Frequency text that is not a frequency tunes as
// 0 Hz.
int UpdateReceiverTuning();

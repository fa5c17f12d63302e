// The frequency checks and the receiver tuning applied to the configuration being edited.
#pragma once

// CheckSynthesizable of the configured Frequency: 0, or kMsgNotSynthesizable.
int CheckConfiguredFrequency();
// The check made when the Code screen's frequency is left: a synthesized receiver must be able
// to make the frequency (CheckConfiguredFrequency), a crystal one takes any. 0 or
// kMsgNotSynthesizable.
int CheckFrequencyField();

// Recomputes ReceiverTuning from the configured Frequency, ReceiverType and ReceiverIcType (the
// ZIF computation for IC 3) and returns it. A Frequency text that is not a frequency tunes as
// 0 Hz.
int UpdateReceiverTuning();

// The receiver tuning is due again: codes are entered and active, and the frequency, receiver
// type or receiver IC differs from what was decoded or last tuned for.
bool ReceiverTuningDue();
// Tunes the receiver for the configured values (UpdateReceiverTuning) and takes them as the
// ones tuned for.
void RetuneReceiver();

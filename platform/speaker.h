// The PC speaker. A tone is the square wave of the PC's timer channel 2: kSpeakerTimerHertz
// divided by the divisor that the program writes to the timer. Tones are heard through the
// sound system (ALSA's "default" device, which also reaches PipeWire and PulseAudio) or, with
// VANTIC_SPEAKER_WAV set, captured into that WAV file. Without a sound device the speaker is
// silent and says nothing. No call waits for the sound device.
#pragma once
#include <cstdint>

// The timer's input clock as the program counts it: a divisor of 1193280 / f gives f Hz.
constexpr int64_t kSpeakerTimerHertz = 1193280;

// The short beep: BEL on the terminal (a tone in the capture file while one is written).
void PlatformBeep();

// Starts a square wave of kSpeakerTimerHertz / divisor Hz that sounds until PlatformSpeakerOff
// or the next tone; returns at once. A divisor outside 1..65535 stops the tone.
void PlatformSpeakerOn(int divisor);
// Stops the tone at once (no-op when none sounds).
void PlatformSpeakerOff();
// A tone of exactly the given hundredths of a second: the wave starts, the program sleeps for
// that long (PlatformSleep: a waiting key does not cut it short) and the tone has ended when
// it returns. A divisor outside 1..65535 only sleeps.
void PlatformTone(int divisor, int hundredths);

// Inside the platform layer: the sound device that the speaker's tones are heard on, ALSA's
// "default" playback device fed by a thread of its own, so that no caller waits for it.
#pragma once
#include <cstdint>

// Samples per second of the speaker's wave, on the device and in the capture file.
constexpr int kSpeakerSampleRate = 48000;

// Whether sample number `sample` of a tone of this timer divisor (1..65535) falls in the high
// half of the square wave's period; the wave starts high.
bool SquareWaveHigh(uint64_t sample, int divisor);

// Starts a tone of this divisor on the sound device, replacing the one sounding: `frames`
// samples long, or until the next call when frames < 0. Divisor 0 stops the tone. Returns at
// once; the device is opened (by the thread) on the first tone. When "default" cannot be
// opened the speaker stays silent and quiet until SoundDeviceClose.
void SoundDeviceTone(int divisor, int64_t frames);
// Ends the thread and closes the device. Waits a little for a device that is stuck and then
// leaves it behind rather than hold the program.
void SoundDeviceClose();

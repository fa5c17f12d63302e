// The speaker's sound device: one thread owns ALSA's "default" playback device and writes the
// square wave in short chunks, paced by the monotonic clock so that only a little sound is
// ever queued (the device's own pace is not trusted: a null or file device takes everything at
// once). A stream starts with a short silence, so the sound runs that much behind the program:
// a note of a given length is exactly that many samples, and the next note of a melody, asked
// for when the program's sleep ends, is queued before the device runs out, without a gap.
// A new tone starts, and a stopped one ends, within that lead. After the last note the thread
// feeds silence for a short while and then stops the stream and sleeps.
#include "platform/sound_device.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/speaker.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChunkFrames = kSpeakerSampleRate / 200;  // 5 ms written at a time
// 40 ms of silence before a stream's first note: how late the program may ask for the next note.
constexpr int kPrerollFrames = kSpeakerSampleRate / 25;
constexpr int kAheadFrames = kSpeakerSampleRate / 20;       // a note is queued up to 50 ms ahead
constexpr int kLowFrames = kSpeakerSampleRate / 100;        // silence is added only below 10 ms
constexpr unsigned kDeviceLatencyMicros = 100000;           // the device's buffer: room for hiccups
constexpr auto kIdleStop = std::chrono::milliseconds(300);  // silence kept up after a note
constexpr auto kStuckWait = std::chrono::milliseconds(500);  // how long closing waits
constexpr int16_t kAmplitude = 8192;                         // a quarter of full scale

// A note waiting to be played: `frames` samples of the divisor's wave, or until the next
// request when frames < 0.
struct Note {
  int divisor = 0;
  int64_t frames = -1;
};

// What the program asked for; the thread takes the notes in order.
struct SoundState {
  std::mutex mutex;
  std::condition_variable wake;  // a new request, or quit
  std::condition_variable done;  // the thread has finished
  std::thread thread;
  bool started = false;
  bool quit = false;
  bool finished = false;
  bool noDevice = false;   // "default" could not be opened: stay silent
  bool abandoned = false;  // closed while stuck in the device: the thread frees the state
  std::deque<Note> notes;
  bool cutNote = false;     // end the note being written now
  bool cutEndless = false;  // end it when it is one without a length
};

SoundState* gState = nullptr;

// ALSA reports every failure on standard error, over the program's screen; a machine without
// sound must not show anything.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* OpenDefaultDevice() {
  snd_lib_error_set_handler(QuietAlsaErrors);
  snd_pcm_t* pcm = nullptr;
  // Opened without waiting for a device that another program holds; writes then block.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (snd_pcm_nonblock(pcm, 0) < 0 ||
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         kSpeakerSampleRate, 1, kDeviceLatencyMicros) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

// The note the thread is writing.
struct Playing {
  Note note;           // divisor 0: silence
  uint64_t phase = 0;  // samples of this note written so far
};

// Writes frames samples of the note (or silence); false when the device has gone.
bool WriteFrames(snd_pcm_t* pcm, Playing& p, int frames, std::vector<int16_t>& buffer) {
  buffer.resize(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    if (p.note.divisor == 0) {
      buffer[i] = 0;
    } else {
      buffer[i] = SquareWaveHigh(p.phase++, p.note.divisor) ? kAmplitude : -kAmplitude;
    }
  }
  int done = 0;
  while (done < frames) {
    snd_pcm_sframes_t n = snd_pcm_writei(pcm, buffer.data() + done, frames - done);
    if (n < 0) {
      // An underrun or a suspend: start the stream again; anything else ends the sound.
      if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) return false;
      continue;
    }
    done += static_cast<int>(n);
  }
  return true;
}

void RunSound(SoundState* s) {
  snd_pcm_t* pcm = OpenDefaultDevice();
  std::unique_lock<std::mutex> lock(s->mutex);
  if (pcm == nullptr) s->noDevice = true;
  std::vector<int16_t> buffer;
  Playing p;
  bool running = false;
  Clock::time_point streamStart, silentSince;
  int64_t written = 0;
  while (pcm != nullptr && !s->quit) {
    if (s->cutNote || (s->cutEndless && p.note.frames < 0)) p = Playing{};
    s->cutNote = s->cutEndless = false;
    if (p.note.divisor == 0 && !s->notes.empty()) {
      p = Playing{s->notes.front(), 0};
      s->notes.pop_front();
    }
    const bool silent = p.note.divisor == 0;
    if (silent && (!running || Clock::now() - silentSince >= kIdleStop)) {
      if (running) snd_pcm_drop(pcm);
      running = false;
      s->wake.wait(lock, [&] { return s->quit || !s->notes.empty(); });
      continue;
    }
    int frames = kChunkFrames;
    Playing preroll;  // silence
    Playing* source = &p;
    if (!running) {
      if (snd_pcm_prepare(pcm) < 0) break;
      running = true;
      streamStart = Clock::now();
      written = 0;
      frames = kPrerollFrames;
      source = &preroll;
    } else {
      // Samples queued on the device: those written less those played since the start.
      auto elapsed =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - streamStart);
      int64_t queued = written - elapsed.count() * kSpeakerSampleRate / 1000000;
      if (queued < 0) {  // the device ran dry (the program was late): count from now
        streamStart = Clock::now();
        written = 0;
        queued = 0;
      }
      int64_t room = (silent ? kLowFrames : kAheadFrames) - queued;
      if (room < (silent ? 1 : kChunkFrames)) {
        int64_t wait = silent ? queued - kLowFrames + 1 : kChunkFrames - room;
        s->wake.wait_for(lock, std::chrono::microseconds(wait * 1000000 / kSpeakerSampleRate + 1));
        continue;
      }
      if (!silent && p.note.frames >= 0 && p.note.frames < frames) {
        frames = static_cast<int>(p.note.frames);
      }
    }
    lock.unlock();
    bool ok = WriteFrames(pcm, *source, frames, buffer);
    lock.lock();
    if (!ok) {
      // The device went away (unplugged, the sound server ended): silent from now on.
      s->noDevice = true;
      break;
    }
    written += frames;
    if (source == &p && !silent && p.note.frames >= 0) {
      p.note.frames -= frames;
      if (p.note.frames == 0) {
        p = Playing{};
        silentSince = Clock::now();
      }
    }
  }
  lock.unlock();
  if (pcm != nullptr) {
    if (running) snd_pcm_drain(pcm);  // at most the lead is left to play
    snd_pcm_close(pcm);
  }
  lock.lock();
  s->finished = true;
  s->done.notify_all();
  const bool abandoned = s->abandoned;
  lock.unlock();
  if (abandoned) delete s;  // nobody else knows it any more
}

// Starts the thread with every signal blocked in it, so that the terminal's signals still
// reach the program's own thread.
void StartThread(SoundState* s) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  s->thread = std::thread(RunSound, s);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  s->started = true;
}

void CloseAtExit() {
  SoundDeviceClose();
}

// The shared state, made on first use.
SoundState* StateForRequest() {
  if (gState == nullptr) {
    gState = new SoundState;
    static bool registered = false;
    if (!registered) std::atexit(CloseAtExit);
    registered = true;
  }
  return gState;
}

}  // namespace

bool SquareWaveHigh(uint64_t sample, int divisor) {
  // Half periods passed: sample * f * 2 / rate with f = timer clock / divisor.
  const uint64_t halves = sample * static_cast<uint64_t>(kSpeakerTimerHertz) * 2 /
                          (static_cast<uint64_t>(divisor) * kSpeakerSampleRate);
  return halves % 2 == 0;
}

void SoundDeviceTone(int divisor, int64_t frames) {
  SoundState* s = StateForRequest();
  std::lock_guard<std::mutex> lock(s->mutex);
  if (s->noDevice) return;
  if (divisor == 0 || frames < 0) {
    // A tone without a length, or silence, replaces everything: what sounds and what waits.
    s->notes.clear();
    s->cutNote = true;
  } else {
    // A note of a length follows the notes before it; it ends a tone without a length.
    if (!s->notes.empty() && s->notes.back().frames < 0) s->notes.pop_back();
    s->cutEndless = true;
  }
  if (divisor != 0) {
    if (!s->started) StartThread(s);
    s->notes.push_back({divisor, frames});
  }
  s->wake.notify_all();
}

void SoundDeviceClose() {
  SoundState* s = gState;
  if (s == nullptr) return;
  gState = nullptr;
  {
    std::unique_lock<std::mutex> lock(s->mutex);
    if (s->started) {
      s->quit = true;
      s->wake.notify_all();
      if (!s->done.wait_for(lock, kStuckWait, [&] { return s->finished; })) {
        // Stuck in the device: leave the thread to finish (and free the state) on its own.
        s->thread.detach();
        s->abandoned = true;
        return;
      }
    }
  }
  if (s->started) s->thread.join();
  delete s;
}

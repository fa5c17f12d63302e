// Terminal input bytes to KeyCodes: the one place that knows the escape sequences of xterm,
// tmux/screen, rxvt and the Linux console, UTF-8 input, and the Esc / Alt-letter delay.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace keycode {
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
constexpr int kShiftTab = 271;
constexpr int kF1 = 315, kF10 = 324, kF11 = 389, kF12 = 390;
constexpr int kHome = 327, kUp = 328, kPgUp = 329, kLeft = 331, kRight = 333;
constexpr int kEnd = 335, kDown = 336, kPgDn = 337, kIns = 338, kDel = 339;
}  // namespace keycode

// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
constexpr int kEscDelayMs = 40;

struct KeyDecodeResult {
  size_t consumed;  // bytes used; 0 = the bytes so far are the start of a longer sequence
  int key;          // the KeyCode, or -1 when the bytes make no key (an unknown sequence)
};

// Decodes the first key of bytes[0..n). With complete = false an unfinished sequence (a lone ESC,
// "ESC [ 1", half a UTF-8 character) asks for more bytes; with complete = true (nothing more came
// within the delay) it is decoded as far as it goes: a lone ESC is the Esc key. With utf8, bytes
// of 80h and up are read as UTF-8 and turned into code page 437 characters.
KeyDecodeResult DecodeKey(const uint8_t* bytes, size_t n, bool complete, bool utf8 = true);

// Every key of a recorded byte sequence, the last one taken as complete.
std::vector<int> DecodeKeys(const std::string& bytes, bool utf8 = true);

// Collects input bytes as they arrive and hands out keys, applying the Esc delay against the
// caller's clock (milliseconds on any monotonic scale).
class KeyAssembler {
 public:
  explicit KeyAssembler(bool utf8 = true) : utf8_(utf8) {}
  void SetUtf8(bool utf8) { utf8_ = utf8; }
  void Feed(const uint8_t* bytes, size_t n, int64_t nowMs);
  // Decodes a waiting unfinished sequence once the delay has passed.
  void Tick(int64_t nowMs);
  bool HasKey() const { return !keys_.empty(); }
  int PopKey();
  // Milliseconds from now until Tick must run for a waiting sequence, or -1 when none waits.
  int MsUntilDeadline(int64_t nowMs) const;
  void Clear();

 private:
  void Decode(bool complete);
  bool utf8_;
  std::string pending_;
  int64_t pendingSince_ = 0;
  std::deque<int> keys_;
};

// Password scrambling over a 37-symbol alphabet: the character at position i moves i + 1
// places along the alphabet (forwards to scramble, backwards to unscramble), wrapping round.
#include "ui/password.h"

#include <cstring>

namespace {

// The symbol order, in clear: every letter, digit and the blank exactly once. It must never
// change: passwords stored in settings files and pager images depend on it.
constexpr char kClearOrder[] = "FTOI6 1M04A93KP78WRVHYXNC25QBSLGEDZJU";
static_assert(sizeof kClearOrder == kPasswordAlphabetLength + 1);

constexpr int kSymbolOffset = 16;

struct Alphabet {
  char symbols[kPasswordAlphabetLength + 1];
};

constexpr Alphabet MakeAlphabet() {
  Alphabet a{};
  for (int i = 0; i < kPasswordAlphabetLength; ++i) {
    a.symbols[i] = static_cast<char>(kClearOrder[i] + kSymbolOffset);
  }
  a.symbols[kPasswordAlphabetLength] = '\0';
  return a;
}

constexpr Alphabet kAlphabet = MakeAlphabet();

int SymbolIndex(char ch) {
  char held = static_cast<char>(ch + kSymbolOffset);
  for (int k = 0; k < kPasswordAlphabetLength; ++k) {
    if (kAlphabet.symbols[k] == held) return k;
  }
  return -1;
}

// Moves each character by (position + 1) * direction places along the alphabet.
void Shift(const char* in, char* out, int direction) {
  size_t length = strlen(in);
  for (size_t i = 0; i < length; ++i) {
    int k = SymbolIndex(in[i]);
    if (k < 0 || in[i] == '\0') {
      out[i] = in[i];
      continue;
    }
    int step = static_cast<int>((i + 1) % kPasswordAlphabetLength);
    int j = (k + direction * step + kPasswordAlphabetLength) % kPasswordAlphabetLength;
    out[i] = static_cast<char>(kAlphabet.symbols[j] - kSymbolOffset);
  }
  out[length] = '\0';
}

}  // namespace

const char* PasswordAlphabet() {
  return kAlphabet.symbols;
}

void ScramblePassword(const char* clear, char* out) {
  Shift(clear, out, +1);
}

void UnscramblePassword(const char* scrambled, char* out) {
  Shift(scrambled, out, -1);
}

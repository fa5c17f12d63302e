// A fixed-width, blank-padded text field: width + 1 bytes, always NUL-terminated, so that no
// copy into it can overrun. The editors and utilities work on its bytes through s / Set / Width.
#pragma once
#include <cstring>

template <int W>
struct FixedText {
  static_assert(W > 0);
  char s[W + 1] = {};

  static constexpr int Width() { return W; }
  // Copies at most W characters of text and terminates the field.
  void Set(const char* text) {
    size_t n = text ? strnlen(text, W) : 0;
    memcpy(s, text ? text : "", n);
    s[n] = '\0';
  }
  void Clear() { s[0] = '\0'; }
  // Keeps the terminator in place after a caller wrote into s directly.
  void Terminate() { s[W] = '\0'; }
  int Length() const { return static_cast<int>(strnlen(s, W)); }
  const char* c_str() const { return s; }
  bool operator==(const char* text) const { return strcmp(s, text) == 0; }
};

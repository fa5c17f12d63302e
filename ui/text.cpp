// Text and number conversions.
#include "ui/text.h"

#include <cstdlib>
#include <cstring>

#include "ui/editors.h"

namespace {
constexpr char kThaiBlank = static_cast<char>(0xA0);
constexpr char kTwoByteBlank = '!';
}  // namespace

bool IsAlnumChar(int ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool IsPunctChar(int ch) {
  // DEL (7Fh) and control characters are in no class.
  return ch > ' ' && ch < 0x7F && !IsAlnumChar(ch);
}

bool IsPrintableChar(int ch) {
  return ch == ' ' || IsAlnumChar(ch) || IsPunctChar(ch);
}

int ReadLine(FILE* file, char* buffer, int size) {
  int n = 0;
  int ch = EOF;
  while ((ch = fgetc(file)) != EOF && ch != '\n') {
    // Keeps one byte free for the NUL: size 4 and a line "abcdef" leave "abc".
    if (n < size - 1) buffer[n++] = static_cast<char>(ch);
  }
  if (size > 0) buffer[n] = '\0';
  // A last line without a line feed returns EOF even though buffer holds its text, so EOF alone
  // does not mean nothing was read.
  return ch;
}

void TrimRight(char* text) {
  size_t n = strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = '\0';
}

void TrimLeft(char* text) {
  size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  // The ranges overlap, hence memmove; the extra byte carries the NUL along.
  if (skip > 0) memmove(text, text + skip, strlen(text + skip) + 1);
}

void RemoveBlanks(char* text) {
  char* out = text;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ') *out++ = *p;
  }
  *out = '\0';
}

namespace {
void PadWith(char* text, int n, char filler) {
  int length = static_cast<int>(strlen(text));
  // Also keeps the fill length below from going negative.
  if (length >= n) return;
  memset(text + length, filler, n - length);
  text[n] = '\0';
}
}  // namespace

void PadRight(char* text, int n) {
  PadWith(text, n, ' ');
}

void PadPrompt(char* text, int n, int language) {
  PadWith(text, n, language == kThaiPromptLanguage ? kThaiBlank : kTwoByteBlank);
}

void CenterText(char* text, int n) {
  TrimRight(text);
  TrimLeft(text);
  int t = static_cast<int>(strlen(text));
  // For "ABCD" in n = 10, last is 10 - 3 = 7 and first is 4: four blanks before, two after. "ABC"
  // gives 6.5, cut to 6, so first is 4 again, with three blanks after.
  if (t >= n) return;
  // The last character lands at index trunc(n - (n - t) / 2.0).
  int last = static_cast<int>(n - (n - t) / 2.0);
  int first = last - t + 1;
  if (first < 0) first = 0;
  if (first + t > n) first = n - t;
  // The text must move before the blanks are written, because the left fill covers its old place.
  memmove(text + first, text, t);
  memset(text, ' ', first);
  memset(text + first + t, ' ', n - first - t);
  text[n] = '\0';
}

void InsertPoint(char* text, int n) {
  int length = static_cast<int>(strlen(text));
  if (n < 0 || length <= n) return;
  // Opens a one-byte gap, NUL included: "12345" with n = 3 becomes "123.45".
  memmove(text + n + 1, text + n, length - n + 1);
  text[n] = '.';
}

void KeepPrintable(char* text) {
  char* out = text;
  int kept = 0;
  // Filtering in place works because out never gets ahead of p.
  for (const char* p = text; *p != '\0' && kept < 256; ++p) {
    if (IsPrintableChar(static_cast<unsigned char>(*p))) {
      *out++ = *p;
      ++kept;
    }
  }
  *out = '\0';
}

int IndexOf(const char* text, char ch) {
  const char* p = strchr(text, ch);
  // strchr finds the terminator when ch is NUL; the extra test turns that into -1.
  return p != nullptr && ch != '\0' ? static_cast<int>(p - text) : -1;
}

void SortNames(char (*names)[13], int count) {
  qsort(names, count, sizeof names[0], [](const void* a, const void* b) {
    return strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
  });
}

int HexDigitValue(char ch) {
  const int value = CheckedHexDigit(ch);
  return value < 0 ? 0 : value;
}

int CheckedHexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

int CheckedHexByte(const char* two) {
  const int hi = CheckedHexDigit(two[0]);
  const int lo = hi < 0 ? -1 : CheckedHexDigit(two[1]);
  return lo < 0 ? -1 : hi * 16 + lo;
}

char NibbleToHex(int n) {
  if (n >= 0 && n <= 9) return static_cast<char>('0' + n);
  if (n >= 10 && n <= 15) return static_cast<char>('A' + n - 10);
  return '0';
}

void BytesToHex(const uint8_t* bytes, int count, char* text) {
  for (int i = 0; i < count; ++i) {
    text[2 * i] = NibbleToHex(bytes[i] >> 4);
    text[2 * i + 1] = NibbleToHex(bytes[i] & 0x0F);
  }
  // A negative count gives an empty string, like zero.
  text[2 * (count > 0 ? count : 0)] = '\0';
}

int32_t DecimalValue(const char* text) {
  uint32_t value = 0;  // wraps like the 32-bit original instead of overflowing
  // A non-digit still contributes its distance from '0': "1 " gives 10 - 16 = -6. An empty text
  // gives 0.
  for (const char* p = text; *p != '\0'; ++p) value = value * 10 + (*p - '0');
  return static_cast<int32_t>(value);
}

uint32_t BitReverse(uint32_t v, int n) {
  uint32_t out = 0;
  for (int i = 0; i < n && i < 32; ++i) {
    // Bit i goes to n - 1 - i, so v = 3 with n = 4 gives 12; bits of v from n up are dropped.
    if (v & (1u << i)) out |= 1u << (n - 1 - i);
  }
  return out;
}

uint8_t SetBit(uint8_t byte, int bit, bool on) {
  // Only the low three bits of the index count, so bit 11 selects bit 3.
  uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
  return on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

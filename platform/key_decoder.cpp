// Key decoding for every terminal the program meets. Extended keys become 256 + the BIOS scan
// code of the key, as the PC keyboard service reports them.
#include "platform/key_decoder.h"

#include "platform/cell_scripts.h"
#include "platform/cp437.h"

namespace {

using namespace keycode;

constexpr uint8_t kEscByte = 0x1B;

// BIOS scan codes of the letters A..Z; Alt-letter is 256 + the scan code.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The "ESC [ n ~" keys by n.
struct TildeKey {
  int number;
  int key;
};
constexpr TildeKey kTildeKeys[] = {
    {1, kHome},    {2, kIns},     {3, kDel},     {4, kEnd},     {5, kPgUp},
    {6, kPgDn},    {7, kHome},    {8, kEnd},     {11, kF1},     {12, kF1 + 1},
    {13, kF1 + 2}, {14, kF1 + 3}, {15, kF1 + 4}, {17, kF1 + 5}, {18, kF1 + 6},
    {19, kF1 + 7}, {20, kF1 + 8}, {21, kF1 + 9}, {23, kF11},    {24, kF12},
};

// The keys ending a CSI or SS3 sequence by their final letter (rxvt's shifted arrows in lower
// case).
int KeyOfFinal(uint8_t final) {
  switch (final) {
    case 'A':
    case 'a':
      return kUp;
    case 'B':
    case 'b':
      return kDown;
    case 'C':
    case 'c':
      return kRight;
    case 'D':
    case 'd':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return kF1;
    case 'Q':
      return kF1 + 1;
    case 'R':
      return kF1 + 2;
    case 'S':
      return kF1 + 3;
    case 'Z':
      return kShiftTab;
    default:
      return -1;
  }
}

// Alt with a top-row digit is the function key of that number (Alt-0 is F10): a second way to
// send F1..F10 on terminals that keep function keys for themselves.
int FunctionKeyOfDigit(uint8_t ch) {
  if (ch >= '1' && ch <= '9') return kF1 + (ch - '1');
  if (ch == '0') return kF1 + 9;
  return -1;
}

// Alt with a character key: letters (either case), the digits (as F-keys), and the minus and
// equals of the top row.
int AltKeyOf(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return 256 + kLetterScan[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return 256 + kLetterScan[ch - 'A'];
  if (ch >= '0' && ch <= '9') return FunctionKeyOfDigit(ch);
  if (ch == '-') return 256 + 0x82;
  if (ch == '=') return 256 + 0x83;
  return -1;
}

// A key for a plain byte below 80h.
int KeyOfAscii(uint8_t ch) {
  switch (ch) {
    case 0x7F:
    case 0x08:
      return kBackspace;
    case '\r':
    case '\n':
      return kEnter;
    case 0x00:
      return -1;  // Ctrl-Space has no key of its own
    default:
      return ch;
  }
}

// CSI: ESC [ parameters intermediates final.
KeyDecodeResult DecodeCsi(const uint8_t* b, size_t n, bool complete) {
  size_t i = 2;
  if (i < n && b[i] == '[') {  // Linux console F1..F5: ESC [ [ A .. ESC [ [ E
    if (i + 1 >= n) return {complete ? n : 0, -1};
    uint8_t f = b[i + 1];
    return {i + 2, (f >= 'A' && f <= 'E') ? kF1 + (f - 'A') : -1};
  }
  int first = -1;  // the first parameter
  bool inFirst = true;
  for (; i < n; ++i) {
    uint8_t c = b[i];
    if (c >= '0' && c <= '9') {
      if (inFirst) first = (first < 0 ? 0 : first * 10) + (c - '0');
      if (first > 9999) first = 9999;
      continue;
    }
    if (c == ';' || c == ':') {
      inFirst = false;
      continue;
    }
    if (c == '<' || c == '=' || c == '>' || c == '?') continue;
    if (c == '~' || c == '$' || c == '^' || c == '@') {  // rxvt marks modifiers with $ ^ @
      for (const TildeKey& t : kTildeKeys)
        if (t.number == first) return {i + 1, t.key};
      return {i + 1, -1};
    }
    if (c >= 0x20 && c <= 0x2F) continue;  // intermediate bytes
    if (c >= 0x40 && c <= 0x7E) {
      // "ESC [ 1 ; 2 P" and "ESC [ 1 ; 5 A" are the plain keys with modifiers.
      return {i + 1, KeyOfFinal(c)};
    }
    // Not a sequence after all: give up on it at this byte.
    return {i, -1};
  }
  return {complete ? n : 0, -1};
}

// SS3: ESC O final, with an optional modifier digit before the final.
KeyDecodeResult DecodeSs3(const uint8_t* b, size_t n, bool complete) {
  size_t i = 2;
  while (i < n && b[i] >= '0' && b[i] <= '9') ++i;
  if (i >= n) {
    if (!complete) return {0, -1};
    if (n == 2) return {2, AltKeyOf('O')};  // ESC O and nothing more is Alt-O
    return {n, -1};
  }
  uint8_t c = b[i];
  int key = KeyOfFinal(c);
  if (key < 0) {
    if (c == 'M')
      key = kEnter;  // keypad Enter in application mode
    else if (c >= 'j' && c <= 'y')
      key = "*+,-./0123456789"[c - 'j'];  // keypad characters
  }
  return {i + 1, key};
}

// The length of a UTF-8 sequence from its first byte, or 0 when the byte cannot start one.
size_t Utf8Length(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// A terminal whose Meta key sets the eighth bit (xterm's default) sends Alt-digit as the digit
// with 80h added: byte B0h..B9h, or U+00B0..U+00B9 in UTF-8.
int MetaDigitKey(char32_t code) {
  return code >= 0xB0 && code <= 0xB9 ? FunctionKeyOfDigit(static_cast<uint8_t>(code - 0x80)) : -1;
}

KeyDecodeResult DecodeHigh(const uint8_t* b, size_t n, bool complete, bool utf8) {
  if (MetaDigitKey(b[0]) >= 0 && !utf8) return {1, MetaDigitKey(b[0])};
  if (!utf8) return {1, b[0]};
  size_t len = Utf8Length(b[0]);
  if (len == 0) return {1, b[0]};  // not UTF-8: the byte as it is
  char32_t code = b[0] & (0x3F >> (len - 1));
  for (size_t k = 1; k < len; ++k) {
    if (k >= n) return {complete ? size_t{1} : size_t{0}, complete ? b[0] : -1};
    if ((b[k] & 0xC0) != 0x80) return {1, b[0]};
    code = (code << 6) | (b[k] & 0x3F);
  }
  if (MetaDigitKey(code) >= 0) return {len, MetaDigitKey(code)};
  int ch = UnicodeToCp437(code);
  if (ch < 0) ch = Tis620ByteOf(code);  // Thai letters, for the pager's Thai prompts
  return {len, ch >= 0 ? ch : -1};
}

}  // namespace

KeyDecodeResult DecodeKey(const uint8_t* b, size_t n, bool complete, bool utf8) {
  if (n == 0) return {0, -1};
  if (b[0] >= 0x80) return DecodeHigh(b, n, complete, utf8);
  if (b[0] != kEscByte) return {1, KeyOfAscii(b[0])};
  if (n == 1) return {complete ? 1u : 0u, kEsc};
  uint8_t next = b[1];
  if (next == '[') return DecodeCsi(b, n, complete);
  if (next == 'O') return DecodeSs3(b, n, complete);
  int alt = AltKeyOf(next);
  if (alt >= 0) return {2, alt};
  // ESC ESC, ESC + control or anything else: the Esc key, and the rest on its own.
  return {1, kEsc};
}

std::vector<int> DecodeKeys(const std::string& bytes, bool utf8) {
  std::vector<int> keys;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t at = 0;
  while (at < bytes.size()) {
    KeyDecodeResult r = DecodeKey(b + at, bytes.size() - at, true, utf8);
    if (r.key >= 0) keys.push_back(r.key);
    at += r.consumed;
  }
  return keys;
}

void KeyAssembler::Feed(const uint8_t* bytes, size_t n, int64_t nowMs) {
  if (n == 0) return;
  if (pending_.empty()) pendingSince_ = nowMs;
  pending_.append(reinterpret_cast<const char*>(bytes), n);
  Decode(false);
  if (!pending_.empty()) pendingSince_ = nowMs;  // the delay runs from the latest byte
}

void KeyAssembler::Tick(int64_t nowMs) {
  if (!pending_.empty() && nowMs - pendingSince_ >= kEscDelayMs) Decode(true);
}

int KeyAssembler::PopKey() {
  if (keys_.empty()) return -1;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyAssembler::MsUntilDeadline(int64_t nowMs) const {
  if (pending_.empty()) return -1;
  int64_t left = pendingSince_ + kEscDelayMs - nowMs;
  return left < 0 ? 0 : static_cast<int>(left);
}

void KeyAssembler::Clear() {
  pending_.clear();
  keys_.clear();
}

void KeyAssembler::Decode(bool complete) {
  size_t at = 0;
  const auto* b = reinterpret_cast<const uint8_t*>(pending_.data());
  while (at < pending_.size()) {
    KeyDecodeResult r = DecodeKey(b + at, pending_.size() - at, complete, utf8_);
    if (r.consumed == 0) break;
    if (r.key >= 0) keys_.push_back(r.key);
    at += r.consumed;
  }
  pending_.erase(0, at);
}

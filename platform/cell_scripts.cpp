// The script marks of the screen cells and the Unicode text of marked cells.
//
// The two-byte sets are decoded by the C library's iconv ("GB2312" and "EUC-KR" are the codes
// with the high bits set); where it cannot open them the bytes show as code page 437. Thai and
// the two Cyrillic forms are small enough to decode here.
#include "platform/cell_scripts.h"

#include <iconv.h>

#include "platform/cp437.h"

namespace {

CellScriptPlane gPlane;
uint32_t gNextRun = 1;

// The Cyrillic capitals of KOI-7 at 60h..7Fh (KOI8-R's capitals, E0h..FFh).
constexpr char32_t kKoi7Capitals[32] = {
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419,
    0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0416, 0x0412, 0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A};

// The Cyrillic capitals of the Latin/Cyrillic set that have no Latin look-alike, at a..w.
constexpr char32_t kLatinCyrillicSmall[23] = {
    0x0411, 0x0413, 0x0414, 0x0416, 0x0417, 0x0418, 0x0419, 0x041B, 0x041F, 0x0424, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0404, 0x0407, 0x0490};
constexpr uint8_t kLatinCyrillicApostrophe = 0x0F;

constexpr uint8_t kThaiBlank = 0xA0;
constexpr uint8_t kThaiFiller = 0xA3;  // the pager's non-spacing filler: shows nothing
constexpr char32_t kDottedCircle = 0x25CC;

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Characters a terminal draws two columns wide (East Asian Wide and Fullwidth).
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

bool IsThaiMark(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// The Unicode character of a TIS-620 byte from A1h up, or 0 where the set has none.
char32_t ThaiCharacter(uint8_t b) {
  if (b < 0xA1 || b > 0xFB || (b >= 0xDB && b <= 0xDE)) return 0;
  return 0x0E00 + (b - 0xA0);
}

// One two-byte code through iconv, or 0 when it is no character of the set.
char32_t DecodePair(CellScript script, uint8_t first, uint8_t second) {
  if (first < 0x21 || first > 0x7E || second < 0x21 || second > 0x7E) return 0;
  static iconv_t gb = iconv_open("UTF-32LE", "GB2312");
  static iconv_t ks = iconv_open("UTF-32LE", "EUC-KR");
  iconv_t cd = script == kScriptGb2312Pairs ? gb : ks;
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[2] = {static_cast<char>(first | 0x80), static_cast<char>(second | 0x80)};
  unsigned char out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = sizeof in, outLeft = sizeof out;
  size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (done == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 4) return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

void AppendPc(std::string& out, uint8_t b) {
  AppendUtf8(out, Cp437ToUnicode(b));
}

void PairsText(std::string& out, CellScript script, const uint8_t* bytes, const uint8_t* offsets,
               int n) {
  for (int i = 0; i < n;) {
    char32_t c = 0;
    if (offsets[i] % 2 == 0 && i + 1 < n) c = DecodePair(script, bytes[i], bytes[i + 1]);
    if (c == 0) {
      AppendPc(out, bytes[i]);
      ++i;
      continue;
    }
    AppendUtf8(out, c);
    if (!IsWide(c)) out += ' ';
    i += 2;
  }
}

// On a terminal the marks sit on the letter before them; the columns they leave over end the
// text as blanks. One column a character, only the fillers leave columns over.
void ThaiText(std::string& out, const uint8_t* bytes, int n, ColumnRule rule) {
  const bool terminal = rule == ColumnRule::kTerminal;
  int columns = 0;
  for (int i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    if (b == kThaiFiller) continue;
    if (b == kThaiBlank) {
      out += ' ';
      ++columns;
      continue;
    }
    const char32_t c = b >= 0x80 ? ThaiCharacter(b) : 0;
    if (c == 0) {
      AppendPc(out, b);
      ++columns;
      continue;
    }
    if (IsThaiMark(c) && columns == 0 && terminal) {
      AppendUtf8(out, kDottedCircle);
      ++columns;
    } else if (!IsThaiMark(c) || !terminal) {
      ++columns;
    }
    AppendUtf8(out, c);
  }
  out.append(static_cast<size_t>(n - columns), ' ');
}

void CyrillicText(std::string& out, CellScript script, const uint8_t* bytes, int n) {
  for (int i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    if (script == kScriptKoi7 && b >= 0x60 && b <= 0x7F) {
      AppendUtf8(out, kKoi7Capitals[b - 0x60]);
    } else if (script == kScriptLatinCyrillic && b >= 'a' && b <= 'w') {
      AppendUtf8(out, kLatinCyrillicSmall[b - 'a']);
    } else if (script == kScriptLatinCyrillic && b == kLatinCyrillicApostrophe) {
      out += '\'';
    } else {
      AppendPc(out, b);
    }
  }
}

}  // namespace

const CellScriptPlane& ScreenCellScripts() {
  return gPlane;
}

void MarkCellScriptIn(CellScriptPlane& plane, const uint8_t* cells, int row, int col, int count,
                      CellScript script) {
  if (row < 0 || row >= kScreenRows || count <= 0 || col >= kScreenCols) return;
  if (col + count - 1 < 0) return;
  const int first = Clamp(col, 0, kScreenCols - 1);
  const int last = Clamp(col + count - 1, 0, kScreenCols - 1);
  const uint32_t run = script == kScriptPc ? 0 : gNextRun++;
  if (gNextRun == 0) gNextRun = 1;
  for (int c = first; c <= last; ++c) {
    const int cell = row * kScreenCols + c;
    plane.run[cell] = run;
    plane.script[cell] = script;
    plane.offset[cell] = static_cast<uint8_t>(c - col);
    plane.ch[cell] = cells[cell * 2];
    plane.attr[cell] = cells[cell * 2 + 1];
  }
}

void MarkCellScript(int row, int col, int count, CellScript script) {
  MarkCellScriptIn(gPlane, VideoMemory(), row, col, count, script);
}

void ClearCellScripts(int top, int left, int bottom, int right) {
  top = Clamp(top, 0, kScreenRows - 1);
  bottom = Clamp(bottom, 0, kScreenRows - 1);
  left = Clamp(left, 0, kScreenCols - 1);
  right = Clamp(right, 0, kScreenCols - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) gPlane.run[r * kScreenCols + c] = 0;
}

void ClearAllCellScripts() {
  ClearCellScripts(0, 0, kScreenRows - 1, kScreenCols - 1);
}

uint32_t CellScriptRun(const CellScriptPlane& plane, const uint8_t* cells, int cell) {
  if (cell < 0 || cell >= kScreenCells || plane.run[cell] == 0) return 0;
  if (plane.ch[cell] != cells[cell * 2] || plane.attr[cell] != cells[cell * 2 + 1]) return 0;
  return plane.run[cell];
}

std::string CellScriptText(const CellScriptPlane& plane, const uint8_t* cells, int first, int count,
                           ColumnRule rule) {
  std::string out;
  if (first < 0 || count <= 0 || first + count > kScreenCells) return out;
  uint8_t bytes[kScreenCols];
  if (count > kScreenCols) count = kScreenCols;
  for (int i = 0; i < count; ++i) bytes[i] = cells[(first + i) * 2];
  const auto script = static_cast<CellScript>(plane.script[first]);
  switch (script) {
    case kScriptGb2312Pairs:
    case kScriptKsx1001Pairs:
      PairsText(out, script, bytes, plane.offset + first, count);
      break;
    case kScriptTis620:
      ThaiText(out, bytes, count, rule);
      break;
    case kScriptKoi7:
    case kScriptLatinCyrillic:
      CyrillicText(out, script, bytes, count);
      break;
    default:
      for (int i = 0; i < count; ++i) AppendPc(out, bytes[i]);
      break;
  }
  return out;
}

std::string CellRowText(const CellScriptPlane& plane, const uint8_t* cells, int row) {
  std::string out;
  if (row < 0 || row >= kScreenRows) return out;
  const int base = row * kScreenCols;
  for (int col = 0; col < kScreenCols;) {
    const uint32_t run = CellScriptRun(plane, cells, base + col);
    int span = 1;
    while (run != 0 && col + span < kScreenCols &&
           CellScriptRun(plane, cells, base + col + span) == run)
      ++span;
    if (run != 0) {
      out += CellScriptText(plane, cells, base + col, span, ColumnRule::kOnePerCharacter);
    } else {
      AppendPc(out, cells[(base + col) * 2]);
    }
    col += span;
  }
  return out;
}

int Tis620ByteOf(char32_t code) {
  if (code < 0x0E01 || code > 0x0E5B) return -1;
  const int b = static_cast<int>(code - 0x0E00 + 0xA0);
  return ThaiCharacter(static_cast<uint8_t>(b)) != 0 ? b : -1;
}

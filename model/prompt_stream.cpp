// The prompt numbering of the pager types and the packed prompt table: a bit stream, most
// significant bit first, of built-in records (1, 7-bit built-in index) and custom records
// (0, 5-bit length n, n six-bit characters).
#include <cctype>
#include <cstring>

#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"

int PromptCount(uint16_t pagerType) {
  return PagerModelFor(pagerType).promptCount;
}

int PromptMaxLength(uint16_t pagerType, int n) {
  if (n == 6 || n == 7 || n == 15) return 19;
  if (PagerModelFor(pagerType).legacyPromptNumbers) {
    if (n == 37) return 18;
    if (n == 40 || n == 41) return 9;
  } else {
    if (n == 21) return 18;
    if (n == 24 || n == 25) return 9;
  }
  return kPromptWidth;
}

bool IsSourcePrompt(uint16_t pagerType, int n) {
  int first = FirstSourcePrompt(pagerType);
  return n >= first && n < first + kSourceCount;
}

PromptAreaForm PromptAreaFormFor(uint16_t pagerType, const PagerConfig& config) {
  if (PagerModelFor(pagerType).koreanPrompts) return kKoreanPromptLayout;
  return config.LatinPrompts ? kPackedPromptTable : kFixedPromptLayout;
}

const uint8_t PromptAlphabet[64] = {
    '0',  '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  'A',  'B',  'C',  'D',  'E',  'F',
    'G',  'H',  'I',  'J',  'K',  'L',  'M',  'N',  'O',  'P',  'Q',  'R',  'S',  'T',  'U',  'V',
    'W',  'X',  'Y',  'Z',  0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D,
    0x7E, 0x7F, 0x3F, 0x25, 0x26, 0x2F, 0x20, 0x3E, 0x3C, 0x22, 0x27, 0x2D, 0x2E, 0x2A, 0x21, 0x2C};

const uint8_t PromptAlphabetSmallLetters[64] = {
    '0',  '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  'a',  'b',  'c',  'd',  'e',  'f',
    'g',  'h',  'i',  'j',  'k',  'l',  'm',  'n',  'o',  'p',  'q',  'r',  's',  't',  'u',  'v',
    'w',  'x',  'y',  'z',  0x23, 0x24, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x60, 0x7B, 0x7C, 0x7D,
    0x7E, 0x7F, 0x3F, 0x25, 0x26, 0x2F, 0x20, 0x3E, 0x3C, 0x22, 0x27, 0x2D, 0x2E, 0x2A, 0x21, 0x2C};

const uint8_t PromptAlphabetMixedCase[64] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B',  'C',  'D',  'E',  'F',
    'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',  'S',  'T',  'U',  'V',
    'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',  'i',  'j',  'k',  'l',
    'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 0x79, 0x7A, 0x0F, 0x2E, 0x20};

const uint8_t* PromptAlphabetFor(uint16_t pagerType, int16_t sourceCharSetMode, int* codes) {
  const PagerModel& model = PagerModelFor(pagerType);
  *codes = model.alphabetCodes;
  if (model.sourceCharSets && sourceCharSetMode == 1) return PromptAlphabetSmallLetters;
  if (model.sourceCharSets && sourceCharSetMode == 2) return PromptAlphabetMixedCase;
  return PromptAlphabet;
}

namespace {

// Appends bits to a cleared buffer, most significant bit of each byte first. Bits past the
// end of the buffer are dropped.
struct BitWriter {
  uint8_t* buffer;
  int size;
  int byte = 0;
  int bit = 7;
  bool any = false;

  void Put(unsigned value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (byte < size && ((value >> i) & 1)) buffer[byte] |= static_cast<uint8_t>(1u << bit);
      any = true;
      if (bit == 0) {
        bit = 7;
        ++byte;
      } else {
        --bit;
      }
    }
  }
  // Index of the byte that holds the last bit written (-1 when none was).
  int LastByte() const {
    if (!any) return -1;
    return bit == 7 ? byte - 1 : byte;
  }
};

// Reads bits from a buffer; bits past its end read as 0.
unsigned ReadBits(const uint8_t* buffer, int size, long position, int bits) {
  unsigned v = 0;
  for (int i = 0; i < bits; ++i, ++position) {
    long byte = position / 8;
    int bit = 7 - static_cast<int>(position % 8);
    unsigned b = (byte >= 0 && byte < size) ? (buffer[byte] >> bit) & 1u : 0u;
    v = (v << 1) | b;
  }
  return v;
}

// Letters take the case the alphabet holds: capitals in the standard alphabet, small letters
// in the small-letter one; the mixed alphabet holds both and keeps the text's case.
unsigned char AlphabetCase(const uint8_t* alphabet, unsigned char ch) {
  if (ch >= 0x80) return ch;
  if (alphabet == PromptAlphabetSmallLetters) return static_cast<unsigned char>(tolower(ch));
  if (alphabet == PromptAlphabetMixedCase) return ch;
  return static_cast<unsigned char>(toupper(ch));
}

void PutCustomRecord(BitWriter& w, const char* raw, const uint8_t* alphabet, int codes) {
  char text[kPromptWidth + 1];
  const size_t length = strnlen(raw, kPromptWidth);
  memcpy(text, raw, length);
  text[length] = '\0';
  // Leading and trailing blanks go; letters take the case the alphabet holds.
  char* start = text;
  while (*start == ' ') ++start;
  int n = static_cast<int>(strlen(start));
  while (n > 0 && start[n - 1] == ' ') --n;
  start[n] = '\0';
  if (n == 0) {
    start = text;
    strcpy(text, " ");
    n = 1;
  }
  w.Put(0, 1);
  w.Put(static_cast<unsigned>(n), 5);
  for (int i = 0; i < n; ++i) {
    const unsigned char ch = AlphabetCase(alphabet, static_cast<unsigned char>(start[i]));
    unsigned code = 0;
    for (int k = 0; k < codes; ++k) {
      if (alphabet[k] == ch) {
        code = static_cast<unsigned>(k);
        break;
      }
    }
    w.Put(code, 6);
  }
}

bool StoredInStream(uint16_t type, int n, const PagerConfig& c) {
  return !PagerModelFor(type).sourcePromptsWithShowSource || !IsSourcePrompt(type, n) ||
         c.ShowSource == 1;
}

}  // namespace

namespace {

// Packs the prompts of Shared.config into a cleared work buffer of kPromptWriteBufferBytes;
// returns the index of the last byte used.
int PackPrompts(uint8_t* work) {
  const PagerIdentity& id = Shared.identity;
  const PagerConfig& c = Shared.config;
  const uint16_t type = id.PagerType;
  int codes = 0;
  const uint8_t* alphabet = PromptAlphabetFor(type, c.SourceCharSetMode, &codes);
  BitWriter w{work, kPromptWriteBufferBytes};
  for (int n = 0; n < PromptCount(type); ++n) {
    if (!StoredInStream(type, n, c)) continue;
    const char* text = c.PromptText[n].c_str();
    if (strstr(text, "<DEFAULT>")) {
      int16_t entry = DefaultAvailability(type, c.InternationalPrompt, n);
      if (entry >= 0) {
        w.Put(1, 1);
        w.Put(static_cast<unsigned>(entry) & 0x7F, 7);
        continue;
      }
      FixedText<kPromptWidth> builtIn;
      DefaultPromptText(c.InternationalPrompt, static_cast<int16_t>(n), builtIn);
      PutCustomRecord(w, builtIn.c_str(), alphabet, codes);
      continue;
    }
    PutCustomRecord(w, text, alphabet, codes);
  }
  return w.LastByte();
}

}  // namespace

int PackedPromptBytes() {
  uint8_t work[kPromptWriteBufferBytes] = {};
  return PackPrompts(work) + 1;
}

int WritePackedPrompts() {
  const PagerIdentity& id = Shared.identity;
  const PagerConfig& c = Shared.config;
  uint8_t* image = Shared.image.bytes;
  const uint16_t type = id.PagerType;
  uint8_t work[kPromptWriteBufferBytes] = {};
  const int last = PackPrompts(work);
  // The stream never spills past the prompt area into the patch slot.
  const bool r0102 = PagerModelFor(type).shortAreaWithR0102 && HasFeature(id, kR0102);
  const int areaEnd = r0102 ? 709 : 745;
  int copy = last + 1;
  if (copy > areaEnd - kPromptAreaFirst + 1) copy = areaEnd - kPromptAreaFirst + 1;
  if (copy > 0) memcpy(image + kPromptAreaFirst, work, static_cast<size_t>(copy));
  const bool keepTail = PagerModelFor(type).promptTailKept && c.EnhancedFeatures;
  if (!keepTail) {
    for (int i = kPromptAreaFirst + copy; i <= areaEnd; ++i) image[i] = 0;
  }
  return last;
}

void ReadPackedPrompts() {
  const PagerIdentity& id = Shared.identity;
  PagerConfig& c = Shared.config;
  const uint16_t type = id.PagerType;
  const bool r0102 = PagerModelFor(type).shortAreaWithR0102 && HasFeature(id, kR0102);
  const int size = r0102 ? kPromptAreaBytesR0102 : kPromptAreaBytes;
  uint8_t work[kPromptAreaBytes];
  memcpy(work, Shared.image.bytes + kPromptAreaFirst, static_cast<size_t>(size));
  int codes = 0;
  const uint8_t* alphabet = PromptAlphabetFor(type, c.SourceCharSetMode, &codes);

  // Record starts, found by walking the stream from its first bit (one entry more than the
  // prompts, so the end of the last record is known too).
  const int count = PromptCount(type);
  long start[kPromptSlots + 1];
  bool builtIn[kPromptSlots + 1];
  int number[kPromptSlots + 1];
  int entries = 0;
  long position = 0;
  for (int n = 0; n <= count; ++n) {
    if (n < count && !StoredInStream(type, n, c)) continue;
    start[entries] = position;
    number[entries] = n;
    builtIn[entries] = ReadBits(work, size, position, 1) == 1;
    if (builtIn[entries])
      position += 8;
    else
      position += 6 + 6 * static_cast<long>(ReadBits(work, size, position + 1, 5));
    ++entries;
  }

  for (int e = 0; e < entries; ++e) {
    const int n = number[e];
    if (n >= count) break;
    FixedText<kPromptWidth>& text = c.PromptText[n];
    if (!builtIn[e]) {
      int length = static_cast<int>(ReadBits(work, size, start[e] + 1, 5));
      int max = PromptMaxLength(type, n);
      int keep = length < max ? length : max;
      for (int i = 0; i < keep; ++i) {
        unsigned code = ReadBits(work, size, start[e] + 6 + 6L * i, 6);
        text.s[i] = static_cast<char>(code < static_cast<unsigned>(codes) ? alphabet[code] : ' ');
      }
      text.s[keep] = '\0';
      c.PromptIsDefault[n] = 0;
      continue;
    }
    const bool marker = PagerModelFor(type).builtInReadAsMarker &&
                        DefaultAvailability(type, c.InternationalPrompt, n) >= 0;
    if (marker) {
      text.Set("<DEFAULT>");
      c.PromptIsDefault[n] = 1;
    } else {
      DefaultPromptText(c.InternationalPrompt, static_cast<int16_t>(n), text);
      c.PromptIsDefault[n] = 0;
    }
  }
}

// Writes the configuration record over the codeplug image just before it goes to a pager or
// into an archive file. Bytes the layout does not name pass through unchanged.
#include <cstdlib>
#include <cstring>

#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ui/codes.h"
#include "ui/password.h"
#include "ui/text.h"

namespace {

// ---- Firmware patch blocks, in image order ----
const char* const kP1 = "035AE600C104260BFC0358B3035A27037E0DBB3939";
// This block is 14 bytes long and exactly fills 187..200. PutBlock knows no upper limit, so a
// longer block would run on into byte 201, which holds the memory partition.
const char* const kP2 = "12B2402BFC035AC3000384 05201E";
const char* const kP3 = "FD035A3939";
const char* const kP4 = "9FC2939727 07CC9FBB93972603148640 7E0DBB3939";
const char* const kP5 = "A266939727 07CCA25F93972603148640 7E0DBB3939";
const char* const kP6 = "A29E939527 07CCA29793952603148640 7E0DBB3939";
const char* const kP7 = "12864009CC0000FD0102148640 39";
const char* const kP8 = "B60355270F1439C0810127031490088630973039 1539C0393939";
const char* const kP9 = "9008037E0DAF159008969581482703BDB4017E0DBE";
const char* const kP10 = "B60355270F1439C0810127031490088630973020 031539C07E0FC6";
const char* const kP11 = "2605C602BD82AD39";
const char* const kP12 =
    "CCA1479394261CCCA0919398 2215CCA0B49398250ED689 C1FF2708F60D78C4407E0D3C39";
const char* const kP13 = "9008037E0DAF159008969581552703BDB40E7E0DBE";
const char* const kP14 = "A147939426 0DCCA0919398 2206CCA0B47E0DAF3939";
const char* const kP15 = "93982512D689C1FF270CF60D78C4402605C602BD82AD39393939";
const char* const kP16 = "A14D939426 0DCCA0979398 2206CCA0BA7E0DAF3939";
const char* const kP17 = "93982512D689C1FF270CF60D78C4402605C602BD82B339393939";
const char* const kP18 = "0D7CC4402706CE034C1C0008393939393939393939";

// Writes the hex bytes of a block (blanks ignored) from image byte first on; returns the count.
int PutBlock(uint8_t* image, int first, const char* hex) {
  // n counts bytes written, not characters read. Blanks may stand only between digit pairs,
  // because the two digits of a pair are read together; "FD035A3939" gives 5 bytes.
  int n = 0;
  for (const char* p = hex; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    image[first + n++] = static_cast<uint8_t>(HexDigitValue(p[0]) * 16 + HexDigitValue(p[1]));
    p += 2;
  }
  return n;
}

void Fill(uint8_t* image, int first, int last, uint8_t value) {
  // Both ends are included: first 150 and last 153 fill four bytes.
  for (int i = first; i <= last; ++i) image[i] = value;
}

int FunctionNibble(char letter) {
  // The result fits in four bits, so EncodeCodeplug can pack two codes into one byte. An unlisted
  // letter gives 0, the same value an unused code gets.
  switch (letter) {
    case 'T':
      return 1;
    case 'N':
      return 2;
    case 'A':
      return 3;
    case 'I':
      return 4;
    case 'P':
      return 6;
    case 'H':
      return 7;
    default:
      return 0;
  }
}

bool CodeEmpty(const FixedText<7>& code) {
  // Four blanks in a row anywhere make the code unused. A seven-character field holding "123" and
  // four blanks is therefore treated as empty, not as a short code.
  return strstr(code.c_str(), "    ") != nullptr;
}

void EncodeSourceBits(uint8_t* b, int low, int high, const int16_t* flags) {
  // Both bytes are cleared first, so no bits of the old image remain. Sources 0..7 go to the low
  // byte and 8..15 to the high byte: source 10 sets bit 2 of the high byte. Only the value 1
  // counts as set.
  b[low] = 0;
  b[high] = 0;
  for (int s = 0; s < 8; ++s) {
    if (flags[s] == 1) b[low] = static_cast<uint8_t>(b[low] | (1u << s));
    if (flags[8 + s] == 1) b[high] = static_cast<uint8_t>(b[high] | (1u << s));
  }
}

// ---- Receiver timing (bytes 44..63) ----

struct TimingRow {
  // Each pair holds the values for bytes 44 and 45; EncodeTiming picks the pair by pager type and
  // firmware features.
  uint8_t type32[2];
  uint8_t variantB[2];
  uint8_t variantC[2];
};
// Rows by receiver IC (0: IC 0 or 1, 1: IC 2) and coding format.
const TimingRow kTiming[2][3] = {
    {{{5, 6}, {9, 3}, {11, 6}}, {{12, 9}, {22, 11}, {24, 8}}, {{23, 3}, {43, 7}, {48, 8}}},
    {{{6, 7}, {10, 3}, {12, 7}}, {{14, 7}, {24, 10}, {27, 14}}, {{28, 7}, {47, 6}, {53, 10}}},
};
// The rows of both receiver IC 3 tables follow the coding format, 0 to 2.
const uint8_t kIc3Timing[3][2] = {{14, 12}, {31, 15}, {61, 10}};
const uint8_t kIc3PatchedTiming[3][2] = {{9, 3}, {22, 11}, {42, 7}};

void EncodeTiming(uint8_t* b, const PagerIdentity& id, const PagerConfig& c) {
  const uint16_t type = id.PagerType;
  const bool is32 = type == kPagerType32;
  // Type 34 counts as variant B only with kR0100; type 33 does so regardless of its features.
  const bool variantB = type == kPagerType33 || (type == kPagerType34 && HasFeature(id, kR0100));
  const bool patched = HasFeature(id, kR0100) || HasFeature(id, kR0200);
  int format = c.CodingFormat;
  // The format indexes every table in this function, so an out-of-range value falls back to 0
  // rather than reading past a row.
  if (format < 0 || format > 2) format = 0;

  if (c.ReceiverIcType != 3) {
    const TimingRow& row = kTiming[c.ReceiverIcType == 2 ? 1 : 0][format];
    // For example, IC 2 with format 1 on type 32 takes {14, 7} for bytes 44 and 45.
    const uint8_t* v = is32 ? row.type32 : variantB ? row.variantB : row.variantC;
    b[44] = v[0];
    b[45] = v[1];
    b[46] = c.ReceiverIcType == 2 ? 10 : 0;
    b[48] = c.ReceiverIcType == 2 ? 8 : 0;
  }
  // This value holds for the other receiver ICs; the IC 3 branch below replaces it with 0x3C when
  // it finds a timing row.
  b[47] = 0x50;
  b[49] = 0;
  if (c.ReceiverIcType == 3) {
    // The patched table wins over the one for revision 3 and up. With neither, v stays null and
    // bytes 44, 45, 46, 48 and 50 keep what the image held.
    const uint8_t* v = nullptr;
    if (id.FirmwareRevision >= 3) v = kIc3Timing[format];
    if (patched) v = kIc3PatchedTiming[format];
    if (v) {
      b[44] = v[0];
      b[45] = v[1];
      b[46] = b[48] = b[49] = b[50] = 0;
      b[47] = 0x3C;
    }
  }

  static const uint8_t k51[3] = {2, 4, 6};
  static const uint8_t k54B[3] = {3, 9, 18};
  static const uint8_t k54[3] = {6, 12, 24};
  static const uint8_t k60[3] = {74, 29, 39};
  b[51] = k51[format];
  b[54] = is32 ? 0 : variantB ? k54B[format] : k54[format];
  b[60] = is32 ? 0 : k60[format];

  // These bytes come from the existing image. The masks must come before the sync calculation,
  // which reads 56 and 58 and would otherwise include their top bit.
  b[55] &= 0x3F;
  b[57] &= 0x3F;
  b[56] &= 0x7F;
  b[58] &= 0x7F;
  // Byte 44 must be final by now. With byte 44 at 14, bytes 56 and 58 at 0 and no correction, sync
  // is 558 (0x22E), stored high byte first as 0x02 and 0x2E. Bit 6 of byte 18 comes from the
  // loaded image, since EncodeCodeplug's mask leaves it alone.
  int sync = 572 - b[44] - (b[56] > b[58] ? b[56] : b[58]);
  if (ImageBit(b, 18, 6)) sync -= 8;
  if (!is32 && format == 2) sync -= 3;
  b[52] = static_cast<uint8_t>((sync >> 8) & 0xFF);
  b[53] = static_cast<uint8_t>(sync & 0xFF);

  b[63] = (c.ReceiverIcType == 3 && !patched) ? 0x46 : 0;
}

// ---- Prompts: fixed layouts and the Korean layout ----

void PutRun(uint8_t* b, const PromptRun& run, const FixedText<kPromptWidth>& text, uint8_t blank) {
  // Text longer than the run is cut and shorter text is filled up with the blank, so the whole run
  // is replaced and its neighbours are untouched.
  int n = text.Length();
  for (int i = 0; i < run.length; ++i)
    b[run.first + i] = i < n ? static_cast<uint8_t>(text.s[i]) : blank;
}

void WriteFixedPrompts(uint8_t* b, const PagerIdentity& id, const PagerConfig& c) {
  const uint16_t type = id.PagerType;
  // Types other than 32 and 33 share the type 34 layout.
  const PromptRun* runs =
      (type == kPagerType32 || type == kPagerType33) ? FixedRunsFor(type) : kFixedRuns34;
  const uint8_t blank = c.InternationalPrompt == 17 ? 0xA0 : '!';
  const int count = PromptCount(type);
  // The Power Up, Pager Disable and source prompts first, then the menu prompts.
  PutRun(b, runs[PowerUpPrompt(type)], c.PromptText[PowerUpPrompt(type)], blank);
  PutRun(b, runs[PagerDisablePrompt(type)], c.PromptText[PagerDisablePrompt(type)], blank);
  const int firstSource = FirstSourcePrompt(type);
  // When the source prompts are not stored, their bytes are not written at all and keep what the
  // image held.
  if (FixedSourcePromptsStored(type, c)) {
    for (int s = 0; s < kSourceCount; ++s)
      PutRun(b, runs[firstSource + s], c.PromptText[firstSource + s], blank);
  }
  const bool prefixed17 = type == kPagerType32 || (type == kPagerType33 && HasFeature(id, kR0200));
  for (int n = 0; n < count; ++n) {
    // These were handled above. Source prompts are skipped here even when they were not stored, so
    // their bytes stay as they were.
    if (n == PowerUpPrompt(type) || n == PagerDisablePrompt(type) || IsSourcePrompt(type, n))
      continue;
    // A text that already starts with '!' takes the plain path below. Since decoding keeps the
    // blank, writing a decoded prompt back does not shift it a second time.
    if (n == 17 && prefixed17 && c.PromptText[17].s[0] != '!') {
      // This prompt is shown after a two-byte blank "!!". Its run is ten bytes, and the run
      // that follows (source 1 on type 32, Pager Disable on type 33) starts right after it,
      // so the blank and the first eight bytes of the text fill 406..415 and the following
      // run stays intact. The decoder reads the run back as it stands, blank included.
      FixedText<kPromptWidth> shifted;
      shifted.s[0] = '!';
      shifted.s[1] = '!';
      const int n17 = c.PromptText[17].Length();
      // Two characters go to the blank, so at most kPromptWidth - 2 of the text are kept and the
      // terminator lands no further than index kPromptWidth.
      const int keep = n17 < kPromptWidth - 2 ? n17 : kPromptWidth - 2;
      memcpy(shifted.s + 2, c.PromptText[17].s, static_cast<size_t>(keep));
      shifted.s[2 + keep] = '\0';
      PutRun(b, runs[17], shifted, blank);
      continue;
    }
    PutRun(b, runs[n], c.PromptText[n], blank);
  }
}

void WriteKoreanPrompts(uint8_t* b, const PagerConfig& c) {
  PutPaddedText(b + 236, c.KoreanPowerUpPrompt.c_str(), kKoreanPromptWidth);
  PutPaddedText(b + 254, c.KoreanStatusPrompt.c_str(), kKoreanPromptWidth);
  if (c.EnableMaildropAlert) {
    memcpy(b + 311, c.KoreanData + kKoreanItem1, 2);
    memcpy(b + 315, c.KoreanData + kKoreanItem2, 2);
  } else {
    Fill(b, 311, 312, 0);
    Fill(b, 315, 316, 0);
  }
  memcpy(b + 319, c.KoreanData + kKoreanBlock1, 320);
  memcpy(b + 639, c.KoreanData + kKoreanBlock2, 64);
  memcpy(b + 703, c.KoreanData + kKoreanBlock3, 32);
}

// ---- Patch slot ----

void WritePatchSlot(uint8_t* b, const PagerIdentity& id, const PagerConfig& c) {
  const uint16_t type = id.PagerType;
  // The slot is built in layers: filler first, then the bytes from PatchFile, then the blocks
  // chosen by feature. Later layers overwrite earlier ones, so the order decides what remains.
  Fill(b, 746, 767, 0x39);
  if (type == kPagerType32) {
    Fill(b, 175, 200, 0);
    // This range includes bytes that EncodeTiming and EncodeCodeplug wrote earlier, so on type 32
    // the patch slot has the last word on 60..67.
    Fill(b, 60, 67, 0);
    Fill(b, 710, 745, 0);
  } else if (type != kPagerType35) {
    // These runs belong to the blocks kP2, kP3 and kP7. Clearing them first removes a block left
    // in the image by an earlier configuration.
    Fill(b, 187, 200, 0);
    Fill(b, 231, 235, 0);
  }

  // The buffer matches the slot, 746..767, which is 22 bytes.
  uint8_t file[22];
  const int length = PatchFile(file);
  if (length > 0) memcpy(b + 746, file, static_cast<size_t>(length));

  const bool r0100 = HasFeature(id, kR0100);
  const bool r0200 = HasFeature(id, kR0200);
  // EnhancedFeatures counts only together with kR0200 or kR0100. Without it those two features, or
  // kR0301 alone, get the smaller set in the next branch.
  if (c.EnhancedFeatures && (r0200 || r0100)) {
    b[746] = 0xFE;
    PutBlock(b, 747, kP1);
    PutBlock(b, 187, kP2);
    PutBlock(b, 231, kP3);
  } else if (r0200 || r0100 || HasFeature(id, kR0301)) {
    b[746] = 0xCC;
    // Only one block fits here, so kR0200 goes before kR0100 and kR0301 comes last.
    PutBlock(b, 747, r0200 ? kP4 : r0100 ? kP5 : kP6);
    PutBlock(b, 187, kP7);
  }
  // The blocks below are for type 32 alone. They share byte 746 and the bytes after it, so if
  // several features are present the last matching test decides the slot.
  if (type != kPagerType32) return;
  if (HasFeature(id, kR0101) && c.AutoBacklight) {
    b[746] = 0x12;
    PutBlock(b, 175, kP8);
    PutBlock(b, 747, kP9);
  }
  if (HasFeature(id, kR0102)) {
    b[746] = 0x12;
    PutBlock(b, 175, kP10);
    // This feature uses two more places, 60..67 and 710..745, both cleared at the start of the
    // function.
    PutBlock(b, 60, kP11);
    PutBlock(b, 710, kP12);
    PutBlock(b, 747, kP13);
  }
  if (HasFeature(id, kR0104)) {
    b[746] = 0xCC;
    PutBlock(b, 747, kP14);
    PutBlock(b, 175, kP15);
  }
  if (HasFeature(id, kR0108)) {
    b[746] = 0xCC;
    PutBlock(b, 747, kP16);
    PutBlock(b, 175, kP17);
  }
  if (HasFeature(id, kR0109)) {
    b[746] = 0xF6;
    PutBlock(b, 747, kP18);
  }
}

// The values the encoder settles before it writes them; they stay so in the record.
void NormaliseRecord(PagerIdentity& id, PagerConfig& c) {
  const uint16_t type = id.PagerType;
  const int lang = id.PagerLanguage;
  c.HighBand = (c.ReceiverIcType == 1 || c.ReceiverIcType == 2) &&
               strtod(c.Frequency.c_str(), nullptr) >= 900.0;
  if (PagerModelFor(type).sourceCharSets && c.SourceSpecificCharSetsEnabled &&
      c.SourceCharSetMode != 3)
    c.InternationalCharacterSet = c.AuxiliaryInternationalCharacterSet;
  if (lang == kLanguageLatin) c.FourteenBitDecoding = 0;
  id.LargeMemory = id.MemorySizeK > 31;
  if (!PagerModelFor(type).maildropNotebook) c.MaildropMessageNotebook = 0;
  if (c.PersonalMessageNotebook || c.MaildropMessageNotebook) c.ManualDelete = 1;
  if (lang == kLanguageTraditionalChinese || lang == kLanguageSimplifiedChinese) c.AsciiDefault = 0;
  if (lang == kLanguageLatin)
    c.IdeoNumericCannedMsgs = 0;
  else if (lang == kLanguageThai) {
    if (c.IdeoNumericCannedMsgs == 2) c.IdeoNumericCannedMsgs = 1;
  } else if (type == kPagerType35) {
    c.IdeoNumericCannedMsgs = 1;
  }
  if (type != kPagerType32 && (c.MessageMemoryByte <= 0 || c.MessageMemoryByte > 50))
    c.MessageMemoryByte = 50;
}

// Codes A..D (bytes 24..35), their frame mask (23) and functions (36..43).
void EncodeCodes(uint8_t* b, PagerConfig& c) {
  bool empty[4];
  c.FrameMask = 0;
  for (int k = 0; k < 4; ++k) {
    uint8_t* slot = b + 24 + 3 * k;
    empty[k] = CodeEmpty(c.Code[k]);
    if (empty[k]) {
      slot[0] = 0x00;
      slot[1] = 0x00;
      slot[2] = 0xF0;
      continue;
    }
    char hex8[9];
    CodeToImageHex(c.Code[k].c_str(), hex8);
    const int frame = static_cast<int>(DecimalValue(c.Code[k].c_str()) % 8);
    slot[0] = HexPairValue(hex8);
    slot[1] = HexPairValue(hex8 + 2);
    slot[2] = static_cast<uint8_t>((frame << 4) | (HexPairValue(hex8 + 4) & 0x0F));
    c.FrameMask = static_cast<uint8_t>(c.FrameMask | (1u << frame));
  }
  b[23] = c.FrameMask;
  for (int f = 0; f < 4; ++f) {
    int n[4];
    for (int k = 0; k < 4; ++k) n[k] = empty[k] ? 0 : FunctionNibble(c.CodeFunctions[k].s[f]);
    b[36 + f] = static_cast<uint8_t>(n[0] | (n[1] << 4));
    b[40 + f] = static_cast<uint8_t>(n[2] | (n[3] << 4));
  }
  // The group and mail-drop bits of each code.
  for (int k = 0; k < 4; ++k) {
    PutImageBit(b, 122, 3 - k, c.CodeType[k] == 1);
    PutImageBit(b, 123, 3 - k, c.CodeType[k] == 2);
  }
}

// Bytes 150..170: the per-source character sets or the canned-message addresses, the national
// character set row and the character ROM bytes.
void EncodeCharacterSets(uint8_t* b, const PagerIdentity& id, const PagerConfig& c) {
  const int lang = id.PagerLanguage;
  const bool sourceSets = PagerModelFor(id.PagerType).sourceCharSets;
  if (sourceSets) {
    for (int i = 0; i < 4; ++i) {
      uint8_t v = 0;
      for (int j = 0; j < 4; ++j)
        v = static_cast<uint8_t>(v | ((c.SourceCharSet[4 * i + j] & 3) << (2 * j)));
      b[150 + i] = v;
    }
  } else if (lang == kLanguageTraditionalChinese || lang == kLanguageSimplifiedChinese) {
    b[150] = HexPairValue(c.CannedMsgsStartAddress.s);
    b[151] = HexPairValue(c.CannedMsgsStartAddress.s + 2);
    b[152] = HexPairValue(c.CannedMsgsEndAddress.s);
    b[153] = HexPairValue(c.CannedMsgsEndAddress.s + 2);
  } else {
    Fill(b, 150, 153, 0);
  }
  if (c.InternationalCharacterSet >= 0 && c.InternationalCharacterSet < kCharacterSetRows)
    memcpy(b + 154, CharacterSetTable[c.InternationalCharacterSet], 14);
  if (sourceSets) {
    bool differs = false;
    for (int s = 0; s < kSourceCount; ++s)
      if (c.SourceCharSet[s] != c.SourceCharSetMode) differs = true;
    PutImageBit(b, 168, 3, c.SourceSpecificCharSetsEnabled && differs);
    b[169] = 0;
    b[170] = 0;
  } else {
    b[168] = lang != kLanguageLatin ? 0x0F : 0;
    b[169] = lang == kLanguageLatin ? 0 : lang == kLanguageThai ? 0x0F : 0x0E;
    b[170] = lang == kLanguageThai ? (c.RegularCannedMessages ? 16 : 255) : 0;
  }
}

// Bytes 175..185, 202..220: the model features. The source rules run first, so that the
// per-source flags and the subaddresses reach the image as the rules leave them.
void EncodeModelFeatures(uint8_t* b, const PagerIdentity& id, PagerConfig& c) {
  if (id.FactoryImage) {
    PutImageBit(b, kEnhancedFeaturesByte, kEnhancedFeaturesBit, false);
    c.EnhancedFeatures = 0;
  }
  if (!c.EnhancedFeatures) {
    Fill(b, 175, 185, 0);
    Fill(b, 202, 217, 0);
    b[220] = 0;
    Shared.SubaddressSpaceExceeded = 0;
    return;
  }
  for (int k = 0; k < 4; ++k) b[177 + k] = HexPairValue(c.EncryptionKey[k].s);
  ApplySourceRules(1);
  EncodeSourceBits(b, 176, 175, c.SourceCmdDecode);
  EncodeSourceBits(b, 184, 183, c.SourceTimeDate);
  EncodeSourceBits(b, 182, 181, c.SourceRdLink);
  PackSubaddresses();
}

}  // namespace

int PatchBlockLength(int block) {
  static const char* const kBlocks[18] = {kP1,  kP2,  kP3,  kP4,  kP5,  kP6,  kP7,  kP8,  kP9,
                                          kP10, kP11, kP12, kP13, kP14, kP15, kP16, kP17, kP18};
  // Blocks are numbered from 1, so block 3 is kP3 and gives 5. A number outside 1..18 gives 0.
  if (block < 1 || block > 18) return 0;
  // The block is written to a scratch image just to count it, so the length comes from the same
  // parsing that fills the real one.
  uint8_t scratch[kImageBytes];
  return PutBlock(scratch, 0, kBlocks[block - 1]);
}

void EncodeCodeplug() {
  PagerIdentity& id = Shared.identity;
  PagerConfig& c = Shared.config;
  uint8_t* b = Shared.image.bytes;
  const uint16_t type = id.PagerType;
  const bool is32 = type == kPagerType32;
  const bool is35 = type == kPagerType35;
  const int lang = id.PagerLanguage;

  if (id.FactoryImage) Shared.image = FactoryImageFor(type);
  if (id.ConfiguredForType == kPagerType32 && !is32) ApplyTypeDefaults();
  NormaliseRecord(id, c);
  WriteLayoutFields(b, id, c);

  if (id.FactoryImage) b[1] = static_cast<uint8_t>(type);
  memcpy(b + 2, id.FirmwareRevision == 5 ? ")&)ED0" : ")&)YC0", 6);
  PutImageBit(b, 19, 3, c.ReceiverIcType == 3 ? c.DataInversion == 1 : c.DataInversion == 0);
  EncodeCodes(b, c);
  EncodeTiming(b, id, c);
  if (c.ReceiverType == 0) {
    // Rounded to the nearest 100 Hz: a single-precision product truncated would turn texts
    // such as "136.0008" into one unit less.
    const double mhz = strtod(c.Frequency.c_str(), nullptr);
    const long units = static_cast<long>(mhz * 10000.0 + 0.5);
    b[73] = static_cast<uint8_t>((units >> 16) & 0xFF);
    b[74] = static_cast<uint8_t>((units >> 8) & 0xFF);
    b[75] = static_cast<uint8_t>(units & 0xFF);
    Fill(b, 77, 80, 0);
  }
  PutImageBit(b, 123, 7, id.LargeMemory);
  if (c.ProgrammablePleasingAlert == 1)
    memcpy(b + 134, c.PleasingAlertNotes, 16);
  else
    Fill(b, 134, 149, kDefaultPleasingNote);
  EncodeCharacterSets(b, id, c);
  if (!is32 && id.ConfiguredForType == type)
    b[172] = static_cast<uint8_t>(DecimalValue(c.LcdContrastAdjustment.c_str()) & 0xFF);
  else if (!is32)
    b[172] = static_cast<uint8_t>((b[172] & 0xF0) | (c.LcdControl & 0x0F));
  if (PagerModelFor(type).modelFeatures) EncodeModelFeatures(b, id, c);
  if (!is32) {
    b[186] = is35                      ? 3
             : lang == kLanguageLatin  ? 0
             : lang == kLanguageThai   ? 2
             : lang == kLanguageKorean ? 3
                                       : 1;
  }

  switch (PromptAreaFormFor(type, c)) {
    case kKoreanPromptLayout:
      WriteKoreanPrompts(b, c);
      break;
    case kPackedPromptTable:
      WritePackedPrompts();
      break;
    case kFixedPromptLayout:
      WriteFixedPrompts(b, id, c);
      break;
  }

  WritePatchSlot(b, id, c);
}

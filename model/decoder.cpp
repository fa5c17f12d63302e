// Turns the codeplug image into the configuration record the screens edit. Every byte value
// decodes to something; fields the image does not carry for the pager type keep their values.
#include <cstdio>
#include <cstring>

#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ui/codes.h"
#include "ui/password.h"
#include "ui/text.h"

namespace {

// A slot is empty when it holds the 00 00 F0 marker, and also when its frame nibble is 8..14:
// no code has such a frame, and the encoder never writes one. Frame nibble 15 with anything
// else in the slot still reads as a code (the Code screen's check catches it).
bool CodeSlotEmpty(const uint8_t* slot) {
  if (slot[0] == 0x00 && slot[1] == 0x00 && slot[2] == 0xF0) return true;
  // A third byte of A0 gives frame 10 and so an empty slot; 70 gives frame 7 and is read as a
  // code.
  const int frame = slot[2] >> 4;
  return frame >= 8 && frame <= 14;
}

// The third byte is split: its low nibble ends the hex text and its high nibble is the frame.
// Bytes 12 34 56 give "123406" with frame 5.
void DecodeCode(const uint8_t* slot, FixedText<7>& code) {
  char hex6[7];
  BytesToHex(slot, 2, hex6);
  // Overwrites whatever BytesToHex left after its four digits; the zero keeps the last nibble in
  // the low half of the third hex pair.
  hex6[4] = '0';
  hex6[5] = NibbleToHex(slot[2] & 0x0F);
  hex6[6] = '\0';
  char text[8];
  CodeFromImageHex(hex6, slot[2] >> 4, text);
  code.Set(text);
}

char FunctionLetter(int nibble) {
  switch (nibble) {
    case 1:
      return 'T';
    case 2:
      return 'N';
    case 3:
      return 'A';
    case 4:
      return 'I';
    case 6:
      return 'P';
    case 7:
      return 'H';
    // Nibbles 0, 5 and 8 to 15 have no letter of their own and read as inactive.
    default:
      return 'X';
  }
}

// The low byte fills flags 0 to 7 and the high byte flags 8 to 15, lowest bit first, so bit 2 of
// the high byte is flag 10.
void DecodeSourceBits(const uint8_t* b, int low, int high, int16_t* flags) {
  for (int s = 0; s < 8; ++s) flags[s] = (b[low] >> s) & 1;
  for (int s = 0; s < 8; ++s) flags[8 + s] = (b[high] >> s) & 1;
}

void DecodeFixedPrompts(uint16_t type) {
  PagerConfig& c = Shared.config;
  const uint8_t* b = Shared.image.bytes;
  const PromptRun* runs = FixedRunsFor(type);
  for (int n = 0; n < PromptCount(type); ++n) {
    const PromptRun& run = runs[n];
    if (run.length == 0) continue;
    if (IsSourcePrompt(type, n) && !FixedSourcePromptsStored(type, c)) continue;
    CopyImageText(b + run.first, run.length, c.PromptText[n].s);
    c.PromptIsDefault[n] = 0;
  }
}

void DecodeKoreanPrompts() {
  PagerConfig& c = Shared.config;
  const uint8_t* b = Shared.image.bytes;
  CopyImageText(b + 236, kKoreanPromptWidth, c.KoreanPowerUpPrompt.s);
  CopyImageText(b + 254, kKoreanPromptWidth, c.KoreanStatusPrompt.s);
  memcpy(c.KoreanData + kKoreanItem1, b + 311, 2);
  memcpy(c.KoreanData + kKoreanItem2, b + 315, 2);
  memcpy(c.KoreanData + kKoreanBlock1, b + 319, 320);
  memcpy(c.KoreanData + kKoreanBlock2, b + 639, 64);
  memcpy(c.KoreanData + kKoreanBlock3, b + 703, 32);
}

// Codes A..D and their functions, and the code types.
void DecodeCodes(const uint8_t* b, uint16_t type, PagerConfig& c) {
  bool empty[4];
  for (int k = 0; k < 4; ++k) {
    const uint8_t* slot = b + 24 + 3 * k;
    empty[k] = CodeSlotEmpty(slot);
    if (empty[k]) {
      c.Code[k].Set("       ");
      c.CodeFunctions[k].Set(type == kPagerType35 ? (k == 1 ? "IIII" : "NIII") : "TNAA");
      continue;
    }
    DecodeCode(slot, c.Code[k]);
    const int base = k < 2 ? 36 : 40;
    const bool high = (k % 2) == 1;
    for (int f = 0; f < 4; ++f) {
      const uint8_t byte = b[base + f];
      c.CodeFunctions[k].s[f] = FunctionLetter(high ? byte >> 4 : byte & 0x0F);
    }
    c.CodeFunctions[k].s[4] = '\0';
  }
  c.FrameMask = b[23];
  for (int k = 0; k < 4; ++k) {
    const bool group = ImageBit(b, 122, 3 - k);
    const bool mail = ImageBit(b, 123, 3 - k);
    c.CodeType[k] = (empty[k] || group == mail) ? 0 : group ? 1 : 2;
  }
}

// Bytes 150..170: the per-source character sets or the canned-message addresses, the national
// character set and the Thai canned messages.
void DecodeCharacterSets(const uint8_t* b, const PagerIdentity& id, PagerConfig& c) {
  const bool sourceSets = PagerModelFor(id.PagerType).sourceCharSets;
  if (sourceSets) {
    for (int s = 0; s < kSourceCount; ++s)
      c.SourceCharSet[s] = (b[150 + s / 4] >> (2 * (s % 4))) & 0x03;
  } else if (id.PagerLanguage == kLanguageTraditionalChinese ||
             id.PagerLanguage == kLanguageSimplifiedChinese) {
    BytesToHex(b + 150, 2, c.CannedMsgsStartAddress.s);
    BytesToHex(b + 152, 2, c.CannedMsgsEndAddress.s);
    c.RegularCannedMessages =
        !(c.CannedMsgsStartAddress == "0000") || !(c.CannedMsgsEndAddress == "0000");
  }

  // National character set: the first row that matches.
  const int row = CharacterSetRow(b + 154);
  c.InternationalCharacterSet = static_cast<int16_t>(row);
  if (sourceSets && c.SourceSpecificCharSetsEnabled && c.SourceCharSetMode != 3)
    c.AuxiliaryInternationalCharacterSet = static_cast<int16_t>(row);
  // The Danish and Norwegian rows are alike; the prompt language tells them apart. Italian
  // prompts always go with the Italian set.
  if (c.InternationalPrompt == 5 && row == 8 && !sourceSets) c.InternationalCharacterSet = 9;
  if (c.InternationalPrompt == 11) c.InternationalCharacterSet = 4;

  // The pager with per-source sets keeps no Thai canned-message byte; its setting stays.
  if (id.PagerLanguage == kLanguageThai && !sourceSets) c.RegularCannedMessages = b[170] == 16;
}

// Bytes 175..185: the model features and the per-source flags. A source whose Time/Date or
// ReadLink bit is set had SuperMail, which the image does not keep; the source rules then leave
// the record as the encoder's rules left the image.
void DecodeModelFeatures(const uint8_t* b, PagerConfig& c) {
  c.EnhancedFeatures = ImageBit(b, kEnhancedFeaturesByte, kEnhancedFeaturesBit);
  for (int k = 0; k < 4; ++k) HexOfByte(b[177 + k], c.EncryptionKey[k]);
  DecodeSourceBits(b, 176, 175, c.SourceCmdDecode);
  DecodeSourceBits(b, 182, 181, c.SourceRdLink);
  DecodeSourceBits(b, 184, 183, c.SourceTimeDate);
}

void ApplyDecodedSourceRules(PagerConfig& c) {
  for (int s = 0; s < kSourceCount; ++s)
    if (c.SourceTimeDate[s] == 1 || c.SourceRdLink[s] == 1) c.SourceSuperMail[s] = 1;
  ApplySourceRules(1);
}

}  // namespace

void DecodeCodeplug() {
  PagerIdentity& id = Shared.identity;
  PagerConfig& c = Shared.config;
  const uint8_t* b = Shared.image.bytes;
  const uint16_t type = id.PagerType;
  const bool is32 = type == kPagerType32;
  const bool is35 = type == kPagerType35;
  const bool modelFeatures = PagerModelFor(type).modelFeatures;

  // The Korean-ROM model says so in its ROM code byte.
  if (is35 && b[186] == 3) id.PagerLanguage = kLanguageKorean;

  ReadLayoutFields(b, id, c);

  // The data inversion bit's sense follows the receiver IC. The receiver is always taken as a
  // crystal's: the frequency below is its.
  c.DataInversion = c.ReceiverIcType == 3 ? ImageBit(b, 19, 3) : !ImageBit(b, 19, 3);
  c.ReceiverType = 0;
  DecodeCodes(b, type, c);

  // Frequency in units of 100 Hz.
  const long units = ((static_cast<long>(b[73]) << 16) | (b[74] << 8) | b[75]) % 10000000L;
  char frequency[16];
  snprintf(frequency, sizeof frequency, "%03ld.%04ld", units / 10000, units % 10000);
  c.Frequency.Set(frequency);

  // What the Code screen compares against to see a changed receiver.
  c.DecodedFrequency = c.Frequency;
  c.DecodedReceiverType = c.ReceiverType;
  c.DecodedReceiverIcType = c.ReceiverIcType;
  c.ReceiverTuningRecompute = 0;

  if (id.PagerLanguage == kLanguageSimplifiedChinese && c.IdeoNumericCannedMsgs == 1)
    c.IdeoNumericCannedMsgs = 2;
  if (!id.FactoryImage) {
    id.LargeMemory = ImageBit(b, 123, 7);
    id.MemorySizeK = id.LargeMemory ? 32 : 8;
  }

  c.ProgrammablePleasingAlert = 0;
  memcpy(c.PleasingAlertNotes, b + 134, 16);
  for (int i = 0; i < 16; ++i)
    if (b[134 + i] != kDefaultPleasingNote) c.ProgrammablePleasingAlert = 1;

  // Prompts.
  if (is35) {
    DecodeKoreanPrompts();
  } else if (c.IdeographicPrompts) {
    c.LatinPrompts = 0;
    DecodeFixedPrompts(type);
  } else {
    c.LatinPrompts = 1;
    ReadPackedPrompts();
  }

  DecodeCharacterSets(b, id, c);
  if (!is32) {
    char contrast[8];
    snprintf(contrast, sizeof contrast, "%03d", b[172]);
    c.LcdContrastAdjustment.Set(contrast);
  }
  if (modelFeatures) DecodeModelFeatures(b, c);
  UnpackSubaddresses(modelFeatures && c.EnhancedFeatures);
  if (modelFeatures && c.EnhancedFeatures) ApplyDecodedSourceRules(c);
}

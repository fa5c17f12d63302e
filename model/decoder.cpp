// Turns the codeplug image into the configuration record the screens edit. Every byte value
// decodes to something; fields the image does not carry for the pager type keep their values.
#include <cstdio>
#include <cstring>

#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "ui/codes.h"
#include "ui/password.h"
#include "ui/text.h"

namespace {

// Fills the shared configuration from the shared image in one pass of DecodeCodeplug, with helpers
// that turn groups of bytes into text and flags. The pager type in the shared identity must be set
// beforehand, since it decides which bytes are read and what they mean. The order of the pass
// matters: the empty slots, the language, IdeographicPrompts and EnhancedFeatures are settled
// before the steps that use them. The identity changes too, in its memory size and, for the Korean
// model, its language.
void DecodePassword(const uint8_t* bytes, FixedText<10>& field) {
  char scrambled[11];
  memcpy(scrambled, bytes, 10);
  scrambled[10] = '\0';
  char clear[11];
  UnscramblePassword(scrambled, clear);
  field.Set(clear);
}

// The image text has no zero byte of its own, so out must hold n + 1 characters. Padding blanks
// are copied as they are.
void CopyPlain(const uint8_t* bytes, int n, char* out) {
  memcpy(out, bytes, static_cast<size_t>(n));
  out[n] = '\0';
}

void HexOf(uint8_t byte, FixedText<2>& field) {
  BytesToHex(&byte, 1, field.s);
}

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

// Four "Y"/"N" letters from the four bits of a nibble, function 1 in the lowest bit.
void YesNoLetters(uint8_t nibble, FixedText<4>& field) {
  for (int k = 0; k < 4; ++k) field.s[k] = ((nibble >> k) & 1) ? 'Y' : 'N';
  field.s[4] = '\0';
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
    // A prompt without a run in this type's table keeps its text and its default mark.
    if (run.length == 0) continue;
    // The test looks at the configuration, so the fields it relies on must be decoded before this
    // function is called.
    if (IsSourcePrompt(type, n) && !FixedSourcePromptsStored(type, c)) continue;
    CopyPlain(b + run.first, run.length, c.PromptText[n].s);
    c.PromptIsDefault[n] = 0;
  }
}

void DecodeKoreanPrompts() {
  PagerConfig& c = Shared.config;
  const uint8_t* b = Shared.image.bytes;
  CopyPlain(b + 236, kKoreanPromptWidth, c.KoreanPowerUpPrompt.s);
  CopyPlain(b + 254, kKoreanPromptWidth, c.KoreanStatusPrompt.s);
  memcpy(c.KoreanData + kKoreanItem1, b + 311, 2);
  memcpy(c.KoreanData + kKoreanItem2, b + 315, 2);
  // The three blocks lie end to end in the image, at 319 to 638, 639 to 702 and 703 to 734, but go
  // to separate places in KoreanData.
  memcpy(c.KoreanData + kKoreanBlock1, b + 319, 320);
  memcpy(c.KoreanData + kKoreanBlock2, b + 639, 64);
  memcpy(c.KoreanData + kKoreanBlock3, b + 703, 32);
}

}  // namespace

void DecodeCodeplug() {
  PagerIdentity& id = Shared.identity;
  PagerConfig& c = Shared.config;
  const uint8_t* b = Shared.image.bytes;
  const uint16_t type = id.PagerType;
  const bool is32 = type == kPagerType32;
  const bool is35 = type == kPagerType35;

  // The Korean-ROM model says so in its ROM code byte.
  if (is35 && b[186] == 3) id.PagerLanguage = kLanguageKorean;

  // Header, passwords, receiver control.
  c.OtaProgramming = !ImageBit(b, 0, 7);
  DecodePassword(b + 8, c.PersonalOtaPassword);
  c.StopDecodeOnMissSync = ImageBit(b, 18, 4);
  // The bit is stored inverted here; for ReceiverIcType 3 the value is taken again further down,
  // once that type is known.
  c.DataInversion = !ImageBit(b, 19, 3);
  c.ReceiverType = 0;  // the frequency below is always taken as a crystal's
  // Bit 1 wins when both bits are set, giving 2.
  c.CodingFormat = ImageBit(b, 19, 1) ? 2 : ImageBit(b, 19, 0) ? 1 : 0;

  // Codes A..D and their functions.
  bool empty[4];
  for (int k = 0; k < 4; ++k) {
    const uint8_t* slot = b + 24 + 3 * k;
    // Remembered beyond this loop, because the code types decoded later must ignore the type bits
    // of an empty slot.
    empty[k] = CodeSlotEmpty(slot);
    if (empty[k]) {
      c.Code[k].Set("       ");
      c.CodeFunctions[k].Set(is35 ? (k == 1 ? "IIII" : "NIII") : "TNAA");
      continue;
    }
    DecodeCode(slot, c.Code[k]);
    // Codes A and B share bytes 36 to 39, C and D bytes 40 to 43, one byte per function. A and C
    // use the low nibble, B and D the high one: function 3 of code D is the high nibble of byte
    // 42.
    const int base = k < 2 ? 36 : 40;
    const bool high = (k % 2) == 1;
    for (int f = 0; f < 4; ++f) {
      const uint8_t byte = b[base + f];
      c.CodeFunctions[k].s[f] = FunctionLetter(high ? byte >> 4 : byte & 0x0F);
    }
    c.CodeFunctions[k].s[4] = '\0';
  }
  c.FrameMask = b[23];

  HexOf(b[64], c.EndOfMessageCharacter);
  c.BatteryGaugeLevelHigh = b[65] >> 4;
  c.BatteryGaugeLevelMed = b[65] & 0x0F;
  c.BatteryGaugeLevelLow = b[66] >> 4;

  // Frequency in units of 100 Hz.
  const long units = ((static_cast<long>(b[73]) << 16) | (b[74] << 8) | b[75]) % 10000000L;
  char frequency[16];
  // The remainder above leaves at most seven digits, three before the point and four after it.
  // Bytes 8D D8 FD make 9296125, shown as "929.6125".
  snprintf(frequency, sizeof frequency, "%03ld.%04ld", units / 10000, units % 10000);
  c.Frequency.Set(frequency);

  // The bytes run backwards: 82 holds codes A and B, 81 holds C and D, with the first of each pair
  // in the low nibble.
  YesNoLetters(b[82] & 0x0F, c.CodePriority[0]);
  YesNoLetters(b[82] >> 4, c.CodePriority[1]);
  YesNoLetters(b[81] & 0x0F, c.CodePriority[2]);
  YesNoLetters(b[81] >> 4, c.CodePriority[3]);

  DecodePassword(b + 83, c.DownloadPassword);
  CopyPlain(b + 93, 10, c.SerialNumber.s);
  CopyPlain(b + 103, 10, c.InventoryControlNumber.s);

  // Byte 113 is shared: the upper six bits carry the prompt language and bit 0 the silent
  // programming flag.
  c.InternationalPrompt = PromptLanguageFromCode(b[113] >> 2);
  c.SilentOtaProgramming = ImageBit(b, 113, 0);

  // What the Code screen compares against to see a changed receiver.
  c.DecodedFrequency = c.Frequency;
  c.DecodedReceiverType = c.ReceiverType;
  c.ReceiverTuningRecompute = 0;

  // Two bits are reduced to on or off: 1, 2 and 3 all count as on.
  c.DownloadSecurityLevel = (b[114] & 0x03) != 0;
  c.ReceiverTuning = b[115] & 0x07;
  c.ReceiverIcType = b[116] & 0x03;
  c.DecodedReceiverIcType = c.ReceiverIcType;
  // This receiver type stores the inversion bit the other way round, so the value set earlier is
  // replaced; the line must stay after both.
  if (c.ReceiverIcType == 3) c.DataInversion = ImageBit(b, 19, 3);

  c.FourteenBitDecoding = ImageBit(b, 117, 7);
  // Only an exact match of the five bits selects a mode. Other values, such as 4, 0 or 24, fall to
  // mode 2.
  switch (b[117] & 0x1F) {
    case 16:
      c.ReceiverMode = 0;
      break;
    case 8:
      c.ReceiverMode = 1;
      break;
    case 2:
      c.ReceiverMode = 3;
      break;
    case 1:
      c.ReceiverMode = 4;
      break;
    default:
      c.ReceiverMode = 2;
      break;
  }
  for (int i = 0; i < kImageFlagCount; ++i) {
    const ImageFlag& f = kImageFlags[i];
    // Comparing with f.inverted flips the bit where the table asks for it: a clear bit in an
    // inverted row sets the field to 1.
    c.*f.field = ImageBit(b, f.byte, f.bit) != f.inverted;
  }
  switch (b[120] >> 6) {
    case 2:
      c.FunctionMenuDisplay = 1;
      break;
    case 3:
      c.FunctionMenuDisplay = 2;
      break;
    // Both 0 and 1 in the top two bits mean choice 0.
    default:
      c.FunctionMenuDisplay = 0;
      break;
  }
  int ideo = (b[121] >> 3) & 0x03;
  // The two bits can hold 3, which has no choice of its own and is taken as 2.
  if (ideo > 2) ideo = 2;
  // Needs the language settled at the top; for Simplified Chinese choice 1 is folded into 2.
  if (id.PagerLanguage == kLanguageSimplifiedChinese && ideo == 1) ideo = 2;
  c.IdeoNumericCannedMsgs = static_cast<int16_t>(ideo);
  c.IdeographicPrompts = ImageBit(b, 121, 1);

  for (int k = 0; k < 4; ++k) {
    // The type bits run downwards, code A in bit 3 and code D in bit 0.
    const bool group = ImageBit(b, 122, 3 - k);
    const bool mail = ImageBit(b, 123, 3 - k);
    // Group and mail bits that agree, both set or both clear, give Individual, as does an empty
    // slot.
    c.CodeType[k] = (empty[k] || group == mail) ? 0 : group ? 1 : 2;
  }
  // For a factory image the memory size already in the identity is kept.
  if (!id.FactoryImage) {
    id.LargeMemory = ImageBit(b, 123, 7);
    id.MemorySizeK = id.LargeMemory ? 32 : 8;
  }
  if (!is32) {
    for (int i = 0; i < kImageFlag125Count; ++i) {
      const ImageFlag& f = kImageFlags125[i];
      c.*f.field = ImageBit(b, f.byte, f.bit) != f.inverted;
    }
  }

  for (int i = 0; i < kCodedByteCount; ++i)
    c.*kCodedBytes[i].field = CodedIndex(kCodedBytes[i], b[kCodedBytes[i].byte]);
  if (!is32) c.MessageMemoryByte = b[132];
  c.AlertFrequency = b[133] & 0x0F;

  memcpy(c.PleasingAlertNotes, b + 134, 16);
  // The image is not asked for this switch: it is derived from the notes, so sixteen default notes
  // read back as off and one different note turns it on.
  c.ProgrammablePleasingAlert = 0;
  for (int i = 0; i < 16; ++i)
    if (b[134 + i] != kDefaultPleasingNote) c.ProgrammablePleasingAlert = 1;

  if (type == kPagerType36) {
    c.SourceCharSetMode = b[168] & 0x03;
    c.SourceSpecificCharSetsEnabled = ImageBit(b, 168, 2);
  }

  // Prompts.
  if (is35) {
    DecodeKoreanPrompts();
  } else if (c.IdeographicPrompts) {
    // Depends on IdeographicPrompts from byte 121, decoded above; the two prompt settings are kept
    // opposite here.
    c.LatinPrompts = 0;
    DecodeFixedPrompts(type);
  } else {
    c.LatinPrompts = 1;
    ReadPackedPrompts();
  }

  // Bytes from 150 on have two uses. Type 36 packs four sources into a byte, two bits each, so
  // source 5 is bits 2 and 3 of byte 151; for the Chinese languages they hold the canned message
  // addresses.
  if (type == kPagerType36) {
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
  if (type == kPagerType36 && c.SourceSpecificCharSetsEnabled && c.SourceCharSetMode != 3)
    c.AuxiliaryInternationalCharacterSet = static_cast<int16_t>(row);
  // The Danish and Norwegian rows are alike; the prompt language tells them apart. Italian
  // prompts always go with the Italian set.
  if (c.InternationalPrompt == 5 && row == 8 && type != kPagerType36)
    c.InternationalCharacterSet = 9;
  if (c.InternationalPrompt == 11) c.InternationalCharacterSet = 4;

  // Type 36 keeps no Thai canned-message byte; its setting stays as it is.
  if (id.PagerLanguage == kLanguageThai && type != kPagerType36)
    c.RegularCannedMessages = b[170] == 16;

  // Byte 172 is read by type: for type 32 a nibble and an inverted backlight bit, otherwise one
  // number written with three digits, so 45 becomes "045".
  if (is32) {
    c.LcdControl = b[172] & 0x0F;
    c.AutoBacklight = !ImageBit(b, 172, 4);
  } else {
    char contrast[8];
    snprintf(contrast, sizeof contrast, "%03d", b[172]);
    c.LcdContrastAdjustment.Set(contrast);
  }

  c.PeriodicLowBatteryCheck = b[173] & 0x0F;
  // Bytes up to 8 are the choice itself; above that the low nibble is inverted and counted on from
  // 9. FF gives 9, FE gives 10 and F8 gives 16; F7 would give 17 and is held to 16 below.
  c.ClockSecondAdjustment = b[174] <= 8 ? b[174] : static_cast<int16_t>(((~b[174]) & 0x0F) + 9);
  if (c.ClockSecondAdjustment > 16) c.ClockSecondAdjustment = 16;

  if (!is32 && !is35) {
    c.EnhancedFeatures = ImageBit(b, 185, 1);
    c.FirstUnreadMessage = ImageBit(b, 185, 0);
    for (int k = 0; k < 4; ++k) HexOf(b[177 + k], c.EncryptionKey[k]);
    // The byte with the higher address holds the first eight sources, hence 176 before 175; the
    // two calls below follow the same pattern.
    DecodeSourceBits(b, 176, 175, c.SourceCmdDecode);
    DecodeSourceBits(b, 182, 181, c.SourceRdLink);
    DecodeSourceBits(b, 184, 183, c.SourceTimeDate);
  }
  if (!is32) c.MemoryPartition = b[201];

  // The type is tested first because types 32 and 35 do not decode EnhancedFeatures, which may
  // still hold an earlier value.
  UnpackSubaddresses(!is32 && !is35 && c.EnhancedFeatures);

  if (!is32 && !is35) {
    // Laid out like the code priorities: byte 219 for codes A and B, byte 218 for C and D, low
    // nibble first.
    YesNoLetters(b[219] & 0x0F, c.MaildropHistory[0]);
    YesNoLetters(b[219] >> 4, c.MaildropHistory[1]);
    YesNoLetters(b[218] & 0x0F, c.MaildropHistory[2]);
    YesNoLetters(b[218] >> 4, c.MaildropHistory[3]);
  }
  if (!is32) DecodePassword(b + 221, c.GroupOtaPassword);
}

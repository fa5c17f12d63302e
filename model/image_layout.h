// The codeplug layout shared by the decoder and the encoder: the flag bits, the coded
// single-byte values, the prompt-language codes, the fixed prompt runs and small bit helpers.
// One table drives both directions so that they cannot drift apart.
#pragma once
#include <cstdint>

#include "model/pager_config.h"

inline bool ImageBit(const uint8_t* image, int byte, int bit) {
  return ((image[byte] >> bit) & 1) != 0;
}
inline void PutImageBit(uint8_t* image, int byte, int bit, bool on) {
  if (on)
    image[byte] = static_cast<uint8_t>(image[byte] | (1u << bit));
  else
    image[byte] = static_cast<uint8_t>(image[byte] & ~(1u << bit));
}

// The pager has the model features (EnhancedFeatures): a bit of the pager's own, which the
// encoder keeps as the image has it.
constexpr int kEnhancedFeaturesByte = 185;
constexpr int kEnhancedFeaturesBit = 1;

// One Y/N field held in one bit. inverted: the bit is set when the field is 0.
struct ImageFlag {
  int16_t byte;
  uint8_t bit;
  int16_t PagerConfig::*field;
  bool inverted;
};
// Bytes 118..124 (every type).
extern const ImageFlag kImageFlags[];
extern const int kImageFlagCount;
// Byte 125 (not type 32).
extern const ImageFlag kImageFlags125[];
extern const int kImageFlag125Count;

// A coded single-byte value: the stored byte of each index, and the index any other byte
// reads as.
struct CodedByte {
  int16_t byte;
  int16_t PagerConfig::*field;
  const uint8_t* values;
  int count;
  int16_t fallback;
};
// Bytes 126..131.
extern const CodedByte kCodedBytes[];
extern const int kCodedByteCount;
int16_t CodedIndex(const CodedByte& coded, uint8_t stored);
uint8_t CodedValue(const CodedByte& coded, int16_t index);

// Prompt language code of each InternationalPrompt index (byte 113 bits 7..2).
extern const uint8_t kPromptLanguageCodes[23];
int16_t PromptLanguageFromCode(int code);

// The run of image bytes a prompt occupies in the fixed layouts (length 0: none).
struct PromptRun {
  int16_t first;
  int16_t length;
};
// Runs by prompt number: type 32 (its own numbering), type 33, and type 34 (used by every
// other type).
extern const PromptRun kFixedRuns32[kPromptCount32];
extern const PromptRun kFixedRuns33[kPromptCountOther];
extern const PromptRun kFixedRuns34[kPromptCountOther];
const PromptRun* FixedRunsFor(uint16_t pagerType);

// Prompt numbers of the Pager Disable and Power Up prompts and of source 1.
int PagerDisablePrompt(uint16_t pagerType);
int PowerUpPrompt(uint16_t pagerType);
int FirstSourcePrompt(uint16_t pagerType);

// Whether the fixed layout holds the source prompts. On an enhanced pager that does not show
// the sources, their runs belong to the subaddress lists (the room counts on them), so the
// prompts are neither written there nor read from there.
bool FixedSourcePromptsStored(uint16_t pagerType, const PagerConfig& config);

// The codeplug layout shared by the decoder and the encoder: the fixed fields as one table, the
// prompt-language codes, the fixed prompt runs and small bit helpers.
#pragma once
#include <cstdint>
#include <string>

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

// Image texts: at most width characters of text, padded with blanks, into width bytes; n bytes
// of the image as a terminated text; a byte as its two hex digits and back.
void PutPaddedText(uint8_t* out, const char* text, int width);
void CopyImageText(const uint8_t* bytes, int n, char* out);
void HexOfByte(uint8_t byte, FixedText<2>& field);
uint8_t HexPairValue(const char* two);

// The pager has the model features (EnhancedFeatures): a bit of the pager's own, which the
// encoder keeps as the image has it.
constexpr int kEnhancedFeaturesByte = 185;
constexpr int kEnhancedFeaturesBit = 1;

// ---- The fixed fields ----
//
// Every field that sits at a fixed place of the image is one row of kLayoutFields: where it
// lives (byte, lowest bit, width), how it is coded, and which pager types hold it. The encoder
// writes the rows with WriteLayoutFields and the decoder reads them with ReadLayoutFields, so
// the two directions cannot drift apart. What is really a rule (the code slots, the receiver
// timing, the prompt area, the per-source features and subaddresses, the character-set bytes
// that follow the language, the patch slot) stays as code beside the table, in the encoder and
// the decoder.

// How a field is stored.
enum class FieldCoding : uint8_t {
  kNumber,       // the field's value in `width` bits
  kFlag,         // a Y/N field in one bit
  kNotFlag,      // a Y/N field in one bit that is set when the field is N
  kCoded,        // an index into a list of stored values (`coded`)
  kLanguage,     // the prompt language code of an InternationalPrompt index
  kClockStep,    // a signed nibble: 0..8 as they are, 9..16 (-1..-8) as FFh..F8h
  kConstant,     // bits the encoder writes as `constant`; the decoder reads nothing
  kHexByte,      // a byte shown as its two hex digits
  kYesNoNibble,  // four Y/N letters, function 1 in the lowest bit
  kPassword,     // ten characters, space padded, scrambled
  kPlainText,    // ten characters, space padded
};

// Which pager types hold a field.
enum class LayoutTypes : uint8_t {
  kEvery,
  kNot32,           // every type but 32, whose layout has no such byte
  kOnly32,          // the type-32 layout only
  kModelFeatures,   // the types that can have the model features (bytes 175..220)
  kSourceCharSets,  // the types with per-source character sets
};
bool LayoutHolds(LayoutTypes types, uint16_t pagerType);

// When the encoder writes a field.
enum class LayoutWrite : uint8_t {
  kBothWays,      // written and read
  kWrittenOnly,   // written; the decoder takes the field from elsewhere or not at all
  kFactoryImage,  // written only over a factory image; read always
};

// Stored values of a coded field by index; a stored value not in the list reads as readAs, an
// index out of range is written as the value of index writeAs.
struct CodedValues {
  const uint8_t* values;
  int count;
  int16_t readAs;
  int16_t writeAs;
};

struct LayoutField {
  int16_t byte;
  uint8_t shift;  // lowest bit
  uint8_t width;  // bits; for the ten-character texts, bytes
  FieldCoding coding;
  LayoutTypes types = LayoutTypes::kEvery;
  LayoutWrite write = LayoutWrite::kBothWays;
  int16_t PagerConfig::*number = nullptr;             // numbers, flags, coded values
  FixedText<10> PagerConfig::*text = nullptr;         // passwords and plain texts
  FixedText<2> PagerConfig::*hex = nullptr;           // hex bytes
  FixedText<4> (PagerConfig::*letters)[4] = nullptr;  // Y/N letters of codes A..D
  uint8_t index = 0;                                  // which code's letters
  const CodedValues* coded = nullptr;
  uint8_t constant = 0;

  constexpr LayoutField On(LayoutTypes t) const {
    LayoutField f = *this;
    f.types = t;
    return f;
  }
  constexpr LayoutField Written(LayoutWrite w) const {
    LayoutField f = *this;
    f.write = w;
    return f;
  }
};

extern const LayoutField kLayoutFields[];
extern const int kLayoutFieldCount;

// The ten-character text an image holds in the row of field (a plain text such as the serial
// number), as the decoder would read it; "" when no row holds field.
std::string ImageText(const uint8_t* image, FixedText<10> PagerConfig::*field);

// Every row the pager type holds, from the record into the image / from the image into the
// record. A field is written as it stands: the encoder normalises the record first.
void WriteLayoutFields(uint8_t* image, const PagerIdentity& id, const PagerConfig& config);
void ReadLayoutFields(const uint8_t* image, const PagerIdentity& id, PagerConfig& config);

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

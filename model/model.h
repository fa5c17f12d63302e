// The public operations of the configuration model: the decoder and encoder between
// PagerConfig and CodeplugImage (both on Shared), the packed prompt stream, the subaddress
// lists, the firmware patch file, the source rules, and the defaults and built-in tables.
#pragma once
#include <cstdint>

#include "model/pager_config.h"

// ---------------------------------------------------------------------------------------------
// Decoder and encoder (model/decoder.cpp, model/encoder.cpp)

// Fills Shared.config from Shared.image according to Shared.identity. Cannot fail.
void DecodeCodeplug();
// Writes Shared.config over Shared.image (from the factory image when FactoryImage is set),
// with the patch slot, the packed prompts and the subaddress lists. Cannot fail; a shortage
// of subaddress room sets Shared.SubaddressSpaceExceeded.
void EncodeCodeplug();

// ---------------------------------------------------------------------------------------------
// Prompts (model/prompt_stream.cpp)

// Number of prompt numbers the pager type uses (47 on type 32, 46 otherwise).
int PromptCount(uint16_t pagerType);
// Maximum length of a prompt text for the type and prompt number (20, 19, 18 or 9).
int PromptMaxLength(uint16_t pagerType, int promptNumber);
// True when the prompt number is one of the sixteen source prompts of the type.
bool IsSourcePrompt(uint16_t pagerType, int promptNumber);
// The form of the prompt area for the type and configuration.
PromptAreaForm PromptAreaFormFor(uint16_t pagerType, const PagerConfig& config);

// The 64 six-bit codes of packed custom prompts: the character of each code. Type 32 uses
// codes 0..60 only; type 36 uses the other two tables with SourceCharSetMode 1 and 2.
extern const uint8_t PromptAlphabet[64];
extern const uint8_t PromptAlphabetSmallLetters[64];  // type 36, SourceCharSetMode 1
extern const uint8_t PromptAlphabetMixedCase[64];     // type 36, SourceCharSetMode 2
// The alphabet in force and how many of its codes are usable.
const uint8_t* PromptAlphabetFor(uint16_t pagerType, int16_t sourceCharSetMode, int* codes);

// Sizes of the packed-prompt working buffers: the encoder's and the decoder's (the whole prompt
// area; 474 bytes on type 32 with "R0102").
constexpr int kPromptWriteBufferBytes = 941;
constexpr int kPromptAreaFirst = 236;
constexpr int kPromptAreaBytes = 510;
constexpr int kPromptAreaBytesR0102 = 474;

// Packs the prompts of Shared.config into the prompt area of Shared.image (the packed table)
// and zeroes the rest of the area as the type and EnhancedFeatures ask. Returns the index of
// the last byte of the stream (stream length - 1).
int WritePackedPrompts();
// The number of bytes the packed table of the current prompts takes, without writing it.
int PackedPromptBytes();
// Decodes the packed table in Shared.image into Shared.config's prompts.
void ReadPackedPrompts();

// ---------------------------------------------------------------------------------------------
// Subaddress lists (model/subaddress.cpp)

// Entries the prompt area leaves room for: (509 - last stream byte) / 2 with LatinPrompts (this
// writes the packed prompts into Shared.image to measure them), else 41 with ShowSource and 105
// without; at most 128.
int SubaddressCapacity();
// The subaddresses of every source together (the counts of Shared.config).
int UsedSubaddresses();
// Empties a 97-character list: position 0 a space, 0x1A in every slot, 0x15 separators.
void ClearSubaddressList(FixedText<kSubaddressListWidth>& list);
// Packs the lists of Shared.config downward from byte 745 (source 16 first), writes the counts
// (202..217) and the room left (220), and sets Shared.SubaddressSpaceExceeded when the room is
// below zero. No entry is ever written below the prompt area. Returns the room.
int PackSubaddresses();
// Rebuilds the 16 lists and counts from Shared.image (empty lists when enhanced is false).
void UnpackSubaddresses(bool enhanced);
// A slot (1..32) of a list is filled when neither of its characters is 0x1A.
bool SubaddressSlotFilled(const FixedText<kSubaddressListWidth>& list, int slot);
// The summary of a source's list shown beside it: its first count filled slots as "AB,CD,..."
// (a blank written "SP", 0x7F "DL"), cut after 16 characters with "*" when more follow, padded
// with blanks to 19 characters.
constexpr int kSubaddressSummaryWidth = 19;
void SubaddressSummary(int source, int count, FixedText<kSubaddressSummaryWidth>& summary);
// Keeps the first limit filled slots of the source's list and empties the filled slots after
// them. Returns the number of filled slots kept.
int FilledSlots(int source, int limit);

// ---------------------------------------------------------------------------------------------
// Firmware patch file (model/patch_file.cpp)

// The file name "PA" + revision text without leading spaces + "." + "%02X" of the type byte the
// pager answered (ConfigPagerType).
void PatchFileName(const PagerIdentity& identity, char* name, int size);
// Reads the patch file of the current pager into the 22-byte buffer. Returns the number of
// bytes read (1..22) when the file exists and is sound, else 0 (buffer untouched).
int PatchFile(uint8_t buffer[22]);
// Number of bytes of the built-in patch block P1..P18 (0 for another number).
int PatchBlockLength(int block);

// ---------------------------------------------------------------------------------------------
// Source rules (model/source_rules.cpp)

// Model-features screen state: one flag per field number 0..86 (set = unreachable).
extern int16_t FieldDisabled[87];
// Clears the per-source features and subaddress lists that the sources' function letters and
// code types no longer allow, and sets FieldDisabled. quiet = 1 shows no messages; with 0 the
// rule messages (-79, -78) are shown through SourceRuleMessage.
void ApplySourceRules(int16_t quiet);
// Shows a rule message of ApplySourceRules: the program installs ShowMessage (the model itself
// shows nothing).
extern int (*SourceRuleMessage)(int code);
// An encryption key above "1F" (compared as text) becomes "00" and gives -82; a valid key left
// with fewer than two digits gets leading zeros ("1" becomes "01", an empty key "00"), so that
// it is programmed as the number it shows. Returns 0 for a valid key.
int CheckEncryptionKey(FixedText<2>& key);

// ---------------------------------------------------------------------------------------------
// Defaults and built-in tables (model/defaults.cpp, model/default_prompts.cpp,
// model/factory_images.cpp, model/tables.cpp)

// Loads the default configuration into Shared.config (by Shared.identity's type and memory).
void SetDefaults();
// The defaults applied when a configuration made for type 32 is programmed into another type.
void ApplyTypeDefaults();
// The battery gauge levels of a new configuration: High "1.34v", Med "1.29v", Low "1.24v".
void SetDefaultBatteryLevels(PagerConfig& config);
// Fills the prompts from the built-in defaults of the language (see the prompt screens).
void LoadDefaultPrompts(int16_t language);
// Loads the sixteen source prompts alone for the language.
void LoadDefaultSourcePrompts(int16_t language);
// Copies the built-in default text of (language, prompt number) for Shared.identity.PagerType
// into text, cut to PromptMaxLength.
void DefaultPromptText(int16_t language, int16_t promptNumber, FixedText<kPromptWidth>& text);

// The built-in factory image of a pager type: its row's image with its type byte and the factory
// passwords; a type without a row gets that of FactoryDefaultTypeForOthers.
const CodeplugImage& FactoryImageFor(uint16_t pagerType);

// The 14 national character positions of each InternationalCharacterSet row (stride 15,
// terminating 0).
constexpr int kCharacterSetRows = 11;
extern const uint8_t CharacterSetTable[kCharacterSetRows][15];
// The first row of CharacterSetTable whose 14 bytes equal bytes[0..13]; 0 when none does.
int CharacterSetRow(const uint8_t* bytes);

// Memory partition sizes shown on the Code screen.
struct MemoryPartitionRow {
  int16_t partitionByte;  // -1: any other value
  const char* personal;
  const char* maildrop;
};
extern const MemoryPartitionRow MemoryPartitionTable32K[7];
extern const MemoryPartitionRow MemoryPartitionTable8K[6];
// The row for a partition byte on a pager of memorySizeK (other values: the row the table
// gives for them).
const MemoryPartitionRow& MemoryPartitionLookup(uint16_t memorySizeK, int16_t partitionByte);

// Built-in prompt index (0..127) of (language, prompt number), negative when the pager has no
// built-in text. Type 32 has its own table.
constexpr int kPromptLanguages = 23;
extern const int16_t DefaultAvailabilityTable[kPromptLanguages][kPromptCountOther];
extern const int16_t DefaultAvailabilityTable32[kPromptLanguages][kPromptCount32];
// The entry for the pager type (-1 for a language or prompt number out of range).
int16_t DefaultAvailability(uint16_t pagerType, int language, int promptNumber);

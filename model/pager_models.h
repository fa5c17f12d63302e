// The pager models: one row per pager type with what the program asks about a type. A new
// pager type is a new row here; the screens, the link and the encoder read the row instead of
// comparing type numbers. (Rules of the codeplug layout that name one type stay in the decoder
// and encoder.)
#pragma once
#include <cstdint>
#include <span>

// Which More Prompts labels are highlighted with Latin prompts.
enum MorePromptLabels : uint8_t {
  kPlainLabels,    // none
  kBuiltInLabels,  // those of the prompts the language's ROM has a text for
  kMarkedLabels,   // those the screen's field table marks
};

struct PagerModel {
  // The link and the image.
  uint16_t type;                // the type byte (image byte 1); 0 for the row of any other type
  uint8_t programByte;          // second byte of the program command packet
  const uint8_t* factoryImage;  // the image of an unprogrammed pager (the passwords blank);
                                // none on the row of any other type
  uint16_t factoryFirmware;     // the firmware revision a factory default of the type is given
                                // (0: the one read stays)
  // The editor's screens.
  bool morePrompts;     // has the More Prompts screen
  bool moreFeatures;    // has the More Features screen
  bool sourceCharSets;  // can have per-source character sets (their own screen)
  bool printMenuLast;   // the PRINT menu is the last state: PgDn leads nowhere
  // The codes.
  int codeTypes;         // code types offered: Individual, Group and (3) Mail Drop
  int receiverIcTypes;   // receiver IC choices offered
  int codeTypeRow;       // Code screen row of the Code Type line
  bool maildropHistory;  // has Maildrop History per Mail Drop code
  bool maildropSourceB;  // code B is its fixed maildrop source (functions I or X only)
  bool priorityHint;     // the Code screen's priority fields show their hint
  // The features.
  bool memoryPartition;     // splits its memory between personal and maildrop messages
  bool setsClock;           // takes the PC's date and time after programming
  bool patternChecksum;     // the display test pattern ends with a checksum byte
  bool maildropNotebook;    // keeps a notebook of maildrop messages
  bool lcdControl;          // has the LCD control setting in place of an end-of-message character
                            // (and so no contrast among the hardware tuned values)
  const char* lcdContrast;  // default LCD contrast number
  bool cannedFields;        // with a character ROM: 14-bit decoding and the canned messages
  bool cannedRangeChecked;  // with an ideographic ROM and regular canned messages the canned
                            // range is checked before programming
  bool receiveWhileOff;     // receives messages while off, also without the model features
  bool maildropFeaturesAlways;  // keeps the maildrop notebook and better maildrop message
                                // without a Mail Drop code (the sources can be maildrops)
  bool keyClick;                // has Key Click and Alarm Always Audible
  bool groupOtaPassword;        // has a group OTA password beside the personal one
  bool modelFeatures;           // can have the model features (image byte 185 b1): per-source
                                // features, encryption keys, subaddresses
  bool patchFeaturesKept;       // a retrieved configuration keeps the patch features of the last
                                // pager read
  // The prompts.
  int promptCount;           // prompt numbers the type uses
  int alphabetCodes;         // six-bit codes of the packed custom prompts it can show
  bool legacyPromptNumbers;  // numbers its 47 prompts the older way ("Set Time" 13, the sources
                             // 18..33, prompts 42 and 43 of its own); the others number 46
                             // prompts the newer way
  bool koreanPrompts;  // its prompts are the two Korean ones (KS X 1001, the Korean layout, their
                       // own check), and its defaults those of the Korean character ROM
  bool fittedIdeographicPrompts;     // its ideographic prompts each have a length of their own
                                     // (Power Up 16, Pager Disable 12, ...), not 10 and 14 each
  bool limitThaiSpacing;             // shows at most 14 spacing characters of a Thai prompt
  bool sourcePromptsWithShowSource;  // the packed table holds the source prompts only while
                                     // Show Source is Y
  bool promptTailKept;       // with the enhanced features, the prompt area past the packed prompts
                             // holds the subaddress lists: writing the prompts leaves it
  bool shortAreaWithR0102;   // the R01.02 patch takes 710..745: the prompt area ends at 709
  bool builtInReadAsMarker;  // a built-in record reads back as "<DEFAULT>", not as its text
  // The More Prompts screen.
  MorePromptLabels morePromptLabels;  // the labels highlighted with Latin prompts
  bool defaultToggleHint;             // shows the Alt-R hint with Latin prompts
  bool defaultToggle;                 // Alt-R toggles a field to the built-in text
};

// The row of a pager type; a type without a row of its own (the Corvane pager's 204, or none
// read yet) gets the row of any other type.
const PagerModel& PagerModelFor(uint16_t pagerType);
// The pager type has a row of its own: the program knows its codeplug. The only check of a type
// byte the program makes.
bool KnownPagerType(uint16_t pagerType);
// The rows of the known pager types, in the order of their type bytes.
std::span<const PagerModel> KnownPagerModels();
// The type a factory default is made for, and whose factory image it gets, when the pager type
// in memory has no row.
uint16_t FactoryDefaultTypeForOthers();
// The row of the pager type in Shared.identity.
const PagerModel& CurrentPagerModel();
// The per-source character sets are offered (the pager type has them) and enabled in
// Shared.config: the Source Specific Character Sets screen and its F7 exist.
bool SourceCharSetsOffered();

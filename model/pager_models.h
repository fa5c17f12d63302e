// The pager models: one row per pager type with what the program asks about a type. A new
// pager type is a new row here; the screens, the link and the encoder read the row instead of
// comparing type numbers. (Rules of the codeplug layout that name one type stay in the decoder
// and encoder.)
#pragma once
#include <cstdint>

struct PagerModel {
  uint16_t type;            // the type byte (image byte 1); 0 for the row of any other type
  uint8_t programByte;      // second byte of the program command packet
  int promptCount;          // prompt numbers the type uses
  int alphabetCodes;        // six-bit codes of the packed custom prompts it can show
  int factoryImage;         // which built-in factory image it starts from (0..4)
  const char* lcdContrast;  // default LCD contrast number
  bool morePrompts;         // has the More Prompts screen
  bool moreFeatures;        // has the More Features screen
  bool sourceCharSets;      // can have per-source character sets (their own screen)
  bool printMenuLast;       // the PRINT menu is the last state: PgDn leads nowhere
  bool memoryPartition;     // splits its memory between personal and maildrop messages
  bool setsClock;           // takes the PC's date and time after programming
  bool patternChecksum;     // the display test pattern ends with a checksum byte
  bool maildropHistory;     // has Maildrop History per Mail Drop code
  bool maildropSourceB;     // code B is its fixed maildrop source (functions I or X only)
  int codeTypes;            // code types offered: Individual, Group and (3) Mail Drop
  int receiverIcTypes;      // receiver IC choices offered
  int codeTypeRow;          // Code screen row of the Code Type line
  bool limitThaiSpacing;    // shows at most 14 spacing characters of a Thai prompt
  bool maildropNotebook;    // keeps a notebook of maildrop messages
  bool lcdControl;          // has the LCD control setting in place of an end-of-message character
                            // (and so no contrast among the hardware tuned values)
  bool cannedFields;        // with a character ROM: 14-bit decoding and the canned messages
  bool receiveWhileOff;     // receives messages while off, also without the model features
  bool maildropFeaturesAlways;  // keeps the maildrop notebook and better maildrop message
                                // without a Mail Drop code (the sources can be maildrops)
  bool keyClick;                // has Key Click and Alarm Always Audible
  bool groupOtaPassword;        // has a group OTA password beside the personal one
};

// The row of a pager type; a type without a row of its own (the Corvane pager's 204, or none
// read yet) gets the row of any other type.
const PagerModel& PagerModelFor(uint16_t pagerType);
// The pager type has a row of its own: the program knows its codeplug.
bool KnownPagerType(uint16_t pagerType);
// The row of the pager type in Shared.identity.
const PagerModel& CurrentPagerModel();
// The per-source character sets are offered (the pager type has them) and enabled in
// Shared.config: the Source Specific Character Sets screen and its F7 exist.
bool SourceCharSetsOffered();

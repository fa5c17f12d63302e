// The names, prompt-text rules and prompt-memory gauge of the prompt and character-set screens.
#include "screens/prompt_shared.h"

#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "model/prompt_rules.h"
#include "screens/editor_frame.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Indexed by the prompt language. Each name fills 19 characters, so that drawing a short one wipes
// out a longer one drawn there before.
constexpr const char* kLanguageNames[kPromptLanguages] = {
    "English            ", "German             ", "German/Swiss       ", "French             ",
    "Swedish            ", "Danish             ", "Norwegian          ", "European Portuguese",
    "LA & C Portuguese  ", "European Spanish   ", "LA & C Spanish     ", "Italian            ",
    "Finnish            ", "Dutch              ", "Malay              ", "Traditional Chinese",
    "Simplified Chinese ", "Thai               ", "Hebrew             ", "Korean             ",
    "Russian            ", "Russian (Lat/Cyr)  ", "Ukrainian          ",
};

constexpr const char* kSourceSetNames[3] = {"US English      ", "Russian         ",
                                            "Latin/Cyrillic  "};
constexpr const char* kNationalSetNames[kNationalCharacterSets] = {
    "US              ", "Swiss           ", "German          ", "French          ",
    "Italian         ", "Spanish         ", "Portuguese      ", "Swedish         ",
    "Norwegian       ", "Danish          ", "UK              "};

// Read by NationalSetName and changed only through ShowDanishNorwegian, so one switch decides the
// name on the screen and in the lists alike.
bool gDanishNorwegian = false;

// The characters of a Latin prompt: a blank, the letters, a blank, the digits and the
// punctuation of the prompt alphabet.
constexpr const char* kPromptCharacters =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789#$@[]^_`{|}~?%&/><'-.\\\"*!,";

// The bar takes columns 41 to 65, 25 cells, and the figures follow directly at 66. The three
// values have to move together.
constexpr int kGaugeRow = 4;
constexpr int kBarCol = 41;
constexpr int kBarCells = 25;
constexpr int kGaugeTextCol = 66;
constexpr char kShade = static_cast<char>(0xB1);

// The stored mode counts only on a pager type with per-source character sets. On other types it is
// ignored, even if it names a Cyrillic set.
bool Cyrillic(int16_t mode) {
  return CurrentPagerModel().sourceCharSets &&
         (mode == kSourceSetRussian || mode == kSourceSetLatinCyrillic);
}

// The script the prompt texts are in.
int PromptScript() {
  const PagerConfig& c = Shared.config;
  // Tested before the configuration, so that neither LatinPrompts nor the stored language can
  // change the script of this pager type.
  if (CurrentPagerModel().koreanPrompts) return kTextKsx1001;
  if (c.LatinPrompts) {
    if (!CurrentPagerModel().sourceCharSets) return kTextPc;
    if (c.SourceCharSetMode == kSourceSetRussian) return kTextKoi7;
    if (c.SourceCharSetMode == kSourceSetLatinCyrillic) return kTextLatinCyrillic;
    return kTextPc;
  }
  switch (c.InternationalPrompt) {
    case kPromptTraditionalChinese:
    case kPromptSimplifiedChinese:
      return kTextGb2312;
    case kPromptThai:
      return kTextTis620;
    case kPromptKorean:
      return kTextKsx1001;
    default:
      return kTextPc;
  }
}

}  // namespace

// A number out of range reads as English. The sixteenth entry depends on the pager's identity, not
// on the configuration, so the same index can give three different names.
const char* LanguageName(int language) {
  if (language < 0 || language >= kPromptLanguages) language = kPromptEnglish;
  if (language == kSixteenthLanguage) {
    switch (Shared.identity.PagerLanguage) {
      case kLanguageSimplifiedChinese:
        return kLanguageNames[kPromptSimplifiedChinese];
      case kLanguageThai:
        return kLanguageNames[kPromptThai];
      default:
        return kLanguageNames[kPromptTraditionalChinese];
    }
  }
  return kLanguageNames[language];
}

const char* NationalSetName(int set) {
  if (set < 0 || set >= kNationalCharacterSets) set = kCharSetUS;
  // The replacement also has 16 characters, so the column width holds in either state.
  if (set == kCharSetNorwegian && gDanishNorwegian) return kDanishNorwegian;
  return kNationalSetNames[set];
}

const char* SourceSetName(int sourceSet) {
  if (sourceSet < 0 || sourceSet > 2) sourceSet = 0;
  return kSourceSetNames[sourceSet];
}

// The old state is returned so that callers can nest: drawing and describing the Prompts screen
// put it back at once, while running the screen keeps it until the screen is left.
bool ShowDanishNorwegian(bool on) {
  const bool was = gDanishNorwegian;
  gDanishNorwegian = on;
  return was;
}

// This copies the settings as they are now and does not follow later changes. The Prompts form
// therefore calls it on each turn, after the values are drawn.
void StartPromptTextMode() {
  const PagerConfig& c = Shared.config;
  const PagerModel& model = CurrentPagerModel();
  Ui.promptText.on = !model.sourceCharSets;
  Ui.promptText.language = c.InternationalPrompt;
  Ui.promptText.limitThaiSpacing = model.limitThaiSpacing;
  Ui.promptText.script = PromptScript();
}

void StopPromptTextMode() {
  Ui.promptText = PromptTextMode{};
}

// The result is a constant or a static buffer that the next Cyrillic call overwrites. Callers must
// not free it, nor keep it across a change of the character-set mode.
const char* PromptAllowedCharacters() {
  static char alphabet[65];
  const PagerConfig& c = Shared.config;
  if (!Cyrillic(c.SourceCharSetMode)) return kPromptCharacters;
  int codes = 0;
  const uint8_t* letters =
      PromptAlphabetFor(Shared.identity.PagerType, c.SourceCharSetMode, &codes);
  // At most 64 codes are taken, which leaves the last of the 65 bytes for the terminator.
  if (codes > 64) codes = 64;
  memcpy(alphabet, letters, static_cast<size_t>(codes));
  alphabet[codes] = '\0';
  return alphabet;
}

bool PromptUpcase() {
  const PagerConfig& c = Shared.config;
  if (CurrentPagerModel().koreanPrompts || !c.LatinPrompts) return false;
  return !Cyrillic(c.SourceCharSetMode);
}

void PutPromptText(int row, int col, const char* text, int width) {
  constexpr int kLine = 80;
  char shown[kLine + 1];
  // Both limits come before the width is used as a size: a negative one would turn into a huge
  // count, and more than 80 would overrun the line buffer.
  if (width < 0) width = 0;
  if (width > kLine) width = kLine;
  // Reads no further than width bytes, so a longer text is cut and one without a terminator in
  // that range is still handled.
  size_t n = strnlen(text, static_cast<size_t>(width));
  memcpy(shown, text, n);
  shown[n] = '\0';
  PadRight(shown, width);
  PutText(row, col, shown, AttrNormal());
  MarkTextScript(row, col, width, PromptScript());  // code page 437 removes an older mark
}

void DrawPromptGauge(int used, int capacity) {
  char text[32];
  // With 150 of 600 bytes used this gives "25.0% (450)". Past the capacity the count goes
  // negative: 660 of 600 gives "110.0% (-60)". The capacity is a divisor and must not be zero.
  snprintf(text, sizeof text, "%4.1f%% (%d)", used * 100.0 / capacity, capacity - used);
  // Padding a short text to 11 cells wipes digits left by an earlier, longer one.
  if (strlen(text) < 12) PadRight(text, 11);
  PutText(kGaugeRow, kGaugeTextCol, text, AttrNormal());
  // The popup's foreground becomes the background here. Used cells are blanks and show that colour
  // alone, while the shaded cells mix it with the text colour.
  const uint8_t attr =
      static_cast<uint8_t>((Ui.colors.popup & 0x0F) << 4 | (Ui.colors.text & 0x0F));
  // Fractions are dropped: 150 of 600 is 6.25 and fills 6 cells. An overflow is held at the full
  // 25 cells.
  const int filled =
      used > capacity ? kBarCells : static_cast<int>(static_cast<double>(used) / capacity * 25.0);
  for (int k = 0; k < kBarCells; ++k) {
    PutChar(kGaugeRow, kBarCol + k, k < filled ? ' ' : kShade, attr);
  }
}

int PromptMemoryGauge(bool showMessage) {
  if (Shared.config.LatinPrompts != 1) return 1;
  // Drawn before the check, so the figures are up to date when a message about them appears.
  DrawPromptGauge(PromptMemoryUsed(), PromptMemoryCapacity());
  const int status = CheckPromptMemory();
  if (status == 0) return 1;
  // The form's prepare step asks for the message. MayLeave asks without it and only uses the
  // answer to keep the screen open.
  if (showMessage) ShowMessage(status);
  return 0;
}

int LeavePromptScreenWith(int key) {
  // This has to come before ProgramFromScreen, whose own entries would otherwise run under the
  // prompt-text rules. Its answer then takes the place of F2.
  StopPromptTextMode();
  return key == kKeyF2 ? ProgramFromScreen() : key;
}

// Reading a pager into the configuration, and programming the configuration into a pager.

#include "link/link_state.h"
#include "link/transactions.h"
#include "model/feature_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/operation_box.h"
#include "ops/pager_operations.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/timers.h"

int16_t DownloadPasswordEdited = 0;

namespace {

constexpr int kCodingPocsag2400 = 2;  // CodingFormat
constexpr int kReceiverIcZif = 3;     // ReceiverIcType "    ZIF    "
constexpr int kEnglishPrompts = 0;    // InternationalPrompt
constexpr int kFunctionMenuDefault = 2;
constexpr int kEnhancedByte = 185;  // b1: the pager has the per-source features
constexpr int kEnhancedBit = 0x02;

constexpr float kSettle = 100;       // one second after a read and after programming
constexpr float kAfterProgram = 60;  // before the pager is asked anything again
constexpr float kBeforeClock = 113;  // before the clock is set

PagerIdentity& Identity() {
  return Shared.identity;
}
PagerConfig& Config() {
  return Shared.config;
}

// The start of every read and program flow: the pager is asked its access afresh.
void StartOperation() {
  Link.AccessReply = 0;
  Link.PasswordEntered = 0;
}

// The end of every flow.
void EndOperation() {
  Link.ExtendedRead = 0;
  RemoveOperationBox();
}

// The configuration asks for a character ROM the target does not have.
bool CharacterRomMismatch() {
  const PagerIdentity& id = Identity();
  if (id.PreviousPagerLanguage != id.PagerLanguage) return true;
  const int prompt = Config().InternationalPrompt;
  return id.PagerLanguage == kLanguageLatin && prompt >= 15 && prompt <= 17;
}

// English prompts with their default texts, for a pager without the configured character ROM.
void SwitchToEnglishPrompts() {
  PagerConfig& c = Config();
  c.InternationalPrompt = kEnglishPrompts;
  c.LatinPrompts = 1;
  c.IdeographicPrompts = 0;
  c.FunctionMenuDisplay = kFunctionMenuDefault;
  c.IdeoNumericCannedMsgs = 0;
  LoadDefaultPrompts(c.InternationalPrompt);
}

bool CannedRangeNeedsCheck() {
  const PagerIdentity& id = Identity();
  return id.PagerLanguage != kLanguageLatin && id.PagerLanguage != kLanguageThai &&
         Config().RegularCannedMessages != 0 && CurrentPagerModel().cannedRangeChecked;
}

void UseDefaultCannedRange() {
  PagerConfig& c = Config();
  if (c.IdeoNumericCannedMsgs == 1 && Identity().PagerLanguage == kLanguageSimplifiedChinese) {
    c.IdeoNumericCannedMsgs = 2;
  }
  UseBuiltInCannedRange();
}

// The checks of the configuration against the target pager, in order. 0 to go on, else the
// status that ends the flow without programming (its message was shown).
int CheckAgainstPager() {
  const PagerIdentity& id = Identity();
  if (CharacterRomMismatch()) {
    if (ShowMessage(kMsgCharacterRomChanged) != kKeyF2) return kStatusNotProgrammed;
    SwitchToEnglishPrompts();
  }
  if (CannedRangeNeedsCheck() && !CannedRangeValid()) {
    if (ShowMessage(kMsgInvalidCannedRange) != kKeyF2) return kStatusNotProgrammed;
    UseDefaultCannedRange();
  }
  if ((HasFeature(id, kR0301) || HasFeature(id, kR0400)) &&
      Config().CodingFormat == kCodingPocsag2400) {
    ShowMessage(kMsgNo2400Baud);
    return kStatusNotProgrammed;
  }
  if (Config().ReceiverIcType == kReceiverIcZif &&
      (HasFeature(id, kR0100) || HasFeature(id, kR0200))) {
    ShowMessage(kMsgNoZifReceiver);
    return kStatusNotProgrammed;
  }
  return 0;
}

// An unprogrammed pager gets its serial number and, except on type 32, its memory partition
// from the user. 0 to go on, else the status that ends the flow (nothing shown for Esc). Esc at
// the serial number keeps the old one; Esc at the partition puts the old partition back (the
// serial number typed before it stays).
int AskUnprogrammedPagerValues() {
  PagerConfig& c = Config();
  char serial[kEntryWidth + 1];
  // The entry screen's legend offers F1 and F10: F1 has no topic here and asks again, F10
  // backs out like Esc. Neither goes on to program the pager.
  int key;
  do {
    key = EntryScreen(kEntrySerialNumber, serial, true, true);
  } while (key == kKeyF1);
  if (key == kMsgOutOfMemory) {
    ShowMessage(kMsgOutOfMemory);
    return kStatusNotProgrammed;
  }
  if (key == kKeyEsc || key == kKeyF10) return kMsgEscape;
  c.SerialNumber.Set(serial);

  const int16_t partitionBefore = c.MemoryPartition;
  c.MemoryPartition = Identity().MemorySizeK == 32 ? 10 : 5;
  if (CurrentPagerModel().memoryPartition) {
    const int chosen = MemoryPartitionScreen();
    if (chosen != 0) {
      c.MemoryPartition = partitionBefore;
      return chosen == kMsgOutOfMemory ? kStatusNotProgrammed : kMsgEscape;
    }
  }
  if (ProgramIdentityChanged != nullptr) ProgramIdentityChanged();
  return 0;
}

// Writes the configuration into the pager that was just read, then sets its clock.
int WriteAndSetClock() {
  EncodeCodeplug();
  int status = PagerTransaction(ProgramPager);
  if (status != 0) return status;
  DelayHundredths(kAfterProgram);
  if (Config().DownloadSecurityLevel != 0 &&
      (DownloadPasswordEdited == 1 || Link.PasswordEntered == 0)) {
    StartOperation();  // the clock transaction asks the pager's access again
  }
  DelayHundredths(kSettle);
  DownloadPasswordEdited = 0;
  if (CurrentPagerModel().setsClock) {
    DelayHundredths(kBeforeClock);
    status = PagerTransaction(SetPagerClock);
  }
  return status;
}

}  // namespace

int ReadPagerConfig() {
  StartOperation();
  ShowOperationBox(kReadingTitle, kReadingTitleCol);
  int status = PagerTransaction(ReadPager);
  if (status == kMsgUnprogrammed) Shared.image = FactoryImageFor(Identity().PagerType);
  if (status == 0 || status == kMsgUnprogrammed) {
    SetDefaults();
    DecodeCodeplug();
  } else {
    Identity().PagerType = kNoPagerType;
  }
  DelayHundredths(kSettle);
  EndOperation();
  return status;
}

int ProgramPagerConfig() {
  StartOperation();
  ShowOperationBox(kProgrammingTitle, kProgrammingTitleCol);
  Link.ExtendedRead = 1;
  PagerIdentity& id = Identity();
  id.ConfiguredForType = id.PagerType;
  // The language the configuration was made for: the read below may report the pager's
  // language more than once (a retried probe, a password restart), so the comparison is with
  // the value from before the whole read.
  const uint16_t configuredLanguage = id.PagerLanguage;

  int status = PagerTransaction(ReadPager);
  if (status == 0 || status == kMsgUnprogrammed) {
    id.PreviousPagerLanguage = configuredLanguage;
    Config().EnhancedFeatures = (Shared.image.bytes[kEnhancedByte] & kEnhancedBit) != 0;
    if (id.FactoryImage) {
      status = AskUnprogrammedPagerValues();
    } else {
      status = 0;
      DelayHundredths(kSettle);
    }
    if (status == 0) status = CheckAgainstPager();
    if (status == 0) status = WriteAndSetClock();
  }
  EndOperation();
  return status;
}

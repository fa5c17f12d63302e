// Reading a pager into the configuration, and programming the configuration into a pager.

#include <string>

#include "link/link_state.h"
#include "link/transactions.h"
#include "model/feature_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/operation_box.h"
#include "ops/pager_operations.h"
#include "ops/pager_record.h"
#include "platform/record_file.h"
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
constexpr int kTypeByte = 1;  // the pager type byte of the image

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

// The guards of the caller over the target just read: 0 to go on, else the status that ends the
// flow before anything is written.
int GuardTarget(const CodeplugImage& target) {
  if (!Guards.expectSerial.empty() && ImageSerialNumber(target) != Guards.expectSerial) {
    return kStatusWrongSerial;
  }
  if (Guards.checkTarget != nullptr) {
    const int status = Guards.checkTarget(target);
    if (status != 0) return status;
  }
  return Guards.dryRun ? kStatusDryRun : 0;
}

// The target's own hardware tuned values (its calibration) into the configuration: the target's
// image, just read, decoded on a copy of the program's data.
void TakeTargetTunedValues() {
  const PagerData wanted = Shared;
  DecodeCodeplug();
  const int16_t clock = Shared.config.ClockSecondAdjustment;
  const FixedText<3> contrast = Shared.config.LcdContrastAdjustment;
  Shared = wanted;
  Shared.config.ClockSecondAdjustment = clock;
  if (!CurrentPagerModel().lcdControl) Shared.config.LcdContrastAdjustment = contrast;
}

// Reads the pager back and compares it with the image sent; the image in memory stays the one
// sent. 0, the read's failure, or kStatusVerifyFailed with the differences kept.
int VerifyWritten() {
  const CodeplugImage sent = Shared.image;
  const PagerIdentity identity = Shared.identity;
  LastProgram.differences.clear();
  DelayHundredths(kSettle);
  int status = PagerTransaction(ReadPager);
  if (status == 0) {
    for (int i = 0; i < kImageBytes; ++i) {
      if (Shared.image.bytes[i] != sent.bytes[i]) {
        LastProgram.differences.push_back({i, sent.bytes[i], Shared.image.bytes[i]});
      }
    }
    if (!LastProgram.differences.empty()) {
      status = kStatusVerifyFailed;
      const size_t n = LastProgram.differences.size();
      if (RecordProblem != nullptr) {
        RecordProblem("Verify failed: pager differs",
                      std::to_string(n) + (n == 1 ? " byte differs" : " bytes differ") +
                          " from the image sent");
      }
    }
  }
  Shared.image = sent;
  Shared.identity = identity;
  return status;
}

// Writes Shared.image into the pager that was just read (its image as read in target, backed
// up first), sets its clock, and reads it back when the guards ask for it.
int WriteImageAndSetClock(const CodeplugImage& target) {
  std::string error;
  if (!SaveBackup(target, Shared.identity, Recording.source, &LastProgram.backup, &error)) {
    if (RecordProblem != nullptr) RecordProblem("No backup: pager not programmed", error);
    return kStatusBackupFailed;
  }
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
  if (status == 0 && Guards.verify) status = VerifyWritten();
  return status;
}

// Writes the configuration into the pager that was just read, then sets its clock.
int WriteAndSetClock(const CodeplugImage& target) {
  if (Guards.keepTuned) TakeTargetTunedValues();
  EncodeCodeplug();
  return WriteImageAndSetClock(target);
}

// The read of the target that starts a program flow: 0 with the image it sent kept in
// LastProgram (and noted in record), else the read's failure.
int ReadTarget(OperationRecord& record) {
  LastProgram = ProgramRecord();
  StartOperation();
  ShowOperationBox(kProgrammingTitle, kProgrammingTitleCol);
  Link.ExtendedRead = 1;
  const int status = PagerTransaction(ReadPager);
  if (status != 0 && status != kMsgUnprogrammed) return status;
  LastProgram.target = Shared.image;  // as the pager sent it
  LastProgram.targetRead = true;
  record.before = &LastProgram.target;
  return 0;
}

// The end of a program flow: its line in the log.
int EndProgramFlow(OperationRecord& record, int status) {
  record.backup = LastProgram.backup;
  if (status == 0 || status == kStatusVerifyFailed) record.after = &Shared.image;
  record.status = status;
  LogOperation(record);
  EndOperation();
  return status;
}

}  // namespace

int ReadPagerConfig() {
  OperationRecord record = {"read", RecordMillisNow()};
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
  record.status = status;
  if (status == 0) record.before = &Shared.image;
  LogOperation(record);
  DelayHundredths(kSettle);
  EndOperation();
  return status;
}

int ProgramPagerConfig() {
  OperationRecord record = {"program", RecordMillisNow()};
  PagerIdentity& id = Identity();
  id.ConfiguredForType = id.PagerType;
  // The language the configuration was made for: the read below may report the pager's
  // language more than once (a retried probe, a password restart), so the comparison is with
  // the value from before the whole read.
  const uint16_t configuredLanguage = id.PagerLanguage;
  int status = ReadTarget(record);
  if (status == 0) {
    id.PreviousPagerLanguage = configuredLanguage;
    Config().EnhancedFeatures = (Shared.image.bytes[kEnhancedByte] & kEnhancedBit) != 0;
    if (id.FactoryImage) {
      status = AskUnprogrammedPagerValues();
    } else {
      DelayHundredths(kSettle);
    }
    if (status == 0) status = GuardTarget(LastProgram.target);
    if (status == 0) status = CheckAgainstPager();
    if (status == 0) status = WriteAndSetClock(LastProgram.target);
  }
  return EndProgramFlow(record, status);
}

int RestorePagerImage(const CodeplugImage& image, bool force) {
  OperationRecord record = {"restore", RecordMillisNow()};
  int status = ReadTarget(record);
  if (status == 0) {
    DelayHundredths(kSettle);
    if (image.bytes[kTypeByte] != Shared.identity.PagerType) {
      status = kStatusOtherType;
    } else if (!force && ImageSerialNumber(image) != ImageSerialNumber(LastProgram.target)) {
      status = kStatusWrongSerial;
    }
  }
  if (status == 0) {
    Shared.image = image;
    status = WriteImageAndSetClock(LastProgram.target);
  }
  return EndProgramFlow(record, status);
}

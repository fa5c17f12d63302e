// The rules of the four paging codes: checks, code numbers, the deaf operating mode and the
// sequential advance.
#include "model/code_rules.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/alert_rules.h"
#include "model/feature_rules.h"
#include "model/pager_models.h"
#include "ui/message_codes.h"

namespace {

// The highest valid code, 2097143, has seven digits; the work buffers below are one longer for the
// terminating zero.
constexpr int kCodeWidth = 7;

PagerConfig& Config() {
  return Shared.config;
}

bool Blank(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}

// strtol stops at the first non-digit, so trailing blanks do no harm; a blank text gives 0, which
// is why the callers here rule out blank codes first.
long CodeValue(const char* text) {
  return strtol(text, nullptr, 10);
}

// The frames (code mod 8) the entered codes fall in.
int DistinctFrames() {
  // One bit per frame, so codes sharing a frame count once: 1234567 leaves remainder 7 and sets
  // bit 7, while 0000008 and 0000016 both set bit 0.
  unsigned mask = 0;
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s)) mask |= 1u << (CodeValue(Config().Code[s].c_str()) % 8);
  }
  int n = 0;
  for (; mask != 0; mask &= mask - 1) ++n;
  return n;
}

// The ideographic-versus-alpha rule of the ideographic pager versions; also picks the canned
// numeric messages that go with the functions.
int CheckIdeographicFunctions() {
  const PagerIdentity& id = Shared.identity;
  if (id.PagerLanguage == 0 || !HasCannedMessageFirmware()) return 0;
  const bool ideo = HasPersonalFunction('I');
  const bool alpha = HasPersonalFunction('A');
  const bool numeric = HasPersonalFunction('N');
  // This conflict returns before the canned-message choice is touched. With only one kind of
  // function present, neither branch below runs and the setting keeps its value.
  if (ideo && alpha) return kMsgIdeoAndAlpha;
  if (ideo && numeric) {
    Config().IdeoNumericCannedMsgs = id.PagerLanguage == kLanguageTraditionalChinese ? 1 : 2;
  } else if (alpha && numeric) {
    Config().IdeoNumericCannedMsgs = 0;
  }
  return 0;
}

bool NoMaildropMemory() {
  const uint16_t memory = Shared.identity.MemorySizeK;
  const int16_t partition = Config().MemoryPartition;
  return (memory == 32 && partition == 32) || (memory == 8 && partition == 8);
}

bool MaildropCodeWithTone() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] == kCodeMailDrop && CodeHasFunction(s, 'T')) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool CodeBlank(int slot) {
  return Blank(Config().Code[slot].c_str());
}

bool CodeHasFunction(int slot, char letter) {
  return strchr(Config().CodeFunctions[slot].c_str(), letter) != nullptr;
}

bool FixedMaildropSlot(int slot) {
  return CurrentPagerModel().maildropSourceB && slot == 1;
}

bool AnyCodeEntered() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s)) return true;
  }
  return false;
}

bool AnyActiveCode() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (CodeBlank(s)) continue;
    const FixedText<4>& f = Config().CodeFunctions[s];
    for (int k = 0; k < f.Length(); ++k) {
      // One letter in any place is enough: "XXXA" is active, "XXXX" is not.
      if (f.s[k] != 'X' && f.s[k] != ' ') return true;
    }
  }
  return false;
}

bool HasPersonalCode() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] != kCodeMailDrop) return true;
  }
  return false;
}

bool HasMaildropCode() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] == kCodeMailDrop) return true;
  }
  return false;
}

bool HasNumericFunction() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && CodeHasFunction(s, 'N')) return true;
  }
  return false;
}

bool HasPersonalFunction(char letter) {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] != kCodeMailDrop && CodeHasFunction(s, letter)) {
      return true;
    }
  }
  return false;
}

bool HasAlphaOrIdeoFunction() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (CodeBlank(s)) continue;
    const FixedText<4>& f = Config().CodeFunctions[s];
    for (int k = 0; k < f.Length(); ++k) {
      if (strchr("NTX ", f.s[k]) == nullptr) return true;
    }
  }
  return false;
}

bool HasIndividualCode() {
  for (int s = 0; s < kCodeSlots; ++s) {
    if (!CodeBlank(s) && Config().CodeType[s] == kCodeIndividual) return true;
  }
  return false;
}

bool CodeTextValid(const char* text) {
  char work[kCodeWidth + 1];
  // Padding to the full width lets the loops below index all seven places without meeting the
  // terminator, and turns an empty text into a blank one.
  snprintf(work, sizeof work, "%-7s", text);
  if (Blank(work)) return true;
  // Digits, then trailing blanks only.
  int n = 0;
  while (n < kCodeWidth && isdigit(static_cast<unsigned char>(work[n]))) ++n;
  if (n == 0) return false;
  for (int k = n; k < kCodeWidth; ++k) {
    if (work[k] != ' ') return false;
  }
  const long value = CodeValue(work);
  if (value < kLowestCode || value > kHighestCode) return false;
  // Two runs of eight codes inside the permitted range are refused, both ends included: 2007663
  // passes, 2007664 to 2007671 fail, 2007672 passes again.
  if (value >= 2007664 && value <= 2007671) return false;
  if (value >= 2045056 && value <= 2045063) return false;
  return true;
}

// The buffer must have room for seven characters and the terminator, even when the code comes in
// shorter. The work is done in a copy, so a refused code stays as typed and the final snprintf
// does not read the buffer it writes.
bool NormalizeCode(char* code) {
  char work[kCodeWidth + 1];
  snprintf(work, sizeof work, "%-7s", code);
  if (Blank(work)) {
    memcpy(code, work, kCodeWidth + 1);
    return true;
  }
  if (!CodeTextValid(work)) return false;
  snprintf(code, kCodeWidth + 1, "%07ld", CodeValue(work));
  return true;
}

int CheckCodes() {
  PagerConfig& c = Config();
  for (int s = 0; s < kCodeSlots; ++s) {
    // Each good code is written back at once, so the codes before an invalid one are already
    // rewritten when this returns. The duplicate test depends on it: "123" and "0000123" become
    // the same text only after normalizing.
    if (!NormalizeCode(c.Code[s].s)) return kMsgInvalidCode;
  }
  for (int a = 0; a < kCodeSlots; ++a) {
    for (int b = a + 1; b < kCodeSlots; ++b) {
      if (!CodeBlank(a) && strcmp(c.Code[a].c_str(), c.Code[b].c_str()) == 0) {
        return kMsgDuplicateCodes;
      }
    }
  }
  return 0;
}

void ClearCodeSlot(int slot) {
  PagerConfig& c = Config();
  c.Code[slot].Set("       ");
  if (CurrentPagerModel().maildropSourceB) {
    c.CodeFunctions[slot].Set(slot == 1 ? "IIII" : "NIII");
  } else {
    c.CodeFunctions[slot].Set("TNAA");
  }
  c.CodePriority[slot].Set("NNNN");
  c.CodeType[slot] = FixedMaildropSlot(slot) ? kCodeMailDrop : kCodeIndividual;
}

// ---- Sequential programming ----

void AdvanceSequentialCodes() {
  PagerConfig& c = Config();
  for (int s = 0; s < kCodeSlots; ++s) {
    if (CodeBlank(s) || c.CodeType[s] != kCodeIndividual) continue;
    const long next = CodeValue(c.Code[s].c_str()) + c.SequentialCodeIncrement;
    char text[16];
    // The fixed width keeps the leading zeros that the text comparison in CheckCodes relies on:
    // 0000099 plus 1 becomes 0000100.
    snprintf(text, sizeof text, "%07ld", next);
    c.Code[s].Set(text);
  }
}

// The next pager's inventory number. Trailing blanks are dropped; the trailing run of digits
// counts up by one with its width kept by leading zeros ("AB007" -> "AB008"); a number without
// trailing digits gets "1" appended ("LOT" -> "LOT1"). Ten digits: the first is a carry digit
// over a nine-digit counter, and wraps from 9 to 0 ("0999999999" -> "1000000000",
// "9999999999" -> "0000000000").
// A shorter run that runs out of digits grows by one digit while the field has room ("AB99" ->
// "AB100"); in a full field it wraps to zeros ("ABCDEFGH99" -> "ABCDEFGH00"). A full field
// without trailing digits gets the "1" in its last place.
void AdvanceNumberText(FixedText<10>& number) {
  constexpr int kWidth = 10;
  char text[kWidth + 1];
  snprintf(text, sizeof text, "%s", number.c_str());
  int n = static_cast<int>(strlen(text));
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  // Ends at the first digit of the trailing run; digits further left are left alone. "A1B07" has n
  // 5, start 3 and run 2, and becomes "A1B08".
  int start = n;
  while (start > 0 && isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  const int run = n - start;
  char out[32];
  if (run == kWidth) {
    // Ten digits can exceed a 32-bit unsigned long, so the first is handled as a character; the
    // other nine plus 1 reach at most 1000000000, which fits.
    unsigned long counter = strtoul(text + 1, nullptr, 10) + 1;
    int carry = text[0] - '0';
    if (counter > 999999999ul) {
      counter = 0;
      carry = (carry + 1) % 10;
    }
    snprintf(out, sizeof out, "%c%09lu", static_cast<char>('0' + carry), counter);
  } else if (run == 0) {
    // An empty or all-blank number also lands here, with n 0, and becomes "1".
    if (n < kWidth) {
      snprintf(out, sizeof out, "%s1", text);
    } else {
      text[kWidth - 1] = '1';
      snprintf(out, sizeof out, "%s", text);
    }
  } else {
    unsigned long value = strtoul(text + start, nullptr, 10) + 1;
    int width = run;
    char digits[16];
    // Printed without padding just to count the digits: "099" plus 1 gives 100, which still fits
    // its run of three, while "99" plus 1 gives 100 and outgrows its run of two.
    snprintf(digits, sizeof digits, "%lu", value);
    if (static_cast<int>(strlen(digits)) > run) {
      if (n < kWidth) {
        width = run + 1;
      } else {
        value = 0;
      }
    }
    text[start] = '\0';
    snprintf(out, sizeof out, "%s%0*lu", text, width, value);
  }
  number.Set(out);
}

void AdvanceInventoryNumber() {
  AdvanceNumberText(Config().InventoryControlNumber);
}

void ApplyDeafModeAlerts() {
  PagerConfig& c = Config();
  c.EnableMaildropAlert = 0;
  c.OutOfRangeAlert = 1;
  c.UserChangeableAlertMode = 0;
  c.UserSelectableAlerts = 0;
  ResetPleasingAlert();
}

// Adjustments made on the way, such as cleared personal features or rewritten codes, stay in the
// record even when a later check ends the call with a problem.
int CodeScreenLeavingChecks(LeavingProblem report) {
  PagerConfig& c = Config();
  // A blocking problem that report does not go on from is the answer.
  int blocking = 0;
  // Keeps the first blocking code even when report says to go on, so a duplicate-code problem that
  // was passed over is still the return value at the end. The result says whether to continue; a
  // warning continues whatever report answers.
  auto found = [&](int code, bool blocks) {
    const bool goOn = report(code, blocks);
    if (blocks && blocking == 0) blocking = code;
    return goOn || !blocks;
  };
  if (!HasPersonalCode()) {
    c.DuplicateMessageDetection = 0;
    c.PersonalMessageNotebook = 0;
    c.SourceIndependentDuplication = 0;
    c.SequentialLockoutPeriod = 0;
  }
  if (c.OperatingMode == 1) ApplyDeafModeAlerts();  // Deaf
  int code = CheckCodes();
  if (code != 0 && !found(code, true)) return blocking;
  const bool history = CurrentPagerModel().maildropHistory;
  for (int s = 0; s < kCodeSlots; ++s) {
    if (c.CodeType[s] == kCodeMailDrop) {
      c.CodePriority[s].Set("NNNN");
    } else if (history) {
      c.MaildropHistory[s].Set("NNNN");
    }
  }
  // The result is dropped because a warning cannot stop the checks.
  if (DistinctFrames() >= 3) found(kMsgMoreThanTwoFrames, false);
  if (MaildropCodeWithTone() && !found(kMsgMaildropToneOnly, true)) return blocking;
  code = CheckIdeographicFunctions();
  if (code != 0 && !found(code, true)) return blocking;
  if (!HasNumericFunction()) c.RetainErroredNumericMsg = 0;
  if (CurrentPagerModel().memoryPartition && HasMaildropCode() && NoMaildropMemory() &&
      !found(kMsgNoMaildropMemory, true)) {
    return blocking;
  }
  return blocking;
}

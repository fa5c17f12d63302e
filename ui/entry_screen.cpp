// The full-screen entry of a password or a serial number.
#include <cstring>

#include "ui/editors.h"
#include "ui/memory.h"
#include "ui/message_codes.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

struct EntryLayout {
  const char* breadcrumb;
  const char* label;
  const char* hint;
  const char* allowed;
};

// The password row comes first and the serial number row second, as EntryScreen indexes them. The
// empty set lets a serial number hold any printable character.
constexpr EntryLayout kEntryLayouts[] = {
    {"Password;", "Enter Current Password", "Enter characters. (A..Z, and 0..9)",
     kPasswordCharacters},
    {"SerialNo;", "Enter Serial #", "Enter Serial Number", ""},
};

}  // namespace

int EntryScreen(int kind, char* buffer, bool echo, bool restore) {
  const EntryLayout& layout = kEntryLayouts[kind == kEntrySerialNumber ? 1 : 0];
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  // Returns before buffer or screen is touched.
  if (saved == nullptr) return kMsgOutOfMemory;
  SaveRegion(0, 0, 24, 79, saved);
  // The entry starts blank; whatever buffer held before is not offered for editing.
  memset(buffer, ' ', kEntryWidth);
  buffer[kEntryWidth] = '\0';

  DrawMainFrame();
  PutText(4, 1, layout.breadcrumb, AttrBreadcrumb());
  PutText(11, 33, layout.label, AttrNormal());
  PutText(1, 41, layout.hint, AttrHint());
  PutText(13, 35, buffer, AttrEditing());
  int key = EditText(13, 35, buffer, layout.allowed, kEntryWidth, true, echo, true);

  SetCursorShape(kCursorHidden);
  // EditText returned the text trimmed, so "AB12" gets its six blanks back here.
  PadRight(buffer, kEntryWidth);
  if (restore) RestoreRegion(0, 0, 24, 79, saved);
  // The saved copy is freed even when restore is false and the entry screen stays up.
  FreeBlock(saved);
  return key;
}

// The memory partition screen: the split of the pager's message memory between personal and
// maildrop messages, chosen before an unprogrammed pager is programmed.
#include <cstdint>
#include <cstdio>

#include "help/help.h"
#include "model/code_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "ops/pager_operations.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// Offers the splits of message memory that suit the pager's size and its codes, and stores the one
// picked. MemoryPartitionScreen saves the whole screen, draws the labels, then loops on keys while
// one index ties together the personal size, the maildrop size and the value to store. A new value
// reaches Shared.config.MemoryPartition on F2 only, and the saved screen is put back on leaving
// the loop.
constexpr int kMaxChoices = 7;

// Parallel arrays: entry k of all three describes one split, and entries from count on are not
// offered.
struct PartitionChoices {
  const char* personal[kMaxChoices];
  const char* maildrop[kMaxChoices];
  int16_t value[kMaxChoices];
  int count;
  int otherIndex;  // the choice a stored value outside the list counts as
};

// The sizes offered by a pager of the given memory; the last choice (no maildrop memory) is
// left out while a Mail Drop code exists.
PartitionChoices ChoicesFor(uint16_t memorySizeK, bool maildropCode) {
  PartitionChoices c{};
  // 32 K takes the large table with its seven rows, 31 K or less the small one with six.
  const bool large = memorySizeK > 31;
  const MemoryPartitionRow* rows = large ? MemoryPartitionTable32K : MemoryPartitionTable8K;
  c.count = large ? 7 : 6;
  c.otherIndex = large ? 2 : 4;
  for (int k = 0; k < c.count; ++k) {
    c.personal[k] = rows[k].personal;
    c.maildrop[k] = rows[k].maildrop;
    c.value[k] = rows[k].partitionByte;
  }
  // The last row stays filled in but falls outside count: 7 becomes 6, or 6 becomes 5. otherIndex
  // (2 or 4) is still inside the shortened list.
  if (maildropCode) --c.count;
  return c;
}

}  // namespace

// Draws over the screen without saving it, so a caller that needs the old contents must save them
// first.
void DrawMemoryPartitionLabels() {
  DrawMainFrame();
  PutText(23, 10, "PGM", AttrTitle());
  if (Shared.identity.SequentialMode) {
    PutText(24, 6, "SEQUENTIAL", AttrTitle());
  } else {
    PutText(24, 9, "PAGER", AttrTitle());
  }
  PutText(4, 1, "Memory Partitions Size", AttrBreadcrumb());
  PutText(11, 20, "Select Personal Memory Size", AttrNormal());
  PutText(13, 20, "Maildrop Memory Size", AttrNormal());
  PutText(1, 41, "Use SPACE BAR to select. ", AttrHint());
  PutText(2, 41, "F10 or ESC to cancel", AttrHint());
}

int MemoryPartitionScreen() {
  constexpr int kBottom = 24, kRight = 79;
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, kBottom, kRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return kMsgOutOfMemory;
  }
  SaveRegion(0, 0, kBottom, kRight, saved);
  const int16_t remembered = Shared.config.MemoryPartition;
  const PartitionChoices choices = ChoicesFor(Shared.identity.MemorySizeK, HasMaildropCode());

  // A stored value that is not offered, such as that of the row dropped for a Mail Drop code,
  // starts the screen at otherIndex.
  int index = choices.otherIndex;
  for (int k = 0; k < choices.count; ++k) {
    if (choices.value[k] == remembered) index = k;
  }
  if (index >= choices.count) index = choices.count - 1;

  DrawMemoryPartitionLabels();
  char text[8];
  int status = 0;
  for (bool done = false; !done;) {
    // Refilled on every pass, so the field shows the current choice again after help or a rejected
    // key.
    snprintf(text, sizeof text, "%s", choices.personal[index]);
    PutText(13, 53, choices.maildrop[index], AttrEditing());
    const int key = PickChoice(11, 53, text, choices.personal, choices.count, &index);
    // PickChoice receives the address of index, so the maildrop size is redrawn to match the
    // personal size now selected.
    PutText(13, 53, choices.maildrop[index], AttrEditing());
    switch (key) {
      // Needs its own case to stay out of InvalidKey; the loop simply goes round with the current
      // index.
      case kKeySpace:
        break;
      case kKeyF1:
        ShowHelp("MEMORYSIZE.HLP");
        break;
      case kKeyAltV:
        ShowVersionFlash();
        break;
      case kKeyF2:
        Shared.config.MemoryPartition = choices.value[index];
        done = true;
        break;
      case kKeyEsc:
      case kKeyF10:
        Shared.config.MemoryPartition = remembered;
        status = kMsgEscape;
        done = true;
        break;
      default:
        InvalidKey();
        break;
    }
  }
  RestoreRegion(0, 0, kBottom, kRight, saved);
  FreeBlock(saved);
  return status;
}

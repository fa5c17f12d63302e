// The per-source subaddress lists: their 97-character form in the configuration and their
// 2-byte entries packed downward from the top of the prompt area (source 16 first).
#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"

namespace {

constexpr int kAreaTop = 745;  // last byte of the prompt area
constexpr int kAreaBottom = kPromptAreaFirst;

// Writes one summary character: a blank as "SP", 0x7F as "DL".
void SummaryChar(char ch, char* text, int* n) {
  if (ch == ' ' || ch == 0x7F) {
    text[(*n)++] = ch == ' ' ? 'S' : 'D';
    text[(*n)++] = ch == ' ' ? 'P' : 'L';
  } else {
    text[(*n)++] = ch;
  }
}

// The first filled slot after slot, or 0 when there is none.
int NextFilledSlot(const FixedText<kSubaddressListWidth>& list, int slot) {
  for (int k = slot + 1; k <= kSubaddressSlots; ++k) {
    if (SubaddressSlotFilled(list, k)) return k;
  }
  return 0;
}

}  // namespace

bool SubaddressSlotFilled(const FixedText<kSubaddressListWidth>& list, int slot) {
  return static_cast<uint8_t>(list.s[3 * slot - 2]) != kSubaddressEmpty &&
         static_cast<uint8_t>(list.s[3 * slot - 1]) != kSubaddressEmpty;
}

void SubaddressSummary(int source, int count, FixedText<kSubaddressSummaryWidth>& summary) {
  constexpr int kShown = 16;  // characters written before the text is cut
  const FixedText<kSubaddressListWidth>& list = Shared.config.SourceSubaddresses[source];
  // Room for the longest text: 15 characters, "SP" and "*".
  char text[kSubaddressSummaryWidth + 1];
  int n = 0;
  int taken = 0;
  bool cut = false;
  int slot = NextFilledSlot(list, 0);
  while (slot != 0 && taken < count && n < kShown) {
    ++taken;
    SummaryChar(list.s[3 * slot - 2], text, &n);
    if (n >= kShown) {
      cut = true;
      break;
    }
    SummaryChar(list.s[3 * slot - 1], text, &n);
    slot = NextFilledSlot(list, slot);
    if (slot != 0 && taken < count) text[n++] = ',';
  }
  if (cut || (slot != 0 && taken < count)) text[n++] = '*';
  while (n < kSubaddressSummaryWidth) text[n++] = ' ';
  text[n] = '\0';
  summary.Set(text);
}

int FilledSlots(int source, int limit) {
  FixedText<kSubaddressListWidth>& list = Shared.config.SourceSubaddresses[source];
  int kept = 0;
  for (int slot = 1; slot <= kSubaddressSlots; ++slot) {
    if (!SubaddressSlotFilled(list, slot)) continue;
    if (kept < limit) {
      ++kept;
    } else {
      list.s[3 * slot - 2] = static_cast<char>(kSubaddressEmpty);
      list.s[3 * slot - 1] = static_cast<char>(kSubaddressEmpty);
    }
  }
  return kept;
}

void ClearSubaddressList(FixedText<kSubaddressListWidth>& list) {
  list.s[0] = ' ';
  for (int i = 1; i < kSubaddressListWidth; ++i)
    list.s[i] = static_cast<char>(i % 3 == 0 ? kSubaddressSeparator : kSubaddressEmpty);
  list.s[kSubaddressListWidth] = '\0';
}

int SubaddressCapacity() {
  const PagerConfig& c = Shared.config;
  int capacity;
  if (c.LatinPrompts)
    capacity = (509 - WritePackedPrompts()) / 2;
  else
    capacity = c.ShowSource ? 41 : 105;
  return capacity > 128 ? 128 : capacity;
}

int UsedSubaddresses() {
  int used = 0;
  for (int16_t count : Shared.config.SourceSubaddressCount) used += count;
  return used;
}

int PackSubaddresses() {
  PagerConfig& c = Shared.config;
  uint8_t* image = Shared.image.bytes;
  // Measured first: with packed prompts this rewrites the prompt stream.
  const int capacity = SubaddressCapacity();
  int total = 0;  // bytes used so far, counted down from the top of the area
  int sum = 0;
  bool cut = false;
  for (int s = kSourceCount - 1; s >= 0; --s) {
    int count = c.SourceSubaddressCount[s];
    if (count < 0) count = 0;
    if (count > kSubaddressSlots) count = kSubaddressSlots;
    // Entries never go below the prompt area: a list that does not fit is cut there.
    int fit = (kAreaTop + 1 - total - kAreaBottom) / 2;
    if (fit < 0) fit = 0;
    if (count > fit) {
      count = fit;
      cut = true;
    }
    total += 2 * count;
    const int base = kAreaTop + 1 - total;
    // The filled slots in list order; a count beyond them is made up with empty entries.
    const FixedText<kSubaddressListWidth>& list = c.SourceSubaddresses[s];
    int written = 0;
    for (int slot = 1; slot <= kSubaddressSlots && written < count; ++slot) {
      if (!SubaddressSlotFilled(list, slot)) continue;
      image[base + 2 * written] =
          static_cast<uint8_t>(2 * static_cast<uint8_t>(list.s[3 * slot - 2]) + 1);
      image[base + 2 * written + 1] = static_cast<uint8_t>(list.s[3 * slot - 1]);
      ++written;
    }
    for (; written < count; ++written) {
      image[base + 2 * written] = static_cast<uint8_t>(2 * kSubaddressEmpty + 1);
      image[base + 2 * written + 1] = kSubaddressEmpty;
    }
    image[202 + s] = static_cast<uint8_t>(count);
    sum += c.SourceSubaddressCount[s];
  }
  int room = capacity - sum;
  if (cut && room >= 0) room = -1;
  image[220] = static_cast<uint8_t>(room < 0 ? 0 : room);
  Shared.SubaddressSpaceExceeded = room < 0 ? 1 : 0;
  return room;
}

void UnpackSubaddresses(bool enhanced) {
  PagerConfig& c = Shared.config;
  const uint8_t* image = Shared.image.bytes;
  int total = 0;
  for (int s = kSourceCount - 1; s >= 0; --s) {
    FixedText<kSubaddressListWidth>& list = c.SourceSubaddresses[s];
    ClearSubaddressList(list);
    int count = enhanced ? image[202 + s] : 0;
    total += 2 * count;
    const int base = kAreaTop + 1 - total;
    int kept = 0;
    for (int j = 0; j < count && kept < kSubaddressSlots; ++j) {
      const int at = base + 2 * j;
      if (at < kAreaBottom) continue;  // nothing is read from outside the prompt area
      const int slot = kept + 1;
      list.s[3 * slot - 2] = static_cast<char>(image[at] >> 1);
      list.s[3 * slot - 1] = static_cast<char>(image[at + 1]);
      ++kept;
    }
    c.SourceSubaddressCount[s] = static_cast<int16_t>(kept);
  }
}

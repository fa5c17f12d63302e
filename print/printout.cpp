// The printout of the configuration: one page per configuration screen, each drawn with the
// screen's own drawing of its labels and values, then printed with PrintScreenRows.
#include "print/printout.h"

#include <cstdint>
#include <string>

#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "print/printer_output.h"
#include "screens/editor_screens.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

enum PageCondition { kAlways, kMoreFeatures, kSourceSets };

struct Page {
  void (*draw)();
  bool header;          // the date-time stamp first
  bool formFeedBefore;  // starts a new sheet
  bool formFeedAfter;
  PageCondition condition;
};

constexpr Page kPages[] = {
    {DrawCodeScreen, true, false, false, kAlways},
    {DrawFeaturesScreen, false, false, false, kAlways},
    {DrawMoreFeaturesScreen, false, false, false, kMoreFeatures},
    {DrawAlertScreen, false, false, false, kAlways},
    {DrawPromptsScreen, false, true, false, kAlways},
    {DrawMorePromptsScreen, false, false, false, kAlways},
    {DrawSourceCharSetsScreen, false, true, false, kSourceSets},
    {DrawPasswordOtaScreen, false, false, true, kAlways},
    {DrawMemoryPartitionLabels, false, true, true, kAlways},
};

bool Prints(const Page& page) {
  switch (page.condition) {
    case kMoreFeatures:
      return CurrentPagerModel().moreFeatures;
    case kSourceSets:
      return SourceCharSetsOffered();
    case kAlways:
      break;
  }
  return true;
}

// The job's title: the program and the pager, by its serial number when it has one.
std::string PrintoutTitle() {
  std::string serial;
  for (const char* c = Shared.config.SerialNumber.c_str(); *c != 0; ++c)
    if (*c >= 0x20 && *c < 0x7F) serial += *c;
  while (!serial.empty() && serial.back() == ' ') serial.pop_back();
  return serial.empty() ? "VANTIC pager configuration" : "VANTIC pager " + serial;
}

}  // namespace

int PrintoutPages() {
  int n = 0;
  for (const Page& page : kPages) n += Prints(page) ? 1 : 0;
  return n;
}

void PrintConfiguration() {
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(0, 0, 24, 79, saved);
  BeginPrintout(PrintoutTitle());
  int status = 0;
  for (const Page& page : kPages) {
    if (!Prints(page)) continue;
    page.draw();
    status = PrintScreenRows(page.header, page.formFeedBefore, page.formFeedAfter);
    if (status != 0) break;
  }
  const int ended = EndPrintout();
  if (status == 0) status = ended;
  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
  // A serial printer whose port did not open: its message, now that the screen is back.
  if (status < 0) ShowMessage(status);
}

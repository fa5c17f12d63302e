// The printout of the configuration: the page of each configuration screen that has one, in the
// order of the pages in the table of editor screens, drawn with the screen's own drawing of its
// labels and values, then printed with PrintScreenRows; the memory partition table last.
#include "print/printout.h"

#include <cstdint>
#include <string>

#include "model/pager_config.h"
#include "ops/pager_operations.h"
#include "print/printer_output.h"
#include "screens/editor_screens.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// The last page, after the screens' pages: the labels of the memory partition table.
constexpr PrintPage kPartitionPage = {kEditorScreenCount + 1, false, true, true, true};

bool Prints(const EditorScreen& screen) {
  return screen.page.number != 0 && (screen.page.always || screen.exists());
}

// Hands print each page that the configuration in memory prints, in order, while it answers 0
// (each page's condition asked as its turn comes); its last answer.
template <typename Print>
int ForEachPage(Print print) {
  for (int number = 1; number <= kEditorScreenCount; ++number) {
    for (const EditorScreen& screen : kEditorScreens) {
      if (screen.page.number != number || !Prints(screen)) continue;
      if (const int status = print(screen.draw, screen.page); status != 0) return status;
    }
  }
  return print(DrawMemoryPartitionLabels, kPartitionPage);
}

int DrawAndPrint(void (*draw)(), const PrintPage& page) {
  draw();
  return PrintScreenRows(page.header, page.formFeedBefore, page.formFeedAfter);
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
  int pages = 0;
  ForEachPage([&pages](void (*)(), const PrintPage&) {
    ++pages;
    return 0;
  });
  return pages;
}

void PrintConfiguration() {
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(0, 0, 24, 79, saved);
  BeginPrintout(PrintoutTitle());
  int status = ForEachPage(DrawAndPrint);
  const int ended = EndPrintout();
  if (status == 0) status = ended;
  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
  // A serial printer whose port did not open: its message, now that the screen is back.
  if (status < 0) ShowMessage(status);
}

// The read/program pop-up and its transfer bar.
#include "ops/operation_box.h"

#include "link/link_state.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// Covers part of the screen with a box and turns byte counts into filled bar cells. gBox keeps the
// covered screen and the bar's last state, and a null saved pointer means that no box is up.
// ShowOperationBox hooks OperationBoxProgress into Link.progress and RemoveOperationBox unhooks
// it.
constexpr int kTitleRow = 10;
constexpr int kWaitRow = 12;
constexpr int kWaitCol = 34;

// One box at a time: the flows are modal.
OperationBoxState gBox;

void DrawBar(int cells) {
  const uint8_t attr = AttrMessageBox();
  for (int i = 0; i < kProgressCells; ++i) {
    PutChar(kProgressRow, kProgressLeft + i, i < cells ? kProgressDone : kProgressToDo, attr);
  }
  gBox.cellsShown = cells;
}

}  // namespace

void (*OperationProgressWatcher)(int bytesDone, int bytesTotal) = nullptr;

void ShowOperationBox(const char* title, int titleCol) {
  // Forgets any saved pointer still held, so an earlier box must be removed before this call.
  gBox = OperationBoxState{};
  gBox.saved = AllocateBlock(
      RegionBytes(kOperationBoxTop, kOperationBoxLeft, kOperationBoxBottom, kOperationBoxRight));
  if (gBox.saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kOperationBoxTop, kOperationBoxLeft, kOperationBoxBottom, kOperationBoxRight,
             gBox.saved);
  const uint8_t attr = AttrMessageBox();
  DrawBox(kOperationBoxTop, kOperationBoxLeft, kOperationBoxBottom, kOperationBoxRight, attr);
  PutText(kTitleRow, titleCol, title, attr);
  PutText(kWaitRow, kWaitCol, "Please wait...", attr);
  DrawBar(0);
  // Hooked only once the box is drawn; after a failed allocation this line is not reached.
  Link.progress = OperationBoxProgress;
}

void RemoveOperationBox() {
  Link.progress = nullptr;
  // Makes a second call, or one after a failed allocation, harmless.
  if (gBox.saved == nullptr) return;
  RestoreRegion(kOperationBoxTop, kOperationBoxLeft, kOperationBoxBottom, kOperationBoxRight,
                gBox.saved);
  FreeBlock(gBox.saved);
  gBox = OperationBoxState{};
}

void OperationBoxProgress(int bytesDone, int bytesTotal) {
  // The watcher gets the counts before clamping, and even when no box is up.
  if (OperationProgressWatcher != nullptr) OperationProgressWatcher(bytesDone, bytesTotal);
  if (gBox.saved == nullptr || bytesTotal <= 0) return;
  if (bytesDone < 0) bytesDone = 0;
  if (bytesDone > bytesTotal) bytesDone = bytesTotal;
  // Rounds down: 384 of 768 bytes gives 384 * 27 / 768 = 13 cells, and the last cell fills only at
  // 768.
  const int cells = static_cast<int>(static_cast<long>(bytesDone) * kProgressCells / bytesTotal);
  if (cells != gBox.cellsShown) DrawBar(cells);
}

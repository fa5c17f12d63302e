// The archive screens: saving the configuration with a name and a comment, and retrieving one
// from the file grid, with the comment viewer and the factory default.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "help/help.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "platform/dos.h"
#include "settings/program_settings.h"
#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr const char* kSaveHelp = "SAVECP.HLP";
constexpr const char* kRetrieveHelp = "HCRETRIV.HLP";

constexpr int kNameRow = 9;
constexpr int kNameCol = 18;
constexpr int kHintWidth = 38;  // columns 41..78

// The comment area of the save screen.
constexpr int kCommentTop = 11;
constexpr int kCommentBottom = 20;
constexpr int kCommentLeft = 2;
constexpr int kCommentRight = 77;

// The file grid of the retrieve screen: five names a row, seven rows shown from row 13.
constexpr int kGridTop = 13;
constexpr int kGridRows = 7;
constexpr int kGridColumns = 5;
constexpr int kGridCols[kGridColumns] = {5, 20, 35, 50, 65};

// The comment viewer's window.
constexpr int kViewTop = 11;
constexpr int kViewBottom = 20;
constexpr int kViewLeft = 1;
constexpr int kViewRight = 78;
constexpr int kViewWidth = kViewRight - kViewLeft + 1;

// Writes a hint line at (row, 41) over the whole hint width.
void PutHint(int row, const char* text) {
  char line[kHintWidth + 1];
  snprintf(line, sizeof line, "%s", text);
  PadRight(line, kHintWidth);
  PutText(row, 41, line, AttrHint());
}

void ClearHints() {
  PutHint(1, "");
  PutHint(2, "");
}

// The parts both archive screens share.
void DrawArchiveScreen(const char* breadcrumb) {
  DrawMainFrame();
  PutText(4, 1, breadcrumb, AttrBreadcrumb());
  PutText(7, 5, "Directory :", AttrNormal());
  PutText(7, 18, Settings.archivePath.c_str(), AttrNormal());
  PutText(kNameRow, 5, "File Name :", AttrNormal());
  PutText(kNameRow, kNameCol, "            ", AttrNormal());
}

// Shows the name field's value (blank-padded to its width).
void PutName(const char* name) {
  char shown[kArchiveNameWidth + 1];
  snprintf(shown, sizeof shown, "%s", name);
  PadRight(shown, kArchiveNameWidth);
  PutText(kNameRow, kNameCol, shown, AttrNormal());
}

// ---------------------------------------------------------------------------------------------
// Save

struct CommentCursor {
  int row = kCommentTop;
  int col = kCommentLeft;
};

void CursorRight(CommentCursor& c) {
  if (c.col < kCommentRight) {
    ++c.col;
  } else if (c.row < kCommentBottom) {
    ++c.row;
    c.col = kCommentLeft;
  }
}

void CursorLeft(CommentCursor& c) {
  if (c.col > kCommentLeft) {
    --c.col;
  } else if (c.row > kCommentTop) {
    --c.row;
    c.col = kCommentRight;
  }
}

// The comment editor: the comment is typed straight onto the screen, where the writer reads it
// back. The area is blanked the first time only, so that Tab to the name and back keeps it.
// Returns Tab, Esc, F8 or F10.
int EditComment(bool* shown) {
  PutText(10, 33, " Enter comment ", AttrNormal());
  PutHint(1, " Press F8 to save   ");
  PutHint(2, "       F10 to abort ");
  if (!*shown) {
    ClearWindow(kCommentTop, kCommentLeft, kCommentBottom, kCommentRight, AttrNormal());
    *shown = true;
  }
  CommentCursor c;
  SetCursorShape(kCursorNormal);
  for (;;) {
    SetCursorPos(c.row, c.col);
    const int key = GetKey();
    switch (key) {
      case kKeyTab:
      case kKeyEsc:
      case kKeyF8:
      case kKeyF10:
        SetCursorShape(kCursorHidden);
        return key;
      case kKeyBackspace:
        CursorLeft(c);
        PutChar(c.row, c.col, ' ', AttrNormal());
        break;
      case kKeyEnter:
        if (c.row < kCommentBottom) {
          ++c.row;
          c.col = kCommentLeft;
        }
        break;
      case kKeyLeft:
        CursorLeft(c);
        break;
      case kKeyRight:
        CursorRight(c);
        break;
      case kKeyUp:
        if (c.row > kCommentTop) --c.row;
        break;
      case kKeyDown:
        if (c.row < kCommentBottom) ++c.row;
        break;
      default:
        if (key >= ' ' && key < 127) {
          PutChar(c.row, c.col, static_cast<char>(key), AttrNormal());
          CursorRight(c);
        } else {
          AnswerOtherKey(key, kSaveHelp);
        }
        break;
    }
  }
}

// The name field: edited upper-cased, every blank dropped.
int EditName(char* name) {
  PutHint(1, "Enter file name please");
  PutHint(2, "All spaces will be dropped");
  const int key = EditText(kNameRow, kNameCol, name, nullptr, kArchiveNameWidth, true, true, true);
  RemoveBlanks(name);
  PutName(name);
  ClearHints();
  return key;
}

// ---------------------------------------------------------------------------------------------
// Retrieve

struct FileGrid {
  char (*names)[13] = nullptr;
  int count = 0;
  int topRow = 0;    // first grid row shown
  int selected = 0;  // highlighted name while picking
  bool highlight = false;
};

void DrawGrid(const FileGrid& g) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const int index = (g.topRow + r) * kGridColumns + c;
      char cell[kArchiveNameWidth + 1] = "";
      if (index < g.count) snprintf(cell, sizeof cell, "%s", g.names[index]);
      PadRight(cell, kArchiveNameWidth);
      const bool lit = g.highlight && index == g.selected;
      PutText(kGridTop + r, kGridCols[c], cell, lit ? AttrEditing() : AttrNormal());
    }
  }
}

// Scrolls the grid by rows until the highlighted name is in view.
void ScrollToSelected(FileGrid& g) {
  const int row = g.selected / kGridColumns;
  if (row < g.topRow) g.topRow = row;
  if (row >= g.topRow + kGridRows) g.topRow = row - kGridRows + 1;
}

void ShowViewCaption(bool shown) {
  PutText(23, 17, shown ? "VIEW" : "    ", AttrTitle());
  PutText(24, 16, shown ? "COMMENT" : "       ", AttrTitle());
}

void DrawRetrieveScreen(const FileGrid& g) {
  DrawArchiveScreen("Main:RetrieveCP");
  ShowViewCaption(true);
  PutText(23, 58, "CREATE", AttrTitle());
  PutText(24, 58, "DEFAULT", AttrTitle());
  DrawGrid(g);
}

// Shows the first ten lines of an archive file over the grid until Esc or F10.
void ViewComment(const char* name) {
  char fullName[320];
  ArchiveFullName(Settings.archivePath.c_str(), name, fullName, sizeof fullName);
  FILE* file = DosOpen(fullName, "r");
  if (file == nullptr) {
    ShowMessage(kMsgFileOpenError);
    return;
  }
  uint8_t* saved = AllocateBlock(RegionBytes(kViewTop, kViewLeft, kViewBottom, kViewRight));
  if (saved == nullptr) {
    fclose(file);
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kViewTop, kViewLeft, kViewBottom, kViewRight, saved);
  PutHint(1, "Press F10 to exit");
  ShowViewCaption(false);
  char line[kArchiveLineBytes + 1];
  for (int i = 0; i < kArchiveCommentLines; ++i) {
    line[0] = '\0';
    if (!feof(file)) ReadLine(file, line, sizeof line);
    KeepPrintable(line);
    line[kViewWidth] = '\0';
    PadRight(line, kViewWidth);
    PutText(kViewTop + i, kViewLeft, line, AttrNormal());
  }
  fclose(file);
  for (bool done = false; !done;) {
    switch (const int key = GetKey()) {
      case kKeyEsc:
      case kKeyF10:
        done = true;
        break;
      default:
        AnswerOtherKey(key, kRetrieveHelp);
        break;
    }
  }
  PutHint(1, "");
  RestoreRegion(kViewTop, kViewLeft, kViewBottom, kViewRight, saved);
  FreeBlock(saved);
  ShowViewCaption(true);
}

// Picking a name from the grid. Copies the chosen name into name and returns true, or returns
// false when the user left the list without choosing.
bool PickFromList(FileGrid& g, char* name) {
  g.highlight = true;
  if (g.selected >= g.count) g.selected = g.count - 1;
  bool chosen = false;
  for (bool done = false; !done;) {
    ScrollToSelected(g);
    DrawGrid(g);
    const int key = GetKey();
    switch (key) {
      case kKeyLeft:
        if (g.selected > 0) --g.selected;
        break;
      case kKeyRight:
        if (g.selected + 1 < g.count) ++g.selected;
        break;
      case kKeyUp:
        if (g.selected >= kGridColumns) g.selected -= kGridColumns;
        break;
      case kKeyDown:
        if (g.selected + kGridColumns < g.count) g.selected += kGridColumns;
        break;
      case kKeyHome:
        g.selected = 0;
        break;
      case kKeyEnd:
        g.selected = g.count - 1;
        break;
      case kKeyF3:
        ViewComment(g.names[g.selected]);
        break;
      case kKeyEnter:
      case kKeyShiftTab:
        snprintf(name, kArchiveNameWidth + 1, "%s", g.names[g.selected]);
        chosen = true;
        done = true;
        break;
      case kKeyEsc:
      case kKeyF10:
        done = true;
        break;
      default:
        InvalidKey();
        break;
    }
  }
  g.highlight = false;
  DrawGrid(g);
  return chosen;
}

// The factory-default configuration of the pager type in memory (for a type without a row of
// its own, of the type the model table names for the others), with the type's factory firmware
// revision where it has one.
int CreateFactoryDefault() {
  PagerIdentity& id = Shared.identity;
  if (!KnownPagerType(id.PagerType)) id.PagerType = FactoryDefaultTypeForOthers();
  const uint16_t firmware = CurrentPagerModel().factoryFirmware;
  if (firmware != 0) id.FirmwareRevision = firmware;
  Shared.image = FactoryImageFor(id.PagerType);
  id.ConfigPagerType = static_cast<uint8_t>(id.PagerType);
  id.MemorySizeK = 32;
  SetDefaults();
  DecodeCodeplug();
  return 0;
}

// The names of the archive directory's files, as many as the name field can hold.
std::vector<std::string> ArchiveNames() {
  char pattern[320];
  ArchiveFullName(Settings.archivePath.c_str(), "*.*", pattern, sizeof pattern);
  std::vector<std::string> names;
  for (std::string& n : DosFindFiles(pattern)) {
    if (static_cast<int>(n.size()) <= kArchiveNameWidth) names.push_back(std::move(n));
  }
  return names;
}

// The retrieve screen's key loop over an allocated, sorted grid. Returns the status it ended
// with; *loadTried is set once a file load was attempted.
int RunRetrieveScreen(FileGrid& g, bool* loadTried) {
  char name[kArchiveNameWidth + 1];
  bool picked = false;
  for (;;) {
    if (!picked) memset(name, ' ', kArchiveNameWidth);
    name[kArchiveNameWidth] = '\0';
    picked = false;
    const int key =
        EditText(kNameRow, kNameCol, name, nullptr, kArchiveNameWidth, true, true, true);
    switch (key) {
      case kKeyTab:
        picked = PickFromList(g, name);
        break;
      case kKeyEnter: {
        TrimRight(name);
        if (name[0] == '\0') return kMsgEscape;
        *loadTried = true;
        const int status = LoadArchiveFile(name);
        if (status != kArchiveLoadAgain) return status;
        break;
      }
      case kKeyF3:
        TrimRight(name);
        ViewComment(name);
        break;
      case kKeyF8:
        return CreateFactoryDefault();
      case kKeyEsc:
      case kKeyF10:
        return kMsgEscape;
      default:
        AnswerOtherKey(key, kRetrieveHelp);
        break;
    }
  }
}

}  // namespace

void SaveConfiguration() {
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(0, 0, 24, 79, saved);
  DrawArchiveScreen("Main:SaveToCP");
  PutText(23, 59, "Save", AttrTitle());

  char name[kArchiveNameWidth + 1];
  memset(name, ' ', kArchiveNameWidth);
  name[kArchiveNameWidth] = '\0';
  bool commentShown = false;
  bool onName = true;
  for (bool done = false; !done;) {
    const int key = onName ? EditName(name) : EditComment(&commentShown);
    switch (key) {
      case kKeyTab:
        onName = !onName;
        break;
      case kKeyEnter:
        onName = false;
        break;
      case kKeyF8:
        if (name[0] == '\0') {  // nothing to save under: back to the name
          InvalidKey();
          onName = true;
          break;
        }
        WriteArchiveFile(name);
        done = true;
        break;
      case kKeyEsc:
      case kKeyF10:
        done = true;
        break;
      default:
        AnswerOtherKey(key, kSaveHelp);
        break;
    }
  }
  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
}

int RetrieveConfiguration() {
  const std::vector<std::string> found = ArchiveNames();
  if (found.empty()) {
    ShowMessage(kMsgNoFileFound);
    return kMsgNoFileFound;
  }
  FileGrid g;
  g.count = static_cast<int>(found.size());
  g.names = reinterpret_cast<char(*)[13]>(AllocateBlock(13L * g.count));
  uint8_t* saved = g.names != nullptr ? AllocateBlock(RegionBytes(0, 0, 24, 79)) : nullptr;
  if (saved == nullptr) {
    FreeBlock(g.names);
    ShowMessage(kMsgOutOfMemory);
    return kMsgOutOfMemory;
  }
  for (int i = 0; i < g.count; ++i) snprintf(g.names[i], 13, "%s", found[i].c_str());
  SortNames(g.names, g.count);
  SaveRegion(0, 0, 24, 79, saved);
  DrawRetrieveScreen(g);

  bool loadTried = false;
  const int status = RunRetrieveScreen(g, &loadTried);

  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
  FreeBlock(g.names);
  if (status != 0 && status != kMsgEscape && !loadTried) ShowMessage(status);
  return status;
}

// Text in a pager's own character codes on the PC screen. The cells keep the pager's bytes, as
// the program writes them; a mark tells the presenter in which code they are, and it draws
// them as the Unicode characters they stand for instead of their code page 437 glyphs. A mark
// holds only while the cell keeps the byte and attribute it had when marked: a box drawn over
// a marked field shows as it always does, and the field shows in its script again once the
// box is gone.
#pragma once
#include <cstdint>
#include <string>

#include "platform/video.h"

enum CellScript : uint8_t {
  kScriptPc = 0,             // code page 437, as every other cell
  kScriptGb2312Pairs = 1,    // two-byte GB 2312 codes, the high bit of each byte cleared
  kScriptKsx1001Pairs = 2,   // two-byte KS X 1001 codes, the high bit of each byte cleared
  kScriptTis620 = 3,         // Thai: TIS-620, A0h the pager's Thai blank, A3h its filler
  kScriptKoi7 = 4,           // KOI-7: Cyrillic capitals at 60h..7Fh, ASCII below
  kScriptLatinCyrillic = 5,  // Latin capitals, the other Cyrillic capitals at a..w
};

constexpr int kScreenCells = kScreenRows * kScreenCols;

// The marks of the 2000 cells.
struct CellScriptPlane {
  uint32_t run[kScreenCells] = {};  // 0: not marked; the cells of one mark share a number
  uint8_t script[kScreenCells] = {};
  uint8_t offset[kScreenCells] = {};  // place of the cell in its mark: pairs start at even ones
  uint8_t ch[kScreenCells] = {};      // the byte and attribute the cell held when marked
  uint8_t attr[kScreenCells] = {};
};

// The marks of the screen's cell buffer.
const CellScriptPlane& ScreenCellScripts();
// Marks count cells from (row, col) on (not past the end of the row) as text in script, as
// they hold now; kScriptPc removes the marks there.
void MarkCellScript(int row, int col, int count, CellScript script);
// Removes the marks of a window (inclusive), or of the whole screen.
void ClearCellScripts(int top, int left, int bottom, int right);
void ClearAllCellScripts();

// The same over a plane and a cell buffer of the caller's (the presenter's tests).
void MarkCellScriptIn(CellScriptPlane& plane, const uint8_t* cells, int row, int col, int count,
                      CellScript script);
// The run of a cell (0..1999) whose mark still holds, else 0.
uint32_t CellScriptRun(const CellScriptPlane& plane, const uint8_t* cells, int cell);
// How the columns of a text are counted: as a terminal draws it, Thai marks on the letter
// before them; or one column for every character (two for a wide one), as a print spooler's
// text filter sets it.
enum class ColumnRule { kTerminal, kOnePerCharacter };

// The UTF-8 text of count cells of one run from cell first on, exactly count columns wide by
// the rule: two-byte codes as one character (a wide one, or a narrow one and a blank), Thai
// marks with the blanks they leave over at the end, bytes without a character of the script as
// their code page 437 glyphs.
std::string CellScriptText(const CellScriptPlane& plane, const uint8_t* cells, int first, int count,
                           ColumnRule rule = ColumnRule::kTerminal);
// The UTF-8 text of the 80 cells of a row (0..24), 80 columns wide one column per character:
// the marked runs as CellScriptText gives them, every other cell as its code page 437 glyph.
// What a printer that takes text prints for the row.
std::string CellRowText(const CellScriptPlane& plane, const uint8_t* cells, int row);

// The TIS-620 byte of a Thai character typed on the keyboard, or -1.
int Tis620ByteOf(char32_t code);

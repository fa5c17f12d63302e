// The presenter: a shadow copy of what the terminal shows, and the shortest bytes that bring
// it up to date (cursor moves only where needed, attributes only when they change).
#include "platform/presenter.h"

#include <cstring>
#include <vector>

#include "platform/cp437.h"

std::string TerminalParam(const std::string& cap, int a, int b);  // terminal_caps.cpp

namespace {

// The ANSI colour number of each of the eight PC colours (black, blue, green, cyan, red,
// magenta, brown, light grey).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Style {
  int fg, bg;  // ANSI colour numbers; -1 = the terminal's own (monochrome)
  bool bold, reverse;
  bool hidden;  // foreground and background alike: shown as a blank
};

Style StyleOf(ColorStyle cs, uint8_t attr) {
  int f = attr & 15, b = (attr >> 4) & 7;  // the high bit of the background is not blink
  switch (cs) {
    case ColorStyle::kSixteen:
      return {kAnsiOfPc[f & 7] + ((f & 8) ? 8 : 0), kAnsiOfPc[b], false, false, false};
    case ColorStyle::kEightWithBold:
      return {kAnsiOfPc[f & 7], kAnsiOfPc[b], (f & 8) != 0, false, false};
    case ColorStyle::kMonochrome:
    default:
      if (f == b) return {-1, -1, false, b != 0, true};
      // 07h normal, 70h reverse; a background lighter than the foreground reads as reverse.
      return {-1, -1, (f & 8) != 0, b != 0 && b > (f & 7), false};
  }
}

bool IsBlank(uint8_t ch) {
  return ch == 0x20 || ch == 0x00 || ch == 0xFF;
}

class Painter {
 public:
  Painter(const TerminalCaps& caps, PresenterState& st, std::string& out)
      : caps_(caps), st_(st), out_(out), cs_(ColorStyleOf(caps)) {}

  void ResetPen() {
    out_ += caps_.sgr0;
    st_.fg = st_.bg = -1;
    st_.bold = st_.reverse = false;
    st_.penKnown = true;
    st_.lineDrawing = false;  // sgr0 leaves the line-drawing set on most terminals
  }

  void SetStyle(const Style& s) {
    if (!st_.penKnown || (st_.bold && !s.bold) || (st_.reverse && !s.reverse)) ResetPen();
    if (s.bold && !st_.bold) out_ += caps_.bold;
    if (s.reverse && !st_.reverse) out_ += caps_.rev;
    st_.bold = s.bold;
    st_.reverse = s.reverse;
    if (s.fg != st_.fg && s.fg >= 0) out_ += TerminalParam(caps_.setaf, s.fg, 0);
    if (s.bg != st_.bg && s.bg >= 0) out_ += TerminalParam(caps_.setab, s.bg, 0);
    st_.fg = s.fg;
    st_.bg = s.bg;
  }

  bool PenIs(const Style& s, bool blank) const {
    if (!st_.penKnown || s.reverse != st_.reverse || s.bg != st_.bg) return false;
    return blank || s.hidden || (s.fg == st_.fg && s.bold == st_.bold);
  }

  // The terminal's byte for a line-drawing character, or 0 when it has none.
  char LineDrawingChar(char vt100) const {
    if (vt100 == 0 || caps_.smacs.empty()) return 0;
    for (size_t i = 0; i + 1 < caps_.acsc.size(); i += 2)
      if (caps_.acsc[i] == vt100) return caps_.acsc[i + 1];
    return 0;
  }

  // The bytes of a character; sets lineDrawing when it needs the line-drawing set.
  std::string GlyphOf(uint8_t ch, const Style& s, bool* lineDrawing) const {
    std::string g;
    *lineDrawing = false;
    if (s.hidden) ch = ' ';
    if (caps_.utf8) {
      AppendUtf8(g, Cp437ToUnicode(ch));
      return g;
    }
    if (ch >= 0x20 && ch < 0x7F) return std::string(1, static_cast<char>(ch));
    Cp437Fallback fb = Cp437FallbackOf(ch);
    char ld = LineDrawingChar(fb.lineDrawing);
    if (ld != 0) {
      *lineDrawing = true;
      return std::string(1, ld);
    }
    return std::string(1, fb.ascii);
  }

  void PutCell(int row, int col, uint8_t ch, uint8_t attr) {
    if (row == st_.rows - 1 && col == st_.cols - 1 && caps_.autoMargins &&
        !caps_.eatNewlineGlitch && caps_.rmam.empty())
      return;  // writing the last cell would scroll this terminal
    MoveTo(row, col);
    Style s = StyleOf(cs_, attr);
    SetStyle(s);
    bool ld;
    std::string g = GlyphOf(ch, s, &ld);
    if (ld && !st_.lineDrawing) out_ += caps_.smacs;
    if (!ld && st_.lineDrawing) out_ += caps_.rmacs;
    st_.lineDrawing = ld;
    out_ += g;
    st_.curRow = row;
    st_.curCol = col + 1;
    if (st_.curCol >= st_.cols) st_.curRow = st_.curCol = -1;  // wrapped or waiting to wrap
  }

  // A run of count cells in a script: text that takes exactly count columns.
  void PutScriptText(int row, int col, int count, const std::string& text, uint8_t attr) {
    MoveTo(row, col);
    Style s = StyleOf(cs_, attr);
    SetStyle(s);
    if (st_.lineDrawing) out_ += caps_.rmacs;
    st_.lineDrawing = false;
    if (s.hidden)
      out_.append(static_cast<size_t>(count), ' ');
    else
      out_ += text;
    st_.curRow = row;
    st_.curCol = col + count;
    if (st_.curCol >= st_.cols) st_.curRow = st_.curCol = -1;
  }

  void MoveTo(int row, int col) {
    if (st_.curRow == row && st_.curCol == col) return;
    std::string best = TerminalParam(caps_.cup, row, col);
    if (st_.curRow == row && st_.curCol >= 0 && col > st_.curCol) {
      if (!caps_.cuf.empty()) {
        std::string right = TerminalParam(caps_.cuf, col - st_.curCol, 0);
        if (right.size() < best.size()) best = right;
      }
      // Writing the unchanged cells again may be shorter than any move.
      std::string again;
      bool ok = true;
      for (int c = st_.curCol; c < col && ok && again.size() < best.size(); ++c) {
        const uint8_t* cell = st_.shown + (row * kScreenCols + c) * 2;
        Style s = StyleOf(cs_, cell[1]);
        bool ld;
        std::string g = GlyphOf(cell[0], s, &ld);
        ok = PenIs(s, IsBlank(cell[0]) || s.hidden) && ld == st_.lineDrawing &&
             st_.shownRun[row * kScreenCols + c] == 0;
        again += g;
      }
      if (ok && again.size() < best.size()) best = again;
    }
    out_ += best;
    st_.curRow = row;
    st_.curCol = col;
  }

  void Cursor(bool show) {
    if (show && st_.cursorShown != 1) out_ += caps_.cnorm;
    if (!show && st_.cursorShown != 0) out_ += caps_.civis;
    st_.cursorShown = show ? 1 : 0;
  }

 private:
  const TerminalCaps& caps_;
  PresenterState& st_;
  std::string& out_;
  ColorStyle cs_;
};

// Splits text into lines of at most width characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ')
      flushWord();
    else
      word += c == '\x01' ? ' ' : c;  // 01h: a blank that does not break the line
  }
  flushWord();
  if (!line.empty()) lines.push_back(line);
  for (std::string& l : lines)
    if (static_cast<int>(l.size()) > width) l.resize(width > 0 ? width : 0);
  return lines;
}

void PresentTooSmall(const TerminalCaps& caps, PresenterState& st, std::string& out) {
  if (st.tooSmallShown) return;
  Painter p(caps, st, out);
  p.ResetPen();
  out += caps.clear;
  // One sentence a line where the width allows; the sizes are never split.
  std::string text = TooSmallMessage(st.rows, st.cols);
  for (size_t at = 0; (at = text.find(" x ", at)) != std::string::npos;)
    text.replace(at, 3, "\x01x\x01");
  std::vector<std::string> lines;
  size_t split = text.find("; ");
  for (const std::string& part : {text.substr(0, split + 1), text.substr(split + 2)})
    for (const std::string& line : WrapWords(part, st.cols)) lines.push_back(line);
  int top = (st.rows - static_cast<int>(lines.size())) / 2;
  if (top < 0) top = 0;
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < st.rows; ++i) {
    int col = (st.cols - static_cast<int>(lines[i].size())) / 2;
    out += TerminalParam(caps.cup, top + static_cast<int>(i), col < 0 ? 0 : col);
    out += lines[i];
  }
  st.curRow = st.curCol = -1;
  p.Cursor(false);
  st.tooSmallShown = true;
  st.valid = false;
}

// A row that holds cells marked in a script, or held them when it was last drawn: a run is
// drawn as one text, and all of it again when any of its cells changed or it lost or gained a
// cell. False (nothing done) for a row without marks, which is drawn cell by cell.
bool PresentScriptRow(Painter& p, PresenterState& st, const uint8_t* cells,
                      const CellScriptPlane& scripts, int row) {
  const int base = row * kScreenCols;
  uint32_t run[kScreenCols];
  bool any = false;
  for (int col = 0; col < kScreenCols; ++col) {
    run[col] = CellScriptRun(scripts, cells, base + col);
    any = any || run[col] != 0 || st.shownRun[base + col] != 0;
  }
  if (!any) return false;
  const uint8_t* now = cells + base * 2;
  uint8_t* shown = st.shown + base * 2;
  bool changed[kScreenCols];
  uint32_t dirty[kScreenCols * 2];
  int dirtyCount = 0;
  for (int col = 0; col < kScreenCols; ++col) {
    changed[col] = !st.valid || now[col * 2] != shown[col * 2] ||
                   now[col * 2 + 1] != shown[col * 2 + 1] || run[col] != st.shownRun[base + col];
    if (!changed[col]) continue;
    if (run[col] != 0) dirty[dirtyCount++] = run[col];
    if (st.shownRun[base + col] != 0) dirty[dirtyCount++] = st.shownRun[base + col];
  }
  auto isDirty = [&](uint32_t r) {
    for (int k = 0; r != 0 && k < dirtyCount; ++k)
      if (dirty[k] == r) return true;
    return false;
  };
  for (int col = 0; col < kScreenCols;) {
    int span = 1;
    while (run[col] != 0 && col + span < kScreenCols && run[col + span] == run[col]) ++span;
    bool redraw = false;
    for (int k = col; k < col + span; ++k)
      redraw = redraw || changed[k] || isDirty(run[k]) || isDirty(st.shownRun[base + k]);
    if (redraw) {
      if (run[col] != 0)
        p.PutScriptText(row, col, span, CellScriptText(scripts, cells, base + col, span),
                        now[col * 2 + 1]);
      else
        p.PutCell(row, col, now[col * 2], now[col * 2 + 1]);
    }
    for (int k = col; k < col + span; ++k) {
      shown[k * 2] = now[k * 2];
      shown[k * 2 + 1] = now[k * 2 + 1];
      st.shownRun[base + k] = run[k];
    }
    col += span;
  }
  return true;
}

}  // namespace

ColorStyle ColorStyleOf(const TerminalCaps& caps) {
  if (caps.colors >= 16 && !caps.setaf.empty() && !caps.setab.empty()) return ColorStyle::kSixteen;
  if (caps.colors >= 8 && !caps.setaf.empty() && !caps.setab.empty())
    return ColorStyle::kEightWithBold;
  return ColorStyle::kMonochrome;
}

std::string ResizeRequest(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows > 25 ? rows : 25) + ";" +
         std::to_string(cols > 80 ? cols : 80) + "t";
}

std::string TooSmallMessage(int rows, int cols) {
  return "VANTIC needs a terminal of at least 80 x 25; this one is " + std::to_string(cols) +
         " x " + std::to_string(rows) + ". Please enlarge it.";
}

void PresenterInvalidate(PresenterState& state) {
  state.valid = false;
  state.penKnown = false;
  state.lineDrawing = false;
  state.curRow = state.curCol = -1;
  state.cursorShown = -1;
  state.tooSmallShown = false;
}

void PresentScreen(const TerminalCaps& caps, PresenterState& st, const uint8_t* cells,
                   int cursorRow, int cursorCol, bool cursorVisible, std::string& out,
                   const CellScriptPlane* scripts) {
  if (st.rows < kScreenRows || st.cols < kScreenCols) {
    PresentTooSmall(caps, st, out);
    return;
  }
  Painter p(caps, st, out);
  if (!st.valid) {
    p.ResetPen();
    out += caps.clear;
    st.curRow = st.curCol = 0;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    const uint8_t* now = cells + row * kScreenCols * 2;
    uint8_t* shown = st.shown + row * kScreenCols * 2;
    if (scripts != nullptr && caps.utf8 && PresentScriptRow(p, st, cells, *scripts, row)) continue;
    if (st.valid && std::memcmp(now, shown, kScreenCols * 2) == 0) continue;
    for (int col = 0; col < kScreenCols; ++col) {
      if (st.valid && now[col * 2] == shown[col * 2] && now[col * 2 + 1] == shown[col * 2 + 1])
        continue;
      p.PutCell(row, col, now[col * 2], now[col * 2 + 1]);
      shown[col * 2] = now[col * 2];
      shown[col * 2 + 1] = now[col * 2 + 1];
    }
  }
  st.valid = true;
  bool show = cursorVisible && cursorRow >= 0 && cursorRow < kScreenRows && cursorCol >= 0 &&
              cursorCol < kScreenCols;
  if (show) p.MoveTo(cursorRow, cursorCol);
  p.Cursor(show);
}

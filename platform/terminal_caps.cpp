// Terminal capabilities from terminfo, and a built-in ANSI terminal for when terminfo has none.
#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>

#include "platform/presenter.h"

namespace {

// Drops the padding marks ("$<5>", "$<2*/>") that terminfo puts into strings for slow
// terminals: they are delays for tputs, not bytes for the terminal.
std::string WithoutPadding(const char* s) {
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      // Everything between "$<" and '>' must be a padding character: "$<5>" has a span of 1 and a
      // distance of 1, so it is dropped, while "$<a>" has 0 against 1 and stays.
      if (end && std::strspn(p + 2, "0123456789.*/") == static_cast<size_t>(end - p - 2)) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string StringCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives nullptr for an absent capability and -1 for a name that is not a string
  // capability; both become an empty string.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

}  // namespace

// A parameterised capability with its arguments filled in.
std::string TerminalParam(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  char* s = tiparm(cap.c_str(), a, b);
  return s ? WithoutPadding(s) : std::string();
}

bool TerminalCapsFromTerminfo(const char* term, TerminalCaps* caps) {
  int err = 0;
  TERMINAL* saved = cur_term;
  // Because err is passed, setupterm reports failure through its return value instead of printing
  // a message and ending the program.
  if (setupterm(term, -1, &err) != OK) {
    set_curterm(saved);
    return false;
  }
  // The tiget calls read the current terminal, which setupterm has just replaced, so every lookup
  // must come before set_curterm(saved).
  TERMINAL* mine = cur_term;
  caps->cup = StringCap("cup");
  caps->cuf = StringCap("cuf");
  caps->sgr0 = StringCap("sgr0");
  caps->bold = StringCap("bold");
  caps->rev = StringCap("rev");
  caps->setaf = StringCap("setaf");
  caps->setab = StringCap("setab");
  caps->civis = StringCap("civis");
  caps->cnorm = StringCap("cnorm");
  caps->clear = StringCap("clear");
  caps->smcup = StringCap("smcup");
  caps->rmcup = StringCap("rmcup");
  caps->smam = StringCap("smam");
  caps->rmam = StringCap("rmam");
  caps->smacs = StringCap("smacs");
  caps->rmacs = StringCap("rmacs");
  caps->acsc = StringCap("acsc");
  caps->bel = StringCap("bel");
  int colors = tigetnum(const_cast<char*>("colors"));
  caps->colors = colors > 0 ? colors : 0;
  caps->autoMargins = tigetflag(const_cast<char*>("am")) > 0;
  caps->eatNewlineGlitch = tigetflag(const_cast<char*>("xenl")) > 0;
  const char* name = term != nullptr ? term : getenv("TERM");
  caps->resizesWindow = name != nullptr && strncmp(name, "xterm", 5) == 0;
  // The saved terminal goes back first, so that cur_term never points at the freed one. The
  // strings in caps are copies and outlive it.
  set_curterm(saved);
  del_curterm(mine);
  return !caps->cup.empty();
}

TerminalCaps AnsiTerminalCaps(int colors) {
  TerminalCaps caps;
  // %i makes both arguments one-based: row 0, column 0 gives ESC[1;1H.
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.cuf = "\x1b[%p1%dC";
  caps.sgr0 = "\x1b[0m";
  caps.bold = "\x1b[1m";
  caps.rev = "\x1b[7m";
  if (colors >= 16) {
    // Colours 0..7 use 30..37 and 8..15 use 90..97: 4 gives ESC[34m, 12 gives ESC[94m.
    caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  } else if (colors >= 8) {
    caps.setaf = "\x1b[3%p1%dm";
  }
  if (colors >= 8) caps.setab = "\x1b[4%p1%dm";
  caps.colors = colors;
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?25h";
  caps.clear = "\x1b[H\x1b[2J";
  caps.smcup = "\x1b[?1049h";
  caps.rmcup = "\x1b[?1049l";
  caps.smam = "\x1b[?7h";
  caps.rmam = "\x1b[?7l";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  // Pairs of a VT100 line-drawing code and the terminal's own code, identical here because smacs
  // selects that very character set.
  caps.acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.bel = "\a";
  return caps;
}

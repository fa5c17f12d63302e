// Cells in a pager's own character codes: the Unicode text of each script, how the presenter
// draws marked cells and drops the mark when the cell changes, and Thai typed on the keyboard.
#include "platform/cell_scripts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/video.h"

namespace {

struct CellScriptsTest : ::testing::Test {
  uint8_t cells[kScreenBytes];
  CellScriptPlane plane;
  TerminalCaps caps = AnsiTerminalCaps(16);
  PresenterState state;

  void SetUp() override {
    for (int i = 0; i < kScreenCells; ++i) {
      cells[i * 2] = ' ';
      cells[i * 2 + 1] = 0x07;
    }
  }
  void Put(int row, int col, const std::string& bytes, uint8_t attr = 0x07) {
    for (size_t k = 0; k < bytes.size(); ++k) {
      cells[(row * kScreenCols + col + static_cast<int>(k)) * 2] = static_cast<uint8_t>(bytes[k]);
      cells[(row * kScreenCols + col + static_cast<int>(k)) * 2 + 1] = attr;
    }
  }
  // The text of a field of bytes marked in script at (10, 20).
  std::string Text(CellScript script, const std::string& bytes) {
    Put(10, 20, bytes);
    MarkCellScriptIn(plane, cells, 10, 20, static_cast<int>(bytes.size()), script);
    return CellScriptText(plane, cells, 10 * kScreenCols + 20, static_cast<int>(bytes.size()));
  }
  std::string Present() {
    std::string out;
    PresentScreen(caps, state, cells, 0, 0, false, out, &plane);
    return out;
  }
};

TEST_F(CellScriptsTest, EachScriptsCharacters) {
  const struct {
    CellScript script;
    std::string bytes;
    std::string text;
  } cases[] = {
      // GB 2312 D6D0 and A1A1 (the ideographic blank), two columns each; A7A1 (a Cyrillic A)
      // is narrow and keeps its second column blank; FEFE is no character.
      {kScriptGb2312Pairs, "VP!!", "\u4E2D\u3000"},
      {kScriptGb2312Pairs, "'!~~", "\u0410 ~~"},
      // KS X 1001 C7D1 and B1DB.
      {kScriptKsx1001Pairs, "GQ1[", "\uD55C\uAE00"},
      // TIS-620: a vowel mark sits on its letter, the blank A0h and the filler A3h, a leading
      // mark on a dotted circle; the columns the marks free end the text.
      {kScriptTis620, "\xA1\xD1\xA0\xE0", "\u0E01\u0E31 \u0E40 "},
      {kScriptTis620, "\xD1\xA1", "\u25CC\u0E31\u0E01"},
      {kScriptTis620, "\xA1\xA3\xA3", "\u0E01  "},
      {kScriptTis620, "AB", "AB"},
      // KOI-7: capitals at 60h..7Fh.
      {kScriptKoi7, "awtowkl/wykl",
       "\u0410\u0412\u0422\u041E\u0412\u041A\u041B/"
       "\u0412\u042B\u041A\u041B"},
      // Latin/Cyrillic: look-alike capitals as themselves, the others at a..w, 0Fh an
      // apostrophe.
      {kScriptLatinCyrillic, "BfaIP\x0F", "B\u0418\u0411IP'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.script, c.bytes), c.text) << c.bytes;
  }
}

TEST_F(CellScriptsTest, PairsStartWhereTheMarkStarts) {
  Put(10, 20, "xVP");
  MarkCellScriptIn(plane, cells, 10, 21, 2, kScriptGb2312Pairs);
  EXPECT_EQ(CellScriptText(plane, cells, 10 * kScreenCols + 21, 2), "\u4E2D");
  MarkCellScriptIn(plane, cells, 10, 20, 3, kScriptGb2312Pairs);  // "xV" is no pair: "x", then "VP"
  EXPECT_EQ(CellScriptText(plane, cells, 10 * kScreenCols + 21, 2), "VP");
}

TEST_F(CellScriptsTest, PresenterDrawsTheScriptWhileTheCellsKeepTheirBytes) {
  Present();
  Put(10, 20, "VP!!");
  MarkCellScriptIn(plane, cells, 10, 20, 4, kScriptGb2312Pairs);
  std::string out = Present();
  EXPECT_NE(out.find("\u4E2D\u3000"), std::string::npos) << out;
  EXPECT_EQ(out.find("VP"), std::string::npos);
  EXPECT_EQ(Present(), "");

  // A box over part of the field: the cells show their own glyphs, the whole field again.
  Put(10, 21, "#", 0x4F);
  out = Present();
  EXPECT_NE(out.find("V"), std::string::npos);
  EXPECT_NE(out.find("#"), std::string::npos);
  EXPECT_NE(out.find("\u3000"), std::string::npos);  // the pair the box left alone
  EXPECT_EQ(out.find("\u4E2D"), std::string::npos);
  // The box goes: the cell holds its marked byte again and the character comes back.
  Put(10, 21, "P");
  out = Present();
  EXPECT_NE(out.find("\u4E2D"), std::string::npos);

  // Cells after a wide character are reached without moving the cursor across it again.
  Put(10, 24, "Z");
  EXPECT_EQ(Present(), "Z");
}

TEST_F(CellScriptsTest, ANonUnicodeTerminalShowsTheBytes) {
  caps.utf8 = false;
  Present();
  Put(10, 20, "VP");
  MarkCellScriptIn(plane, cells, 10, 20, 2, kScriptGb2312Pairs);
  EXPECT_EQ(Present(), "\x1b[11;21HVP");
}

TEST_F(CellScriptsTest, TheScreensMarksGoWithAClearedWindowOrANewMode) {
  HeadlessStart(3);
  uint8_t* video = VideoMemory();
  video[(5 * kScreenCols + 10) * 2] = 'V';
  video[(5 * kScreenCols + 11) * 2] = 'P';
  MarkCellScript(5, 10, 2, kScriptGb2312Pairs);
  const int cell = 5 * kScreenCols + 10;
  EXPECT_NE(CellScriptRun(ScreenCellScripts(), video, cell), 0u);
  BiosClearWindow(0, 0, 4, 79, 0x07);  // another window: kept
  EXPECT_NE(CellScriptRun(ScreenCellScripts(), video, cell), 0u);
  BiosClearWindow(5, 0, 5, 79, 0x07);
  EXPECT_EQ(CellScriptRun(ScreenCellScripts(), video, cell), 0u);
  video[cell * 2] = 'V';
  video[cell * 2 + 2] = 'P';
  MarkCellScript(5, 10, 2, kScriptGb2312Pairs);
  BiosSetVideoMode(3);
  EXPECT_EQ(CellScriptRun(ScreenCellScripts(), video, cell), 0u);
}

TEST_F(CellScriptsTest, ThaiLettersTypedBecomeTheirTis620Bytes) {
  EXPECT_EQ(DecodeKeys("\u0E01\u0E31\u0E5B"), (std::vector<int>{0xA1, 0xD1, 0xFB}));
  EXPECT_EQ(DecodeKeys("\u0E3B"), (std::vector<int>{}));      // no TIS-620 byte
  EXPECT_EQ(DecodeKeys("\u00E9"), (std::vector<int>{0x82}));  // code page 437 still first
}

}  // namespace

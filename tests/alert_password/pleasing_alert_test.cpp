// The pleasing-alert editor run headless: its box, the cursor over the sixteen notes, the tone
// picked into a note's low five bits, F6 and Esc, and the notes it sounds, captured to a WAV
// file: each note at the frequency of the PC timer's divisor and 50 ms long.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/pager_config.h"
#include "platform/headless.h"
#include "screens/pleasing_alert_editor.h"
#include "shell/program_data.h"
#include "tests/platform/wav_analysis.h"
#include "tests/test_temp.h"
#include "tests/ui/screen_fixture.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/screen.h"

namespace {

constexpr int kNoteSamples = 2400;  // 5 hundredths of a second at 48 kHz

// Notes of tone 24, 1, 9 and 14 with the top bits 111, and what the timer makes of each: the
// divisors 1193280 / 6400 = 186, / 345 = 3458, / 1300 = 917, / 2400 = 497.
constexpr uint8_t kMelody[4] = {0xF8, 0xE1, 0xE9, 0xEE};
constexpr double kHeard[4] = {6415.48, 345.08, 1301.28, 2400.97};
constexpr double kTolerance[4] = {3.0, 0.5, 1.0, 2.0};

int NoteRow(int note) {
  return 11 + note % 8;
}
int NoteCol(int note) {
  return note < 8 ? 19 : 47;
}

struct PleasingAlertTest : ColourScreen {
  std::vector<int> notes;  // the note (1..16) being edited at each key read, 0 for none
  std::vector<uint32_t> times;
  std::vector<std::vector<std::string>> screens;
  std::string wav;

  void SetUp() override {
    ColourScreen::SetUp();
    memset(Shared.config.PleasingAlertNotes, 0xE9, 16);
    HeadlessOnKey([this](int) {
      int at = 0;
      for (int n = 0; n < 16; ++n) {
        if (HeadlessAttr(NoteRow(n), NoteCol(n)) == AttrEditing()) at = n + 1;
      }
      notes.push_back(at);
      times.push_back(HeadlessTime());
      std::vector<std::string> rows;
      for (int r = 0; r < 25; ++r) rows.push_back(HeadlessRow(r));
      screens.push_back(rows);
    });
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    HeadlessOnWait(nullptr);
    if (!wav.empty()) {
      unsetenv("VANTIC_SPEAKER_WAV");
      HeadlessStart();  // closes the capture file
      std::remove(wav.c_str());
    }
    ColourScreen::TearDown();
  }
  // Every tone from now on goes into a capture file.
  void Capture() {
    wav = TestTempRoot() + "/vantic-melody-" + std::to_string(getpid()) + ".wav";
    std::remove(wav.c_str());
    setenv("VANTIC_SPEAKER_WAV", wav.c_str(), 1);
  }
  void SetMelody() {
    for (int n = 0; n < 16; ++n) Shared.config.PleasingAlertNotes[n] = kMelody[n % 4];
  }
  // Pushes keys once the program has waited the given hundredths in all.
  void KeysAfterWaiting(uint32_t hundredths, std::vector<int> keys) {
    auto waited = std::make_shared<uint32_t>(0);
    HeadlessOnWait([waited, hundredths, keys](uint32_t t) {
      const bool before = *waited < hundredths;
      *waited += t;
      if (before && *waited >= hundredths) {
        for (int k : keys) HeadlessPushKey(k);
      }
    });
  }
  void Run(std::vector<int> keys) {
    for (int k : keys) HeadlessPushKey(k);
    PleasingAlertEditor();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
  }
  std::vector<uint8_t> Notes() const {
    const uint8_t* n = Shared.config.PleasingAlertNotes;
    return std::vector<uint8_t>(n, n + 16);
  }
};

TEST_F(PleasingAlertTest, DrawsItsBoxOverTheScreenAndPutsItBack) {
  PutText(12, 20, "under the box", AttrNormal());
  Shared.config.PleasingAlertNotes[8] = 0xE0;   // OFF
  Shared.config.PleasingAlertNotes[15] = 0x18;  // tone 24, other top bits
  Run({kKeyF10});
  const auto& s = screens[0];
  const struct {
    int row, col;
    const char* text;
  } cells[] = {
      {7, 26, "Programmable Pleasing Alert"},
      {9, 12, "NOTE   FREQUENCY"},
      {9, 40, "NOTE   FREQUENCY"},
      {11, 14, "1    1300 Hz"},
      {18, 14, "8    1300 Hz"},
      {11, 40, "9      OFF    "},
      {12, 40, "10     1300 Hz"},
      {18, 40, "16     6400 Hz"},
      {20, 15, "ALT-A    \x18    \x19     ESC     F1      F6      F10"},
      {21, 15, "Play"},
      {21, 34, "Abort   Help   Default   Done"},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(s[c.row].substr(c.col, strlen(c.text)), c.text) << c.row << "," << c.col;
  }
  EXPECT_EQ(s[10].substr(11, 56), std::string(56, '-'));
  // Closed: the screen as it was.
  EXPECT_EQ(HeadlessText(12, 20, 13), "under the box");
  EXPECT_EQ(HeadlessText(7, 26, 5), "     ");
}

TEST_F(PleasingAlertTest, ItsColoursInColourAndOnAMonochromeDisplay) {
  for (int mode : {3, kMonochromeMode}) {
    SCOPED_TRACE(mode);
    StartScreen(mode);
    memset(Shared.config.PleasingAlertNotes, 0xE9, 16);
    std::vector<uint8_t> attrs;
    HeadlessOnKey([&attrs](int) {
      for (auto [row, col] : {std::pair{7, 26}, {6, 10}, {12, 19}, {20, 10}, {21, 67}}) {
        attrs.push_back(HeadlessAttr(row, col));
      }
    });
    Run({kKeyF10});
    const uint8_t box = mode == 3 ? 0x6A : 0x07;      // pop-up 6, text 10
    const uint8_t tone = mode == 3 ? 0x1A : 0x70;     // background 1, text 10
    const uint8_t caption = mode == 3 ? 0x6A : 0x70;  // pop-up 6, spare 10
    EXPECT_EQ(attrs, (std::vector<uint8_t>{box, box, tone, caption, caption}));
  }
}

TEST_F(PleasingAlertTest, TheCursorGoesFromNoteToNoteRoundTheList) {
  Capture();
  const std::vector<int> keys = {kKeyUp,   kKeyDown, kKeyLeft,     kKeyRight, kKeyDown,
                                 kKeyDown, kKeyDown, kKeyDown,     kKeyDown,  kKeyDown,
                                 kKeyDown, kKeyTab,  kKeyShiftTab, kKeyEnter, 'x',
                                 kKeyAltV, kKeyEnd,  kKeySpace,    kKeyF10};
  Run(keys);
  EXPECT_EQ(notes, (std::vector<int>{1, 16, 1, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 9, 9, 9, 9}));
  // Every key on a note sounded it once: nineteen notes, none of them OFF.
  EXPECT_EQ(WavLevels(wav).size(), keys.size() * kNoteSamples);
}

TEST_F(PleasingAlertTest, SpacePicksTheToneKeepingTheTopBits) {
  Shared.config.PleasingAlertNotes[0] = 0xE9;  // 111, tone 9
  Shared.config.PleasingAlertNotes[1] = 0x58;  // 010, tone 24
  Shared.config.PleasingAlertNotes[2] = 0x1F;  // 000, tone 31: none of the list
  Run({kKeySpace, kKeySpace, kKeyAltB, kKeyDown, kKeySpace, kKeyDown, kKeyDown, kKeyF10});
  EXPECT_EQ(Notes()[0], 0xEA) << "tone 10, 1371 Hz";
  EXPECT_EQ(Notes()[1], 0x40) << "after tone 24 comes OFF";
  EXPECT_EQ(Notes()[2], 0x00) << "a tone off the list is taken as the first one";
  EXPECT_EQ(screens[3][11].substr(19, 7), "1371 Hz") << "after Alt-B back from 1551 Hz";
}

TEST_F(PleasingAlertTest, DefaultThenEscapePutsBackTheMelodyOfTheOpening) {
  SetMelody();
  const std::vector<uint8_t> opened = Notes();
  Run({kKeySpace, kKeyDown, kKeyDown, kKeyF6, kKeyEsc});
  EXPECT_EQ(notes, (std::vector<int>{1, 1, 2, 3, 1})) << "F6 puts the cursor on note 1";
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(screens[4][NoteRow(n)].substr(NoteCol(n), 7), "1300 Hz") << n;
  }
  EXPECT_EQ(Notes(), opened);

  // F6 then F10 keeps the default melody.
  SetMelody();
  Run({kKeyF6, kKeyF10});
  EXPECT_EQ(Notes(), std::vector<uint8_t>(16, 0xE9));
  // PgUp and PgDn close keeping the notes too.
  for (int key : {kKeyPgUp, kKeyPgDn}) {
    SetMelody();
    Run({kKeySpace, key});
    EXPECT_EQ(Notes()[0], 0xE0) << "tone 24 went round to OFF";
  }
}

TEST_F(PleasingAlertTest, WithoutMemoryForTheBoxTheMelodyStays) {
  SetMelody();
  SetAllocationFailureHook([](long bytes) { return bytes == 16 * 61 * 2; });
  Run({kKeyEnter});
  bool shown = false;
  for (const std::string& row : screens[0]) {
    shown = shown || row.find("ERROR : Out of memory") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(screens.size(), 1u) << "the editor did not open";
  std::vector<uint8_t> melody;
  for (int n = 0; n < 16; ++n) melody.push_back(kMelody[n % 4]);
  EXPECT_EQ(Notes(), melody);
}

// Alt-A on note 1: that note once for the key, then the melody, then note 1 again for F10.
TEST_F(PleasingAlertTest, AltAPlaysTheMelodyNoteByNote) {
  Capture();
  SetMelody();
  HeadlessPushKey(kKeyAltA);
  KeysAfterWaiting(17 * 5, {kKeyF10});
  PleasingAlertEditor();
  EXPECT_EQ(times[1] - times[0], 17u * 5) << "each note 5 hundredths";
  const std::string file = ReadAll(wav);
  ASSERT_GE(file.size(), 44u);
  EXPECT_EQ(Le32(file, 40), 18u * kNoteSamples) << "eighteen notes of 2400 samples";
  const std::vector<int> levels = WavLevels(wav);
  ASSERT_EQ(levels.size(), 18u * kNoteSamples);
  for (int k = 0; k < 18; ++k) {
    const int tone = k == 0 || k == 17 ? 0 : (k - 1) % 4;
    std::vector<int> part(levels.begin() + k * kNoteSamples,
                          levels.begin() + (k + 1) * kNoteSamples);
    std::vector<Tone> found = FindTones(part);
    ASSERT_EQ(found.size(), 1u) << "note " << k;
    EXPECT_EQ(found[0].length, static_cast<size_t>(kNoteSamples)) << "note " << k;
    EXPECT_NEAR(found[0].hertz, kHeard[tone], kTolerance[tone]) << "note " << k;
    EXPECT_GT(part[0], 0) << "note " << k << " starts its own wave";
  }
}

TEST_F(PleasingAlertTest, AKeyStopsTheMelodyAfterItsNote) {
  Capture();
  SetMelody();
  HeadlessPushKey(kKeyAltA);
  KeysAfterWaiting(4 * 5, {kKeyF10});  // as the melody's third note ends
  PleasingAlertEditor();
  EXPECT_EQ(times[1] - times[0], 4u * 5);
  EXPECT_EQ(WavLevels(wav).size(), 5u * kNoteSamples) << "Alt-A's note, three, F10's note";
}

TEST_F(PleasingAlertTest, SixteenOffNotesAreSilentForTheirTime) {
  Capture();
  memset(Shared.config.PleasingAlertNotes, 0xE0, 16);
  HeadlessPushKey(kKeyAltA);
  KeysAfterWaiting(17 * 5, {kKeyF10});
  PleasingAlertEditor();
  EXPECT_EQ(times[1] - times[0], 5u + 16 * 5) << "Alt-A's own note, then 800 ms";
  EXPECT_TRUE(WavLevels(wav).empty()) << "nothing sounded";
}

// No capture and no sound device (the headless backend never opens one): the melody takes its
// time and the editor goes on, with nothing on the screen about it.
TEST_F(PleasingAlertTest, WithoutASoundDeviceTheMelodyTakesItsTimeSilently) {
  SetMelody();
  HeadlessPushKey(kKeyAltA);
  KeysAfterWaiting(17 * 5, {kKeyDown, kKeyF10});
  PleasingAlertEditor();
  EXPECT_EQ(times[1] - times[0], 17u * 5);
  EXPECT_EQ(notes, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(screens[1], screens[0]) << "the screen as before the melody";
  EXPECT_EQ(HeadlessBeeps(), 0);
}

TEST(SoundTone, TheTimerDivisorIsAnIntegerDivision) {
  const std::string wav = TestTempRoot() + "/vantic-tone-" + std::to_string(getpid()) + ".wav";
  setenv("VANTIC_SPEAKER_WAV", wav.c_str(), 1);
  HeadlessStart();
  SoundTone(6400, 5);
  SoundTone(345, 5);
  std::vector<int> levels = WavLevels(wav);
  unsetenv("VANTIC_SPEAKER_WAV");
  HeadlessStart();
  std::remove(wav.c_str());
  ASSERT_EQ(levels.size(), 2u * kNoteSamples);
  std::vector<Tone> a = FindTones({levels.begin(), levels.begin() + kNoteSamples});
  std::vector<Tone> b = FindTones({levels.begin() + kNoteSamples, levels.end()});
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(a[0].hertz, 6415.48, 3.0) << "divisor 186, not the nominal 6400 Hz";
  EXPECT_NEAR(b[0].hertz, 345.08, 0.5) << "divisor 3458";
}

}  // namespace

// The Programmable Pleasing Alert editor and the speaker tones it plays.
#include "screens/pleasing_alert_editor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/pager_config.h"
#include "platform/speaker.h"
#include "screens/editor_frame.h"
#include "screens/screen_settings.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/timers.h"

const char* const kToneTexts[kPleasingTones] = {
    "OFF    ", "345 Hz ", "480 Hz ", "686 Hz ", "800 Hz ", "900 Hz ", "960 Hz ",
    "1125 Hz", "1200 Hz", "1300 Hz", "1371 Hz", "1551 Hz", "1600 Hz", "1920 Hz",
    "2400 Hz", "2500 Hz", "2743 Hz", "2800 Hz", "2900 Hz", "2997 Hz", "3095 Hz",
    "3200 Hz", "3840 Hz", "4800 Hz", "6400 Hz",
};

namespace {

// The box and its key captions; the saved region reaches three columns further right.
constexpr int kTop = 6, kLeft = 10, kBoxBottom = 19, kBottom = 21, kRight = 67;
constexpr int kAllocRight = 70;
constexpr uint8_t kToneBits = 0x1F;  // bits 4..0 of a note: its tone; bits 7..5 are kept
constexpr int kPositions = 32;       // even positions are the notes, odd ones are passed over
constexpr const char* kHelpTopic = "ALRTPGM.HLP";

uint8_t* Notes() {
  return Shared.config.PleasingAlertNotes;
}

int ToneOf(uint8_t note) {
  const int tone = note & kToneBits;
  return tone < kPleasingTones ? tone : 0;
}

// Notes 1..8 in the left column, 9..16 in the right one.
int NoteRow(int note) {
  return 11 + note % 8;
}
int NoteCol(int note) {
  return note < 8 ? 19 : 47;
}

void PlayNote(uint8_t note) {
  const char* text = kToneTexts[ToneOf(note)];
  if (strstr(text, "OFF") != nullptr) {
    DelayHundredths(kNoteLength);
    return;
  }
  SoundTone(atoi(text), kNoteLength);
}

// The melody from the first note on; a key pressed meanwhile stops it after its note and is
// left for the editor.
void PlayMelody() {
  for (int n = 0; n < kPleasingNotes; ++n) {
    if (KeyWaiting()) return;
    PlayNote(Notes()[n]);
  }
}

void DrawTones() {
  for (int n = 0; n < kPleasingNotes; ++n) {
    PutText(NoteRow(n), NoteCol(n), kToneTexts[ToneOf(Notes()[n])], AttrListValue());
  }
}

void DrawBoxTexts() {
  const uint8_t box = AttrPopupText();
  const uint8_t caption = AttrCaption();
  DrawBox(kTop, kLeft, kBoxBottom, kRight, box);
  ClearWindow(kBoxBottom + 1, kLeft, kBottom, kRight, caption);
  PutText(7, 26, "Programmable Pleasing Alert", box);
  PutText(9, 12, "NOTE   FREQUENCY", box);
  PutText(9, 40, "NOTE   FREQUENCY", box);
  char line[57];
  memset(line, '-', 56);
  line[56] = '\0';
  PutText(10, 11, line, box);
  constexpr const char* kNumbers[kPleasingNotes] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                    "9", "10", "11", "12", "13", "14", "15", "16"};
  for (int n = 0; n < kPleasingNotes; ++n) {
    PutText(NoteRow(n), n < 8 ? 14 : 40, kNumbers[n], box);
  }
  PutText(20, 15, "ALT-A", caption);
  PutText(21, 15, "Play", caption);
  PutChar(20, 24, '\x18', caption);
  PutChar(20, 29, '\x19', caption);
  PutText(20, 35, "ESC", caption);
  PutText(21, 34, "Abort", caption);
  PutText(20, 43, "F1", caption);
  PutText(21, 42, "Help", caption);
  PutText(20, 51, "F6", caption);
  PutText(21, 49, "Default", caption);
  PutText(20, 59, "F10", caption);
  PutText(21, 59, "Done", caption);
}

// The next position in direction (+1 / -1), passing over the odd ones.
int Step(int position, int direction) {
  do {
    position = (position + direction + kPositions) % kPositions;
  } while (position % 2 != 0);
  return position;
}

// The note's tone as a setting.
void ShowNote(int note, char* text, int size) {
  snprintf(text, static_cast<size_t>(size), "%s", kToneTexts[ToneOf(Notes()[note])]);
}

int SetNote(int note, const char*, int tone) {
  uint8_t& value = Notes()[note];
  value = static_cast<uint8_t>((value & ~kToneBits) | tone);
  return 0;
}

}  // namespace

void DescribePleasingAlertNotes(ScreenSettingList& list, bool shown) {
  char name[kSettingNameWidth + 1];
  for (int n = 0; n < kPleasingNotes; ++n) {
    snprintf(name, sizeof name, "Pleasing Alert Note %d", n + 1);
    ScreenSetting& s = AddChoiceSetting(list, name, NoteRow(n), NoteCol(n), kToneTexts,
                                        kPleasingTones, nullptr, shown);
    s.set = SetNote;
    s.id = n;
    s.show = ShowNote;
  }
}

void SoundTone(int hertz, int hundredths) {
  if (hertz <= 0) {
    DelayHundredths(static_cast<float>(hundredths));
    return;
  }
  // The timer divides its clock by a 16-bit count: the tone is 1193280 / divisor Hz.
  const int32_t divisor = static_cast<int32_t>(kSpeakerTimerHertz / hertz);
  PlatformTone(divisor, hundredths);
}

void PleasingAlertEditor() {
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kAllocRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  DrawBoxTexts();
  DrawTones();
  uint8_t opened[kPleasingNotes];
  memcpy(opened, Notes(), sizeof opened);

  int position = 0;
  for (bool done = false; !done;) {
    const int note = position / 2;
    uint8_t& value = Notes()[note];
    int16_t tone = static_cast<int16_t>(ToneOf(value));
    const int key =
        PickChoiceIndex(NoteRow(note), NoteCol(note), kToneTexts, kPleasingTones, &tone);
    value = static_cast<uint8_t>((value & ~kToneBits) | tone);
    PutText(NoteRow(note), NoteCol(note), kToneTexts[tone], AttrListValue());
    PlayNote(value);
    switch (key) {
      case kKeyTab:
      case kKeyEnter:
      case kKeyRight:
      case kKeyDown:
        position = Step(position, +1);
        break;
      case kKeyShiftTab:
      case kKeyUp:
      case kKeyLeft:
        position = Step(position, -1);
        break;
      case kKeyAltA:
        PlayMelody();
        break;
      case kKeyF6:
        memset(Notes(), kDefaultPleasingNote, kPleasingNotes);
        position = 0;
        DrawTones();
        break;
      case kKeyEsc:
        memcpy(Notes(), opened, sizeof opened);
        done = true;
        break;
      case kKeyF10:
      case kKeyPgUp:
      case kKeyPgDn:
        done = true;
        break;
      default:
        // F1 and Alt-V as everywhere; any other key leaves the cursor where it is.
        AnswerCommonKey(key, kHelpTopic);
        break;
    }
  }
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
}

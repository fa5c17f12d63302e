// The Programmable Pleasing Alert editor: the pop-up of the Alert screen in which the sixteen
// notes of the pager's custom alert melody are chosen and played on the speaker.
#pragma once

constexpr int kPleasingNotes = 16;
constexpr int kPleasingTones = 25;
constexpr int kNoteLength = 5;  // hundredths of a second every note sounds

// The tone list: index 0 "OFF", 1..24 the frequencies in Hz, each 7 characters.
extern const char* const kToneTexts[kPleasingTones];

// Edits Shared.config.PleasingAlertNotes in place until F10, PgUp or PgDn (notes kept) or Esc
// (the notes of the opening put back). Without memory for the screen under it, shows the
// out-of-memory message and leaves the melody as it is.
void PleasingAlertEditor();

// Sounds the speaker at hertz for the given hundredths, as the PC's timer would.
void SoundTone(int hertz, int hundredths);

// The PC text screen: an 80x25 cell buffer in the layout of colour text memory, with the BIOS
// video services the program uses. A presenter draws the cells that changed onto the terminal
// whenever the program waits (for a key, in a delay, while polling the serial line).
#pragma once
#include <cstdint>

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenBytes = kScreenRows * kScreenCols * 2;  // 4000

// The 4000-byte cell buffer: (character, attribute) per cell, 160 bytes a row.
uint8_t* VideoMemory();

// Video mode: 3 on a colour terminal, 7 when the terminal has no colours (monochrome).
int BiosGetVideoMode();
// Sets the mode; clears the buffer to blanks in attribute 7, as the BIOS does.
void BiosSetVideoMode(int mode);

void BiosSetCursorPos(int row, int col);
void BiosGetCursorPos(int* row, int* col);
// Cursor shape by scan lines; a start line with bit 5 set (20h) hides the cursor.
void BiosSetCursorShape(int startLine, int endLine);

// Clears a window to blanks in attr (video service 06h, AL = 0).
void BiosClearWindow(int top, int left, int bottom, int right, uint8_t attr);

// Console output at the cursor, as DOS writes standard output: CR, LF, BEL and backspace act,
// other bytes are written in attribute 7 and the screen scrolls at the bottom.
void BiosTeletype(const char* text);

// Draws every cell that changed since the last call onto the terminal (no-op headless).
void PlatformPresent();

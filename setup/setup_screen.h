// The installer's own small screen and keyboard routines: cells written straight into the
// video buffer, rectangles saved under pop-ups, boxes, the framed screen, the cursor, keys and
// console output, all in the installer's fixed colours.
#pragma once
#include <cstdint>

// Reads the video mode; the colours below follow it. Called once before anything is drawn.
void SetupStartScreen();
bool SetupMonochrome();

// The fixed colours: white on blue text, a yellow on blue frame, red on cyan for the field
// being edited and the pop-up boxes, white on red for the key line. On a monochrome display
// normal text is 7, highlighted text 112 and pop-up boxes 7.
uint8_t SetupAttrNormal();
uint8_t SetupAttrFrame();
uint8_t SetupAttrEditing();
uint8_t SetupAttrKeyLine();
uint8_t SetupAttrPopup();

// Writes text from (row, col) onward; past column 79 it continues on the next row, cells past
// the screen's end are dropped.
void SetupPutText(int row, int col, const char* text, uint8_t attr);
void SetupPutChar(int row, int col, char ch, uint8_t attr);

// Rectangles are inclusive on all sides. Bytes needed to save one, or -1 when the corners are
// reversed.
int SetupRegionBytes(int top, int left, int bottom, int right);
// Copies the rectangle into buffer and blanks it on screen (blank, attribute 0).
void SetupSaveRegion(int top, int left, int bottom, int right, uint8_t* buffer);
void SetupRestoreRegion(int top, int left, int bottom, int right, const uint8_t* buffer);
// A box filled with blanks inside a double-line frame.
void SetupDrawBox(int top, int left, int bottom, int right, uint8_t attr);
// Clears a rectangle through the BIOS scroll service.
void SetupClearWindow(int top, int left, int bottom, int right, uint8_t attr);
// The screen of every step after the title: cleared, framed, with the program's name.
void SetupDrawFramedScreen();

void SetupGetCursorPos(int* row, int* col);
void SetupSetCursorPos(int row, int col);
void SetupShowCursor(bool visible);

int SetupGetKey();  // waits for one key and returns its KeyCode
void SetupBell();

// Clears the screen for console output, which then starts at the top left.
void SetupClearConsole();
// Console output at the cursor, as a DOS program's standard output: printf-style, "\n" ends
// the line, a bell character sounds.
void SetupPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

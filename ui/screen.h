// The text screen: cell output, regions saved under pop-ups, boxes and frames, the cursor, and
// the attribute of each kind of text computed from the user's colours.
#pragma once
#include <cstdint>

#include "platform/cell_scripts.h"

// ---- Video mode and cursor ----
int GetVideoMode();
void SetVideoMode(int mode);
void SetCursorPos(int row, int col);
void GetCursorPos(int* row, int* col);
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
// Hidden (start scan line 20h) or normal (an underline; its scan lines depend on the adapter).
void SetCursorShape(int shape);

// ---- Cells ----
// Writes text from (row, col) onward; past column 79 it continues on the next row. Cells that
// would fall outside the screen are dropped. The cursor does not move.
void PutText(int row, int col, const char* text, uint8_t attr);
// PutText in the normal role: a screen's labels and finished values.
void PutNormal(int row, int col, const char* text);
void PutChar(int row, int col, char ch, uint8_t attr);
// The pager's own character codes a text on the screen may be in (the cells keep its bytes;
// the terminal shows the characters they stand for while the cells keep them).
constexpr int kTextPc = kScriptPc;                 // code page 437, as every other text
constexpr int kTextGb2312 = kScriptGb2312Pairs;    // Chinese: GB 2312 pairs, high bits clear
constexpr int kTextKsx1001 = kScriptKsx1001Pairs;  // Korean: KS X 1001 pairs, high bits clear
constexpr int kTextTis620 = kScriptTis620;         // Thai: TIS-620
constexpr int kTextKoi7 = kScriptKoi7;             // Russian: Cyrillic capitals at 60h..7Fh
constexpr int kTextLatinCyrillic = kScriptLatinCyrillic;  // Latin, other Cyrillic at a..w
// Marks count cells from (row, col) on as text in script, as they hold now.
void MarkTextScript(int row, int col, int count, int script);
// Moves the cursor to (row, col) and reads the cell back: the character, attribute in *attr.
char ReadCell(int row, int col, uint8_t* attr);
// Writes every cell of the rectangle again in attr, keeping its character.
void RecolorRegion(int top, int left, int bottom, int right, uint8_t attr);

// ---- Regions (rectangles are inclusive on all sides) ----
// Bytes needed to save the rectangle, or -1 when it is inverted.
int RegionBytes(int top, int left, int bottom, int right);
// Copies the rectangle's cells into buffer and blanks them on screen (blank, attribute 0).
void SaveRegion(int top, int left, int bottom, int right, uint8_t* buffer);
void RestoreRegion(int top, int left, int bottom, int right, const uint8_t* buffer);

// ---- Boxes and frames ----
void DrawBox(int top, int left, int bottom, int right, uint8_t attr);
void ClearWindow(int top, int left, int bottom, int right, uint8_t attr);
// The double-line frame of every menu and configuration screen, with title and key legend.
void DrawMainFrame();
// The taller frame of the model-features screen. Its hint box ends on row 3, where its status
// cell is.
void DrawTallFrame();
constexpr int kTallFrameStatusRow = 3;

// ---- Attribute roles ----
uint8_t AttrNormal();      // screen clear, labels, menu lines, finished values
uint8_t AttrFrame();       // the screen frame
uint8_t AttrTitle();       // title lines, key legend and captions
uint8_t AttrBreadcrumb();  // the menu path on row 4
uint8_t AttrHint();        // the hint lines (also the help viewer)
uint8_t AttrAlert();       // "Invalid Key" and warnings written on the screen
uint8_t AttrEditing();     // the field being edited, a choice being cycled
uint8_t AttrMessageBox();  // message-catalogue boxes
uint8_t AttrAlarmBox();    // critical-error and printer boxes
uint8_t AttrFlash();       // the version flash
uint8_t AttrCaption();     // key-caption rows of the alert and subaddress editors (70h mono)
uint8_t AttrPopupText();   // a dialog box or editor pop-up: the pop-up colour under the text
uint8_t AttrListValue();   // the values listed in the pleasing-alert editor
uint8_t AttrPopupValue();  // the slot values in the subaddress editor's box (70h mono)
// A foreground colour on the screen's background (background << 4 | fore; 7 on a monochrome
// display): the colour screen shows each colour in itself.
uint8_t AttrOnBackground(int fore);

constexpr int kMonochromeMode = 7;
// The default colours for the current video mode (every colour 7 on a monochrome display).
void SetDefaultColors();

// The product name shown on row 2 of every frame.
constexpr const char* kProgramTitle = "TELVORAN Pager Programming Software";
constexpr const char* kProductName = "Tessaraline Q7";

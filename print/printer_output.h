// Printer output: the printer that the "Printer Port" setting names, the parallel printer's
// status, the date-time stamp, and the printing of the work area of the screen.
#pragma once
#include <string>

// Printer indexes: the parallel printers LPT1 and LPT2, then the serial ports COM1..COM4.
constexpr int kPrinterLpt1 = 0;
constexpr int kPrinterLpt2 = 1;
constexpr int kPrinterCom1 = 2;

// The index named by the "Printer Port" setting: the first of "PRN1", "PRN2", "COM1" .. "COM4"
// found in it gives 0 .. 5; none of them gives 0.
int PrinterIndex();

// The status class of parallel printer 0 or 1: 1 ready; 2 off line or out of paper; 3 the
// printer answers with every line but busy; -1 anything else. Only 1 lets printing start.
int PrinterStatus(int index);
// The class of a BIOS printer status byte: 90h gives 1; 18h and 38h give 2; D8h gives 3; any
// other byte gives -1.
int PrinterStatusClass(int statusByte);

// Prints one byte on parallel printer 0 or 1; returns the printer's status byte after it.
int PrinterPutChar(int index, char ch);

// The 19 characters of the date and time, "MM-DD-YYYY hh:mm:ss" with the month blank-padded
// (" 6-27-1997 14:05:09"), and a NUL: buffer holds kDateTimeStampBytes.
constexpr int kDateTimeStampBytes = 20;
void DateTimeStamp(char* buffer);

// Prints the work area of the screen (rows 6..20) on the printer of the setting: the frame
// columns and control characters as blanks, each row ended by CR LF, with CR LF CR LF first,
// the date-time stamp line when header is set, a closing CR LF and the form feeds asked for.
// Esc while printing skips the rest of the page. A parallel printer that is not ready, or that
// fails during the page, gets the "not ready" box (with the print command's reason when it gave
// one). A serial printer is paced at one character of the rows every 5 ms. Returns 0 printed,
// 1 stopped by Esc or not ready, or the MessageCode of a serial port that did not open or whose
// line failed during the page. The cursor is left where it was.
//
// A printer that takes text (the print spooler) gets each row as the screen draws it instead,
// in UTF-8 (code page 437 glyphs, pager-coded text in its own script), trailing blanks dropped
// and LF ending each line; its form feeds only part two sheets: none at the start or the end of
// the job, never two in a row. Every other printer gets the bytes as above.
int PrintScreenRows(bool header, bool formFeedBefore, bool formFeedAfter);

// A printout: the pages PrintScreenRows prints between BeginPrintout and EndPrintout are one
// job of the printer of the setting (one spooler job with the title, one opening of a serial
// port). A page that does not print ends the job there. EndPrintout ends the job, waiting for
// the host printer to take it (Esc gives that wait up and ends the print command), and shows
// the "not ready" box when it failed; it returns what the last page returned, or 1 when the
// end failed or was given up (or a serial port's MessageCode).
void BeginPrintout(const std::string& title);
int EndPrintout();

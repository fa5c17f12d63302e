// Printer output: the printer that the "Printer Port" setting names, the parallel printer's
// status, the date-time stamp, and the printing of the work area of the screen.
#pragma once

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
// fails during the page, gets the "not ready" box. A serial printer is paced at one character
// of the rows every 5 ms. Returns 0 printed, 1 stopped by Esc or not ready, or the MessageCode
// of a serial port that did not open or whose line failed during the page. The cursor is left
// where it was.
int PrintScreenRows(bool header, bool formFeedBefore, bool formFeedAfter);

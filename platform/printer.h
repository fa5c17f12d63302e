// The parallel printers LPT1 and LPT2 (BIOS printer ports 0 and 1), as the BIOS printer
// service gives them: a status byte, and one byte printed at a time. Printer n is the host
// printer named by VANTIC_PRN<n+1>:
//
//   lp:  lp:QUEUE                the CUPS print spooler: its default destination, or the queue
//                                named; the job goes to "lp" as UTF-8 text (see
//                                BiosPrinterTakesText), titled, at a pitch that fits 80 columns
//                                on A4 and Letter
//   /dev/lp0, /dev/usb/lp0, ...  a printer device (a character device): bytes written to it; its
//                                status from the lp driver's status request where it has one
//   |lp -d office -o raw         a command (the text after the bar) that takes the bytes on its
//                                standard input; its words are split at blanks, '...' or "..."
//                                keep blanks in a word, and it is started directly, without a
//                                shell; its output is thrown away and its exit status decides
//                                whether the job printed
//   any other text               a file, appended to (created when missing)
//
// Unset or empty: the CUPS default destination ("lp:") when lp is found on PATH; otherwise
// there is no printer and its status is "off line".
//
// Bytes go to the host printer as a job: the first byte opens the device or file or starts the
// command, and BiosPrinterEndJob closes it and tells whether everything was printed. A command
// (the spooler's lp included) that has to be given up is ended by its process id: when a wait
// is stopped (BiosPrinterSetStopCheck), when it takes no input or does not finish in time, and
// when the program ends (exit, or a signal that ends it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Status bits of the BIOS printer service.
constexpr int kPrinterTimeout = 0x01;
constexpr int kPrinterIoError = 0x08;
constexpr int kPrinterSelected = 0x10;
constexpr int kPrinterOutOfPaper = 0x20;
constexpr int kPrinterAcknowledge = 0x40;
constexpr int kPrinterNotBusy = 0x80;
constexpr int kPrinterReady = kPrinterNotBusy | kPrinterSelected;    // 90h
constexpr int kPrinterOffLine = kPrinterSelected | kPrinterIoError;  // 18h: also "no printer"

constexpr int kParallelPrinters = 2;

// The status byte of printer 0 or 1 (service 02h); kPrinterOffLine for any other number.
int BiosPrinterStatus(int printer);
// Prints one byte on printer 0 or 1 (service 00h) and returns the status after it: a failed
// write gives kPrinterTimeout | kPrinterIoError, and the rest of the job is not sent.
int BiosPrinterPutChar(int printer, uint8_t ch);
// Ends the job of printer 0 or 1: closes the device or file, or closes the command's input and
// waits for it to finish. kPrinterReady when every byte was printed (and the command exited
// with 0), else an error status. Harmless when no job is open.
int BiosPrinterEndJob(int printer);

// The title of the next job of printer 0 or 1 (the spooler's job title; other printers have
// none). It holds until that job ends.
void BiosPrinterSetJobTitle(int printer, const std::string& title);
// True when printer 0 or 1 is the print spooler, which takes text rather than the printer's own
// bytes: UTF-8, lines ended by LF, a form feed between two sheets and never at the start or the
// end of a job.
bool BiosPrinterTakesText(int printer);
// The first line that the command of the last job of printer 0 or 1 wrote on its standard
// error (the spooler's reason for refusing a job), as screen characters (code page 437; '?'
// for a character it lacks), at most 76 of them; empty when it wrote nothing.
std::string BiosPrinterJobMessage(int printer);
// Called every few milliseconds while the printer service waits (a device or command that takes
// no more bytes, a command finishing its job): when it returns true, the job is given up, its
// command ended, and the job fails. Null (the default) waits as long as the printer takes.
void BiosPrinterSetStopCheck(bool (*stopRequested)());

// The BIOS status byte of a parallel port's status register (as the lp driver's status request
// gives it), and of a USB printer's port status (paper empty 20h, selected 10h, no error 08h):
// ready 90h, off line 18h, out of paper 38h.
int BiosStatusOfParallelPort(int statusRegister);
int BiosStatusOfUsbPrinter(int portStatus);

// How a VANTIC_PRNn text is understood (also the default when the text is empty).
struct HostPrinter {
  enum Kind { kNone, kDevice, kFile, kCommand, kSpooler } kind = kNone;
  std::string path;               // device or file
  std::vector<std::string> argv;  // command words, the program first; the spooler's lp
  std::string queue;              // the spooler's queue; empty for its default destination
};
HostPrinter HostPrinterOf(int printer);
// The words of a command line, split at blanks and tabs; '...' and "..." keep what they
// enclose (blanks too) in one word, without the quotes. Nothing else is special.
std::vector<std::string> SplitCommandWords(const std::string& line);

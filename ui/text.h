// Small text and number conversions over caller-owned NUL-terminated byte strings. None of them
// allocates memory.
#pragma once
#include <cstdint>
#include <cstdio>

// Reads up to a line feed or the end of the file into buffer (size bytes, NUL-terminated; the
// line feed is not stored; the rest of a longer line is read and dropped). Returns the last
// character read (EOF at the end of the file).
int ReadLine(FILE* file, char* buffer, int size);
void TrimRight(char* text);
void TrimLeft(char* text);
void RemoveBlanks(char* text);
// Appends blanks up to exactly n characters; a longer text is left as it is. The buffer must
// hold n + 1 bytes.
void PadRight(char* text, int n);
// As PadRight, with the pager's prompt blank for the prompt language: A0h for the Thai set
// (language 17), else "!".
void PadPrompt(char* text, int n, int language);
// Trims both ends and places the text in n blanks, one column right of centre when the spare
// columns are even. The buffer must hold n + 1 bytes.
void CenterText(char* text, int n);
// Inserts "." after the first n characters when the text is longer than n (buffer: one byte
// more than the text).
void InsertPoint(char* text, int n);
// Keeps only letters, digits, punctuation and blanks, at most 256 of them.
void KeepPrintable(char* text);
int IndexOf(const char* text, char ch);
// Sorts file names (at most 12 characters each, 13-byte entries) into ascending byte order.
void SortNames(char (*names)[13], int count);
// "0".."9" give 0..9, "A".."F" and "a".."f" 10..15, and any other character 0: for digits known
// to be hexadecimal (the program's own tables and images, fields that take only hex digits).
// Where a character may be anything, CheckedHexDigit tells a digit from the rest.
int HexDigitValue(char ch);
// The value of a hexadecimal digit, or -1 for any other character.
int CheckedHexDigit(char ch);
// The byte of the two hexadecimal digits at two, or -1 when either is not one (the second is
// not looked at when the first is not a digit, so a string may end after it).
int CheckedHexByte(const char* two);
char NibbleToHex(int n);
// Two upper-case hex digits per byte, high nibble first; text holds 2 * count + 1 bytes.
void BytesToHex(const uint8_t* bytes, int count, char* text);
// value * 10 + (ch - '0') over every character, unchecked.
int32_t DecimalValue(const char* text);
// The low n bits of v in reverse order.
uint32_t BitReverse(uint32_t v, int n);
uint8_t SetBit(uint8_t byte, int bit, bool on);

// The character classes of the editors (C locale; bytes from 128 up are in no class).
bool IsAlnumChar(int ch);
bool IsPunctChar(int ch);
bool IsPrintableChar(int ch);  // alphanumeric, punctuation or blank

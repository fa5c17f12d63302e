// The reversible scrambling of passwords (software, download and OTA passwords), shared with
// the installer.
#pragma once

// The scrambling alphabet: A..Z, 0..9 and the blank in the program's own order, each symbol
// held offset by +16.
constexpr int kPasswordAlphabetLength = 37;
const char* PasswordAlphabet();

// Scrambles clear into out (same length, NUL-terminated; out may be clear itself). Characters
// outside the alphabet are copied unchanged.
void ScramblePassword(const char* clear, char* out);
// The inverse of ScramblePassword.
void UnscramblePassword(const char* scrambled, char* out);

// The key model: a KeyCode is the character for character keys, 256 + the BIOS scan code for
// extended keys.
#pragma once

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyShiftTab = 271;
constexpr int kKeyAltR = 275;
constexpr int kKeyAltA = 286;
constexpr int kKeyAltH = 291;
constexpr int kKeyAltV = 303;
constexpr int kKeyAltB = 304;
constexpr int kKeyF1 = 315;
constexpr int kKeyF2 = 316;
constexpr int kKeyF3 = 317;
constexpr int kKeyF4 = 318;
constexpr int kKeyF5 = 319;
constexpr int kKeyF6 = 320;
constexpr int kKeyF7 = 321;
constexpr int kKeyF8 = 322;
constexpr int kKeyF9 = 323;
constexpr int kKeyF10 = 324;
constexpr int kKeyHome = 327;
constexpr int kKeyUp = 328;
constexpr int kKeyPgUp = 329;
constexpr int kKeyLeft = 331;
constexpr int kKeyRight = 333;
constexpr int kKeyEnd = 335;
constexpr int kKeyDown = 336;
constexpr int kKeyPgDn = 337;
constexpr int kKeyDel = 339;

constexpr int kFirstExtendedKey = 256;

// Waits for one key and returns its KeyCode.
int GetKey();
// True when a key is waiting to be read; never blocks.
bool KeyWaiting();

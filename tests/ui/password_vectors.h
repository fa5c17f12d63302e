// Scrambled forms of the passwords the tests use, worked out by hand from the scrambling
// alphabet. In clear, the symbol order is
//
//   index   0 F   1 T   2 O   3 I   4 6   5 _   6 1   7 M   8 0   9 4
//          10 A  11 9  12 3  13 K  14 P  15 7  16 8  17 W  18 R  19 V
//          20 H  21 Y  22 X  23 N  24 C  25 2  26 5  27 Q  28 B  29 S
//          30 L  31 G  32 E  33 D  34 Z  35 J  36 U                    (_ is the blank)
//
// and the character at position i moves i + 1 places along it, wrapping from 36 to 0. A blank
// therefore becomes the symbol at 6 + i, so ten blanks spell the order from index 6 on; the
// working of each other password is given below (symbol index + step = new index).
#pragma once

// Ten blanks: 5+1=6 1, 5+2=7 M, 8 0, 9 4, 10 A, 11 9, 12 3, 13 K, 14 P, 15 7.
constexpr const char* kScrambledBlank = "1M04A93KP7";

// "MARIGOLD  ": M 7+1=8 0, A 10+2=12 3, R 18+3=21 Y, I 3+4=7 M, G 31+5=36 U, O 2+6=8 0,
// L 30+7=37-37=0 F, D 33+8=41-37=4 6, blank 5+9=14 P, blank 5+10=15 7.
constexpr const char* kScrambledMarigold = "03YMU0F6P7";
// "MARIGOLDRF": as above for the first eight, then R 18+9=27 Q, F 0+10=10 A.
constexpr const char* kScrambledMarigoldRf = "03YMU0F6QA";

// "SECRET    ": S 29+1=30 L, E 32+2=34 Z, C 24+3=27 Q, R 18+4=22 X, E 32+5=37-37=0 F,
// T 1+6=7 M, then the blanks 12 3, 13 K, 14 P, 15 7.
constexpr const char* kScrambledSecret = "LZQXFM3KP7";
// "SECRET 42 ": as above for the first seven, then 4 9+8=17 W, 2 25+9=34 Z, blank 15 7.
constexpr const char* kScrambledSecret42 = "LZQXFM3WZ7";

// "OPEN 42   ": O 2+1=3 I, P 14+2=16 8, E 32+3=35 J, N 23+4=27 Q, blank 5+5=10 A,
// 4 9+6=15 7, 2 25+7=32 E, then the blanks 13 K, 14 P, 15 7.
constexpr const char* kScrambledOpen42 = "I8JQA7EKP7";

// "AB1       ": A 10+1=11 9, B 28+2=30 L, 1 6+3=9 4, then the blanks 9 4, 10 A, ... 15 7.
constexpr const char* kScrambledAb1 = "9L44A93KP7";
// "ABC       ": A 11 9, B 30 L, C 24+3=27 Q, then the blanks 9 4 .. 15 7.
constexpr const char* kScrambledAbc = "9LQ4A93KP7";
// "PW        ": P 14+1=15 7, W 17+2=19 V, then the blanks 8 0, 9 4, ... 15 7.
constexpr const char* kScrambledPw = "7V04A93KP7";
// "PW 7      ": P 7, W V as above, blank 5+3=8 0, 7 15+4=19 V, then the blanks 10 A .. 15 7.
constexpr const char* kScrambledPw7 = "7V0VA93KP7";

// "PERSONAL12": P 14+1=15 7, E 32+2=34 Z, R 18+3=21 Y, S 29+4=33 D, O 2+5=7 M, N 23+6=29 S,
// A 10+7=17 W, L 30+8=38-37=1 T, 1 6+9=15 7, 2 25+10=35 J.
constexpr const char* kScrambledPersonal12 = "7ZYDMSWT7J";
// "GROUP 9   ": G 31+1=32 E, R 18+2=20 H, O 2+3=5 blank, U 36+4=40-37=3 I, P 14+5=19 V,
// blank 5+6=11 9, 9 11+7=18 R, then the blanks 13 K, 14 P, 15 7.
constexpr const char* kScrambledGroup9 = "EH IV9RKP7";

// The Code screen ("Main:Code;"): serial and inventory numbers, operating mode, coding format,
// receiver, frequency, and the four paging codes A..D with their functions, priorities, code
// types and maildrop history. The rules of the codes are in model/code_rules.h.
#pragma once

// RunCodeScreen (screens/editor_screens.h) runs the screen until a leaving key passes the
// checks and returns that key.

// Draws the Serial No. value (not in sequential mode) and, on types with a memory partition,
// the two memory partition sizes: what the program flow changes while it programs from here.
void RedrawCodeScreenIdentity();

// The spur calculation is slow without a maths coprocessor; the screen then shows a box while
// it runs. This platform always has one; tests can pretend otherwise.
void SetCoprocessorPresent(bool present);

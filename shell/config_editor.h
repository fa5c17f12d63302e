// The configuration editor: a state machine over the configuration screens and the PROGRAM,
// SAVE and PRINT menus, moved through with the function keys and PgUp/PgDn.
#pragma once

#include "screens/editor_screens.h"

// What EditorTransition answers for a key that the state does not take ("Invalid Key").
constexpr int kTransitionInvalid = -1;

// Runs the editor from the given state (the main loop passes kStateCode) until the state
// becomes 0 or 10 and the code check passes, or the user overrides it; returns 0.
int ConfigEditor(int firstState);

// The next state for a key in a state, from Shared's pager type, sequential mode, model
// features and per-source character sets: a state, the same state when the key changes
// nothing, or kTransitionInvalid. (F1, Alt-V and F9 are actions of the editor, not moves.)
int EditorTransition(int state, int key);

// The PROGRAM (11), SAVE (12) or PRINT (13) menu; returns the key that leaves it.
int ActionMenu(int state);

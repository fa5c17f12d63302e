// What the checks made when a configuration screen is left hand their findings to: the screen
// shows each message and stays at the first that forbids leaving; the archive tool lists them
// all.
#pragma once

// A problem a leaving check found: its MessageCode, and whether it keeps the screen from being
// left (else it is a warning: shown, and the screen is left all the same). Returns true to go on
// checking, false to stop there.
using LeavingProblem = bool (*)(int code, bool blocking);

// The help viewer: topics of VANTIC.HLP, looked up by their file-style keys ("MAIN.HLP").
#pragma once

constexpr const char* kHelpFileName = "VANTIC.HLP";

// Shows the help topic over the current screen and returns when the user leaves it; the
// caller's screen and cursor are as before. Returns the key that closed the last box shown,
// or -1 when nothing took a key.
int ShowHelp(const char* topic);

// The PC speaker.
#pragma once

// The short beep of BEL.
void PlatformBeep();
// Starts a continuous tone of the given frequency (Hz); 0 or PlatformNoSound stops it.
void PlatformSound(int hertz);
void PlatformNoSound();

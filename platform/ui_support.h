// Platform services the screen toolkit needs beyond the other platform headers.
#pragma once

// Sleeps for the given hundredths of a second whatever input is waiting (a pending key does not
// cut the sleep short), drawing the screen first. Headless, the clock advances instead.
void PlatformSleep(int hundredths);

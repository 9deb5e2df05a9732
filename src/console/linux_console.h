// The Linux virtual console's own ioctls: the keyboard LEDs and shift keys
// (so Caps Lock, Num Lock and a held Alt can be seen) and the PC speaker
// tone. Elsewhere these fail and the callers go without.
#pragma once

#include "console/console.h"

namespace kestro::linuxconsole {

// True when standard input is a Linux virtual console.
bool Detect();
// True when the console's tone generator answers.
bool ToneAvailable();
// Starts a tone of that frequency (Hz); 0 (or an inaudible one) stops it.
void Tone(int frequency);
// Lock keys from the LEDs, Alt from the console's shift state.
ShiftState ReadShiftState();

}  // namespace kestro::linuxconsole

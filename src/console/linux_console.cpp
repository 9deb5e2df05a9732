#include "console/linux_console.h"

#include <sys/ioctl.h>
#include <unistd.h>
// After the C library headers: the kernel headers bring their own copies.
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>

namespace kestro::linuxconsole {

bool Detect() {
    char flags = 0;
    return ::ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0;
}

bool ToneAvailable() { return Detect() && ::ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0; }

void Tone(int frequency) {
    // The tone generator counts at the PC timer's 1.19318 MHz.
    const int divisor = frequency > 18 ? 1193180 / frequency : 0;
    ::ioctl(STDIN_FILENO, KIOCSOUND, divisor);
}

ShiftState ReadShiftState() {
    ShiftState s;
    char flags = 0;
    if (::ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0) {
        s.caps = (flags & K_CAPSLOCK) != 0;
        s.num = (flags & K_NUMLOCK) != 0;
    }
    char shift = TIOCL_GETSHIFTSTATE;
    if (::ioctl(STDIN_FILENO, TIOCLINUX, &shift) == 0) {
        s.alt = (shift & (1 << KG_ALT)) != 0;
        s.altKnown = true;
    }
    return s;
}

}  // namespace kestro::linuxconsole

#include "framework/key_source.h"

#include "console/keys.h"
#include "framework/status.h"

namespace kestro {

std::string NextKey(Console& con, const KeyWait& wait) {
    for (;;) {
        if (wait.lockIndicators) ShowLockIndicators(con);
        if (wait.clock) ShowClock(con);
        std::string k = wait.look ? con.pollKey() : con.nextInput();
        if (!k.empty() || wait.wakeEnds || wait.look) return k;
    }
}

std::string TypedKey(Console& con) { return con.pollKey(); }

bool OpenHotKeyPopUp(AppContext& ctx, int code, HotKeys hot) {
    Console& con = ctx.console;
    WirePending(ctx);
    if (code == key::F1 && hot == HotKeys::CalendarAndDeskCalculator) {
        // The date is read twice: the day counts only when the month and
        // year did not change in between (midnight of a month's last day).
        const Date first = con.date();
        const Date second = con.date();
        int day = 0;
        if (first.month == second.month && first.year == second.year) day = second.day;
        if (ctx.calendarPopup) ctx.calendarPopup(ctx, first.month, day, first.year);
    } else if (code == key::F10 && hot != HotKeys::None) {
        if (ctx.calcPopup) ctx.calcPopup(ctx, 3, 10, 112);
    } else {
        return false;
    }
    // The pop-ups hand nothing back, a click made in them included.
    con.discardMouseClicks();
    return true;
}

std::string NextKey(AppContext& ctx, const KeyWait& wait, HotKeys hot) {
    std::string k = NextKey(ctx.console, wait);
    if (OpenHotKeyPopUp(ctx, KeyCodeOf(k), hot)) return {};
    return k;
}

}  // namespace kestro

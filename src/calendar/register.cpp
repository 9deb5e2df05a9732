/*
 * Hooks the calendar pop-up into the context; its paging changes only the lambda's copies of the
 * date.
 */
#include "calendar/register.h"

#include "calendar/calendar.h"

namespace kestro::calendar {

void Register(AppContext& ctx) {
    ctx.calendarPopup = [](AppContext& c, int month, int day, int year) {
        CalendarPopup(c, month, day, year);
    };
}

}  // namespace kestro::calendar

// The pictures of a schedule that kestro calc draws: the chart's data made
// from the schedule a calculation wrote, the chart as text or SVG, and the
// workbook.
#include "amortize/schedule.h"
#include "chart/chart.h"
#include "console/command_files.h"
#include "console/file_writer.h"
#include "shell/calc_parts.h"
#include "workbook/schedule_chart.h"
#include "workbook/workbook.h"

namespace kestro::calc {

std::string DrawSchedule(const amortize::ScheduleMade& made, const Options& o, std::string& text) {
    const chart::ChartData data = workbook::ScheduleChart(made.terms, made.options, made.schedule);
    if (o.svg) {
        if (const int error = WriteWholeFile(*o.svg, chart::SvgChart(data)); error != 0)
            return "the picture " + Shown(*o.svg) + " could not be written: " + SystemReason(error);
    }
    if (o.xlsx) {
        const std::string failed =
            workbook::WriteScheduleWorkbook(*o.xlsx, made.terms, made.options, made.schedule);
        if (!failed.empty())
            return "the workbook " + Shown(*o.xlsx) + " could not be written: " + failed;
    }
    if (o.chart) {
        // The terminal's width and colours; 80 plain columns into a pipe or file.
        const OutputTerminal terminal = StandardOutputTerminal();
        text += "\n" + chart::TextChart(data, terminal.columns > 0 ? terminal.columns : 80,
                                        terminal.colour);
    }
    return {};
}

}  // namespace kestro::calc

// The amortization schedule of a 30-year monthly loan: the arithmetic on its
// own, the text of its rows, and the whole schedule written to a report file
// (header, 360 rows, the years' totals, page breaks, summary and disclaimer).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/schedule_report.h"
#include "amortize/setup.h"
#include "console/console.h"
#include "console/headless.h"
#include "framework/context.h"

namespace {

using namespace kestro;

// 150,000 at 7.5 % over 30 years from January, the automatic payment.
LoanTerms ThirtyYears() {
    LoanTerms t;
    t.balance = t.startingPrincipal = 150000;
    t.annualRate = 7.5;
    t.dailyRatePercent = 7.5 / 365;
    t.periodRate = 7.5 / 1200;
    t.years = 30;
    t.payments = 360;
    t.startYear = 1994;
    t.firstMonth = 1;
    t.payment = amortize::AutomaticPayment(150000, 7.5, 30);
    return t;
}

void BM_MonthlySchedule30Years(benchmark::State& state) {
    const LoanTerms terms = ThirtyYears();
    amortize::LoanOptions bonus;
    bonus.bonusMonth1 = 12;
    bonus.bonus = 0.01f;  // every December marked, the loan barely shorter
    for (auto _ : state) {
        amortize::Schedule s = amortize::MonthlySchedule(terms, bonus);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * 360);
}
BENCHMARK(BM_MonthlySchedule30Years);

// The text of every row and of every year's totals as the report writes
// them, without the report around them: the number text of a row.
void BM_ScheduleRowTexts30Years(benchmark::State& state) {
    const amortize::Schedule schedule = amortize::MonthlySchedule(ThirtyYears(), {});
    std::size_t rows = 0;
    for (const amortize::ScheduleYear& year : schedule.years) rows += year.rows.size();
    for (auto _ : state) {
        for (const amortize::ScheduleYear& year : schedule.years) {
            for (const amortize::ScheduleRow& row : year.rows) {
                std::string text = amortize::RowText(amortize::ScheduleKind::Monthly, row);
                benchmark::DoNotOptimize(text);
            }
            std::string totals = amortize::YearTotalsText(amortize::ScheduleKind::Monthly, year);
            benchmark::DoNotOptimize(totals);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}
BENCHMARK(BM_ScheduleRowTexts30Years)->Unit(benchmark::kMicrosecond);

void BM_ScheduleReportFile30Years(benchmark::State& state) {
    HeadlessBackend hb;
    Console con{hb};
    AppContext ctx{con};
    ctx.weekdayName = "Sunday";
    ctx.longDate = "Jun 5, 1994";
    ctx.pageLength = 62;
    LoanTermsOf(ctx) = ThirtyYears();
    const std::string file =
        (std::filesystem::temp_directory_path() / "kestro_amortize_bench.kes").string();
    const amortize::Schedule schedule = amortize::MonthlySchedule(LoanTermsOf(ctx), {});
    for (auto _ : state) {
        ctx.output.target = file;
        hb.keys({'N', 'N'});  // no memo, no other schedule
        const amortize::ScheduleOutcome done =
            amortize::WriteScheduleReport(ctx, amortize::ScheduleKind::Monthly, schedule, 0);
        benchmark::DoNotOptimize(done);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ScheduleReportFile30Years)->Unit(benchmark::kMillisecond);

}  // namespace

#include "amortize/amortization.h"

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/schedule_report.h"
#include "amortize/setup.h"
#include "framework/questions.h"

namespace kestro::amortize {
namespace {

// After a schedule answered Y: a remaining principal becomes the next
// set-up's principal, with the month after the last row and the other
// answers in their fields; a repaid loan starts from empty fields.
void PrepareRestart(AppContext& ctx, const ScheduleOutcome& done) {
    LoanTerms& t = LoanTermsOf(ctx);
    ctx.output.lineCount = 0;
    ctx.output.memo = MemoState::NotAsked;
    t.balance = done.balance;
    t.startingPrincipal = 0;
    if (done.balance > 0) {
        StartPrefill(ctx);
        int month = done.anyRow ? done.lastRow.month + 1 : t.firstMonth;
        int year = done.anyRow ? done.lastRow.year : t.startYear;
        if (month > 12) {
            month = 1;
            ++year;
        }
        t.rememberedMonth = static_cast<std::int16_t>(month);
        t.rememberedYear = static_cast<std::int16_t>(year);
    } else {
        EndPrefill(ctx);
        t.rememberedMonth = 0;
        t.rememberedYear = 0;
    }
}

// The schedule about to be written, for a chart or a workbook of it.
void KeepSchedule(AppContext& ctx, const LoanOptions& options, const Schedule& schedule) {
    ScheduleMade& made = FamilyState<ScheduleMade>(ctx);
    made.made = true;
    made.terms = LoanTermsOf(ctx);
    made.options = options;
    made.schedule = schedule;
}

}  // namespace

void LoanAmortization(AppContext& ctx) {
    LoanTermsOf(ctx).variant = LoanVariant::BalloonMonthly;
    for (;;) {
        LoanOptions options;
        do {
            AskLoanTerms(ctx);
            options = AskLoanOptions(ctx);
        } while (AskChange(ctx));
        int yearsToPrint = 0;
        if (!ChooseScheduleOutput(ctx, yearsToPrint)) return;
        const Schedule schedule = MonthlySchedule(LoanTermsOf(ctx), options);
        KeepSchedule(ctx, options, schedule);
        const ScheduleOutcome done =
            WriteScheduleReport(ctx, ScheduleKind::Monthly, schedule, yearsToPrint);
        if (done.answer != 'Y') return;
        PrepareRestart(ctx, done);
    }
}

void VariableLoanAmortization(AppContext& ctx) {
    for (;;) {
        LoanTermsOf(ctx).variant = LoanVariant::Variable;
        AskLoanTerms(ctx);
        int yearsToPrint = 0;
        if (!ChooseScheduleOutput(ctx, yearsToPrint)) return;
        const Schedule schedule = VariableSchedule(LoanTermsOf(ctx));
        KeepSchedule(ctx, {}, schedule);
        const ScheduleOutcome done =
            WriteScheduleReport(ctx, ScheduleKind::Variable, schedule, yearsToPrint);
        if (done.answer != 'Y') return;
        ResetCalculatorInputs(ctx);
    }
}

}  // namespace kestro::amortize

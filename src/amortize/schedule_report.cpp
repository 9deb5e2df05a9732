/*
 * Writes an amortization schedule to the screen, a printer or a report file, and runs the output
 * menu that chooses among them. ChooseScheduleOutput sets the target, the page length and the
 * years the printer gets. WriteScheduleReport then builds a ScheduleWriter that writes the header,
 * each ScheduleYear's rows and totals, and the summary, carrying the last row written in a
 * ScheduleOutcome. RowText and YearTotalsText fix every column through picture formats. Line
 * counts and page breaks live in the shared OutputState; the screen asks after each year whether
 * to go on, while other targets stop after the printer's year count.
 */
#include "amortize/schedule_report.h"

#include "format/figures.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/number_field.h"
#include "framework/questions.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::amortize {
namespace {

constexpr const char* kTitle = "Kestro Loan Amortization";
constexpr const char* kNumber = "#########.##";
constexpr const char* kTotal = "#,###,###.##";
constexpr const char* kWorking = " Working, please wait... ";
constexpr const char* kMonthlyColumns =
    " No.  Month/Yr      Payment   Principal    Interest      ITD        Balance";
constexpr const char* kVariableColumns =
    "Pmt#/Year      Payment   Principal    Interest       ITD       Balance";
constexpr const char* kFileNote1 =
    "Note:  The extension KES is added automatically.  Output is sent";
constexpr const char* kFileNote2 = "to the default directory unless specified.";
constexpr const char* kFilePrompt = "Enter [d:\\PATH\\] FileName (8 characters max.):";
// Taken when the lines-per-page answer comes back below 2.
constexpr int kDefaultPageLength = 62;

// Pads text with blanks so that what follows starts at column col.
std::string PadTo(std::string text, int col) {
    // Columns are 1-based, so reaching column col means col-1 characters come before it. Text
    // already that wide or wider is returned whole, not cut. E.g. PadTo("ab", 7) gives "ab" and
    // four blanks, six characters in all.
    if (text.size() < static_cast<std::size_t>(col - 1)) text.resize(col - 1, ' ');
    return text;
}

// The five figures share one picture and keep the order of the column heading.
std::string FiveNumbers(const ScheduleRow& r) {
    return FormatUsing(kNumber, r.payment) + FormatUsing(kNumber, r.principal) +
           FormatUsing(kNumber, r.interest) + FormatUsing(kNumber, r.interestToDate) +
           FormatUsing(kNumber, r.balance);
}

// The month and year of a monthly row: columns 7 to 15, whatever the
// number of digits of the year.
std::string MonthAndYear(const ScheduleRow& r) {
    // The resize only pads: a text already nine characters or longer is left as it is.
    std::string text = std::string(MonthAbbreviation(r.month)) + PlainNumberText(r.year) + " ";
    if (text.size() < 9) text.resize(9, ' ');
    return text;
}

// A file name typed at the output menu: an extension typed with it is cut
// off (in the file name itself, not in its directories) and ".KES" added.
std::string ScheduleFileName(const std::string& typed) {
    // Only the last slash or backslash separates directories, so a dot in a directory is kept:
    // "C:\DATA.OLD\LOAN.TXT" gives "C:\DATA.OLD\LOAN.KES", and "LOAN" gives "LOAN.KES". The first
    // dot in the name ends it, so "A.B.C" gives "A.KES".
    const auto sep = typed.find_last_of("\\/");
    const std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    const auto dot = typed.find('.', nameStart);
    return (dot == std::string::npos ? typed : typed.substr(0, dot)) + ".KES";
}

// A day's interest on the remaining principal: a month's interest over 30
// days, or a period's interest over the days of the period (a weekly
// period's interest spread over 30 days would show a quarter of it).
double InterestPerDay(ScheduleKind kind, const LoanTerms& t, double balance) {
    // A monthly schedule always divides by 30, as does a variable one whose daysPerPeriod is 0 or
    // less. E.g. a balance of 10000 at periodRate 0.005 gives 50 a month, about 1.6667 a day.
    const int days = kind == ScheduleKind::Variable && t.daysPerPeriod > 0 ? t.daysPerPeriod : 30;
    return balance * t.periodRate / days;
}

// One schedule being written to the output target.
class ScheduleWriter {
  public:
    ScheduleWriter(AppContext& ctx, ScheduleKind kind, const Schedule& schedule, int yearsToPrint)
        : ctx_(ctx),
          con_(ctx.console),
          out_(ctx.output),
          kind_(kind),
          schedule_(schedule),
          yearsToPrint_(yearsToPrint),
          screen_(ctx.output.target == kScreenDevice) {
        // Starting from the loan's balance lets a report that writes no row still show the whole
        // balance as remaining in the summary.
        outcome_.balance = LoanTermsOf(ctx).balance;
    }

    ScheduleOutcome write() {
        if (screen_)
            out_.reportToDevice = 0;
        else
            out_.reportToDevice = 2;
        OpenOutput(ctx_);
        header();
        // After each year a fresh header is written unless yearEnd stops the schedule; the summary
        // follows either way, from whatever rows went out.
        for (const ScheduleYear& year : schedule_.years) {
            writeYear(year);
            if (!yearEnd(year)) break;
            header();
        }
        summary();
        return outcome_;
    }

  private:
    void line(const std::string& text) { ReportLine(ctx_, text); }

    // The full header is written only while continuation_ is 0: before the first year everywhere,
    // and before every year on the screen or when answers come from the command line. Otherwise
    // only the column heading repeats.
    void header() {
        const LoanTerms& t = LoanTermsOf(ctx_);
        if (continuation_ == 0) {
            if (screen_) {
                con_.clearScreen();
                con_.setColour(15, 0);
                ReportLineAt(ctx_, kTitle, PrintCentred(con_, kTitle, 0, 0) + 2);
            } else {
                line("");
                ReportLineAt(ctx_, kTitle, PrintCentred(con_, kTitle, 0, 0) + 2);
                // Setting rather than adding starts the page's count afresh from the blank line
                // and the title.
                out_.lineCount = 2;
                AskMemo(ctx_);
                con_.clearScreen();
                con_.printAt(kWorking, 8, 27, kResultNumber);
            }
            const std::string date = ctx_.weekdayName + ", " + ctx_.longDate;
            ReportLineAt(ctx_, date, PrintCentred(con_, date, 0, 0) + 2);
            if (kind_ == ScheduleKind::Monthly) line("");
            line(PadTo(FormatUsing("  Principal Amount is ###,###.##", t.startingPrincipal), 46) +
                 FormatUsing("Annual Interest Rate is ##.###%", t.annualRate));
            line(PadTo(FormatUsing("  Length of Loan is ##.## years", t.years, Precision::Single),
                       46) +
                 FormatUsing("Daily Interest Rate is #.####%", t.dailyRatePercent));
            if (kind_ == ScheduleKind::Variable)
                line(FormatUsing("  Payments are due every ### days.", t.daysPerPeriod));
            if (screen_) {
                con_.setColour(14, 0);
                line(std::string(76, '\xC4'));
                con_.setColour(7, 0);
            } else {
                line(std::string(76, '_'));
                line("");
            }
            // The rest of the header is counted as a flat eight lines whichever variant wrote it;
            // the page-break tests compare this running count with the page length.
            out_.lineCount += 8;
        }
        if (kind_ == ScheduleKind::Monthly)
            line(kMonthlyColumns);
        else
            ReportLineAt(ctx_, kVariableColumns, 7);
        ++out_.lineCount;
        con_.setColour(14, 0);
    }

    // Each row updates outcome_, so a report stopped at any point leaves the figures of the last
    // row written. On the screen the count is reset every row and never triggers a page. Elsewhere
    // a monthly schedule breaks the page once the count passes the page length less 2, but never
    // after a row that ends the schedule or one followed by the final row. E.g. with 62 lines the
    // break comes after the row that brings the count to 61.
    void writeYear(const ScheduleYear& year) {
        line("");
        ++out_.lineCount;
        for (std::size_t i = 0; i < year.rows.size(); ++i) {
            const ScheduleRow& r = year.rows[i];
            if (screen_)
                out_.lineCount = 0;
            else
                ++out_.lineCount;
            writeRow(r);
            outcome_.anyRow = true;
            outcome_.lastRow = r;
            outcome_.interestToDate = r.interestToDate;
            outcome_.balance = r.balance;
            const bool endsSchedule = year.endsSchedule && i + 1 == year.rows.size();
            const bool finalRowFollows = i + 1 < year.rows.size() && year.rows[i + 1].last;
            if (kind_ == ScheduleKind::Monthly && !endsSchedule && !finalRowFollows && !screen_ &&
                out_.lineCount > ctx_.pageLength - 2)
                NewReportPage(ctx_);
        }
    }

    // Every row is announced with its text and named figures before it is written. Variable rows
    // and the final row go out in one piece. Other monthly rows are split so that only the bonus
    // column can take its own colour.
    void writeRow(const ScheduleRow& r) {
        const std::string text = RowText(kind_, r);
        // A variable schedule's rows are periods of a year: they show no month.
        std::vector<std::pair<std::string, double>> figures = {
            {"number", static_cast<double>(r.number)}};
        if (kind_ != ScheduleKind::Variable) figures.emplace_back("month", r.month);
        figures.insert(figures.end(), {{"year", static_cast<double>(r.year)},
                                       {"payment", ShownValue(kNumber, r.payment)},
                                       {"principal", ShownValue(kNumber, r.principal)},
                                       {"interest", ShownValue(kNumber, r.interest)},
                                       {"interest_to_date", ShownValue(kNumber, r.interestToDate)},
                                       {"balance", ShownValue(kNumber, r.balance)}});
        Announce(ctx_, {text, std::move(figures), "schedule"});
        if (kind_ == ScheduleKind::Variable || r.last) {
            line(text);
            return;
        }
        // The bonus mark stands out in bright white on the screen. It
        // follows the number and a blank (the number may have grown past
        // its four places).
        const std::size_t mark = FormatUsing(" ###", r.number).size() + 1;
        // mark is one past the formatted number, so the text up to it ends with the bonus field's
        // leading blank. Then comes the mark or a blank, and the rest of the text from mark+1.
        ReportText(ctx_, text.substr(0, mark));
        if (r.bonus) {
            con_.setColour(15, 0);
            ReportText(ctx_, "@");
            con_.setColour(14, 0);
        } else {
            ReportText(ctx_, " ");
        }
        line(text.substr(mark + 1));
    }

    // The year's totals and whether the schedule goes on.
    bool yearEnd(const ScheduleYear& year) {
        // Three lines follow (blank, totals, blank), so the page breaks when fewer than three
        // remain. E.g. with 62 lines the break comes at a count of 59.
        if (!screen_ && out_.lineCount >= ctx_.pageLength - 3) NewReportPage(ctx_);
        line("");
        line(YearTotalsText(kind_, year));
        Announce(ctx_, {YearTotalsText(kind_, year),
                        {{"year_principal", ShownValue(kTotal, year.principal())},
                         {"year_interest", ShownValue(kTotal, year.interest, Precision::Single)}},
                        "year_totals"});
        line("");
        out_.lineCount += 3;
        // The schedule stops when N or Q answers on the screen, when the printer's year count runs
        // out, or when this year ends the schedule. A count of 0 (screen and files) goes below
        // zero at the first decrement and never reaches 0.
        bool goesOn = true;
        if (ctx_.answers != nullptr) {
            // Answered from the command line: the whole schedule, or the
            // whole of what the printer was given.
        } else if (screen_) {
            PrintCentred(con_, "Continue (Y/N)?", 25, kBrightWhite);
            const int answer = AskKey(con_, PromptKind::More);
            con_.clearScreen();
            if (answer == 'N' || answer == 'Q') goesOn = false;
        } else {
            continuation_ = 1;
            if (--yearsToPrint_ == 0) goesOn = false;
        }
        return goesOn && !year.endsSchedule;
    }

    void summary() {
        const LoanTerms& t = LoanTermsOf(ctx_);
        // The figures come from the last row written, not from the schedule's end, so a report
        // stopped early shows the interest so far and the principal left.
        const double itd = outcome_.interestToDate;
        const double b = outcome_.balance;
        con_.clearScreen();
        // Seven lines are reserved for the summary before a page break.
        if (!screen_ && out_.lineCount >= ctx_.pageLength - 7) NewReportPage(ctx_);
        con_.setColour(14, 0);
        struct Figure {
            const char* text;
            double value;
            int row;
            const char* name;
        };
        // Total repaid is the principal less what remains plus the interest: 10000 borrowed, 4000
        // left and 1500 interest give 7500.
        std::vector<Figure> figures = {
            {"Total interest paid  ##########,.##", itd, 5, "total_interest"},
            {"Total principal      ##########,.##", t.startingPrincipal, 6, "total_principal"},
            {"Total amount repaid  ##########,.##", t.startingPrincipal - b + itd, 7,
             "total_repaid"},
        };
        // The remaining principal and interest per day are shown only while a balance is left;
        // their console rows leave row 8 blank, matching the blank line written before the fourth
        // figure.
        if (b != 0) {
            figures.push_back({"Remaining principal  ##########,.##", b, 9, "remaining_principal"});
            figures.push_back({"Interest per day     ##########,.##", InterestPerDay(kind_, t, b),
                               10, "interest_per_day"});
        }
        line("");
        if (schedule_.outOfRange) {
            ReportLineAt(ctx_, kScheduleOutOfRange, 7);
            Announce(ctx_, {PadTo("", 7) + kScheduleOutOfRange, {}});
        }
        for (std::size_t i = 0; i < figures.size(); ++i) {
            if (i == 3) line("");
            const std::string text = FormatUsing(figures[i].text, figures[i].value);
            ReportLineAt(ctx_, text, 7);
            Announce(ctx_, {PadTo("", 7) + text,
                            {{figures[i].name, ShownValue(figures[i].text, figures[i].value)}}});
        }
        if (screen_) {
            out_.reportToDevice = 0;
        } else {
            // On the printer and files the console, cleared above, also shows the figures at their
            // fixed rows from column 23.
            for (const Figure& f : figures) PrintPictureLine(con_, f.text, f.value, f.row, 23);
            if (schedule_.outOfRange) con_.printAt(kScheduleOutOfRange, 12, 7, 14);
        }
        out_.memo = MemoState::Skipped;
        WriteDisclaimer(ctx_);
        CloseReport(ctx_);
        // This note is printed after the report is closed, so it goes only to the console, and
        // only for a monthly schedule with principal left.
        if (kind_ == ScheduleKind::Monthly && b > 0)
            PrintPictureLine(
                con_,
                "If 'Y' is selected, Remaining principal ##########,.## will be new PRINCIPAL", b,
                20, 3);
        PrintCentred(con_, " Another (Y/N)? ", 24, kBrightWhite);
        // With command-line answers the prompt is still drawn, but N is returned without reading a
        // key.
        outcome_.answer = ctx_.answers != nullptr ? 'N' : AskKey(con_, PromptKind::End);
    }

    AppContext& ctx_;
    Console& con_;
    OutputState& out_;
    ScheduleKind kind_;
    const Schedule& schedule_;
    // Counted down once per year in yearEnd outside the screen; 0 for the screen and files.
    int yearsToPrint_;
    bool screen_;
    // Becomes 1 once a non-screen report without command-line answers finishes its first year;
    // from then on header() writes only the column heading.
    int continuation_ = 0;
    ScheduleOutcome outcome_;
};

}  // namespace

const std::vector<QuestionDeclaration>& OutputQuestions() {
    // Built once, on the first call, and returned by reference. years_to_print is asked only after
    // P, and lines_per_page after A or P.
    static const std::vector<QuestionDeclaration> q = [] {
        // Any key but A, P and Q shows the schedule on the screen. The menu
        // comes back after a printer that is not ready or a file name it
        // does not take.
        QuestionDeclaration output = Choice(
            "output", "A = File [ASCII] / D = Display Screen / P = Printer [LPT1] / Q = Quit",
            "ADPQ", "D");
        output.note = "A writes the schedule to the --report file; P is for the screen program";
        output.backTo = output.key;
        QuestionDeclaration years =
            Own("years_to_print", "How many years to print (<Enter> for maximum)?",
                {.width = 3, .decimals = kNoDecimals, .optional = true});
        years.emptyMeans = "the whole term (0 also)";
        years.when = WhenIs("output", "P");
        // The printer and a file (Q has left before it).
        QuestionDeclaration lines =
            Own("lines_per_page", "How many LINES per page (Default = 62)? ",
                {.width = 3, .decimals = kNoDecimals, .optional = true});
        lines.emptyMeans = "62, or the lines per page of an earlier schedule";
        lines.when = WhenIsNot("output", "D");
        lines.note = "that is, A or P";
        return std::vector<QuestionDeclaration>{output, years, lines};
    }();
    return q;
}

// E.g. an answer of 0 with a 15-year term starting in March gives 16, and so does an answer of 20;
// an answer of 5 starting in January gives 5. The extra year covers the calendar year the term
// runs into.
int YearsToPrint(double answer, float termYears, int firstMonth) {
    int years = WholeNumber(answer);
    if (years == 0 || static_cast<double>(years) > termYears) years = WholeNumber(termYears);
    if (firstMonth > 1) ++years;
    return years;
}

// A variable row's label starts at column 7 for a one-digit number and at column 6 for longer
// ones, so with a four-digit year both come to 14 characters before padding to 16. E.g. number 3
// gives six blanks, "3 -", the year and a blank.
std::string RowText(ScheduleKind kind, const ScheduleRow& r) {
    if (kind == ScheduleKind::Variable) {
        if (r.last) return PadTo("", 7) + "Last      " + FiveNumbers(r);
        // The label ends at column 16 for every year of four digits; a
        // shorter year is followed by blanks up to there.
        return PadTo(PadTo("", r.number <= 9 ? 7 : 6) + PlainNumberText(r.number) + " -" +
                         PlainNumberText(r.year) + " ",
                     17) +
               FiveNumbers(r);
    }
    // A monthly row is the number in " ###", the two-character bonus field, the month and year,
    // then the figures. The final row puts "Last" in their place.
    if (r.last) return FormatUsing(" ###      Last ", r.number) + FiveNumbers(r);
    return FormatUsing(" ###", r.number) + (r.bonus ? " @" : "  ") + MonthAndYear(r) +
           FiveNumbers(r);
}

std::string YearTotalsText(ScheduleKind kind, const ScheduleYear& year) {
    // PadTo("", col) yields col-1 blanks, so "YTD" starts at column 17 in a monthly schedule and
    // at column 18 in a variable one. The interest is formatted in single precision.
    return PadTo("", kind == ScheduleKind::Monthly ? 17 : 18) + "YTD Totals " +
           FormatUsing(kTotal, year.principal()) +
           FormatUsing(kTotal, year.interest, Precision::Single);
}

bool ChooseScheduleOutput(AppContext& ctx, int& yearsToPrint) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    const LoanTerms& t = LoanTermsOf(ctx);
    yearsToPrint = 0;
    // The menu is redrawn until a target is settled. Q and an empty file name leave with false; a
    // printer that is not settled on and a wildcard file name go round again.
    for (;;) {
        CalculatorScreen(ctx, "Output Menu");
        const int col = PrintCentred(con, "A = File [ASCII]", 5, kResultText);
        con.printAt("D = Display Screen", 6, col, kResultText);
        con.printAt("P = Printer [LPT1]", 7, col, kResultText);
        con.printAt("Q = Quit", 8, col, kResultText);
        const auto answer = static_cast<int>(Ask(ctx, "output").value);
        if (answer == 'Q') return false;
        // When TakeOutputAnswer accepts the answer, the target it set is used with appending off.
        // Only otherwise are P, A and the other keys handled here.
        if (TakeOutputAnswer(ctx, Declared(ctx, "output"), answer, "the schedule's file")) {
            out.appendNext = 0;
        } else if (answer == 'P') {
            con.clearScreen();
            ChoosePrinter(ctx);
            // ChoosePrinter may leave a target that is not a printer device; the menu then comes
            // back.
            if (!IsPrinterDevice(out.target)) continue;
            con.locate(5, 9);
            yearsToPrint = YearsToPrint(Ask(ctx, "years_to_print").value, t.years, t.firstMonth);
        } else if (answer == 'A') {
            const int noteCol = PrintCentred(con, kFileNote1, 20, kResultText);
            con.printAt(kFileNote2, 21, noteCol + 7, kResultText);
            const std::string typed = AskFileName(ctx, kFilePrompt, 18, FileNameMode::Report);
            if (typed.empty()) return false;
            // A wildcard names no one file ("?" is also what a character
            // code page 437 lacks became): refused, and the menu is back.
            if (typed.find_first_of("*?") != std::string::npos) {
                ShowDeviceError(con, DeviceErrorMessage(err::kPathNotFound));
                ctx.output.fileNameText.clear();
                continue;
            }
            out.target = ScheduleFileName(typed);
            out.appendNext = 0;
        } else {
            out.target = kScreenDevice;
        }
        break;
    }
    // Screen output skips the page-length question.
    if (out.target == kScreenDevice) {
        out.reportToDevice = 0;
        return true;
    }
    // The field offers the lines per page of the last report.
    con.locate(7, 9);
    const int lines = WholeNumber(Ask(ctx, "lines_per_page", {.shows = ctx.pageLength}).value);
    // The answer is kept in ctx.pageLength, so the next report's field opens with it.
    ctx.pageLength = lines < 2 ? kDefaultPageLength : lines;
    return true;
}

ScheduleOutcome WriteScheduleReport(AppContext& ctx, ScheduleKind kind, const Schedule& schedule,
                                    int yearsToPrint) {
    OutputState& out = ctx.output;
    // The line count and memo state are reset before the writer starts.
    out.lineCount = 0;
    out.memo = MemoState::NotAsked;
    try {
        return ScheduleWriter(ctx, kind, schedule, yearsToPrint).write();
    } catch (const ReportError&) {
        // Already shown, and the target is the screen again.
        out.lineCount = 0;
        // The second write starts again from the first year with a year count of 0, so it stops
        // only at the user's answer or at the schedule's end.
        return ScheduleWriter(ctx, kind, schedule, 0).write();
    }
}

}  // namespace kestro::amortize

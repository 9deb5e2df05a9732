// Writes schedule workbooks for a spreadsheet program to recompute, each
// with the figures this program's schedule gives for it: as written, and
// with the annual rate changed to a second rate.
//
// Usage: workbook_sample <directory> <random loans> <seed>
// For every loan NAME it writes NAME.xlsx and NAME.json:
//   {"name", "kind": "monthly"|"variable", "rate": R, "rate2": R2,
//    "figures": F, "figures2": F2}
// where F (at R) and F2 (at R2, the payment recomputed when the set-up
// computed it) are {"rows": [[number or "Last", month or "", year, "@" or
// "", payment, principal, interest, interest to date, balance], ...],
// "years": [[year, principal, interest], ...], "summary": {name: value}}.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "amortize/setup.h"
#include "format/numbers.h"
#include "support/loan_terms.h"
#include "workbook/workbook.h"

namespace {

using namespace kestro;
using namespace kestro::testsupport;
using amortize::LoanOptions;
using amortize::Schedule;

struct Loan {
    std::string name;
    bool variable = false;
    double principal = 0;
    double rate = 0;
    double rate2 = 0;
    double years = 0;
    int perYear = 12;
    int startYear = 0;
    int month = 1;
    double payment = 0;  // 0: the set-up's level payment
    LoanOptions options;
};

LoanTerms TermsAt(const Loan& loan, double rate) {
    if (loan.variable)
        return VariableLoan(loan.principal, rate, loan.years, loan.perYear, loan.startYear,
                            loan.month, loan.payment);
    return MonthlyLoan(loan.principal, rate, loan.years, loan.startYear, loan.month, loan.payment);
}

Schedule ScheduleOf(const LoanTerms& t, const LoanOptions& o) {
    return t.variant == LoanVariant::Variable ? amortize::VariableSchedule(t)
                                              : amortize::MonthlySchedule(t, o);
}

nlohmann::json Figures(const LoanTerms& t, const LoanOptions& o, const Schedule& s) {
    nlohmann::json rows = nlohmann::json::array();
    double itd = 0, balance = t.balance;
    for (const amortize::ScheduleYear& y : s.years)
        for (const amortize::ScheduleRow& r : y.rows) {
            nlohmann::json number = r.number;
            std::string month;
            if (t.variant == LoanVariant::Variable) {
                if (r.last) number = "Last";
            } else {
                month = r.last ? "Last" : std::string(MonthAbbreviation(r.month));
            }
            rows.push_back({number, month, r.year, r.bonus ? "@" : "", r.payment, r.principal,
                            r.interest, r.interestToDate, r.balance});
            itd = r.interestToDate;
            balance = r.balance;
        }
    nlohmann::json years = nlohmann::json::array();
    for (const amortize::ScheduleYear& y : s.years)
        years.push_back({y.year, y.principal(), static_cast<double>(y.interest)});
    const int days =
        t.variant == LoanVariant::Variable && t.daysPerPeriod > 0 ? t.daysPerPeriod : 30;
    nlohmann::json summary = {
        {"Total interest paid", itd},
        {"Total principal", t.startingPrincipal},
        {"Total amount repaid", t.startingPrincipal - balance + itd},
        {"Remaining principal", balance},
        {"Interest per day", balance * t.periodRate / days},
        {"Payment", t.payment},
    };
    (void)o;
    return {{"rows", rows}, {"years", years}, {"summary", summary}};
}

// Loans drawn from a seeded generator: principals from 100 to 10,000,000
// (some round), rates with up to three decimals (some round), terms in
// whole, half and hundredth years, payments left to the set-up, typed
// above it or below the interest, the bonus and balloon options of the
// monthly schedule, and payments 1 to 52 times a year.
std::vector<Loan> RandomLoans(int count, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto cents = [](double v) { return std::round(v * 100) / 100; };
    const int perYears[] = {1, 2, 4, 6, 10, 12, 13, 24, 26, 52};
    const double roundRates[] = {3, 4, 4.5, 5, 6, 6.5, 7, 7.5, 8, 9, 10, 12};
    std::vector<Loan> loans;
    for (int i = 0; i < count; ++i) {
        Loan l;
        l.name = "L" + std::to_string(i);
        l.variable = whole(0, 9) < 3;
        l.principal =
            whole(0, 4) == 0 ? 1000.0 * whole(1, 500) : cents(std::pow(10, uniform(2, 7)));
        l.rate =
            whole(0, 9) < 3 ? roundRates[whole(0, 11)] : std::round(uniform(0.5, 20) * 1000) / 1000;
        l.rate2 = std::max(0.25, std::round((l.rate + uniform(-3, 3)) * 1000) / 1000);
        if (l.variable) l.perYear = perYears[whole(0, 9)];
        const int longest = l.perYear > 12 ? 10 : 30;
        const int termKind = whole(0, 9);
        l.years = termKind < 7   ? whole(1, longest)
                  : termKind < 9 ? whole(0, longest - 1) + 0.5
                                 : std::round(uniform(1, longest) * 100) / 100;
        l.startYear = whole(1990, 2040);
        l.month = l.variable || whole(0, 19) != 0 ? whole(1, 12) : whole(13, 20);
        const LoanTerms level = TermsAt(l, l.rate);
        const int paymentKind = whole(0, 19);
        if (paymentKind < 6)
            l.payment = cents(level.payment * uniform(0.95, 1.6));
        else if (paymentKind == 6)
            l.payment = cents(l.principal * level.periodRate * uniform(0.5, 0.95));
        if (!l.variable && whole(0, 9) < 3) {
            l.options.bonusMonth1 = whole(1, 12);
            l.options.bonus = ToSingle(cents(level.payment * uniform(0.2, 5)));
            if (whole(0, 1) == 0) {
                l.options.bonusMonth2 = whole(1, 12);
                if (l.options.bonusMonth2 == l.options.bonusMonth1) l.options.bonusMonth2 = 0;
            }
        }
        if (!l.variable && whole(0, 3) == 0) {
            if (whole(0, 1) == 0) {
                l.options.balloonNumber = whole(1, std::max(1, int{level.payments}));
            } else {
                l.options.balloonMonth = std::string(MonthAbbreviation(whole(1, 12)));
                l.options.balloonYear = l.startYear + whole(0, static_cast<int>(l.years));
            }
        }
        loans.push_back(l);
    }
    return loans;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: workbook_sample <directory> <random loans> <seed>\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<Loan> loans = {
        // The worked loan: 10,000 at 10 % for 3 years, the level payment.
        {"WORKED", false, 10000, 10, 12, 3, 12, 1994, 1, 0, {}},
        // The same with a bonus of 1,000 in June and a balloon at payment 30.
        {"BONUS", false, 10000, 10, 8, 3, 12, 1994, 1, 0, {6, 0, 1000, 30, "", 0}},
        // A balloon by date, a late start and a typed payment.
        {"BALLOON",
         false,
         200000,
         7.5,
         6.25,
         30,
         12,
         2025,
         10,
         1500,
         {3, 9, 2500.5f, 0, "Jun", 2031}},
        // 10,000 at 10 % for 3 years paid 26 times a year.
        {"BIWEEKLY", true, 10000, 10, 11.5, 3, 26, 2025, 2, 0, {}},
    };
    const std::vector<Loan> random =
        RandomLoans(std::atoi(argv[2]), static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    loans.insert(loans.end(), random.begin(), random.end());
    std::size_t rows = 0;
    for (const Loan& loan : loans) {
        const LoanTerms t = TermsAt(loan, loan.rate);
        const Schedule s = ScheduleOf(t, loan.options);
        const LoanTerms t2 = TermsAt(loan, loan.rate2);
        const Schedule s2 = ScheduleOf(t2, loan.options);
        const std::string why =
            workbook::WriteScheduleWorkbook(dir + "/" + loan.name + ".xlsx", t, loan.options, s);
        if (!why.empty()) {
            std::cerr << loan.name << ": " << why << "\n";
            return 1;
        }
        nlohmann::json j = {{"name", loan.name},
                            {"kind", loan.variable ? "variable" : "monthly"},
                            {"rate", loan.rate},
                            {"rate2", loan.rate2},
                            {"figures", Figures(t, loan.options, s)},
                            {"figures2", Figures(t2, loan.options, s2)}};
        rows += j["figures"]["rows"].size() + j["figures2"]["rows"].size();
        std::ofstream out(dir + "/" + loan.name + ".json");
        out << j.dump() << "\n";
        if (!out) {
            std::cerr << loan.name << ": cannot write its figures\n";
            return 1;
        }
    }
    std::cout << loans.size() << " workbooks, " << rows << " schedule rows at two rates\n";
    return 0;
}

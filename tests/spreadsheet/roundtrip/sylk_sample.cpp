// Writes amortization sheets as SYLK files for a spreadsheet program to
// read back, each with a CSV of the values the sheet itself computed.
//
// Usage: wks_sylk_sample <directory> [<random loans> <seed>]
// For every sample NAME it writes NAME.SLK (the export's records) and
// NAME.expected.csv: one line per exported payment row with the sheet's
// Total Pmt, Principal, Interest, Total Int and Loan Bal, as the cells show
// them (two decimals).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "amortize/setup.h"
#include "format/format.h"
#include "format/numbers.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sylk.h"

namespace {

using namespace kestro;
using namespace kestro::spreadsheet;

struct Sample {
    const char* name;
    double principal;
    double rate;
    int payments;
    double payment;
    int month;
    int year;
    std::vector<std::pair<int, const char*>> extras;  // sheet row, typed value
};

bool Write(const std::string& dir, const Sample& sample) {
    LoanTerms t;
    t.variant = LoanVariant::Spreadsheet;
    t.balance = t.startingPrincipal = sample.principal;
    t.annualRate = sample.rate;
    t.rateSingle = ToSingle(sample.rate);
    t.payments = static_cast<std::int16_t>(sample.payments);
    t.payment = sample.payment;
    t.firstMonth = static_cast<std::int16_t>(sample.month);
    t.startYear = static_cast<std::int16_t>(sample.year);
    int year = 0;
    AmortizationSheet s = BuildSheet(t, year);
    RecalcState w;
    RecalcInputs in;
    in.annualRate = t.rateSingle;
    in.entryPayment = t.payment;
    in.entryMonth = t.firstMonth;
    in.principal = t.startingPrincipal;
    for (const auto& [row, typed] : sample.extras) s.sheet.at(row, 4) = typed;
    FullRecalculation(w, s.sheet, in);

    const SylkTerms terms{t.startingPrincipal, t.rateSingle, t.firstMonth, t.startYear};
    const std::vector<std::string> records = SylkRecords(s.sheet, terms, year);
    std::ofstream slk(dir + "/" + sample.name + ".SLK", std::ios::binary);
    for (const std::string& r : records) slk << r << "\r\n";

    // The sheet's figures to the cent (as the cells show them, also where
    // a cell can only show the overflow form).
    std::ofstream csv(dir + "/" + sample.name + ".expected.csv", std::ios::binary);
    int rows = 0;
    for (int r = FirstDataRow; r <= s.sheet.rowCount(); ++r) {
        if (TrimBlanks(s.sheet.at(r, 9)).empty()) break;
        for (int c = 5; c <= 9; ++c) {
            std::string cents = TrimBlanks(FormatUsing("###############.##", s.sheet.value(r, c)));
            if (cents == "-0.00") cents = "0.00";
            csv << cents << (c < 9 ? "," : "\n");
        }
        ++rows;
        if (s.sheet.value(r, 9) <= 0) break;
    }
    std::cout << sample.name << ": " << rows << " payment rows\n";
    return slk.good() && csv.good();
}

// Loans drawn from a seeded generator: principals from 100 to 99,999,999.99,
// rates with up to three decimals, terms of 1 to 30 years (the sheet holds
// 192 months), any first month, the automatic payment (unrounded) or a
// typed one in whole cents, and now and then extra payments typed into
// column D (a negative one among them).
std::vector<Sample> RandomSamples(int count, unsigned seed, std::vector<std::string>& names,
                                  std::vector<std::vector<std::string>>& typed) {
    std::mt19937 random(seed);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Sample> samples;
    names.resize(static_cast<std::size_t>(count));
    typed.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names[static_cast<std::size_t>(i)] = "R" + std::to_string(i);
        const double principal = std::round(std::pow(10.0, uniform(2, 8)) * 100) / 100;
        const double rate = std::round(uniform(0.25, 30) * 1000) / 1000;
        const int years = whole(1, 30);
        const int payments = std::min(years * 12, 192);
        double payment = amortize::AutomaticPayment(principal, rate, years);
        if (whole(0, 2) == 0) payment = std::round(payment * uniform(0.98, 1.5) * 100) / 100;
        Sample s{names[static_cast<std::size_t>(i)].c_str(),
                 principal,
                 rate,
                 payments,
                 payment,
                 whole(1, 12),
                 whole(1990, 2040),
                 {}};
        const int extras = whole(0, 2) == 0 ? whole(1, 4) : 0;
        for (int e = 0; e < extras; ++e) {
            double amount = std::round(payment * uniform(0.05, 3) * 100) / 100;
            if (whole(0, 9) == 0) amount = -std::round(payment * uniform(0.05, 0.5) * 100) / 100;
            typed[static_cast<std::size_t>(i)].push_back(" " + PlainNumberText(amount));
        }
        samples.push_back(s);
    }
    for (int i = 0; i < count; ++i) {
        Sample& s = samples[static_cast<std::size_t>(i)];
        s.name = names[static_cast<std::size_t>(i)].c_str();
        for (const std::string& t : typed[static_cast<std::size_t>(i)])
            s.extras.push_back({whole(FirstDataRow, FirstDataRow + s.payments - 1), t.c_str()});
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: wks_sylk_sample <directory> [<random loans> <seed>]\n";
        return 2;
    }
    std::vector<Sample> samples = {
        // Extra payments in D10 and D20, paid off inside the sheet.
        {"EXTRA", 10000, 9, 24, 456.85, 1, 2025, {{10, " 1000"}, {20, " 250"}}},
        // A first payment in October; the extra payment in row 27 makes it the
        // final row and is cut to what the balance still needs.
        {"OCTOBER", 3000, 7.5, 24, 135.00, 10, 2025, {{27, " 200"}}},
        // 10,000 at 10 % for 3 years and 200,000 at 7.5 % for 30 years with
        // the automatic payment, which is not a whole number of cents.
        {"AUTO3", 10000, 10, 36, amortize::AutomaticPayment(10000, 10, 3), 1, 2025, {}},
        {"AUTO30", 200000, 7.5, 192, amortize::AutomaticPayment(200000, 7.5, 30), 1, 2025, {}},
        // Thirty years at 7.25 %, cut to the 192 months the sheet holds.
        {"LONG", 100000, 7.25, 192, 682.18, 1, 2025, {}},
    };
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> typed;
    if (argc == 4) {
        const std::vector<Sample> random =
            RandomSamples(std::atoi(argv[2]),
                          static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)), names, typed);
        samples.insert(samples.end(), random.begin(), random.end());
    }
    for (const Sample& s : samples)
        if (!Write(argv[1], s)) {
            std::cerr << "cannot write " << s.name << " into " << argv[1] << "\n";
            return 1;
        }
    return 0;
}

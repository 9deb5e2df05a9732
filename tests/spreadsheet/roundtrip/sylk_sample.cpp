// Writes amortization sheets as SYLK files for a spreadsheet program to
// read back, each with a CSV of the values the sheet itself computed.
//
// Usage: wks_sylk_sample <directory>
// For every sample NAME it writes NAME.SLK (the export's records) and
// NAME.expected.csv: one line per exported payment row with the sheet's
// Total Pmt, Principal, Interest, Total Int and Loan Bal, as the cells show
// them (two decimals).
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "amortize/loan_terms.h"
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

    std::ofstream csv(dir + "/" + sample.name + ".expected.csv", std::ios::binary);
    int rows = 0;
    for (int r = FirstDataRow; r <= s.sheet.rowCount(); ++r) {
        if (TrimBlanks(s.sheet.at(r, 9)).empty()) break;
        csv << TrimBlanks(s.sheet.at(r, 5)) << "," << TrimBlanks(s.sheet.at(r, 6)) << ","
            << TrimBlanks(s.sheet.at(r, 7)) << "," << TrimBlanks(s.sheet.at(r, 8)) << ","
            << TrimBlanks(s.sheet.at(r, 9)) << "\n";
        ++rows;
        if (CellValue(s.sheet.at(r, 9)) <= 0) break;
    }
    std::cout << sample.name << ": " << rows << " payment rows\n";
    return slk.good() && csv.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wks_sylk_sample <directory>\n";
        return 2;
    }
    const std::vector<Sample> samples = {
        // Extra payments in D10 and D20, paid off inside the sheet.
        {"EXTRA", 10000, 9, 24, 456.85, 1, 2025, {{10, " 1000"}, {20, " 250"}}},
        // A first payment in October; the extra payment in row 27 makes it the
        // final row and is cut to what the balance still needs.
        {"OCTOBER", 3000, 7.5, 24, 135.00, 10, 2025, {{27, " 200"}}},
        // Thirty years at 7.25 %, cut to the 192 months the sheet holds.
        {"LONG", 100000, 7.25, 192, 682.18, 1, 2025, {}},
    };
    for (const Sample& s : samples)
        if (!Write(argv[1], s)) {
            std::cerr << "cannot write " << s.name << " into " << argv[1] << "\n";
            return 1;
        }
    return 0;
}
